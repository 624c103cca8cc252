#pragma once
// The variable grid's five columns and what each shows of a channel variable. A column is mapped to the
// property it shows, never to the property at the column's index: a channel's properties do not follow
// the columns' order (property 1 is the pin name, column 1 shows the data type).
#include <string>

class CQ7BusNode;

enum GridColumn {
    kSymbolColumn,
    kTypeColumn,
    kSettingColumn,
    kNoteColumn,
    kDescriptionColumn,
    kGridColumnCount
};

struct GridColumnSpec {
    const char* title;       // when the module gives none
    int type;                // "SetPropType"
    bool readOnly;           // "SetPropReadOnly"
    int width;               // "SetColWidth"
    const char* propertyKey; // the variable property it shows (exact case)
};

// Null outside 0 to 4.
const GridColumnSpec* GetGridColumnSpec(int column);
// The key of the variable property that a column shows: "NAME", "Type", "Setting", "Note",
// "Description"; null for another column.
const char* GetGridColumnPropertyKey(int column);
// The index of the node's first property with the column's key (exact case); -1 when none.
int FindGridColumnProperty(const CQ7BusNode& node, int column);
// Stores text in the property that the column shows, through its bound member; false (nothing written)
// when the node has no such property or it is not bound.
bool StoreGridColumnValue(CQ7BusNode& node, int column, const std::string& text);

// A symbol that comes from outside (the picker, a paste, a drop): its first line with every other
// control character removed; "???" when that leaves nothing but blanks.
std::string CleanOutsideSymbol(const std::string& text);
