#include "platform/ProfileString.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

#include "FileHelpers.h"
#include "ProfileParser.h"

namespace platform {

namespace {

// A parsed file, ready for lookups: first section and first key of each name win.
struct ProfileDocument {
    struct Section {
        std::string name;                                    // first spelling
        std::vector<std::string> keys;                       // first spellings, file order
        std::unordered_map<std::string, std::string> values; // lower-case key -> value
    };
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> sectionIndex; // lower-case name -> index

    const Section* Find(const std::string& name) const {
        auto it = sectionIndex.find(profile::Lower(name));
        return it == sectionIndex.end() ? nullptr : &sections[it->second];
    }
};

ProfileDocument Parse(const std::string& text) {
    ProfileDocument doc;
    ProfileDocument::Section* current = nullptr;
    // A later section of an already seen name is skipped whole: only the first one counts.
    bool skipping = false;
    profile::ForEachParsedLine(text, [&](const profile::ParsedLine& parsed) {
        if (parsed.kind == profile::LineKind::Section) {
            const std::string lower = profile::Lower(parsed.name);
            skipping = doc.sectionIndex.count(lower) != 0;
            if (skipping) {
                current = nullptr;
                return;
            }
            doc.sectionIndex.emplace(lower, doc.sections.size());
            doc.sections.push_back({parsed.name, {}, {}});
            current = &doc.sections.back();
        } else if (parsed.kind == profile::LineKind::Entry && current != nullptr && !skipping) {
            if (current->values.emplace(profile::Lower(parsed.name), parsed.value).second)
                current->keys.push_back(parsed.name);
        }
    });
    return doc;
}

using DocumentPtr = std::shared_ptr<const ProfileDocument>;

// How near to now a file's time must be for a rewrite to possibly keep every field that stat shows: a
// file system's timestamps may be as coarse as two seconds, and a clock may run ahead as far.
constexpr std::int64_t kRacyWindowNs = 2'000'000'000;
// Files kept at most; each plug-in reads only a handful, so this bounds a cache fed with many paths.
constexpr std::size_t kMaxCachedFiles = 64;

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool NearNow(const timespec& t, std::int64_t now) {
    const std::int64_t d = Nanoseconds(t) - now;
    return d < kRacyWindowNs && d > -kRacyWindowNs;
}

struct CacheEntry {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec mtime{};
    // Changes with every write, also one that sets the modification time back.
    timespec ctime{};
    // Its times were near now when it was read: a rewrite of the same size could look unchanged, so the
    // entry keeps the text it was parsed from and compares the file with it at each use. Parsed again
    // only when the text differs; once read with its times well away from now, the entry is settled.
    bool racy = false;
    std::string racyText;
    std::uint64_t lastUse = 0;
    std::shared_ptr<const ProfileDocument> document; // shared with the snapshots taken of it
};

struct ProfileCache {
    std::mutex mutex;
    std::unordered_map<std::string, CacheEntry> entries;
    std::uint64_t uses = 0;
    std::uint64_t parses = 0;
};

ProfileCache& Cache() {
    static ProfileCache cache;
    return cache;
}

bool SameStat(const CacheEntry& e, const struct stat& st) {
    return e.device == st.st_dev && e.inode == st.st_ino && e.size == st.st_size &&
           Nanoseconds(e.mtime) == Nanoseconds(st.st_mtim) && Nanoseconds(e.ctime) == Nanoseconds(st.st_ctim);
}

void DropLeastRecentlyUsed(ProfileCache& cache) {
    auto oldest = cache.entries.begin();
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    cache.entries.erase(oldest);
}

// Runs fn on the file's current document (a shared pointer, never null); false (fn not run) when the file
// cannot be read.
// Every read looks at the disk (one stat): each plug-in links its own copy of this layer, so no write
// elsewhere in the process could tell this cache that a file changed.
template <typename Fn> bool WithDocument(const std::string& file, Fn fn) {
    const std::string path = NativeFilePath(file);
    if (path.empty()) return false;
    ProfileCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    // Taken before the look at the disk: a write after it gets a later time than this.
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const std::int64_t now = Nanoseconds(clock);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cache.entries.erase(path);
        return false;
    }
    auto it = cache.entries.find(path);
    const bool known = it != cache.entries.end() && SameStat(it->second, st);
    if (!known || it->second.racy) {
        std::string text;
        if (ReadTextFile(path, text) != FileError::None) {
            cache.entries.erase(path);
            return false;
        }
        const bool racy = NearNow(st.st_mtim, now) || NearNow(st.st_ctim, now);
        if (known && text == it->second.racyText) {
            it->second.racy = racy;
            if (!racy) std::string().swap(it->second.racyText);
        } else {
            if (it == cache.entries.end() && cache.entries.size() >= kMaxCachedFiles)
                DropLeastRecentlyUsed(cache);
            ++cache.parses;
            auto document = std::make_shared<const ProfileDocument>(Parse(text));
            CacheEntry entry{st.st_dev,
                             st.st_ino,
                             st.st_size,
                             st.st_mtim,
                             st.st_ctim,
                             racy,
                             racy ? std::move(text) : std::string(),
                             0,
                             std::move(document)};
            it = cache.entries.insert_or_assign(path, std::move(entry)).first;
        }
    }
    it->second.lastUse = ++cache.uses;
    fn(it->second.document);
    return true;
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Names and values that would change the file's structure when written are refused: a line break would
// inject lines, a ']' would end the section name early, an '=' in a key would move the split point.
bool WritableSection(const std::string& section) {
    return !HasLineBreak(section) && section.find(']') == std::string::npos &&
           profile::Trim(section) == section && !section.empty();
}
bool WritableKey(const std::string& key) {
    return !HasLineBreak(key) && key.find('=') == std::string::npos && !key.empty() &&
           profile::Trim(key) == key && key.front() != '[' && key.front() != ';';
}

// The lines of a file for rewriting; an unreadable file other than a missing one fails.
bool LoadLines(const std::string& file, std::vector<profile::Line>& lines, std::string& lineEnd) {
    std::string text;
    const FileError e = ReadTextFile(file, text);
    if (e != FileError::None && e != FileError::FileNotFound) return false;
    lines = profile::SplitLines(text);
    lineEnd = profile::DominantLineEnd(text);
    return true;
}

bool Store(const std::string& file, const std::vector<profile::Line>& lines) {
    return WriteTextFile(file, profile::JoinLines(lines)) == FileError::None;
}

// The range [begin, end) of the first section of that name: begin is the header line.
bool FindSection(const std::vector<profile::Line>& lines, const std::string& section, std::size_t& begin,
                 std::size_t& end) {
    const std::string wanted = profile::Lower(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const profile::ParsedLine p = profile::ParseLine(lines[i].text);
        if (p.kind != profile::LineKind::Section || profile::Lower(p.name) != wanted) continue;
        begin = i;
        end = i + 1;
        while (end < lines.size() && profile::ParseLine(lines[end].text).kind != profile::LineKind::Section)
            ++end;
        return true;
    }
    return false;
}

// Index of the first entry of key in [begin + 1, end), or end.
std::size_t FindKey(const std::vector<profile::Line>& lines, std::size_t begin, std::size_t end,
                    const std::string& key) {
    const std::string wanted = profile::Lower(key);
    for (std::size_t i = begin + 1; i < end; ++i) {
        const profile::ParsedLine p = profile::ParseLine(lines[i].text);
        if (p.kind == profile::LineKind::Entry && profile::Lower(p.name) == wanted) return i;
    }
    return end;
}

void Insert(std::vector<profile::Line>& lines, std::size_t at, std::string text, const std::string& lineEnd) {
    // The line before gets a line end if it was the file's unterminated last line. A CR at its end is
    // part of its text (only LF ends lines): a bare LF after it would turn it into a CR LF line end.
    if (at > 0 && lines[at - 1].end.empty()) {
        const std::string& before = lines[at - 1].text;
        lines[at - 1].end = !before.empty() && before.back() == '\r' ? "\r\n" : lineEnd;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), profile::Line{std::move(text), lineEnd});
}

} // namespace

namespace {
std::string LookUp(const ProfileDocument* doc, const std::string& section, const std::string& key,
                   const std::string& defaultValue, std::size_t bufferSize) {
    std::string result = defaultValue;
    if (doc) {
        if (const ProfileDocument::Section* s = doc->Find(section)) {
            auto it = s->values.find(profile::Lower(key));
            if (it != s->values.end()) result = it->second;
        }
    }
    if (bufferSize == 0) return "";
    if (result.size() > bufferSize - 1) result.resize(bufferSize - 1);
    return result;
}
} // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& file,
                                    std::size_t bufferSize) {
    DocumentPtr found;
    WithDocument(file, [&](const DocumentPtr& doc) { found = doc; });
    return LookUp(found.get(), section, key, defaultValue, bufferSize);
}

ProfileSnapshot::ProfileSnapshot(const std::string& file) {
    WithDocument(file, [&](const DocumentPtr& doc) { m_document = doc; });
}

std::string ProfileSnapshot::GetString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue, std::size_t bufferSize) const {
    return LookUp(static_cast<const ProfileDocument*>(m_document.get()), section, key, defaultValue,
                  bufferSize);
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file) {
    const std::string text = GetPrivateProfileString(section, key, "", file);
    // As with Windows, an empty value counts as missing.
    if (text.empty()) return defaultValue;
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Unsigned arithmetic wraps like the Windows parser instead of overflowing.
    unsigned value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        value = value * base + digit;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

std::vector<std::string> GetPrivateProfileKeys(const std::string& section, const std::string& file) {
    std::vector<std::string> keys;
    WithDocument(file, [&](const DocumentPtr& doc) {
        if (const ProfileDocument::Section* s = doc->Find(section)) keys = s->keys;
    });
    return keys;
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file) {
    std::vector<std::string> names;
    WithDocument(file, [&](const DocumentPtr& doc) {
        for (const ProfileDocument::Section& s : doc->sections)
            names.push_back(s.name);
    });
    return names;
}

std::uint64_t ProfileParseCount() {
    ProfileCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.parses;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& file) {
    if (!WritableSection(section) || !WritableKey(key) || HasLineBreak(value)) return false;
    std::vector<profile::Line> lines;
    std::string lineEnd;
    if (!LoadLines(file, lines, lineEnd)) return false;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!FindSection(lines, section, begin, end)) {
        Insert(lines, lines.size(), "[" + section + "]", lineEnd);
        Insert(lines, lines.size(), key + "=" + value, lineEnd);
        return Store(file, lines);
    }
    const std::size_t at = FindKey(lines, begin, end, key);
    if (at != end) {
        // The key keeps the file's spelling.
        lines[at].text = profile::ParseLine(lines[at].text).name + "=" + value;
        return Store(file, lines);
    }
    // After the section's last non-blank line, so that blank lines before the next section stay there.
    std::size_t insertAt = begin + 1;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (profile::ParseLine(lines[i].text).kind != profile::LineKind::Blank) insertAt = i + 1;
    }
    Insert(lines, insertAt, key + "=" + value, lineEnd);
    return Store(file, lines);
}

bool DeletePrivateProfileKey(const std::string& section, const std::string& key, const std::string& file) {
    std::vector<profile::Line> lines;
    std::string lineEnd;
    if (!LoadLines(file, lines, lineEnd) || lines.empty()) return false;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!FindSection(lines, section, begin, end)) return false;
    const std::size_t at = FindKey(lines, begin, end, key);
    if (at == end) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return Store(file, lines);
}

bool DeletePrivateProfileSection(const std::string& section, const std::string& file) {
    std::vector<profile::Line> lines;
    std::string lineEnd;
    if (!LoadLines(file, lines, lineEnd) || lines.empty()) return false;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!FindSection(lines, section, begin, end)) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    return Store(file, lines);
}

} // namespace platform
