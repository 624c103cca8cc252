/*
 * Converts, splits and joins paths purely as text, without looking at the disk, and takes both '/'
 * and '\' as separators.
 */
#include "platform/Path.h"

#include <algorithm>
#include <strings.h>

namespace platform {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool EndsWithNoCase(const std::string& s, const char* suffix, std::size_t n) {
    return s.size() >= n && ::strncasecmp(s.c_str() + s.size() - n, suffix, n) == 0;
}

} // namespace

std::string ToNativePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    // "Bin\Foo.DLL" becomes "Bin/Foo.so" and "run.exe" becomes "run"; other endings stay.
    if (EndsWithNoCase(p, ".dll", 4))
        p.replace(p.size() - 4, 4, ".so");
    else if (EndsWithNoCase(p, ".exe", 4))
        p.erase(p.size() - 4);
    return p;
}

SplitPathResult SplitPath(const std::string& path) {
    SplitPathResult r;
    std::size_t nameStart = 0;
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            nameStart = i;
            break;
        }
    }
    // dir keeps its last separator and ext its dot, so the three parts joined give the path back:
    // "a/b.tar.gz" splits into "a/", "b.tar" and ".gz".
    r.dir = path.substr(0, nameStart);
    const std::string name = path.substr(nameStart);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) {
        r.fname = name;
    } else {
        r.fname = name.substr(0, dot);
        r.ext = name.substr(dot);
    }
    return r;
}

std::string FolderOf(const std::string& path) {
    std::string dir = SplitPath(path).dir;
    std::replace(dir.begin(), dir.end(), '\\', '/');
    return dir;
}

std::string JoinPath(const std::string& a, const std::string& b) {
    // An empty a must not add a separator, which would turn "b" into "/b".
    if (a.empty() || IsSeparator(a.back())) return a + b;
    return a + '/' + b;
}

} // namespace platform
