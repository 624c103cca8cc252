/*
 * Creates properties that edit a string member of a node. The list and title variants both go
 * through CreateProperty, so registration happens in one place.
 */
#include "OpcUaProperties.h"

#include <memory>

CQ7BusProperty* CreateProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                               const std::string& defaultValue, std::string* member) {
    auto property = std::make_unique<CQ7BusProperty>();
    property->m_strKey = key;
    property->m_strLabel = label;
    property->m_strDefault = defaultValue;
    // The property holds the member's address and not a copy, so the member must outlive it.
    property->m_pBoundValue = member;
    property->m_nEditType = 0;
    return node.AddProperty(std::move(property));
}

CQ7BusProperty* CreateListProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                                   const std::string& defaultValue, std::string* member) {
    CQ7BusProperty* property = CreateProperty(node, key, label, defaultValue, member);
    // Set after registration, so it replaces the edit type 0 given by CreateProperty.
    property->m_nEditType = 1;
    return property;
}

CQ7BusProperty* AddTitleProperty(CQ7BusNode& node, std::string* member) {
    return CreateProperty(node, "Title", "Title", "", member);
}
