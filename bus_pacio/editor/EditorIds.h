#pragma once
// The numbers of the editor-window protocol: pane ids, the host's messages and the notifications that
// the editor posts to its host.
#include "platform/ui/Types.h"

// Panes of the editor dialog.
inline constexpr int IDC_PANE_SLOTVIEW = 10000;
inline constexpr int IDC_PANE_TREE = 10001;
inline constexpr int IDC_PANE_GRID = 10002;
inline constexpr int IDC_PANE_PROPERTIES = 10003;

// Dialog template of the editor dialog, and the resources it uses.
inline constexpr int IDD_EDITOR_DIALOG = 100;
inline constexpr int IDB_TREE_ICONS = 501;

// The host switches automatic declaration of changed symbols with this message (wParam non-zero: on).
inline constexpr platform::UINT EDM_AUTODECLARE = 0x0400 + 0x89;
// Posted by the project database through the "PACIO_Event" connection on project events.
inline constexpr platform::UINT WM_PROJECT_EVENT = 0x1E0A;
// Posted by the editor dialog to itself for an accepted locate request.
inline constexpr platform::UINT WM_LOCATE_ERROR = 0x7E9;
// Posted by the runtime middleware to the editor dialog when a subscribed value changes (lParam the id).
inline constexpr platform::UINT WM_ONLINE_VALUES = 0x7E8;

// WM_COMMAND codes posted to the editor window's parent.
inline constexpr unsigned EDN_CONTEXTMENU = 2;
inline constexpr unsigned EDN_FOCUS = 8;
inline constexpr unsigned EDN_MODIFIED = 0x14;
inline constexpr unsigned EDN_GRIDCONTEXTMENU = 0x1a;
