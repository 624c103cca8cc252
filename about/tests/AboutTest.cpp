// The staged About library, loaded and called as the host does, with VxVer.ini beside the "host program".
#include "Q7About.h"

#include <platform/Files.h>
#include <platform/Module.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Gives each test a scratch folder named after it and points Q7_HOST_DIR there before the library
// is loaded.
class AboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::CreateFolder(ABOUT_SCRATCH_DIR);
        m_host = std::string(ABOUT_SCRATCH_DIR) + "/" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        platform::CreateFolder(m_host);
        // A run that was broken off may have left its version file here.
        platform::DeleteFile(m_host + "/VxVer.ini");
        // Copied before setenv, which may invalidate the pointer from getenv; an unset variable is
        // remembered as empty.
        m_savedHost = std::getenv("Q7_HOST_DIR") ? std::getenv("Q7_HOST_DIR") : "";
        ::setenv("Q7_HOST_DIR", m_host.c_str(), 1);
        m_library = platform::Library::Load(std::string(Q7_STAGE_BIN) + "/Q7About.so");
        ASSERT_TRUE(m_library);
        m_getTrademark = m_library->Get<Q7ABOUT_GetTrademark_t>("Q7ABOUT_GetTrademark");
        ASSERT_TRUE(m_getTrademark);
    }
    void TearDown() override {
        platform::DeleteFile(m_host + "/VxVer.ini");
        platform::RemoveFolder(m_host);
        ::setenv("Q7_HOST_DIR", m_savedHost.c_str(), 1);
    }
    void WriteVersion(const std::string& text) {
        ASSERT_EQ(platform::WriteTextFile(m_host + "/VxVer.ini", text), platform::FileError::None);
    }
    void RemoveVersion() { platform::DeleteFile(m_host + "/VxVer.ini"); }

    std::string m_host;
    std::string m_savedHost;
    // The function pointer below and the text it returns live in this library, so neither may be
    // used after its release.
    std::unique_ptr<platform::Library> m_library;
    Q7ABOUT_GetTrademark_t m_getTrademark = nullptr;
};

TEST_F(AboutTest, TrademarkFollowsTheVersionFile) {
    struct Case {
        const char* name;
        const char* file; // null: no file
        // Empty together with a null file marks the long-value case, whose file and expected text
        // the loop builds.
        std::string trademark;
    };
    // "missing keys" also shows that lower-case section and key names match: major=3 gives 3, the
    // absent keys x and xx. "outside ASCII" sends a two-byte and a three-byte character through
    // UTF-16 and back.
    const Case cases[] = {
        {"complete", "[Version]\r\nMajor=12\r\nMinor1=0\r\nMinor2=1\r\nDate=2025\r\n", "Vextral 12.0.1"},
        {"no file", nullptr, "Vextral xx.x.xx"},
        {"missing keys", "[version]\r\nmajor=3\r\n", "Vextral 3.x.xx"},
        {"outside ASCII", "[Version]\nMajor=2\nMinor1=\xC3\x9F\nMinor2=\xE2\x82\xAC\n",
         "Vextral 2.\xC3\x9F.\xE2\x82\xAC"},
        {"long value cut to 255", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, "no file" would still read the 12.0.1 of the case before it.
        RemoveVersion();
        std::string expected = c.trademark;
        if (c.file) {
            WriteVersion(c.file);
        } else if (expected.empty()) {
            // Only Major exceeds the limit: 45 of its 300 digits go, and .1.2 must still follow,
            // as each value is cut separately.
            WriteVersion("[Version]\nMajor=" + std::string(300, '9') + "\nMinor1=1\nMinor2=2\n");
            expected = "Vextral " + std::string(255, '9') + ".1.2";
        }
        EXPECT_EQ(m_getTrademark(), expected);
    }
}

TEST_F(AboutTest, EveryCallReadsTheFileAgain) {
    WriteVersion("[Version]\nMajor=1\nMinor1=0\nMinor2=0\n");
    EXPECT_STREQ(m_getTrademark(), "Vextral 1.0.0");
    // Only Minor2 changes while the library stays loaded, so a remembered version would still
    // answer 1.0.0.
    WriteVersion("[Version]\nMajor=1\nMinor1=0\nMinor2=7\n");
    EXPECT_STREQ(m_getTrademark(), "Vextral 1.0.7");
}

TEST_F(AboutTest, OtherEntryPointsDoNothing) {
    const auto getTitle = m_library->Get<Q7ABOUT_GetTitle_t>("Q7ABOUT_GetTitle");
    const auto splash = m_library->Get<Q7ABOUT_SplashWindow_t>("Q7ABOUT_SplashWindow");
    const auto setFolders = m_library->Get<Q7ABOUT_SetFolders_t>("Q7ABOUT_SetFolders");
    ASSERT_TRUE(getTitle && splash && setFolders);
    // Compares the addresses, because two separate functions could both return 0.
    EXPECT_EQ(reinterpret_cast<void*>(getTitle), reinterpret_cast<void*>(splash))
        << "one entry point, two names";
    EXPECT_EQ(getTitle(), 0);
    setFolders();
}

} // namespace
