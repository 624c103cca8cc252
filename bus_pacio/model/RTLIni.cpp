#include "RTLIni.h"

#include "BusProperty.h"
#include "NodeDescriptor.h"
#include "platform/Files.h"

namespace {

bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimLeft(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && IsIniSpace(text[start]))
        ++start;
    return text.substr(start);
}

} // namespace

CQ7RTLIniEntry* CQ7RTLIniSection::FindEntry(const std::string& key) const {
    auto it = m_index.find(BusUpper(key));
    return it == m_index.end() ? nullptr : it->second;
}

CQ7RTLIniEntry* CQ7RTLIniSection::AddEntry(std::string key, std::string value) {
    const std::string upper = BusUpper(key);
    m_entries.push_back(std::make_unique<CQ7RTLIniEntry>(std::move(key), std::move(value)));
    m_index[upper] = m_entries.back().get();
    return m_entries.back().get();
}

CQ7RTLIniSection* CQ7RTLIni::AddSection(std::string upperName) {
    m_sections.push_back(std::make_unique<CQ7RTLIniSection>(upperName));
    m_index[std::move(upperName)] = m_sections.back().get();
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
    const std::string all(text);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = all.size();
        if (end > pos) ParseLine(all.substr(pos, end - pos));
        pos = all.find_first_not_of("\r\n", end);
        if (pos == std::string::npos) break;
    }
}

void CQ7RTLIni::ParseLine(const std::string& line) {
    if (!line.empty() && line[0] == '[') {
        std::string name = line.substr(1);
        name = name.substr(0, name.find(';'));
        name = name.substr(0, name.find(']'));
        m_pCurrentSection = AddSection(BusUpper(BusTrim(name)));
        return;
    }
    if (!m_pCurrentSection || line.find('=') == std::string::npos) return;
    const std::string trimmed = TrimLeft(line);
    if (!trimmed.empty() && trimmed[0] == ';') return;
    const size_t equals = trimmed.find('=');
    std::string key = BusTrim(trimmed.substr(0, equals));
    if (key.empty()) return;
    m_pCurrentSection->AddEntry(std::move(key), BusTrim(trimmed.substr(equals + 1)));
}

CQ7RTLIniSection* CQ7RTLIni::FindSection(const std::string& name) const {
    auto it = m_index.find(BusUpper(name));
    return it == m_index.end() ? nullptr : it->second;
}

std::string CQ7RTLIni::GetString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    const CQ7RTLIniSection* found = FindSection(section);
    const CQ7RTLIniEntry* entry = found ? found->FindEntry(key) : nullptr;
    return entry && !entry->m_strValue.empty() ? entry->m_strValue : defaultValue;
}

int CQ7RTLIni::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string value = GetString(section, key, std::string());
    return value.empty() ? defaultValue : BusParseInt(value.c_str());
}

void CQ7RTLIni::SetString(const std::string& section, const std::string& key, const std::string& value) {
    CQ7RTLIniSection* found = FindSection(section);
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
        out += "[" + section->Name() + "]\r\n";
        for (const auto& entry : section->Entries())
            out += entry->m_strKey + "=" + entry->m_strValue + "\r\n";
        out += "\r\n";
    }
}

std::string UnescapeIniLineEnds(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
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
    std::string out;
    out.reserve(value.size() + 8);
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\\n";
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    }
    return out;
}
