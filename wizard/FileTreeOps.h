#pragma once
// Recursive delete and copy of files and folders for the project wizard, on UTF-16 paths ('/' or '\'
// separate). A copy never overwrites: a taken destination name gets a free "Copy of" name. Deleting a
// read-only file asks first. One object per operation: m_bSkipped, once set, stays set.
// Symbolic links are never followed inside a tree: a delete removes the link itself, a copy makes a link
// with the same target. Only a path that the caller names as the source of a copy is followed.
#include <string>

namespace wizard {

// A failure inside the utility; the public operations catch it.
class CFExeption {
  public:
    // The system's text for a Windows error code ("" when it has none); code 0 is also a cancelled delete.
    explicit CFExeption(int code);
    // A text of the utility itself, code 0.
    explicit CFExeption(std::u16string text) : m_strText(std::move(text)), m_nCode(0) {}

    std::u16string m_strText;
    int m_nCode;
};

class CFileTreeOps {
  public:
    // Deletes a file, or a folder with everything in it. True also when the user cancelled at the
    // read-only prompt; false for any other failure, whose text and code are kept below.
    bool DeletePath(const std::u16string& path);
    // Copies a file, or the content of a folder into an existing folder. True when nothing failed (also
    // when a folder is copied into its own parent, which copies nothing); false with the failure kept.
    bool CopyPath(const std::u16string& source, const std::u16string& destination);

    // 2 a folder; 1 a file, or nothing there in an existing folder; 0 nothing there and the folder above
    // missing too; -1 any other error (its code in *error when given).
    static int GetPathKind(const std::u16string& path, int* error = nullptr);
    static void AddTrailingBackslash(std::u16string& path);
    // The next name to try when path is taken: "Copy of x", "Copy (1) of x", "Copy (2) of x", ...
    static std::u16string MakeCopyName(const std::u16string& path);
    // Whether file may be deleted; asks the user about a read-only file (Cancel throws with code 0).
    bool ConfirmReadOnlyDelete(const std::u16string& file);

    // The working steps; they throw CFExeption.
    void DeleteTree(const std::u16string& path);
    void CopyItem(const std::u16string& source, const std::u16string& destination, bool move);
    // sourceFolder and destinationFolder end with a separator; every entry of sourceFolder is copied.
    void CopyFolderContents(const std::u16string& sourceFolder, const std::u16string& destinationFolder,
                            bool move);
    void CopyOneFile(const std::u16string& source, const std::u16string& destination, bool move);
    // Copies the link source as a link under a free name at destination.
    void CopyOneLink(const std::u16string& source, const std::u16string& destination, bool move);
    // destination, or with m_bOverwrite false the first name of the "Copy of" series that is free.
    std::u16string FreeCopyName(const std::u16string& destination);
    // True when path is a symbolic link (whatever it leads to).
    static bool IsLink(const std::u16string& path);

    std::u16string m_strLastError = u"No error";
    int m_nLastError = 0;
    bool m_bConfirmReadOnly = true;
    bool m_bOverwrite = false;
    bool m_bSkipped = false;
};

} // namespace wizard
