/*
 * Runs the copying, deleting and naming of files against real folders in a temporary tree and
 * checks what is left on disk. A test lays out its files, calls one operation on a CFileTreeOps
 * object and then reads the tree, the returned bool and the object's public error text and code.
 * Questions about read-only files go to recorded message boxes whose answers are queued
 * beforehand, so the answers must be in place before the delete starts. Symbolic links are covered
 * separately, because neither operation may work through them.
 */
#include "FileTreeOps.h"
#include "TestTree.h"
#include "Utf16.h"

#include <platform/MessageBox.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using wizard::CFileTreeOps;
using wizard::ToUtf16;
using wizard::ToUtf8;
using wizard_test::TestTree;

std::u16string U(const std::string& s) {
    return ToUtf16(s);
}

TEST(FileTreeOpsCopyName, FollowsTheCopyCounter) {
    struct Case {
        const char* taken;
        const char* next;
    };
    // A plain name gets "Copy of", that one becomes "Copy (1) of", and from there the number rises
    // by one: Copy (7) gives Copy (8). An opening parenthesis that is never closed is no counter,
    // so Copy (x.txt is treated as a plain name.
    const Case cases[] = {
        {"/d/report.txt", "/d/Copy of report.txt"},
        {"/d/Copy of report.txt", "/d/Copy (1) of report.txt"},
        {"/d/Copy (1) of report.txt", "/d/Copy (2) of report.txt"},
        {"/d/Copy (7) of data.csv", "/d/Copy (8) of data.csv"},
        {"/d/Copy (x.txt", "/d/Copy of Copy (x.txt"},
        {"notes", "Copy of notes"},
        // Malformed names stay within bounds: nothing to cut after a closing parenthesis at the end.
        {"/d/Copy a).txt", "/d/Copy (1) of .txt"},
        {"/d/x) Copy (y", "/d/Copy (1) of y (y"},
        {"/d/Copy b", "/d/Copy (1) of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        EXPECT_EQ(ToUtf8(CFileTreeOps::MakeCopyName(U(c.taken))), c.next);
    }
}

// Message box records and queued answers live outside the test object, so they are reset on both
// sides of a test; the tree is new for each one.
class FileTreeOpsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::ResetMessageBoxes(); }
    void TearDown() override { platform::ResetMessageBoxes(); }
    TestTree tree;
};

TEST_F(FileTreeOpsTest, CopyIntoFolderWithTakenNamesCountsOn) {
    tree.WriteFile("src/report.txt", "new");
    tree.WriteFile("dst/report.txt", "old");
    // Each round finds one more name taken. The third meets report.txt, Copy of and Copy (1) of,
    // and has to count on to Copy (2) of.
    for (int i = 0; i < 3; ++i) {
        CFileTreeOps ops;
        ASSERT_TRUE(ops.CopyPath(U(tree.Path("src/report.txt")), U(tree.Path("dst"))))
            << ToUtf8(ops.m_strLastError);
    }
    EXPECT_EQ(tree.ReadFile("dst/report.txt"), "old");
    EXPECT_EQ(tree.ReadFile("dst/Copy of report.txt"), "new");
    EXPECT_EQ(tree.ReadFile("dst/Copy (1) of report.txt"), "new");
    EXPECT_EQ(tree.ReadFile("dst/Copy (2) of report.txt"), "new");
}

TEST_F(FileTreeOpsTest, CopyFolderContentKeepsTreeAndReadOnlyBit) {
    tree.WriteFile("src/a.txt", "A");
    tree.WriteFile("src/sub/deeper/b.txt", "B");
    tree.WriteFile("src/locked.cfg", "L");
    ASSERT_EQ(platform::SetReadOnly(tree.Path("src/locked.cfg"), true), platform::FileError::None);
    tree.MakeFolder("dst/sub"); // an existing subfolder is reused
    CFileTreeOps ops;
    // Source and destination are both existing folders, so the content of src is merged into dst
    // and no dst/src appears.
    ASSERT_TRUE(ops.CopyPath(U(tree.Path("src")), U(tree.Path("dst")))) << ToUtf8(ops.m_strLastError);
    EXPECT_EQ(tree.ReadFile("dst/a.txt"), "A");
    EXPECT_EQ(tree.ReadFile("dst/sub/deeper/b.txt"), "B");
    EXPECT_TRUE(platform::GetReadOnly(tree.Path("dst/locked.cfg")));
    EXPECT_FALSE(tree.Exists("dst/src"));
}

TEST_F(FileTreeOpsTest, CopyFailuresAndNoOps) {
    tree.WriteFile("parent/folder/f.txt", "x");
    tree.MakeFolder("parent/folder/inner");
    // Three hundred characters exceed the 255 bytes that common file systems allow for a name, so
    // the lookup fails with something other than "not found".
    const std::string longName(300, 'n');
    struct Case {
        const char* name;
        std::string source;
        std::string destination;
        bool result;
        std::string error;
        int code;
    };
    // The first row is a no-op that counts as success. Refusals made by the copy's own checks
    // carry a text but leave the code at 0; only the failed lookup in the last row sets a code.
    const Case cases[] = {
        {"folder into its own parent", tree.Path("parent/folder"), tree.Path("parent"), true, "No error", 0},
        {"folder onto a missing name", tree.Path("parent/folder"), tree.Path("parent/none"), false,
         "Wrong operation", 0},
        {"source in a missing folder", tree.Path("gone/x.txt"), tree.Path("parent"), false,
         tree.Path("gone/x.txt") + " not found", 0},
        {"destination in a missing folder", tree.Path("parent/folder"), tree.Path("gone/x"), false,
         tree.Path("gone/x") + " not found", 0},
        {"folder into a folder inside it", tree.Path("parent/folder"), tree.Path("parent/folder/inner"),
         false, "Wrong operation", 0},
        {"source that cannot be examined", tree.Path(longName), tree.Path("parent"), false,
         "The filename, directory name, or volume label syntax is incorrect.", 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileTreeOps ops;
        EXPECT_EQ(ops.CopyPath(U(c.source), U(c.destination)), c.result);
        EXPECT_EQ(ToUtf8(ops.m_strLastError), c.error);
        EXPECT_EQ(ops.m_nLastError, c.code);
    }
    EXPECT_FALSE(tree.Exists("parent/f.txt"));
    EXPECT_FALSE(tree.Exists("parent/folder/inner/f.txt"));
}

TEST_F(FileTreeOpsTest, PathKinds) {
    tree.WriteFile("f.txt", "");
    // 2 is an existing folder. 1 is a file, or a name still free in an existing folder, which
    // suits a destination yet to be made. 0 means that the folder around the name is missing.
    EXPECT_EQ(CFileTreeOps::GetPathKind(U(tree.Root())), 2);
    EXPECT_EQ(CFileTreeOps::GetPathKind(U(tree.Path("f.txt"))), 1);
    EXPECT_EQ(CFileTreeOps::GetPathKind(U(tree.Path("missing"))), 1);
    EXPECT_EQ(CFileTreeOps::GetPathKind(U(tree.Path("missing/x"))), 0);
}

// A folder with a read-only file: what each answer of the prompt leaves behind.
TEST_F(FileTreeOpsTest, ReadOnlyPromptDecidesTheDelete) {
    struct Case {
        const char* name;
        std::vector<int> answers; // empty: the box answers its default button
        bool lockedKept;
        bool folderKept;
        bool otherKept;
    };
    // The locked file is met first. No spares it and goes on, so b_other.txt is deleted but the
    // folder has to stay. Cancel stops the whole delete before b_other.txt. The default button
    // acts like Yes, so an unanswered box deletes.
    const Case cases[] = {
        {"Yes", {platform::IDYES}, false, false, false},
        {"No", {platform::IDNO}, true, true, false},
        {"Cancel", {platform::IDCANCEL}, true, true, true},
        {"default button", {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ResetMessageBoxes();
        tree.WriteFile("work/a_locked.txt", "L");
        tree.WriteFile("work/b_other.txt", "O");
        ASSERT_EQ(platform::SetReadOnly(tree.Path("work/a_locked.txt"), true), platform::FileError::None);
        platform::QueueMessageBoxAnswers(c.answers);

        CFileTreeOps ops;
        // Sparing a file by No or Cancel is no failure: the result is true and the code 0 for each
        // answer.
        EXPECT_TRUE(ops.DeletePath(U(tree.Path("work"))));
        EXPECT_EQ(ops.m_nLastError, 0);
        EXPECT_EQ(tree.Exists("work/a_locked.txt"), c.lockedKept);
        EXPECT_EQ(tree.Exists("work"), c.folderKept);
        EXPECT_EQ(tree.Exists("work/b_other.txt"), c.otherKept);

        const auto boxes = platform::GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "a_locked.txt is read olny. Do you want delete it?");
        EXPECT_EQ(boxes[0].caption, "Warning");
        EXPECT_EQ(boxes[0].type, platform::MB_ICONQUESTION | platform::MB_YESNOCANCEL);
        EXPECT_EQ(boxes[0].owner, 0);
        // The rows share one tree, and No and Cancel leave the locked file behind, so it must go
        // before the next row writes the same names.
        TestTree::RemoveAll(tree.Path("work"));
    }
}

TEST_F(FileTreeOpsTest, DeleteWithoutConfirmationClearsTheBit) {
    tree.WriteFile("work/locked.txt", "L");
    ASSERT_EQ(platform::SetReadOnly(tree.Path("work/locked.txt"), true), platform::FileError::None);
    CFileTreeOps ops;
    // With the question switched off, the read-only file is deleted as after a Yes, and no box may
    // appear.
    ops.m_bConfirmReadOnly = false;
    EXPECT_TRUE(ops.DeletePath(U(tree.Path("work"))));
    EXPECT_FALSE(tree.Exists("work"));
    EXPECT_TRUE(platform::GetMessageBoxRecords().empty());
}

// Links to a folder and to a file outside the tree, and a dangling one.
void MakeLinks(const TestTree& tree, const std::string& folder) {
    ASSERT_EQ(::symlink("../victim", tree.Path(folder + "/to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("../victim/important.txt", tree.Path(folder + "/to-file").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", tree.Path(folder + "/dangling").c_str()), 0);
}

std::string LinkTarget(const std::string& path) {
    char buffer[256] = {};
    // readlink does not end the text with a zero, so the length comes from its result. A path that
    // is no link gives the empty string, which matches none of the expected targets.
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

TEST_F(FileTreeOpsTest, DeleteRemovesLinksWithoutFollowingThem) {
    tree.WriteFile("victim/important.txt", "keep");
    tree.WriteFile("work/sub/a.txt", "a");
    MakeLinks(tree, "work/sub");
    ASSERT_EQ(::symlink("victim", tree.Path("top-link").c_str()), 0);

    CFileTreeOps ops;
    EXPECT_TRUE(ops.DeletePath(U(tree.Path("work")))) << ToUtf8(ops.m_strLastError);
    EXPECT_FALSE(tree.Exists("work"));
    // A link named by the caller goes itself as well.
    EXPECT_TRUE(ops.DeletePath(U(tree.Path("top-link")))) << ToUtf8(ops.m_strLastError);
    EXPECT_FALSE(tree.Exists("top-link"));
    // top-link leads to this folder, so a delete that followed the link would have taken the file
    // with it.
    EXPECT_EQ(tree.ReadFile("victim/important.txt"), "keep");
    EXPECT_FALSE(ops.m_bSkipped);
}

TEST_F(FileTreeOpsTest, CopyMakesLinksAsLinks) {
    tree.WriteFile("victim/important.txt", "keep");
    tree.WriteFile("src/a.txt", "a");
    tree.MakeFolder("src/sub");
    MakeLinks(tree, "src/sub");
    tree.WriteFile("dst/sub/dangling", "taken");

    CFileTreeOps ops;
    ASSERT_TRUE(ops.CopyPath(U(tree.Path("src")), U(tree.Path("dst")))) << ToUtf8(ops.m_strLastError);
    EXPECT_EQ(tree.ReadFile("dst/a.txt"), "a");
    // The target text is carried over as it stands, neither resolved nor adapted to the new place.
    EXPECT_EQ(LinkTarget(tree.Path("dst/sub/to-folder")), "../victim");
    EXPECT_EQ(LinkTarget(tree.Path("dst/sub/to-file")), "../victim/important.txt");
    // A taken name gets the next free copy name, as for files.
    EXPECT_EQ(tree.ReadFile("dst/sub/dangling"), "taken");
    EXPECT_EQ(LinkTarget(tree.Path("dst/sub/Copy of dangling")), "nowhere");
}

TEST_F(FileTreeOpsTest, CopyDoesNotWriteThroughALinkInTheDestination) {
    tree.WriteFile("src/sub/new.txt", "new");
    tree.MakeFolder("victim");
    tree.MakeFolder("dst");
    ASSERT_EQ(::symlink("../victim", tree.Path("dst/sub").c_str()), 0);

    CFileTreeOps ops;
    EXPECT_FALSE(ops.CopyPath(U(tree.Path("src")), U(tree.Path("dst"))));
    EXPECT_EQ(ops.m_nLastError, 183);
    EXPECT_FALSE(tree.Exists("victim/new.txt"));
}

TEST_F(FileTreeOpsTest, DeleteOfAPathInAMissingFolderFails) {
    CFileTreeOps ops;
    EXPECT_FALSE(ops.DeletePath(U(tree.Path("gone/x"))));
    // Unlike CopyPath, which reports a missing folder with code 0 and a text, the delete sets a
    // code here.
    EXPECT_EQ(ops.m_nLastError, 3);
}

} // namespace
