#pragma once
// The editor dialog's drop target: forwards each phase of a drag over its owner window to that window as
// WM_DROP_NOTIFY and answers what the owner answers.
#include "DropNotify.h"

class CQ7RTLDropTarget : public platform::DropTarget {
  public:
    CQ7RTLDropTarget();
    ~CQ7RTLDropTarget() override; // takes the registration out
    CQ7RTLDropTarget(const CQ7RTLDropTarget&) = delete;
    CQ7RTLDropTarget& operator=(const CQ7RTLDropTarget&) = delete;

    // Registers the target on owner, which becomes m_pOwner; false when the window cannot take it.
    bool Register(platform::HWND owner);
    void Revoke();

    int OnDragEnter(platform::HWND hwnd, const platform::DataObject& data, platform::UINT keyState,
                    platform::Point client) override;
    int OnDragOver(platform::HWND hwnd, const platform::DataObject& data, platform::UINT keyState,
                   platform::Point client) override;
    void OnDragLeave(platform::HWND hwnd) override;
    // Always takes the drop; the owner's effect is only stored.
    bool OnDrop(platform::HWND hwnd, const platform::DataObject& data, int dropEffect,
                platform::Point client) override;

    platform::HWND m_pOwner = 0;
    platform::UINT m_cfPrivate = 0; // "OUTBAR_OLE_FORMAT", 1 once registered; read by nothing
    int m_nLastEffect = 0;

  private:
    int Forward(DropPhase phase, const DropNotifyRecord* record);
    platform::HWND m_registered = 0;
};
