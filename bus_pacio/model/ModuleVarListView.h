#pragma once
// How the editor's variable grid asks a module for its column titles and the cells of its variables.
#include <string>

class CQ7BusNode;

class IModuleVarListView {
  public:
    virtual ~IModuleVarListView() = default;
    // "" for a column the module does not show.
    virtual std::string GetColumnName(int column) = 0;
    // node may be null or a node that is no variable of the module: "" then.
    virtual std::string GetCellText(CQ7BusNode* node, int column) = 0;
};
