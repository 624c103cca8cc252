#pragma once
// One control of the host's editing library Z6EditTL (a tree list or a property list) as a child window
// of ours, driven by text commands. Every grid, tree and property list of the PAC I/O plug-in is one of
// these.
//
// Lifetime: the wrapper belongs to its owner (a page or the editor dialog). The library stays loaded from
// LoadEditorLibrary until the wrapper goes; each wrapper loads and frees it on its own, so two wrappers
// never depend on each other. Destruction: the control window first, then the library.
//
// Failures never throw: without the library, without its command entry, before Create or after the
// control window is gone, every command sends nothing and answers 0 (a text answer then reads as "").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_api/Z6EditTL.h"
#include "platform/Module.h"
#include "platform/ui/Window.h"

class CZ6EditWrapApi : public platform::Window {
  public:
    // Window texts that choose the kind of control.
    static constexpr const char* kTreeListKind = "8DE863BB-85E3-46d8-A6CC-71DB2E5EA2D4";
    static constexpr const char* kPropertyListKind = "64C49C4C-FA62-427e-8869-170BC45298C9";

    // Control ids of the system's controls; notifications carry them.
    static constexpr int kCatalogueTreeId = 10001;
    static constexpr int kGridId = 10002;
    static constexpr int kPropertyListId = 10003;

    // Child, visible and bordered: the style of every control the system creates.
    static constexpr platform::UINT kControlStyle = 0x50800000;

    // "InsertItemEx": a parent that makes a top-level line, and the two positions.
    static constexpr std::intptr_t kTopLevelParent = -65536;
    static constexpr std::intptr_t kInsertFirst = -65535;
    static constexpr std::intptr_t kInsertLast = -65534;

    // "SetPropType" edit kinds (12 is only answered by "GetExColType").
    static constexpr int kPropText = 1;
    static constexpr int kPropChoice = 4;
    static constexpr int kPropSymbolProperty = 5;
    static constexpr int kPropNameProperty = 9;
    static constexpr int kPropControlTyped = 12;
    static constexpr int kPropSymbol = 17;

    // Notification codes in the high word of WM_COMMAND's first parameter.
    static constexpr unsigned kNotifyDoubleClick = 1;
    static constexpr unsigned kNotifyRightClick = 2;
    static constexpr unsigned kNotifySelectionChanged = 3;
    static constexpr unsigned kNotifyCellEdited = 6;
    static constexpr unsigned kNotifySetFocus = 8;
    static constexpr unsigned kNotifyValueEdited = 12;
    static constexpr unsigned kNotifyBeginDrag = 14;
    static constexpr unsigned kNotifyVisibleLinesChanged = 21;
    static constexpr unsigned kNotifyVisibleLinesChanged2 = 41;

    // The host's automatic-declaration message, forwarded unchanged to the variable grid.
    static constexpr platform::UINT kAutoDeclareMessage = 0x489;

    // Separator of the choices of "SetPropEnum".
    static constexpr char kChoiceSeparator = '\x02';

    // "SetCallback" "5": the comparison function (two item data values; negative, 0 or positive) and the
    // record whose address travels with it (parent item, 0, 0).
    using CompareItemDataFn = int (*)(std::intptr_t data1, std::intptr_t data2);
    struct SortRecord {
        std::intptr_t parentItem = 0;
        std::intptr_t reserved1 = 0;
        std::intptr_t reserved2 = 0;
    };

    CZ6EditWrapApi();
    ~CZ6EditWrapApi() override;

    // Frees a library loaded before, loads Z6EditTL by full path from the host program's folder, stores
    // the kind text and looks up the three entries. Non-zero when the library is loaded, even when entries
    // are missing.
    int LoadEditorLibrary(const std::string& kind);
    // Creates the control window of the library's class with the stored kind text as its name. 0 (and no
    // window) when the library gives no class name; else the creation result.
    virtual int Create(platform::UINT style, const platform::Rect& rect, platform::HWND parent, int id);

    // Any command: the command word, then its further texts. Answers the control's integer (0 when
    // nothing was sent).
    std::intptr_t SendCommand(const char* command, const std::vector<std::string>& args = {});
    // The same, for a command whose answer is the address of a text the control keeps: a copy of that
    // text, "" for an answer of 0.
    std::string SendCommandText(const char* command, const std::vector<std::string>& args = {});

    std::intptr_t SendCommandLong(const char* command, std::intptr_t n);
    std::intptr_t SendCommandInt(const char* command, int n);
    std::intptr_t SendCommandLongText(const char* command, std::intptr_t n, const std::string& text);
    std::intptr_t SendCommandTwoLongs(const char* command, std::intptr_t n1, std::intptr_t n2);

    // {"SelectItem", data, "1"}.
    void SelectItem(std::intptr_t data);
    // {"InsertCol", column, title, first, second}, both numbers cut to their low 16 bits.
    void InsertColumn(int column, const std::string& title, int first, int second);
    bool SetItemText(std::intptr_t item, int column, const std::string& text);
    // The cell text, "" when the control answers 0.
    std::string GetItemText(std::intptr_t item, int column);
    void SetItemData(std::intptr_t item, std::intptr_t data);
    // The new item, 0 when none was made.
    std::intptr_t InsertItemEx(const std::string& text, std::intptr_t parent, std::intptr_t position);
    bool SetPropReadOnly(int column, bool readOnly);
    std::intptr_t FindReplace(const std::string& find, const std::string& replacement, int n1, int n2,
                              int n3);
    bool SetItemColor(std::intptr_t item, platform::COLORREF colour);
    void ExpandItem(std::intptr_t item, bool expand);
    bool SelectTreeItem(std::intptr_t item);

    // Signed decimal text of a number, handle, item data value or address.
    static std::string NumberText(std::intptr_t n);
    static std::string AddressText(const void* address);
    // A choice list built with "|" as it travels: every "|" replaced by the choice separator.
    static std::string ChoiceListText(const std::string& barSeparated);

    bool IsLibraryLoaded() const { return m_library != nullptr; }
    // The kind text stored by LoadEditorLibrary.
    const std::string& GetKindText() const { return m_kindText; }

  protected:
    // The library's window class name, "" without the library or its class-name entry.
    std::string GetControlClassName() const;

  private:
    void FreeLibrary();
    // Sends argc texts (the command word first) to the control; 0 when nothing can be sent.
    std::intptr_t Execute(const char** argv, std::size_t argc);
    template <std::size_t N> std::intptr_t Execute(const char* (&argv)[N]) { return Execute(argv, N); }

    std::string m_kindText;
    std::unique_ptr<platform::Library> m_library;
    Q7ExecuteCommand_t m_pExecuteCommand = nullptr;
    Q7GetClassName_t m_pGetClassName = nullptr;
    Q7SetString_t m_pSetString = nullptr; // looked up, never called
};
