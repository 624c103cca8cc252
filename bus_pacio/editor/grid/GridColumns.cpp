/*
 * Describes the grid's columns in one table and turns a column number into the node property it
 * stands for. Looking up and storing both start at GetGridColumnSpec, whose range check carries a
 * bad column through as null, then -1, then false. Cleaning a symbol is separate and touches no
 * node.
 */
#include "GridColumns.h"

#include "BusNode.h"
#include "Z6EditWrapApi.h"

namespace {

// Rows are indexed by GridColumn, so their order must match the enum.
constexpr GridColumnSpec kColumns[kGridColumnCount] = {
    {"Symbol", CZ6EditWrapApi::kPropSymbol, false, 100, "NAME"},
    {"Type", CZ6EditWrapApi::kPropText, true, 100, "Type"},
    {"Setting", CZ6EditWrapApi::kPropText, true, 200, "Setting"},
    {"Note", CZ6EditWrapApi::kPropText, true, 400, "Note"},
    {"Description", CZ6EditWrapApi::kPropText, false, 400, "Description"},
};

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

const GridColumnSpec* GetGridColumnSpec(int column) {
    return column >= 0 && column < kGridColumnCount ? &kColumns[column] : nullptr;
}

const char* GetGridColumnPropertyKey(int column) {
    const GridColumnSpec* spec = GetGridColumnSpec(column);
    return spec ? spec->propertyKey : nullptr;
}

int FindGridColumnProperty(const CQ7BusNode& node, int column) {
    const char* key = GetGridColumnPropertyKey(column);
    if (!key) return -1;
    for (int i = 0; i < node.GetPropertyCount(); ++i)
        if (node.GetPropertyFields(i)->m_strKey == key) return i;
    return -1;
}

bool StoreGridColumnValue(CQ7BusNode& node, int column, const std::string& text) {
    const int index = FindGridColumnProperty(node, column);
    std::string* member = index < 0 ? nullptr : node.GetPropertyBoundValue(index);
    if (!member) return false;
    *member = text;
    return true;
}

std::string CleanOutsideSymbol(const std::string& text) {
    std::string symbol;
    for (const char c : text) {
        if (c == '\r' || c == '\n') break;
        // Where char is signed, bytes from 0x80 up would be negative without this cast and be
        // dropped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) symbol += c;
    }
    return IsBlank(symbol) ? "???" : symbol;
}
