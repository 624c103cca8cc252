#pragma once
// The host's dialog library Z6EditRes, held for one operation: loaded by full path from the host program's
// folder when the holder is made and freed when it goes. Of its functions the editor binds only the
// value-series dialog, Z6RES_EditIterate.
#include <memory>
#include <string>
#include <vector>

#include "host_api/Z6EditRes.h"
#include "platform/Module.h"
#include "platform/ui/Types.h"

class CZ6ResApi {
  public:
    // Loads "Z6EditRes.dll" from the host program's folder; a missing library leaves every entry none.
    CZ6ResApi();
    virtual ~CZ6ResApi();
    CZ6ResApi(const CZ6ResApi&) = delete;
    CZ6ResApi& operator=(const CZ6ResApi&) = delete;

    bool IsLoaded() const { return m_hLib != nullptr; }

    // The value-series dialog owned by window for count values: a copy of the library's answer, taken
    // before the holder goes; "" when the library or the function is missing or gives no answer.
    std::string EditIterate(platform::HWND window, int count) const;

    std::unique_ptr<platform::Library> m_hLib;
    Z6RES_EditIterate_t m_pZ6RES_EditIterate = nullptr;
};

// The values of a value-series answer: the text split at "\n", each value without the CRs at its end; a
// line end at the very end starts no further value, so "" gives none.
std::vector<std::string> SplitValueSeries(const std::string& text);
