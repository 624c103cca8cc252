/*
 * Reads controller and module profiles from ini files into records and answers lookups by model
 * name without regard to case. Two lists own the records, while m_index points into both under the
 * upper-case name. FindProfile and the functions that count or name modules load the catalogue on
 * first use, and later calls find it loaded. The records stay changeable because CPIOM_Tz3 keeps
 * its loaded library in them.
 */
#include "PacIoListTerminal.h"

#include <algorithm>

#include "BusModuleState.h"
#include "BusProperty.h"
#include "PluginFolder.h"
#include "RTLIni.h"
#include "platform/Files.h"

namespace {

const char kProfile[] = "Profile";

// A channel beyond 256 would land in the next address class (bits 8 to 11 of the channel address).
int ChannelCount(const CQ7RTLIni& profile, const char* key) {
    // A count of 300 becomes 256 and a negative one 0, so the highest channel is 255, which still
    // fits the low eight bits.
    return std::clamp(profile.GetInt(kProfile, key, 0), 0, 256);
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above the bases used here, so any other character ends the number. Letters beyond the
    // base end it too, since the caller compares the value with the base.
    return 99;
}

} // namespace

std::uint32_t ParseCatalogId(const std::string& text) {
    // Base 0 lets the text choose: "17" gives 17, "0x1F" gives 31 and "017", read as octal, gives
    // 15.
    return ParseUnsigned32(text, 0);
}

// Skips leading white space, takes one optional sign and reads digits up to the first character
// that does not fit the base. Text without digits gives 0, so the result cannot tell a bad number
// from a real zero.
std::uint32_t ParseUnsigned32(const std::string& text, unsigned fixedBase) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned base = fixedBase == 0 ? 10 : fixedBase;
    if (fixedBase == 0 && i < text.size() && text[i] == '0') {
        // The prefix counts only when a hexadecimal digit follows. "0xg" is therefore read as
        // octal and stops at the x with 0.
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            DigitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else {
            // The zero is not skipped; it is read as the first digit and adds nothing.
            base = 8;
        }
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= static_cast<int>(base)) break;
        value = value * base + static_cast<unsigned>(digit);
        // Pinning the value at the 32-bit maximum keeps the next 64-bit multiplication from
        // overflowing, however many digits follow. The flag remembers the overflow for the end.
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    // Tested before the sign, so a number that is too large gives the maximum with or without a
    // minus.
    if (overflow) return 0xFFFFFFFFu;
    const auto result = static_cast<std::uint32_t>(value);
    // A negative number wraps modulo 2 to the power 32: "-1" gives 4294967295.
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

void CPacIoListTerminal::Load(const std::string& profileFolder, const std::string& libraryFolder) {
    if (m_bLoaded) return;
    // Set before reading, so an empty or unreadable folder is not searched again on every lookup.
    m_bLoaded = true;
    for (const platform::FolderEntry& entry : platform::ListFolder(profileFolder, "*.ini")) {
        if (entry.name.empty() || entry.name[0] == '.' || entry.IsFolder()) continue;
        // The names are joined without a separator, so both folder arguments must end with one.
        LoadProfile(profileFolder + entry.name, libraryFolder);
    }
}

void CPacIoListTerminal::LoadProfile(const std::string& path, const std::string& libraryFolder) {
    CQ7RTLIni profile;
    if (!profile.LoadFile(path)) return;
    const std::string name = profile.GetString(kProfile, "NAME", "");
    const std::string type = profile.GetString(kProfile, "TYPE", "");
    // A profile without a name or type is left out, and the remaining files still load.
    if (name.empty() || type.empty()) return;
    // Any type other than "CONTROLLER", compared without case, makes a module record.
    if (BusUpper(type) == "CONTROLLER")
        AddControllerProfile(profile);
    else
        AddModuleProfile(profile, libraryFolder);
}

// A translation missing here stays empty, unlike in a module profile. Channel counts, ranges and a
// library name are not read for a controller.
void CPacIoListTerminal::AddControllerProfile(const CQ7RTLIni& profile) {
    auto record = std::make_unique<CQ7Terminal>();
    record->m_strName = profile.GetString(kProfile, "NAME", "");
    record->m_strType = profile.GetString(kProfile, "TYPE", "");
    record->m_strDescriptions[0] = profile.GetString(kProfile, "DESC", "");
    record->m_strDescriptions[1] = profile.GetString(kProfile, "DESC_GER", "");
    record->m_strDescriptions[2] = profile.GetString(kProfile, "DESC_FRA", "");
    record->m_strDescriptions[3] = profile.GetString(kProfile, "DESC_ITA", "");
    record->m_strDescriptions[4] = profile.GetString(kProfile, "DESC_SPA", "");
    record->m_strPlatform = profile.GetString(kProfile, "PLATFORM", "");
    record->m_strBmp = profile.GetString(kProfile, "BMP", "");
    record->m_strSeries = profile.GetString(kProfile, "Series", "");
    record->m_strModuleType = profile.GetString(kProfile, "MODULE_TYPE", "CONTROLLER");
    record->m_nId = ParseCatalogId(profile.GetString(kProfile, "ID", ""));
    // The pointer stays valid after the move, because only the ownership passes to the list. If a
    // name occurs twice, the index keeps the later record and the earlier one remains in its list.
    m_index[BusUpper(record->m_strName)] = record.get();
    m_controllers.push_back(std::move(record));
}

void CPacIoListTerminal::AddModuleProfile(const CQ7RTLIni& profile, const std::string& libraryFolder) {
    auto record = std::make_unique<CQ7Terminal>();
    record->m_strName = profile.GetString(kProfile, "NAME", "");
    record->m_strLibraryName = profile.GetString(kProfile, "ITz3_DLL", "");
    record->m_strLibraryPath = libraryFolder + record->m_strLibraryName;
    record->m_strType = profile.GetString(kProfile, "TYPE", "");
    record->m_strSeries = profile.GetString(kProfile, "Series", "");
    record->m_strModuleType = profile.GetString(kProfile, "MODULE_TYPE", "");
    const std::string desc = profile.GetString(kProfile, "DESC", "");
    // Module profiles may carry translations too; where one is missing the module shows DESC rather
    // than nothing.
    record->m_strDescriptions[0] = desc;
    record->m_strDescriptions[1] = profile.GetString(kProfile, "DESC_GER", desc);
    record->m_strDescriptions[2] = profile.GetString(kProfile, "DESC_FRA", desc);
    record->m_strDescriptions[3] = profile.GetString(kProfile, "DESC_ITA", desc);
    record->m_strDescriptions[4] = profile.GetString(kProfile, "DESC_SPA", desc);
    record->m_nIX = ChannelCount(profile, "NB_IX");
    record->m_nIW = ChannelCount(profile, "NB_IW");
    record->m_nQX = ChannelCount(profile, "NB_QX");
    record->m_nQW = ChannelCount(profile, "NB_QW");
    // Taken as written, without the limit applied to the four channel counts.
    record->m_nMisc = profile.GetInt(kProfile, "NB_MISC", 0);
    record->m_strAIRangeList = profile.GetString(kProfile, "AI_RANGE_LIST", "");
    record->m_strDefaultAIRange = profile.GetString(kProfile, "DEFAULT_AI_RANGE", "");
    record->m_strAORangeList = profile.GetString(kProfile, "AO_RANGE_LIST", "");
    record->m_strDefaultAORange = profile.GetString(kProfile, "DEFAULT_AO_RANGE", "");
    record->m_strPlatform = profile.GetString(kProfile, "PLATFORM", "");
    record->m_strCatalog = profile.GetString(kProfile, "CATALOG", "");
    record->m_strBmp = profile.GetString(kProfile, "BMP", "");
    record->m_nId = ParseCatalogId(profile.GetString(kProfile, "ID", ""));
    // Controllers and modules share this index, so a name must be unique across both to find its
    // own record.
    m_index[BusUpper(record->m_strName)] = record.get();
    m_modules.push_back(std::move(record));
}

// Does not load anything itself; on a catalogue not yet loaded each name gives null. The list
// keeps ownership of the record.
CQ7Terminal* CPacIoListTerminal::Find(const std::string& name) const {
    auto it = m_index.find(BusUpper(name));
    return it == m_index.end() ? nullptr : it->second;
}

const std::string* CPacIoListTerminal::GetDescription(const std::string& name, int language) const {
    const CQ7Terminal* record = Find(name);
    if (!record) return nullptr;
    // Entry 0 is DESC, and 1 to 4 are the German, French, Italian and Spanish texts. A language
    // such as 7 or -1 falls back to entry 0.
    return &record->m_strDescriptions[language >= 1 && language <= 4 ? language : 0];
}

CPacIoListTerminal& GetPacIoCatalog() {
    static CPacIoListTerminal catalog;
    return catalog;
}

void LoadProfileCatalog() {
    CPacIoListTerminal& catalog = GetPacIoCatalog();
    if (catalog.IsLoaded()) return;
    const std::string folder = GetPacIoPluginFolder();
    catalog.Load(folder + "PacIoProfile/", folder);
}

CQ7Terminal* FindProfile(const std::string& name) {
    LoadProfileCatalog();
    return GetPacIoCatalog().Find(name);
}

// Counts module records only, giving the range of indexes for GetModuleProfileName; controllers
// are not included.
int GetModuleProfileCount() {
    LoadProfileCatalog();
    return static_cast<int>(GetPacIoCatalog().Modules().size());
}

// Indexes follow the order in which the folder listing returned the files, so they should not be
// stored in place of names.
const std::string* GetModuleProfileName(int index) {
    LoadProfileCatalog();
    const auto& modules = GetPacIoCatalog().Modules();
    if (index < 0 || index >= static_cast<int>(modules.size())) return nullptr;
    return &modules[index]->m_strName;
}

// Reads the catalogue as it stands, without loading it, so one of the loading functions must have
// run before.
const std::string* GetProfileDescription(const std::string& name) {
    return GetPacIoCatalog().GetDescription(name, g_nLanguage);
}

const std::string* GetProfilePicture(const std::string& name) {
    const CQ7Terminal* record = FindProfile(name);
    return record ? &record->m_strBmp : nullptr;
}

// 0 means an unknown name as well as a module without such channels; FindProfile tells the two
// apart. The three functions below answer in the same way.
int GetInputBitCount(const std::string& name) {
    const CQ7Terminal* record = FindProfile(name);
    return record ? record->m_nIX : 0;
}

int GetInputWordCount(const std::string& name) {
    const CQ7Terminal* record = FindProfile(name);
    return record ? record->m_nIW : 0;
}

int GetOutputBitCount(const std::string& name) {
    const CQ7Terminal* record = FindProfile(name);
    return record ? record->m_nQX : 0;
}

int GetOutputWordCount(const std::string& name) {
    const CQ7Terminal* record = FindProfile(name);
    return record ? record->m_nQW : 0;
}
