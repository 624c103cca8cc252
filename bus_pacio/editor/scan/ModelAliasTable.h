#pragma once
// The device codes that controllers report for our controllers and modules, and the catalogue's model
// names behind them. The table ends with a row whose two texts are empty.
#include <string_view>

struct ModelAlias {
    const char* szModel;      // as the catalogue knows it, at most 13 characters
    const char* szDeviceCode; // as the controller reports it, at most 10 characters
};

extern const ModelAlias ModelAliasTable[];

// Device codes and model names compared without regard to case (ASCII letters only, whatever the locale).
bool EqualNoCase(std::string_view a, std::string_view b);

// The model name of the first row whose device code matches without regard to case; null when none.
const char* FindModelByDeviceCode(std::string_view deviceCode);
