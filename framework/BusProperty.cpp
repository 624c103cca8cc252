#include "BusProperty.h"

std::string BusUpper(std::string text) {
    // ASCII letters only, as the host's single-byte comparisons do; no locale call per character.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void CQ7BusProperty::AddListItem(const std::string& value, const std::string& text) {
    if (!m_strChoices.empty()) m_strChoices += '|';
    m_strChoices += text;
    m_mapValueToText[BusUpper(value)] = text;
    m_mapTextToValue[BusUpper(text)] = value;
}
