#pragma once
// The wizard engine: the controllers a new project can target, their configuration files, the download of
// a controller's own description through the middleware, and the creation of the project with its files
// and database properties. It lives for one run of the wizard. Operations answer 0 for success and -1 for
// failure with GetErrorText() set, unless stated otherwise; nothing throws past them but std::bad_alloc.
// All texts are UTF-16; names of controllers, configurations, versions and drivers compare exactly.
#include <host_api/Q7DBSrv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wizard {

// What a controller configuration file says; always the file read last.
struct PlatformRuntimeInfo {
    std::u16string controllerName; // CONTROLLER_NAME
    std::u16string configName;     // controllerName + "_" + versionText
    std::u16string versionText;    // "V" MAJOR "-" MINOR1 "-" MINOR2
    std::u16string major;
    std::u16string minor1;
    std::u16string minor2;
    std::u16string os;
    std::u16string date;
    std::u16string cycleTime; // CYCLE_TIME_US
    std::u16string ctseg;
    std::vector<std::u16string> supportedDrivers; // Vx_DDK_SUPPORT in file order
};

// The choices of the settings dialog that the Finish sequence works with.
struct FinishChoices {
    std::u16string controller;
    std::u16string version;   // "-" for the factory configuration
    int languagePosition = 0; // position in GetLanguageList(), -1 for none
    bool release = true;
    std::u16string ipAddress;
    std::u16string port;
};

enum class FinishOutcome {
    Finished, // the dialog ends with OK
    StayOpen, // the project folder could not be made; the user may try again
    Stopped,  // a failure removed the new project folder again; the dialog ends as cancelled
};

class CProjectWizard {
  public:
    static constexpr const char16_t* kNotSelected = u"Not Selected";
    static constexpr const char16_t* kDownloadName = u"platform.cfg";

    CProjectWizard() = default;
    ~CProjectWizard(); // closes the project database if a step left it open
    CProjectWizard(const CProjectWizard&) = delete;
    CProjectWizard& operator=(const CProjectWizard&) = delete;

    // Reads the host's folders and fills every list; -1 (with every list empty) when the data folder is
    // not named in Q7ROOT.INI.
    int InitWizard(const std::u16string& projectName, const std::u16string& parentFolder);
    void SetProjectLocation(const std::u16string& projectName, const std::u16string& parentFolder);
    int ReadRootFolders();
    int LoadControllerList(); // -1 when the list is empty
    int LoadConfigList();
    int LoadIodDriverList();
    void LoadLanguageList();

    // Rebuilds the version list: "-" and every stored configuration of that controller.
    int SelectController(const std::u16string& name);
    // Fills the platform runtime information; sets the loaded flag only for a complete file.
    int ReadPlatformConfig(const std::u16string& path);
    static void MakeVersionText(const std::u16string& major, const std::u16string& minor1,
                                const std::u16string& minor2, std::u16string& text);
    static void MakeConfigName(const std::u16string& controller, const std::u16string& version,
                               std::u16string& text);
    int FindStoredConfig() const;   // 1 when the read configuration is in the configuration list
    int IsControllerListed() const; // 1 when the read controller is in the controller list
    int AddDetectedController();    // 0 when also written to the controller list file
    int GetControllerIndex(const std::u16string& name) const; // 0 when absent
    int GetVersionIndex() const;                              // 0 when absent

    int PrepareTempFolder();
    void DeleteTempFolder();
    int StoreDetectedConfig();
    int RefreshControllerConfigs();

    // Fetches "platform.cfg" from the device into the download target: 0, or the middleware's error code.
    int DownloadPlatformConfig(const std::u16string& ipAddress, const std::u16string& port);
    // The message shown for a failed download with this result code.
    static std::u16string FormatDownloadError(int code, const std::u16string& ipAddress,
                                              const std::u16string& port);
    // Reads the download target as a detected configuration. Refuses ("Downloaded configuration file is not
    // supported!") a file that is incomplete or whose names cannot serve as file names and properties.
    int ReadDownloadedConfig();
    // Whether the read controller name and version parts may become file names and project property 9.
    bool IsDetectedConfigSafe() const;

    int CreateProjectFolder(); // 0, 3 (folder not made) or 4 (template not copied)
    // 0, -1 (error text set), 2 (PAC I/O folders not listed) or 4 (PAC I/O folder not copied).
    int CreateWizardProject(const std::u16string& controller, const std::u16string& version);
    int CreateMainProgram(int position);
    int WriteProjectSettings(bool release, const std::u16string& ipAddress, const std::u16string& port);
    int OpenProjectDb(const std::string& projectFolderUtf8);
    void CloseProjectDb();

    // The Finish sequence of the settings dialog; shows its failures as message boxes owned by owner.
    FinishOutcome RunFinishSequence(const FinishChoices& choices, std::intptr_t owner = 0);

    const std::u16string& GetErrorText() const { return m_strError; }
    const std::u16string& GetDataFolder() const { return m_strDataFolder; }
    const std::u16string& GetHostFolder() const { return m_strHostFolder; }
    const std::u16string& GetProjectFolder() const { return m_strProjectFolder; }
    const std::u16string& GetFactoryConfigFolder() const { return m_strFactoryConfigFolder; }
    const std::u16string& GetConfigFolder() const { return m_strConfigFolder; }
    const std::u16string& GetWorkFolder() const { return m_strWorkFolder; }
    const std::u16string& GetDownloadTarget() const { return m_strDownloadTarget; }
    const std::u16string& GetLastOnline() const { return m_strLastOnline; }
    const std::u16string& GetHostLanguage() const { return m_strHostLanguage; }
    const std::vector<std::u16string>& GetControllerList() const { return m_controllers; }
    const std::vector<std::u16string>& GetConfigList() const { return m_configs; }
    const std::vector<std::u16string>& GetVersionList() const { return m_versions; }
    const std::vector<std::u16string>& GetLanguageList() const { return m_languages; }
    const std::vector<std::u16string>& GetIodDriverList() const { return m_iodDrivers; }
    const PlatformRuntimeInfo& GetPlatformInfo() const { return m_info; }
    bool IsLoaded() const { return m_bLoaded; }
    void ClearLoaded() { m_bLoaded = false; }

  private:
    // Writes DDKUNSUP of file from the installed drivers that the read configuration does not support.
    bool RewriteUnsupportedDrivers(const std::u16string& file);
    // Base names (less their last 4 characters) of the files in folder.
    static void ListFileBaseNames(const std::u16string& folder, std::vector<std::u16string>& names);
    int LanguageCode(int position) const;

    std::u16string m_strDataFolder;
    std::u16string m_strHostFolder;
    std::u16string m_strProjectName;
    std::u16string m_strParentFolder;
    std::u16string m_strProjectFolder;
    std::u16string m_strControllerListFile;
    std::u16string m_strTemplateFolder;
    std::u16string m_strFactoryConfigFolder;
    std::u16string m_strHostSettingsFile;
    std::u16string m_strConfigFolder;
    std::u16string m_strWorkFolder;
    std::u16string m_strDownloadTarget;
    std::u16string m_strError;
    std::u16string m_strLastOnline;
    std::vector<std::u16string> m_controllers;
    std::vector<std::u16string> m_configs;
    std::vector<std::u16string> m_versions;
    std::vector<std::u16string> m_languages;
    std::vector<int> m_languageCodes; // beside m_languages
    std::vector<std::u16string> m_iodDrivers;
    Q7DB_HCONN m_hConn = 0;
    Q7DB_HPROJECT m_hProject = 0;
    std::u16string m_strHostLanguage = u"USA";
    PlatformRuntimeInfo m_info;
    bool m_bLoaded = false;
};

} // namespace wizard
