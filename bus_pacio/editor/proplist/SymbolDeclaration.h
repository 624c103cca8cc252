#pragma once
// The declaration of a channel symbol that a variable's own settings changed: the project database's
// declaration dialog is shown unless the symbol already names a global variable.
#include <cstdint>
#include <string>

#include "host_api/Q7DBSrv.h"

// Where a symbol is declared: a group named before the first "/" (when that "/" comes before any "{"),
// and the name after it. "G1/ABC" gives G1 and ABC; "ABC" no group and ABC; "ARR{1}/X" no group and an
// empty name (a "/" inside an index names no group).
struct SymbolDeclarationTarget {
    std::string group; // "" for the "(Global)" group
    std::string name;
};
SymbolDeclarationTarget SplitDeclaredSymbol(const std::string& symbol);

// With the connection and project: the "(Global)" group, replaced by the symbol's own group when the
// project has it; when the name is no variable of the "(Global)" group, Q7DB_SelectVar with the whole
// symbol, that group, type 0, the parent window, position 0, 0 and the options 0x9A. The dialog's answer
// is not used; failing lookups are not reported.
void DeclareChangedSymbol(Q7DB_HCONN connection, Q7DB_HPROJECT project, const std::string& symbol,
                          std::intptr_t parentWindow);
