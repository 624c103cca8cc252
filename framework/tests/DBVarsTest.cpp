/*
 * Runs CQ7DBVars against the Q7DBSTANDIN database, which can count connections and calls, make a
 * call fail and lock a group. Each test starts from a reset database and a new project folder, and
 * the checks cover both what CQ7DBVars returns and what the database then holds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "DBVars.h"
#include "host_standin/db/Q7DBStandin.h"

namespace {

class DBVarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Q7DBSTANDIN_Reset();
        // The process id keeps test runs that go on at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("dbvars_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        ASSERT_EQ(Q7DBSTANDIN_CreateProject(m_folder.c_str()), 1);
    }
    void TearDown() override {
        Q7DBSTANDIN_Reset();
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path m_folder;
};

TEST_F(DBVarsTest, OpensAsDDKAndClosesEverything) {
    {
        // The inner block ends this object's life before the connections are counted, so the
        // destructor has to do the closing.
        CQ7DBVars vars;
        ASSERT_TRUE(vars.OpenDatabase(m_folder.string()));
        EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount("DDK"), 1);
    }
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
}

TEST_F(DBVarsTest, AFailedOpenLeavesNoConnection) {
    // The connect still succeeds, so OpenDatabase has a connection to give back when the project
    // does not open.
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", nullptr, 1);
    CQ7DBVars vars;
    EXPECT_FALSE(vars.OpenDatabase(m_folder.string()));
    EXPECT_EQ(vars.m_hConnection, 0);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
    EXPECT_EQ(vars.DeclareGlobalVariable("A", "BOOL"), 0);
}

TEST_F(DBVarsTest, DeclaresGlobalVariablesWithTheirLength) {
    CQ7DBVars vars;
    ASSERT_TRUE(vars.OpenDatabase(m_folder.string()));
    // In lower case, as the length of 255 must not depend on the case of the type name.
    const Q7DB_HOBJECT text = vars.DeclareGlobalVariable("Text", "string");
    const Q7DB_HOBJECT flag = vars.DeclareGlobalVariable("Flag", "BOOL");
    ASSERT_NE(text, 0);
    ASSERT_NE(flag, 0);
    EXPECT_EQ(Q7DBSTANDIN_GetVarLength(m_folder.c_str(), static_cast<int>(text)), 255);
    EXPECT_EQ(Q7DBSTANDIN_GetVarLength(m_folder.c_str(), static_cast<int>(flag)), 0);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarGroup(m_folder.c_str(), static_cast<int>(flag)), "(Global)");
}

TEST_F(DBVarsTest, AnExistingVariableIsReturnedUnchanged) {
    const int existing = Q7DBSTANDIN_AddVar(m_folder.c_str(), "(Global)", "Motor", "INT", 0, 0);
    CQ7DBVars vars;
    ASSERT_TRUE(vars.OpenDatabase(m_folder.string()));
    Q7DBSTANDIN_ClearCallLog();
    // The name alone decides: BOOL is asked for, yet the INT variable is the answer.
    EXPECT_EQ(vars.DeclareGlobalVariable("Motor", "BOOL"), existing);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_CreateVar", nullptr), 0);
}

TEST_F(DBVarsTest, NothingIsDeclaredInALockedGroupOrOfAnUnknownType) {
    CQ7DBVars vars;
    ASSERT_TRUE(vars.OpenDatabase(m_folder.string()));
    EXPECT_EQ(vars.DeclareGlobalVariable("Odd", "NO_SUCH_TYPE"), 0);
    EXPECT_EQ(Q7DBSTANDIN_FindVar(m_folder.c_str(), nullptr, "Odd"), 0);
    // Locked only now, so the failure above comes from the unknown type and not from the lock.
    Q7DBSTANDIN_SetSCState(m_folder.c_str(), "(Global)", 1);
    EXPECT_EQ(vars.DeclareGlobalVariable("Locked", "BOOL"), 0);
    EXPECT_EQ(Q7DBSTANDIN_FindVar(m_folder.c_str(), nullptr, "Locked"), 0);
}

} // namespace
