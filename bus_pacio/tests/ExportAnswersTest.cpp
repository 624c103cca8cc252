// The export answers about every node kind and tree texts of every module kind as an earlier build
// recorded them.
#include <gtest/gtest.h>

#include "ExportAnswers.h"
#include "PacIoPlugin.h"

namespace {

// Each record starts with its level, 1 to 5, and its id, separated by tabs. Levels 2 to 5 each
// have a record without further fields, which shows the answers for a node that carries no
// settings. The recorded files depend on these texts and their order, so a change here needs new
// recordings.
const std::vector<std::string> kDescriptors = {
    "1\t1\t#F=-1",
    "2\t2\tCOMPort=COM2\tBaudRate=19200\tParity=E,7,1\tChecksum=1\tWatchdogPeriod=5\tNoInitCommand=1",
    "2\t3",
    "3\t4\tAddress=0\tName=VX1010\tSetting={\"module_id\":1}",
    "3\t5\tAddress=1\tSeries=TS\tModuleType=DIGITAL\tName=T-DI16A2\tNote=a note\tDriverVersion=1.0\t"
    "Setting={\"module_id\":4001}\t#F=-1",
    "3\t6\tAddress=2\tName=T-SER",
    "3\t7",
    "4\t8\tNAME=In1\tPinName=P1\tType=BOOL\tAddress=3\tNote=n\tDescription=d\tSetting=\t#F=-13",
    "4\t9\tNAME=Out1\tType=BOOL\tAddress=257",
    "4\t10\tNAME=AI\tType=INT\tAddress=512\tSetting={\"range\":\"0~20mA\"}",
    "4\t11\tNAME=Status\tType=INT\tAddress=1024",
    "4\t12",
    "5\t13",
};

// The first tree has signals below two of its modules. The second has a bare bus and master and
// includes modules that the configuration check reports, such as GHOST and T-SERMISS.
const std::vector<std::string> kTrees = {
    "1\t1\t#F=-1\r\n2\t2\tCOMPort=OnBoard\r\n3\t3\tAddress=0\tName=VX1010\r\n"
    "3\t4\tAddress=1\tName=T-DI16A2\r\n4\t5\tNAME=In1\tType=BOOL\tAddress=0\r\n4\t6\tNAME=AI1\tType="
    "INT\tAddress=512\r\n"
    "3\t7\tAddress=2\tName=T-AO2\r\n4\t8\tNAME=AO1\tType=INT\tAddress=768\r\n"
    "3\t9\tAddress=3\tName=T-SER\r\n3\t10\tAddress=4\tName=T-BIG\r\n3\t11\tAddress=5\tName=T-XYZ",
    "1\t1\r\n2\t2\r\n3\t3\tAddress=0\tName=VX1010\r\n3\t4\tAddress=1\tName=T-NONE\r\n3\t5\tAddress=2\tName="
    "GHOST\r\n"
    "3\t6\tAddress=3\tName=VX2020\r\n3\t7\tAddress=5\tName=T-SERMISS\r\n3\t8\tAddress=6\tName=T-SEREMPTY\r\n"
    "3\t9\tAddress=7\tName=T-SERNOENT\r\n3\t10\tAddress=8\tName=T-CTRLCASE",
};

TEST(PacIoExportAnswers, SameAsRecorded) {
    // An empty override text means that no override file is written, so the first case records the
    // plug-in's answers without one.
    const struct {
        const char* file;
        const char* overrideIni;
    } cases[] = {
        {"plain.txt", ""},
        {"override.txt", "[LVL0]\r\nNAME=[hide]X\r\nNote=[HIDE]\r\nAddress=9\r\n[LVL3]\r\n#F=-5\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Built anew for each case, because the override file has to be in place before the
        // plug-in is loaded.
        PacIoPlugin plugin(c.overrideIni);
        ASSERT_TRUE(plugin.Loaded());
        plugin.WriteControllerConfig("CFG1", "VX1010");
        plugin.SetProjectProperty(9, "CFG1");
        plugin.OpenProject();
        // Uses Raw and not Call because the text may be a buffer for the export to write into,
        // which Call would pass as const. The lambda holds the plug-in by reference and is used
        // only within this pass of the loop.
        const ExportCall call = [&plugin](int code, const std::string& descriptor, int index, char* text) {
            const PacIoPlugin::Answer a = plugin.Raw(code, descriptor, index, text);
            return ExportAnswer{a.handled, a.result};
        };
        const std::string answers = ExportAnswersOf(call, kDescriptors, kTrees);
        EXPECT_EQ(answers, RecordedAnswers(std::string(Q7_SOURCE_DIR) + "/bus_pacio/tests/answers/" + c.file,
                                           answers));
    }
}

} // namespace
