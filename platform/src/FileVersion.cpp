#include "platform/FileVersion.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Path.h"

namespace platform {

namespace {

// The record's marker, kept reversed: spelled out as one literal, it would sit in every program that links
// this file and be found there instead of (or before) the real record.
std::string Marker() {
    std::string m = "=NOISREVELIF7Q";
    std::reverse(m.begin(), m.end());
    return m;
}

// Parses "a.b.c.d;" at pos; false unless the whole record is there and every part fits 16 bits.
bool ParseRecord(const std::string& data, std::size_t pos, FileVersion& version) {
    std::uint16_t* parts[4] = {&version.major, &version.minor, &version.build, &version.revision};
    for (int i = 0; i < 4; ++i) {
        unsigned long value = 0;
        std::size_t digits = 0;
        while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9' && digits < 6) {
            value = value * 10 + static_cast<unsigned long>(data[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || value > 0xFFFF || pos >= data.size()) return false;
        if (data[pos] != (i < 3 ? '.' : ';')) return false;
        ++pos;
        *parts[i] = static_cast<std::uint16_t>(value);
    }
    return true;
}

} // namespace

std::optional<FileVersion> GetFileVersion(const std::string& path) {
    std::string data;
    if (ReadTextFile(ToNativePath(path), data) != FileError::None) return std::nullopt;
    const std::string marker = Marker();
    for (std::size_t pos = data.find(marker); pos != std::string::npos; pos = data.find(marker, pos + 1)) {
        FileVersion version;
        if (ParseRecord(data, pos + marker.size(), version)) return version;
    }
    return std::nullopt;
}

} // namespace platform
