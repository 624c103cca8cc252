#pragma once
// The process's clipboard: data by format, formats registered by name. Registered formats get ids from
// 0xC000 on; a name (compared without regard to case, as with Windows) always gets the same id. Data is
// kept as bytes (a text with its terminating zero is the caller's choice). Like Windows, one window at a
// time has the clipboard open, and only it may empty it or put data there; reading needs it open too.
// The contents belong to the clipboard once put there.
#include "platform/ui/Export.h"
#include "platform/ui/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_HDROP = 15;

class Q7_UI_EXPORT Clipboard {
  public:
    static Clipboard& Instance();

    // 0 for an empty name.
    UINT RegisterFormat(const std::string& name);
    // The registered name of a format, "" for standard and unknown ids.
    std::string GetFormatName(UINT format) const;

    // False while another window (or the same, not yet closed) has it open.
    bool Open(HWND owner);
    bool Close();
    HWND OpenedBy() const;                                 // 0 when closed
    bool Empty();                                          // only while open; clears every format
    bool SetData(UINT format, std::string data);           // only while open
    std::optional<std::string> GetData(UINT format) const; // only while open; none when absent
    bool IsFormatAvailable(UINT format) const;
    std::vector<UINT> AvailableFormats() const;

    // For tests: closes it and forgets its contents (registered formats stay).
    void Reset();

  private:
    Clipboard() = default;
};

} // namespace platform
