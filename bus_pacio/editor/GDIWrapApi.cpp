/*
 * Loads the host's graphics library on construction and resolves its two entries on demand.
 */
#include "GDIWrapApi.h"

CQ7GDIWrapApi::CQ7GDIWrapApi()
    : m_hLibrary(platform::Library::Load(platform::GetHostProgramFolder() + "Q7GDI.dll")) {}

CQ7GDIWrapApi::~CQ7GDIWrapApi() = default;

Q7GDI_GetColor_t CQ7GDIWrapApi::GetColorFunction() {
    // The flag is set even when the lookup fails, so a missing entry is not searched for again.
    if (!m_bColorLooked && m_hLibrary) m_pGetColor = m_hLibrary->Get<Q7GDI_GetColor_t>("Q7GDI_GetColor");
    m_bColorLooked = true;
    return m_pGetColor;
}

Q7GDI_LoadBitmap_t CQ7GDIWrapApi::LoadBitmapFunction() {
    if (!m_bBitmapLooked && m_hLibrary)
        m_pLoadBitmap = m_hLibrary->Get<Q7GDI_LoadBitmap_t>("Q7GDI_LoadBitmap");
    m_bBitmapLooked = true;
    return m_pLoadBitmap;
}
