#pragma once
// The editor dialog's drag and drop object: runs the drags that start in the editor (a catalogue model,
// a slot) and holds the drop target that the dialog registers on itself.
#include <cstdint>
#include <string>

#include "RTLDragDropMgr.h"
#include "RTLOle.h"
#include "platform/ui/Controls.h"

class CQ7Drop {
  public:
    static constexpr int kDragWindowId = 0xFFFF;

    CQ7Drop() = default;
    virtual ~CQ7Drop() = default;
    CQ7Drop(const CQ7Drop&) = delete;
    CQ7Drop& operator=(const CQ7Drop&) = delete;

    // When the dialog initialises: owner becomes m_pOwner and gets the hidden window m_wndDrag.
    bool Create(platform::HWND owner);

    // Offers text under format and runs the drag (copy and move allowed) until it is dropped or
    // cancelled; value stays in m_nDragValue and m_bDragging is set meanwhile. Answers 1.
    virtual int StartDrag(platform::UINT format, const std::string& text, std::intptr_t value);

    platform::HWND m_pOwner = 0;
    CQ7RTLDragDropMgr m_manager;
    bool m_bDragging = false;
    CQ7RTLOle m_formats;
    std::intptr_t m_nDragValue = 0;
    platform::Static m_wndDrag;
};
