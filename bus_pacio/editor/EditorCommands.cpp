/*
 * Runs text commands against an open editor dialog. The window handle leads to the dialog, argv[0]
 * is looked up in a keyword table without regard to case, and the handler found there reads the
 * other arguments and calls the dialog. Answers travel back as one integer: a state, a yes or no,
 * a result code or the address of a text. Two parsers turn argument text into numbers and flags,
 * with missing text read as 0 or false. What lasts between commands lives in the dialog; the
 * look-up index is built once.
 */
#include "EditorCommands.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <unordered_map>

#include "DlgConfig.h"
#include "EditorWindow.h"

namespace {

// The arguments of one keyword: argv[1] to argv[argc - 1]; a missing one is null.
class Arguments {
  public:
    // Keeps the caller's array without copying it, so an object of this class must not outlive the
    // command it was made for.
    Arguments(int argc, const char* const* argv) : m_argc(argc), m_argv(argv) {}
    // With argc 2, Text(1) is argv[1] and Text(2) is null. There is no check for a negative index;
    // the handlers pass constants from 1 to 5.
    const char* Text(int index) const { return index < m_argc ? m_argv[index] : nullptr; }
    bool HasText(int index) const { return Text(index) != nullptr; }
    // A missing argument and the text "0" both give 0. A handler that has to tell them apart asks
    // HasText first.
    int Number(int index) const { return ParseNumberArgument(Text(index)); }
    bool Bool(int index) const { return ParseBoolArgument(Text(index)); }

  private:
    int m_argc;
    const char* const* m_argv;
};

using Handler = std::intptr_t (*)(CQ7DlgConfig& dialog, const Arguments& args);

// One row of the table: the keyword as it is listed to callers and the function that answers it.
// The lambdas capture nothing, which is what lets them convert to a plain function pointer.
struct Keyword {
    const char* name;
    Handler run;
};

// Changes the letters a to z and leaves other bytes alone, so the result does not depend on the
// locale. Table names and requests both pass through here; that is how the mixed-case row
// "IsUndef" is found by "ISUNDEF".
std::string UpperKeyword(const char* text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The integer is the address of the string's own buffer. The string must therefore outlive the
// command and stay unchanged until the caller has read the text; a member such as m_strLinkText
// can do this, a local string in a handler could not.
std::intptr_t Address(const std::string& text) {
    return reinterpret_cast<std::intptr_t>(text.c_str());
}

// CLEAR, and CUT after its copy: the symbols of the selected lines, or the selected module.
void ClearSelection(CQ7DlgConfig& d) {
    // The test stands here because CUT and CLEAR can arrive without a preceding CANCLEAR. The
    // focus then decides what goes: lines if it is in the grid, otherwise the module.
    if (!d.CanClearSelection()) return;
    if (d.IsFocusInGrid())
        d.DeleteVariableLines();
    else
        d.RemoveModule();
}

// Both have the signature of a Handler, so they can stand in the table beside the lambdas.
constexpr std::intptr_t Zero(CQ7DlgConfig&, const Arguments&) { return 0; }
constexpr std::intptr_t One(CQ7DlgConfig&, const Arguments&) { return 1; }

// Keywords that mean nothing for a PAC I/O configuration answer constants (Zero, One), as the host
// expects of every editor.
const Keyword kKeywords[] = {
    {"SETENABLE",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // Without an argument the flag reads as false, so a bare SETENABLE disables the dialog.
         d.EnableWindow(a.Bool(1));
         return 0;
     }},
    {"ISENABLE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.IsWindowEnabled() ? 1 : 0; }},
    {"SETREADONLY",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // A bare SETREADONLY switches the mode off, for the same reason.
         d.SetReadOnlyMode(a.Bool(1));
         return 0;
     }},
    {"ISREADONLY", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.m_bReadOnly; }},
    {"ISMODIFIED", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.m_bModified; }},
    {"SETDEBUG",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         d.SetDebugMode(a.Bool(1));
         return 0;
     }},
    {"ISDEBUG", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.m_bOnline; }},
    {"SETPROJECTPATH",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // 0 means that no path was given; otherwise the answer is that of ApplyProjectPath, which
         // may also disable and hide the dialog.
         return a.HasText(1) ? d.ApplyProjectPath(a.Text(1)) : 0;
     }},
    {"GETPROJECTPATH", [](CQ7DlgConfig& d, const Arguments&) { return Address(d.m_strProjectPath); }},
    {"EMPTY",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.EmptyConfiguration();
         return 0;
     }},
    {"ISEMPTY", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.GetSlotCount() <= 1 ? 1 : 0; }},
    {"CANCUT", Zero},
    {"CUT",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         // The copy has to come first, because clearing removes the very lines or module to be
         // copied.
         d.CopySelection();
         ClearSelection(d);
         return 0;
     }},
    {"CANCLEAR", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanClearSelection(); }},
    {"CLEAR",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         ClearSelection(d);
         return 0;
     }},
    {"CANCOPY", Zero},
    {"COPY",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.CopySelection();
         return 0;
     }},
    {"CANPASTE", Zero},
    {"PASTE",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.PasteSelection();
         return 0;
     }},
    {"CANUNDO",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         // The conditional operator binds weaker than &&, so all three conditions together choose
         // between 1 and 0. Undo is offered when the dialog is neither online nor read-only and a
         // step is stored.
         return !d.m_bOnline && !d.m_bReadOnly && d.m_undoRedo.CanUndo() ? 1 : 0;
     }},
    {"UNDO",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.Undo();
         return 0;
     }},
    {"CANREDO",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         return !d.m_bOnline && !d.m_bReadOnly && d.m_undoRedo.CanRedo() ? 1 : 0;
     }},
    {"REDO",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.Redo();
         return 0;
     }},
    {"CANSELECTALL", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanSelectAll(); }},
    {"SELECTALL",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.SelectAll();
         return 0;
     }},
    {"CANSAVE", One},
    {"SAVE",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // A missing path ends the command before anything is saved.
         if (!a.HasText(1)) return 0;
         // SaveConfiguration takes a string by reference as its first argument; its content is not
         // used here. The path goes in by address and so needs a named string that lives through
         // the call.
         std::string unused;
         const std::string path = a.Text(1);
         d.SaveConfiguration(unused, &path);
         return 0;
     }},
    {"LOAD",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         if (a.HasText(1)) d.LoadConfiguration(a.Text(1), true);
         return 0;
     }},
    {"CANSETZOOM", One},
    {"SETZOOM",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // Both numbers are optional in the text and become 0 when left out.
         d.SetZoom(a.Number(1), a.Number(2));
         return 0;
     }},
    {"GETZOOM", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.m_slotView.m_nZoom; }},
    {"CANSETGRID", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanSetGrid(); }},
    {"SETGRID",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         d.SetGrid(a.Bool(1));
         return 0;
     }},
    {"ISGRIDVISIBLE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.IsGridVisible(); }},
    {"FINDREPLACE",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // The two texts are required, since a null pointer must not reach FindReplaceText. The
         // three numbers may be missing and then count as 0.
         if (!a.HasText(1) || !a.HasText(2)) return 0;
         return d.FindReplaceText(a.Text(1), a.Text(2), a.Number(3), a.Number(4), a.Number(5));
     }},
    {"CANADDMODULE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanAddModule(); }},
    {"ADDMODULE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.AddModule(); }},
    {"CANREMOVEMODULE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanRemoveModule(); }},
    {"REMOVEMODULE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.RemoveModule(); }},
    {"CANMOVEMODULELEFT",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         // Slot 0 belongs to the controller and slot 1 has no module slot to its left. With 4
         // slots, the selections 2 and 3 can move.
         const int sel = d.GetSelectedSlot();
         return 1 < sel && sel < d.GetSlotCount() && !d.m_bReadOnly ? 1 : 0;
     }},
    {"MOVEMODULELEFT", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.MoveModuleLeft(); }},
    {"CANMOVEMODULERIGHT",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         // The mirror case: slot 0 stays where it is and the last slot has no right neighbour.
         // With 4 slots, the selections 1 and 2 can move.
         const int sel = d.GetSelectedSlot();
         return 0 < sel && sel < d.GetSlotCount() - 1 && !d.m_bReadOnly ? 1 : 0;
     }},
    {"MOVEMODULERIGHT", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.MoveModuleRight(); }},
    {"CANUPLOADCONFIG", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanUploadConfig(); }},
    {"UPLOADCONFIG", [](CQ7DlgConfig& d, const Arguments&) { return d.UploadConfiguration(); }},
    {"CANINSERTSYMBOL", Zero},
    {"INSERTSYMBOL", Zero},
    {"PRETRANSLATEMESSAGE",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // The address of the host's message record, pointer-sized; 0 is no record.
         const std::intptr_t address = a.HasText(1) ? std::strtoll(a.Text(1), nullptr, 10) : 0;
         // The address was read with strtoll because ParseNumberArgument keeps just 32 bits. Text
         // without a leading number also gives 0 and ends here.
         if (!address) return 0;
         // The dialog works on the caller's own record, not on a copy, so it must remain valid
         // until the command returns.
         return d.PreTranslateMessage(*reinterpret_cast<platform::MSG*>(address)) ? 1 : 0;
     }},
    {"CANMOVEDOWN", Zero},
    {"MOVEDOWN", Zero},
    {"CANMOVEUP", Zero},
    {"MOVEUP", Zero},
    {"CANINCREASE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanIncrease(); }},
    {"INCREASE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.IncreaseValues(); }},
    {"CANSORT", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanSort(); }},
    {"SORT", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.SortVariables(); }},
    {"CANIMPORTVAR", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanImportVar(); }},
    {"IMPORTVAR",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // Without a text argument the dialog is not called and the answer is 0.
         return a.HasText(1) ? d.ImportVariables(a.Text(1)) : 0;
     }},
    {"CANEXPORTVAR", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanExportVar(); }},
    {"EXPORTVAR", Zero},
    {"LOCATEERROR",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         return a.HasText(1) ? d.LocateError(a.Text(1)) : 0;
     }},
    {"CANSETVARIABLES", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanSetVariables(); }},
    {"SETVARIABLES", Zero},
    {"CANSETSTATUSVARIABLES", Zero},
    {"SETSTATUSVARIABLES", Zero},
    {"CANSETOFFSET", Zero},
    {"SETOFFSET",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.SetOffset();
         return 0;
     }},
    {"CANREMOVEALLVAR", Zero},
    {"REMOVEALLVAR", Zero},
    {"CANDECLAREINDB", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanDeclareInDb(); }},
    {"DECLAREINDB", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.DeclareVariablesInDb(); }},
    {"GETPRINTABLETEXT", [](CQ7DlgConfig& d, const Arguments&) { return Address(d.GetPrintableText()); }},
    {"GETNBCOL", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.GetColumnCount(); }},
    {"GETCOLWIDTH",
     [](CQ7DlgConfig& d, const Arguments& a) { return d.m_grid.SendCommandInt("GetColWidth", a.Number(1)); }},
    {"SETCOLWIDTH",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // The first number is the column, the second its new width.
         d.m_grid.SendCommandTwoLongs("SetColWidth", a.Number(1), a.Number(2));
         return 0;
     }},
    {"GETSERIALEXPAND", [](CQ7DlgConfig& d, const Arguments&) { return Address(d.GetLayoutText()); }},
    {"SETSERIALEXPAND",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // Takes back a layout text of the kind that GETSERIALEXPAND hands out.
         return a.HasText(1) ? d.SetLayoutText(a.Text(1)) : 0;
     }},
    {"FOCUSTREE",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.FocusModuleTree();
         return 0;
     }},
    {"GETLINK", [](CQ7DlgConfig& d, const Arguments&) { return Address(d.m_strLinkText); }},
    {"COLLAPSEALL", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CollapseAllItems(); }},
    {"EXPANDALL", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.ExpandAllItems(); }},
    {"CANEXPAND", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanExpand(); }},
    {"EXPAND", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.ExpandSelection(); }},
    {"COLLAPSE", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CollapseSelection(); }},
    {"GETSYMBOLNAME", [](CQ7DlgConfig& d, const Arguments&) { return Address(d.GetSymbolName()); }},
    {"HELP",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.ShowEditorHelp();
         return 0;
     }},
    {"CANEDITPROPERTIES", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanEditProperties(); }},
    {"EDITPROPERTIES",
     [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t {
         d.EditProperties();
         return 0;
     }},
    {"CANUNDEF", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.CanUndefSelection(); }},
    {"IsUndef", [](CQ7DlgConfig& d, const Arguments&) -> std::intptr_t { return d.IsSlotUndefined(); }},
    {"SetUndef",
     [](CQ7DlgConfig& d, const Arguments& a) -> std::intptr_t {
         // A missing argument clears the undefined state, as it reads as false.
         d.SetSlotUndefined(a.Bool(1));
         return 0;
     }},
};

constexpr int kKeywordCount = static_cast<int>(sizeof kKeywords / sizeof kKeywords[0]);
// Adding or removing a row stops the build until this number is changed too.
static_assert(kKeywordCount == 91, "the editor answers 91 keywords");

} // namespace

// Reads an optional sign and decimal digits after leading blanks and stops at the first other
// character. " -12abc" gives -12, while "abc", an empty text and null give 0.
int ParseNumberArgument(const char* text) {
    if (!text) return 0;
    // isspace and isdigit need the cast, since a negative char is outside the range they are
    // defined for.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    // One sign is consumed. In "+-5" the minus is then no digit, so the result is 0.
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // Unsigned arithmetic wraps at 2^32, where overflow of a signed int would be undefined.
    // "4294967297" therefore gives 1.
    std::uint32_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    // Negation stays unsigned for the same reason: for "-5" it gives 4294967291, which becomes -5
    // as an int. It also covers -2147483648, whose positive counterpart does not fit an int.
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

// A number other than 0 is true, so "1", "-3" and "2x" count. Otherwise the whole text must be
// TRUE or ON in any case; "on" is true, while "0", "OFF" and " TRUE" with its leading blank are
// false.
bool ParseBoolArgument(const char* text) {
    if (!text) return false;
    if (ParseNumberArgument(text) != 0) return true;
    return strcasecmp(text, "TRUE") == 0 || strcasecmp(text, "ON") == 0;
}

int GetEditorKeywordCount() {
    return kKeywordCount;
}

// Together with the count this lets a caller list the keywords from 0 upwards; an index outside
// the table gives null. The pointer refers to a string literal, so it stays valid and must not be
// freed.
const char* GetEditorKeyword(int index) {
    return index >= 0 && index < kKeywordCount ? kKeywords[index].name : nullptr;
}

// argc includes the keyword itself, so a command without arguments has argc 1. The answer 0 can
// mean an unknown window, a missing or unknown keyword, or simply a handler's own 0; the caller
// cannot tell these apart.
std::intptr_t ExecuteEditorCommand(platform::HWND hwnd, int argc, const char* const* argv) {
    CQ7DlgConfig* dialog = FindEditorDialog(hwnd);
    // argv[0] is checked here because UpperKeyword builds a string from it, which is not allowed
    // with null.
    if (!dialog || argc < 1 || !argv || !argv[0]) return 0;
    const Arguments args(argc, argv);
    // The host asks its CAN... queries all the time: one look-up by the keyword in capitals, not a walk of
    // the table. Of two rows with one keyword the first answers, as the walk would.
    static const std::unordered_map<std::string, Handler> index = [] {
        // This runs at the first valid command, and the finished map is kept for later ones. The
        // language makes other threads wait while a static local is being initialised.
        std::unordered_map<std::string, Handler> keywords;
        for (const Keyword& keyword : kKeywords)
            keywords.emplace(UpperKeyword(keyword.name), keyword.run);
        return keywords;
    }();
    // The request gets the same capitals as the keys, so "save" and "Save" both reach SAVE.
    const auto found = index.find(UpperKeyword(argv[0]));
    return found == index.end() ? 0 : found->second(*dialog, args);
}
