/*
 * Runs the plug-in's configuration check on small host trees and compares its result and full
 * message text with what is expected. Tree writes the text of a host tree, Run sends it to the
 * plug-in and then fetches the messages, and Error writes an expected message in the same form.
 * The fixture prepares a controller configuration, names it in project property 9 and opens the
 * project, in that order. Tests then change the configuration, the project properties or the
 * database's behaviour before calling Run.
 */
#include <gtest/gtest.h>

#include "BusDriverCommands.h"
#include "PacIoPlugin.h"
#include "Tz3Stub.h"

namespace {

// A host tree: the bus, the master (id 2) and one module per entry (ids 3, 4, ...), slots as given.
std::string Tree(const std::vector<std::pair<int, std::string>>& modules) {
    std::string text = "1\t1\t#F=-1\r\n2\t2\tCOMPort=OnBoard";
    // Ids follow the position in the list, not the slot: the sixth entry has id 8 whatever its
    // slot. The entry {1, "T-AO2"} in first place gives the line "3, 3, Address=1, Name=T-AO2",
    // with tabs between the fields.
    int id = 3;
    for (const auto& [slot, model] : modules)
        text += "\r\n3\t" + std::to_string(id++) + "\tAddress=" + std::to_string(slot) + "\tName=" + model;
    return text;
}

std::string Error(int id, const std::string& message) {
    return "[[BusPacIo]: (" + std::to_string(id) + "): ***ERROR*** " + message + "\r\n";
}

class Check : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_plugin.Loaded());
        m_plugin.WriteControllerConfig("CFG1", "VX1010");
        m_plugin.SetProjectProperty(9, "CFG1");
        m_plugin.OpenProject();
    }
    // The check's result and its messages.
    std::pair<std::intptr_t, std::string> Run(const std::string& tree) {
        // The check has to run first, since the messages fetched below are the ones it left
        // behind.
        const PacIoPlugin::Answer answer = m_plugin.Call(BDC_CHECKTREE, "", 0, &tree);
        EXPECT_EQ(answer.handled, 1);
        return {answer.result, m_plugin.Call(BDC_GETMESSAGES).Text()};
    }
    PacIoPlugin m_plugin;
};

TEST_F(Check, CompatibleConfigurationPasses) {
    EXPECT_EQ(Run(Tree({{0, "VX1010"}, {1, "T-DI16A2"}, {2, "T-AO2"}, {3, "T-SER"}})),
              std::make_pair(std::intptr_t{1}, std::string()));
}

TEST_F(Check, ReportsEveryModuleThatDoesNotFit) {
    const auto [result, messages] = Run(
        Tree({{0, "VX1010"}, {1, "T-NONE"}, {2, "GHOST"}, {3, "VX2020"}, {4, "T-AO2"}, {5, "T-SERMISS"}}));
    EXPECT_EQ(result, 0);
    // Slots 0 and 4 fit and stay silent. Three of the messages carry the master's id 2, while the
    // unrecognized serial module is reported under its own id, 8 as the sixth entry.
    EXPECT_EQ(messages, Error(2, "Slot 1 'T-NONE' is not compatible with VX1010 controller!") +
                            Error(2, "Slot 2 'GHOST' Invalid module.") +
                            Error(2, "Slot 3 'VX2020' is not compatible with VX1010 controller!") +
                            Error(8, "Slot 5 'T-SERMISS' Unrecognized module."));
}

TEST_F(Check, UnknownPlatformIsTheOnlyMessage) {
    // Rewrites the file after the project was opened, so the check must read it when it runs.
    // GHOST then goes unreported, because there is no controller to compare it with.
    m_plugin.WriteControllerConfig("CFG1", "VX9999");
    EXPECT_EQ(Run(Tree({{0, "VX1010"}, {1, "GHOST"}})),
              std::make_pair(std::intptr_t{0}, Error(2, "There is no controller.")));
}

TEST_F(Check, MasterWithoutModulesOrPlatformPasses) {
    EXPECT_EQ(Run(Tree({})), std::make_pair(std::intptr_t{1}, std::string()));
    // With no configuration named, the platform is unknown and even GHOST, refused elsewhere,
    // passes.
    m_plugin.SetProjectProperty(9, nullptr);
    EXPECT_EQ(Run(Tree({{1, "GHOST"}})), std::make_pair(std::intptr_t{1}, std::string()));
}

TEST_F(Check, TaskSettingsCanRefusePacIo) {
    struct Case {
        const char* task;
        const char* other;
        bool refused;
    };
    // Property 23 holds the task and 24 a second setting. Task 1 passes with the same second text
    // that refuses task 2, and a null second setting lifts the refusal. "7abc" is reported as
    // Task7, since atoi stops at the first character that is not a digit.
    const Case cases[] = {{"2", "x", true}, {"1", "x", false}, {"2", nullptr, false}, {"7abc", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        m_plugin.SetProjectProperty(23, c.task);
        m_plugin.SetProjectProperty(24, c.other);
        // GHOST shows how far the check got: a refused task is the only message, otherwise the
        // module is reported.
        const auto [result, messages] = Run(Tree({{0, "VX1010"}, {1, "GHOST"}}));
        if (c.refused) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(messages,
                      Error(2, "PAC I/O cannot be used in Task" + std::to_string(std::atoi(c.task)) + "."));
        } else {
            EXPECT_EQ(messages, Error(2, "Slot 1 'GHOST' Invalid module."));
        }
    }
}

TEST_F(Check, TaskCheckIsSkippedWithoutTheDatabase) {
    m_plugin.SetProjectProperty(23, "3");
    m_plugin.SetProjectProperty(24, "x");
    // Makes opening the database fail, so the two task settings above cannot be read and must not
    // refuse the tree.
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "PACIO", -1);
    EXPECT_EQ(Run(Tree({{0, "VX1010"}})), std::make_pair(std::intptr_t{1}, std::string()));
    Q7DBSTANDIN_ClearFailures();
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount(nullptr), 0); // every session was closed again
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
}

TEST_F(Check, ConfigurationNameNeverLeavesTheConfigFolder) {
    // A name that climbs out of CONFIG would reach this file, whose platform is unknown.
    PacIoPlugin::Write(m_plugin.Data() / "Halvren" / "escaped.cfg",
                       "[Vx_PACIO]\r\nPLATFORM_NAME=NOWHERE\r\n");
    // If the outside file were read, its platform would bring the message "There is no
    // controller."; a pass without messages shows that no configuration was used. Names with
    // either kind of slash are covered, also ones that only go down into a subfolder.
    for (const char* name : {"../escaped", "..\\escaped", "sub/CFG1", "sub\\CFG1", ".."}) {
        SCOPED_TRACE(name);
        m_plugin.SetProjectProperty(9, name);
        EXPECT_EQ(Run(Tree({{0, "VX1010"}, {1, "GHOST"}})), std::make_pair(std::intptr_t{1}, std::string()));
    }
}

TEST_F(Check, ThrowAwaySerialModulesNeverAttachToTheLibrary) {
    // Loads the same file the plug-in uses, so both share one instance and its counters can be
    // read here.
    auto library = platform::Library::Load((m_plugin.Bin() / "Tz3Stub.so").string());
    ASSERT_NE(library, nullptr);
    Tz3StubState* state = library->Get<Tz3StubStateFn>("Tz3Stub_State")();
    EXPECT_EQ(Run(Tree({{0, "VX1010"}, {1, "T-SER"}, {2, "T-SER"}})),
              std::make_pair(std::intptr_t{1}, std::string()));
    // Proves that the plug-in did ask the library for modules; without this the zero counts below
    // would say nothing.
    EXPECT_GT(state->getModuleCalls, 0);
    EXPECT_EQ(state->attachCalls, 0);
    EXPECT_EQ(state->liveNodes, 0);
}

} // namespace
