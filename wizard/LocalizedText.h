#pragma once
// The wizard's translated texts: string tables in ten languages, looked up in exactly one language with
// the Windows string-table rules (entries live in blocks of 16; a language without the entry's block has
// no text for it, and there is no fallback to another language).
#include <platform/StringTable.h>
#include <platform/ui/Types.h>

#include <functional>
#include <string>

namespace wizard {

// Windows language identifiers of the ten tables.
inline constexpr int kLangEnglish = 9;
inline constexpr int kLangGerman = 7;
inline constexpr int kLangFrench = 1036;
inline constexpr int kLangItalian = 16;
inline constexpr int kLangSpanish = 1034;
inline constexpr int kLangPortuguese = 22;
inline constexpr int kLangRussian = 25;
inline constexpr int kLangKorean = 18;
inline constexpr int kLangChinesePrc = 2052;
inline constexpr int kLangChineseTaiwan = 1028;

// Entries.
inline constexpr int IDS_WIZARD_DESCRIPTION = 1013;
inline constexpr int IDS_WIZARD_NAME = 1014;
inline constexpr int IDS_INFO_BUTTON = 1015;

// The library's string tables (UTF-8 texts), built once; lives for the whole run.
const platform::StringTable& WizardStringTable();

// -1 when the language has no block for the entry (text left as it was); else 0 with the entry in text
// ("" when the block lacks it or it is empty).
int LoadStringForLanguage(const platform::StringTable& module, int id, int language, std::u16string& text);

// The same lookup; setText receives the entry ("" when empty or missing) unless the language lacks the
// block, when it is not called and the window keeps its text.
void SetLocalizedText(const platform::StringTable& module, int id, int language,
                      const std::function<void(const std::u16string&)>& setText);
// The same for a window's text.
void SetLocalizedText(const platform::StringTable& module, int id, int language, platform::HWND window);

// The host's language code ("USA", "GER", ...) as a language identifier; 9 for any other code.
int MapHostLanguage(const std::u16string& code);

} // namespace wizard
