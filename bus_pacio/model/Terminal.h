#pragma once
// One profile of the PAC I/O catalogue: a controller or an I/O module model, as its profile file
// describes it. Records are owned by the catalogue and live as long as the plug-in is loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ExternalModule.h"
#include "platform/Module.h"

class CQ7Terminal {
  public:
    CQ7Terminal() = default;
    CQ7Terminal(const CQ7Terminal&) = delete;
    CQ7Terminal& operator=(const CQ7Terminal&) = delete;

    std::string m_strSeries;
    std::string m_strModuleType;
    std::string m_strName; // as written in the profile
    // By language number: 0 DESC, 1 DESC_GER, 2 DESC_FRA, 3 DESC_ITA, 4 DESC_SPA.
    std::array<std::string, 10> m_strDescriptions;
    std::string m_strPlatform; // a module's "*" fits every platform
    std::string m_strBmp;
    std::string m_strCatalog;     // modules only
    std::string m_strLibraryName; // modules only: the ITz3_DLL value, "" when none
    std::string m_strLibraryPath; // modules only: the plug-in's folder followed by ITz3_DLL
    // The serial module library, loaded on first use and kept until the catalogue goes (Part of the
    // serial module's initialisation); m_pfnGetModule is null when the library has no _GetModule.
    std::unique_ptr<platform::Library> m_pLibrary;
    PacIoGetModuleFn m_pfnGetModule = nullptr;
    // Channel counts, each within 0 to 256 so that no channel reaches the next address class.
    int m_nIX = 0;
    int m_nIW = 0;
    int m_nQX = 0;
    int m_nQW = 0;
    int m_nMisc = 0;
    std::string m_strType;
    std::string m_strAIRangeList; // range names separated by "|"
    std::string m_strAORangeList;
    std::string m_strDefaultAIRange;
    std::string m_strDefaultAORange;
    std::uint32_t m_nId = 0; // catalogue number
};
