#pragma once
// The drag and drop parts of one window: its drop target, the source of its drags and the data they
// offer.
#include "RTLDragSource.h"
#include "RTLDropTarget.h"
#include "platform/ui/DragDrop.h"

class CQ7RTLDragDropMgr {
  public:
    CQ7RTLDropTarget m_dropTarget;
    CQ7RTLDragSource m_dragSource;
    platform::DataObject m_dataSource;
};
