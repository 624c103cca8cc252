#pragma once
// An INI document held in memory: sections and entries in the order they were read or created, looked up
// without regard to case. Its rules differ on purpose from the platform's profile strings: a repeated
// section or key is kept twice and lookups find the later one, ";" inside a value is kept, values are
// never unquoted, and lines end at CR, LF or both.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Two names compared in upper case (ASCII letters only).
inline bool RTLIniSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Names to the last object entered under each, compared in upper case: an open-addressing table, so that
// entering a name allocates nothing but an occasional growth of the table. NameOf gives an object's name.
template <typename T, const std::string& (*NameOf)(const T&)> class CQ7RTLIniIndex {
  public:
    void Enter(T* object);
    T* Find(std::string_view name) const;
    void Clear() {
        m_slots.clear();
        m_count = 0;
    }

  private:
    static std::uint32_t Hash(std::string_view name);
    void Grow();

    std::vector<T*> m_slots; // a power of two in size, or empty
    std::size_t m_count = 0;
};

class CQ7RTLIniEntry {
  public:
    CQ7RTLIniEntry(std::string key, std::string value)
        : m_strKey(std::move(key)), m_strValue(std::move(value)) {}
    std::string m_strKey; // as it was read, or in upper case when a setter created it
    std::string m_strValue;
};

class CQ7RTLIniSection {
  public:
    // The entries live in store, the document's, which outlives the section: one allocation for many
    // entries instead of one each.
    CQ7RTLIniSection(std::string upperName, std::deque<CQ7RTLIniEntry>& store)
        : m_strName(std::move(upperName)), m_store(store) {}
    CQ7RTLIniSection(const CQ7RTLIniSection&) = delete;
    CQ7RTLIniSection& operator=(const CQ7RTLIniSection&) = delete;

    // The last entry created under that key (compared in upper case); null when none.
    CQ7RTLIniEntry* FindEntry(const std::string& key) const;
    // Appends an entry and points the index at it.
    CQ7RTLIniEntry* AddEntry(std::string key, std::string value);

    const std::string& Name() const { return m_strName; } // always upper case
    const std::vector<CQ7RTLIniEntry*>& Entries() const { return m_entries; }

  private:
    static const std::string& KeyOf(const CQ7RTLIniEntry& entry) { return entry.m_strKey; }

    std::string m_strName;
    std::deque<CQ7RTLIniEntry>& m_store;
    std::vector<CQ7RTLIniEntry*> m_entries; // creation order
    // Upper-case key -> last entry; kept only once the section is too large to search from the back.
    CQ7RTLIniIndex<CQ7RTLIniEntry, &CQ7RTLIniSection::KeyOf> m_index;
};

class CQ7RTLIni {
  public:
    CQ7RTLIni() = default;
    CQ7RTLIni(const CQ7RTLIni&) = delete;
    CQ7RTLIni& operator=(const CQ7RTLIni&) = delete;

    // Adds every line of the file. A file that cannot be read leaves the document as it was; false then.
    bool LoadFile(const std::string& path);
    // Adds every non-empty line of the text; null or empty does nothing. Loading adds to what the document
    // holds, and entry lines before any header go to the current section left by an earlier load.
    void LoadText(const char* text);
    void LoadText(const std::string& text) { LoadText(text.c_str()); }
    // One line without its line end: a section header or an entry; anything else is skipped.
    void ParseLine(const std::string& line);
    // The same for a line read in place; equals: its first "=", or null when it has none.
    void ParseLine(std::string_view line, const char* equals);

    // Null when there is no section of that name (the last one created wins).
    CQ7RTLIniSection* FindSection(const std::string& name) const;
    // The stored value when the section and key exist and the value is not empty, else defaultValue.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    // The value read as a decimal integer (a value without leading digits gives 0); the default when the
    // entry is missing or empty.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    // Creates the section (name in upper case, appended) and the entry (key in upper case, appended) when
    // missing; an existing entry keeps its place and the case of its key.
    void SetString(const std::string& section, const std::string& key, const std::string& value);
    void SetInt(const std::string& section, const std::string& key, int value);

    // The whole document: "[NAME]\r\n", "key=value\r\n" per entry, "\r\n" after each section.
    void ToText(std::string& out) const;
    std::string ToText() const {
        std::string out;
        ToText(out);
        return out;
    }

    const std::vector<std::unique_ptr<CQ7RTLIniSection>>& Sections() const { return m_sections; }

  private:
    CQ7RTLIniSection* AddSection(std::string upperName);
    static const std::string& NameOf(const CQ7RTLIniSection& section) { return section.Name(); }

    CQ7RTLIniSection* m_pCurrentSection = nullptr;
    std::deque<CQ7RTLIniEntry> m_entries;                         // of every section, which point at them
    std::vector<std::unique_ptr<CQ7RTLIniSection>> m_sections;    // creation order; owned
    CQ7RTLIniIndex<CQ7RTLIniSection, &CQ7RTLIni::NameOf> m_index; // upper-case name -> last section
};

template <typename T, const std::string& (*NameOf)(const T&)>
std::uint32_t CQ7RTLIniIndex<T, NameOf>::Hash(std::string_view name) {
    std::uint32_t hash = 2166136261u; // FNV-1a over the upper-case letters
    for (char c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

template <typename T, const std::string& (*NameOf)(const T&)>
void CQ7RTLIniIndex<T, NameOf>::Enter(T* object) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    const std::string& name = NameOf(*object);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
        if (!m_slots[i]) {
            m_slots[i] = object;
            ++m_count;
            return;
        }
        if (RTLIniSameName(NameOf(*m_slots[i]), name)) {
            m_slots[i] = object; // the later object of a name is the one found
            return;
        }
    }
}

template <typename T, const std::string& (*NameOf)(const T&)>
T* CQ7RTLIniIndex<T, NameOf>::Find(std::string_view name) const {
    if (m_slots.empty()) return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Hash(name) & mask; m_slots[i]; i = (i + 1) & mask)
        if (RTLIniSameName(NameOf(*m_slots[i]), name)) return m_slots[i];
    return nullptr;
}

template <typename T, const std::string& (*NameOf)(const T&)> void CQ7RTLIniIndex<T, NameOf>::Grow() {
    std::vector<T*> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, nullptr);
    m_count = 0;
    for (T* object : old)
        if (object) Enter(object);
}

// A section's entry of key, or null when there is no section or no such entry.
inline const CQ7RTLIniEntry* FindIniEntry(const CQ7RTLIniSection* section, const std::string& key) {
    return section ? section->FindEntry(key) : nullptr;
}
// The entry's value read as a decimal integer, as GetInt reads it; the default when it is missing or empty.
int IniEntryInt(const CQ7RTLIniEntry* entry, int defaultValue);

// Multi-line values are stored with backslash and n for each line end; this gives CR LF back.
std::string UnescapeIniLineEnds(const std::string& value);
// The other way: every line end, a CR LF pair or a lone CR or LF, becomes backslash and n, so that no
// value can split its line or start a section.
std::string EscapeIniLineEnds(const std::string& value);
// The same, written at out, which has room for twice the value; answers the end of what it wrote.
char* WriteEscapedIniLineEnds(char* out, std::string_view value);
