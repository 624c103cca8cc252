/*
 * Checks the INI functions: reading values by the Windows rules, editing a file while leaving its
 * other lines alone, and the cache between the reads and the disk. Two tables drive the reading
 * and writing rules, one row per rule. The cache tests change files both through the platform
 * layer and behind its back, because a read must see either kind of change. ProfileParseCount
 * shows whether a read was served without parsing again.
 */
#include "platform/ProfileString.h"

#include "testsupport/TempFolder.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::TempFolder;

using namespace platform;

namespace {

// A failed write ends this helper alone, and the calling test goes on.
void Write(const std::string& path, const std::string& text) {
    ASSERT_EQ(WriteTextFile(path, text), FileError::None) << path;
}

// EXPECT is used because a fatal assertion cannot stand in a function that returns a value. After
// a failed read the caller still gets a string to compare.
std::string Read(const std::string& path) {
    std::string text;
    EXPECT_EQ(ReadTextFile(path, text), FileError::None) << path;
    return text;
}

// bufferSize counts the terminating zero, as in the Windows call, so a result has at most
// bufferSize - 1 characters.
struct ReadCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    const char* defaultValue;
    std::size_t bufferSize;
    const char* expected;
};

// One pair of matching quotes is removed after trimming, so ""V"" becomes "V" with its inner
// quotes, while "V' is kept whole. A key that is present but empty gives an empty value, not the
// default. Only the first section of a name is searched, so a key found just in a later duplicate
// gives the default. With a size of 4, "abcdef" is cut to "abc" and the default "defaults" to
// "def".
const ReadCase kReadCases[] = {
    {"plain", "[S]\nK=V\n", "S", "K", "d", 4096, "V"},
    {"section and key ignore case", "[Version]\nMajor=12\n", "VERSION", "major", "d", 4096, "12"},
    {"value trimmed", "[S]\nK=  V W \t\n", "S", "K", "d", 4096, "V W"},
    {"blanks around the equals sign", "[S]\n  K  =  V\n", "S", "K", "d", 4096, "V"},
    {"blanks around the section name", "[  S  ]\nK=V\n", "S", "K", "d", 4096, "V"},
    {"double quotes removed", "[S]\nK=\"  V \"\n", "S", "K", "d", 4096, "  V "},
    {"single quotes removed", "[S]\nK='V'\n", "S", "K", "d", 4096, "V"},
    {"only one pair of quotes removed", "[S]\nK=\"\"V\"\"\n", "S", "K", "d", 4096, "\"V\""},
    {"unbalanced quotes kept", "[S]\nK=\"V'\n", "S", "K", "d", 4096, "\"V'"},
    {"lone quote kept", "[S]\nK=\"\n", "S", "K", "d", 4096, "\""},
    {"present but empty gives empty", "[S]\nK=\n", "S", "K", "d", 4096, ""},
    {"empty quotes give empty", "[S]\nK=\"\"\n", "S", "K", "d", 4096, ""},
    {"missing key gives default", "[S]\nK=V\n", "S", "X", "d", 4096, "d"},
    {"missing section gives default", "[S]\nK=V\n", "T", "K", "d", 4096, "d"},
    {"key of another section not taken", "[S]\nA=1\n[T]\nK=V\n", "S", "K", "d", 4096, "d"},
    {"first key wins", "[S]\nK=first\nk=second\n", "S", "K", "d", 4096, "first"},
    {"first section wins", "[S]\nK=first\n[s]\nK=second\nL=late\n", "S", "K", "d", 4096, "first"},
    {"later duplicate section ignored", "[S]\nK=first\n[s]\nL=late\n", "S", "L", "d", 4096, "d"},
    {"comment line ignored", "[S]\n;K=C\nK=V\n", "S", "K", "d", 4096, "V"},
    {"indented comment ignored", "[S]\n   ; K=C\n", "S", "K", "d", 4096, "d"},
    {"semicolon inside value kept", "[S]\nK=a;b\n", "S", "K", "d", 4096, "a;b"},
    {"line without equals ignored", "[S]\nK\nK=V\n", "S", "K", "d", 4096, "V"},
    {"equals sign inside value kept", "[S]\nK=a=b\n", "S", "K", "d", 4096, "a=b"},
    {"CR LF line ends", "[S]\r\nK=V\r\nL=W\r\n", "S", "K", "d", 4096, "V"},
    {"CR LF last line without end", "[S]\r\nK=V", "S", "K", "d", 4096, "V"},
    {"entry before any section ignored", "K=V\n[S]\n", "S", "K", "d", 4096, "d"},
    {"cut at buffer size minus one", "[S]\nK=abcdef\n", "S", "K", "d", 4, "abc"},
    {"exactly fitting value kept", "[S]\nK=abc\n", "S", "K", "d", 4, "abc"},
    {"default cut too", "[S]\n", "S", "K", "defaults", 4, "def"},
    {"buffer of one gives empty", "[S]\nK=V\n", "S", "K", "d", 1, ""},
    {"override buffer of 2048", "[LVL0]\nNAME=[HIDE]X\n", "LVL0", "NAME", "", 2048, "[HIDE]X"},
};

} // namespace

TEST(ProfileString, ReadsWithTheWindowsRules) {
    TempFolder dir;
    const std::string file = dir / "test.ini";
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        // Every row rewrites the same file, so an outdated cached copy would fail here as well.
        Write(file, c.content);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultValue, file, c.bufferSize), c.expected);
    }
}

// No error reaches the caller: a missing file, a missing folder and a path that is no file all
// look like a missing key.
TEST(ProfileString, MissingFileOrFolderGivesTheDefault) {
    TempFolder dir;
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", dir / "none.ini"), "dflt");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", dir / "nofolder/none.ini"), "dflt");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", dir.Path()), "dflt"); // a folder is no INI file
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, dir / "none.ini"), 7);
}

// Reading stops at the first character that does not fit, so "-17xyz" gives -17, and 0x1F is read
// as hexadecimal: 16 + 15 = 31. The default stands in for a missing or empty value only; "abc" is
// present but has no digits, so it gives 0 and not 9.
TEST(ProfileString, ReadsIntegersLikeWindows) {
    TempFolder dir;
    const std::string file = dir / "int.ini";
    Write(file, "[S]\nA=42\nB=  -17xyz\nC=0x1F\nD=abc\nE=\nF=+5\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "A", 0, file), 42);
    EXPECT_EQ(GetPrivateProfileInt("S", "B", 0, file), -17);
    EXPECT_EQ(GetPrivateProfileInt("S", "C", 0, file), 31);
    EXPECT_EQ(GetPrivateProfileInt("S", "D", 9, file), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "E", 9, file), 9);
    EXPECT_EQ(GetPrivateProfileInt("S", "F", 0, file), 5);
    EXPECT_EQ(GetPrivateProfileInt("S", "missing", 9, file), 9);
}

// "b" repeats "B", "D" has no equals sign and ";C" is a comment, so just B and A remain, in the
// spelling of their first appearance. [BETA] repeats [Beta], and its key E is not listed.
TEST(ProfileString, ListsSectionsAndKeysInFileOrderOnce) {
    TempFolder dir;
    const std::string file = dir / "list.ini";
    Write(file, "[Beta]\nB=1\nA=2\nb=3\n;C=4\nD\n[alpha]\nX=1\n[BETA]\nE=5\n");
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Beta", "alpha"}));
    EXPECT_EQ(GetPrivateProfileKeys("beta", file), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(GetPrivateProfileKeys("gamma", file).empty());
}

namespace {

// before and after are whole file contents, compared byte for byte. An empty before means that the
// file does not exist.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// The matched line is rebuilt as key=value with the file's spelling of the key, so the blanks and
// the "; x" behind the old value disappear. A new key goes after the section's last line that is
// not blank, comments included, which keeps the blank line before the next section. Added lines
// take over the line ends of the file, and a file created here gets CR LF.
const WriteCase kWriteCases[] = {
    {"replaces the first matching key keeping its spelling",
     "; head\n[S]\nkey = old ; x\nKEY=second\n[T]\nK=1\n", "s", "KEY", "new",
     "; head\n[S]\nkey=new\nKEY=second\n[T]\nK=1\n"},
    {"appends a new key after the section's last entry", "[S]\nA=1\n;note\n\n[T]\nK=1\n", "S", "B", "2",
     "[S]\nA=1\n;note\nB=2\n\n[T]\nK=1\n"},
    {"appends a missing section at the end", "[S]\r\nA=1\r\n", "T", "B", "2", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
    {"keeps CR LF line ends", "[S]\r\nA=1\r\n\r\n[T]\r\n", "S", "A", "9", "[S]\r\nA=9\r\n\r\n[T]\r\n"},
    {"ends an unterminated last line first", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2\n"},
    {"keeps the CR that ends an unterminated last line", "[S]\nA=1\r", "S", "B", "2", "[S]\nA=1\r\r\nB=2\n"},
    {"creates the file", "", "S", "A", "1", "[S]\r\nA=1\r\n"},
    {"writes into the first of duplicate sections", "[S]\nA=1\n[S]\nB=2\n", "S", "B", "3",
     "[S]\nA=1\nB=3\n[S]\nB=2\n"},
    {"keeps unknown lines", "[S]\ngarbage line\nA=1\n", "S", "A", "2", "[S]\ngarbage line\nA=2\n"},
};

} // namespace

TEST(ProfileString, WritesKeepEveryOtherLine) {
    TempFolder dir;
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir / "write.ini";
        // Removes the previous row's file; on the first pass there is none, so the result is
        // ignored.
        DeleteFile(file);
        if (*c.before != '\0') Write(file, c.before);
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file));
        EXPECT_EQ(Read(file), c.after);
        // Reading back checks that the cache follows the write, also when section and key are
        // spelled differently from the file.
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "d", file), c.value);
    }
}

TEST(ProfileString, DeletesKeysAndSections) {
    TempFolder dir;
    const std::string file = dir / "del.ini";
    Write(file, "[DDKUNSUP]\r\nDDK1=a\r\nDDK2=b\r\n[Vx_PACIO]\r\nPLATFORM_NAME=X\r\n");
    // Section and key are matched without regard to case, as in reading.
    EXPECT_TRUE(DeletePrivateProfileKey("ddkunsup", "ddk1", file));
    EXPECT_EQ(Read(file), "[DDKUNSUP]\r\nDDK2=b\r\n[Vx_PACIO]\r\nPLATFORM_NAME=X\r\n");
    EXPECT_TRUE(DeletePrivateProfileSection("DDKUNSUP", file));
    EXPECT_EQ(Read(file), "[Vx_PACIO]\r\nPLATFORM_NAME=X\r\n");
    // Deleting something that is not there reports false, and the other section stays as it was.
    EXPECT_FALSE(DeletePrivateProfileSection("DDKUNSUP", file));
    EXPECT_FALSE(DeletePrivateProfileKey("Vx_PACIO", "missing", file));
    EXPECT_EQ(GetPrivateProfileString("Vx_PACIO", "PLATFORM_NAME", "", file), "X");
}

// A missing file would be created, but a missing folder is not.
TEST(ProfileString, WriteFailsWithoutCreatingTheFolder) {
    TempFolder dir;
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", dir / "missing/x.ini"));
    EXPECT_FALSE(FolderExists(dir / "missing"));
}

TEST(ProfileString, WriteOfAReadOnlyFileFailsAndKeepsIt) {
    TempFolder dir;
    const std::string file = dir / "ro.ini";
    Write(file, "[S]\nK=V\n");
    ASSERT_EQ(SetReadOnly(file, true), FileError::None);
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "W", file));
    // The refused write must leave the old content whole, not cut short.
    EXPECT_EQ(Read(file), "[S]\nK=V\n");
}

// Names and values go into the file as text, so a line break inside one would start a new line:
// the first value would add a section [Evil] with a key of its own. Empty section and key names
// are refused too. A refusal must come before anything is written, as the last check shows.
TEST(ProfileString, RefusesTextsThatWouldInjectLines) {
    TempFolder dir;
    const std::string file = dir / "inj.ini";
    const std::string before = "[S]\nK=V\n";
    Write(file, before);
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "x\r\n[Evil]\r\nA=1", file));
    EXPECT_FALSE(WritePrivateProfileString("S", "K=1\nB", "x", file));
    EXPECT_FALSE(WritePrivateProfileString("S]\n[T", "K", "x", file));
    EXPECT_FALSE(WritePrivateProfileString("", "K", "x", file));
    EXPECT_FALSE(WritePrivateProfileString("S", "", "x", file));
    EXPECT_EQ(Read(file), before);
}

namespace {

// Changes made the way another process makes them, outside this layer's file functions.
void WriteFromOutside(const std::string& path, const std::string& text) {
    // Opening with "wb" empties the existing file and writes in place, so it remains the same file
    // on disk. The layer is not told, and the cache has to notice from the file's state.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

} // namespace

TEST(ProfileString, CacheNoticesAnOutsideRewriteOfTheSameSize) {
    TempFolder dir;
    const std::string file = dir / "cache.ini";
    WriteFromOutside(file, "[S]\nK=aaaa\n");
    // This first read fills the cache; without it the reads below would prove nothing.
    ASSERT_EQ(GetPrivateProfileString("S", "K", "", file), "aaaa");

    // Same size, written in place: only the modification time (its nanoseconds at least) differs.
    WriteFromOutside(file, "[S]\nK=bbbb\n");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", file), "bbbb");

    // Same size and the very same modification time, but another file put in its place.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string replacement = dir / "new.ini";
    WriteFromOutside(replacement, "[S]\nK=cccc\n");
    // The replacement gets the old file's times before it is moved into place. Size and
    // modification time then match, so comparing the file's identity is one way left to see the
    // change.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, replacement.c_str(), times, 0), 0);
    ASSERT_EQ(::rename(replacement.c_str(), file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", file), "cccc");

    ASSERT_EQ(::unlink(file.c_str()), 0);
    // Once the file is gone the default must come back, not the cached value.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "gone", file), "gone");
}

TEST(ProfileString, CacheSeesWritesCopiesMovesAndDeletes) {
    TempFolder dir;
    const std::string file = dir / "VxVer.ini";
    // Reading a missing file must not be remembered as a lasting answer, since the file is created
    // next.
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", file), "xx");
    Write(file, "[Version]\r\nMajor=12\r\n");
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", file), "12");
    // Same length as the text before and written right after it, so size and time stamp may not be
    // enough to show the change.
    Write(file, "[Version]\r\nMajor=13\r\n");
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", file), "13");
    ASSERT_TRUE(WritePrivateProfileString("Version", "Major", "14", file));
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", file), "14");
    ASSERT_EQ(CopyFile(file, dir / "copy.ini", false), FileError::None);
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", dir / "copy.ini"), "14");
    ASSERT_EQ(DeleteFile(file), FileError::None);
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", file), "xx");
    // The target was read as missing a moment ago, so the move has to make the new content visible
    // under that name.
    ASSERT_EQ(MoveFile(dir / "copy.ini", file), FileError::None);
    EXPECT_EQ(GetPrivateProfileString("Version", "Major", "xx", file), "14");
}

// Whatever the file's date (also one in the future, or one of a file written a moment ago), many reads
// parse it once.
TEST(ProfileString, CachedReadDoesNotParseAgain) {
    TempFolder dir;
    std::string text;
    // Five sections of 1000 keys each. The reads below ask for keys in the last section, so
    // parsing anew for each one would go through the whole text every time.
    for (int level = 0; level < 5; ++level) {
        text += "[LVL" + std::to_string(level) + "]\r\n";
        for (int k = 0; k < 1000; ++k)
            text += "KEY" + std::to_string(k) + "=value number " + std::to_string(k) + "\r\n";
    }
    struct Case {
        const char* name;
        std::int64_t secondsFromNow; // 0: left as written
    };
    const Case cases[] = {{"written just now", 0},
                          {"dated an hour ahead", 3600},
                          {"dated a day back", -86400},
                          {"dated a second ahead", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir / (std::string(c.name) + ".ini");
        Write(file, text);
        if (c.secondsFromNow != 0) {
            // UTIME_OMIT leaves the access time alone; only the modification time is set, to a
            // whole second.
            timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + c.secondsFromNow, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        }
        // Taken after the file is written and dated, so the difference counts the parses caused by
        // the reads alone.
        const std::uint64_t before = ProfileParseCount();
        for (int k = 0; k < 1000; ++k)
            ASSERT_EQ(GetPrivateProfileString("LVL4", "KEY" + std::to_string(k), "", file, 2048),
                      "value number " + std::to_string(k));
        EXPECT_EQ(ProfileSnapshot(file).GetString("LVL0", "KEY500", ""), "value number 500");
        // The 1000 reads and the snapshot together cost one parse, so the snapshot shares the
        // cached result.
        EXPECT_EQ(ProfileParseCount() - before, 1u);

        // A rewrite of the same size that keeps the date is still seen.
        std::string changed = text;
        // rfind takes the last occurrence, the one in LVL4, and both texts are 16 characters long,
        // so the file size does not change.
        changed.replace(changed.rfind("value number 999"), 16, "VALUE NUMBER 999"); // in LVL4
        struct stat st {};
        // The date must be read before the rewrite below, which changes it.
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        WriteFromOutside(file, changed);
        const timespec same[2] = {{0, UTIME_OMIT}, st.st_mtim};
        // Puts the old date back. File, size and modification time are now the same as when the
        // cache was filled, and a cache that compared just these would return the old value. The
        // status change time still differs, as utimensat cannot set that one back.
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), same, 0), 0);
        EXPECT_EQ(GetPrivateProfileString("LVL4", "KEY999", "", file, 2048), "VALUE NUMBER 999");
    }
}
