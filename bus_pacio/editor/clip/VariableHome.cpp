#include "VariableHome.h"

#include "GridColumns.h"
#include "PIOM_MIO.h"
#include "PIOM_Tz3.h"
#include "PIOM_Variable.h"

VariableHome HomeOfVariables(CPIOM_Module& module) {
    if (dynamic_cast<CPIOM_Tz3*>(&module)) return VariableHome::OwnList;
    if (dynamic_cast<CPIOM_MIO*>(&module)) return VariableHome::Channels;
    return VariableHome::None;
}

void SettleVariable(CQ7BusNode& node) {
    const int name = node.FindPropertyIndex("NAME");
    if (name >= 0) {
        if (const std::string* value = node.GetPropertyValue(name))
            node.SetPropertyValue(name, CleanOutsideSymbol(*value));
    }
    if (auto* variable = dynamic_cast<CPIOM_Variable*>(&node)) {
        variable->LoadSettingsJson();
        variable->UpdateDataType();
    }
}
