/*
 * Keeps a uniquely named temporary folder for the lifetime of an object, and reads and writes
 * whole files as raw bytes. When the folder cannot be created, the path stays empty and the
 * destructor has nothing to remove.
 */
#include "testsupport/TempFolder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& tag) {
    // mkdtemp replaces the six X characters in place, so the name must be a writable string that
    // ends with them.
    std::string name = (fs::temp_directory_path() / (tag + "_XXXXXX")).string();
    if (::mkdtemp(name.data()) != nullptr) m_path = name;
}

TempFolder::~TempFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    // Read-only entries would not stop root, but make them writable for everyone else.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        // Links are not followed: what they lead to may lie outside the folder (a device, a file of the
        // system).
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                        ec);
    fs::remove_all(m_path, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& content) const {
    const std::string file = *this / relative;
    WriteFile(file, content);
    return file;
}

void TempFolder::Remove(const std::string& relative) const {
    std::error_code ignored;
    // Removes a file or an empty folder; a missing entry is no error.
    fs::remove(*this / relative, ignored);
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ignored;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ignored);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. It also flushes, so
    // a full disk may show only here.
    return std::fclose(f) == 0 && written;
}

} // namespace testsupport
