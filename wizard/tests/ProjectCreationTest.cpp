// Project creation: the Finish sequence against a fixture installation and the database stand-in.
#include "WizardFixture.h"

#include "Q7DBStandin.h"

#include <platform/ProfileString.h>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using wizard::CProjectWizard;
using wizard::FinishChoices;
using wizard::FinishOutcome;
using namespace wizard_test;

class ProjectCreationTest : public WizardFixture {
  protected:
    void SetUp() override {
        // Overriding SetUp hides the base version and googletest does not chain the two, so the
        // base has to be called here.
        WizardFixture::SetUp();
        WriteInstallation();
    }
    // Position 0 is the first entry of the engine's language list, and "-" is the version entry
    // that names no particular stored configuration.
    FinishChoices Choose(const std::string& controller, const std::string& version = "-") {
        FinishChoices choices;
        choices.controller = U(controller);
        choices.version = U(version);
        choices.languagePosition = 0;
        choices.release = true;
        choices.ipAddress = u"10.0.0.5";
        choices.port = u"1100";
        return choices;
    }
    // A null answer becomes "(none)", since building a std::string from null is undefined. It also
    // keeps an absent property distinct from an empty one.
    std::string Property(int number) {
        const char* text = Q7DBSTANDIN_GetProjectProperty(ProjectPath().c_str(), number);
        return text != nullptr ? text : "(none)";
    }
    // One line per program with tab-separated fields. An empty text means a project without
    // programs, which "(none)" keeps apart from a null answer.
    std::string Programs() {
        const char* text = Q7DBSTANDIN_GetPrograms(ProjectPath().c_str());
        return text != nullptr ? text : "(none)";
    }
    // The default "(none)" separates a key that was not written from one stored as OFF; the test
    // without a controller depends on that.
    std::string Cpo(const char* section, const char* key) {
        return platform::GetPrivateProfileString(section, key, "(none)", ProjectPath("appli.CPO"));
    }
    CProjectWizard engine;
};

TEST_F(ProjectCreationTest, ProjectForAChosenController) {
    ASSERT_EQ(Init(engine), 0);
    ASSERT_EQ(engine.RunFinishSequence(Choose("VX1010")), FinishOutcome::Finished);
    EXPECT_THAT(MessageTexts(), IsEmpty());

    // This file and extra.ini lie in subfolders, so a copy that took only the top level would fail
    // here.
    EXPECT_EQ(tree.ReadFile("parent/Proj/doc/readme.txt"), "template");
    EXPECT_TRUE(tree.Exists("parent/Proj/__Q7BusPacIo.cfg"));
    EXPECT_EQ(tree.ReadFile("parent/Proj/modules/extra.ini"), "x");
    EXPECT_EQ(Property(9), "VX1010");
    EXPECT_EQ(Property(1), "4000");
    // Language position 0 gives the 4; position 1 gives an 8 in the language list test below.
    EXPECT_EQ(Programs(), "Main\t4\t1\t0\n");
    EXPECT_EQ(Cpo("OPTIONS", "WARNINGS"), "ON");
    EXPECT_EQ(Cpo("OPTIONS", "CTSEG"), "OFF");
    EXPECT_EQ(Cpo("OPTIONS", "DEBUG"), "OFF");
    // The version comes from the configuration file's own fields, 1, 4 and 2, although the choice
    // was "-".
    EXPECT_EQ(Cpo("TARGETCODE", "COMMENT"), "Halvren VX1010_V1-4-2 runtime (Intel like byte ordering)");
    EXPECT_EQ(platform::GetPrivateProfileString("SETTINGS", "SETONLINE", "", ProjectPath("Q7DBXS.INI")),
              "10.0.0.5:1100");
    // Finish refreshed the listed controller's configuration first.
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK1", "", DataPath("CONFIG/VX1010.cfg")),
              "CANOPEN");
    // The wizard's connections are all closed again.
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount("MyPrjWizrd"), 0);
    // Zero open connections would also hold if nothing had ever connected; the count shows that
    // two connects took place.
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_Connect", "MyPrjWizrd"), 2);
}

// With a version chosen, property 9 holds the configuration's file name without its extension;
// with "-" it holds the bare controller name. Clearing release turns both CTSEG and DEBUG to ON.
TEST_F(ProjectCreationTest, PropertyNineNamesTheStoredVersion) {
    WriteData("CONFIG/VX1010_V1-5-0.cfg", ConfigText("VX1010", "1", "5", "0"));
    ASSERT_EQ(Init(engine), 0);
    auto choices = Choose("VX1010", "V1-5-0");
    choices.release = false;
    ASSERT_EQ(engine.RunFinishSequence(choices), FinishOutcome::Finished);
    EXPECT_EQ(Property(9), "VX1010_V1-5-0");
    EXPECT_EQ(Cpo("OPTIONS", "CTSEG"), "ON");
    EXPECT_EQ(Cpo("OPTIONS", "DEBUG"), "ON");
}

// Without a controller the steps that need its configuration are left out: bus file, properties
// and CTSEG. Main program, DEBUG and address do not depend on one and are still written.
TEST_F(ProjectCreationTest, NotSelectedGivesTheTemplateOnly) {
    ASSERT_EQ(Init(engine), 0);
    ASSERT_EQ(engine.RunFinishSequence(Choose("Not Selected")), FinishOutcome::Finished);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_FALSE(tree.Exists("parent/Proj/__Q7BusPacIo.cfg"));
    EXPECT_EQ(Property(9), "(none)");
    EXPECT_EQ(Property(1), "(none)");
    EXPECT_EQ(Programs(), "Main\t4\t1\t0\n");
    EXPECT_EQ(Cpo("OPTIONS", "CTSEG"), "(none)");
    EXPECT_EQ(Cpo("OPTIONS", "DEBUG"), "OFF");
    EXPECT_EQ(platform::GetPrivateProfileString("SETTINGS", "SETONLINE", "", ProjectPath("Q7DBXS.INI")),
              "10.0.0.5:1100");
}

// Stopped means that a project had been made and was removed again. No call to create a program
// shows that the sequence ended at the property step.
TEST_F(ProjectCreationTest, FailingPropertyWriteRemovesTheProjectAndStops) {
    ASSERT_EQ(Init(engine), 0);
    Q7DBSTANDIN_FailProperty(1, 1);
    EXPECT_EQ(engine.RunFinishSequence(Choose("VX1010")), FinishOutcome::Stopped);
    EXPECT_THAT(MessageTexts(), ElementsAre("Failed to set the \"appli.q7p\" file"));
    EXPECT_FALSE(tree.Exists("parent/Proj"));
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_CreateProgram", nullptr), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
}

// The failure comes after the connect, so the connection has to be closed on this path too.
TEST_F(ProjectCreationTest, ProjectThatDoesNotOpenGetsNoProperties) {
    ASSERT_EQ(Init(engine), 0);
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "MyPrjWizrd", 1);
    EXPECT_EQ(engine.RunFinishSequence(Choose("VX1010")), FinishOutcome::Stopped);
    EXPECT_FALSE(tree.Exists("parent/Proj"));
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
}

// Clean-up after a failure must not touch a folder that the sequence did not create, or the user's
// own files would go with it.
TEST_F(ProjectCreationTest, ExistingProjectFolderIsLeftAlone) {
    tree.WriteFile("parent/Proj/mine.txt", "mine");
    ASSERT_EQ(Init(engine), 0);
    EXPECT_EQ(engine.CreateProjectFolder(), 3);
    EXPECT_EQ(engine.RunFinishSequence(Choose("VX1010")), FinishOutcome::StayOpen);
    EXPECT_THAT(MessageTexts(), ElementsAre("Failed to create the project directory."));
    EXPECT_EQ(tree.ReadFile("parent/Proj/mine.txt"), "mine");
    EXPECT_FALSE(tree.Exists("parent/Proj/appli.CPO"));
}

// Here the folder is the sequence's own and has to go: left behind, it would make the next Finish
// fail because the folder exists.
TEST_F(ProjectCreationTest, MissingTemplateRemovesTheNewFolder) {
    TestTree::RemoveAll(DataPath("Halvren/Template"));
    ASSERT_EQ(Init(engine), 0);
    EXPECT_EQ(engine.RunFinishSequence(Choose("VX1010")), FinishOutcome::StayOpen);
    EXPECT_THAT(MessageTexts(), ElementsAre("Failed to copy project template."));
    EXPECT_FALSE(tree.Exists("parent/Proj"));
}

// The steps are called directly here. CreateWizardProject reports the failure but leaves the
// folder standing, so removing it is up to the caller.
TEST_F(ProjectCreationTest, MissingConfigurationKeepsTheProject) {
    ASSERT_EQ(Init(engine), 0);
    EXPECT_EQ(engine.CreateProjectFolder(), 0);
    EXPECT_EQ(engine.CreateWizardProject(u"VX1010", u"V9-9-9"), -1);
    EXPECT_EQ(N(engine.GetErrorText()),
              "Config file \"" + DataPath("CONFIG/VX1010_V9-9-9.cfg") + "\" not found");
    EXPECT_TRUE(tree.Exists("parent/Proj/appli.CPO"));
    EXPECT_FALSE(tree.Exists("parent/Proj/__Q7BusPacIo.cfg"));
    EXPECT_EQ(Property(9), "(none)");
}

// The folder VX3030 does not serve the controller vx3030, even where the file system ignores case.
// Lacking a bus file is no error: the answer is 0 and property 9 is still set.
TEST_F(ProjectCreationTest, PacIoFolderMustMatchExactlyAndHoldItsFile) {
    WriteControllerList({"VX1010", "vx3030", "VX4040"});
    WriteData("CONFIG/vx3030.cfg", ConfigText("vx3030", "1", "0", "0"));
    WriteData("CONFIG/VX4040.cfg", ConfigText("VX4040", "1", "0", "0"));
    WriteData("Halvren/IO/PAC/VX3030/__Q7BusPacIo.cfg", "case differs");
    WriteData("Halvren/IO/PAC/VX4040/other.cfg", "no configuration file");
    ASSERT_EQ(Init(engine), 0);
    for (const char* controller : {"vx3030", "VX4040"}) {
        SCOPED_TRACE(controller);
        ASSERT_EQ(engine.CreateProjectFolder(), 0);
        EXPECT_EQ(engine.CreateWizardProject(U(controller), u""), 0);
        EXPECT_FALSE(tree.Exists("parent/Proj/__Q7BusPacIo.cfg"));
        EXPECT_FALSE(tree.Exists("parent/Proj/other.cfg"));
        EXPECT_EQ(Property(9), controller);
        // CreateProjectFolder refuses an existing folder, so the second controller needs the path
        // free again.
        TestTree::RemoveAll(ProjectPath());
    }
}

// A missing PAC root is an error of its own, unlike a missing folder for one controller, which
// answers 0.
TEST_F(ProjectCreationTest, MissingPacIoRootAnswersTwo) {
    TestTree::RemoveAll(DataPath("Halvren/IO"));
    ASSERT_EQ(Init(engine), 0);
    ASSERT_EQ(engine.CreateProjectFolder(), 0);
    EXPECT_EQ(engine.CreateWizardProject(u"VX1010", u""), 2);
    EXPECT_FALSE(engine.GetErrorText().empty());
    EXPECT_TRUE(tree.Exists("parent/Proj"));
}

// An empty file is enough, as the list depends on the editor's presence. The chosen position
// indexes this list, so position 1 is the ladder editor.
TEST_F(ProjectCreationTest, LanguageListFollowsTheInstalledEditors) {
    WriteHost("Z6EditLD.so", "");
    ASSERT_EQ(Init(engine), 0);
    EXPECT_THAT(N(engine.GetLanguageList()),
                ElementsAre("FBD: Function Block Diagram", "LD: Ladder Diagram - Grid Editor"));
    auto choices = Choose("VX1010");
    choices.languagePosition = 1;
    ASSERT_EQ(engine.RunFinishSequence(choices), FinishOutcome::Finished);
    EXPECT_EQ(Programs(), "Main\t8\t1\t0\n");
}

// A refused program costs only the program: the message appears, yet DEBUG is still written and
// the outcome is Finished.
TEST_F(ProjectCreationTest, RefusedProgramIsReportedAndTheSequenceGoesOn) {
    ASSERT_EQ(Init(engine), 0);
    Q7DBSTANDIN_FailCall("Q7DB_CanCreateProgram", "MyPrjWizrd", 1);
    auto choices = Choose("VX1010");
    EXPECT_EQ(engine.RunFinishSequence(choices), FinishOutcome::Finished);
    EXPECT_THAT(MessageTexts(), ElementsAre("Failed to select programming language"));
    EXPECT_EQ(Programs(), "");
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
    EXPECT_EQ(Cpo("OPTIONS", "DEBUG"), "OFF");
    EXPECT_EQ(engine.CreateMainProgram(7), -1) << "a position outside the list";
}

} // namespace
