/*
 * Feeds INI text to CQ7RTLIni and checks both what the lookups answer and what ToText writes back.
 * Comparing exact output fixes the written form: section names in upper case, CRLF line ends and
 * an empty line after each section. Every test builds its own document, so nothing carries over
 * from one to the next. The last two tests cover the free functions that fold line ends into a
 * backslash and "n", which lets a multi-line value stay on one line of the document.
 */
#include <gtest/gtest.h>

#include "RTLIni.h"

namespace {

TEST(RTLIni, EntriesNeedASectionAndLookupsIgnoreCase) {
    CQ7RTLIni ini;
    // "Key=before" stands ahead of any header, so no section can hold it. The single section with
    // a single entry asserted below shows that it is dropped.
    ini.LoadText("Key=before\r\n[ lvl3:1:2 ]\r\n  Key = some value  \r\n");
    ASSERT_NE(ini.FindSection("LVL3:1:2"), nullptr);
    EXPECT_EQ(ini.GetString("lvl3:1:2", "KEY", "dflt"), "some value");
    ASSERT_EQ(ini.Sections().size(), 1u);
    ASSERT_EQ(ini.Sections()[0]->Entries().size(), 1u);
    EXPECT_EQ(ini.ToText(), "[LVL3:1:2]\r\nKey=some value\r\n\r\n");
}

TEST(RTLIni, LineRules) {
    struct Case {
        const char* line;
        const char* key;      // looked up in section S
        const char* expected; // "<none>" when no entry is stored
    };
    const Case cases[] = {
        {" [X]", "[X]", "<none>"},          // white space before "[": no header, no "=": skipped
        {"  ; note=1", "; note", "<none>"}, // comment even with "="
        {"a;b=1", "a;b", "1"},              // ";" inside a key is a key
        {"k=v=w", "k", "v=w"},              // value is everything after the first "="
        {"k=v ; not a comment", "k", "v ; not a comment"},
        {"=v", "", "<none>"},                    // empty key
        {"\tk\t=\t'quoted'\t", "k", "'quoted'"}, // trimmed, never unquoted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CQ7RTLIni ini;
        // The header stays current between ParseLine calls, so the line under test is parsed as a
        // line inside S.
        ini.ParseLine("[S]");
        ini.ParseLine(c.line);
        const CQ7RTLIniSection* section = ini.FindSection("S");
        ASSERT_NE(section, nullptr);
        const CQ7RTLIniEntry* entry = section->FindEntry(c.key);
        // A skipped line must leave the whole section empty. Checking only the looked-up key would
        // miss an entry stored under another name.
        if (std::string(c.expected) == "<none>")
            EXPECT_TRUE(section->Entries().empty());
        else
            ASSERT_TRUE(entry && entry->m_strValue == c.expected);
    }
}

TEST(RTLIni, HeaderNamesAreCutAtCommentAndBracket) {
    CQ7RTLIni ini;
    // A name ends at ";" or "]", whichever comes first, or else at the end of the line. So
    // "[Be;ta]" gives BE, and "[gamma" opens a section without its closing bracket.
    ini.LoadText("[Alpha] ; comment\n[Be;ta]\n[gamma\n");
    ASSERT_EQ(ini.Sections().size(), 3u);
    EXPECT_EQ(ini.Sections()[0]->Name(), "ALPHA");
    EXPECT_EQ(ini.Sections()[1]->Name(), "BE");
    EXPECT_EQ(ini.Sections()[2]->Name(), "GAMMA");
}

TEST(RTLIni, EmptyValueGivesDefaultsButIsWritten) {
    CQ7RTLIni ini;
    ini.LoadText("[S]\nk=\n");
    // An entry with an empty value is answered like a missing one, so GetInt gives 42 and not 0,
    // yet the entry still exists and is written.
    EXPECT_EQ(ini.GetString("S", "k", "dflt"), "dflt");
    EXPECT_EQ(ini.GetInt("S", "k", 42), 42);
    EXPECT_EQ(ini.ToText(), "[S]\r\nk=\r\n\r\n");
}

TEST(RTLIni, GetIntReadsLeadingDigits) {
    // "abc" gives 0 and not the default 99: the default stands in for a missing or empty value,
    // not for text without digits.
    const std::pair<const char*, int> cases[] = {{"12abc", 12}, {"abc", 0}, {"-5", -5}, {"  +7", 7}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        CQ7RTLIni ini;
        ini.LoadText(std::string("[S]\nk=") + value);
        EXPECT_EQ(ini.GetInt("S", "k", 99), expected);
    }
    CQ7RTLIni ini;
    EXPECT_EQ(ini.GetInt("missing", "k", 99), 99);
}

TEST(RTLIni, LastDuplicateWinsAndBothAreWritten) {
    CQ7RTLIni ini;
    // "[s]" does not reopen the first section but starts a second one of the same name. Lookups by
    // name prefer the later value, so k is 3, while ToText keeps both sections apart.
    ini.LoadText("[S]\nk=1\nk=2\n[s]\nk=3\nj=4\n");
    EXPECT_EQ(ini.GetString("S", "k", ""), "3");
    EXPECT_EQ(ini.GetString("S", "j", ""), "4");
    EXPECT_EQ(ini.ToText(), "[S]\r\nk=1\r\nk=2\r\n\r\n[S]\r\nk=3\r\nj=4\r\n\r\n");
    const CQ7RTLIniSection* first = ini.Sections()[0].get();
    EXPECT_EQ(first->FindEntry("K")->m_strValue, "2");
}

TEST(RTLIni, LinesEndAtCrLfOrBoth) {
    CQ7RTLIni ini;
    // The run of line ends after "c=3" only makes empty lines, which add no entries, hence the
    // count of 4. The last line needs no line end.
    ini.LoadText("[S]\ra=1\nb=2\r\nc=3\r\r\n\n\rd=4");
    EXPECT_EQ(ini.GetString("S", "a", ""), "1");
    EXPECT_EQ(ini.GetString("S", "b", ""), "2");
    EXPECT_EQ(ini.GetString("S", "c", ""), "3");
    EXPECT_EQ(ini.GetString("S", "d", ""), "4");
    EXPECT_EQ(ini.Sections()[0]->Entries().size(), 4u);
}

TEST(RTLIni, SettersAppendInUpperCaseAndKeepExistingEntries) {
    CQ7RTLIni ini;
    ini.LoadText("[Old]\nkey=1\n");
    // Changing an existing entry keeps the key as the file spelled it, so "key" stays in lower
    // case. Only newly added keys and sections are put in upper case.
    ini.SetString("old", "KEY", "2");
    ini.SetString("new", "name", "x");
    ini.SetInt("New", "count", -3);
    EXPECT_EQ(ini.ToText(), "[OLD]\r\nkey=2\r\n\r\n[NEW]\r\nNAME=x\r\nCOUNT=-3\r\n\r\n");
}

TEST(RTLIni, CurrentSectionSurvivesBetweenLoads) {
    CQ7RTLIni ini;
    ini.LoadText("[A]\nx=1");
    // A second load adds to the document, and this line without a header lands in A. The
    // unfinished last line of the first text must already be a complete entry by then.
    ini.LoadText("y=2\n");
    EXPECT_EQ(ini.GetString("A", "y", ""), "2");
}

TEST(RTLIni, EmptyDocumentAndEmptySection) {
    CQ7RTLIni ini;
    EXPECT_EQ(ini.ToText(), "");
    ini.LoadText(nullptr);
    ini.LoadText("");
    EXPECT_EQ(ini.ToText(), "");
    ini.LoadText("[Empty]");
    EXPECT_EQ(ini.ToText(), "[EMPTY]\r\n\r\n");
}

TEST(RTLIni, MissingFileLeavesTheDocument) {
    CQ7RTLIni ini;
    ini.LoadText("[A]\nx=1\n");
    EXPECT_FALSE(ini.LoadFile("/nonexistent/folder/file.ini"));
    EXPECT_EQ(ini.ToText(), "[A]\r\nx=1\r\n\r\n");
}

TEST(RTLIni, EscapesEveryKindOfLineEnd) {
    EXPECT_EQ(EscapeIniLineEnds("a\r\nb"), "a\\nb");
    EXPECT_EQ(EscapeIniLineEnds("a\nb\rc"), "a\\nb\\nc");
    // "\r\r\n" counts as two line ends, a lone CR and a CRLF pair, so it becomes two escapes.
    EXPECT_EQ(EscapeIniLineEnds("\n[LVL1]\r\r\n"), "\\n[LVL1]\\n\\n");
    EXPECT_EQ(EscapeIniLineEnds("plain"), "plain");
    CQ7RTLIni document;
    // Unescaped, the line feed would end K's value and "[EVIL]" would open a section of its own.
    document.LoadText("[S]\r\nK=" + EscapeIniLineEnds("x\n[EVIL]\rY=1") + "\r\n");
    EXPECT_EQ(document.FindSection("EVIL"), nullptr);
    // The round trip normalises: a lone LF and a lone CR both come back as CRLF.
    EXPECT_EQ(UnescapeIniLineEnds(document.GetString("S", "K", "")), "x\r\n[EVIL]\r\nY=1");
}

TEST(RTLIni, UnescapesLineEnds) {
    EXPECT_EQ(UnescapeIniLineEnds("a\\nb\\n"), "a\r\nb\r\n");
    // Only a backslash followed by "n" is converted. Other pairs and a backslash at the end of the
    // text pass through unchanged.
    EXPECT_EQ(UnescapeIniLineEnds("a\\tb\\"), "a\\tb\\");
}

} // namespace
