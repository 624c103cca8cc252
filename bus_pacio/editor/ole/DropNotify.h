#pragma once
// The message through which the editor dialog's drop target hands every phase of a drag to the dialog.
#include "platform/ui/DragDrop.h"
#include "platform/ui/Types.h"

// Sent (never posted) to the owner window: wParam the phase, lParam the address of a DropNotifyRecord
// (0 for the leave phase), valid only during the send; the answer is the drop effect.
inline constexpr unsigned WM_DROP_NOTIFY = 0x720;

enum DropPhase : unsigned {
    DROP_PHASE_ENTER = 1, // data object, key state, point
    DROP_PHASE_OVER = 2,  // data object, key state, point
    DROP_PHASE_DROP = 3,  // data object, drop effect, point
    DROP_PHASE_LEAVE = 4, // no record
};

struct DropNotifyRecord {
    const platform::DataObject* pDataObject = nullptr;
    platform::UINT keyState = 0; // MK_ flags, phases 1 and 2
    int dropEffect = 0;          // the effect offered, phase 3
    int x = 0;                   // the cursor in the owner window's client coordinates
    int y = 0;
};
