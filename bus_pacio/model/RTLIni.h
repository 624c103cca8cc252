#pragma once
// An INI document held in memory: sections and entries in the order they were read or created, looked up
// without regard to case. Its rules differ on purpose from the platform's profile strings: a repeated
// section or key is kept twice and lookups find the later one, ";" inside a value is kept, values are
// never unquoted, and lines end at CR, LF or both.
#include <map>
#include <memory>
#include <string>
#include <vector>

class CQ7RTLIniEntry {
  public:
    CQ7RTLIniEntry(std::string key, std::string value)
        : m_strKey(std::move(key)), m_strValue(std::move(value)) {}
    std::string m_strKey; // as it was read, or in upper case when a setter created it
    std::string m_strValue;
};

class CQ7RTLIniSection {
  public:
    explicit CQ7RTLIniSection(std::string upperName) : m_strName(std::move(upperName)) {}
    CQ7RTLIniSection(const CQ7RTLIniSection&) = delete;
    CQ7RTLIniSection& operator=(const CQ7RTLIniSection&) = delete;

    // The last entry created under that key (compared in upper case); null when none.
    CQ7RTLIniEntry* FindEntry(const std::string& key) const;
    // Appends an entry and points the index at it; the section owns it.
    CQ7RTLIniEntry* AddEntry(std::string key, std::string value);

    const std::string& Name() const { return m_strName; } // always upper case
    const std::vector<std::unique_ptr<CQ7RTLIniEntry>>& Entries() const { return m_entries; }

  private:
    std::string m_strName;
    std::vector<std::unique_ptr<CQ7RTLIniEntry>> m_entries; // creation order; owned
    std::map<std::string, CQ7RTLIniEntry*> m_index;         // upper-case key -> last entry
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

    CQ7RTLIniSection* m_pCurrentSection = nullptr;
    std::vector<std::unique_ptr<CQ7RTLIniSection>> m_sections; // creation order; owned
    std::map<std::string, CQ7RTLIniSection*> m_index;          // upper-case name -> last section
};

// Multi-line values are stored with backslash and n for each line end; this gives CR LF back.
std::string UnescapeIniLineEnds(const std::string& value);
// The other way: every line end, a CR LF pair or a lone CR or LF, becomes backslash and n, so that no
// value can split its line or start a section.
std::string EscapeIniLineEnds(const std::string& value);
