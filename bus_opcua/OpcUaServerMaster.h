#pragma once
// Level 2, the server: endpoint, security, accounts and certificate, all kept as one configuration
// document in the hidden property "Setting", and the endpoint URL in the hidden property "Title", which
// is also the node's label.
#include <string>

#include "BusNode.h"

class OpcUaServerConfig;

class COpcUaServerMaster : public CQ7BusNode {
  public:
    // Builds the default document: the default of "Setting" is its text and the default of "Title" its
    // endpoint URL, both set after registration so that the override file changes neither.
    COpcUaServerMaster();

    void GetLabel(std::string& label) override { label = m_strTitle; }
    // 1 without any editor: the host receives the node's descriptor unchanged.
    int EditPropertyInPlace(BusWindowHandle, int, const BusRect*) override { return 1; }
    // Runs the settings dialog (parent 0: owned by the active window). 1 after OK, with "Setting" and
    // "Title" replaced (the host then receives the new descriptor); 0 after Cancel, nothing changed.
    int EditSettings(BusWindowHandle parent) override;
    int GetCapability5() override { return 0; }
    int GetCapability6() override { return 0; }

    // What the settings dialog's OK stores: the document's text in "Setting" and its endpoint URL in
    // "Title".
    void StoreSettings(const OpcUaServerConfig& document);

    std::string m_strSetting;
    std::string m_strTitle;
};
