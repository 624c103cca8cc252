/*
 * Keeps a server node's stored JSON and its endpoint label derived from one configuration
 * document, first from the defaults at construction, later from the document that the settings
 * dialog hands back after OK.
 */
#include "OpcUaServerMaster.h"

#include "OpcUaProperties.h"
#include "OpcUaServerConfig.h"
#include "OpcUaSettings.h"
#include "ServerConfigDialog.h"

COpcUaServerMaster::COpcUaServerMaster() {
    const OpcUaServerConfig document = OpcUaServerConfig::BuildDefault(GetDefaultAccountPassword());
    const std::string text = document.Dump();
    const std::string title = document.EndpointTitle();

    CQ7BusProperty* setting = CreateProperty(*this, "Setting", "Setting", text, &m_strSetting);
    CQ7BusProperty* titleProperty = AddTitleProperty(*this, &m_strTitle);
    setting->m_strDefault = text;
    titleProperty->m_strDefault = title;

    setting->m_nValueType = 3;
    // Large enough for the largest configuration the settings dialog can make, so that a host sizing its
    // buffer by it never cuts the text.
    setting->m_nValueSize = OpcUaMaxSettingTextSize();
    setting->m_bVisible = 0;
    titleProperty->m_nValueType = 3;
    titleProperty->m_nValueSize = 0;
    titleProperty->m_bVisible = 0;
}

int COpcUaServerMaster::EditSettings(BusWindowHandle parent) {
    // The dialog parses its own document from the text, so edits reach the node only through
    // StoreSettings.
    ServerConfigDialog dialog(m_strSetting, parent);
    if (dialog.DoModal() != platform::IDOK) return 0;
    StoreSettings(dialog.GetDocument());
    return 1;
}

void COpcUaServerMaster::StoreSettings(const OpcUaServerConfig& document) {
    // Both members change together; storing only one would leave a label that contradicts the
    // stored endpoint.
    m_strSetting = document.Dump();
    m_strTitle = document.EndpointTitle();
}
