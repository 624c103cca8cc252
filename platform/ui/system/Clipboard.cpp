/*
 * Keeps clipboard contents inside the process as one string per numeric format, in a single state
 * behind a mutex. Open must come before Empty, SetData and GetData, which fail while the clipboard
 * is closed; Close ends the session but leaves the data for the next one. Registering format names
 * and asking which formats are present work without opening.
 */
#include "platform/ui/Clipboard.h"

#include <cctype>
#include <map>
#include <mutex>

namespace platform {

namespace {

struct ClipboardState {
    mutable std::mutex mutex;
    std::map<std::string, UINT> idsByName; // upper-case names
    std::map<UINT, std::string> namesById;
    UINT nextId = 0xC000;
    bool open = false;
    HWND owner = 0;
    std::map<UINT, std::string> data;
};

ClipboardState& State() {
    static ClipboardState* state = new ClipboardState();
    return *state;
}

} // namespace

Clipboard& Clipboard::Instance() {
    static Clipboard clipboard;
    return clipboard;
}

// Names match whatever their case, but GetFormatName returns the spelling registered first. Ids
// count up from 0xC000; an empty name gives 0, which SetData refuses as a format.
UINT Clipboard::RegisterFormat(const std::string& name) {
    if (name.empty()) return 0;
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.idsByName.find(key);
    if (it != s.idsByName.end()) return it->second;
    const UINT id = s.nextId++;
    s.idsByName[key] = id;
    s.namesById[id] = name;
    return id;
}

std::string Clipboard::GetFormatName(UINT format) const {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.namesById.find(format);
    return it == s.namesById.end() ? std::string() : it->second;
}

bool Clipboard::Open(HWND owner) {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    // There is no nesting: a second Open fails even for the same owner until Close is called.
    if (s.open) return false;
    s.open = true;
    s.owner = owner;
    return true;
}

bool Clipboard::Close() {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.open) return false;
    s.open = false;
    s.owner = 0;
    return true;
}

// 0 means closed, or opened with owner 0.
HWND Clipboard::OpenedBy() const {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    return s.open ? s.owner : 0;
}

bool Clipboard::Empty() {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.open) return false;
    s.data.clear();
    return true;
}

bool Clipboard::SetData(UINT format, std::string data) {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.open || format == 0) return false;
    // Replaces earlier data of this format and leaves the others, so a caller that wants only its
    // own formats calls Empty first.
    s.data[format] = std::move(data);
    return true;
}

std::optional<std::string> Clipboard::GetData(UINT format) const {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.open) return std::nullopt;
    auto it = s.data.find(format);
    if (it == s.data.end()) return std::nullopt;
    return it->second;
}

bool Clipboard::IsFormatAvailable(UINT format) const {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    return s.data.count(format) != 0;
}

// Ascending by id, the map's order, not the order in which the data was set.
std::vector<UINT> Clipboard::AvailableFormats() const {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<UINT> formats;
    for (const auto& [f, d] : s.data)
        formats.push_back(f);
    return formats;
}

// Works whether open or not. Registered names survive, so format ids that callers hold stay valid.
void Clipboard::Reset() {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    s.open = false;
    s.owner = 0;
    s.data.clear();
}

} // namespace platform
