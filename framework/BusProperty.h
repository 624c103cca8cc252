#pragma once
// One named property of a configuration node: what the host shows and edits for it.
#include <string>

#include "BusTextMap.h"

class CQ7BusProperty {
  public:
    CQ7BusProperty() = default;
    virtual ~CQ7BusProperty() = default;
    CQ7BusProperty(const CQ7BusProperty&) = delete;
    CQ7BusProperty& operator=(const CQ7BusProperty&) = delete;

    // Appends one choice: its display text to m_strChoices ("|"-separated) and both maps (keys in upper
    // case). A choice added twice is listed twice; the maps keep the last pair.
    void AddListItem(const std::string& value, const std::string& text);

    // The bound member when there is one, else the property's own value.
    const std::string& CurrentValue() const { return m_pBoundValue ? *m_pBoundValue : m_strValue; }

    int m_nValueType = 1;
    int m_nValueSize = 0;
    std::string m_strKey; // declared case; written so into descriptors
    std::string m_strLabel;
    int m_nEditType = 0; // 0 free text, 1 choices, 3 variable symbol; 2 and 4 further kinds
    int m_nMaxLength = 255;
    int m_bVisible = 1;
    std::string m_strDefault;
    std::string* m_pBoundValue = nullptr; // the owning node's member; not owned
    std::string m_strValue;
    std::string m_strChoices;
    BusTextMap m_mapValueToText; // value in upper case -> display text
    BusTextMap m_mapTextToValue; // display text in upper case -> value
};

// Upper case of single-byte text as the property maps compare it (ASCII letters only).
std::string BusUpper(std::string text);
