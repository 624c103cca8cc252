/*
 * Sorts modules by their runtime class to tell where outside variables belong, looks up a
 * multi-channel module's channels by address, and brings a filled-in node into its final state. A
 * caller asks for the home first, then finds channels through an index built once, and settles a
 * node after writing to it.
 */
#include "VariableHome.h"

#include "GridColumns.h"
#include "PIOM_MIO.h"
#include "PIOM_MIO_Variable.h"
#include "PIOM_Tz3.h"
#include "PIOM_Variable.h"

VariableHome HomeOfVariables(CPIOM_Module& module) {
    if (dynamic_cast<CPIOM_Tz3*>(&module)) return VariableHome::OwnList;
    if (dynamic_cast<CPIOM_MIO*>(&module)) return VariableHome::Channels;
    return VariableHome::None;
}

// The index holds plain pointers and owns nothing, so it must not outlive the module's channels.
// For a module of another class it stays empty and Find returns null.
ChannelIndex::ChannelIndex(CPIOM_Module& module) {
    // FindVariable looks through the channels in the order the module built them: the first one wins.
    if (auto* channels = dynamic_cast<CPIOM_MIO*>(&module))
        for (CPIOM_MIO_Variable* channel : channels->m_channels)
            m_channels.emplace(channel->GetAddress(), channel);
}

CPIOM_Variable* ChannelIndex::Find(int address) const {
    const auto it = m_channels.find(address);
    return it == m_channels.end() ? nullptr : it->second;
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
