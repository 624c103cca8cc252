#pragma once
// The project database as the project check reads it: the framework's connection, plus the data type of
// a published variable.
#include <string>

#include "DBVars.h"

class COpcUaDBVars : public CQ7DBVars {
  public:
    // True, with the name of the variable's data type in typeName, when the variable exists. A structure
    // member or an array element ("Tank[2].Level") is looked up by the variable's own name; "Group/Name"
    // looks in that group only, a plain name in "(Global)" and then "(Retain)". typeName is emptied
    // before the type is read; false when no project is open.
    bool GetVariableTypeName(const std::string& symbol, std::string& typeName);
};
