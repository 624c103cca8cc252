/*
 * Looks up the two account passwords in an ini file through one helper that supplies the fallback.
 */
#include "OpcUaSettings.h"

#include "platform/ProfileString.h"

namespace {
std::string ReadSetting(const std::string& iniPath, const char* key, const char* builtIn) {
    const std::string value =
        platform::GetPrivateProfileString(kOpcUaSettingsSection, key, "", iniPath, 2048);
    // The empty default passed above makes a missing key look like an empty value, so one test
    // covers both.
    return value.empty() ? builtIn : value;
}
} // namespace

std::string GetDefaultAccountPassword(const std::string& iniPath) {
    return ReadSetting(iniPath, kOpcUaDefaultPasswordKey, "qovmak");
}

std::string GetProposedAccountPassword(const std::string& iniPath) {
    return ReadSetting(iniPath, kOpcUaProposedPasswordKey, "tilbrexo");
}
