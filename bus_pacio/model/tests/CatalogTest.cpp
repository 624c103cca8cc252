/*
 * Checks how a folder of profile files becomes a catalogue and how its records are looked up. Most
 * tests write small profiles to a temporary folder, load a local catalogue from it once and then
 * query the records. The last test uses the lookup functions of the plug-in's own catalogue, which
 * depend on the fixture folder and on the global language number.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BusModuleState.h"
#include "PacIoListTerminal.h"
#include "testsupport/TempFolder.h"

using testsupport::TempFolder;

namespace {

std::string Profile(const std::string& body) {
    return "[Profile]\r\n" + body;
}

TEST(Catalog, ReadsControllersAndModulesFromTheirHeaders) {
    TempFolder folder;
    folder.Write("a.ini", Profile("NAME=CTRL\r\nTYPE=controller\r\nPLATFORM=P1\r\nID=0x10\r\nBMP=c.bmp\r\n"));
    folder.Write("b.ini", Profile("NAME=SER\r\nTYPE=Tz3\r\nITz3_DLL=lib.dll\r\nNB_IX=4\r\nCATALOG=DI\r\n"));
    // Three files that must give no record: one without the [Profile] section, one with an empty
    // name and one without a type.
    folder.Write("c.ini", "[Other]\r\nNAME=NOSECTION\r\nTYPE=DI\r\n");
    folder.Write("d.ini", Profile("NAME=\r\nTYPE=DI\r\n"));
    folder.Write("e.ini", Profile("NAME=NOTYPE\r\n"));
    CPacIoListTerminal catalog;
    catalog.Load((folder.Path() + "/"), "/plugin/");
    ASSERT_EQ(catalog.Controllers().size(), 1u);
    ASSERT_EQ(catalog.Modules().size(), 1u);
    // Names are found without regard to case, and the one lookup covers controllers and modules
    // although they are kept in separate lists.
    const CQ7Terminal* controller = catalog.Find("ctrl");
    ASSERT_NE(controller, nullptr);
    // The type is stored in upper case although the file has it in lower case.
    EXPECT_EQ(controller->m_strModuleType, "CONTROLLER");
    EXPECT_EQ(controller->m_nId, 16u);
    EXPECT_EQ(controller->m_strPlatform, "P1");
    EXPECT_EQ(controller->m_nIX, 0);
    const CQ7Terminal* serial = catalog.Find("SER");
    ASSERT_NE(serial, nullptr);
    // The library path is the second argument of Load joined directly to the file name, so that
    // argument has to bring its own trailing slash.
    EXPECT_EQ(serial->m_strLibraryPath, "/plugin/lib.dll");
    EXPECT_EQ(serial->m_nIX, 4);
    EXPECT_EQ(serial->m_strCatalog, "DI");
    // CATALOG goes to its own field and TYPE=Tz3 does not show up here.
    EXPECT_EQ(serial->m_strModuleType, "");
    EXPECT_EQ(catalog.Find("NOSECTION"), nullptr);
    EXPECT_EQ(catalog.Find("NOTYPE"), nullptr);
}

TEST(Catalog, LaterDuplicateWinsInNameOrder) {
    TempFolder folder;
    // Written in the opposite order of their names: the listing, not the file system, decides.
    folder.Write("z.ini", Profile("NAME=dup\r\nTYPE=DI\r\nID=2\r\n"));
    folder.Write("a.ini", Profile("NAME=DUP\r\nTYPE=DO\r\nID=1\r\n"));
    CPacIoListTerminal catalog;
    catalog.Load((folder.Path() + "/"), "");
    // Both records stay in the list, a.ini before z.ini; only the lookup by name prefers the later
    // one, so Dup gives ID 2.
    ASSERT_EQ(catalog.Modules().size(), 2u);
    EXPECT_EQ(catalog.Modules()[0]->m_strName, "DUP");
    EXPECT_EQ(catalog.Modules()[1]->m_strName, "dup");
    ASSERT_NE(catalog.Find("Dup"), nullptr);
    EXPECT_EQ(catalog.Find("Dup")->m_nId, 2u);
}

TEST(Catalog, SkipsDotEntriesOtherExtensionsAndFolders) {
    TempFolder folder;
    folder.Write(".hidden.ini", Profile("NAME=HIDDEN\r\nTYPE=DI\r\n"));
    folder.Write("other.txt", Profile("NAME=TXT\r\nTYPE=DI\r\n"));
    // The folder itself has a matching extension, yet it is neither read as a profile nor searched
    // for the x.ini inside it.
    folder.Write("sub.ini/x.ini", Profile("NAME=SUB\r\nTYPE=DI\r\n"));
    // The extension is compared without regard to case.
    folder.Write("UPPER.INI", Profile("NAME=UPPER\r\nTYPE=DI\r\n"));
    CPacIoListTerminal catalog;
    catalog.Load((folder.Path() + "/"), "");
    ASSERT_EQ(catalog.Modules().size(), 1u);
    EXPECT_EQ(catalog.Modules()[0]->m_strName, "UPPER");
}

// A FIFO would hold the load up for ever and a link to a device would be read without end: only regular
// files, also through a link, are read as profiles.
TEST(Catalog, ReadsRegularFilesOnly) {
    TempFolder folder;
    folder.Write("a.ini", Profile("NAME=REAL\r\nTYPE=DI\r\n"));
    ASSERT_EQ(::mkfifo((folder / "ZZ.ini").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder / "ZY.ini").c_str()), 0);
    // The relative target is resolved from the folder of the link, so b.ini leads to the a.ini
    // beside it.
    ASSERT_EQ(::symlink("a.ini", (folder / "b.ini").c_str()), 0);
    CPacIoListTerminal catalog;
    catalog.Load(folder.Path() + "/", "");
    // The two records are a.ini and the link to it, both named REAL; the FIFO and the device link
    // add none.
    ASSERT_EQ(catalog.Modules().size(), 2u);
    EXPECT_EQ(catalog.Modules()[1]->m_strName, "REAL");
}

TEST(Catalog, IsReadOnceAlsoWhenTheFolderIsMissing) {
    TempFolder folder;
    CPacIoListTerminal catalog;
    catalog.Load((folder.Path() + "/") + "missing/", "");
    // The first attempt counts as the load even if there was nothing to read, so the profile
    // written next is not picked up by a second call.
    EXPECT_TRUE(catalog.IsLoaded());
    folder.Write("missing/a.ini", Profile("NAME=LATE\r\nTYPE=DI\r\n"));
    catalog.Load((folder.Path() + "/") + "missing/", "");
    EXPECT_EQ(catalog.Find("LATE"), nullptr);
}

TEST(Catalog, ChannelCountsStayWithinOneAddressClass) {
    TempFolder folder;
    folder.Write(
        "a.ini",
        Profile("NAME=M\r\nTYPE=MIO\r\nNB_IX=300\r\nNB_IW=-2\r\nNB_QX=256\r\nNB_QW=x\r\nNB_MISC=7\r\n"));
    CPacIoListTerminal catalog;
    catalog.Load((folder.Path() + "/"), "");
    const CQ7Terminal* record = catalog.Find("M");
    ASSERT_NE(record, nullptr);
    // Counts are clamped to 0 to 256: 300 becomes 256 and -2 becomes 0, while a text that is no
    // number counts as 0.
    EXPECT_EQ(record->m_nIX, 256);
    EXPECT_EQ(record->m_nIW, 0);
    EXPECT_EQ(record->m_nQX, 256);
    EXPECT_EQ(record->m_nQW, 0);
    EXPECT_EQ(record->m_nMisc, 7);
}

TEST(Catalog, IdIsAnUnsigned32BitNumber) {
    // The prefix chooses the base: 0x is hexadecimal, a leading 0 octal, anything else decimal.
    // Reading stops at the first character that is no digit of that base, so 12z gives 12 and 09
    // gives 0. Too large a number ends at the 32-bit maximum, and -1 wraps round to the same
    // value.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"0x10", 16},
        {"010", 8},
        {"12", 12},
        {"", 0},
        {"abc", 0},
        {"0x", 0},
        {"4294967295", 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},
        {"3000000000", 3000000000u},
        {"99999999999", 0xFFFFFFFFu},
        {"12z", 12},
        {" 0X1f", 31},
        {"-1", 0xFFFFFFFFu},
        {"09", 0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseCatalogId(text), expected);
    }
}

TEST(Catalog, DescriptionsByLanguage) {
    TempFolder folder;
    folder.Write("c.ini", Profile("NAME=C\r\nTYPE=CONTROLLER\r\nDESC=en\r\nDESC_GER=de\r\nDESC_FRA=fr\r\n"
                                  "DESC_ITA=it\r\n"));
    folder.Write("m.ini", Profile("NAME=M\r\nTYPE=DI\r\nDESC=module\r\nDESC_GER=Modul\r\n"));
    CPacIoListTerminal catalog;
    catalog.Load((folder.Path() + "/"), "");
    struct Case {
        const char* name;
        int language;
        const char* expected;
    };
    // A controller without a Spanish text answers with an empty one, but language numbers outside
    // 0 to 4 fall back to DESC. The module falls back to DESC also for French, which its profile
    // does not have.
    const Case cases[] = {
        {"C", 0, "en"},    {"C", 1, "de"},     {"C", 2, "fr"},      {"C", 3, "it"},    {"C", 4, ""},
        {"C", 5, "en"},    {"C", 7, "en"},     {"C", -1, "en"},     {"C", 1000, "en"}, {"M", 0, "module"},
        {"M", 1, "Modul"}, {"M", 2, "module"}, {"M", -3, "module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.language));
        const std::string* text = catalog.GetDescription(c.name, c.language);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, c.expected);
    }
    // Null means that the name is unknown, which differs from the empty text of a known profile.
    EXPECT_EQ(catalog.GetDescription("unknown", 0), nullptr);
}

// The plug-in's own catalogue: the fixture folder beside the test program.
TEST(Catalog, PluginCatalogAnswersByName) {
    EXPECT_NE(FindProfile("vx1010"), nullptr);
    EXPECT_EQ(GetInputBitCount("T-DI16A2"), 16);
    EXPECT_EQ(GetInputWordCount("T-DI16A2"), 2);
    EXPECT_EQ(GetOutputBitCount("T-AO2"), 3);
    EXPECT_EQ(GetOutputWordCount("T-AO2"), 2);
    // An unknown name counts as having no channels, whereas the functions that return a text
    // answer null.
    EXPECT_EQ(GetInputBitCount("unknown"), 0);
    ASSERT_NE(GetProfilePicture("T-DI16A2"), nullptr);
    EXPECT_EQ(*GetProfilePicture("T-DI16A2"), "PACIOBITMAP/T-DI16A2.bmp");
    EXPECT_EQ(GetProfilePicture("unknown"), nullptr);
    const int count = GetModuleProfileCount();
    ASSERT_GT(count, 0);
    ASSERT_NE(GetModuleProfileName(0), nullptr);
    EXPECT_EQ(*GetModuleProfileName(0), "T-AO2"); // name order of the files
    // Valid indexes run from 0 to count - 1, so count itself is the first one past the end.
    EXPECT_EQ(GetModuleProfileName(count), nullptr);
    EXPECT_EQ(GetModuleProfileName(-1), nullptr);
    // The description functions without a language argument read this global. It is set back to 0
    // below because all tests in the program share it.
    g_nLanguage = 1;
    ASSERT_NE(GetProfileDescription("VX1010"), nullptr);
    EXPECT_EQ(*GetProfileDescription("VX1010"), "Kompaktsteuerung");
    g_nLanguage = 0;
}

} // namespace
