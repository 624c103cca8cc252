#pragma once
// The editor's table of the 31 clipboard formats it shares with the host's editors: 27 names registered
// with the window system (a name always gives the same identifier in the process) and the standard
// text, bitmap and file-drop formats. The editor's own clipboard text goes under entry 25, Q7CF_CORVANE;
// its own drags under entry 9, CF_TEXT; variables dragged from the host come under entry 1 or 16.
#include <array>
#include <optional>
#include <string>

#include "platform/ui/Types.h"

class CQ7RTLOle {
  public:
    static constexpr int kEntryDbEdit = 1;     // "CF_Q7DBEDIT"
    static constexpr int kEntryText = 9;       // CF_TEXT
    static constexpr int kEntryDbnVarSpy = 16; // "CF_DBNVARSPY"
    static constexpr int kEntryCorvane = 25;   // "Q7CF_CORVANE"

    CQ7RTLOle();
    virtual ~CQ7RTLOle() = default;

    // The identifier of entry 1 to 31; CF_TEXT for any other entry.
    platform::UINT GetFormatId(int entry) const;

    // A global block as the clipboard and the drag data keep it: the text and its terminating zero; none
    // for a missing text.
    static std::optional<std::string> AllocGlobalText(const char* text);

    // The editor's clipboard text (entry 25), read for the owner window: empties text, then, when the
    // clipboard opens and holds the format, copies its text up to the first zero byte, never past the
    // block. Closes the clipboard again. Answers whether the text read is not empty.
    bool ReadClipboardText(platform::HWND owner, std::string& text) const;

  private:
    std::array<platform::UINT, 31> m_formats{};
};

// The single-byte text of a block: the bytes up to the first zero, or the whole block when it has none.
std::string TextOfBlock(const std::string& block);
