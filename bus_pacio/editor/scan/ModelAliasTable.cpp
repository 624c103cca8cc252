#include "ModelAliasTable.h"

// A controller reports each product by "X" and the four hex digits of its catalogue ID.
const ModelAlias ModelAliasTable[] = {
    {"VX1010", "X1010"},   {"VX2020", "X2020"},  {"VX-DI16", "X3116"}, {"VX-DO16", "X3216"},
    {"VX-DIO8", "X3308"},  {"VX-AI8", "X3408"},  {"VX-AO4", "X3504"},  {"VX-MIO", "X3600"},
    {"VXB-DI32", "X4132"}, {"VXB-AIO", "X4404"}, {"VX-SER4", "X5004"}, {"", ""},
};

namespace {

// ASCII letters only: device codes are plain ASCII, and the locale must not change a match.
char Fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

const char* FindModelByDeviceCode(std::string_view deviceCode) {
    for (const ModelAlias* row = ModelAliasTable; row->szModel[0] != '\0' || row->szDeviceCode[0] != '\0';
         ++row)
        if (EqualNoCase(row->szDeviceCode, deviceCode)) return row->szModel;
    return nullptr;
}
