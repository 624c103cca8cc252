// Groups, types, structures, arrays and variables as the plug-ins look them up and declare them.
#include <cctype>
#include <memory>
#include <string>

#include "StandinFixture.h"

namespace {

// Keeps one Session open on the fixture's project for the length of a test. C() and P() feed its
// connection and project handle to the Q7DB_ calls that plug-ins use, while the Q7DBSTANDIN_ calls
// take Folder() and reach the same project from the side, to prepare data or to check what a Q7DB_
// call stored.
class VariableTest : public StandinTest {
  protected:
    void SetUp() override {
        StandinTest::SetUp();
        // The base SetUp has to run first, because it creates the project that this Session opens.
        // A failed connect or open shows up as project 0.
        m_db = std::make_unique<Session>(Folder());
        ASSERT_NE(m_db->project, 0);
    }
    void TearDown() override {
        m_db.reset();
        StandinTest::TearDown();
    }
    Q7DB_HCONN C() const { return m_db->conn; }
    Q7DB_HPROJECT P() const { return m_db->project; }
    Q7DB_HOBJECT Group(const char* name) const { return Q7DB_FindGroup(C(), P(), name); }
    Q7DB_HOBJECT Type(const char* name) const { return Q7DB_FindType(C(), P(), name); }
    // A null description becomes the text "(null)", since building a std::string from a null
    // pointer is undefined. Tests can then compare a failed lookup like any other name.
    std::string TypeName(Q7DB_HOBJECT type) const {
        const char* name = Q7DB_GetTypeDesc(C(), P(), type, 0);
        return name ? name : "(null)";
    }

    std::unique_ptr<Session> m_db;
};

TEST_F(VariableTest, ANewProjectHasTheGlobalAndRetainGroupsFoundWithoutRegardToCase) {
    const Q7DB_HOBJECT global = Group("(Global)");
    const Q7DB_HOBJECT retain = Group("(Retain)");
    EXPECT_NE(global, 0);
    EXPECT_NE(retain, 0);
    EXPECT_NE(global, retain);
    EXPECT_EQ(Group("(GLOBAL)"), global);
    EXPECT_EQ(Group("hh"), 0);
    EXPECT_EQ(Group(nullptr), 0);
    const int pumps = Q7DBSTANDIN_AddGroup(Folder(), "Pumps");
    EXPECT_NE(pumps, 0);
    EXPECT_EQ(Group("Pumps"), pumps);
    // Uniqueness ignores case just as lookup does: "pumps" collides with "Pumps" and gives 0.
    EXPECT_EQ(Q7DBSTANDIN_AddGroup(Folder(), "pumps"), 0);
}

TEST_F(VariableTest, ElementaryTypesAreKnownAndNamedInUpperCase) {
    for (const char* name : {"BOOL",  "SINT",  "INT",  "DINT",        "LINT",          "USINT",  "UINT",
                             "UDINT", "ULINT", "BYTE", "WORD",        "DWORD",         "LWORD",  "REAL",
                             "LREAL", "TIME",  "DATE", "TIME_OF_DAY", "DATE_AND_TIME", "STRING", "WSTRING"}) {
        SCOPED_TRACE(name);
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The lower-case lookup must give the same handle as the upper-case one, and the
        // description must come back in upper case whatever spelling was used to find the type.
        const Q7DB_HOBJECT type = Type(lower.c_str());
        ASSERT_NE(type, 0);
        EXPECT_EQ(Type(name), type);
        EXPECT_EQ(TypeName(type), name);
    }
    EXPECT_EQ(Type("MOTOR_T"), 0);
    EXPECT_EQ(TypeName(0), "(null)");
    // A group handle is a valid object but not a type, so it has no type name either.
    EXPECT_EQ(TypeName(Group("(Global)")), "(null)");
}

TEST_F(VariableTest, CreateVarAppliesTheLengthOnlyToStrings) {
    struct Case {
        const char* name;
        const char* type;
        int dimension;
        int length;
        int storedLength; // -1: refused
    };
    // A STRING or WSTRING keeps its length, and length 0 turns into 80. DINT with length 7 is
    // accepted but stores 0. Lengths 70000 and -1 are refused, as is dimension -1. "Lines" shows
    // that the two numbers are independent: an array of 4 strings keeps length 32 for its strings.
    const Case cases[] = {
        {"Text", "STRING", 0, 255, 255},   {"Short", "string", 0, 0, 80},  {"Wide", "WSTRING", 0, 20, 20},
        {"Flag", "BOOL", 0, 0, 0},         {"Count", "DINT", 0, 7, 0},     {"Huge", "STRING", 0, 70000, -1},
        {"Negative", "STRING", 0, -1, -1}, {"Lines", "STRING", 4, 32, 32}, {"Bad", "INT", -1, 0, -1},
    };
    const Q7DB_HOBJECT global = Group("(Global)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position -1 appends to the group.
        const Q7DB_HOBJECT v =
            Q7DB_CreateVar(C(), P(), global, -1, Type(c.type), c.dimension, c.length, 0, c.name);
        if (c.storedLength < 0) {
            EXPECT_EQ(v, 0);
            // With a null group the lookup isn't tied to one group, so this shows that a refused
            // call left no variable behind.
            EXPECT_EQ(Q7DBSTANDIN_FindVar(Folder(), nullptr, c.name), 0);
            continue;
        }
        ASSERT_NE(v, 0);
        EXPECT_EQ(Q7DBSTANDIN_GetVarLength(Folder(), static_cast<int>(v)), c.storedLength);
        EXPECT_EQ(Q7DBSTANDIN_GetVarDimension(Folder(), static_cast<int>(v)), c.dimension);
        // Both sides are canonical names, so "Short", declared with type "string", is expected to
        // report "STRING".
        EXPECT_EQ(Q7DBSTANDIN_GetVarType(Folder(), static_cast<int>(v)), TypeName(Type(c.type)));
    }
}

TEST_F(VariableTest, CreateVarRefusesWhatWouldMakeAnUnusableVariable) {
    const Q7DB_HOBJECT global = Group("(Global)");
    // This variable gives the first case a name to collide with, and it is the one entry the final
    // check expects.
    ASSERT_NE(Q7DB_CreateVar(C(), P(), global, -1, Type("INT"), 0, 0, 0, "Motor"), 0);
    struct Case {
        const char* what;
        Q7DB_HOBJECT group;
        Q7DB_HOBJECT type;
        const char* name;
    };
    // Each row spoils one argument of a call that would otherwise succeed, so a refusal can be
    // traced to that argument. Handles of the wrong kind are refused like 0, and names holding a
    // dot or slash are not taken as paths to create.
    const Case cases[] = {
        {"taken name, other case", global, Type("INT"), "MOTOR"},
        {"no type", global, 0, "NoType"},
        {"a group as type", global, global, "GroupType"},
        {"no group", 0, Type("INT"), "NoGroup"},
        {"a type as group", Type("INT"), Type("INT"), "TypeGroup"},
        {"member path", global, Type("INT"), "Tank.Level"},
        {"group path", global, Type("INT"), "Grp1/Speed"},
        {"empty name", global, Type("INT"), ""},
        {"null name", global, Type("INT"), nullptr},
        {"leading digit", global, Type("INT"), "1st"},
        {"quote", global, Type("INT"), "a'b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Q7DB_CreateVar(C(), P(), c.group, -1, c.type, 0, 0, 0, c.name), 0);
    }
    // The group's list still holds just "Motor", so none of the refused calls added an entry
    // before failing.
    EXPECT_STREQ(Q7DBSTANDIN_GetVarNames(Folder(), "(Global)"), "Motor\n");
}

TEST_F(VariableTest, AGroupWithSCStateOneTakesNoNewVariables) {
    const Q7DB_HOBJECT global = Group("(Global)");
    EXPECT_EQ(Q7DB_GetSCState(C(), P(), global), 0);
    ASSERT_EQ(Q7DBSTANDIN_SetSCState(Folder(), "(Global)", 1), 1);
    EXPECT_EQ(Q7DB_GetSCState(C(), P(), global), 1);
    EXPECT_EQ(Q7DB_CreateVar(C(), P(), global, -1, Type("BOOL"), 0, 0, 0, "Locked"), 0);
    // The state belongs to a single group: with (Global) at 1, (Retain) still accepts a variable.
    EXPECT_NE(Q7DB_CreateVar(C(), P(), Group("(Retain)"), -1, Type("BOOL"), 0, 0, 0, "Kept"), 0);
    // Handle 0 answers -1, which keeps a failed query apart from the real states 0 and 1.
    EXPECT_EQ(Q7DB_GetSCState(C(), P(), 0), -1);
    // State 2 is refused, and the earlier state 1 stays in force instead of being cleared.
    EXPECT_EQ(Q7DBSTANDIN_SetSCState(Folder(), "(Global)", 2), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetSCState(Folder(), "(Global)"), 1);
}

TEST_F(VariableTest, PositionsInsertBeforeAVariableOfTheGroup) {
    const Q7DB_HOBJECT global = Group("(Global)");
    const Q7DB_HOBJECT type = Type("BOOL");
    ASSERT_NE(Q7DB_CreateVar(C(), P(), global, -1, type, 0, 0, 0, "B"), 0);
    ASSERT_NE(Q7DB_CreateVar(C(), P(), global, -1, type, 0, 0, 0, "D"), 0);
    // Positions count from 0 in the list as it stands at the call. B, D becomes A, B, D with
    // position 0, then position 2 puts C before D. Position 99 lies past the end and appends E,
    // while -2 is refused although -1 means append.
    ASSERT_NE(Q7DB_CreateVar(C(), P(), global, 0, type, 0, 0, 0, "A"), 0);
    ASSERT_NE(Q7DB_CreateVar(C(), P(), global, 2, type, 0, 0, 0, "C"), 0);
    ASSERT_NE(Q7DB_CreateVar(C(), P(), global, 99, type, 0, 0, 0, "E"), 0);
    EXPECT_EQ(Q7DB_CreateVar(C(), P(), global, -2, type, 0, 0, 0, "F"), 0);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarNames(Folder(), "(Global)"), "A\nB\nC\nD\nE\n");
}

TEST_F(VariableTest, VariablesAreFoundInTheirGroupOrInAnyGroupInGroupOrder) {
    // (Retain) gets its "Level" first on purpose. The search over all groups must still find the
    // one in (Global), which shows that group order decides and not the order of creation.
    const int retained = Q7DBSTANDIN_AddVar(Folder(), "(Retain)", "Level", "UINT", 0, 0);
    const int global = Q7DBSTANDIN_AddVar(Folder(), "(Global)", "Level", "USINT", 0, 0);
    // The comma operator makes the group before the variable that goes into it; the value kept is
    // the variable's id.
    const int pumpSpeed =
        (Q7DBSTANDIN_AddGroup(Folder(), "Grp1"), Q7DBSTANDIN_AddVar(Folder(), "Grp1", "Speed", "REAL", 0, 0));
    ASSERT_NE(retained, 0);
    ASSERT_NE(global, 0);
    ASSERT_NE(pumpSpeed, 0);

    EXPECT_EQ(Q7DB_FindVar(C(), P(), "level", -1, 0, 0), global);
    EXPECT_EQ(Q7DB_FindVarInGroup(C(), P(), Group("(Retain)"), "Level"), retained);
    // A search in one group does not fall back to the others: "Speed" exists, but only in Grp1.
    EXPECT_EQ(Q7DB_FindVarInGroup(C(), P(), Group("(Global)"), "Speed"), 0);
    EXPECT_EQ(Q7DB_FindVarInGroup(C(), P(), Group("Grp1"), "SPEED"), pumpSpeed);
    EXPECT_EQ(Q7DB_FindVar(C(), P(), "Missing", -1, 0, 0), 0);
    EXPECT_EQ(Q7DB_FindVar(C(), P(), nullptr, -1, 0, 0), 0);

    EXPECT_EQ(Q7DB_GetVarGroup(C(), P(), retained), Group("(Retain)"));
    EXPECT_EQ(Q7DB_GetVarGroup(C(), P(), pumpSpeed), Group("Grp1"));
    // A group handle passed as a variable gives 0, not the group itself.
    EXPECT_EQ(Q7DB_GetVarGroup(C(), P(), Group("Grp1")), 0);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarGroup(Folder(), retained), "(Retain)");
}

TEST_F(VariableTest, GetVarDescGivesTheTypeAndArraySizeOfTheVariableItself) {
    ASSERT_NE(Q7DBSTANDIN_AddStructType(Folder(), "TANK_T"), 0);
    ASSERT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "TANK_T", "Level", "USINT", 0, 0), 1);
    ASSERT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "TANK_T", "Name", "STRING", 0, 0), 1);
    ASSERT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "TANK_T", "Samples", "REAL", 8, 0), 1);
    const int tank = Q7DBSTANDIN_AddVar(Folder(), "(Global)", "Tank", "TANK_T", 3, 0);
    const int grid = Q7DBSTANDIN_AddVar(Folder(), "(Global)", "Grid", "INT", 12, 0);
    const int flag = Q7DBSTANDIN_AddVar(Folder(), "(Global)", "Flag", "BOOL", 0, 0);
    ASSERT_NE(tank, 0);
    ASSERT_NE(grid, 0);
    ASSERT_NE(flag, 0);
    // The property text sits beside the array size and does not replace it: grid still reports
    // dimension 12 below, and "3,4" is read back separately.
    ASSERT_EQ(Q7DBSTANDIN_SetVarProperty(Folder(), grid, 3, "3,4"), 1);

    struct Case {
        int variable;
        const char* type;
        int dimension;
    };
    const Q7DB_HOBJECT global = Group("(Global)");
    for (const Case& c : {Case{tank, "TANK_T", 3}, Case{grid, "INT", 12}, Case{flag, "BOOL", 0}}) {
        SCOPED_TRACE(c.type);
        // Both outputs start at -1, so a call that succeeds without writing them can't pass, even
        // for the flag, whose expected dimension is 0.
        int type = -1;
        int dimension = -1;
        ASSERT_NE(Q7DB_GetVarDesc(C(), P(), global, c.variable, &type, &dimension, nullptr, nullptr), 0);
        // For an array the type is that of its elements: tank reports TANK_T with dimension 3, not
        // a type of its own for the array.
        EXPECT_EQ(TypeName(type), c.type);
        EXPECT_EQ(dimension, c.dimension);
        // Either output may be left out; the group may be 0.
        EXPECT_NE(Q7DB_GetVarDesc(C(), P(), 0, c.variable, nullptr, nullptr, nullptr, nullptr), 0);
    }
    EXPECT_STREQ(Q7DB_GetProperty(C(), P(), grid, 3), "3,4");
    EXPECT_EQ(Q7DB_GetProperty(C(), P(), tank, 3), nullptr);
    // Each member is a line of name, type, dimension and length, in the order added. "Name" was
    // added with length 0 and lists 80, the same default that variables get.
    EXPECT_STREQ(Q7DBSTANDIN_GetTypeMembers(Folder(), "tank_t"),
                 "Level\tUSINT\t0\t0\nName\tSTRING\t0\t80\nSamples\tREAL\t8\t0\n");

    // A group that is not the variable's own, or something that is no variable, gives nothing.
    int type = -7;
    EXPECT_EQ(Q7DB_GetVarDesc(C(), P(), Group("(Retain)"), tank, &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Q7DB_GetVarDesc(C(), P(), global, global, &type, nullptr, nullptr, nullptr), 0);
    // Failed calls leave the output alone, so it still holds the -7 set before both of them.
    EXPECT_EQ(type, -7);
}

TEST_F(VariableTest, StructuresTakeMembersOfKnownTypesButNeverThemselves) {
    ASSERT_NE(Q7DBSTANDIN_AddStructType(Folder(), "INNER_T"), 0);
    ASSERT_NE(Q7DBSTANDIN_AddStructType(Folder(), "OUTER_T"), 0);
    // Structure names share one case-blind space with the elementary types: "inner_t" and "BOOL"
    // are both taken. A name with a space is refused as well.
    EXPECT_EQ(Q7DBSTANDIN_AddStructType(Folder(), "inner_t"), 0);
    EXPECT_EQ(Q7DBSTANDIN_AddStructType(Folder(), "BOOL"), 0);
    EXPECT_EQ(Q7DBSTANDIN_AddStructType(Folder(), "Bad Name"), 0);
    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "INNER_T", "On", "BOOL", 0, 0), 1);
    // OUTER_T now contains INNER_T, which is what makes the later "Loop" member a cycle.
    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "OUTER_T", "Parts", "INNER_T", 2, 0), 1);

    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "INNER_T", "on", "INT", 0, 0), 0);       // taken
    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "INNER_T", "Self", "INNER_T", 0, 0), 0); // itself
    // INNER_T would hold OUTER_T, which already holds INNER_T, so neither could have a finite
    // size. The check therefore has to follow nested members and not just compare the two names.
    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "INNER_T", "Loop", "OUTER_T", 0, 0),
              0); // through OUTER_T
    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "INNER_T", "X", "NOPE_T", 0, 0), 0);
    EXPECT_EQ(Q7DBSTANDIN_AddStructMember(Folder(), "BOOL", "X", "INT", 0, 0), 0);
    // The lists still hold just the accepted members, so refused additions change nothing.
    EXPECT_STREQ(Q7DBSTANDIN_GetTypeMembers(Folder(), "OUTER_T"), "Parts\tINNER_T\t2\t0\n");
    EXPECT_STREQ(Q7DBSTANDIN_GetTypeMembers(Folder(), "INNER_T"), "On\tBOOL\t0\t0\n");
    // An elementary type answers null, not an empty list, because it is no structure.
    EXPECT_EQ(Q7DBSTANDIN_GetTypeMembers(Folder(), "BOOL"), nullptr);
    EXPECT_EQ(TypeName(Type("outer_t")), "OUTER_T");
}

TEST_F(VariableTest, AVariableIdStaysTheSameAfterReopening) {
    const Q7DB_HOBJECT v = Q7DB_CreateVar(C(), P(), Group("(Global)"), -1, Type("INT"), 0, 0, 0, "Counter");
    ASSERT_NE(v, 0);
    // The first session is fully closed before the second opens, so the id has to survive closing
    // and reopening the project. Code that keeps an id across sessions relies on this.
    m_db.reset();
    Session again(Folder());
    EXPECT_EQ(Q7DB_FindVar(again.conn, again.project, "Counter", -1, 0, 0), v);
    EXPECT_EQ(Q7DBSTANDIN_FindVar(Folder(), "(Global)", "Counter"), v);
}

} // namespace
