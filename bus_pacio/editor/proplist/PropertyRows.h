#pragma once
// The rows of the editor's property list: one row for each listed property of a node, tied to the
// property by the row's header (the property's index as decimal text), never by the row number.
//
// The functions only talk to the control and the node they are given; taking snapshots, marking the
// configuration modified and refreshing the other panes are the editor dialog's.
#include <functional>
#include <string>

class CQ7BusNode;
class CZ6EditWrapApi;
struct BusPropertyFields;

// The edit kind a property's row is sent with ("SetPropType"): a property with choices is a choice list
// (4); otherwise its edit type 0, 1, 2, 3, 4 gives 1, 4, 9, 5, 17, and any other edit type 1.
int GetPropertyRowType(const BusPropertyFields& property);

// Whether a property of that key belongs in the list (besides being visible).
using PropertyListedFn = std::function<bool(const std::string& key)>;

// "Empty", then for each visible property that listed accepts, in the node's order: name, value text,
// header, kind (and choices), read-only flag. When the list then has a first line, the first row is
// selected and scrolled into view. node null: the list stays empty.
void FillPropertyRows(CZ6EditWrapApi& list, CQ7BusNode* node, const PropertyListedFn& listed);

// Writes each top-level row's value text back into the bound member of the property its header names,
// when the node's OnPropertyChanging accepts it. Rows whose header lies outside the node's properties,
// and properties without a bound member, are passed over. A header that is not a number names
// property 0.
void ApplyPropertyRows(CZ6EditWrapApi& list, CQ7BusNode& node);

// The property index in the header of the list's selected line; -1 when no line is selected or the
// selected line is not one of the list's lines.
int GetSelectedPropertyIndex(CZ6EditWrapApi& list);
