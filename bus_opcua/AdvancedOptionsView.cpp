/*
 * Builds a child page around one property grid with two groups of limits, each entered as "0". The
 * template lists no controls, because OnInitDialog creates the grid at the page's client size and
 * registers it with the layout, which then stretches it with the page.
 */
#include "AdvancedOptionsView.h"

using namespace platform;

CAdvancedOptionsView::CAdvancedOptionsView() : Dialog(Template()) {}

DialogTemplate CAdvancedOptionsView::Template() {
    return {kTemplateId, "", 0, 0, 342, 295, WS_CHILD | DS_CONTROL, {}};
}

bool CAdvancedOptionsView::OnInitDialog() {
    // The groups and the layout need the grid's window, so they are skipped when it cannot be
    // created.
    if (!m_grid.Create(GetClientRect(), GetSafeHwnd(), kGridId)) return false;
    // AddGroup returns the handle under which the properties are filed, so each group has to exist
    // before its names are added.
    const int subscriptions = m_grid.AddGroup("Subscriptions");
    for (const char* name :
         {"MaxSubscriptions", "MaxSubscriptionsPerSession", "PublishingInterval", "MaxLifeTimeCount",
          "MinLifeTimeCount", "MinKeepAliveCount", "MaxKeepAliveCount", "MaxNotificationsPerPublish",
          "EnableRetransmissionQueue", "MaxRetransmissionQueueSize", "MaxEventsPerNode"})
        m_grid.AddProperty(subscriptions, name, "0");
    const int monitoredItems = m_grid.AddGroup("MonitoredItems");
    for (const char* name : {"MaxMonitoredItems", "MaxMonitoredItemsPerSubscription", "SamplingInterval",
                             "QueueSize", "MaxPublishReqPerSession"})
        m_grid.AddProperty(monitoredItems, name, "0");
    m_layout.Start(GetSafeHwnd());
    m_layout.Add(m_grid.GetSafeHwnd(), PageLayout::Grow::WidthAndHeight);
    return false; // the dialog that holds the page places the focus
}

void CAdvancedOptionsView::OnSize(UINT, int cx, int cy) {
    m_layout.Apply(cx, cy);
}
