#pragma once
// The settings dialog's advanced page: subscription and monitored-item limits in a property grid,
// every one shown as 0. The dialog creates it with the other pages but gives it no tab, so it is never
// shown, and it is bound to no document: nothing of it reaches the configuration.
#include "OpcUaServerConfig.h"
#include "PageLayout.h"
#include "PropertyGrid.h"
#include "platform/ui/Dialog.h"

class CAdvancedOptionsView : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1010;
    static constexpr int kGridId = 1026;

    CAdvancedOptionsView();
    static platform::DialogTemplate Template();

    // The grid; it has no window before Create.
    const CPropertyGrid& Grid() const { return m_grid; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(platform::UINT type, int cx, int cy) override;

  private:
    OpcUaServerConfig m_document; // stays empty
    CPropertyGrid m_grid;
    PageLayout m_layout;
};
