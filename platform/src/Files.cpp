/*
 * Carries out file operations through POSIX calls and reports them the way Windows does: as
 * attributes, wildcard listings and FileError values. A given path first gets its backslashes
 * turned into '/', then goes to the system call, and a failing call's errno is mapped by
 * FileErrorFromErrno. POSIX lets a read-only file be unlinked or renamed over, so the operations
 * that delete, replace or overwrite look at the owner's write bit themselves. Whether a call uses
 * lstat or stat decides if a link itself or its target is meant.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileHelpers.h"

namespace platform {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// ASCII letters only and independent of the locale, so the bytes of other UTF-8 characters must be
// equal to match.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchFrom(const char* name, const char* pattern) {
    // Iterative '*' matching with one back-track point: linear enough for file names.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        // Tested before the literal comparison, so that a '*' in the pattern stays a wildcard even
        // where the name itself holds a '*'.
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern != '\0' && (*pattern == '?' || Lower(*pattern) == Lower(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            // On a mismatch the last '*' takes one more character and matching resumes behind it.
            // For "abbc" against "a*bc" the '*' first takes nothing, 'c' then fails on the second
            // 'b', the '*' takes the first 'b', and "bc" fits the rest.
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up here, and stars left over may stand for nothing: "abc*" matches "abc".
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

std::string ParentOf(const std::string& path) {
    std::string p = path;
    // Trailing slashes go first, so "a/b/" gives "a" just as "a/b" does. The size check keeps "/"
    // itself from becoming empty.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const auto slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

bool IsFolderPath(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnlyMode(mode_t mode) {
    // The owner's bit alone decides; a file that only its group may write still counts as
    // read-only.
    return (mode & S_IWUSR) == 0;
}

// The Windows attributes of an entry from its lstat; leadsToFolder tells whether a link's target is a
// folder.
std::uint32_t AttributesOf(const struct stat& st, bool leadsToFolder) {
    std::uint32_t attributes = 0;
    // A link returns early, so its own mode bits never make it read-only, and the directory bit
    // tells about its target.
    if (S_ISLNK(st.st_mode)) {
        attributes = kFileAttributeReparsePoint;
        if (leadsToFolder) attributes |= kFileAttributeDirectory;
        return attributes;
    }
    if (S_ISDIR(st.st_mode)) attributes |= kFileAttributeDirectory;
    if (IsReadOnlyMode(st.st_mode)) attributes |= kFileAttributeReadOnly;
    // The normal attribute stands only by itself, when no other bit is set.
    return attributes == 0 ? kFileAttributeNormal : attributes;
}

// Opens a regular file for reading; -1 with error set otherwise. O_NONBLOCK keeps the open of a FIFO
// from waiting for a writer; for a regular file it changes nothing.
int OpenRegularFile(const std::string& nativePath, struct stat& st, FileError& error) {
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = FileErrorFromErrno(errno, nativePath);
        return -1;
    }
    // A folder can be opened with O_RDONLY too, so the type is checked afterwards. Asking the
    // descriptor rather than the path makes sure that st describes the very file that will be
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = FileError::AccessDenied;
        return -1;
    }
    error = FileError::None;
    return fd;
}

// Reads the rest of fd into data, at most maxSize bytes: FileTooLarge when there are more.
FileError ReadAll(int fd, const std::string& nativePath, std::uint64_t maxSize, std::string& data) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal came before any data was read, so the same read is simply repeated.
            if (errno == EINTR) continue;
            return FileErrorFromErrno(errno, nativePath);
        }
        if (n == 0) return FileError::None;
        // The size was checked before reading, but the file may grow meanwhile.
        if (data.size() + static_cast<std::uint64_t>(n) > maxSize) return FileError::FileTooLarge;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

FileError WriteAll(int fd, const std::string& nativePath, const char* data, std::size_t left) {
    // write may take fewer bytes than asked: if 4 of 10 are taken, data moves on by 4 and the next
    // round offers the other 6.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileErrorFromErrno(errno, nativePath);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return FileError::None;
}

} // namespace

std::string NativeFilePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

FileError FileErrorFromErrno(int err, const std::string& nativePath) {
    // err is a copy, so the stat behind IsFolderPath may overwrite errno without changing the
    // outcome.
    switch (err) {
    case 0:
        return FileError::None;
    // For "a/b.txt" the result is FileNotFound when "a" is a folder and PathNotFound when it is
    // missing.
    case ENOENT:
        // Windows tells a missing last entry from a missing folder on the way.
        return IsFolderPath(ParentOf(nativePath)) ? FileError::FileNotFound : FileError::PathNotFound;
    case ENOTDIR:
        return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return FileError::AccessDenied;
    // Callers that need FileExists instead, such as CopyFile and CopyLink, handle EEXIST before
    // coming here.
    case EEXIST:
        return FileError::AlreadyExists;
    case ENOTEMPTY:
        return FileError::DirNotEmpty;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
        return FileError::InvalidName;
    default:
        return FileError::Other;
    }
}

const char* FileErrorMessage(FileError error) {
    switch (error) {
    case FileError::None:
        return "The operation completed successfully.";
    case FileError::FileNotFound:
        return "The system cannot find the file specified.";
    case FileError::PathNotFound:
        return "The system cannot find the path specified.";
    case FileError::AccessDenied:
        return "Access is denied.";
    case FileError::FileExists:
        return "The file exists.";
    case FileError::DiskFull:
        return "There is not enough space on the disk.";
    case FileError::InvalidName:
        return "The filename, directory name, or volume label syntax is incorrect.";
    case FileError::DirNotEmpty:
        return "The directory is not empty.";
    case FileError::AlreadyExists:
        return "Cannot create a file when that file already exists.";
    case FileError::FileTooLarge:
        return "The file size exceeds the limit allowed and cannot be saved.";
    case FileError::DirectoryInvalid:
        return "The directory name is invalid.";
    // Other shares the general text below with any value that has no case; without a default label
    // a compiler can warn about a new enumerator left out here.
    case FileError::Other:
        break;
    }
    return "Cannot complete this function.";
}

std::uint32_t GetFileAttributes(const std::string& path, FileError* error) {
    const std::string p = NativeFilePath(path);
    struct stat st {};
    // lstat looks at the entry itself, so a link whose target is gone still has attributes.
    if (p.empty() || ::lstat(p.c_str(), &st) != 0) {
        if (error != nullptr) *error = p.empty() ? FileError::InvalidName : FileErrorFromErrno(errno, p);
        return kInvalidFileAttributes;
    }
    if (error != nullptr) *error = FileError::None;
    struct stat target {};
    // The second stat follows the link. It fails for a dangling one, which is then reported as a
    // reparse point without the directory bit.
    const bool leadsToFolder =
        S_ISLNK(st.st_mode) && ::stat(p.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    return AttributesOf(st, leadsToFolder);
}

bool FileExists(const std::string& path) {
    const std::uint32_t a = GetFileAttributes(path);
    // A dangling link passes as a file, since it has attributes but no directory bit.
    return a != kInvalidFileAttributes && (a & kFileAttributeDirectory) == 0;
}

bool FolderExists(const std::string& path) {
    const std::uint32_t a = GetFileAttributes(path);
    return a != kInvalidFileAttributes && (a & kFileAttributeDirectory) != 0;
}

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    if (MatchFrom(name.c_str(), pattern.c_str())) return true;
    const bool hasDot = name.find('.') != std::string::npos;
    // The Windows habit that "*.*" also lists names without a dot: "README" fails the plain match,
    // then ".*" is cut off and the remaining "*" accepts it.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 && !hasDot)
        return MatchFrom(name.c_str(), pattern.substr(0, pattern.size() - 2).c_str());
    // A single dot at the end asks for names without an extension: "*." accepts "README" through
    // the shortened "*", but not "a.txt", which has a dot.
    if (pattern.size() >= 2 && pattern.back() == '.' && pattern[pattern.size() - 2] != '.' && !hasDot)
        return MatchFrom(name.c_str(), pattern.substr(0, pattern.size() - 1).c_str());
    return false;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& pattern, FileError* error) {
    std::vector<FolderEntry> entries;
    const std::string dir = folder.empty() ? std::string(".") : NativeFilePath(folder);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        if (error != nullptr) {
            // ENOENT here means that the folder to list is missing, not a file in it, so
            // FileNotFound is turned into PathNotFound.
            const FileError e = FileErrorFromErrno(errno, dir);
            *error = (e == FileError::FileNotFound) ? FileError::PathNotFound : e;
        }
        return entries;
    }
    while (const dirent* ent = ::readdir(d)) {
        const std::string name = ent->d_name;
        // readdir also reports "." and "..", and both stay in the list when the pattern fits them,
        // as "*" does. Callers that walk down a tree have to skip them.
        if (!MatchesWildcard(name, pattern)) continue;
        // These defaults remain when the entry cannot be examined, for example because it was
        // deleted after readdir returned it.
        FolderEntry entry{name, kFileAttributeNormal, 0};
        struct stat st {};
        // The name is looked up relative to the open folder, so it needs no joining with dir.
        if (::fstatat(::dirfd(d), ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            struct stat target {};
            const bool leadsToFolder = S_ISLNK(st.st_mode) &&
                                       ::fstatat(::dirfd(d), ent->d_name, &target, 0) == 0 &&
                                       S_ISDIR(target.st_mode);
            entry.attributes = AttributesOf(st, leadsToFolder);
            if (S_ISREG(st.st_mode)) entry.size = static_cast<std::uint64_t>(st.st_size);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(d);
    // readdir promises no order. The sort goes by bytes, so "B.txt" comes before "a.txt".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    // A folder that could be read but had no match gives FileNotFound along with the empty list.
    if (error != nullptr) *error = entries.empty() ? FileError::FileNotFound : FileError::None;
    return entries;
}

FileError CreateFolder(const std::string& path) {
    const std::string p = NativeFilePath(path);
    if (p.empty()) return FileError::PathNotFound;
    // Only the last part of the path is created; a missing parent gives PathNotFound and an
    // existing entry AlreadyExists. The umask takes its bits out of 0777.
    if (::mkdir(p.c_str(), 0777) != 0) return FileErrorFromErrno(errno, p);
    return FileError::None;
}

FileError RemoveFolder(const std::string& path) {
    const std::string p = NativeFilePath(path);
    if (p.empty()) return FileError::PathNotFound;
    if (::rmdir(p.c_str()) != 0)
        return errno == ENOTDIR ? FileError::DirectoryInvalid : FileErrorFromErrno(errno, p);
    return FileError::None;
}

FileError DeleteFile(const std::string& path) {
    const std::string p = NativeFilePath(path);
    struct stat st {};
    if (p.empty() || ::lstat(p.c_str(), &st) != 0)
        return p.empty() ? FileError::PathNotFound : FileErrorFromErrno(errno, p);
    // unlink asks for write permission on the folder, not on the file, so the read-only rule has
    // to be enforced here. A link is exempt because only the link goes, not its target.
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode)))
        return FileError::AccessDenied;
    if (::unlink(p.c_str()) != 0) return FileErrorFromErrno(errno, p);
    return FileError::None;
}

FileError CopyFile(const std::string& src, const std::string& dst, bool failIfExists) {
    const std::string from = NativeFilePath(src);
    const std::string to = NativeFilePath(dst);
    if (from.empty()) return FileError::PathNotFound;
    struct stat st {};
    FileError error = FileError::None;
    // The source is opened before the destination is looked at, so a missing source is reported
    // first and leaves the destination untouched.
    const int in = OpenRegularFile(from, st, error);
    if (in < 0) return error;
    struct stat dstStat {};
    if (!to.empty() && ::stat(to.c_str(), &dstStat) == 0) {
        // With failIfExists any existing destination gives FileExists, even a read-only one or the
        // source itself. Otherwise copying a file onto itself ends below with None and no work
        // done. Equal device and inode numbers also catch hard links and links to the source.
        error = failIfExists                                                     ? FileError::FileExists
                : (!S_ISREG(dstStat.st_mode) || IsReadOnlyMode(dstStat.st_mode)) ? FileError::AccessDenied
                                                                                 : FileError::None;
        // Copying a file onto itself must not truncate it.
        const bool same = dstStat.st_dev == st.st_dev && dstStat.st_ino == st.st_ino;
        if (error != FileError::None || same) {
            ::close(in);
            return error;
        }
    }
    if (to.empty()) {
        ::close(in);
        return FileError::PathNotFound;
    }
    // With failIfExists nothing in the way is opened, not even a dangling link's target.
    const int out =
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0666);
    if (out < 0) {
        // A dangling link gets past the stat above but makes the exclusive open fail with EEXIST,
        // so it is reported like any other existing destination.
        error = failIfExists && errno == EEXIST ? FileError::FileExists : FileErrorFromErrno(errno, to);
        ::close(in);
        return error;
    }
    // In pieces: a copy is not bound by the size limit of the text readers.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = FileErrorFromErrno(errno, from);
        // Both the end of the file and a read error leave the loop; error tells them apart
        // afterwards.
        if (n <= 0) break;
        error = WriteAll(out, to, buffer, static_cast<std::size_t>(n));
        if (error != FileError::None) break;
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts too. An earlier
    // error is kept, as it is the cause.
    if (::close(out) != 0 && error == FileError::None) error = FileErrorFromErrno(errno, to);
    if (error != FileError::None) return error;
    // Windows copies the attributes and the last-write time along with the data.
    ::chmod(to.c_str(), st.st_mode & 07777);
    // Set after the last write, which would otherwise move the modification time again. The values
    // come from st, taken before the source was read.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    return FileError::None;
}

FileError CopyLink(const std::string& src, const std::string& dst) {
    const std::string from = NativeFilePath(src);
    const std::string to = NativeFilePath(dst);
    if (from.empty() || to.empty()) return FileError::PathNotFound;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return FileErrorFromErrno(errno, from);
    if (!S_ISLNK(st.st_mode)) return FileError::InvalidName;
    // One byte more than the reported length, so that a full buffer shows that the link has grown:
    // a length of 5 gives 6 bytes, and a result of 6 is refused. Some special files report length
    // 0, and 255 is assumed for them.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(from.c_str(), target.data(), target.size());
    if (n < 0) return FileErrorFromErrno(errno, from);
    // A link changed meanwhile into a longer one is not copied cut short.
    if (static_cast<std::size_t>(n) >= target.size()) return FileError::Other;
    // readlink adds no terminator, so its count sets the length. The text is copied as it stands;
    // a relative target is then resolved from the new link's folder.
    target.resize(static_cast<std::size_t>(n));
    // lstat makes a dangling link at the destination count as existing too.
    if (::lstat(to.c_str(), &st) == 0) return FileError::FileExists;
    if (::symlink(target.c_str(), to.c_str()) != 0)
        return errno == EEXIST ? FileError::FileExists : FileErrorFromErrno(errno, to);
    return FileError::None;
}

FileError MoveFile(const std::string& src, const std::string& dst) {
    const std::string from = NativeFilePath(src);
    const std::string to = NativeFilePath(dst);
    struct stat st {};
    if (from.empty() || ::lstat(from.c_str(), &st) != 0)
        return from.empty() ? FileError::PathNotFound : FileErrorFromErrno(errno, from);
    if (to.empty()) return FileError::PathNotFound;
    // rename would silently replace an existing file, so the destination must be free beforehand.
    // lstat lets a dangling link count as taken.
    if (::lstat(to.c_str(), &st) == 0) return FileError::AlreadyExists;
    // The source was just seen, so ENOENT most likely concerns the destination's folder, and the
    // error is worked out from that path. A move to another file system fails with Other, as
    // rename does not copy.
    if (::rename(from.c_str(), to.c_str()) != 0) return FileErrorFromErrno(errno, to);
    return FileError::None;
}

FileError ReplaceFile(const std::string& src, const std::string& dst) {
    const std::string from = NativeFilePath(src);
    const std::string to = NativeFilePath(dst);
    struct stat st {};
    if (from.empty() || ::lstat(from.c_str(), &st) != 0)
        return from.empty() ? FileError::PathNotFound : FileErrorFromErrno(errno, from);
    if (S_ISDIR(st.st_mode)) return FileError::AccessDenied;
    if (to.empty()) return FileError::PathNotFound;
    // stat refuses a link that leads to a folder, while GetReadOnly looks at the entry itself.
    if (::stat(to.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || GetReadOnly(dst))) return FileError::AccessDenied;
    // rename swaps the name in one step, so whoever opens the destination gets either the old file
    // or the new one. If a link stands there, the link is replaced and not its target.
    if (::rename(from.c_str(), to.c_str()) != 0) return FileErrorFromErrno(errno, to);
    return FileError::None;
}

bool GetReadOnly(const std::string& path) {
    const std::uint32_t a = GetFileAttributes(path);
    // False for a missing path, and for a link, whose attributes carry no read-only bit.
    return a != kInvalidFileAttributes && (a & kFileAttributeReadOnly) != 0;
}

FileError SetReadOnly(const std::string& path, bool readOnly) {
    const std::string p = NativeFilePath(path);
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0)
        return p.empty() ? FileError::PathNotFound : FileErrorFromErrno(errno, p);
    // Setting takes the write bit from everyone, clearing gives it back to the owner alone: 0664
    // becomes 0444 and then 0644.
    const mode_t mode = readOnly ? (st.st_mode & ~kWriteBits) : (st.st_mode | S_IWUSR);
    if (::chmod(p.c_str(), mode & 07777) != 0) return FileErrorFromErrno(errno, p);
    return FileError::None;
}

FileError ReadTextFile(const std::string& path, std::string& content, std::uint64_t maxSize) {
    // Cleared first and filled only after a complete read, so content is empty after any failure
    // and never holds part of a file.
    content.clear();
    const std::string p = NativeFilePath(path);
    if (p.empty()) return FileError::PathNotFound;
    struct stat st {};
    FileError error = FileError::None;
    const int fd = OpenRegularFile(p, st, error);
    if (fd < 0) return error;
    // Checked before reserving, so that an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return FileError::FileTooLarge;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    error = ReadAll(fd, p, maxSize, data);
    ::close(fd);
    if (error == FileError::None) content = std::move(data);
    return error;
}

FileError WriteTextFile(const std::string& path, const std::string& content) {
    const std::string p = NativeFilePath(path);
    if (p.empty()) return FileError::PathNotFound;
    struct stat st {};
    // Only a regular file is written: opening a FIFO would wait for a reader.
    if (::stat(p.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || IsReadOnlyMode(st.st_mode)))
        return FileError::AccessDenied;
    // O_TRUNC empties an existing file before the first byte is written, so the old text is gone
    // even if a write fails later.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return FileErrorFromErrno(errno, p);
    if (const FileError e = WriteAll(fd, p, content.data(), content.size()); e != FileError::None) {
        ::close(fd);
        return e;
    }
    if (::close(fd) != 0) return FileErrorFromErrno(errno, p);
    return FileError::None;
}

} // namespace platform
