#pragma once
// The side of the editor's own drags: the default cursors show the effect. An image list whose first
// picture follows the cursor may be set; the editor sets none, and the headless window layer has no
// desktop to show one on, so only its shown flag is kept.
#include "platform/ui/DragDrop.h"

class CQ7RTLDragSource : public platform::DropSource {
  public:
    // DRAGDROP_S_USEDEFAULTCURSORS; the first call while the image is shown hides it.
    int GiveFeedback(int effect) override;

    const void* m_pImageList = nullptr;
    bool m_bImageShown = false;
};
