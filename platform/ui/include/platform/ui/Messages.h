#pragma once
// Message numbers, styles and notification codes of the window layer. Where Windows has the same
// message the number is Windows' own, so that numbers which the system's texts and records carry keep
// their meaning; the WM_Q7_ messages are this layer's own.
#include "platform/DialogIds.h"

namespace platform {

// Window messages.
inline constexpr unsigned WM_NULL = 0x0000;
inline constexpr unsigned WM_CREATE = 0x0001;
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_MOVE = 0x0003;
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_ACTIVATE = 0x0006;
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_ENABLE = 0x000A;
inline constexpr unsigned WM_SETREDRAW = 0x000B;
inline constexpr unsigned WM_SETTEXT = 0x000C; // lParam: const char* (zero-terminated)
inline constexpr unsigned WM_GETTEXT = 0x000D; // wParam: buffer size, lParam: char*; answers the length
inline constexpr unsigned WM_GETTEXTLENGTH = 0x000E;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_QUIT = 0x0012;
inline constexpr unsigned WM_ERASEBKGND = 0x0014; // wParam: DeviceContext*; answers non-zero when erased
inline constexpr unsigned WM_SHOWWINDOW = 0x0018;
inline constexpr unsigned WM_SETCURSOR = 0x0020;
inline constexpr unsigned WM_DRAWITEM = 0x002B; // wParam: control id, lParam: DrawItemStruct*
inline constexpr unsigned WM_SETFONT = 0x0030; // wParam: const Font* (null: the default font), lParam: redraw
inline constexpr unsigned WM_GETFONT = 0x0031; // answers const Font* or 0
inline constexpr unsigned WM_NOTIFY = 0x004E;
inline constexpr unsigned WM_CONTEXTMENU = 0x007B; // wParam: window, lParam: screen point (-1, -1 from keys)
inline constexpr unsigned WM_NCDESTROY = 0x0082;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned WM_SYSKEYDOWN = 0x0104;
inline constexpr unsigned WM_SYSKEYUP = 0x0105;
inline constexpr unsigned WM_KEYFIRST = 0x0100;
inline constexpr unsigned WM_KEYLAST = 0x0109;
inline constexpr unsigned WM_INITDIALOG = 0x0110;
inline constexpr unsigned WM_COMMAND = 0x0111; // wParam: MAKEWPARAM(id, code), lParam: control window
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_TIMER = 0x0113; // wParam: timer id
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;
inline constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
inline constexpr unsigned WM_MOUSEWHEEL = 0x020A; // wParam: MAKEWPARAM(keys, delta), lParam: screen point
inline constexpr unsigned WM_MOUSEFIRST = 0x0200;
inline constexpr unsigned WM_MOUSELAST = 0x020E;
inline constexpr unsigned WM_CAPTURECHANGED = 0x0215; // lParam: the window that takes the capture
inline constexpr unsigned WM_DROPFILES = 0x0233;      // wParam: const std::vector<std::string>* of paths
inline constexpr unsigned WM_MOUSEHOVER = 0x02A1;
inline constexpr unsigned WM_MOUSELEAVE = 0x02A3;
inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_APP = 0x8000;

// This layer's own messages.
// Asks a window whether it consumes a message before dispatch (lParam: MSG*); non-zero: consumed.
inline constexpr unsigned WM_Q7_PRETRANSLATE = 0x037F;
// Tells a window's object that another object takes over the window (see Window::Subclass).
inline constexpr unsigned WM_Q7_DETACH = 0x0380;
// A control notification sent back to the control that raised it (WM_DRAWITEM reflected).
inline constexpr unsigned WM_Q7_REFLECT = 0x2000;

// Window styles.
inline constexpr unsigned WS_OVERLAPPED = 0x00000000;
inline constexpr unsigned WS_POPUP = 0x80000000;
inline constexpr unsigned WS_CHILD = 0x40000000;
inline constexpr unsigned WS_MINIMIZE = 0x20000000;
inline constexpr unsigned WS_VISIBLE = 0x10000000;
inline constexpr unsigned WS_DISABLED = 0x08000000;
inline constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
inline constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
inline constexpr unsigned WS_CAPTION = 0x00C00000;
inline constexpr unsigned WS_BORDER = 0x00800000;
inline constexpr unsigned WS_VSCROLL = 0x00200000;
inline constexpr unsigned WS_HSCROLL = 0x00100000;
inline constexpr unsigned WS_SYSMENU = 0x00080000;
inline constexpr unsigned WS_GROUP = 0x00020000;
inline constexpr unsigned WS_TABSTOP = 0x00010000;
inline constexpr unsigned WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr unsigned WS_EX_TRANSPARENT = 0x00000020;
inline constexpr unsigned WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr unsigned WS_EX_CLIENTEDGE = 0x00000200;

// Class styles.
inline constexpr unsigned CS_VREDRAW = 0x0001;
inline constexpr unsigned CS_HREDRAW = 0x0002;
inline constexpr unsigned CS_DBLCLKS = 0x0008;
inline constexpr unsigned CS_GLOBALCLASS = 0x4000;

// Dialog styles.
inline constexpr unsigned DS_FIXEDSYS = 0x0008;
inline constexpr unsigned DS_SETFONT = 0x0040;
inline constexpr unsigned DS_MODALFRAME = 0x0080;
inline constexpr unsigned DS_CONTROL = 0x0400;
inline constexpr unsigned DS_CENTER = 0x0800;

// Window long indexes; 0 and above address the window's extra bytes.
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_ID = -12;
inline constexpr int GWLP_USERDATA = -21;

// ShowWindow.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNORMAL = 1;

// WM_SIZE types.
inline constexpr unsigned SIZE_RESTORED = 0;

// Mouse and key flags in the wParam of mouse messages.
inline constexpr unsigned MK_LBUTTON = 0x0001;
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;
inline constexpr int WHEEL_DELTA = 120;

// Virtual keys.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
inline constexpr unsigned VK_NUMPAD0 = 0x60;
inline constexpr unsigned VK_ADD = 0x6B;
inline constexpr unsigned VK_SUBTRACT = 0x6D;
inline constexpr unsigned VK_F1 = 0x70;

// Cursors (SetCursor takes these ids).
inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;

// Static controls.
inline constexpr unsigned SS_LEFT = 0x0000;
inline constexpr unsigned SS_CENTER = 0x0001;
inline constexpr unsigned SS_RIGHT = 0x0002;
inline constexpr unsigned SS_OWNERDRAW = 0x000D;
inline constexpr unsigned SS_BITMAP = 0x000E;
inline constexpr unsigned SS_TYPEMASK = 0x001F;
inline constexpr unsigned SS_NOPREFIX = 0x0080;
inline constexpr unsigned SS_NOTIFY = 0x0100;
inline constexpr unsigned SS_CENTERIMAGE = 0x0200;
inline constexpr unsigned SS_SUNKEN = 0x1000;
inline constexpr unsigned SS_ENDELLIPSIS = 0x4000;
inline constexpr unsigned SS_PATHELLIPSIS = 0x8000;
inline constexpr unsigned SS_WORDELLIPSIS = 0xC000;
inline constexpr unsigned SS_ELLIPSISMASK = 0xC000;
inline constexpr unsigned STM_SETIMAGE = 0x0172; // wParam IMAGE_BITMAP, lParam HBITMAP; answers the old one
inline constexpr unsigned STM_GETIMAGE = 0x0173;
inline constexpr unsigned IMAGE_BITMAP = 0;
inline constexpr unsigned STN_CLICKED = 0;
inline constexpr unsigned STN_DBLCLK = 1;

// Buttons, check boxes, radio buttons, group boxes.
inline constexpr unsigned BS_PUSHBUTTON = 0x0000;
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x0001;
inline constexpr unsigned BS_CHECKBOX = 0x0002;
inline constexpr unsigned BS_AUTOCHECKBOX = 0x0003;
inline constexpr unsigned BS_RADIOBUTTON = 0x0004;
inline constexpr unsigned BS_GROUPBOX = 0x0007;
inline constexpr unsigned BS_AUTORADIOBUTTON = 0x0009;
inline constexpr unsigned BS_TYPEMASK = 0x000F;
inline constexpr unsigned BM_GETCHECK = 0x00F0;
inline constexpr unsigned BM_SETCHECK = 0x00F1;
inline constexpr unsigned BM_CLICK = 0x00F5;
inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned BN_DOUBLECLICKED = 5;
inline constexpr unsigned DM_GETDEFID = WM_USER + 0; // answers MAKEWPARAM(id, DC_HASDEFID)
inline constexpr unsigned DM_SETDEFID = WM_USER + 1;
inline constexpr unsigned DC_HASDEFID = 0x534B;

// Edit controls.
inline constexpr unsigned ES_MULTILINE = 0x0004;
inline constexpr unsigned ES_PASSWORD = 0x0020;
inline constexpr unsigned ES_AUTOHSCROLL = 0x0080;
inline constexpr unsigned ES_READONLY = 0x0800;
inline constexpr unsigned ES_WANTRETURN = 0x1000;
inline constexpr unsigned ES_NUMBER = 0x2000;
inline constexpr unsigned EM_SETSEL = 0x00B1;
inline constexpr unsigned EM_REPLACESEL = 0x00C2; // lParam: const char*; typed as a user would
inline constexpr unsigned EM_LIMITTEXT = 0x00C5;  // wParam: characters, 0 for the default
inline constexpr unsigned EM_SETREADONLY = 0x00CF;
inline constexpr unsigned EM_GETLIMITTEXT = 0x00D5;
inline constexpr unsigned EN_SETFOCUS = 0x0100;
inline constexpr unsigned EN_KILLFOCUS = 0x0200;
inline constexpr unsigned EN_CHANGE = 0x0300;
inline constexpr unsigned EN_MAXTEXT = 0x0501;

// Combo boxes.
inline constexpr unsigned CBS_SIMPLE = 0x0001;
inline constexpr unsigned CBS_DROPDOWN = 0x0002;
inline constexpr unsigned CBS_DROPDOWNLIST = 0x0003;
inline constexpr unsigned CBS_SORT = 0x0100;
inline constexpr unsigned CB_ADDSTRING = 0x0143;
inline constexpr unsigned CB_DELETESTRING = 0x0144;
inline constexpr unsigned CB_GETCOUNT = 0x0146;
inline constexpr unsigned CB_GETCURSEL = 0x0147;
inline constexpr unsigned CB_GETLBTEXT = 0x0148; // wParam: index, lParam: char* large enough
inline constexpr unsigned CB_GETLBTEXTLEN = 0x0149;
inline constexpr unsigned CB_INSERTSTRING = 0x014A;
inline constexpr unsigned CB_RESETCONTENT = 0x014B;
inline constexpr unsigned CB_SELECTSTRING = 0x014D;
inline constexpr unsigned CB_SETCURSEL = 0x014E;
inline constexpr unsigned CB_GETITEMDATA = 0x0150;
inline constexpr unsigned CB_SETITEMDATA = 0x0151;
inline constexpr unsigned CB_FINDSTRINGEXACT = 0x0158;
inline constexpr int CB_ERR = -1;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned CBN_EDITCHANGE = 5;

// List boxes (one column, or several in report mode).
inline constexpr unsigned LBS_NOTIFY = 0x0001;
inline constexpr unsigned LBS_SORT = 0x0002;
inline constexpr unsigned LBS_MULTIPLESEL = 0x0008;
inline constexpr unsigned LBS_EXTENDEDSEL = 0x0800;
inline constexpr unsigned LB_ADDSTRING = 0x0180;
inline constexpr unsigned LB_INSERTSTRING = 0x0181;
inline constexpr unsigned LB_DELETESTRING = 0x0182;
inline constexpr unsigned LB_RESETCONTENT = 0x0184;
inline constexpr unsigned LB_SETSEL = 0x0185; // wParam: select, lParam: index (-1 all)
inline constexpr unsigned LB_SETCURSEL = 0x0186;
inline constexpr unsigned LB_GETSEL = 0x0187;
inline constexpr unsigned LB_GETCURSEL = 0x0188;
inline constexpr unsigned LB_GETTEXT = 0x0189;
inline constexpr unsigned LB_GETTEXTLEN = 0x018A;
inline constexpr unsigned LB_GETCOUNT = 0x018B;
inline constexpr unsigned LB_GETSELCOUNT = 0x0190;
inline constexpr unsigned LB_GETITEMDATA = 0x0199;
inline constexpr unsigned LB_SETITEMDATA = 0x019A;
inline constexpr unsigned LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr int LB_ERR = -1;
inline constexpr unsigned LBN_SELCHANGE = 1;
inline constexpr unsigned LBN_DBLCLK = 2;
inline constexpr unsigned LBN_SETFOCUS = 4;
inline constexpr unsigned LBN_KILLFOCUS = 5;
// This layer's list notifications: a click (also one on no row) and a double click on a column header.
inline constexpr unsigned LBN_CLICK = 0x0010;
inline constexpr unsigned LBN_HEADERDBLCLK = 0x0011;

// Tab controls.
inline constexpr unsigned TCM_GETITEMCOUNT = 0x1304;
inline constexpr unsigned TCM_GETITEMRECT = 0x130A; // wParam: index, lParam: Rect*
inline constexpr unsigned TCM_GETCURSEL = 0x130B;
inline constexpr unsigned TCM_SETCURSEL = 0x130C;   // no notification, as with Windows
inline constexpr unsigned TCM_ADJUSTRECT = 0x1328;  // wParam: larger (display to window), lParam: Rect*
inline constexpr unsigned TCN_SELCHANGING = 0xFDDA; // this layer sends them as WM_COMMAND codes
inline constexpr unsigned TCN_SELCHANGE = 0xFDD9;

// IP address controls.
inline constexpr unsigned IPM_CLEARADDRESS = WM_USER + 100;
inline constexpr unsigned IPM_SETADDRESS = WM_USER + 101; // lParam: address, first field in the high byte
inline constexpr unsigned IPM_GETADDRESS = WM_USER + 102; // lParam: std::uint32_t*; answers filled fields
inline constexpr unsigned IPM_ISBLANK = WM_USER + 105;

// Up-down controls.
inline constexpr unsigned UDS_SETBUDDYINT = 0x0002;
inline constexpr unsigned UDS_ALIGNRIGHT = 0x0004;
inline constexpr unsigned UDS_AUTOBUDDY = 0x0010;
inline constexpr unsigned UDS_ARROWKEYS = 0x0020;
inline constexpr unsigned UDS_NOTHOUSANDS = 0x0080;
inline constexpr unsigned UDM_SETBUDDY = WM_USER + 105;
inline constexpr unsigned UDM_GETBUDDY = WM_USER + 106;
inline constexpr unsigned UDM_SETRANGE32 = WM_USER + 111;
inline constexpr unsigned UDM_GETRANGE32 = WM_USER + 112; // wParam, lParam: int* low, high
inline constexpr unsigned UDM_SETPOS32 = WM_USER + 113;
inline constexpr unsigned UDM_GETPOS32 = WM_USER + 114; // lParam: int* error flag (may be 0)
// This layer's own: one step up (wParam 1) or down (wParam -1 as a signed value), as an arrow click.
inline constexpr unsigned UDM_Q7_STEP = WM_USER + 120;

// This layer's own control messages: what a user does to a control (a driver's clicks and choices) and
// what Windows passes in structures.
inline constexpr unsigned EM_Q7_SETUPDOWN = WM_USER + 121;    // wParam: the up-down control attached
inline constexpr unsigned CB_Q7_USERSELECT = WM_USER + 130;   // wParam: index; as chosen: CBN_SELCHANGE
inline constexpr unsigned LB_Q7_INSERTCOLUMN = WM_USER + 139; // wParam: width, lParam: const char* title
inline constexpr unsigned LB_Q7_GETCELL = WM_USER + 140;      // wParam: row, lParam: ListCell*
inline constexpr unsigned LB_Q7_SETCELL = WM_USER + 141;      // wParam: row, lParam: ListCell*
inline constexpr unsigned LB_Q7_USERCLICK = WM_USER + 142;    // wParam: row (-1: no row), lParam: MK_ keys
inline constexpr unsigned LB_Q7_USERDBLCLK = WM_USER + 143;   // wParam: row
inline constexpr unsigned LB_Q7_USERHEADERDBLCLK = WM_USER + 144; // wParam: column
inline constexpr unsigned LB_Q7_GETSELMARK = WM_USER + 145;
inline constexpr unsigned LB_Q7_SETSELMARK = WM_USER + 146;
inline constexpr unsigned LB_Q7_GETCOLUMNCOUNT = WM_USER + 147;
inline constexpr unsigned TCM_INSERTITEM = 0x133E; // wParam: index, lParam: const char* text
inline constexpr unsigned TCM_DELETEITEM = 0x1308;
inline constexpr unsigned TCM_DELETEALLITEMS = 0x1309;
inline constexpr unsigned TCM_Q7_GETITEMTEXT = WM_USER + 150; // wParam: index, lParam: std::string*
inline constexpr unsigned TCM_Q7_USERSELECT = WM_USER + 151;  // wParam: index; as clicked

} // namespace platform
