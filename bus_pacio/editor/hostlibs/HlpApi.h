#pragma once
// The host's help library Q7HLP, held for one help request: Load finds it by full path in the host
// program's folder, and the holder frees it when it goes.
#include <memory>

#include "host_api/Q7HLP.h"
#include "platform/Module.h"

class CQ7HlpApi {
  public:
    CQ7HlpApi() = default;
    virtual ~CQ7HlpApi();
    CQ7HlpApi(const CQ7HlpApi&) = delete;
    CQ7HlpApi& operator=(const CQ7HlpApi&) = delete;

    // Loads "Q7HLP.DLL" and looks up its two functions; false when the library does not load.
    bool Load();

    std::unique_ptr<platform::Library> m_hLib;
    Q7HLP_Call_t m_pQ7HLP_Call = nullptr;
    // Looked up only; its type is the host's, never called here.
    void* m_pQ7HLP_IsPouOemDefined = nullptr;
};
