/*
 * Turns calls into arrays of C strings and hands them to the control library's command entry,
 * which answers with one integer. LoadEditorLibrary has to come first, since it finds the entries
 * and stores the kind text; Create then makes the window, and only after that do commands reach
 * anything. The send methods all end in Execute, which checks the entry and the window. Numbers
 * travel as decimal text, and text answers are copied before they are returned.
 */
#include "Z6EditWrapApi.h"

#include <algorithm>
#include <charconv>

namespace {

// The library's file name as the host installs it; the platform maps it to the local file.
constexpr const char* kLibraryFile = "Z6EditTL.dll";

// A number's signed decimal text (as NumberText makes it), made in place: filling a grid sends tens of
// thousands of them.
class NumberArg {
  public:
    // to_chars writes no terminator, so the last byte is held back from it and the zero goes where
    // it stopped: -42 becomes '-', '4', '2', '\0'.
    explicit NumberArg(std::intptr_t n) { *std::to_chars(m_text, m_text + sizeof m_text - 1, n).ptr = '\0'; }
    const char* c_str() const { return m_text; }

  private:
    // The longest 64-bit value, -9223372036854775808, takes 20 characters and a terminator, so 24
    // bytes hold any number.
    char m_text[24];
};

// A text answer: the address of a text the control keeps, copied; 0 reads as "".
std::string AnswerText(std::intptr_t answer) {
    return answer == 0 ? std::string() : std::string(reinterpret_cast<const char*>(answer));
}

} // namespace

CZ6EditWrapApi::CZ6EditWrapApi() = default;

CZ6EditWrapApi::~CZ6EditWrapApi() {
    // The window's procedure lives in the library: the window goes first.
    DestroyWindow();
    FreeLibrary();
}

void CZ6EditWrapApi::FreeLibrary() {
    // The entries point into the library, so they become null before it is let go; Execute and
    // GetControlClassName test them for null.
    m_pExecuteCommand = nullptr;
    m_pGetClassName = nullptr;
    m_pSetString = nullptr;
    m_library.reset();
}

int CZ6EditWrapApi::LoadEditorLibrary(const std::string& kind) {
    // The new handle is taken before the old one is let go, so that a control made through the old one
    // keeps its code loaded when the library is loaded again for the same file.
    std::unique_ptr<platform::Library> library =
        platform::Library::Load(platform::GetHostProgramFolder() + kLibraryFile);
    FreeLibrary();
    m_library = std::move(library);
    m_kindText = kind;
    // After a failed load the entries stay null, so commands answer 0 and Create makes no window.
    // The kind text is stored all the same.
    if (!m_library) return 0;
    m_pExecuteCommand = m_library->Get<Q7ExecuteCommand_t>("Q7ExecuteCommand");
    m_pGetClassName = m_library->Get<Q7GetClassName_t>("Q7GetClassName");
    m_pSetString = m_library->Get<Q7SetString_t>("Q7SetString");
    return 1;
}

std::string CZ6EditWrapApi::GetControlClassName() const {
    if (m_pGetClassName == nullptr) return {};
    const char* name = m_pGetClassName();
    return name != nullptr ? std::string(name) : std::string();
}

int CZ6EditWrapApi::Create(platform::UINT style, const platform::Rect& rect, platform::HWND parent, int id) {
    const std::string className = GetControlClassName();
    if (className.empty()) return 0;
    return CreateEx(0, className, m_kindText, style, rect, parent, id) ? 1 : 0;
}

std::intptr_t CZ6EditWrapApi::Execute(const char** argv, std::size_t argc) {
    const platform::HWND hwnd = GetSafeHwnd();
    // The stored handle alone is not enough: IsWindow also catches a control window that has been
    // destroyed meanwhile.
    if (m_pExecuteCommand == nullptr || hwnd == 0 || !platform::IsWindow(hwnd)) return 0;
    return m_pExecuteCommand(hwnd, static_cast<int>(argc), argv);
}

std::intptr_t CZ6EditWrapApi::SendCommand(const char* command, const std::vector<std::string>& args) {
    // Up to eight texts, the command word included, fit the array on the stack; a ninth moves the
    // whole list to the vector. FindReplace, for example, sends six and needs no allocation.
    constexpr std::size_t kInPlace = 8;
    const char* inPlace[kInPlace];
    std::vector<const char*> more;
    const std::size_t argc = args.size() + 1;
    const char** argv = inPlace;
    if (argc > kInPlace) {
        more.resize(argc);
        argv = more.data();
    }
    // The array only borrows the caller's strings, so its pointers hold for the length of this
    // call.
    argv[0] = command;
    for (std::size_t i = 0; i < args.size(); ++i)
        argv[i + 1] = args[i].c_str();
    return Execute(argv, argc);
}

std::string CZ6EditWrapApi::SendCommandText(const char* command, const std::vector<std::string>& args) {
    return AnswerText(SendCommand(command, args));
}

std::intptr_t CZ6EditWrapApi::SendCommandLong(const char* command, std::intptr_t n) {
    // A named local, because argv points into its buffer and the text must live until Execute
    // returns.
    const NumberArg number(n);
    const char* argv[] = {command, number.c_str()};
    return Execute(argv);
}

std::intptr_t CZ6EditWrapApi::SendCommandInt(const char* command, int n) {
    return SendCommandLong(command, n);
}

std::intptr_t CZ6EditWrapApi::SendCommandLongText(const char* command, std::intptr_t n,
                                                  const std::string& text) {
    const NumberArg number(n);
    const char* argv[] = {command, number.c_str(), text.c_str()};
    return Execute(argv);
}

std::intptr_t CZ6EditWrapApi::SendCommandTwoLongs(const char* command, std::intptr_t n1, std::intptr_t n2) {
    const NumberArg first(n1), second(n2);
    const char* argv[] = {command, first.c_str(), second.c_str()};
    return Execute(argv);
}

void CZ6EditWrapApi::SelectItem(std::intptr_t data) {
    const NumberArg number(data);
    const char* argv[] = {"SelectItem", number.c_str(), "1"};
    Execute(argv);
}

void CZ6EditWrapApi::InsertColumn(int column, const std::string& title, int first, int second) {
    // The cast to 16 bits wraps: -1 is sent as "65535" and 65537 as "1".
    SendCommand("InsertCol", {NumberText(column), title, NumberText(static_cast<std::uint16_t>(first)),
                              NumberText(static_cast<std::uint16_t>(second))});
}

bool CZ6EditWrapApi::SetItemText(std::intptr_t item, int column, const std::string& text) {
    const NumberArg line(item), cell(column);
    const char* argv[] = {"SetItemText", line.c_str(), cell.c_str(), text.c_str()};
    return Execute(argv) != 0;
}

std::string CZ6EditWrapApi::GetItemText(std::intptr_t item, int column) {
    return AnswerText(SendCommandTwoLongs("GetItemText", item, column));
}

void CZ6EditWrapApi::SetItemData(std::intptr_t item, std::intptr_t data) {
    SendCommandTwoLongs("SetItemData", item, data);
}

std::intptr_t CZ6EditWrapApi::InsertItemEx(const std::string& text, std::intptr_t parent,
                                           std::intptr_t position) {
    // With kTopLevelParent and kInsertFirst the control receives "-65536" and "-65535", and the
    // new line becomes the first at top level.
    const NumberArg under(parent), at(position);
    const char* argv[] = {"InsertItemEx", text.c_str(), under.c_str(), at.c_str()};
    return Execute(argv);
}

bool CZ6EditWrapApi::SetPropReadOnly(int column, bool readOnly) {
    return SendCommand("SetPropReadOnly", {NumberText(column), readOnly ? "1" : "0"}) != 0;
}

std::intptr_t CZ6EditWrapApi::FindReplace(const std::string& find, const std::string& replacement, int n1,
                                          int n2, int n3) {
    return SendCommand("FindReplace", {find, replacement, NumberText(n1), NumberText(n2), NumberText(n3)});
}

bool CZ6EditWrapApi::SetItemColor(std::intptr_t item, platform::COLORREF colour) {
    return SendCommand("SetItemColor", {NumberText(item), NumberText(static_cast<std::intptr_t>(colour))}) !=
           0;
}

void CZ6EditWrapApi::ExpandItem(std::intptr_t item, bool expand) {
    SendCommand("ExpandItem", {NumberText(item), expand ? "1" : "0"});
}

bool CZ6EditWrapApi::SelectTreeItem(std::intptr_t item) {
    return SendCommand("SelectTreeItem", {NumberText(item), "1"}) != 0;
}

std::string CZ6EditWrapApi::NumberText(std::intptr_t n) {
    return std::to_string(n);
}

// The same signed decimal form as item data, so an address stored on a line can be compared with
// the one read back.
std::string CZ6EditWrapApi::AddressText(const void* address) {
    return NumberText(reinterpret_cast<std::intptr_t>(address));
}

// "A|B" becomes A, the character with code 2, then B; a text without a bar is returned unchanged.
std::string CZ6EditWrapApi::ChoiceListText(const std::string& barSeparated) {
    std::string text = barSeparated;
    std::replace(text.begin(), text.end(), '|', kChoiceSeparator);
    return text;
}
