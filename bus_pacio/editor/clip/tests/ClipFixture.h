#pragma once
// The editor as the host drives it (EditorFixture.h), with a catalogue of a few more models whose
// pictures are 60 pixels wide (so a test knows where each slot lies), a serial model whose module library
// is missing, and helpers for the panes, the clipboard and the saved file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "Z6EditTLStandin.h"
#include "platform/MessageBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "testsupport/Bmp.h"
#include "testsupport/TempFolder.h"

namespace cliptest {

inline constexpr int kSlotWidth = 60;

inline void WriteBmp(const std::filesystem::path& path, int width, int height) {
    testsupport::WriteFile(path.string(), testsupport::SolidBmp(width, height));
}

// A saved configuration, read back: sections by name, keys in upper case.
using Sections = std::map<std::string, std::map<std::string, std::string>>;
// Reads line by line, with or without a final newline. The first '=' divides key from value, so
// "Name=A=B" under [SLAVE] becomes SLAVE, NAME, "A=B". Lines without '=' are skipped, keys before
// a heading land in the section "", and a repeated key keeps its last value.
inline Sections ParseIni(const std::string& text) {
    Sections sections;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // The bare lookup creates the section even when no key follows, so that count() finds
            // an empty one too.
            sections[section];
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            // toupper is undefined for negative values, hence the step through unsigned char for
            // bytes above 127.
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            sections[section][key] = line.substr(eq + 1);
        }
    }
    return sections;
}

class ClipTest : public ::testing::Test {
  protected:
    // Profiles and pictures are on disk before OpenProject, so the editor can find them whenever
    // it reads the catalogue. The pane handles come last because they belong to the opened editor.
    void SetUp() override {
        platform::Clipboard::Instance().Reset();
        platform::ResetDragDrop();
        host = std::make_unique<EditorHost>();
        const std::filesystem::path profiles = host->Bin() / "PacIoProfile";
        AddProfile("C-DI4", "TYPE=DI\r\nNB_IX=4\r\n");
        AddProfile("C-DO2", "TYPE=DO\r\nNB_QX=2\r\n");
        AddProfile("C-AI2", "TYPE=AI\r\nNB_IW=2\r\n");
        AddProfile("C-AO1", "TYPE=AO\r\nNB_QW=1\r\n");
        AddProfile("C-SER", "TYPE=Tz3\r\nITz3_DLL=Missing.dll\r\n");
        // The controller's own profile gets a picture too, so that slot 0 is as wide as the others.
        testsupport::WriteFile((profiles / "PAC-A.ini").string(),
                               "[Profile]\r\nNAME=PAC-A\r\nTYPE=CONTROLLER\r\nPLATFORM=PA\r\nBMP=PACIOBITMAP/"
                               "PAC-A.bmp\r\nID=0x21\r\n");
        WriteBmp(host->Bin() / "PACIOBITMAP" / "PAC-A.bmp", kSlotWidth, 80);
        editor = host->OpenProject();
        grid = host->Pane(editor, 10002);
        slots = host->Pane(editor, 10000);
        tree = host->Pane(editor, 10001);
    }
    // The drag driver goes first, since a test's driver may refer to locals that are gone by now.
    // The host is destroyed before the clipboard and drag state are reset, so whatever it leaves
    // there while closing is wiped as well.
    void TearDown() override {
        platform::SetDragDriver({});
        host.reset();
        platform::Clipboard::Instance().Reset();
        platform::ResetDragDrop();
        platform::ResetMessageBoxes();
    }

    // The running count keeps the IDs apart: the five models of SetUp get 200 to 204, and one
    // added by a test would get 205. Braces or spaces in the lines are written as given, so each
    // must end in CR LF.
    void AddProfile(const std::string& model, const std::string& lines) {
        const std::filesystem::path bin = host->Bin();
        testsupport::WriteFile((bin / "PacIoProfile" / (model + ".ini")).string(),
                               "[Profile]\r\nNAME=" + model + "\r\n" + lines +
                                   "PLATFORM=*\r\nCATALOG=DI\r\nBMP=PACIOBITMAP/" + model +
                                   ".bmp\r\nID=" + std::to_string(200 + models++) + "\r\n");
        WriteBmp(bin / "PACIOBITMAP" / (model + ".bmp"), kSlotWidth, 80);
    }

    std::intptr_t Cmd(std::initializer_list<std::string> words) { return host->Cmd(editor, words); }
    // A failed ASSERT leaves just this helper; the test that called it runs on.
    void Add(std::initializer_list<const char*> models) {
        for (const char* model : models)
            ASSERT_EQ(host->Add(editor, model), 1) << model;
    }
    // Goes by keys from the first slot: SelectSlot(3) sends Home and then Right three times. It
    // does not check that the slot exists, and it does not set the focus, which COPY, CUT and
    // PASTE depend on; for that call FocusSlots or FocusGrid.
    void SelectSlot(int slot) {
        platform::SendMessage(slots, platform::WM_KEYDOWN, platform::VK_HOME, 0);
        for (int i = 0; i < slot; ++i)
            platform::SendMessage(slots, platform::WM_KEYDOWN, platform::VK_RIGHT, 0);
        EditorHost::Pump();
    }
    void FocusSlots() {
        platform::WindowManager::Instance().SetFocus(slots);
        EditorHost::Pump();
    }
    void FocusGrid() {
        Z6EDITTLSTANDIN_Focus(grid);
        EditorHost::Pump();
    }
    // The grid's lines in order.
    std::vector<std::intptr_t> Lines() {
        // Handle 0 ends the walk. Fetch the lines again after a step that may refill the grid
        // instead of keeping old handles.
        std::vector<std::intptr_t> lines;
        for (std::intptr_t line = host->TreeCommand(grid, {"GetFirstItem"}); line;
             line = host->TreeCommand(grid, {"GetNextSiblingItem", std::to_string(line)}))
            lines.push_back(line);
        return lines;
    }
    std::string Cell(std::intptr_t line, int column) {
        const std::intptr_t text =
            host->TreeCommand(grid, {"GetItemText", std::to_string(line), std::to_string(column)});
        // The text is copied into a string at once, so the result does not depend on how long the
        // grid keeps its buffer.
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    void SelectLines(const std::vector<std::intptr_t>& lines) {
        Z6EDITTLSTANDIN_Select(grid, static_cast<int>(lines.size()), lines.data());
        EditorHost::Pump();
    }

    platform::UINT Corvane() const { return platform::Clipboard::Instance().RegisterFormat("Q7CF_CORVANE"); }
    // Format 0 stands for the editor's own format. The text gets a closing NUL, and whatever was
    // on the clipboard in other formats is emptied first.
    void SetClipboard(const std::string& text, platform::UINT format = 0) {
        platform::Clipboard& clip = platform::Clipboard::Instance();
        ASSERT_TRUE(clip.Open(0));
        clip.Empty();
        clip.SetData(format ? format : Corvane(), text + std::string(1, '\0'));
        clip.Close();
    }
    std::string Clipboard() {
        platform::Clipboard& clip = platform::Clipboard::Instance();
        // The two bracketed answers keep a clipboard that cannot be opened and one without our
        // format apart from an empty text.
        if (!clip.Open(0)) return "<busy>";
        const auto data = clip.GetData(Corvane());
        clip.Close();
        return data ? data->substr(0, data->find('\0')) : "<none>";
    }

    Sections Saved() { return ParseIni(host->Save(editor)); }
    // "model@slot" of every module in the saved file, in slot order.
    std::string SavedSlots() {
        // Counts up from 1 and stops at the first number without a section, so sections after a
        // gap would not show. A module without NAME or ADDRESS makes at() throw, which fails the
        // test.
        const Sections saved = Saved();
        std::string out;
        for (int slot = 1; saved.count("LVL3:1:" + std::to_string(slot)); ++slot)
            out += (out.empty() ? "" : " ") + saved.at("LVL3:1:" + std::to_string(slot)).at("NAME") + "@" +
                   saved.at("LVL3:1:" + std::to_string(slot)).at("ADDRESS");
        return out;
    }
    // "address=symbol" of the variables of a slot in the saved file, in their order.
    std::string SavedSymbols(int slot) {
        // Works on one save for the whole list and, like SavedSlots, ends at the first missing
        // number. A slot that does not exist gives an empty string.
        const Sections saved = Saved();
        std::string out;
        for (int n = 1;; ++n) {
            const auto it = saved.find("LVL4:1:" + std::to_string(slot) + ":" + std::to_string(n));
            if (it == saved.end()) break;
            out += (out.empty() ? "" : " ") + it->second.at("ADDRESS") + "=" + it->second.at("NAME");
        }
        return out;
    }
    // Owns the editor behind the handles below, which mean nothing once it is reset.
    std::unique_ptr<EditorHost> host;
    platform::HWND editor = 0;
    platform::HWND grid = 0;
    platform::HWND slots = 0;
    platform::HWND tree = 0;
    int models = 0;
};

} // namespace cliptest
