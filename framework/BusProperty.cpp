#include "BusProperty.h"

std::string BusUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void CQ7BusProperty::AddListItem(const std::string& value, const std::string& text) {
    if (!m_strChoices.empty()) m_strChoices += '|';
    m_strChoices += text;
    m_mapValueToText[BusUpper(value)] = text;
    m_mapTextToValue[BusUpper(text)] = value;
}
