#pragma once
// The PAC I/O editor as the host drives it: a host folder with a private copy of the staged plug-in, the
// editor test catalogue beside it, the editing library of the stage (linked into the folder, so the test
// inspects the controls the editor made), a project of the database stand-in whose configuration names
// the controller platform, and a host frame window that records the editor's notifications.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Q7DBStandin.h"
#include "Z6EditTLStandin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"
#include "testsupport/HostFolder.h"
#include "testsupport/StagedPlugin.h"
#include "testsupport/TempFolder.h"

class EditorHost : public testsupport::HostFolder {
  public:
    using ClassNameFn = const char* (*)();
    using ExecuteFn = std::intptr_t (*)(std::intptr_t, int, const char**);

    struct Notification {
        int id;
        unsigned code;
        platform::HWND window;
    };

    // platform: PLATFORM_NAME of the project's controller configuration ("" writes none).
    // withGdi: the stage's colour and bitmap library in the host folder.
    explicit EditorHost(const std::string& platform = "PAC-A", bool withGdi = false) : HostFolder("editor") {
        platform::WindowManager::Instance().Reset();
        Q7DBSTANDIN_Reset();
        Q7DBSTANDIN_SetPostHook(&DeliverPost);
        CopyIntoBin(EDITOR_FIXTURE_PROFILES, "PacIoProfile");
        // The stage's own file: the plug-in loads the very library that this test links.
        std::filesystem::create_symlink(testsupport::StagedBin("Z6EditTL.so"), Bin() / "Z6EditTL.so");
        if (withGdi) std::filesystem::create_symlink(testsupport::StagedBin("Q7GDI.so"), Bin() / "Q7GDI.so");
        Q7DBSTANDIN_CreateProject(Project().c_str());
        SetProjectProperty(9, "CFG_A");
        if (!platform.empty()) WriteControllerConfig("CONFIG", "CFG_A", platform);
        m_plugin = testsupport::StagedPlugin::Copy(Bin().string(), "Q7BusPacIo.so");
        m_getClassName = m_plugin->Get<ClassNameFn>("Q7GetClassName");
        m_execute = m_plugin->Get<ExecuteFn>("Q7ExecuteCommand");
        platform::WindowClass frame;
        frame.name = "EditorTestFrame";
        frame.proc = &FrameProc;
        platform::WindowManager::Instance().RegisterClass(frame);
        m_frame = platform::WindowManager::Instance().CreateWindowEx(
            0, "EditorTestFrame", "", platform::WS_VISIBLE, platform::Rect{0, 0, 900, 700}, 0, 0);
        Received().clear();
    }
    ~EditorHost() {
        // The editors go with their frame, each deleting what it made, while the plug-in is loaded.
        platform::WindowManager::Instance().DestroyWindow(m_frame);
        platform::WindowManager::Instance().Reset();
        m_plugin.reset();
        Q7DBSTANDIN_SetPostHook(nullptr);
        Q7DBSTANDIN_Reset();
    }

    bool Loaded() const { return m_getClassName && m_execute; }
    std::string ClassName() const { return m_getClassName(); }
    platform::HWND Frame() const { return m_frame; }
    testsupport::StagedPlugin& Plugin() { return *m_plugin; }

    // An editor window as the host makes one: a child of the frame with that control id.
    platform::HWND Open(int id = 100, platform::Rect rect = platform::Rect{0, 0, 900, 700}) {
        const platform::HWND editor = platform::WindowManager::Instance().CreateWindowEx(
            0, ClassName(), "", platform::WS_CHILD | platform::WS_VISIBLE, rect, m_frame, id);
        Pump();
        return editor;
    }
    // An editor on the project with its configuration loaded from path ("" for a new configuration).
    platform::HWND OpenProject(const std::string& path = "", int id = 100) {
        const platform::HWND editor = Open(id);
        Cmd(editor, {"SETPROJECTPATH", Project().string()});
        Cmd(editor, {"LOAD", path.empty() ? (Root() / "none.cfg").string() : path});
        Received().clear();
        return editor;
    }

    std::intptr_t Cmd(platform::HWND editor, std::initializer_list<std::string> words) {
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        const std::intptr_t answer = m_execute(editor, static_cast<int>(argv.size()), argv.data());
        Pump();
        return answer;
    }
    std::intptr_t Raw(platform::HWND editor, int argc, const char** argv) { return m_execute(editor, argc, argv); }
    std::string Text(platform::HWND editor, const std::string& keyword) {
        const std::intptr_t answer = Cmd(editor, {keyword});
        return answer ? reinterpret_cast<const char*>(answer) : "<null>";
    }

    // The saved file of the configuration.
    std::string Save(platform::HWND editor) {
        const std::string path = (Root() / "saved.cfg").string();
        Cmd(editor, {"SAVE", path});
        return testsupport::ReadFile(path);
    }

    // Selects the catalogue tree's line of a model under the group "(All)".
    bool SelectModel(platform::HWND editor, const std::string& model) {
        const platform::HWND tree = Pane(editor, 10001);
        for (std::intptr_t item = TreeCommand(tree, {"GetFirstItem"}); item;
             item = TreeCommand(tree, {"GetNextLineItem", std::to_string(item)})) {
            if (!TreeCommand(tree, {"GetParentItem", std::to_string(item)})) continue;
            const std::intptr_t text = TreeCommand(tree, {"GetItemText", std::to_string(item), "0"});
            if (text && model == reinterpret_cast<const char*>(text))
                return TreeCommand(tree, {"SelectTreeItem", std::to_string(item), "1"}) != 0;
        }
        return false;
    }
    std::intptr_t Add(platform::HWND editor, const std::string& model) {
        return SelectModel(editor, model) ? Cmd(editor, {"ADDMODULE"}) : -1;
    }
    // The lines of the catalogue tree as "text/image" under their group "[group]".
    std::vector<std::string> TreeLines(platform::HWND editor);

    // A pane of the editor dialog.
    platform::HWND Pane(platform::HWND editor, int id) const {
        const auto children = platform::WindowManager::Instance().GetChildren(editor);
        return children.empty() ? 0 : platform::WindowManager::Instance().GetDlgItem(children.front(), id);
    }
    platform::HWND Dialog(platform::HWND editor) const {
        const auto children = platform::WindowManager::Instance().GetChildren(editor);
        return children.empty() ? 0 : children.front();
    }
    std::intptr_t TreeCommand(platform::HWND control, std::initializer_list<std::string> words);

    void SetProjectProperty(int number, const char* text) const {
        Q7DBSTANDIN_SetProjectProperty(Project().c_str(), number, text);
    }

    static void Pump() { platform::WindowManager::Instance().PumpMessages(); }
    // The WM_COMMAND messages that reached the frame since the last call.
    std::vector<Notification> Notifications() {
        Pump();
        std::vector<Notification> out = std::move(Received());
        Received().clear();
        return out;
    }

  private:
    static std::vector<Notification>& Received() {
        static std::vector<Notification> received;
        return received;
    }
    static platform::LRESULT FrameProc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
        if (msg == platform::WM_COMMAND)
            Received().push_back({static_cast<int>(platform::LOWORD(wParam)), platform::HIWORD(wParam),
                                  static_cast<platform::HWND>(lParam)});
        return platform::DefWindowProc(hwnd, msg, wParam, lParam);
    }
    // The database stand-in's posts reach the window's queue, as the host's database would post them.
    static void DeliverPost(std::intptr_t hwnd, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        platform::PostMessage(hwnd, message, static_cast<platform::WPARAM>(wParam), lParam);
    }

    std::unique_ptr<testsupport::StagedPlugin> m_plugin;
    ClassNameFn m_getClassName = nullptr;
    ExecuteFn m_execute = nullptr;
    platform::HWND m_frame = 0;
};

inline std::intptr_t EditorHost::TreeCommand(platform::HWND control, std::initializer_list<std::string> words) {
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return Q7ExecuteCommand(control, static_cast<int>(argv.size()), argv.data());
}

inline std::vector<std::string> EditorHost::TreeLines(platform::HWND editor) {
    const platform::HWND tree = Pane(editor, 10001);
    std::vector<std::string> lines;
    for (std::intptr_t item = TreeCommand(tree, {"GetFirstItem"}); item;
         item = TreeCommand(tree, {"GetNextLineItem", std::to_string(item)})) {
        const std::intptr_t text = TreeCommand(tree, {"GetItemText", std::to_string(item), "0"});
        const char* image = Z6EDITTLSTANDIN_Inspect(tree, "LineImage", item);
        const std::string line = std::string(text ? reinterpret_cast<const char*>(text) : "") + "/" +
                                 (image ? image : "?");
        lines.push_back(TreeCommand(tree, {"GetParentItem", std::to_string(item)}) ? line : "[" + line + "]");
    }
    return lines;
}
