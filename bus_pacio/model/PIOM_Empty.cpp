/*
 * Keeps a slot empty: a profile only stores id 0, and loading restores the name.
 */
#include "PIOM_Empty.h"

void CPIOM_Empty::ApplyProfile(const std::string&) {
    StoreModuleId(0);
}

void CPIOM_Empty::LoadFromIni(const CQ7RTLIni& ini, const std::string& section) {
    CPIOM_Module::LoadFromIni(ini, section);
    m_strName = "EMPTY";
}
