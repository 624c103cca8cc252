/*
 * Builds a table of format identifiers once per object and uses it to find the editor's text on
 * the clipboard. The constructor fills the table from two parallel arrays, and GetFormatId
 * translates an entry number counted from 1. AllocGlobalText and TextOfBlock are the two
 * directions of one convention: a block carries its terminating zero, a text does not.
 */
#include "RTLOle.h"

#include <cstring>

#include "platform/ui/Clipboard.h"

namespace {

// Entry n is kFormats[n - 1]; null stands for the standard format in kStandard at the same place.
constexpr const char* kFormats[31] = {"CF_Q7DBEDIT",
                                      "CF_Q7DBEDITCLIP",
                                      "CF_Q7FBD",
                                      "CF_Q7LD",
                                      "CF_Q7SFC",
                                      nullptr,
                                      "Z6EditLDGhost",
                                      "Z6EditSFCGhost",
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      "CF_Q7FUNCBLOCK",
                                      "CF_PROGRAM",
                                      "Q7CF_DEFINE",
                                      "Q7CF_ACTIVEX",
                                      "CF_DBNVARSPY",
                                      "Q7CF_BOUNDVAR",
                                      "Q7CF_FIELDBUS",
                                      "Q7CF_GALLERY",
                                      "Q7CF_GALLERYDESC",
                                      "Q7CF_IMPORTPROGRAM",
                                      "Q7CF_FFLD",
                                      "Q7CF_FFLDRECT",
                                      "Q7CF_FFLDSYMBOL",
                                      "Q7CF_CORVANE",
                                      "Q7CF_HMI",
                                      "Q7CF_FFSFC",
                                      "Q7CF_SAMA",
                                      "Q7CF_SAMABLOCK",
                                      "Q7CF_MULTI",
                                      "Q7CF_MULTISPY"};
// The places left out are zero and are never read, because kFormats has a name at each of them.
constexpr platform::UINT kStandard[31] = {
    0, 0, 0, 0, 0, platform::CF_TEXT, 0, 0, platform::CF_TEXT, platform::CF_BITMAP, platform::CF_HDROP};

} // namespace

CQ7RTLOle::CQ7RTLOle() {
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    // Entry 6, for example, is index 5: its name is null, so it takes CF_TEXT from kStandard[5].
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        m_formats[i] = kFormats[i] ? clipboard.RegisterFormat(kFormats[i]) : kStandard[i];
}

platform::UINT CQ7RTLOle::GetFormatId(int entry) const {
    // Checked while entry is still signed: entry 0 less 1, cast to size_t, would be a huge index.
    if (entry < 1 || entry > static_cast<int>(m_formats.size())) return platform::CF_TEXT;
    return m_formats[static_cast<std::size_t>(entry - 1)];
}

std::optional<std::string> CQ7RTLOle::AllocGlobalText(const char* text) {
    if (!text) return std::nullopt;
    // The length is given explicitly so that the zero becomes part of the string: "AB" makes 3
    // bytes, an empty text 1.
    return std::string(text, std::strlen(text) + 1);
}

bool CQ7RTLOle::ReadClipboardText(platform::HWND owner, std::string& text) const {
    text.clear();
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    // A failed open returns without Close, which leaves the clipboard with whoever holds it.
    if (!clipboard.Open(owner)) return false;
    if (auto block = clipboard.GetData(GetFormatId(kEntryCorvane))) text = TextOfBlock(*block);
    clipboard.Close();
    return !text.empty();
}

std::string TextOfBlock(const std::string& block) {
    // Without a zero, find gives npos and substr takes everything to the end.
    return block.substr(0, block.find('\0'));
}
