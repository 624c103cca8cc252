/*
 * Resolves a Font description to a font file, opens that file once as a FreeType face, and serves
 * metrics, rendered glyphs and text widths from it. File path and pixels per em, plus the
 * character for a glyph, form the cache keys, and entries stay for the life of the engine. A
 * single mutex covers the caches and the faces, because a face is shared by all sizes and carries
 * its current size and last loaded glyph as state. Without a usable face, metrics are estimated
 * and glyphs are null.
 */
#include "FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {

std::u32string DecodeText(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // Number of continuation bytes that the lead byte announces. C0, C1 and everything from F5
        // up can't start valid UTF-8 and get 0, as do ASCII and stray continuation bytes.
        const int extra = c >= 0xC2 && c <= 0xDF   ? 1
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xF0 && c <= 0xF4 ? 3
                                                   : 0;
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text falls back to single bytes.
        if (extra == 0 || i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes.
        // E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t code = c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Refuses codes written longer than needed (E0 80 80) and codes past the Unicode range (F4
        // 90 80 80 gives 0x110000). Only the lead byte is consumed, so the bytes after it are each
        // tried again as a possible start.
        if (!valid || (extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF))) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Faces for the characters that DejaVu lacks, tried in this order: WenQuanYi Zen Hei (Debian's
// fonts-wqy-zenhei) has the Chinese characters and the Korean syllables.
constexpr const char* kFallbackFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};

bool FileExists(const std::string& path) {
    return static_cast<bool>(std::ifstream(path));
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The DejaVu file for a face; fonts-dejavu-core has no oblique files, so italic falls back to upright.
std::string FontFile(const Font& font) {
    const std::string face = Lower(font.faceName);
    std::string family = "DejaVuSans";
    std::string italicWord = "Oblique";
    if (face.find("courier") != std::string::npos || face.find("mono") != std::string::npos) {
        family = "DejaVuSansMono";
    } else if (face.find("times") != std::string::npos || face.find("serif") != std::string::npos) {
        family = "DejaVuSerif";
        italicWord = "Italic";
    }
    const bool bold = font.weight >= 600;
    // From the closest match to the plainest, and the first file on disk wins. Bold italic Times
    // tries DejaVuSerif-BoldItalic, DejaVuSerif-Bold, DejaVuSerif, then DejaVuSans. If none exists
    // the result is empty, which Face answers with null.
    std::vector<std::string> candidates;
    if (bold && font.italic) candidates.push_back(family + "-Bold" + italicWord);
    if (font.italic && !bold) candidates.push_back(family + "-" + italicWord);
    if (bold) candidates.push_back(family + "-Bold");
    candidates.push_back(family);
    candidates.push_back("DejaVuSans");
    for (const std::string& c : candidates) {
        const std::string path = std::string(kFontFolder) + c + ".ttf";
        if (FileExists(path)) return path;
    }
    return {};
}

} // namespace

struct FontEngine::Impl {
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // by file; a failed file maps to null
    std::map<std::tuple<std::string, int, char32_t>, std::shared_ptr<const Glyph>> glyphs;
    // Every text asks for its file and metrics: looking the file up on disk and loading a glyph for the
    // metrics each time cost more than drawing the text.
    std::map<std::tuple<std::string, bool, bool>, std::string> files; // face, bold, italic -> file
    std::map<std::pair<std::string, int>, TextMetrics> metrics;       // file, pixels per em

    const std::string& File(const Font& font) {
        // The weight is reduced to bold or not, the same split at 600 that FontFile makes, so 600
        // and 700 share an entry. An empty result is cached too: a font installed later is not
        // noticed. The returned reference stays valid because std::map doesn't move its entries.
        const auto key = std::make_tuple(font.faceName, font.weight >= 600, font.italic);
        auto it = files.find(key);
        if (it == files.end()) it = files.emplace(key, FontFile(font)).first;
        return it->second;
    }

    FT_Face Face(const std::string& path) {
        if (!library || path.empty()) return nullptr;
        auto it = faces.find(path);
        if (it != faces.end()) return it->second;
        FT_Face face = nullptr;
        // Index 0 takes the first face of the file, which matters for a .ttc collection.
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) face = nullptr;
        faces[path] = face;
        return face;
    }
    // The face that has a glyph for code: the chosen one, else the first fallback that has it, else the
    // chosen one (which draws its missing-glyph box).
    FT_Face FaceFor(FT_Face chosen, char32_t code) {
        // FreeType reserves glyph index 0 for the missing glyph. Fallback files are opened only
        // once a character is missing from the chosen face.
        if (FT_Get_Char_Index(chosen, static_cast<FT_ULong>(code)) != 0) return chosen;
        for (const char* file : kFallbackFiles) {
            FT_Face fallback = Face(file);
            if (fallback && FT_Get_Char_Index(fallback, static_cast<FT_ULong>(code)) != 0) return fallback;
        }
        return chosen;
    }
    // Pixels per em for the LOGFONT-style height.
    static int PixelSize(const Font& font, FT_Face face) {
        // A negative height is the em size itself, while a positive one is the whole cell from
        // ascender to descender and must be scaled. With 1000 units per em, ascender 900 and
        // descender -300, a height of 20 gives 20 * 1000 / 1200, rounded to 17.
        if (font.height < 0) return std::max(1, -font.height);
        if (font.height == 0) return 11;
        if (!face || face->ascender - face->descender <= 0) return std::max(1, font.height);
        const double em =
            static_cast<double>(font.height) * face->units_per_EM / (face->ascender - face->descender);
        return std::max(1, static_cast<int>(std::lround(em)));
    }
};

FontEngine& FontEngine::Instance() {
    static FontEngine* engine = new FontEngine();
    return *engine;
}

FontEngine::FontEngine() : m_impl(std::make_unique<Impl>()) {
    // With a null library, Face returns null for every path, so callers get estimated metrics
    // instead of a failure.
    if (FT_Init_FreeType(&m_impl->library) != 0) m_impl->library = nullptr;
}

FontEngine::~FontEngine() {
    // Faces go first: closing the library frees the faces it still owns, and their pointers would
    // then dangle.
    for (auto& [path, face] : m_impl->faces)
        if (face) FT_Done_Face(face);
    if (m_impl->library) FT_Done_FreeType(m_impl->library);
}

TextMetrics FontEngine::Metrics(const Font& font) {
    std::lock_guard lock(m_impl->mutex);
    const std::string& path = m_impl->File(font);
    FT_Face face = m_impl->Face(path);
    const int ppem = Impl::PixelSize(font, face);
    const auto key = std::make_pair(path, ppem);
    if (auto it = m_impl->metrics.find(key); it != m_impl->metrics.end()) return it->second;
    TextMetrics& m = m_impl->metrics[key];
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) {
        // Estimate with about four fifths of the em above the baseline: 11 pixels per em give
        // ascent 9, descent 3 and height 12. It is cached like real metrics.
        m.ascent = (ppem * 4 + 4) / 5;
        m.descent = ppem - m.ascent + 1;
        m.height = m.ascent + m.descent;
        m.aveCharWidth = std::max(1, ppem / 2);
        return m;
    }
    // FreeType gives these in 1/64 pixel. Adding 63 rounds up so that no part of a letter is cut
    // off: 650 becomes 11. The descender is negative below the baseline, hence the sign change.
    m.ascent = static_cast<int>((face->size->metrics.ascender + 63) / 64);
    m.descent = static_cast<int>((-face->size->metrics.descender + 63) / 64);
    m.height = m.ascent + m.descent;
    m.aveCharWidth = std::max(1, ppem / 2);
    // The advance of 'x', rounded to the nearest pixel, stands for the average width; if it can't
    // be loaded, half the em remains.
    if (FT_Load_Char(face, 'x', FT_LOAD_DEFAULT) == 0)
        m.aveCharWidth = std::max(1, static_cast<int>((face->glyph->advance.x + 32) / 64));
    return m;
}

std::shared_ptr<const FontEngine::Glyph> FontEngine::GetGlyph(const Font& font, char32_t code) {
    std::lock_guard lock(m_impl->mutex);
    const std::string& path = m_impl->File(font);
    FT_Face face = m_impl->Face(path);
    if (!face) return nullptr;
    const int ppem = Impl::PixelSize(font, face);
    // The key names the chosen file even when a fallback face draws the glyph, so a hit skips the
    // fallback search.
    const auto key = std::make_tuple(path, ppem, code);
    if (auto it = m_impl->glyphs.find(key); it != m_impl->glyphs.end()) return it->second;
    auto glyph = std::make_shared<Glyph>();
    // A fallback face draws at the size of the chosen one, so that a mixed line keeps one height.
    FT_Face drawing = m_impl->FaceFor(face, code);
    // The size is set for each load because the shared face may have been left at another one. If
    // either call fails, an empty glyph with advance 0 is cached and returned.
    if (FT_Set_Pixel_Sizes(drawing, 0, static_cast<FT_UInt>(ppem)) == 0 &&
        FT_Load_Char(drawing, static_cast<FT_ULong>(code), FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot g = drawing->glyph;
        glyph->advance = static_cast<int>((g->advance.x + 32) / 64);
        glyph->left = g->bitmap_left;
        glyph->top = g->bitmap_top;
        glyph->width = static_cast<int>(g->bitmap.width);
        glyph->rows = static_cast<int>(g->bitmap.rows);
        glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->rows);
        // Copied row by row, since FreeType's pitch, the distance between rows, may differ from
        // the width.
        for (int y = 0; y < glyph->rows; ++y)
            for (int x = 0; x < glyph->width; ++x)
                glyph->coverage[static_cast<std::size_t>(y) * glyph->width + x] =
                    g->bitmap.buffer[static_cast<std::ptrdiff_t>(y) * g->bitmap.pitch + x];
    }
    m_impl->glyphs[key] = glyph;
    return glyph;
}

// Sums the single advances without kerning. GetGlyph and Metrics each lock the mutex, so it must
// not be held here.
int FontEngine::Advance(const Font& font, std::u32string_view text) {
    int width = 0;
    for (char32_t c : text) {
        if (auto g = GetGlyph(font, c))
            width += g->advance;
        else
            width += std::max(1, Metrics(font).aveCharWidth);
    }
    return width;
}

} // namespace platform
