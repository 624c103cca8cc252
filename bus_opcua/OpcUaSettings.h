#pragma once
// Settings of this plug-in that an installation may change without a rebuild. They are read from the
// plug-in's property override file beside it (the ".ini" named like the plug-in), section "Account":
//
//   [Account]
//   DefaultPassword=...   password of the built-in account of a new server configuration
//   ProposedPassword=...  password that the account dialog proposes for a new account
//
// A missing file, section or key, or an empty value, gives the built-in default: "qovmak" and
// "tilbrexo", so projects made before the settings existed read the same. The values are host text and
// are read anew on every call (the file is cached by the profile layer until it changes).
#include <string>

#include "BusModuleState.h"

inline constexpr const char* kOpcUaSettingsSection = "Account";
inline constexpr const char* kOpcUaDefaultPasswordKey = "DefaultPassword";
inline constexpr const char* kOpcUaProposedPasswordKey = "ProposedPassword";

// iniPath: the file to read; the plug-in's own override file unless a caller names another.
std::string GetDefaultAccountPassword(const std::string& iniPath = GetDriverIniPath());
std::string GetProposedAccountPassword(const std::string& iniPath = GetDriverIniPath());
