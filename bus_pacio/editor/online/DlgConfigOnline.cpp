// The editor dialog's operations of the online view: each hands the work to m_onlineView.
#include "DlgConfig.h"

void CQ7DlgConfig::SetDebugMode(bool online) {
    m_onlineView.SetDebugMode(online);
}

void CQ7DlgConfig::UpdateOnlineSubscriptions() {
    m_onlineView.UpdateSubscriptions();
}

void CQ7DlgConfig::OnOnlineValues(platform::WPARAM wParam, platform::LPARAM lParam) {
    m_onlineView.OnOnlineValues(static_cast<std::intptr_t>(wParam), lParam);
}

void CQ7DlgConfig::ReleaseOnlineNodes() {
    m_onlineView.ReleaseNodes();
}

void CQ7DlgConfig::RebuildOnlineView() {
    m_onlineView.Rebuild();
}
