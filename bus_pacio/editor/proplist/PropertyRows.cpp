/*
 * Turns a node's properties into rows of the list control and carries the edited texts back.
 * Filling stores each property's index in its row's header, and both the write-back and the
 * selection lookup read that header again, so skipped properties shift nothing. No state is kept
 * here between calls: the control holds the whole mapping, so the node written to has to be the
 * one the rows were filled from.
 */
#include "PropertyRows.h"

#include <cstdint>

#include "BusNode.h"
#include "NodeDescriptor.h"
#include "Z6EditWrapApi.h"

namespace {

int ReadHeader(CZ6EditWrapApi& list, int row) {
    return BusParseInt(list.SendCommandText("GetPropHeader", {std::to_string(row)}).c_str());
}

} // namespace

int GetPropertyRowType(const BusPropertyFields& property) {
    if (!property.m_strChoices.empty()) return CZ6EditWrapApi::kPropChoice;
    switch (property.m_nEditType) {
    case 0:
        return CZ6EditWrapApi::kPropText;
    case 1:
        return CZ6EditWrapApi::kPropChoice;
    case 2:
        return CZ6EditWrapApi::kPropNameProperty;
    case 3:
        return CZ6EditWrapApi::kPropSymbolProperty;
    case 4:
        return CZ6EditWrapApi::kPropSymbol;
    default:
        return CZ6EditWrapApi::kPropText;
    }
}

void FillPropertyRows(CZ6EditWrapApi& list, CQ7BusNode* node, const PropertyListedFn& listed) {
    list.SendCommand("Empty");
    if (!node) return;
    int row = 0;
    for (int i = 0; i < node->GetPropertyCount(); ++i) {
        const BusPropertyFields* property = node->GetPropertyFields(i);
        // row advances only for properties that are sent, so it parts from i at the first one
        // skipped: with property 1 hidden, property 2 goes to row 1 with header 2.
        if (!property || !property->m_bVisible || !listed(property->m_strKey)) continue;
        const std::string n = std::to_string(row);
        list.SendCommand("SetPropName", {n, property->m_strLabel});
        list.SendCommand("SetPropValue", {n, node->PropertyValueToText(i, *node->GetPropertyValue(i))});
        list.SendCommand("SetPropHeader", {n, std::to_string(i)});
        list.SendCommand("SetPropType", {n, std::to_string(GetPropertyRowType(*property))});
        if (!property->m_strChoices.empty())
            list.SendCommand("SetPropEnum", {n, CZ6EditWrapApi::ChoiceListText(property->m_strChoices)});
        list.SetPropReadOnly(row, node->IsPropertyReadOnly(i) != 0);
        ++row;
    }
    if (const std::intptr_t first = list.SendCommand("GetFirstItem")) {
        list.SelectItem(0);
        list.SendCommandLong("EnsureVisible", first);
    }
}

void ApplyPropertyRows(CZ6EditWrapApi& list, CQ7BusNode& node) {
    int row = 0;
    for (std::intptr_t line = list.SendCommand("GetFirstItem"); line;
         line = list.SendCommandLong("GetNextSiblingItem", line), ++row) {
        const int index = ReadHeader(list, row);
        const std::string text = list.SendCommandText("GetPropValue", {std::to_string(row)});
        // The continue still runs the loop's ++row, so a passed-over row does not shift the rows
        // after it.
        if (index < 0 || index >= node.GetPropertyCount()) continue;
        // The node judges the text as shown in the list; only an accepted text is converted to the
        // stored value.
        std::string* bound = node.GetPropertyBoundValue(index);
        if (bound && node.OnPropertyChanging(index, text, nullptr) != 0)
            *bound = node.PropertyTextToValue(index, text);
    }
}

int GetSelectedPropertyIndex(CZ6EditWrapApi& list) {
    const std::intptr_t selected = list.SendCommand("GetSelectedItem");
    if (!selected) return -1;
    int row = 0;
    // The selection is a line handle while the header is read by row number, so the lines are
    // counted up to the selected one.
    for (std::intptr_t line = list.SendCommand("GetFirstItem"); line;
         line = list.SendCommandLong("GetNextLineItem", line), ++row)
        if (line == selected) return ReadHeader(list, row);
    return -1;
}
