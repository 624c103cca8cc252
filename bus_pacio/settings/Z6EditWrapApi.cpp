#include "Z6EditWrapApi.h"

#include <algorithm>

namespace {

// The library's file name as the host installs it; the platform maps it to the local file.
constexpr const char* kLibraryFile = "Z6EditTL.dll";

} // namespace

CZ6EditWrapApi::CZ6EditWrapApi() = default;

CZ6EditWrapApi::~CZ6EditWrapApi() {
    // The window's procedure lives in the library: the window goes first.
    DestroyWindow();
    FreeLibrary();
}

void CZ6EditWrapApi::FreeLibrary() {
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

std::intptr_t CZ6EditWrapApi::SendCommand(const std::string& command, const std::vector<std::string>& args) {
    const platform::HWND hwnd = GetSafeHwnd();
    if (m_pExecuteCommand == nullptr || hwnd == 0 || !platform::IsWindow(hwnd)) return 0;
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    argv.push_back(command.c_str());
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return m_pExecuteCommand(hwnd, static_cast<int>(argv.size()), argv.data());
}

std::string CZ6EditWrapApi::SendCommandText(const std::string& command,
                                            const std::vector<std::string>& args) {
    const std::intptr_t answer = SendCommand(command, args);
    if (answer == 0) return {};
    return std::string(reinterpret_cast<const char*>(answer));
}

std::intptr_t CZ6EditWrapApi::SendCommandLong(const std::string& command, std::intptr_t n) {
    return SendCommand(command, {NumberText(n)});
}

std::intptr_t CZ6EditWrapApi::SendCommandInt(const std::string& command, int n) {
    return SendCommand(command, {NumberText(n)});
}

std::intptr_t CZ6EditWrapApi::SendCommandLongText(const std::string& command, std::intptr_t n,
                                                  const std::string& text) {
    return SendCommand(command, {NumberText(n), text});
}

std::intptr_t CZ6EditWrapApi::SendCommandTwoLongs(const std::string& command, std::intptr_t n1,
                                                  std::intptr_t n2) {
    return SendCommand(command, {NumberText(n1), NumberText(n2)});
}

void CZ6EditWrapApi::SelectItem(std::intptr_t data) {
    SendCommand("SelectItem", {NumberText(data), "1"});
}

void CZ6EditWrapApi::InsertColumn(int column, const std::string& title, int first, int second) {
    SendCommand("InsertCol", {NumberText(column), title, NumberText(static_cast<std::uint16_t>(first)),
                              NumberText(static_cast<std::uint16_t>(second))});
}

bool CZ6EditWrapApi::SetItemText(std::intptr_t item, int column, const std::string& text) {
    return SendCommand("SetItemText", {NumberText(item), NumberText(column), text}) != 0;
}

std::string CZ6EditWrapApi::GetItemText(std::intptr_t item, int column) {
    return SendCommandText("GetItemText", {NumberText(item), NumberText(column)});
}

void CZ6EditWrapApi::SetItemData(std::intptr_t item, std::intptr_t data) {
    SendCommand("SetItemData", {NumberText(item), NumberText(data)});
}

std::intptr_t CZ6EditWrapApi::InsertItemEx(const std::string& text, std::intptr_t parent,
                                           std::intptr_t position) {
    return SendCommand("InsertItemEx", {text, NumberText(parent), NumberText(position)});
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

std::string CZ6EditWrapApi::AddressText(const void* address) {
    return NumberText(reinterpret_cast<std::intptr_t>(address));
}

std::string CZ6EditWrapApi::ChoiceListText(const std::string& barSeparated) {
    std::string text = barSeparated;
    std::replace(text.begin(), text.end(), '|', kChoiceSeparator);
    return text;
}
