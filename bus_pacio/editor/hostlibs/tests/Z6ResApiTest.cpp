// The value-series dialog through the holder: the library is loaded for the holder's life only, the
// answer is copied before it goes, and a missing library or function gives an empty text.
#include <gtest/gtest.h>

#include "Z6EditResStandin.h"
#include "Z6ResApi.h"
#include "testsupport/HostFolder.h"

namespace {

class Z6ResApiTest : public ::testing::Test {
  protected:
    void SetUp() override { Z6EDITRESSTANDIN_Reset(); }
    void TearDown() override { Z6EDITRESSTANDIN_Reset(); }
};

TEST_F(Z6ResApiTest, TheAnswerIsCopiedAndTheLibraryIsFreedWithTheHolder) {
    Z6EDITRESSTANDIN_ScriptEditIterate("10\r\n11\r\n12");
    std::string text;
    {
        // The inner scope ends the holder before the text is compared, so a result that still
        // pointed into the library would not survive to the check.
        CZ6ResApi res;
        ASSERT_TRUE(res.IsLoaded());
        EXPECT_EQ(Z6EDITRESSTANDIN_IsLoaded(), 1);
        text = res.EditIterate(0x10020, 3);
    }
    EXPECT_EQ(text, "10\r\n11\r\n12") << "still readable after the library went";
    EXPECT_EQ(Z6EDITRESSTANDIN_IsLoaded(), 0);
    EXPECT_EQ(Z6EDITRESSTANDIN_GetLoadCount(), 1);
    // The window 0x10020 is logged as 65568 and the line ends are logged escaped. The two -1
    // arguments are fixed by EditIterate, not chosen by the caller.
    EXPECT_STREQ(Z6EDITRESSTANDIN_GetCallLog(),
                 "Z6RES_EditIterate(65568, -1, -1, 3) -> \"10\\r\\n11\\r\\n12\"\n");
}

TEST_F(Z6ResApiTest, EachOperationLoadsTheLibraryAgainAndTakesTheNextAnswer) {
    // The answers are taken in this order: null, empty, "A". The fourth call below finds none
    // left.
    Z6EDITRESSTANDIN_ScriptEditIterate(nullptr);
    Z6EDITRESSTANDIN_ScriptEditIterate("");
    Z6EDITRESSTANDIN_ScriptEditIterate("A");
    // The holder is a temporary that dies with its expression, so each of these lines loads and
    // frees the library once, which makes four loads.
    EXPECT_EQ(CZ6ResApi().EditIterate(1, 2), "") << "no answer";
    EXPECT_EQ(CZ6ResApi().EditIterate(1, 2), "");
    EXPECT_EQ(CZ6ResApi().EditIterate(1, 2), "A");
    EXPECT_EQ(CZ6ResApi().EditIterate(1, 2), "") << "nothing left in the script";
    EXPECT_EQ(Z6EDITRESSTANDIN_GetLoadCount(), 4);
    EXPECT_EQ(Z6EDITRESSTANDIN_GetCallCount(), 4);
    // A null answer and an empty one look the same to the caller; the log is where the difference
    // shows.
    EXPECT_STREQ(Z6EDITRESSTANDIN_GetCall(0), "Z6RES_EditIterate(1, -1, -1, 2) -> null");
    EXPECT_EQ(Z6EDITRESSTANDIN_IsLoaded(), 0);
}

TEST_F(Z6ResApiTest, AMissingLibraryOrFunctionGivesAnEmptyTextWithoutACall) {
    {
        testsupport::HostFolder empty;
        Z6EDITRESSTANDIN_ScriptEditIterate("1");
        // The holder is declared after the folder, so it is destroyed first.
        CZ6ResApi res;
        EXPECT_FALSE(res.IsLoaded());
        EXPECT_EQ(res.m_pZ6RES_EditIterate, nullptr);
        EXPECT_EQ(res.EditIterate(1, 1), "");
        EXPECT_EQ(Z6EDITRESSTANDIN_GetLoadCount(), 0);
    }
    {
        testsupport::HostFolder variant;
        variant.CopyIntoBin(Z6EDITRES_WITHOUT_EDITITERATE, "Z6EditRes.so");
        CZ6ResApi res;
        // IsLoaded does not promise a usable function: here the library is present and the pointer
        // is still null, which is why EditIterate tests the pointer.
        EXPECT_TRUE(res.IsLoaded());
        EXPECT_EQ(res.m_pZ6RES_EditIterate, nullptr);
        EXPECT_EQ(res.EditIterate(1, 1), "");
    }
    EXPECT_EQ(Z6EDITRESSTANDIN_GetLoadCount(), 1);
    EXPECT_EQ(Z6EDITRESSTANDIN_IsLoaded(), 0);
    EXPECT_EQ(Z6EDITRESSTANDIN_GetCallCount(), 0);
    EXPECT_EQ(Z6EDITRESSTANDIN_GetScriptedCount(), 1) << "the scripted answer is still waiting";
}

TEST(SplitValueSeriesTest, ValuesSplitAtLineFeedsWithoutTheirCarriageReturns) {
    // The less plain cases: two CRs before a line feed are both dropped, an empty line between
    // values counts as a value, a lone line feed gives one empty value, and a CR inside a value
    // stays.
    struct Case {
        const char* text;
        std::vector<std::string> values;
    } cases[] = {
        {"", {}},
        {"5", {"5"}},
        {"1\n2\n3", {"1", "2", "3"}},
        {"1\r\n2\r\n3\r\n", {"1", "2", "3"}},
        {"a\r\r\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"x\ry\n", {"x\ry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitValueSeries(c.text), c.values);
    }
}

} // namespace
