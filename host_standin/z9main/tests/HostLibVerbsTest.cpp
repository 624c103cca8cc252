// The verbs of the dialog and help library stand-ins: scripted answers, call logs, loads, and a host
// folder without the library, seen through the OPC UA plug-in's help, which loads the help library for
// each request.
#include <gtest/gtest.h>

#include "HostProcess.h"

using nlohmann::json;

namespace {

// Each test gets a new script process of its own, so logs, load counts and queued answers start
// empty and nothing carries over.
class HostLibVerbsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(host.Started()); }
    // Wait() closes the script's input, which is what ends the session.
    void TearDown() override { EXPECT_EQ(host.Wait(), 0) << host.Errors(); }
    json Ok(const json& line) {
        const json answer = host.Ask(line);
        // A refused verb fails the test but does not stop it; the caller then gets null.
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << line.dump() << " -> " << answer.dump();
        return answer.is_object() && answer.contains("result") ? answer["result"] : json();
    }
    json Help() { return Ok({"bus", "Q7BusOpcUaServ2", 28, "", 0, nullptr})["value"]; }
    HostProcess host{{"script"}};
};

TEST_F(HostLibVerbsTest, HelpIsLoadedForEachRequestAndAbsentWhileTheScriptSaysSo) {
    EXPECT_EQ(Help(), 1);
    EXPECT_EQ(Ok({"help.log"}), json::array({"0\tBusDriver\tOPC_UA_Server2"}));
    EXPECT_EQ(Ok({"help.loads"}), json({{"loads", 1}, {"loaded", 0}}));
    Ok({"help.absent", 1});
    Ok({"res.absent", 1});
    EXPECT_EQ(Help(), 0);
    // The reading above emptied the log, and a request that finds no library adds no entry.
    EXPECT_EQ(Ok({"help.log"}), json::array());
    Ok({"help.absent", 0});
    EXPECT_EQ(Help(), 1) << "back while the dialog library is still absent";
    Ok({"res.absent", 0});
    EXPECT_EQ(Help(), 1);
    EXPECT_EQ(Ok({"help.log"}).size(), 2u);
    // Four requests but three loads: the one made while the library was absent is not counted.
    EXPECT_EQ(Ok({"help.loads"}), json({{"loads", 3}, {"loaded", 0}}));
}

TEST_F(HostLibVerbsTest, DialogAnswersAreQueuedAndNothingLoadsTheLibraryByItself) {
    // The answer is the length of the queue: text of two lines is one entry, and null counts as a
    // second.
    EXPECT_EQ(Ok({"res.script", "1\r\n2\r\n"}), 1);
    EXPECT_EQ(Ok({"res.script", nullptr}), 2);
    EXPECT_EQ(Ok({"res.loads"}), json({{"loads", 0}, {"loaded", 0}}));
    EXPECT_EQ(Ok({"res.log"}), json::array());
    Ok({"res.reset"});
    EXPECT_EQ(Ok({"res.script", "x"}), 1);
    EXPECT_FALSE(host.Ask({"res.script"}).value("ok", true));
    EXPECT_FALSE(host.Ask({"res.script", "\xC4\x80"}).value("ok", true)) << "above U+00FF";
}

} // namespace
