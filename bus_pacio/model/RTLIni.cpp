/*
 * Parses INI text into sections and entries, answers lookups and writes the document back.
 * LoadFile and LoadText feed ParseLine, which opens a section at a header and appends entries to
 * the section it opened last. Entries live in one deque shared by the sections; sections and
 * indexes hold plain pointers to them, so the document must outlive whatever a lookup returned.
 * Line ends inside values are converted by separate functions, which neither loading nor ToText
 * calls.
 */
#include "RTLIni.h"

#include "BusProperty.h"
#include "NodeDescriptor.h"
#include "platform/Files.h"

namespace {

bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsIniSpace(text[b]))
        ++b;
    while (e > b && IsIniSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

// Up to this many entries a section is searched from the back (the later entry of a key wins); past it
// the section keeps an index.
constexpr std::size_t kSearchedEntries = 16;

} // namespace

CQ7RTLIniEntry* CQ7RTLIniSection::FindEntry(const std::string& key) const {
    if (m_entries.size() > kSearchedEntries) return m_index.Find(key);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (RTLIniSameName((*it)->m_strKey, key)) return *it;
    return nullptr;
}

CQ7RTLIniEntry* CQ7RTLIniSection::AddEntry(std::string key, std::string value) {
    // Most sections are small: room for their entries at once instead of a growth series.
    if (m_entries.empty()) m_entries.reserve(kSearchedEntries);
    // A deque's emplace_back leaves references to existing elements valid, so the stored pointers
    // survive growth; a vector of entries would break them.
    m_entries.push_back(&m_store.emplace_back(std::move(key), std::move(value)));
    // The 17th entry moves the section to its index: all entries go in by creation order, so a
    // later duplicate replaces the earlier one. From the 18th on just the new entry is added.
    if (m_entries.size() == kSearchedEntries + 1)
        for (CQ7RTLIniEntry* entry : m_entries)
            m_index.Enter(entry);
    else if (m_entries.size() > kSearchedEntries + 1)
        m_index.Enter(m_entries.back());
    return m_entries.back();
}

CQ7RTLIniSection* CQ7RTLIni::AddSection(std::string upperName) {
    // Each section has its own allocation, so m_pCurrentSection and the pointers in the index stay
    // valid when m_sections grows.
    m_sections.push_back(std::make_unique<CQ7RTLIniSection>(std::move(upperName), m_entries));
    m_index.Enter(m_sections.back().get());
    return m_sections.back().get();
}

bool CQ7RTLIni::LoadFile(const std::string& path) {
    std::string content;
    if (platform::ReadTextFile(path, content) != platform::FileError::None) return false;
    LoadText(content);
    return true;
}

void CQ7RTLIni::LoadText(const char* text) {
    if (!text) return;
    // One pass over the characters: each line's end and its first "=" are found on the way.
    const char* p = text;
    while (*p) {
        if (*p == '\r' || *p == '\n') {
            ++p;
            continue;
        }
        const char* line = p;
        const char* equals = nullptr;
        for (; *p && *p != '\r' && *p != '\n'; ++p)
            if (*p == '=' && !equals) equals = p;
        ParseLine(std::string_view(line, static_cast<std::size_t>(p - line)), equals);
    }
}

void CQ7RTLIni::ParseLine(const std::string& line) {
    const std::size_t equals = line.find('=');
    ParseLine(line, equals == std::string::npos ? nullptr : line.data() + equals);
}

void CQ7RTLIni::ParseLine(std::string_view line, const char* equals) {
    if (!line.empty() && line[0] == '[') {
        std::string_view name = line.substr(1);
        // A header needs no closing bracket, and a semicolon cuts it first: "[Io ; x]" gives "IO".
        name = name.substr(0, name.find(';'));
        name = name.substr(0, name.find(']'));
        std::string upper(Trim(name));
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        m_pCurrentSection = AddSection(std::move(upper));
        return;
    }
    if (!m_pCurrentSection || !equals) return;
    std::size_t start = 0;
    while (start < line.size() && IsIniSpace(line[start]))
        ++start;
    if (start < line.size() && line[start] == ';') return;
    const std::size_t at = static_cast<std::size_t>(equals - line.data());
    // The "=" is no space character, so at is never below start. "  Baud = 9600 ; fast" gives
    // start 2, at 7, key "Baud" and value "9600 ; fast".
    const std::string_view key = Trim(line.substr(start, at - start));
    if (key.empty()) return;
    m_pCurrentSection->AddEntry(std::string(key), std::string(Trim(line.substr(at + 1))));
}

CQ7RTLIniSection* CQ7RTLIni::FindSection(const std::string& name) const {
    return m_index.Find(name);
}

std::string CQ7RTLIni::GetString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    // Just the last section of that name is searched; a key held by an earlier duplicate alone
    // gives the default.
    const CQ7RTLIniSection* found = FindSection(section);
    const CQ7RTLIniEntry* entry = found ? found->FindEntry(key) : nullptr;
    return entry && !entry->m_strValue.empty() ? entry->m_strValue : defaultValue;
}

int CQ7RTLIni::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    return IniEntryInt(FindIniEntry(FindSection(section), key), defaultValue);
}

int IniEntryInt(const CQ7RTLIniEntry* entry, int defaultValue) {
    return entry && !entry->m_strValue.empty() ? BusParseInt(entry->m_strValue.c_str()) : defaultValue;
}

void CQ7RTLIni::SetString(const std::string& section, const std::string& key, const std::string& value) {
    CQ7RTLIniSection* found = FindSection(section);
    // AddSection leaves m_pCurrentSection alone, so a section created here does not receive the
    // headerless lines of a later load.
    if (!found) found = AddSection(BusUpper(section));
    CQ7RTLIniEntry* entry = found->FindEntry(key);
    if (!entry) entry = found->AddEntry(BusUpper(key), "");
    entry->m_strValue = value;
}

void CQ7RTLIni::SetInt(const std::string& section, const std::string& key, int value) {
    SetString(section, key, std::to_string(value));
}

void CQ7RTLIni::ToText(std::string& out) const {
    out.clear();
    for (const auto& section : m_sections) {
        out += '[';
        out += section->Name();
        out += "]\r\n";
        for (const CQ7RTLIniEntry* entry : section->Entries()) {
            out += entry->m_strKey;
            out += '=';
            // Values go out as they are; one with a line end must be escaped beforehand, or it
            // splits into several lines when read again.
            out += entry->m_strValue;
            out += "\r\n";
        }
        out += "\r\n";
    }
}

std::string UnescapeIniLineEnds(const std::string& value) {
    if (value.find('\\') == std::string::npos) return value;
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash before another character, or at the very end, is copied as it stands.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string EscapeIniLineEnds(const std::string& value) {
    if (value.find_first_of("\r\n") == std::string::npos) return value;
    // Twice the length covers the worst case, a value made of lone line ends. "a", CR, LF, "b"
    // starts with room for 8 characters and shrinks to 4.
    std::string out(2 * value.size(), '\0');
    out.resize(static_cast<std::size_t>(WriteEscapedIniLineEnds(out.data(), value) - out.data()));
    return out;
}

char* WriteEscapedIniLineEnds(char* out, std::string_view value) {
    const char* p = value.data();
    const char* const end = p + value.size();
    while (p != end) {
        const char c = *p++;
        if (c != '\r' && c != '\n') {
            *out++ = c;
            continue;
        }
        *out++ = '\\';
        *out++ = 'n';
        // CR LF counts as one line end, but LF followed by CR as two.
        if (c == '\r' && p != end && *p == '\n') ++p;
    }
    return out;
}
