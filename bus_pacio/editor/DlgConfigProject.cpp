// The editor dialog and its project: the database connections, the task check, the controller platform
// and the module pictures.
#include "DlgConfig.h"

#include <cstdlib>

#include "EditorIds.h"
#include "GDIWrapApi.h"
#include "PacIoListTerminal.h"
#include "PluginFolder.h"
#include "ProjectSession.h"
#include "platform/MessageBox.h"
#include "platform/ui/Bitmap.h"

using namespace platform;

// The project was opened through the connection, so it is closed while that connection still
// exists. Both handles then go to 0, which makes a repeated call skip them.
void CQ7DlgConfig::CloseProjectConnections() {
    if (m_hEventProject) Q7DB_CloseProject(m_hEventConnection, m_hEventProject);
    if (m_hEventConnection) Q7DB_Disconnect(m_hEventConnection);
    m_hEventProject = 0;
    m_hEventConnection = 0;
    m_dbVars.CloseDatabase();
}

// The old project is let go before the new path reaches the database, the grid and the property
// list. The path must be stored before GetProjectTaskNumber runs, because that method reads it
// from the member. The result is 1 even if no event connection comes up.
int CQ7DlgConfig::ApplyProjectPath(const std::string& path) {
    CloseProjectConnections();
    m_dbVars.OpenDatabase(path);
    m_strProjectPath = path;
    m_grid.SendCommand("SetProjectPath", {path});
    m_propertyList.SendCommand("SetProjectPath", {path});
    m_hEventConnection = Q7DB_Connect(GetSafeHwnd(), WM_PROJECT_EVENT, 0, 0, "PACIO_Event");
    if (m_hEventConnection) {
        m_hEventProject = Q7DB_OpenProject(m_hEventConnection, path.c_str());
        // A connection whose project does not open is given up, so from here on both handles are
        // set or both are 0.
        if (!m_hEventProject) {
            Q7DB_Disconnect(m_hEventConnection);
            m_hEventConnection = 0;
        }
    }
    const int task = GetProjectTaskNumber();
    // Task 1 passes, and so does 0, the answer when the task cannot be read. Task 2 disables and
    // hides the dialog, then shows the message.
    if (task > 1) {
        EnableWindow(false);
        ShowWindow(SW_HIDE);
        platform::MessageBox(GetSafeHwnd(), "PAC I/O cannot be used in Task" + std::to_string(task) + ".",
                             "Message", MB_OK | MB_ICONEXCLAMATION);
    }
    return 1;
}

// Both properties must have text, although only the first one supplies the number.
int CQ7DlgConfig::GetProjectTaskNumber() {
    CPacIoProjectSession session(m_strProjectPath, 2024, "PACIO");
    if (!session.IsOpen()) return 0;
    const std::string task = session.Property(23);
    const std::string other = session.Property(24);
    if (task.empty() || other.empty()) return 0;
    return std::atoi(task.c_str());
}

std::string CQ7DlgConfig::ReadPlatformName() {
    return ReadControllerPlatform(m_strProjectPath, "/CONFIG/");
}

HBITMAP CQ7DlgConfig::LoadModuleBitmap(const std::string& model) {
    LoadProfileCatalog();
    const std::string folder = GetPacIoPluginFolder();
    std::string file;
    const CModule* controllerSlot = m_slotView.GetSlotItem(0);
    // An empty slot is drawn with the cover of the platform that the controller in slot 0 belongs
    // to.
    if (model == "EMPTY" && controllerSlot && controllerSlot->m_pModule) {
        if (const CQ7Terminal* profile = FindProfile(controllerSlot->m_pModule->GetModelName()))
            file = folder + "PACIOBITMAP/" + profile->m_strPlatform + "_cover.bmp";
    }
    // EMPTY also ends up here when slot 0 has no module or its model has no profile.
    if (file.empty()) {
        const std::string* picture = GetProfilePicture(model);
        file = folder + (picture ? *picture : std::string());
    }
    if (Q7GDI_LoadBitmap_t load = GetGDIWrapApi().LoadBitmapFunction()) return load(file.c_str());
    return LoadBitmapFile(file);
}
