#pragma once
// The version file "VxVer.ini" (section "Version"), read from the launcher's own folder.
#include <string>

namespace launcher {

struct VersionInfo {
    std::u16string major = u"xx";
    std::u16string minor1 = u"x";
    std::u16string minor2 = u"xx";
    std::u16string date = u"xx"; // read, not shown
    // Major.Minor1.Minor2, for example 12.0.1.
    std::u16string VersionText() const { return major + u"." + minor1 + u"." + minor2; }
};

// folder ends with a separator. A missing file or key gives that key's default; values are cut to 255
// wide characters, as a buffer of 256 holds them.
VersionInfo ReadVersionFile(const std::string& folder);

} // namespace launcher
