#pragma once
// Files and folders with the Windows behaviour the Windows-born code relies on: listings in name order,
// Windows wildcards, one-level folder creation, read-only bits kept by copies, file-not-found told apart
// from path-not-found.
// Every path may use '\' or '/' as separator (a '\' is always taken as a separator). Nothing here maps
// ".dll"/".exe"; call ToNativePath for library and program names.
// The read-only bit is the owner's write permission. Because root may write any file, the functions
// here check the bit themselves and answer AccessDenied as Windows does, whoever runs them.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Windows error numbers (GetLastError values) for the failures these functions tell apart.
enum class FileError : std::uint32_t {
    None = 0,
    FileNotFound = 2, // the folder exists, the entry does not
    PathNotFound = 3, // a folder on the way is missing (or is a file)
    AccessDenied = 5, // read-only file, a folder where a file was asked for, no permission
    FileExists = 80,  // CopyFile with failIfExists onto an existing file
    DiskFull = 112,
    InvalidName = 123,      // empty name or a name the file system refuses
    DirNotEmpty = 145,      // RemoveFolder on a folder with entries
    AlreadyExists = 183,    // CreateFolder on an existing entry
    FileTooLarge = 223,     // a file beyond the size a reader accepts
    DirectoryInvalid = 267, // a working folder that is not a folder
    Other = 1003,
};

// The Windows message text of an error, without line end ("The system cannot find the file specified.").
// The text is a literal: it lives for the whole run.
const char* FileErrorMessage(FileError error);

// Windows file attribute bits.
inline constexpr std::uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kFileAttributeDirectory = 0x10;
inline constexpr std::uint32_t kFileAttributeNormal = 0x80; // a file without other bits
// A symbolic link. The attributes are the link's own, as Windows gives them for a reparse point: this bit,
// kFileAttributeDirectory when the link leads to a folder, never read-only. A dangling link is a file.
inline constexpr std::uint32_t kFileAttributeReparsePoint = 0x400;
inline constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

// kInvalidFileAttributes when the entry does not exist; error (may be null) says why. A link is not
// followed (see kFileAttributeReparsePoint).
std::uint32_t GetFileAttributes(const std::string& path, FileError* error = nullptr);

// True for an existing file (not a folder) / an existing folder; a link counts as what it leads to.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

struct FolderEntry {
    std::string name;         // name only, without folder
    std::uint32_t attributes; // kFileAttribute... bits
    std::uint64_t size;       // 0 for folders and links
    // A link to a folder is both a folder and a link: whoever walks a tree must not descend into it.
    bool IsFolder() const { return (attributes & kFileAttributeDirectory) != 0; }
    bool IsLink() const { return (attributes & kFileAttributeReparsePoint) != 0; }
};

// True when name matches a Windows wildcard pattern: '*' any run, '?' one character, letters compared
// without regard to ASCII case; a pattern ending in ".*" also matches names without that dot ("*.*"
// matches every name, "ab.*" matches "ab"); a pattern ending in a single "." matches names without a dot
// ("*." matches "README" but not "a.txt").
bool MatchesWildcard(const std::string& name, const std::string& pattern);

// The entries of folder that match pattern, sorted by name in byte order. As FindFirstFile does in a
// folder other than the root, "." and ".." are reported (as folders) whenever the pattern matches them:
// "*" and "*.*" report both, "*.txt" neither. Callers that walk trees must skip them.
// error (may be null): None when at least one entry matched, FileNotFound when none did, PathNotFound
// when the folder does not exist.
std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& pattern = "*",
                                    FileError* error = nullptr);

// Creates one folder. Fails with PathNotFound when its parent is missing, AlreadyExists when the entry
// exists (file or folder).
FileError CreateFolder(const std::string& path);

// Removes an empty folder: DirNotEmpty when it has entries, FileNotFound/PathNotFound when missing.
FileError RemoveFolder(const std::string& path);

// Deletes a file: AccessDenied for a read-only file or a folder.
FileError DeleteFile(const std::string& path);

// Copies a file with its content, read-only bit and modification time. failIfExists: FileExists when dst
// exists; otherwise an existing dst is replaced unless it is read-only (AccessDenied). A link as src is
// followed; a src that is no regular file (a FIFO, a device) is refused with AccessDenied.
FileError CopyFile(const std::string& src, const std::string& dst, bool failIfExists);

// Makes dst a symbolic link with the same target text as the link src (a relative target stays
// relative). InvalidName when src is no link, FileExists when dst exists (also as a dangling link).
FileError CopyLink(const std::string& src, const std::string& dst);

// Renames or moves a file or folder; AlreadyExists when dst exists.
FileError MoveFile(const std::string& src, const std::string& dst);

// Puts the file src in the place of dst in one step (MoveFileEx with MOVEFILE_REPLACE_EXISTING): dst is
// replaced whole or not at all, so a reader never finds half a file. AccessDenied for a read-only dst or
// a folder on either side.
FileError ReplaceFile(const std::string& src, const std::string& dst);

// The read-only bit of a file or folder; GetReadOnly is false for a missing entry.
bool GetReadOnly(const std::string& path);
FileError SetReadOnly(const std::string& path, bool readOnly);

// The largest file that ReadTextFile reads unless told otherwise: far beyond every INI file, profile,
// configuration, picture or controller file of an installation, and small enough that a hostile file
// (a link to /dev/zero, a file that keeps growing) cannot exhaust the memory.
inline constexpr std::uint64_t kMaxTextFileSize = 64ull << 20;

// The whole file, byte for byte (no line-end translation). content is left empty on failure. Only a
// regular file is read (a link is followed): a folder, FIFO, socket or device answers AccessDenied
// without waiting for a writer; a file larger than maxSize answers FileTooLarge.
FileError ReadTextFile(const std::string& path, std::string& content,
                       std::uint64_t maxSize = kMaxTextFileSize);

// Replaces (or creates) the file with exactly these bytes; never creates folders. AccessDenied for a
// read-only file.
FileError WriteTextFile(const std::string& path, const std::string& content);

} // namespace platform
