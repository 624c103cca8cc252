/*
 * Deletes and copies whole folder trees by recursion, with errors carried as exceptions.
 * DeletePath and CopyPath are the outer layer: they run DeleteTree or CopyItem and turn a thrown
 * CFExeption into a return value plus the stored error text and code. CopyItem checks both paths
 * with GetPathKind, then hands over to CopyFolderContents or CopyOneFile, and file and link copies
 * get their target name from FreeCopyName. DeleteTree and ConfirmReadOnlyDelete share m_bSkipped,
 * which tells the folders further up that something was left behind on purpose.
 */
#include "FileTreeOps.h"

#include "Utf16.h"

#include <platform/Files.h>
#include <platform/MessageBox.h>

#include <climits>
#include <cstdint>

namespace wizard {

namespace {

using platform::FileError;

bool IsSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

// Counts down with i one past the examined index, because an unsigned index could not go below 0
// to end the loop. "a/b\c" gives 3.
std::size_t LastSeparator(const std::u16string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return i - 1;
    return std::u16string::npos;
}

bool EqualsNoCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Both names lead out of the listing, to the folder itself and to its parent; following them would
// take the recursion out of the tree or keep it from ending.
bool IsDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

// _wtoi: blanks, a sign, digits; stops at the first other character. Saturates instead of overflowing.
std::int64_t ReadDecimal(const std::u16string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // Capping after each digit keeps value * 10 far below the 64-bit limit: "99999999999" ends as
    // 2147483647 (INT_MAX).
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), INT_MAX);
    return negative ? -value : value;
}

// The text after position pos + count, or "" when the text is shorter.
std::u16string TailAfter(const std::u16string& text, std::size_t pos, std::size_t count) {
    return pos + count < text.size() ? text.substr(pos + count) : std::u16string();
}

} // namespace

CFExeption::CFExeption(int code)
    : m_strText(ToUtf16(platform::FileErrorMessage(static_cast<FileError>(code)))), m_nCode(code) {}

bool CFileTreeOps::DeletePath(const std::u16string& path) {
    try {
        DeleteTree(path);
        return true;
    } catch (const CFExeption& e) {
        m_strLastError = e.m_strText;
        m_nLastError = e.m_nCode;
        // Code 0 comes from a cancel in ConfirmReadOnlyDelete, so it counts as success; the error
        // fields are overwritten all the same.
        return e.m_nCode == 0;
    }
}

bool CFileTreeOps::CopyPath(const std::u16string& source, const std::u16string& destination) {
    try {
        // Compares the part of source before its last separator with destination, so "C:/a/b" into
        // "C:/a" ends here. Otherwise CopyItem would spread the folder's content into its parent.
        if (GetPathKind(source) == 2) {
            const std::size_t cut = LastSeparator(source);
            if (cut != std::u16string::npos && EqualsNoCase(source.substr(0, cut), destination)) return true;
        }
        CopyItem(source, destination, false);
        return true;
    } catch (const CFExeption& e) {
        m_strLastError = e.m_strText;
        m_nLastError = e.m_nCode;
        return false;
    }
}

int CFileTreeOps::GetPathKind(const std::u16string& path, int* error) {
    FileError why = FileError::None;
    const std::uint32_t attributes = platform::GetFileAttributes(ToUtf8(path), &why);
    if (error) *error = static_cast<int>(why);
    if (attributes != platform::kInvalidFileAttributes)
        return (attributes & platform::kFileAttributeDirectory) ? 2 : 1;
    // A missing last component (FileNotFound) differs from a missing folder on the way
    // (PathNotFound). The first gives 1 so that a file yet to be made is a valid copy destination;
    // a caller that needs the file to exist must check further.
    if (why == FileError::FileNotFound) return 1;
    if (why == FileError::PathNotFound) return 0;
    return -1;
}

void CFileTreeOps::AddTrailingBackslash(std::u16string& path) {
    // Adds '/', whatever the name says; a closing '\' is kept as it is, and an empty path becomes
    // "/".
    if (path.empty() || !IsSeparator(path.back())) path.push_back(u'/');
}

std::u16string CFileTreeOps::MakeCopyName(const std::u16string& path) {
    const std::size_t sep = LastSeparator(path);
    const std::u16string folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
    std::u16string name = sep == std::u16string::npos ? path : path.substr(sep + 1);
    std::u16string ext;
    // Splits at the last dot, so "a.tar.gz" becomes "a.tar" and ".gz", and the mark goes in front
    // of the name with the extension untouched.
    if (const std::size_t dot = name.rfind(u'.'); dot != std::u16string::npos) {
        ext = name.substr(dot);
        name.resize(dot);
    }
    std::u16string newName;
    const bool hasCopy = name.find(u"Copy ") != std::u16string::npos;
    const std::size_t open = name.find(u'(');
    const std::size_t close = name.find(u')');
    if (!hasCopy || (open != std::u16string::npos && close == std::u16string::npos)) {
        newName = u"Copy of " + name;
    } else if (open == std::u16string::npos) {
        // 8 is the length of "Copy of ": "Copy of x" gives "Copy (1) of x".
        newName = u"Copy (1) of " + TailAfter(name, 0, 8);
    } else {
        // Brackets in the wrong order count as an empty counter, which ReadDecimal reads as 0,
        // giving number 1.
        const std::u16string inside =
            open < close ? name.substr(open + 1, close - open - 1) : std::u16string();
        const std::int64_t number = ReadDecimal(inside) + 1;
        // Skips the bracket and the 4 characters " of " after it. For "Copy (1) of x" close is 7,
        // the tail starts at 12 and the result is "Copy (2) of x".
        newName = u"Copy (" + ToUtf16(std::to_string(number)) + u") of " + TailAfter(name, close, 1 + 4);
    }
    return folder + newName + ext;
}

bool CFileTreeOps::ConfirmReadOnlyDelete(const std::u16string& file) {
    const std::string native = ToUtf8(file);
    const std::uint32_t attributes = platform::GetFileAttributes(native);
    // A missing file also ends here, and DeleteTree then treats it as skipped instead of failing.
    if (attributes == platform::kInvalidFileAttributes) return false;
    if (!(attributes & platform::kFileAttributeReadOnly)) return true;
    // Read-only is cleared before a yes is returned, because DeleteTree deletes the file next and
    // Windows refuses to delete a read-only one.
    if (!m_bConfirmReadOnly) return platform::SetReadOnly(native, false) == FileError::None;

    const std::size_t sep = LastSeparator(file);
    const std::u16string name = sep == std::u16string::npos ? file : file.substr(sep + 1);
    const int answer = platform::MessageBox(0, ToUtf8(name + u" is read olny. Do you want delete it?"),
                                            "Warning", platform::MB_ICONQUESTION | platform::MB_YESNOCANCEL);
    if (answer == platform::IDYES) return platform::SetReadOnly(native, false) == FileError::None;
    if (answer == platform::IDNO) return false;
    // Cancel, or an answer other than yes and no, unwinds the whole recursion up to DeletePath;
    // what was deleted before stays deleted.
    m_bSkipped = true;
    throw CFExeption(0);
}

void CFileTreeOps::DeleteTree(const std::u16string& path) {
    // A link is removed itself, never followed: its target may lie outside the tree.
    if (IsLink(path)) {
        if (const FileError error = platform::DeleteFile(ToUtf8(path)); error != FileError::None)
            throw CFExeption(static_cast<int>(error));
        return;
    }
    // Kind 1 also covers a path with nothing there. Kinds 0 and -1 fall through to the folder
    // branch, where the result of RemoveFolder decides.
    if (GetPathKind(path) == 1) {
        if (ConfirmReadOnlyDelete(path)) {
            if (const FileError error = platform::DeleteFile(ToUtf8(path)); error != FileError::None)
                throw CFExeption(static_cast<int>(error));
        } else {
            m_bSkipped = true;
        }
        return;
    }
    std::u16string folder = path;
    AddTrailingBackslash(folder);
    for (const platform::FolderEntry& entry : platform::ListFolder(ToUtf8(folder), "*.*")) {
        if (IsDotEntry(entry.name)) continue;
        DeleteTree(folder + ToUtf16(entry.name));
    }
    // The children go first, since a folder must be empty to be removed. Once a file has been
    // kept, the folders above it cannot be removed, so their errors are ignored.
    if (const FileError error = platform::RemoveFolder(ToUtf8(path)); error != FileError::None && !m_bSkipped)
        throw CFExeption(static_cast<int>(error));
}

// Sorts the request into three cases: folder content into a folder, a file to a given file name,
// and a file into a folder under its own name.
void CFileTreeOps::CopyItem(const std::u16string& source, const std::u16string& destination, bool move) {
    int sourceError = 0;
    int destinationError = 0;
    const int sourceKind = GetPathKind(source, &sourceError);
    if (sourceKind == 0) throw CFExeption(source + u" not found");
    const int destinationKind = GetPathKind(destination, &destinationError);
    if (destinationKind == 0) throw CFExeption(destination + u" not found");
    // A path that cannot be examined is a failure, not a copy of nothing.
    if (sourceKind == -1) throw CFExeption(sourceError);
    if (destinationKind == -1) throw CFExeption(destinationError);
    // Kind 1 for the destination means a file or a name not yet there, so a folder copy needs its
    // destination created beforehand.
    if (sourceKind == 2 && destinationKind == 1) throw CFExeption(u"Wrong operation");

    if (sourceKind == 2) {
        std::u16string from = source;
        std::u16string to = destination;
        // Both paths need the separator for the prefix test below: without it "a/bc" would pass
        // for a folder inside "a/b".
        AddTrailingBackslash(from);
        AddTrailingBackslash(to);
        // A copy into a folder inside the source would descend into its own output without end.
        if (to.size() > from.size() && to.compare(0, from.size(), from) == 0)
            throw CFExeption(u"Wrong operation");
        FileError listError = FileError::None;
        const auto entries = platform::ListFolder(ToUtf8(from), "*.*", &listError);
        if (entries.size() <= 1) throw CFExeption(source + u" not found");
        CopyFolderContents(from, to, move);
        return;
    }
    if (destinationKind == 1) {
        CopyOneFile(source, destination, move);
        return;
    }
    std::u16string target = destination;
    AddTrailingBackslash(target);
    const std::size_t sep = LastSeparator(source);
    CopyOneFile(source, target + (sep == std::u16string::npos ? source : source.substr(sep + 1)), move);
}

void CFileTreeOps::CopyFolderContents(const std::u16string& sourceFolder,
                                      const std::u16string& destinationFolder, bool move) {
    FileError listError = FileError::None;
    const auto entries = platform::ListFolder(ToUtf8(sourceFolder), "*.*", &listError);
    // A folder that cannot be listed must not pass for an empty one.
    if (listError != FileError::None && listError != FileError::FileNotFound)
        throw CFExeption(static_cast<int>(listError));
    for (const platform::FolderEntry& entry : entries) {
        if (IsDotEntry(entry.name)) continue;
        const std::u16string name = ToUtf16(entry.name);
        // Tested before IsFolder, so that an entry that is both is copied as a link and not
        // entered.
        if (entry.IsLink()) {
            CopyOneLink(sourceFolder + name, destinationFolder + name, move);
        } else if (entry.IsFolder()) {
            const std::u16string target = destinationFolder + name + u"/";
            // A link in the destination would lead the copy out of it.
            if (IsLink(destinationFolder + name))
                throw CFExeption(static_cast<int>(FileError::AlreadyExists));
            if (!platform::FolderExists(ToUtf8(target))) {
                if (const FileError error = platform::CreateFolder(ToUtf8(target)); error != FileError::None)
                    throw CFExeption(static_cast<int>(error));
            }
            CopyFolderContents(sourceFolder + name + u"/", target, move);
        } else {
            CopyOneFile(sourceFolder + name, destinationFolder + name, move);
        }
    }
}

std::u16string CFileTreeOps::FreeCopyName(const std::u16string& destination) {
    std::u16string target = destination;
    if (m_bOverwrite) return target;
    // A dangling link takes its name as well as a file does.
    while (platform::FileExists(ToUtf8(target)) || IsLink(target)) {
        // Feeds each taken name back in, so the counter climbs by one per round. At its end
        // ReadDecimal returns its cap, and the name "Copy (2147483648) of x" produces itself.
        std::u16string next = MakeCopyName(target);
        // A counter that cannot grow any more would try the same name for ever.
        if (next == target) throw CFExeption(static_cast<int>(FileError::FileExists));
        target = std::move(next);
    }
    return target;
}

bool CFileTreeOps::IsLink(const std::u16string& path) {
    const std::uint32_t attributes = platform::GetFileAttributes(ToUtf8(path));
    return attributes != platform::kInvalidFileAttributes &&
           (attributes & platform::kFileAttributeReparsePoint) != 0;
}

void CFileTreeOps::CopyOneLink(const std::u16string& source, const std::u16string& destination, bool move) {
    const std::u16string target = FreeCopyName(destination);
    if (const FileError error = platform::CopyLink(ToUtf8(source), ToUtf8(target)); error != FileError::None)
        throw CFExeption(static_cast<int>(error));
    if (move) DeleteTree(source);
}

void CFileTreeOps::CopyOneFile(const std::u16string& source, const std::u16string& destination, bool move) {
    const std::u16string target = FreeCopyName(destination);
    if (const FileError error = platform::CopyFile(ToUtf8(source), ToUtf8(target), !m_bOverwrite);
        error != FileError::None)
        throw CFExeption(static_cast<int>(error));
    // A throw above skips this, so a failed copy keeps its source. A read-only source can bring up
    // the prompt of ConfirmReadOnlyDelete.
    if (move) DeleteTree(source);
}

} // namespace wizard
