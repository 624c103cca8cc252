/*
 * Turns the drag callbacks of a registered window into messages to that window, with the phase and
 * a record, and keeps the last answer in m_nLastEffect. Register has to come first, because a
 * callback for a window other than m_pOwner forwards nothing. Each record lives on the callback's
 * stack, which suffices because SendMessage returns only after the owner has handled it.
 */
#include "RTLDropTarget.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/WindowManager.h"

using platform::DataObject;
using platform::HWND;
using platform::Point;
using platform::UINT;

CQ7RTLDropTarget::CQ7RTLDropTarget()
    : m_cfPrivate(platform::Clipboard::Instance().RegisterFormat("OUTBAR_OLE_FORMAT")) {}

CQ7RTLDropTarget::~CQ7RTLDropTarget() {
    Revoke();
}

bool CQ7RTLDropTarget::Register(HWND owner) {
    // An earlier registration goes first, since m_registered can remember only one window.
    Revoke();
    m_pOwner = owner;
    if (!platform::RegisterDragDrop(owner, this)) return false;
    m_registered = owner;
    m_cfPrivate = 1;
    return true;
}

void CQ7RTLDropTarget::Revoke() {
    // Only our own registration: another target may have taken the window since.
    if (m_registered && platform::FindDropTarget(m_registered) == this)
        platform::RevokeDragDrop(m_registered);
    m_registered = 0;
}

int CQ7RTLDropTarget::Forward(DropPhase phase, const DropNotifyRecord* record) {
    const auto answer =
        platform::SendMessage(m_pOwner, WM_DROP_NOTIFY, phase, reinterpret_cast<platform::LPARAM>(record));
    // Leave and drop pass through here too, so their answers also replace the stored effect.
    m_nLastEffect = static_cast<int>(answer);
    return m_nLastEffect;
}

int CQ7RTLDropTarget::OnDragEnter(HWND hwnd, const DataObject& data, UINT keyState, Point client) {
    // Cleared before the owner check, so an effect from an earlier drag never survives an enter.
    m_nLastEffect = 0;
    if (hwnd != m_pOwner) return 0;
    const DropNotifyRecord record{&data, keyState, 0, client.x, client.y};
    return Forward(DROP_PHASE_ENTER, &record);
}

int CQ7RTLDropTarget::OnDragOver(HWND hwnd, const DataObject& data, UINT keyState, Point client) {
    if (hwnd != m_pOwner) return m_nLastEffect;
    const DropNotifyRecord record{&data, keyState, 0, client.x, client.y};
    return Forward(DROP_PHASE_OVER, &record);
}

void CQ7RTLDropTarget::OnDragLeave(HWND hwnd) {
    if (hwnd == m_pOwner) Forward(DROP_PHASE_LEAVE, nullptr);
}

bool CQ7RTLDropTarget::OnDrop(HWND hwnd, const DataObject& data, int dropEffect, Point client) {
    if (hwnd == m_pOwner) {
        const DropNotifyRecord record{&data, 0, dropEffect, client.x, client.y};
        Forward(DROP_PHASE_DROP, &record);
    }
    return true;
}
