/*
 * Splits a changed symbol into group and name, looks both up in the project database and, unless a
 * global variable has that name, opens the selection dialog with the unsplit symbol.
 */
#include "SymbolDeclaration.h"

namespace {

constexpr int kDeclareOptions = 0x9A;

} // namespace

SymbolDeclarationTarget SplitDeclaredSymbol(const std::string& symbol) {
    const std::size_t slash = symbol.find('/');
    if (slash == std::string::npos) return {"", symbol};
    const std::size_t brace = symbol.find('{');
    // In "G/ARR{1}" the slash at 1 comes before the brace at 5, so G is still taken as the group.
    if (brace != std::string::npos && brace < slash) return {"", ""};
    return {symbol.substr(0, slash), symbol.substr(slash + 1)};
}

void DeclareChangedSymbol(Q7DB_HCONN connection, Q7DB_HPROJECT project, const std::string& symbol,
                          std::intptr_t parentWindow) {
    const Q7DB_HOBJECT global = Q7DB_FindGroup(connection, project, "(Global)");
    const SymbolDeclarationTarget target = SplitDeclaredSymbol(symbol);
    Q7DB_HOBJECT group = global;
    if (!target.group.empty())
        if (const Q7DB_HOBJECT own = Q7DB_FindGroup(connection, project, target.group.c_str())) group = own;
    const Q7DB_HOBJECT existing = Q7DB_FindVar(connection, project, target.name.c_str(), -1, 0, 0);
    // Only the name counts here: G1/ABC also returns early when ABC is a global variable.
    // Requiring global to be nonzero keeps a failed group lookup from matching a variable whose
    // group comes back as 0.
    if (global && existing && Q7DB_GetVarGroup(connection, project, existing) == global) return;
    Q7DB_SELECTVAR_REQUEST request{};
    request.group = group;
    request.type = 0;
    request.hWndParent = parentWindow;
    request.x = 0;
    request.y = 0;
    request.flags = kDeclareOptions;
    int chosen = 0;
    Q7DB_SelectVar(connection, project, symbol.c_str(), &request, &chosen);
}
