/*
 * Keeps the wizard's data and finds, reads and stores the controller configurations. InitWizard
 * works out the paths and loads the lists that the rest relies on, so it comes first. A
 * configuration file passes through ReadPlatformConfig into m_info, and m_bLoaded says whether
 * that content is complete. For a detected controller the path is PrepareTempFolder,
 * DownloadPlatformConfig, ReadDownloadedConfig and then StoreDetectedConfig, which deletes the
 * work folder again. RefreshControllerConfigs uses the same work folder and m_info for the factory
 * files, so the two must not overlap.
 */
#include "ProjectWizard.h"

#include "FileTreeOps.h"
#include "Utf16.h"
#include "WideProfile.h"

#include <host_api/Q7MW.h>
#include <platform/Files.h>
#include <platform/Module.h>

#include <algorithm>

namespace wizard {

namespace {

// Every value of a controller configuration file fits a buffer of 512 characters.
constexpr std::size_t kValueBuffer = 512;

bool Contains(const std::vector<std::u16string>& list, const std::u16string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A missing text gives 0, the same as a match on the first entry, so a caller cannot tell the two
// apart.
int IndexOf(const std::vector<std::u16string>& list, const std::u16string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

std::u16string Number(unsigned value) {
    return ToUtf16(std::to_string(value));
}

// A name that becomes part of a file name and of a project property must stay one plain name, and one
// that the controller list gives back as it was written: profile strings drop blanks at a value's ends
// and a pair of enclosing quotes.
bool IsPlainName(const std::u16string& text) {
    if (text.find(u"..") != std::u16string::npos) return false;
    if (!text.empty() && (text.front() == u' ' || text.back() == u' ')) return false;
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        return false;
    // Separators and ':' would change the path that is built from the name, and a control
    // character such as a line break would split its profile line.
    return std::none_of(text.begin(), text.end(), [](char16_t c) {
        return c == u'\\' || c == u'/' || c == u':' || c < 0x20 || c == 0x7F;
    });
}

} // namespace

CProjectWizard::~CProjectWizard() {
    CloseProjectDb();
}

int CProjectWizard::InitWizard(const std::u16string& projectName, const std::u16string& parentFolder) {
    SetProjectLocation(projectName, parentFolder);
    // The paths and lists below are built on m_strDataFolder and m_strHostFolder, so a missing
    // data root ends the set-up before they are formed.
    if (ReadRootFolders() != 0) return -1;

    m_strControllerListFile = m_strDataFolder + u"/Halvren/Controller.cfg";
    m_strTemplateFolder = m_strDataFolder + u"/Halvren/Template/Default";
    m_strFactoryConfigFolder = m_strDataFolder + u"/Halvren/CONFIG";
    m_strHostSettingsFile = m_strDataFolder + u"/Q7.INI";
    m_strConfigFolder = m_strDataFolder + u"/CONFIG";
    m_strWorkFolder = m_strDataFolder + u"/Halvren/Temp";
    m_strDownloadTarget = m_strWorkFolder + u"/" + kDownloadName;

    const std::u16string online =
        GetProfileStringW(u"SETTINGS", u"SETONLINE", u"", m_strHostSettingsFile, 50);
    if (!online.empty()) m_strLastOnline = online;

    LoadControllerList();
    LoadConfigList();
    LoadLanguageList();
    m_strHostLanguage = GetProfileStringW(u"LANGUAGE", u"Lg", u"USA", m_strHostSettingsFile, 10);
    LoadIodDriverList();
    return 0;
}

void CProjectWizard::SetProjectLocation(const std::u16string& projectName,
                                        const std::u16string& parentFolder) {
    m_strProjectName = projectName;
    m_strParentFolder = parentFolder;
    m_strProjectFolder = parentFolder + u"/" + projectName;
}

int CProjectWizard::ReadRootFolders() {
    m_strHostFolder = ToUtf16(platform::GetHostProgramFolder());
    m_strDataFolder = GetProfileStringW(u"ROOT", u"DATA", u"", m_strHostFolder + u"Q7ROOT.INI", 512);
    return m_strDataFolder.empty() ? -1 : 0;
}

int CProjectWizard::LoadControllerList() {
    m_controllers.clear();
    // Reads CTRL1, CTRL2 and so on up to the first missing or empty key: with CTRL1, CTRL2 and
    // CTRL4 present the list gets two names.
    for (unsigned n = 1;; ++n) {
        std::u16string name =
            GetProfileStringW(u"CONTROLLER", u"CTRL" + Number(n), u"", m_strControllerListFile, kValueBuffer);
        if (name.empty()) break;
        m_controllers.push_back(std::move(name));
    }
    return m_controllers.empty() ? -1 : 0;
}

void CProjectWizard::ListFileBaseNames(const std::u16string& folder, std::vector<std::u16string>& names) {
    for (const platform::FolderEntry& entry : platform::ListFolder(ToUtf8(folder), "*")) {
        if (entry.IsFolder()) continue;
        const std::u16string name = ToUtf16(entry.name);
        // The dot and a three-letter extension are taken for granted, as the host's installer names them.
        if (name.size() <= 4) continue;
        names.push_back(name.substr(0, name.size() - 4));
    }
}

int CProjectWizard::LoadConfigList() {
    m_configs.clear();
    ListFileBaseNames(m_strConfigFolder, m_configs);
    return 0;
}

int CProjectWizard::LoadIodDriverList() {
    ListFileBaseNames(m_strHostFolder + u"IOD", m_iodDrivers);
    return 0;
}

int CProjectWizard::SelectController(const std::u16string& name) {
    // "-" stands for no version and holds index 0, where GetVersionIndex also lands when a version
    // is not found.
    m_versions.assign(1, u"-");
    for (const std::u16string& config : m_configs) {
        // For "X7" the entry "X7_V5-1-0" gives "V5-1-0", while "X7" itself has nothing after the
        // name and adds no version.
        if (config.compare(0, name.size(), name) != 0 || config.size() < name.size()) continue;
        // The separator after the controller name is skipped without being looked at.
        if (config.size() > name.size() + 1) m_versions.push_back(config.substr(name.size() + 1));
    }
    return 0;
}

int CProjectWizard::ReadPlatformConfig(const std::u16string& path) {
    m_info.supportedDrivers.clear();
    // Cleared at the start and set at the very end, so after an early return m_info counts as
    // unusable, even though some fields may already hold new values.
    m_bLoaded = false;
    if (!platform::FileExists(ToUtf8(path))) {
        m_strError = u"Config file \"" + path + u"\" not found";
        return -1;
    }
    const auto read = [&](const char16_t* section, const char16_t* key, const char16_t* fallback,
                          std::u16string& value) {
        value = GetProfileStringW(section, key, fallback, path, kValueBuffer);
        return !value.empty();
    };
    const bool runtimeRead = read(u"Vx_RUNTIME", u"CONTROLLER_NAME", u"", m_info.controllerName) &&
                             read(u"Vx_RUNTIME", u"MAJOR", u"", m_info.major) &&
                             read(u"Vx_RUNTIME", u"MINOR1", u"", m_info.minor1) &&
                             read(u"Vx_RUNTIME", u"MINOR2", u"", m_info.minor2) &&
                             read(u"Vx_RUNTIME", u"DATE", u"", m_info.date) &&
                             read(u"Vx_RUNTIME", u"OS", u"", m_info.os);
    // The names are derived from the file's content and not from its path: "X7", "5", "1" and "0"
    // give "V5-1-0" and "X7_V5-1-0".
    if (runtimeRead) {
        MakeVersionText(m_info.major, m_info.minor1, m_info.minor2, m_info.versionText);
        MakeConfigName(m_info.controllerName, m_info.versionText, m_info.configName);
    }
    // CYCLE_TIME_US must be present, whereas a missing CTSEG key falls back to "ON".
    if (!runtimeRead || !read(u"Vx_WORKBENCH", u"CYCLE_TIME_US", u"", m_info.cycleTime) ||
        !read(u"Vx_WORKBENCH", u"CTSEG", u"ON", m_info.ctseg)) {
        m_strError = u"No information found in file: \n\n" + path;
        return -1;
    }
    for (unsigned n = 1;; ++n) {
        std::u16string driver =
            GetProfileStringW(u"Vx_DDK_SUPPORT", u"DDK" + Number(n), u"", path, kValueBuffer);
        if (driver.empty()) break;
        m_info.supportedDrivers.push_back(std::move(driver));
    }
    m_bLoaded = true;
    return 0;
}

void CProjectWizard::MakeVersionText(const std::u16string& major, const std::u16string& minor1,
                                     const std::u16string& minor2, std::u16string& text) {
    text = u"V" + major + u"-" + minor1 + u"-" + minor2;
}

void CProjectWizard::MakeConfigName(const std::u16string& controller, const std::u16string& version,
                                    std::u16string& text) {
    text = version.empty() ? controller : controller + u"_" + version;
}

int CProjectWizard::FindStoredConfig() const {
    return Contains(m_configs, m_info.configName) ? 1 : 0;
}

int CProjectWizard::IsControllerListed() const {
    return Contains(m_controllers, m_info.controllerName) ? 1 : 0;
}

int CProjectWizard::AddDetectedController() {
    // Added before the key is formed, so the new size is the next number: after three controllers
    // the key is CTRL4. LoadControllerList stops at a gap, so the numbering must stay unbroken.
    m_controllers.push_back(m_info.controllerName);
    // The list file keeps a detected controller for the next runs, however short the list is.
    const bool written =
        WriteProfileStringW(u"CONTROLLER", u"CTRL" + Number(static_cast<unsigned>(m_controllers.size())),
                            m_info.controllerName, m_strControllerListFile);
    return written ? 0 : -1;
}

int CProjectWizard::GetControllerIndex(const std::u16string& name) const {
    return IndexOf(m_controllers, name);
}

// m_versions has to hold the versions of the same controller, so SelectController comes first.
int CProjectWizard::GetVersionIndex() const {
    return IndexOf(m_versions, m_info.versionText);
}

int CProjectWizard::PrepareTempFolder() {
    const std::string work = ToUtf8(m_strWorkFolder);
    const platform::FileError created = platform::CreateFolder(work);
    // An error counts only when the folder is not there, so one left over from an earlier run is
    // reused.
    if (created != platform::FileError::None && !platform::FolderExists(work)) return -1;
    // Empties an earlier download, so its content cannot be read as the result of a new one, and
    // proves that the folder can be written.
    return platform::WriteTextFile(ToUtf8(m_strDownloadTarget), "") == platform::FileError::None ? 0 : -1;
}

void CProjectWizard::DeleteTempFolder() {
    CFileTreeOps().DeletePath(m_strWorkFolder);
}

// Lists the installed drivers that m_info does not name as supported, so ReadPlatformConfig must
// have read the matching file before. With drivers A, B and C and only B supported, the section
// becomes DDK1=A and DDK2=C.
bool CProjectWizard::RewriteUnsupportedDrivers(const std::u16string& file) {
    // Without this, a shorter new list would leave old higher-numbered keys behind.
    DeleteProfileSectionW(u"DDKUNSUP", file);
    unsigned counter = 1;
    for (const std::u16string& driver : m_iodDrivers) {
        if (Contains(m_info.supportedDrivers, driver)) continue;
        if (!WriteProfileStringW(u"DDKUNSUP", u"DDK" + Number(counter), driver, file)) return false;
        ++counter;
    }
    return true;
}

int CProjectWizard::StoreDetectedConfig() {
    if (!m_bLoaded || !IsDetectedConfigSafe()) return -1;
    const std::u16string fileName = u"/" + m_info.configName + u".cfg";
    const std::u16string workCopy = m_strWorkFolder + fileName;
    // The driver section is edited in a work copy, so the configuration folder receives the file
    // after both earlier steps have succeeded.
    const bool stored = platform::CopyFile(ToUtf8(m_strDownloadTarget), ToUtf8(workCopy), false) ==
                            platform::FileError::None &&
                        RewriteUnsupportedDrivers(workCopy) &&
                        platform::CopyFile(ToUtf8(workCopy), ToUtf8(m_strConfigFolder + fileName), false) ==
                            platform::FileError::None;
    // Deletes the download along with the work copy, so storing again needs a new download.
    DeleteTempFolder();
    if (!stored) return -1;
    LoadConfigList();
    return 0;
}

// Stops at the first failure, leaving the files already renewed in place. Afterwards m_info holds
// the last controller read, not the user's choice.
int CProjectWizard::RefreshControllerConfigs() {
    if (PrepareTempFolder() != 0) return -1;
    for (const std::u16string& controller : m_controllers) {
        if (controller == kNotSelected) continue;
        const std::u16string fileName = u"/" + controller + u".cfg";
        const std::u16string workCopy = m_strWorkFolder + fileName;
        // The order matters: ReadPlatformConfig loads this file's supported drivers, which
        // RewriteUnsupportedDrivers then compares with the installed ones.
        const bool refreshed = platform::CopyFile(ToUtf8(m_strFactoryConfigFolder + fileName),
                                                  ToUtf8(workCopy), false) == platform::FileError::None &&
                               ReadPlatformConfig(workCopy) == 0 && RewriteUnsupportedDrivers(workCopy) &&
                               platform::CopyFile(ToUtf8(workCopy), ToUtf8(m_strConfigFolder + fileName),
                                                  false) == platform::FileError::None;
        if (!refreshed) {
            DeleteTempFolder();
            return -1;
        }
    }
    DeleteTempFolder();
    return 0;
}

int CProjectWizard::DownloadPlatformConfig(const std::u16string& ipAddress, const std::u16string& port) {
    const std::string device = ToUtf8(ipAddress + u":" + port);
    int result = Q7MW_FTOpen(device.c_str(), 10000, "?", "Q7LNK7.DLL");
    // Receiving and closing need a successful open; result keeps the outcome of the transfer past
    // the close.
    if (result == 0) {
        result = Q7MW_FTReceive(ToUtf8(m_strDownloadTarget).c_str(), ToUtf8(kDownloadName).c_str());
        Q7MW_FTClose();
    }
    return result;
}

std::u16string CProjectWizard::FormatDownloadError(int code, const std::u16string& ipAddress,
                                                   const std::u16string& port) {
    const std::u16string header = u"***Error (" + Number(static_cast<unsigned>(code)) + u") ***";
    const char* message = Q7MW_GetMessage(code);
    // A null message becomes an empty text, because a std::string may not be built from a null
    // pointer.
    const std::u16string text = ToUtf16(message != nullptr ? message : "");
    if (code == Q7MW_ERR_NO_CONNECTION)
        return header + u"\n" + text +
               u":\nFailed connection to remote device.\n\nPossible causes:\n   -Incorrect IP address or "
               u"port "
               u"number\n    (" +
               ipAddress + u" : " + port +
               u")\n   -Remote Vextral runtime is not running\n   -Faulty cabling";
    if (code == Q7MW_ERR_FILE_NOT_FOUND)
        return header + u"\n" + text + u"\nConfiguration file \"" + kDownloadName +
               u"\" not found.\n\nPossible causes:\n   -Template download function not supported by older "
               u"runtime versions";
    return header + u"\n" + text + u":";
}

int CProjectWizard::ReadDownloadedConfig() {
    if (ReadPlatformConfig(m_strDownloadTarget) == 0 && IsDetectedConfigSafe()) return 0;
    // Needed when the file was read but its names were refused: m_bLoaded is true by then. The
    // general text below also replaces the one from ReadPlatformConfig.
    m_bLoaded = false;
    m_strError = u"Downloaded configuration file is not supported!";
    return -1;
}

// Tests the parts that go into the configuration name and so into a file path. The kNotSelected
// text is refused because elsewhere it marks that no controller is chosen.
bool CProjectWizard::IsDetectedConfigSafe() const {
    return m_info.controllerName != kNotSelected && IsPlainName(m_info.controllerName) &&
           IsPlainName(m_info.major) && IsPlainName(m_info.minor1) && IsPlainName(m_info.minor2);
}

} // namespace wizard
