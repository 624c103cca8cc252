/*
 * Converts setting texts between the model's single-byte strings and the UTF-8 that the JSON
 * library works in. Reading rejects blank and too deeply nested texts first, then checks the bytes
 * to decide whether they go to the parser as they are or widened from Latin-1. The caller's value
 * is replaced only after a successful parse. Strings inside a parsed value stay UTF-8, so a text
 * found there still has to be converted before the model uses it.
 */
#include "SettingsJson.h"

#include "SettingText.h"

namespace {

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a text cut off after its lead byte
        // fails here: 0xC3 alone gives 0 + 1 >= 1.
        if (i + extra >= n) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8: C0 80 decodes to 0,
        // which needs no second byte.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::string SingleByteToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Two bytes are enough up to U+00FF: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToSingleByte(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        bool ok = length != 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out += text[i]; // not UTF-8 after all: keep the byte
            ++i;
            continue;
        }
        if (length == 1) {
            out += text[i];
        } else if (length == 2) {
            const std::uint32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // C3 A9 gives 0xE9 again, while C4 80 is U+0100 and does not fit in one byte.
            out += cp <= 0xFF ? static_cast<char>(cp) : '?';
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

bool ParseSettingsJson(const std::string& text, nlohmann::json& value) {
    // Most channels have no settings: no parser for a text that can hold no value.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    if (SettingNestsTooDeep(text)) return false;
    try {
        nlohmann::json parsed = IsValidUtf8(text)
                                    ? nlohmann::json::parse(text, nullptr, false)
                                    : nlohmann::json::parse(SingleByteToUtf8(text), nullptr, false);
        if (parsed.is_discarded()) return false;
        value = std::move(parsed);
        return true;
    } catch (...) {
        return false;
    }
}

std::string DumpSettingsJson(const nlohmann::json& value) {
    try {
        // Invalid UTF-8 in a string is replaced instead of making the dump throw.
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return std::string();
    }
}

void SetSettingsKey(nlohmann::json& value, const char* key, nlohmann::json item) {
    if (!value.is_object()) value = nlohmann::json::object();
    value[key] = std::move(item);
}

const std::string* FindSettingsText(const nlohmann::json& value, const char* key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    if (it == value.end() || !it->is_string()) return nullptr;
    // Points into value, so it is valid only until that entry is changed or removed.
    return it->get_ptr<const std::string*>();
}
