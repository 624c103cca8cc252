#pragma once
// The product version from "VxVer.ini" (section "Version"), read from the folder of the host's program.
#include <string>

namespace about {

struct VersionInfo {
    std::u16string major;  // "xx" when missing
    std::u16string minor1; // "x" when missing
    std::u16string minor2; // "xx" when missing
    std::u16string date;   // "xx" when missing; read, not shown
    // Major.Minor1.Minor2
    std::u16string VersionText() const { return major + u"." + minor1 + u"." + minor2; }
};

// Reads the file anew on every call; a missing file or key gives the defaults. Values are cut to 255
// wide characters, as the host's 256-character buffers cut them.
VersionInfo ReadVersionInfo();

} // namespace about
