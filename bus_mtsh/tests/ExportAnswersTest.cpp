// The export answers about every node kind and a tree text as an earlier build recorded them.
#include <gtest/gtest.h>

#include "ExportAnswers.h"
#include "testsupport/StagedPlugin.h"

namespace {

// Fields are separated by tabs: the level, a second number, then KEY=value pairs. Besides ordinary
// nodes, the rows try lower-case keys with blanks, a repeated key, a missing second field, and
// levels 0 and 5, for which CreateNode returns null.
const std::vector<std::string> kDescriptors = {
    "1\t1\t#F=5",
    "2\t2",
    "3\t3\t#F=-1\tNAME=ignored",
    "4\t4\tNAME=Motor_On\tOUTPUT=1\t#F=-1",
    "4\t5\t name = Spaced \t output = #true# ",
    "4\t6\tNAME=Valve\tOUTPUT=ON",
    "4\t7\tOUTPUT=#FALSE#\tNAME=first\tname=second",
    "4",
    "5\t9",
    "0\t1",
};

// The first tree mixes "\r\n" with a bare "\n", an empty line and an indented one. The second
// starts at level 3, so its first nodes have no parents.
const std::vector<std::string> kTrees = {
    "1\t1\t#F=-1\r\n2\t2\t#F=-1\r\n3\t3\t#F=-1\r\n4\t4\tNAME=A\tOUTPUT=1\t#F=-1\r\n4\t5\tNAME=B\tOUTPUT=0\r\n"
    "\r\n  2\t6\n3\t7\r\n4\t8\tNAME=C\tOUTPUT=#TRUE#",
    "3\t1\r\n4\t2\tNAME=orphan\r\n1\t3\r\n4\t4\tNAME=orphan too",
};

// The returned call holds only the function pointer, so the plug-in must stay loaded while it is
// used. Starting handled at -7 makes a command that never writes it visible in the answers.
ExportCall CallOf(const testsupport::StagedPlugin& plugin) {
    const auto command = plugin.Get<testsupport::StagedPlugin::BusCommand>("Q7BUSDRIVER_Command");
    return [command](int code, const std::string& descriptor, int index, char* text) {
        int handled = -7;
        const std::intptr_t result = command(code, &handled, descriptor.c_str(), index, text);
        return ExportAnswer{handled, result};
    };
}

TEST(MTSHExportAnswers, SameAsRecorded) {
    const struct {
        const char* file;
        const char* overrideIni;
    } cases[] = {{"plain.txt", ""},
                 {"override.txt", "[LVL0]\r\nNAME=[hide]X\r\nOUTPUT=[HIDE]1\r\n[LVL4]\r\n#F=-5\r\nNAME=Y\r\n"
                                  "[LVL1]\r\n#F=[Hide]7\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::PluginCopy plugin("Q7BusMTSH.so", {{"Q7BusMTSH.ini", c.overrideIni}});
        ASSERT_TRUE(plugin.Loaded());
        const std::string answers = ExportAnswersOf(CallOf(plugin), kDescriptors, kTrees);
        EXPECT_EQ(answers,
                  RecordedAnswers(std::string(Q7_SOURCE_DIR) + "/bus_mtsh/tests/answers/" + c.file, answers));
    }
}

} // namespace
