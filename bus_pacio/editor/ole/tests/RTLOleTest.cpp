// The format table's identifiers, global text blocks and the reading of the editor's clipboard text.
#include "RTLOle.h"
#include "OleTestSupport.h"

namespace {

using platform::Clipboard;

// Adds nothing to the base, whose clean clipboard before and after each test keeps one test's
// contents from reaching the next.
class RTLOleTest : public OleTest {};

TEST_F(RTLOleTest, EveryEntryHoldsItsRegisteredNameOrItsStandardFormat) {
    // A name starting with # stands for a standard format and gives its number; the others are
    // names that must have been registered.
    const char* names[31] = {"CF_Q7DBEDIT",
                             "CF_Q7DBEDITCLIP",
                             "CF_Q7FBD",
                             "CF_Q7LD",
                             "CF_Q7SFC",
                             "#1",
                             "Z6EditLDGhost",
                             "Z6EditSFCGhost",
                             "#1",
                             "#2",
                             "#15",
                             "CF_Q7FUNCBLOCK",
                             "CF_PROGRAM",
                             "Q7CF_DEFINE",
                             "Q7CF_ACTIVEX",
                             "CF_DBNVARSPY",
                             "Q7CF_BOUNDVAR",
                             "Q7CF_FIELDBUS",
                             "Q7CF_GALLERY",
                             "Q7CF_GALLERYDESC",
                             "Q7CF_IMPORTPROGRAM",
                             "Q7CF_FFLD",
                             "Q7CF_FFLDRECT",
                             "Q7CF_FFLDSYMBOL",
                             "Q7CF_CORVANE",
                             "Q7CF_HMI",
                             "Q7CF_FFSFC",
                             "Q7CF_SAMA",
                             "Q7CF_SAMABLOCK",
                             "Q7CF_MULTI",
                             "Q7CF_MULTISPY"};
    const CQ7RTLOle table;
    for (int entry = 1; entry <= 31; ++entry) {
        const std::string name = names[entry - 1];
        SCOPED_TRACE(entry);
        const platform::UINT id = table.GetFormatId(entry);
        if (name[0] == '#') {
            // The number after the # is the expected identifier: "#15" becomes 15.
            EXPECT_EQ(id, static_cast<platform::UINT>(std::stoi(name.substr(1))));
        } else {
            // Checked in both directions, from identifier to name and back, so an entry that holds
            // another entry's identifier fails.
            EXPECT_EQ(Clipboard::Instance().GetFormatName(id), name);
            EXPECT_EQ(Clipboard::Instance().RegisterFormat(name), id) << "the same name, the same id";
        }
    }
    EXPECT_EQ(CQ7RTLOle().GetFormatId(25), table.GetFormatId(25)) << "every table has the same ids";
    // 0 and 32 lie directly beside the valid range, so an error of one in either bound shows here.
    for (int outside : {0, 32, -1, 1000})
        EXPECT_EQ(table.GetFormatId(outside), platform::CF_TEXT) << outside;
}

// A missing text gives no block at all, while an empty one gives a block of a single zero byte.
// "[VAR1]" has six characters and makes seven bytes.
TEST_F(RTLOleTest, AGlobalTextCarriesItsTerminatingZero) {
    EXPECT_EQ(CQ7RTLOle::AllocGlobalText(nullptr), std::nullopt);
    EXPECT_EQ(CQ7RTLOle::AllocGlobalText(""), std::string(1, '\0'));
    EXPECT_EQ(CQ7RTLOle::AllocGlobalText("[VAR1]"), std::string("[VAR1]\0", 7));
}

TEST_F(RTLOleTest, TheClipboardTextIsReadUpToItsZeroWithinItsBlock) {
    const CQ7RTLOle table;
    const platform::UINT corvane = table.GetFormatId(25);
    // Each case puts block on the clipboard under format and expects text back. In the second case
    // the 15 bytes are 7 for "[SLAVE]", its zero, 6 for "[VAR1]" and the literal's own closing
    // zero; reading has to stop at the first zero.
    struct Case {
        const char* what;
        platform::UINT format;
        std::string block;
        std::string text;
    } cases[] = {
        {"terminated", corvane, std::string("[VAR1]\r\nVERSION=1\r\n\0", 20), "[VAR1]\r\nVERSION=1\r\n"},
        {"bytes after the zero", corvane, std::string("[SLAVE]\0[VAR1]", 15), "[SLAVE]"},
        {"no zero in the block", corvane, "[VAR1]", "[VAR1]"},
        {"empty", corvane, std::string(1, '\0'), ""},
        {"another format only", platform::CF_TEXT, std::string("[VAR1]\0", 7), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clipboard& clip = Clipboard::Instance();
        ASSERT_TRUE(clip.Open(0));
        // Empties what the previous case left, otherwise the last case would still find the
        // editor's format beside CF_TEXT.
        clip.Empty();
        clip.SetData(c.format, c.block);
        clip.Close();
        // Starts with old contents to show that text is emptied even when nothing can be read.
        std::string text = "left over";
        // An empty block and a missing format give the same answer, false.
        EXPECT_EQ(table.ReadClipboardText(0x10010, text), !c.text.empty());
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(clip.OpenedBy(), 0) << "closed again";
    }
}

TEST_F(RTLOleTest, ABusyClipboardReadsNothingAndStaysWithItsHolder) {
    const CQ7RTLOle table;
    Clipboard& clip = Clipboard::Instance();
    ASSERT_TRUE(clip.Open(0x20000));
    // The right format is present, so only the failed open can explain the empty result.
    clip.SetData(table.GetFormatId(25), std::string("[VAR1]\0", 7));
    std::string text = "left over";
    EXPECT_FALSE(table.ReadClipboardText(0x10010, text));
    EXPECT_EQ(text, "");
    // The reader must not close a clipboard that it did not open.
    EXPECT_EQ(clip.OpenedBy(), 0x20000);
    clip.Close();
}

TEST(TextOfBlockTest, StopsAtTheFirstZero) {
    EXPECT_EQ(TextOfBlock(""), "");
    // The explicit length 3 keeps the bytes after the zero; built from the literal alone, the
    // string would already end at "a".
    EXPECT_EQ(TextOfBlock(std::string("a\0b", 3)), "a");
    EXPECT_EQ(TextOfBlock("abc"), "abc");
}

} // namespace
