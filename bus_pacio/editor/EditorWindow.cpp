/*
 * Hosts the editor dialog inside a window of a class whose name changes with each build. WM_CREATE
 * allocates the window's object and stores its address in the extra bytes; the later messages and
 * FindEditorDialog fetch it from there, and WM_DESTROY deletes it and clears the address. Size,
 * focus and the auto-declare switch are passed on to the dialog only while its own window exists.
 * The class must be registered before the host creates a window.
 */
#include "EditorWindow.h"

#include <cstdint>
#include <cstdio>
#include <strings.h>

#include "DlgPacIoConfig.h"
#include "EditorIds.h"
#include "PacIoListTerminal.h"
#include "platform/ui/Messages.h"

using namespace platform;

namespace {

constexpr int kObjectOffset = 0;
constexpr int kWindowExtra = 8; // the object's address, pointer-sized

// FNV-1a of the build's date and time: eight digits that differ between builds.
constexpr std::uint32_t BuildHash(const char* text, std::uint32_t hash = 2166136261u) {
    return *text ? BuildHash(text + 1, (hash ^ static_cast<unsigned char>(*text)) * 16777619u) : hash;
}

// Null once WM_DESTROY has cleared the address, so callers test the result before using it.
CZ6EditWnd* GetObject(HWND hwnd) {
    return reinterpret_cast<CZ6EditWnd*>(WindowManager::Instance().GetWindowLongPtr(hwnd, kObjectOffset));
}

} // namespace

CZ6EditWnd::CZ6EditWnd(HWND hwnd) : m_hWnd(hwnd) {}

CZ6EditWnd::~CZ6EditWnd() {
    // The window is destroyed while the dialog object is still alive, because destroying it can
    // send messages to that object.
    if (m_pDialog && m_pDialog->IsWindow()) m_pDialog->DestroyWindow();
    m_pDialog.reset();
}

const std::string& GetEditorClassName() {
    static const std::string name = [] {
        // Eight digits and the terminating null.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", BuildHash(__DATE__ "-" __TIME__));
        return std::string(digits) + "-" __DATE__ "-" __TIME__;
    }();
    return name;
}

bool RegisterEditorClass() {
    WindowManager& manager = WindowManager::Instance();
    // A class left by an earlier load of the plug-in would still name that load's procedure.
    manager.UnregisterClass(GetEditorClassName());
    WindowClass wc;
    wc.name = GetEditorClassName();
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.proc = &EditorWindowProc;
    wc.classExtra = 0;
    wc.windowExtra = kWindowExtra;
    wc.background = RGB(255, 255, 255);
    wc.cursor = IDC_ARROW;
    return manager.RegisterClass(wc);
}

void UnregisterEditorClass() {
    WindowManager::Instance().UnregisterClass(GetEditorClassName());
}

CQ7DlgConfig* FindEditorDialog(HWND hwnd) {
    WindowManager& manager = WindowManager::Instance();
    if (!manager.IsWindow(hwnd)) return nullptr;
    // The class is checked before the extra bytes are read: in a window of another class they
    // would not hold a CZ6EditWnd address.
    if (strcasecmp(manager.GetClassName(hwnd).c_str(), GetEditorClassName().c_str()) != 0) return nullptr;
    const CZ6EditWnd* object = GetObject(hwnd);
    return object ? object->m_pDialog.get() : nullptr;
}

LRESULT EditorWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowManager& manager = WindowManager::Instance();
    switch (msg) {
    case WM_CREATE: {
        auto* object = new CZ6EditWnd(hwnd);
        // Stored before the dialog is made, so a message that arrives during its creation already
        // finds the object; the tests on m_pDialog and IsWindow cover the time until the dialog is
        // ready.
        manager.SetWindowLongPtr(hwnd, kObjectOffset, reinterpret_cast<std::intptr_t>(object));
        manager.SetWindowLongPtr(hwnd, GWL_STYLE, manager.GetStyle(hwnd) | WS_CLIPCHILDREN);
        LoadProfileCatalog();
        object->m_pDialog = std::make_unique<CDlgPacIoConfig>();
        if (object->m_pDialog->Create(hwnd)) {
            const Rect client = manager.GetClientRect(hwnd);
            object->m_pDialog->MoveWindow(client);
            object->m_pDialog->ShowWindow(SW_SHOW);
        }
        // A dialog that could not be created leaves the editor window open; the later handlers
        // then see no dialog window and return 0.
        return 0;
    }
    case WM_DESTROY: {
        delete GetObject(hwnd);
        // With the address cleared, messages that follow find no object instead of a deleted one.
        manager.SetWindowLongPtr(hwnd, kObjectOffset, 0);
        return 0;
    }
    case WM_SIZE: {
        CZ6EditWnd* object = GetObject(hwnd);
        if (!object || !object->m_pDialog || !object->m_pDialog->IsWindow()) return 0;
        const Rect client = manager.GetClientRect(hwnd);
        object->m_pDialog->MoveWindow(Rect{0, 0, client.Width(), client.Height()});
        object->m_pDialog->Invalidate();
        return 1;
    }
    case WM_SETFOCUS: {
        CZ6EditWnd* object = GetObject(hwnd);
        if (!object || !object->m_pDialog || !object->m_pDialog->IsWindow()) return 0;
        object->m_pDialog->SetFocus();
        return 1;
    }
    case EDM_AUTODECLARE: {
        CZ6EditWnd* object = GetObject(hwnd);
        if (!object || !object->m_pDialog || !object->m_pDialog->IsWindow()) return 0;
        // The dialog and its grid each get the switch, reduced to 0 or 1: a wParam of 5 arrives as
        // 1.
        object->m_pDialog->m_bAutoDeclare = wParam != 0 ? 1 : 0;
        object->m_pDialog->m_grid.SendMessage(EDM_AUTODECLARE, wParam != 0 ? 1 : 0, 0);
        return 0;
    }
    default:
        return manager.DefWindowProc(hwnd, msg, wParam, lParam);
    }
}
