#pragma once
// Paths as the Windows-born code writes them: backslash and slash both separate; file names written with
// ".dll" or ".exe" name the Linux file (".so", no extension). Everything else keeps its spelling.
#include <string>

namespace platform {

// Backslashes become '/'; a trailing ".dll" (any case) becomes ".so", a trailing ".exe" is dropped.
std::string ToNativePath(const std::string& path);

// The pieces of _splitpath: drive is always empty here; dir keeps its trailing separator;
// ext includes its dot. Either separator is accepted.
struct SplitPathResult {
    std::string drive;
    std::string dir;
    std::string fname;
    std::string ext;
};
SplitPathResult SplitPath(const std::string& path);

// The folder part of a path with its trailing '/' ("" when the path has no folder).
std::string FolderOf(const std::string& path);

// a + '/' + b unless a is empty or already ends with a separator.
std::string JoinPath(const std::string& a, const std::string& b);

} // namespace platform
