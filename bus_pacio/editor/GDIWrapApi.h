#pragma once
// The host's colour and bitmap library Q7GDI, loaded once when the plug-in is loaded and freed when it
// is unloaded. A library that is missing leaves every entry null; the callers then fall back.
#include <memory>

#include "host_api/Q7GDI.h"
#include "platform/Module.h"

class CQ7GDIWrapApi {
  public:
    // Loads "Q7GDI.dll" by full path from the host program's folder.
    CQ7GDIWrapApi();
    ~CQ7GDIWrapApi();
    CQ7GDIWrapApi(const CQ7GDIWrapApi&) = delete;
    CQ7GDIWrapApi& operator=(const CQ7GDIWrapApi&) = delete;

    // Looked up on first use and kept; null without the library or the entry.
    Q7GDI_GetColor_t GetColorFunction();
    Q7GDI_LoadBitmap_t LoadBitmapFunction();

  private:
    std::unique_ptr<platform::Library> m_hLibrary;
    bool m_bColorLooked = false;
    bool m_bBitmapLooked = false;
    Q7GDI_GetColor_t m_pGetColor = nullptr;
    Q7GDI_LoadBitmap_t m_pLoadBitmap = nullptr;
};

// The plug-in's one holder (made with the plug-in's globals, before the application starts).
CQ7GDIWrapApi& GetGDIWrapApi();
