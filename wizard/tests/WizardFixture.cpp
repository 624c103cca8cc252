#include "WizardFixture.h"

#include "Q7DBStandin.h"
#include "Q7MWStandin.h"

#include <platform/MessageBox.h>

#include <cstdlib>

namespace wizard_test {

std::vector<std::string> N(const std::vector<std::u16string>& list) {
    std::vector<std::string> out;
    for (const auto& item : list)
        out.push_back(N(item));
    return out;
}

std::string ConfigText(const std::string& controller, const std::string& major, const std::string& minor1,
                       const std::string& minor2, const std::string& extra) {
    return "[Vx_RUNTIME]\r\nCONTROLLER_NAME=" + controller + "\r\nMAJOR=" + major + "\r\nMINOR1=" + minor1 +
           "\r\nMINOR2=" + minor2 +
           "\r\nDATE=2025-01-02\r\nOS=VxOS\r\n[Vx_WORKBENCH]\r\nCYCLE_TIME_US=4000\r\n" + extra;
}

void WizardFixture::SetUp() {
    // The value is copied because setenv below may invalidate the pointer. The flag tells an unset
    // variable from one set to an empty string, so TearDown can restore either.
    if (const char* dir = std::getenv("Q7_HOST_DIR")) {
        m_hadHostDir = true;
        m_savedHostDir = dir;
    }
    tree.MakeFolder("host");
    tree.MakeFolder("data");
    ::setenv("Q7_HOST_DIR", tree.Path("host").c_str(), 1);
    platform::ResetMessageBoxes();
    Q7DBSTANDIN_Reset();
    Q7MWSTANDIN_Reset();
}

// Runs before the tree member is destroyed, so the variable stops naming the host folder before
// that folder is deleted.
void WizardFixture::TearDown() {
    if (m_hadHostDir)
        ::setenv("Q7_HOST_DIR", m_savedHostDir.c_str(), 1);
    else
        ::unsetenv("Q7_HOST_DIR");
    platform::ResetMessageBoxes();
    Q7DBSTANDIN_Reset();
    Q7MWSTANDIN_Reset();
}

void WizardFixture::WriteRoot() {
    WriteHost("Q7ROOT.INI", "[ROOT]\r\nDATA=" + tree.Path("data") + "\r\n");
    WriteData("Q7.INI", "[LANGUAGE]\r\nLg=GER\r\n[SETTINGS]\r\nSETONLINE=192.168.0.7:502\r\n");
    tree.MakeFolder("data/Halvren");
}

// Keys count from 1: {"VX1010", "Not Selected"} gives CTRL1=VX1010 and CTRL2=Not Selected. An
// empty list leaves just the section header.
void WizardFixture::WriteControllerList(const std::vector<std::string>& names) {
    std::string text = "[CONTROLLER]\r\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += "CTRL" + std::to_string(i + 1) + "=" + names[i] + "\r\n";
    WriteData("Halvren/Controller.cfg", text);
}

// Calls WriteRoot itself, so a test needs no separate call. Files written here can be replaced
// afterwards by another WriteData with the same path.
void WizardFixture::WriteInstallation() {
    WriteRoot();
    WriteControllerList({"VX1010", "Not Selected"});
    const std::string factory = ConfigText("VX1010", "1", "4", "2",
                                           "CTSEG=OFF\r\n[Vx_DDK_SUPPORT]\r\nDDK1=MTSH\r\n[Vx_PACIO]\r\n"
                                           "PLATFORM_NAME=VXA\r\n");
    WriteData("Halvren/CONFIG/VX1010.cfg", factory);
    // The same text goes to both places, so the two configurations start out identical.
    WriteData("CONFIG/VX1010.cfg", factory);
    WriteData("Halvren/Template/Default/appli.CPO", "[OPTIONS]\r\nWARNINGS=ON\r\n");
    WriteData("Halvren/Template/Default/doc/readme.txt", "template");
    // The database is registered under the template's full path. A failure here ends this method,
    // leaving out the files below.
    ASSERT_EQ(Q7DBSTANDIN_CreateProject(DataPath("Halvren/Template/Default").c_str()), 1);
    WriteData("Halvren/IO/PAC/VX1010/__Q7BusPacIo.cfg", "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n");
    WriteData("Halvren/IO/PAC/VX1010/modules/extra.ini", "x");
    WriteHost("IOD/MTSH.iod", "");
    WriteHost("IOD/CANOPEN.iod", "");
    tree.MakeFolder("parent");
}

int WizardFixture::Init(wizard::CProjectWizard& engine) {
    return engine.InitWizard(u"Proj", U(tree.Path("parent")));
}

std::vector<std::string> WizardFixture::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::GetMessageBoxRecords())
        texts.push_back(box.text);
    return texts;
}

} // namespace wizard_test
