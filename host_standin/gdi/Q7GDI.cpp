// The colour and bitmap library stand-in: a colour table, the window system's bitmap loader, a call log
// and scripted failures.
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "CallLogText.h"
#include "Q7GDIStandin.h"
#include "host_api/Q7GDI.h"
#include "platform/ui/Bitmap.h"

#ifndef Q7GDI_WITHOUT_GetColor
// The build stops here if the declaration drifts from the host's pointer type, a mismatch that a
// library loaded at run time would show only when called.
static_assert(std::is_same_v<decltype(&Q7GDI_GetColor), Q7GDI_GetColor_t>, "keep the host's type");
#endif
#ifndef Q7GDI_WITHOUT_LoadBitmap
static_assert(std::is_same_v<decltype(&Q7GDI_LoadBitmap), Q7GDI_LoadBitmap_t>, "keep the host's type");
#endif

namespace {

constexpr int kColourCount = 64;

// Packs red into the lowest byte, green into the next and blue into the third, so Rgb(0, 120, 215)
// gives 0xD77800. Each part must lie in 0 to 255, as a larger one would spill into its neighbour.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

// The 16 classic colours, a few of the host's window colours, green and red for true and false values,
// then a grey ramp.
std::array<std::uint32_t, kColourCount> DefaultColours() {
    std::array<std::uint32_t, kColourCount> c{};
    const std::uint32_t first[] = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128),
        Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(255, 0, 0),
        Rgb(0, 255, 0),     Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),
        Rgb(255, 255, 255), Rgb(240, 240, 240), Rgb(0, 120, 215),   Rgb(255, 255, 225), Rgb(160, 160, 160),
        Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 160, 0),     Rgb(200, 0, 0)};
    std::size_t i = 0;
    for (; i < std::size(first); ++i)
        c[i] = first[i];
    for (; i < c.size(); ++i) {
        // The 24 fixed colours leave 40 ramp entries, and dividing by 39 makes the ramp reach both
        // ends: index 24 gives 0, index 25 gives 255 * 1 / 39 = 6 and index 63 gives 255. The
        // multiplication comes first because integer division would otherwise yield 0 for every
        // step but the last.
        const int v = static_cast<int>(255 * (i - std::size(first)) / (c.size() - std::size(first) - 1));
        c[i] = Rgb(v, v, v);
    }
    return c;
}

struct Entry {
    std::string function;
    std::string line;
};

// Holds the log, the scripted failures and the colours behind one mutex that each public member
// function except Instance locks for its whole body. The mutex is not recursive, so these
// functions must not call one another. Results leave by value, so no caller holds a reference into
// guarded data.
class GdiState {
  public:
    static GdiState& Instance() {
        static GdiState state;
        return state;
    }

    // True when the call is to fail; consumes one scripted failure.
    bool TakeFailure(const std::string& function) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_failures.find(function);
        // A count that has run down to 0 stays in the map and means no failure. A negative count
        // is never decremented, so it fails calls until it is replaced or cleared. With a count of
        // 2, two calls return true and the third returns false.
        if (it == m_failures.end() || it->second == 0) return false;
        if (it->second > 0) --it->second;
        return true;
    }
    void Log(const std::string& function, const std::string& args, const std::string& result) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The name is stored beside the finished line so that counting calls needs no parsing.
        m_log.push_back({function, function + "(" + args + ") -> " + result});
    }
    std::optional<std::uint32_t> Colour(int index) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= kColourCount) return std::nullopt;
        return m_colours[static_cast<std::size_t>(index)];
    }
    bool SetColour(int index, std::uint32_t colour) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= kColourCount) return false;
        // Keeps the three colour bytes only: 0xFF123456 is stored as 0x00123456.
        m_colours[static_cast<std::size_t>(index)] = colour & 0x00FFFFFFu;
        return true;
    }
    void Fail(const std::string& function, int count) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Replaces an earlier count instead of adding to it, so a count of 0 cancels what was
        // scripted.
        m_failures[function] = count;
    }
    void ClearFailures() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failures.clear();
    }
    void ClearLog() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.clear();
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.clear();
        m_failures.clear();
        m_colours = DefaultColours();
    }
    std::vector<Entry> Log() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }

  private:
    GdiState() : m_colours(DefaultColours()) {}
    std::mutex m_mutex;
    std::vector<Entry> m_log;
    std::map<std::string, int> m_failures;
    std::array<std::uint32_t, kColourCount> m_colours;
};

// These names must equal the strings the exports pass to TakeFailure, or a scripted failure would
// never be found.
bool IsExport(const std::string& function) {
    return function == "Q7GDI_GetColor" || function == "Q7GDI_LoadBitmap";
}

std::mutex g_textMutex;
std::string g_text;

// Moves the text into g_text so that the returned pointer outlives the call. An empty optional
// gives null and leaves the previous text in place.
const char* Answer(std::optional<std::string> text) {
    if (!text) return nullptr;
    std::lock_guard<std::mutex> lock(g_textMutex);
    g_text = std::move(*text);
    return g_text.c_str();
}

} // namespace

extern "C" {

#ifndef Q7GDI_WITHOUT_GetColor
uint32_t Q7GDI_GetColor(int index) {
    try {
        auto& state = GdiState::Instance();
        std::uint32_t colour = 0;
        // A scripted failure and an index outside the table both end as 0, which is also the value
        // of black, so the result alone does not tell them apart.
        if (!state.TakeFailure("Q7GDI_GetColor")) colour = state.Colour(index).value_or(0);
        // Logged once the result is known, and for failed calls too, so they count like the
        // others.
        state.Log("Q7GDI_GetColor", std::to_string(index), std::to_string(colour));
        return colour;
    } catch (...) {
        return 0;
    }
}
#endif

#ifndef Q7GDI_WITHOUT_LoadBitmap
intptr_t Q7GDI_LoadBitmap(const char* path) {
    try {
        auto& state = GdiState::Instance();
        platform::HBITMAP bitmap = 0;
        // TakeFailure is asked first, so a call with a null path still uses up one scripted
        // failure. The loader is reached only with a path and without a failure.
        if (!state.TakeFailure("Q7GDI_LoadBitmap") && path) bitmap = platform::LoadBitmapFile(path);
        state.Log("Q7GDI_LoadBitmap", calllog::Quote(path), std::to_string(bitmap));
        return bitmap;
    } catch (...) {
        return 0;
    }
}
#endif

int Q7GDISTANDIN_GetCallCount(void) {
    try {
        return static_cast<int>(GdiState::Instance().Log().size());
    } catch (...) {
        return 0;
    }
}

const char* Q7GDISTANDIN_GetCall(int index) {
    try {
        // The bounds check and the read use the same copy, so a log cleared by another thread in
        // between cannot invalidate the index.
        const auto log = GdiState::Instance().Log();
        if (index < 0 || static_cast<std::size_t>(index) >= log.size()) return nullptr;
        return Answer(log[static_cast<std::size_t>(index)].line);
    } catch (...) {
        return nullptr;
    }
}

const char* Q7GDISTANDIN_GetCallLog(void) {
    try {
        std::string text;
        for (const auto& e : GdiState::Instance().Log())
            text += e.line + "\n";
        // An empty log gives an empty string, not null; null is left for an exception.
        return Answer(std::move(text));
    } catch (...) {
        return nullptr;
    }
}

int Q7GDISTANDIN_CountCalls(const char* function) {
    try {
        if (!function) return 0;
        int n = 0;
        // The loop runs over a copy taken once, and each exact name match adds 1.
        for (const auto& e : GdiState::Instance().Log())
            n += e.function == function;
        return n;
    } catch (...) {
        return 0;
    }
}

void Q7GDISTANDIN_ClearCallLog(void) {
    try {
        GdiState::Instance().ClearLog();
    } catch (...) {
    }
}

int Q7GDISTANDIN_FailCall(const char* function, int count) {
    try {
        // The null check must come first, because IsExport takes a std::string, which cannot be
        // built from a null pointer.
        if (!function || !IsExport(function)) return 0;
        GdiState::Instance().Fail(function, count);
        return 1;
    } catch (...) {
        return 0;
    }
}

void Q7GDISTANDIN_ClearFailures(void) {
    try {
        GdiState::Instance().ClearFailures();
    } catch (...) {
    }
}

int Q7GDISTANDIN_SetColor(int index, uint32_t colour) {
    try {
        return GdiState::Instance().SetColour(index, colour) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void Q7GDISTANDIN_Reset(void) {
    try {
        GdiState::Instance().Reset();
    } catch (...) {
    }
}

} // extern "C"
