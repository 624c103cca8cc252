// The help stand-in answers 1 and records every call, in the process and in the file Q7HLP_LOG names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "StandinFixture.h"
#include "host_api/Q7HLP.h"
#include "host_standin/help/Q7HLPStandin.h"
#include "platform/Module.h"

namespace {

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::unsetenv("Q7HLP_LOG");
        Q7HLPSTANDIN_ClearCalls();
    }
    void TearDown() override {
        ::unsetenv("Q7HLP_LOG");
        Q7HLPSTANDIN_ClearCalls();
    }
};

TEST_F(HelpTest, EveryCallIsAnsweredAndRecordedOnOneLine) {
    EXPECT_EQ(Q7HLP_Call(0, "BusPacIo", "PACIO_EDITOR"), 1);
    EXPECT_EQ(Q7HLP_Call(-5, nullptr, "Line1\r\nC:\\help"), 1);
    ASSERT_EQ(Q7HLPSTANDIN_GetCallCount(), 2);
    EXPECT_STREQ(Q7HLPSTANDIN_GetCall(0), "0\tBusPacIo\tPACIO_EDITOR");
    EXPECT_STREQ(Q7HLPSTANDIN_GetCall(1), "-5\t(null)\tLine1\\x0D\\x0AC:\\\\help");
    EXPECT_EQ(Q7HLPSTANDIN_GetCall(2), nullptr);
    EXPECT_EQ(Q7HLPSTANDIN_GetCall(-1), nullptr);
    EXPECT_STREQ(Q7HLPSTANDIN_GetCallLog(),
                 "0\tBusPacIo\tPACIO_EDITOR\n-5\t(null)\tLine1\\x0D\\x0AC:\\\\help\n");
    Q7HLPSTANDIN_ClearCalls();
    EXPECT_EQ(Q7HLPSTANDIN_GetCallCount(), 0);
}

TEST_F(HelpTest, TheLogFileNamedByTheEnvironmentGetsEveryCallAppended) {
    TempFolder folder;
    const std::string log = folder.Path() + "/help.log";
    std::ofstream(log) << "earlier\n";
    ::setenv("Q7HLP_LOG", log.c_str(), 1);
    Q7HLP_Call(12, "Q7BusOpcUaServ2", "OPCUA_SERVER");
    Q7HLP_Call(0, "Q7ToolsPWZVextral", "");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "earlier\n12\tQ7BusOpcUaServ2\tOPCUA_SERVER\n0\tQ7ToolsPWZVextral\t\n");

    // A log file that cannot be written loses only its copy.
    ::setenv("Q7HLP_LOG", (folder.Path() + "/missing/help.log").c_str(), 1);
    EXPECT_EQ(Q7HLP_Call(0, "A", "B"), 1);
    EXPECT_EQ(Q7HLPSTANDIN_GetCallCount(), 3);
}

// The plug-ins load the help library by full path for each request and free it again; the record stays
// readable because the test keeps the same library loaded.
TEST_F(HelpTest, ACallThroughTheStagedLibraryReachesTheSameRecord) {
    {
        auto library = platform::Library::Load(std::string(Q7_STAGE_BIN) + "/Q7HLP.so");
        ASSERT_NE(library, nullptr);
        const auto call = library->Get<Q7HLP_Call_t>("Q7HLP_Call");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call(3, "BusPacIo", "SCAN"), 1);
    }
    EXPECT_STREQ(Q7HLPSTANDIN_GetCallLog(), "3\tBusPacIo\tSCAN\n");
}

} // namespace
