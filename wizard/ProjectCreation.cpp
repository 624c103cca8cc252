// The project-creation steps of the wizard engine: project folder, template, PAC I/O folder, database
// properties, first program and the project's option files.
#include "ProjectWizard.h"

#include "FileTreeOps.h"
#include "Utf16.h"
#include "WideProfile.h"

#include <platform/Files.h>
#include <platform/MessageBox.h>
#include <platform/Path.h>

namespace wizard {

namespace {

struct LanguageChoice {
    const char16_t* label;
    const char* editor; // the editor library that must be in the host program folder; null: always there
    int code;
};

constexpr LanguageChoice kLanguages[] = {
    {u"FBD: Function Block Diagram", nullptr, Q7DB_LANG_FBD},
    {u"ST: Structured Text", "Z6EditST.dll", Q7DB_LANG_ST},
    {u"LD: Ladder Diagram - Grid Editor", "Z6EditLD.dll", Q7DB_LANG_LD},
    {u"SFC: Sequential Function Chard - Grid Editor", "Z6EditSFC.dll", Q7DB_LANG_SFC},
};

constexpr const char* kMessageCaption = "Q7ToolsPWZVextral";

} // namespace

// Fills two parallel lists, labels and codes, which must stay the same length because one position
// indexes both. ReadRootFolders has to run first: the library name is appended straight to
// m_strHostFolder, which must end in a separator.
void CProjectWizard::LoadLanguageList() {
    m_languages.clear();
    m_languageCodes.clear();
    for (const LanguageChoice& language : kLanguages) {
        if (language.editor != nullptr &&
            !platform::FileExists(platform::ToNativePath(ToUtf8(m_strHostFolder) + language.editor)))
            continue;
        m_languages.push_back(language.label);
        m_languageCodes.push_back(language.code);
    }
}

// position counts the listed languages, not kLanguages: with Z6EditLD.dll present but no
// Z6EditST.dll, position 1 is the ladder diagram. 0 is returned for a position outside the list.
int CProjectWizard::LanguageCode(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_languageCodes.size()) return 0;
    return m_languageCodes[static_cast<std::size_t>(position)];
}

int CProjectWizard::CreateProjectFolder() {
    // The folder must exist before the copy, as CopyPath refuses to copy a folder to a missing
    // one. On 3 nothing is deleted, because this call did not make the folder.
    if (platform::CreateFolder(ToUtf8(m_strProjectFolder)) != platform::FileError::None) return 3;
    if (!CFileTreeOps().CopyPath(m_strTemplateFolder, m_strProjectFolder)) {
        CFileTreeOps().DeletePath(m_strProjectFolder);
        return 4;
    }
    return 0;
}

// Returns 0 on success or when no controller is chosen, -1 for a configuration or database
// failure, 2 and 4 for the PAC I/O folder. The folder made by CreateProjectFolder stays after a
// failed configuration read and after 2; the other failures try to delete it.
int CProjectWizard::CreateWizardProject(const std::u16string& controller, const std::u16string& version) {
    m_bLoaded = false;
    if (controller == kNotSelected) return 0;

    std::u16string configName;
    MakeConfigName(controller, version == u"-" ? std::u16string() : version, configName);
    // Fills m_info, from which the cycle time, CTSEG and configuration name are written below.
    // Controller "X7" with version "V5-1-0" reads "X7_V5-1-0.cfg".
    if (ReadPlatformConfig(m_strConfigFolder + u"/" + configName + u".cfg") != 0) return -1;

    const std::u16string pacIoRoot = m_strDataFolder + u"/Halvren/IO/PAC";
    platform::FileError listError = platform::FileError::None;
    const auto entries = platform::ListFolder(ToUtf8(pacIoRoot), "*", &listError);
    if (listError != platform::FileError::None) {
        // The host shows the engine's error text for every failure, so this one gets a text of its own.
        m_strError = u"Failed to read the PAC I/O folder \"" + pacIoRoot + u"\"";
        return 2;
    }
    for (const platform::FolderEntry& entry : entries) {
        if (entry.name.empty() || entry.name[0] == '.') continue;
        const std::u16string name = ToUtf16(entry.name);
        // A controller whose folder or marker file is not there is no error: the loop ends without
        // copying.
        if (name != controller ||
            !platform::FileExists(ToUtf8(pacIoRoot + u"/" + name + u"/__Q7BusPacIo.cfg")))
            continue;
        if (!CFileTreeOps().CopyPath(pacIoRoot + u"/" + controller, m_strProjectFolder)) {
            m_strError = u"Failed to copy the PAC I/O folder \"" + pacIoRoot + u"/" + controller + u"\"";
            CFileTreeOps().DeletePath(m_strProjectFolder);
            return 4;
        }
        break;
    }

    const std::string projectFolder = ToUtf8(m_strProjectFolder);
    m_hConn = Q7DB_Connect(0, 0, 0, 0, "MyPrjWizrd");
    if (m_hConn != 0) {
        m_hProject = Q7DB_OpenProject(m_hConn, projectFolder.c_str());
        if (m_hProject == 0) {
            Q7DB_Disconnect(m_hConn);
            m_hConn = 0;
        }
    }
    bool stored = Q7DB_SetProperty(m_hConn, m_hProject, m_hProject, 9, ToUtf8(configName).c_str()) == 0;
    stored =
        stored && Q7DB_SetProperty(m_hConn, m_hProject, m_hProject, 1, ToUtf8(m_info.cycleTime).c_str()) == 0;
    // The database is closed before the option file is written and before a failed project's
    // folder is deleted, as Windows normally refuses to delete files that are held open.
    CloseProjectDb();
    if (stored) {
        const std::u16string options = m_strProjectFolder + u"/appli.CPO";
        WriteProfileStringW(u"OPTIONS", u"CTSEG", m_info.ctseg, options);
        WriteProfileStringW(u"TARGETCODE", u"COMMENT",
                            u"Halvren " + m_info.configName + u" runtime (Intel like byte ordering)",
                            options);
        return 0;
    }
    m_strError = u"Failed to set the \"appli.q7p\" file";
    CFileTreeOps().DeletePath(m_strProjectFolder);
    return -1;
}

int CProjectWizard::OpenProjectDb(const std::string& projectFolderUtf8) {
    // Lets go of a connection still held, whose handles would otherwise be overwritten and lost.
    CloseProjectDb();
    m_hConn = Q7DB_Connect(0, 0, 0, 0, "MyPrjWizrd");
    if (m_hConn == 0) return -1;
    m_hProject = Q7DB_OpenProject(m_hConn, projectFolderUtf8.c_str());
    if (m_hProject == 0) {
        Q7DB_Disconnect(m_hConn);
        m_hConn = 0;
        return -1;
    }
    return 0;
}

// The project is closed while its connection still exists. Zeroed handles make a repeated call do
// nothing, which OpenProjectDb and the destructor rely on.
void CProjectWizard::CloseProjectDb() {
    if (m_hProject != 0) Q7DB_CloseProject(m_hConn, m_hProject);
    if (m_hConn != 0) Q7DB_Disconnect(m_hConn);
    m_hProject = 0;
    m_hConn = 0;
}

int CProjectWizard::CreateMainProgram(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= m_languages.size()) return -1;
    OpenProjectDb(ToUtf8(m_strProjectFolder));
    const int code = LanguageCode(position);
    // The two calls report in opposite ways: 0 from Q7DB_CanCreateProgram means go ahead, while 0
    // from Q7DB_CreateProgram means failure.
    if (Q7DB_CanCreateProgram(m_hConn, m_hProject, code, 1, 0, "Main") != 0) {
        CloseProjectDb();
        return -1;
    }
    const int created = Q7DB_CreateProgram(m_hConn, m_hProject, code, 1, 0, "Main");
    CloseProjectDb();
    return created != 0 ? 0 : -1;
}

int CProjectWizard::WriteProjectSettings(bool release, const std::u16string& ipAddress,
                                         const std::u16string& port) {
    WriteProfileStringW(u"OPTIONS", u"DEBUG", release ? u"OFF" : u"ON", m_strProjectFolder + u"/appli.CPO");
    WriteProfileStringW(u"SETTINGS", u"SETONLINE", ipAddress + u":" + port,
                        m_strProjectFolder + u"/Q7DBXS.INI");
    return 0;
}

FinishOutcome CProjectWizard::RunFinishSequence(const FinishChoices& choices, std::intptr_t owner) {
    const auto show = [&](const std::u16string& text) {
        platform::MessageBox(owner, ToUtf8(text), kMessageCaption, platform::MB_ICONERROR);
    };
    // "-" is the first entry that SelectController puts in the version list and means no version.
    const std::u16string version = choices.version == u"-" ? std::u16string() : choices.version;

    // Runs first so that CreateWizardProject reads the renewed files. It also overwrites m_info,
    // which CreateWizardProject then reads afresh for the chosen controller.
    RefreshControllerConfigs();
    switch (CreateProjectFolder()) {
    case 3:
        show(u"Failed to create the project directory.");
        return FinishOutcome::StayOpen;
    case 4:
        show(u"Failed to copy project template.");
        return FinishOutcome::StayOpen;
    default:
        break;
    }
    if (CreateWizardProject(choices.controller, version) != 0) {
        // A failure that leaves the folder in place is reported, and the sequence still goes on to
        // the main program and the settings.
        show(m_strError);
        // With the project folder gone there is no project to report as made.
        if (!platform::FolderExists(ToUtf8(m_strProjectFolder))) return FinishOutcome::Stopped;
    }
    if (CreateMainProgram(choices.languagePosition) != 0) show(u"Failed to select programming language");
    WriteProjectSettings(choices.release, choices.ipAddress, choices.port);
    return FinishOutcome::Finished;
}

} // namespace wizard
