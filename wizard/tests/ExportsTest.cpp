// The plug-in as the host sees it (the staged library and its exports), its application object and its
// translated texts.
#include "LocalizedText.h"
#include "Q7ToolsPWZVextral.h"
#include "ToolsPWZVextralApp.h"
#include "WizardFixture.h"

#include <platform/MessageBox.h>
#include <platform/Module.h>
#include <platform/ui/RunningDialog.h>
#include <platform/ui/WindowManager.h>

#include "Q7DBStandin.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace wizard_test;

class PluginTest : public WizardFixture {};

TEST_F(PluginTest, StagedExportsAnswerAsTheHostExpects) {
    WriteRoot();
    // The library is loaded at run time and each export is looked up by its plain name, so a
    // renamed or missing export fails the test even though everything compiles.
    auto library = platform::Library::Load(std::string(Q7_STAGE_BIN) + "/Q7ToolsPWZVextral.so");
    ASSERT_TRUE(library);
    const auto getName = library->Get<Q7ToolsProjectWizzardGetName_t>("Q7ToolsProjectWizzardGetName");
    const auto getDescription =
        library->Get<Q7ToolsProjectWizzardGetDescription_t>("Q7ToolsProjectWizzardGetDescription");
    const auto getComment =
        library->Get<Q7ToolsProjectWizzardGetComment_t>("Q7ToolsProjectWizzardGetComment");
    const auto getImage = library->Get<Q7ToolsProjectWizzardGetImage_t>("Q7ToolsProjectWizzardGetImage");
    const auto getVersion =
        library->Get<Q7ToolsProjectWizzardGetVersion_t>("Q7ToolsProjectWizzardGetVersion");
    const auto execute =
        library->Get<Q7ToolsProjectWizzardExecuteProcess_t>("Q7ToolsProjectWizzardExecuteProcess");
    ASSERT_TRUE(getName && getDescription && getComment && getImage && getVersion && execute);

    // The host language is German, the listing texts stay English.
    EXPECT_STREQ(getName(), "Project (Vx)");
    EXPECT_STREQ(getDescription(), "Create a new Vextral project");
    EXPECT_STREQ(getComment(nullptr), "");
    EXPECT_STREQ(getComment("first"), "first");
    EXPECT_STREQ(getComment("Grüße"), "Grüße");
    EXPECT_EQ(getImage(), 0);
    EXPECT_EQ(getVersion(), 1);

    tree.WriteFile("a_file", "");
    tree.MakeFolder("parent");
    // The result is 1 when a project was made and 2 when not. A file in place of the folder and
    // null arguments count as a missing destination.
    EXPECT_EQ(execute(0, "Proj", tree.Path("missing").c_str()), 2);
    EXPECT_EQ(execute(0, "Proj", tree.Path("a_file").c_str()), 2);
    EXPECT_EQ(execute(0, nullptr, nullptr), 2);
    // A settings dialog that nobody drives ends as cancelled and makes nothing.
    EXPECT_EQ(execute(0, "Proj", tree.Path("parent").c_str()), 2);
    EXPECT_FALSE(tree.Exists("parent/Proj"));
}

TEST_F(PluginTest, StagedExportRunsTheSettingsDialog) {
    WriteInstallation();
    // The window manager is one for the whole process, and the driver set below captures captions
    // by reference. The reset at the end keeps it from being called after captions is gone.
    platform::WindowManager::Instance().Reset();
    auto library = platform::Library::Load(std::string(Q7_STAGE_BIN) + "/Q7ToolsPWZVextral.so");
    ASSERT_TRUE(library);
    const auto execute =
        library->Get<Q7ToolsProjectWizzardExecuteProcess_t>("Q7ToolsProjectWizzardExecuteProcess");
    ASSERT_TRUE(execute);
    std::vector<std::string> captions;
    // Takes the place of the user: when dialog 106 runs, it notes the caption and clicks Finish.
    // Without a driver the dialog ends as cancelled and the export returns 2.
    platform::WindowManager::Instance().SetDialogDriver(106, [&](platform::RunningDialog& d) {
        captions.push_back(d.Caption());
        d.Click(1005); // Finish
    });
    EXPECT_EQ(execute(0, "Proj", tree.Path("parent").c_str()), 1);
    EXPECT_TRUE(tree.Exists("parent/Proj/__Q7BusPacIo.cfg"));
    // The host language of the fixture is German.
    EXPECT_THAT(captions, ElementsAre("Einstellungen"));

    // A Finish whose failure removed the new project again reports no project.
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "MyPrjWizrd", 1);
    // The driver is still set and clicks Finish again, and the single planned failure hits this
    // run. The captions are compared before it, as this run adds another one.
    EXPECT_EQ(execute(0, "Proj2", tree.Path("parent").c_str()), 2);
    EXPECT_FALSE(tree.Exists("parent/Proj2"));
    platform::WindowManager::Instance().Reset();
}

TEST_F(PluginTest, MissingDestinationIsReported) {
    WriteRoot();
    wizard::CQ7ToolsPWZVextralApp app;
    EXPECT_EQ(app.ExecuteProcess(0, "Proj", tree.Path("missing").c_str()), 2);
    const auto boxes = platform::GetMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The destination folder does not exist:\n\n" + tree.Path("missing"));
    // The mask leaves only the icon bits, so the box's buttons are not checked here.
    EXPECT_EQ(boxes[0].type & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST_F(PluginTest, HostLanguageAtStartUp) {
    struct Case {
        const char* name;
        const char* root; // null: no Q7ROOT.INI
        const char* settings;
        std::vector<std::string> messages;
        const char* language;
    };
    const std::string root = "[ROOT]\r\nDATA=" + tree.Path("data") + "\r\n";
    // An absent Lg falls back to USA, but an empty one gives a message and no language. The code
    // keeps its case and is cut to nine characters: ABCDEFGHIJKL becomes ABCDEFGHI.
    const Case cases[] = {
        {"no root file", nullptr, "", {"Q7.INI directory not found"}, ""},
        {"no Lg key", root.c_str(), "[LANGUAGE]\r\n", {}, "USA"},
        {"empty Lg", root.c_str(), "[LANGUAGE]\r\nLg=\r\n", {"Q7.INI file not found"}, ""},
        {"lower case", root.c_str(), "[LANGUAGE]\r\nLg=usa\r\n", {}, "usa"},
        {"long code", root.c_str(), "[LANGUAGE]\r\nLg=ABCDEFGHIJKL\r\n", {}, "ABCDEFGHI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded boxes and the root file would carry over from row to row. Both are cleared
        // first, and only rows with a root text write the file again.
        platform::ResetMessageBoxes();
        TestTree::RemoveAll(tree.Path("host/Q7ROOT.INI"));
        if (c.root) WriteHost("Q7ROOT.INI", c.root);
        WriteData("Q7.INI", c.settings);
        wizard::CQ7ToolsPWZVextralApp app;
        // Start-up succeeds even when no language could be read; the messages tell of it, and the
        // language id is still 9.
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(MessageTexts(), c.messages);
        EXPECT_EQ(N(app.GetHostLanguage()), c.language);
        EXPECT_EQ(app.GetLanguageId(), 9);
        EXPECT_STREQ(app.GetName(), "Project (Vx)");
    }
}

TEST(LocalizedText, LooksUpOneLanguageOnly) {
    const platform::StringTable& table = wizard::WizardStringTable();
    // A marker that shows whether a lookup touched the text: a failed one must leave it alone.
    std::u16string text = u"kept";
    EXPECT_EQ(wizard::LoadStringForLanguage(table, 1013, 7, text), 0);
    EXPECT_EQ(N(text), "Erstellen Sie ein neues Vextral-Projekt");
    EXPECT_EQ(wizard::LoadStringForLanguage(table, 1014, 7, text), 0);
    EXPECT_EQ(N(text), "Projekt (Vx)");
    // German of Germany (1031) has no table of its own: no fallback to German or English.
    text = u"kept";
    EXPECT_EQ(wizard::LoadStringForLanguage(table, 1013, 1031, text), -1);
    EXPECT_EQ(N(text), "kept");
    // An entry missing from a block that exists gives the empty text.
    EXPECT_EQ(wizard::LoadStringForLanguage(table, 1012, 9, text), 0);
    EXPECT_EQ(N(text), "");
    // As in Windows resources, sixteen ids form a block. 1012 shares the block 1008 to 1023 with
    // 1013, so it is found as an empty text. 3000 falls into 2992 to 3007, where no text exists,
    // and fails.
    EXPECT_EQ(wizard::LoadStringForLanguage(table, 3000, 9, text), -1);

    std::vector<std::string> set;
    const auto setter = [&](const std::u16string& t) { set.push_back(N(t)); };
    wizard::SetLocalizedText(table, 2015, 1036, setter);
    wizard::SetLocalizedText(table, 2011, 7, setter);
    wizard::SetLocalizedText(table, 2011, 1031, setter);
    wizard::SetLocalizedText(table, 1020, 9, setter);
    // Four calls but three texts: 2011 is not found in language 1031, so its setter is not called.
    // 1020 lies in an existing block and is set to the empty text.
    EXPECT_THAT(set, ElementsAre("Informations sur la plateforme", "OK", ""));
}

TEST(LocalizedText, EveryEntryInEveryLanguage) {
    // These are the ten ids that the HostLanguageMap test expects from MapHostLanguage, so a new
    // language there needs its texts here.
    const int languages[] = {9, 7, 1036, 16, 1034, 22, 25, 18, 2052, 1028};
    std::vector<int> ids = {1013, 1014, 1015};
    for (int id = 2001; id <= 2016; ++id)
        ids.push_back(id);
    for (int language : languages) {
        for (int id : ids) {
            SCOPED_TRACE(std::to_string(language) + "/" + std::to_string(id));
            std::u16string text;
            EXPECT_EQ(wizard::LoadStringForLanguage(wizard::WizardStringTable(), id, language, text), 0);
            // The result 0 is not enough, since an entry missing from an existing block also gives
            // 0, with an empty text.
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST(LocalizedText, HostLanguageMap) {
    struct Case {
        const char16_t* code;
        int language;
    };
    // Case counts: Ger gives 9 and not the 7 of GER, the same as an empty or unknown code.
    const Case cases[] = {{u"USA", 9},  {u"FRA", 1036}, {u"GER", 7},    {u"ITA", 16},   {u"SPA", 1034},
                          {u"POR", 22}, {u"KOR", 18},   {u"CHS", 2052}, {u"CHT", 1028}, {u"RUS", 25},
                          {u"usa", 9},  {u"Ger", 9},    {u"", 9},       {u"XYZ", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.code));
        EXPECT_EQ(wizard::MapHostLanguage(c.code), c.language);
    }
}

} // namespace
