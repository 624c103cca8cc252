#pragma once
// A slot without a module, and every model whose catalogue TYPE selects no other class: named "EMPTY",
// no catalogue data, no channels.
#include "PIOM_Module.h"

class CPIOM_Empty : public CPIOM_Module {
  public:
    // "module_id" = 0; no catalogue data is copied.
    void ApplyProfile(const std::string& model) override;
    std::string GetTypeName() override { return m_strTypeName; }
    // The base load, then Name = "EMPTY".
    void LoadFromIni(const CQ7RTLIni& ini, const std::string& section) override;
    bool BuildChannelVariables(int, int&, const std::string&, CQ7DBVars*) override { return true; }

    std::string m_strTypeName = "EMPTY";
};
