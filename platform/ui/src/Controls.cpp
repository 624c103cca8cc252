#include "platform/ui/Controls.h"

#include <cctype>
#include <memory>

namespace platform {

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A built-in control object for a class name, or null for any other name. The object is made here,
// in the library that asks, so that its code stays as long as that library.
std::unique_ptr<Window> NewControl(const std::string& className) {
    const std::string n = Upper(className);
    if (n == "STATIC") return std::make_unique<Static>();
    if (n == "EDIT") return std::make_unique<Edit>();
    if (n == "BUTTON") return std::make_unique<Button>();
    if (n == "COMBOBOX") return std::make_unique<ComboBox>();
    if (n == "LISTBOX" || n == "SYSLISTVIEW32") return std::make_unique<ListBox>();
    if (n == "SYSTABCONTROL32") return std::make_unique<TabControl>();
    if (n == "SYSIPADDRESS32") return std::make_unique<IpAddress>();
    if (n == "MSCTLS_UPDOWN32") return std::make_unique<UpDown>();
    return nullptr;
}

} // namespace

HWND CreateWindowEx(UINT exStyle, const std::string& className, const std::string& text, UINT style,
                    const Rect& rect, HWND parent, int id, void* createParams) {
    std::unique_ptr<Window> control = NewControl(className);
    if (!control)
        return WindowManager::Instance().CreateWindowEx(exStyle, className, text, style, rect, parent, id,
                                                        createParams);
    if (!control->CreateEx(exStyle, className, text, style, rect, parent, id, createParams))
        return 0; // the object goes with the unique_ptr
    // From here on the window owns its object.
    control->SetAutoDelete(true);
    return control.release()->GetSafeHwnd();
}

} // namespace platform
