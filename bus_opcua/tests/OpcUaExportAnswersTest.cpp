// The export answers about every node kind and a tree text as an earlier build recorded them.
#include <gtest/gtest.h>

#include "ExportAnswers.h"
#include "OpcUaPlugin.h"

namespace {

// Fields are separated by tabs: level, id, then key=value pairs. The list also holds awkward
// input: blanks around a key, a level without an id, and level 5, for which the plug-in has no
// node.
const std::vector<std::string> kDescriptors = {
    "1\t1\t#F=-1",
    "2\t2\tTitle=Line 1",
    "3\t3\tGRP_NAME=Pumps",
    "4\t4\tNAME=Motor_On\tNodeName=Motor\tAccessMode=Read Only\tCharacteristic=1\t@SYBDEF@=x",
    "4\t5\t name = Spaced \t accessmode = no access ",
    "4\t6\tAccessMode=7\tCharacteristic=Used Sessions",
    "4",
    "5\t9",
};

// The two literals join into one tree text. Lines end in CR LF and a node belongs to the nearest
// line above with a lower level, so node 5 sits in folder 3 and node 7 in folder 6.
const std::vector<std::string> kTrees = {
    "1\t1\r\n2\t2\r\n3\t3\tGRP_NAME=A\r\n4\t4\tNAME=A\tAccessMode=2\r\n4\t5\tNAME=B\tNodeName=B\r\n"
    "3\t6\r\n4\t7\tNAME=C\tCharacteristic=Server Status",
};

TEST(OpcUaExportAnswers, SameAsRecorded) {
    const struct {
        const char* file;
        const char* overrideIni;
    } cases[] = {{"plain.txt", ""},
                 {"override.txt", "[LVL0]\r\nNAME=[hide]X\r\nNodeName=[HIDE]N\r\nAccessMode=1\r\n"
                                  "Characteristic=[Hide]2\r\n@SYBDEF@=S\r\nGRP_NAME=[HIDE]G\r\nTitle=T\r\n"
                                  "[LVL4]\r\n#F=-5\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case gets its own copy, so its override file cannot affect the other.
        auto plugin = OpcUaCopy(c.overrideIni);
        ASSERT_TRUE(plugin->Loaded());
        const auto command = plugin->Get<testsupport::StagedPlugin::BusCommand>("Q7BUSDRIVER_Command");
        const ExportCall call = [command](int code, const std::string& descriptor, int index, char* text) {
            // Starts at a value other than 0 or 1, so an export that leaves it untouched shows in
            // the answers.
            int handled = -7;
            const std::intptr_t result = command(code, &handled, descriptor.c_str(), index, text);
            return ExportAnswer{handled, result};
        };
        const std::string answers = ExportAnswersOf(call, kDescriptors, kTrees);
        EXPECT_EQ(answers, RecordedAnswers(std::string(Q7_SOURCE_DIR) + "/bus_opcua/tests/answers/" + c.file,
                                           answers));
    }
}

} // namespace
