/*
 * Finds a text in a string table for one language and passes it on. SetLocalizedText goes through
 * LoadStringForLanguage, which first asks HasBlock whether the language has the block at all, and
 * the window version wraps the callback version. MapHostLanguage turns a host code into the
 * language number these lookups take.
 */
#include "LocalizedText.h"

#include "Utf16.h"

#include <platform/ui/WindowManager.h>

namespace wizard {

namespace {

bool HasBlock(const platform::StringTable& module, int id, int language) {
    // Rounds down to the block's first id: 1014 % 16 is 6, so 1014 belongs to the block 1008 to
    // 1023.
    const int first = id - id % 16;
    for (int entry = first; entry < first + 16; ++entry)
        if (module.Has(entry, language)) return true;
    return false;
}

} // namespace

int LoadStringForLanguage(const platform::StringTable& module, int id, int language, std::u16string& text) {
    if (id < 0 || !HasBlock(module, id, language)) return -1;
    text = ToUtf16(module.Load(id, language));
    return 0;
}

void SetLocalizedText(const platform::StringTable& module, int id, int language,
                      const std::function<void(const std::u16string&)>& setText) {
    std::u16string text;
    if (LoadStringForLanguage(module, id, language, text) == 0 && setText) setText(text);
}

void SetLocalizedText(const platform::StringTable& module, int id, int language, platform::HWND window) {
    SetLocalizedText(module, id, language, [window](const std::u16string& text) {
        platform::WindowManager::Instance().SetWindowText(window, ToUtf8(text));
    });
}

int MapHostLanguage(const std::u16string& code) {
    struct Entry {
        const char16_t* code;
        int language;
    };
    static constexpr Entry kMap[] = {
        {u"USA", kLangEnglish}, {u"FRA", kLangFrench},     {u"GER", kLangGerman},
        {u"ITA", kLangItalian}, {u"SPA", kLangSpanish},    {u"POR", kLangPortuguese},
        {u"KOR", kLangKorean},  {u"CHS", kLangChinesePrc}, {u"CHT", kLangChineseTaiwan},
        {u"RUS", kLangRussian},
    };
    // Compares exactly, so lower-case "ger" finds no entry and gets English through the fallback.
    for (const Entry& entry : kMap)
        if (code == entry.code) return entry.language;
    return kLangEnglish;
}

} // namespace wizard
