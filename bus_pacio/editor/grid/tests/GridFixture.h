#pragma once
// The editor as the host drives it, with helpers for its variable grid (pane 10002): commands to the
// control, its lines and cells, user actions through the control stand-in's test functions.
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "Z6EditTLStandin.h"

namespace grid_test {

using platform::HWND;

class GridHost : public EditorHost {
  public:
    HWND Grid(HWND editor) const { return Pane(editor, 10002); }

    std::intptr_t GridCmd(HWND editor, std::initializer_list<std::string> words) {
        return TreeCommand(Grid(editor), words);
    }
    std::vector<std::intptr_t> Lines(HWND editor) {
        std::vector<std::intptr_t> lines;
        for (std::intptr_t line = GridCmd(editor, {"GetFirstItem"}); line;
             line = GridCmd(editor, {"GetNextSiblingItem", std::to_string(line)}))
            lines.push_back(line);
        return lines;
    }
    std::string Cell(HWND editor, std::intptr_t line, int column) {
        const std::intptr_t text =
            GridCmd(editor, {"GetItemText", std::to_string(line), std::to_string(column)});
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    // The cells of every line, "|" between the columns.
    std::vector<std::string> Rows(HWND editor) {
        std::vector<std::string> rows;
        for (const std::intptr_t line : Lines(editor)) {
            std::string row;
            for (int column = 0; column < 5; ++column)
                row += (column ? "|" : "") + Cell(editor, line, column);
            rows.push_back(row);
        }
        return rows;
    }
    std::string Inspect(HWND editor, const char* field, std::intptr_t index = 0) {
        return z6edittl_standin::Inspect(Grid(editor), field, index);
    }
    // The commands the grid received from the editor since the last call, each as its texts joined by
    // blanks.
    std::vector<std::string> GridLog(HWND editor) {
        std::vector<std::string> out;
        for (const auto& texts : z6edittl_standin::GetCommandTexts(Grid(editor))) {
            std::string line;
            for (const auto& text : texts)
                line += (line.empty() ? "" : " ") + text;
            out.push_back(line);
        }
        Z6EDITTLSTANDIN_ClearLog();
        return out;
    }

    // User actions.
    bool Select(HWND editor, std::vector<std::intptr_t> lines) {
        const bool done =
            Z6EDITTLSTANDIN_Select(Grid(editor), static_cast<int>(lines.size()), lines.data()) != 0;
        Pump();
        return done;
    }
    bool EditCell(HWND editor, std::intptr_t line, int column, const std::string& text, unsigned code = 6) {
        const bool done = Z6EDITTLSTANDIN_EditCell(Grid(editor), line, column, text.c_str(), code) != 0;
        Pump();
        return done;
    }
    bool DoubleClick(HWND editor, std::intptr_t line, int column) {
        const bool done = Z6EDITTLSTANDIN_DoubleClick(Grid(editor), line, column) != 0;
        Pump();
        return done;
    }
    bool Notify(HWND editor, unsigned code) {
        const bool done = Z6EDITTLSTANDIN_Notify(Grid(editor), code) != 0;
        Pump();
        return done;
    }

    // An editor on the project with one module of each model, the last one selected.
    HWND OpenWith(std::initializer_list<std::string> models) {
        const HWND editor = OpenProject();
        for (const std::string& model : models)
            EXPECT_EQ(Add(editor, model), 1) << model;
        return editor;
    }
    // Counts the notifications of one code since the last call.
    int CountNotifications(unsigned code) {
        int count = 0;
        for (const auto& n : Notifications())
            count += n.code == code ? 1 : 0;
        return count;
    }
};

// The value of key in the section of the saved file that holds the first line "NAME=" after the section
// header of a variable with that pin name ("" when none).
inline std::string SavedValue(const std::string& saved, const std::string& section, const std::string& key) {
    const std::size_t start = saved.find("[" + section + "]");
    if (start == std::string::npos) return "<no section>";
    const std::size_t end = saved.find("\r\n[", start + 1);
    const std::size_t at = saved.find("\r\n" + key + "=", start);
    if (at == std::string::npos || at > end) return "<no key>";
    const std::size_t value = at + 3 + key.size();
    return saved.substr(value, saved.find('\r', value) - value);
}

} // namespace grid_test
