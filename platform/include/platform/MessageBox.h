#pragma once
// Message boxes without a screen: every box is recorded and answered at once, by the next scripted answer,
// else by the responder a test installed, else by its default button. Nothing ever waits for a user.
// The state (records, script, responder) exists once per process, in the window system library
// (Q7WindowSystem.so), so that a box shown inside a loaded plug-in reaches the responder of the test or
// program that loaded it; link platform_window_system to use these. The window layer installs an owner
// resolver to fill in the owner.
#include "platform/DialogIds.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#define Q7_MESSAGEBOX_API __attribute__((visibility("default")))

namespace platform {

// Button sets (MB_TYPEMASK).
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr int MB_YESNOCANCEL = 0x3;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_RETRYCANCEL = 0x5;
inline constexpr int MB_CANCELTRYCONTINUE = 0x6;
// Icons (MB_ICONMASK).
inline constexpr int MB_ICONHAND = 0x10;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONASTERISK = 0x40;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_USERICON = 0x80;
// Default button (MB_DEFMASK); one beyond the set's buttons means the first, as with Windows.
inline constexpr int MB_DEFBUTTON1 = 0x000;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFBUTTON3 = 0x200;
inline constexpr int MB_DEFBUTTON4 = 0x300;
// Modality and others: recorded, without effect here.
inline constexpr int MB_APPLMODAL = 0x0000;
inline constexpr int MB_SYSTEMMODAL = 0x1000;
inline constexpr int MB_TASKMODAL = 0x2000;
inline constexpr int MB_HELP = 0x4000;
inline constexpr int MB_SETFOREGROUND = 0x10000;
inline constexpr int MB_TOPMOST = 0x40000;
inline constexpr int MB_TYPEMASK = 0xF;
inline constexpr int MB_ICONMASK = 0xF0;
inline constexpr int MB_DEFMASK = 0xF00;

struct MessageBoxRecord {
    std::intptr_t owner = 0; // window handle, 0 for none (after the owner resolver)
    std::string text;
    std::string caption;
    int type = 0;   // MB_ flags as passed
    int result = 0; // the answer given (0 while the responder is being asked)
};

// Answers a box; gets the record with result 0. Should answer one of the box's buttons.
using MessageBoxResponder = std::function<int(const MessageBoxRecord&)>;
// Maps the owner a caller passed (0 among them) to the window that really owns the box.
using MessageBoxOwnerResolver = std::function<std::intptr_t(std::intptr_t owner)>;

// Shows (records and answers) a box; returns IDOK, IDCANCEL, IDYES, ...
Q7_MESSAGEBOX_API int MessageBox(std::intptr_t owner, const std::string& text, const std::string& caption, int type);

// The ids of a button set in button order ({IDYES, IDNO} for MB_YESNO); the default answer of a box is
// the one chosen by its MB_DEFBUTTONn flag.
Q7_MESSAGEBOX_API std::vector<int> MessageBoxButtons(int type);
Q7_MESSAGEBOX_API int MessageBoxDefaultAnswer(int type);

// Installs the responder (an empty function removes it).
Q7_MESSAGEBOX_API void SetMessageBoxResponder(MessageBoxResponder responder);
// Appends scripted answers, used one per box before the responder.
Q7_MESSAGEBOX_API void QueueMessageBoxAnswers(const std::vector<int>& answers);
// Installs the owner resolver (an empty function removes it).
Q7_MESSAGEBOX_API void SetMessageBoxOwnerResolver(MessageBoxOwnerResolver resolver);
// Installs the window layer's resolver: a window's top-level window owns its boxes, a handle that is not
// a window owns nothing. Its code lives in the window system library, so the library that installs it
// (a plug-in) may be unloaded afterwards without leaving the state pointing into it.
Q7_MESSAGEBOX_API void SetMessageBoxOwnersFromWindows();

// The records kept: the latest boxes, so that a host that runs for days does not keep every box it showed.
inline constexpr std::size_t kMaxMessageBoxRecords = 1000;
// A copy of every box shown since the last clear (the last kMaxMessageBoxRecords of them), oldest first.
Q7_MESSAGEBOX_API std::vector<MessageBoxRecord> GetMessageBoxRecords();
Q7_MESSAGEBOX_API void ClearMessageBoxRecords();
// Removes responder, scripted answers, owner resolver and records: a clean start for the next test.
Q7_MESSAGEBOX_API void ResetMessageBoxes();

} // namespace platform
