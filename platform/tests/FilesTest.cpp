/*
 * Checks the platform layer's Windows-style file calls against real files, folders, links and
 * fifos on a POSIX system, comparing the FileError each call reports. A test gets its own
 * TempFolder from the fixture and fills it through Touch, which itself goes through WriteTextFile,
 * so a broken write shows up as failures in many tests. Links and fifos are made with direct POSIX
 * calls instead. Listings are first compared as names, after which entries are picked by their
 * index in that sorted order. Two tests need no files at all: the wildcard table and the error
 * texts.
 */
#include "platform/Files.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Keeps the listing's order, so comparing the result with a literal vector checks the sorting as
// well as the set of names.
std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
    std::vector<std::string> names;
    for (const FolderEntry& e : entries)
        names.push_back(e.name);
    return names;
}

// GoogleTest constructs a new fixture object for each TEST_F, so dir is constructed anew for every
// test and destroyed after it.
class FilesTest : public ::testing::Test {
  protected:
    // The fatal assertion leaves only this helper: after a failed write the calling test still
    // runs on, with the failure recorded. The default content is one byte long, and the listing
    // test's size check counts on that.
    void Touch(const std::string& name, const std::string& content = "x") {
        ASSERT_EQ(WriteTextFile(dir / name, content), FileError::None) << name;
    }
    TempFolder dir;
};

} // namespace

// Case is ignored, and a dot in the pattern may match a name without an extension: "*.*" takes
// "README" and "ab.*" takes "ab", though not "abc". "*." takes names with no extension, so
// "README" but not "a.txt". A star may stand for nothing: in "a*c*" against "abc" the second star
// is left empty, while "abd" fails "a*c" because the name does not end in c.
TEST(Wildcard, MatchesLikeWindows) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"README", "*.*", true},  {"a.txt", "*.*", true},
        {".", "*.*", true},       {"..", "*.*", true},
        {"a.txt", "*", true},     {"a.txt", "*.txt", true},
        {"A.TXT", "*.txt", true}, {"a.txt.bak", "*.txt", false},
        {"a.txt", "?.txt", true}, {"ab.txt", "?.txt", false},
        {"ab", "ab.*", true},     {"ab.c", "ab.*", true},
        {"abc", "ab.*", false},   {"README", "*.", true},
        {"a.txt", "*.", false},   {"X_V1-0-0.cfg", "X_*.cfg", true},
        {"x.cfg", "X.CFG", true}, {"", "*", true},
        {"abc", "a*c*", true},    {"abd", "a*c", false},
    };
    for (const Case& c : cases) {
        // Every row fails at the same source line, so the trace is what tells which name and
        // pattern went wrong.
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches);
    }
}

// Byte order puts capitals before the underscore and the underscore before small letters: B
// (0x42), R (0x52), _ (0x5F), a (0x61). Digits are compared as characters, not as numbers, so
// "a10.txt" comes before "a9.txt".
TEST_F(FilesTest, ListsInByteOrderWithDotEntriesAsFindFirstFileDoes) {
    for (const char* name : {"b.txt", "a9.txt", "a10.txt", "B.txt", "README", "_x.cfg"})
        Touch(name);
    ASSERT_EQ(CreateFolder(dir / "sub"), FileError::None);

    // Starts at a value other than None, so the check below proves that a successful listing
    // writes the error too.
    FileError error = FileError::Other;
    const std::vector<FolderEntry> all = ListFolder(dir.Path(), "*.*", &error);
    EXPECT_EQ(error, FileError::None);
    EXPECT_EQ(Names(all), (std::vector<std::string>{".", "..", "B.txt", "README", "_x.cfg", "a10.txt",
                                                    "a9.txt", "b.txt", "sub"}));
    // The indices follow the sorted names above: 0 and 1 are the dot entries, 3 is README and the
    // last is sub. A file added to the set-up can shift them.
    EXPECT_TRUE(all[0].IsFolder());
    EXPECT_TRUE(all[1].IsFolder());
    EXPECT_TRUE(all.back().IsFolder());
    EXPECT_FALSE(all[3].IsFolder());
    // One byte, from Touch's default content.
    EXPECT_EQ(all[3].size, 1u);

    // An upper-case pattern finds the lower-case names. The error argument is left out here, so it
    // is optional.
    EXPECT_EQ(Names(ListFolder(dir.Path(), "*.TXT")),
              (std::vector<std::string>{"B.txt", "a10.txt", "a9.txt", "b.txt"}));
    // A trailing separator in the folder and backslashes are accepted; "*." matches the dot entries too.
    EXPECT_EQ(Names(ListFolder(dir.Path() + "\\", "*.")),
              (std::vector<std::string>{".", "..", "README", "sub"}));
}

// A listing without matches and a listing of a missing folder both return an empty vector; the
// error alone tells them apart. The first call uses "*.cfg" because "*" would also match the dot
// entries and give a list that is not empty.
TEST_F(FilesTest, ListingErrorsTellEmptyFromMissing) {
    FileError error = FileError::None;
    EXPECT_TRUE(ListFolder(dir.Path(), "*.cfg", &error).empty());
    EXPECT_EQ(error, FileError::FileNotFound);
    EXPECT_TRUE(ListFolder(dir / "missing", "*", &error).empty());
    EXPECT_EQ(error, FileError::PathNotFound);
    // A file standing where the folder should be is reported like a folder that is not there.
    Touch("file");
    EXPECT_TRUE(ListFolder(dir / "file", "*", &error).empty());
    EXPECT_EQ(error, FileError::PathNotFound);
}

// Missing parents are not created along the way, and the refused call leaves no part of the path
// behind.
TEST_F(FilesTest, CreatesOneLevelOnly) {
    EXPECT_EQ(CreateFolder(dir / "a/b"), FileError::PathNotFound);
    EXPECT_FALSE(FolderExists(dir / "a"));
    EXPECT_EQ(CreateFolder(dir / "a"), FileError::None);
    // On POSIX a backslash is an ordinary character in a name. Without translation this call would
    // make one entry called "a\b" in dir, and the check for a/b below would fail.
    EXPECT_EQ(CreateFolder(dir / "a\\b"), FileError::None);
    EXPECT_TRUE(FolderExists(dir / "a/b"));
    // The name counts as taken whether a folder or, as with "f" below, a file holds it. A file
    // used as the parent gives PathNotFound instead.
    EXPECT_EQ(CreateFolder(dir / "a"), FileError::AlreadyExists);
    Touch("f");
    EXPECT_EQ(CreateFolder(dir / "f"), FileError::AlreadyExists);
    EXPECT_EQ(CreateFolder(dir / "f/g"), FileError::PathNotFound);
}

TEST_F(FilesTest, RemovesOnlyEmptyFolders) {
    ASSERT_EQ(CreateFolder(dir / "a"), FileError::None);
    Touch("a/x");
    // The folder has to survive this refusal, because the next step deletes a file inside it.
    EXPECT_EQ(RemoveFolder(dir / "a"), FileError::DirNotEmpty);
    EXPECT_EQ(DeleteFile(dir / "a/x"), FileError::None);
    EXPECT_EQ(RemoveFolder(dir / "a"), FileError::None);
    EXPECT_FALSE(FolderExists(dir / "a"));
    // The parent still exists and just the last name is gone, hence FileNotFound and not
    // PathNotFound.
    EXPECT_EQ(RemoveFolder(dir / "a"), FileError::FileNotFound);
}

// FileNotFound means that the last name is missing in an existing folder. PathNotFound means that
// the way there is broken, either by a missing folder or by a file used as one, as in "file/none".
TEST_F(FilesTest, TellsFileNotFoundFromPathNotFound) {
    Touch("file");
    struct Case {
        const char* what;
        FileError result;
        FileError expected;
    };
    std::string content;
    // The calls run here, in order, while the array is being filled; the loop below merely
    // compares the stored results. Since every row is expected to fail, no row should change what
    // a later one finds.
    const Case cases[] = {
        {"read missing file", ReadTextFile(dir / "none", content), FileError::FileNotFound},
        {"read in missing folder", ReadTextFile(dir / "nodir/none", content), FileError::PathNotFound},
        {"read below a file", ReadTextFile(dir / "file/none", content), FileError::PathNotFound},
        {"write in missing folder", WriteTextFile(dir / "nodir/x", "x"), FileError::PathNotFound},
        {"delete missing file", DeleteFile(dir / "none"), FileError::FileNotFound},
        {"delete in missing folder", DeleteFile(dir / "nodir/none"), FileError::PathNotFound},
        {"copy missing file", CopyFile(dir / "none", dir / "y", false), FileError::FileNotFound},
        {"copy into missing folder", CopyFile(dir / "file", dir / "nodir/y", false), FileError::PathNotFound},
        {"remove folder in missing folder", RemoveFolder(dir / "nodir/sub"), FileError::PathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
    FileError error = FileError::None;
    // Failure shows twice: in the special return value, and in the error argument that gives the
    // reason.
    EXPECT_EQ(GetFileAttributes(dir / "none", &error), kInvalidFileAttributes);
    EXPECT_EQ(error, FileError::FileNotFound);
    EXPECT_EQ(GetFileAttributes(dir / "nodir/none", &error), kInvalidFileAttributes);
    EXPECT_EQ(error, FileError::PathNotFound);
}

TEST_F(FilesTest, CopyKeepsContentAndReadOnlyBit) {
    // The explicit length is needed because of the zero byte: built from the literal alone, the
    // string would end after "line\r\n", at 6 characters instead of 14. Line ends, a zero and a
    // byte above 0x7F together show that nothing is translated on the way.
    const std::string content("line\r\n\0binary\xff", 14);
    Touch("src", content);
    ASSERT_EQ(SetReadOnly(dir / "src", true), FileError::None);
    ASSERT_TRUE(GetReadOnly(dir / "src"));

    ASSERT_EQ(CopyFile(dir / "src", dir / "dst", true), FileError::None);
    std::string copied;
    ASSERT_EQ(ReadTextFile(dir / "dst", copied), FileError::None);
    EXPECT_EQ(copied, content);
    EXPECT_TRUE(GetReadOnly(dir / "dst"));
    // Equality, not a bit test: a read-only file reports that flag alone, without
    // kFileAttributeNormal beside it.
    EXPECT_EQ(GetFileAttributes(dir / "dst"), kFileAttributeReadOnly);

    // An existing destination: refused with failIfExists, and a read-only one is never replaced.
    EXPECT_EQ(CopyFile(dir / "src", dir / "dst", true), FileError::FileExists);
    // failIfExists is off here, so the refusal comes from the destination being read-only.
    EXPECT_EQ(CopyFile(dir / "src", dir / "dst", false), FileError::AccessDenied);
    // Must come before Touch, whose WriteTextFile refuses a read-only file.
    ASSERT_EQ(SetReadOnly(dir / "dst", false), FileError::None);
    // Different content first, so that the comparison at the end can pass only if the copy really
    // replaced it.
    Touch("dst", "other");
    EXPECT_EQ(CopyFile(dir / "src", dir / "dst", false), FileError::None);
    ASSERT_EQ(ReadTextFile(dir / "dst", copied), FileError::None);
    EXPECT_EQ(copied, content);
}

// Permission bits do not stop root from opening a file for writing, and POSIX unlink looks at the
// folder's permissions, not the file's. Relying on the system calls to fail would therefore let
// both the write and the delete through in some runs; the layer has to refuse them by itself.
TEST_F(FilesTest, ReadOnlyFilesAreNotChangedEvenByRoot) {
    Touch("ro", "keep");
    ASSERT_EQ(SetReadOnly(dir / "ro", true), FileError::None);
    EXPECT_EQ(WriteTextFile(dir / "ro", "lost"), FileError::AccessDenied);
    EXPECT_EQ(DeleteFile(dir / "ro"), FileError::AccessDenied);
    std::string content;
    ASSERT_EQ(ReadTextFile(dir / "ro", content), FileError::None);
    // The refused write must not have truncated the file either.
    EXPECT_EQ(content, "keep");
    ASSERT_EQ(SetReadOnly(dir / "ro", false), FileError::None);
    EXPECT_FALSE(GetReadOnly(dir / "ro"));
    // With the bit cleared no attribute is left, which is reported as kFileAttributeNormal and not
    // as zero.
    EXPECT_EQ(GetFileAttributes(dir / "ro"), kFileAttributeNormal);
    EXPECT_EQ(DeleteFile(dir / "ro"), FileError::None);
    EXPECT_FALSE(FileExists(dir / "ro"));
}

// The existence checks ask for a kind, not just for a taken name, so each says false for the other
// kind. The calls meant for one kind also refuse the other, each with its own error: DeleteFile on
// a folder gives AccessDenied, RemoveFolder on a file DirectoryInvalid.
TEST_F(FilesTest, FilesAndFoldersAreToldApart) {
    Touch("f");
    ASSERT_EQ(CreateFolder(dir / "d"), FileError::None);
    EXPECT_TRUE(FileExists(dir / "f"));
    EXPECT_FALSE(FolderExists(dir / "f"));
    EXPECT_TRUE(FolderExists(dir / "d"));
    EXPECT_FALSE(FileExists(dir / "d"));
    EXPECT_EQ(GetFileAttributes(dir / "d"), kFileAttributeDirectory);
    EXPECT_EQ(DeleteFile(dir / "d"), FileError::AccessDenied);
    EXPECT_EQ(RemoveFolder(dir / "f"), FileError::DirectoryInvalid);
    std::string content;
    // POSIX lets a folder be opened for reading and fails only at the read, so this case needs its
    // own mapping to AccessDenied.
    EXPECT_EQ(ReadTextFile(dir / "d", content), FileError::AccessDenied);
}

TEST_F(FilesTest, LinksAreToldFromWhatTheyLeadTo) {
    Touch("f", "data");
    ASSERT_EQ(CreateFolder(dir / "d"), FileError::None);
    // A relative link text is resolved from the folder that holds the link, not from the current
    // folder, so "f" here means dir / "f".
    ASSERT_EQ(::symlink("f", (dir / "to-file").c_str()), 0);
    ASSERT_EQ(::symlink("d", (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("missing", (dir / "dangling").c_str()), 0);

    // The attributes describe the link itself. The directory flag is added when the target is a
    // folder, so a dangling link has the reparse flag alone.
    EXPECT_EQ(GetFileAttributes(dir / "to-file"), kFileAttributeReparsePoint);
    EXPECT_EQ(GetFileAttributes(dir / "to-folder"), kFileAttributeReparsePoint | kFileAttributeDirectory);
    EXPECT_EQ(GetFileAttributes(dir / "dangling"), kFileAttributeReparsePoint);
    EXPECT_EQ(GetFileAttributes(dir / "f"), kFileAttributeNormal);
    // What a link leads to still counts for the existence checks.
    EXPECT_TRUE(FileExists(dir / "to-file"));
    EXPECT_TRUE(FolderExists(dir / "to-folder"));

    const std::vector<FolderEntry> all = ListFolder(dir.Path(), "*");
    ASSERT_EQ(Names(all),
              (std::vector<std::string>{".", "..", "d", "dangling", "f", "to-file", "to-folder"}));
    // By the names above, 2 is d, 3 dangling, 4 f, 5 to-file and 6 to-folder. A link to a folder
    // answers true to both questions, so code that walks a tree must ask IsLink before it
    // descends.
    EXPECT_FALSE(all[2].IsLink());
    EXPECT_TRUE(all[3].IsLink());
    EXPECT_FALSE(all[4].IsLink());
    EXPECT_TRUE(all[5].IsLink());
    EXPECT_FALSE(all[5].IsFolder());
    EXPECT_TRUE(all[6].IsLink());
    EXPECT_TRUE(all[6].IsFolder());

    // A link is deleted as a link, its target stays; it is copied as a link with the same target text.
    EXPECT_EQ(CopyLink(dir / "to-folder", dir / "d/up"), FileError::None);
    EXPECT_EQ(GetFileAttributes(dir / "d/up"), kFileAttributeReparsePoint); // "d" seen from d/ is missing
    // The link leads nowhere, yet its name is taken. An existence check that follows links would
    // miss that.
    EXPECT_EQ(CopyLink(dir / "to-file", dir / "dangling"), FileError::FileExists);
    EXPECT_EQ(CopyLink(dir / "f", dir / "g"), FileError::InvalidName);
    EXPECT_EQ(DeleteFile(dir / "to-file"), FileError::None);
    // Has to run before the delete below: it shows that a link to a folder is no folder to
    // RemoveFolder, and that DeleteFile is the call that takes it away.
    EXPECT_EQ(RemoveFolder(dir / "to-folder"), FileError::DirectoryInvalid);
    EXPECT_EQ(DeleteFile(dir / "to-folder"), FileError::None);
    EXPECT_TRUE(FileExists(dir / "f"));
    EXPECT_TRUE(FolderExists(dir / "d"));
}

// Opening a fifo normally blocks until the other end is opened, and /dev/zero has no end, so a
// plain open and read could hang the caller. The second case goes through a link, which shows that
// the kind of the target decides.
TEST_F(FilesTest, ReadsAndWritesRegularFilesOnly) {
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.ini").c_str()), 0);
    // Starts with text in it, so the check after the failed read shows that the output is emptied
    // and not left as it was.
    std::string content = "kept";
    // Neither waits for a writer nor reads without end.
    EXPECT_EQ(ReadTextFile(dir / "fifo.ini", content), FileError::AccessDenied);
    EXPECT_EQ(content, "");
    EXPECT_EQ(ReadTextFile(dir / "zero.ini", content), FileError::AccessDenied);
    EXPECT_EQ(WriteTextFile(dir / "fifo.ini", "x"), FileError::AccessDenied);
    EXPECT_EQ(CopyFile(dir / "fifo.ini", dir / "copy.ini", false), FileError::AccessDenied);
    // The refused source must not leave an empty destination behind.
    EXPECT_FALSE(FileExists(dir / "copy.ini"));
    Touch("f", "data");
    // Overwriting is allowed by the argument, but a destination that is no regular file is still
    // refused.
    EXPECT_EQ(CopyFile(dir / "f", dir / "fifo.ini", false), FileError::AccessDenied);
}

TEST_F(FilesTest, RefusesATextFileBeyondItsLimit) {
    // 64u << 20 is 67,108,864 bytes, or 64 MiB: the limit may be raised but must not fall below
    // that.
    EXPECT_GE(kMaxTextFileSize, 64u << 20);
    Touch("f", "0123456789");
    std::string content;
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. On failure the
    // text read before is cleared, so no caller can take it for the new file's content.
    EXPECT_EQ(ReadTextFile(dir / "f", content, 10), FileError::None);
    EXPECT_EQ(content, "0123456789");
    EXPECT_EQ(ReadTextFile(dir / "f", content, 9), FileError::FileTooLarge);
    EXPECT_EQ(content, "");
    // A copy has no such limit.
    EXPECT_EQ(CopyFile(dir / "f", dir / "g", true), FileError::None);
    EXPECT_EQ(ReadTextFile(dir / "g", content), FileError::None);
    EXPECT_EQ(content, "0123456789");
}

// POSIX rename would silently replace "b", so the refusal has to be made by the layer. The source
// stays usable after it, as the second move shows.
TEST_F(FilesTest, MoveRefusesATakenName) {
    Touch("a", "1");
    Touch("b", "2");
    EXPECT_EQ(MoveFile(dir / "a", dir / "b"), FileError::AlreadyExists);
    EXPECT_EQ(MoveFile(dir / "a", dir / "c"), FileError::None);
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_TRUE(FileExists(dir / "c"));
    EXPECT_EQ(MoveFile(dir / "a", dir / "d"), FileError::FileNotFound);
}

// Unlike MoveFile, this call overwrites an existing target, and the source name is gone
// afterwards.
TEST_F(FilesTest, ReplaceTakesTheTargetsPlaceWholeButNotAReadOnlyOne) {
    Touch("new", "fresh");
    Touch("old", "stale");
    EXPECT_EQ(ReplaceFile(dir / "new", dir / "old"), FileError::None);
    EXPECT_FALSE(FileExists(dir / "new"));
    std::string content;
    ASSERT_EQ(ReadTextFile(dir / "old", content), FileError::None);
    EXPECT_EQ(content, "fresh");
    Touch("locked", "kept");
    ASSERT_EQ(SetReadOnly(dir / "locked", true), FileError::None);
    Touch("other", "x");
    // POSIX rename does not look at the permission bits of the file it replaces, so a read-only
    // target needs a check of its own.
    EXPECT_EQ(ReplaceFile(dir / "other", dir / "locked"), FileError::AccessDenied);
    ASSERT_EQ(ReadTextFile(dir / "locked", content), FileError::None);
    EXPECT_EQ(content, "kept");
    EXPECT_EQ(ReplaceFile(dir / "missing", dir / "old"), FileError::FileNotFound);
}

// EXPECT_STREQ compares the characters; EXPECT_EQ would compare the pointers.
TEST(FileErrorMessage, GivesTheWindowsTexts) {
    EXPECT_STREQ(FileErrorMessage(FileError::FileNotFound), "The system cannot find the file specified.");
    EXPECT_STREQ(FileErrorMessage(FileError::PathNotFound), "The system cannot find the path specified.");
    EXPECT_STREQ(FileErrorMessage(FileError::AccessDenied), "Access is denied.");
    EXPECT_STREQ(FileErrorMessage(FileError::AlreadyExists),
                 "Cannot create a file when that file already exists.");
    EXPECT_STREQ(FileErrorMessage(FileError::None), "The operation completed successfully.");
    // The enumerators carry the Win32 error numbers, so a value shown or passed on as an integer
    // keeps its Windows meaning.
    EXPECT_EQ(static_cast<int>(FileError::FileNotFound), 2);
    EXPECT_EQ(static_cast<int>(FileError::PathNotFound), 3);
}
