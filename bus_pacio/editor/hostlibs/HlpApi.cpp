/*
 * Fills plain function pointers from the loaded library; they are valid only while m_hLib holds
 * it, so the destructor clears them before it lets the library go.
 */
#include "HlpApi.h"

CQ7HlpApi::~CQ7HlpApi() {
    m_pQ7HLP_Call = nullptr;
    m_pQ7HLP_IsPouOemDefined = nullptr;
    m_hLib.reset();
}

bool CQ7HlpApi::Load() {
    m_hLib = platform::Library::Load(platform::GetHostProgramFolder() + "Q7HLP.DLL");
    if (!m_hLib) return false;
    m_pQ7HLP_Call = m_hLib->Get<Q7HLP_Call_t>("Q7HLP_Call");
    m_pQ7HLP_IsPouOemDefined = m_hLib->Resolve("Q7HLP_IsPouOemDefined");
    return true;
}
