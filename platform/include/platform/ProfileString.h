#pragma once
// INI files read and written with the Windows profile-string rules:
// - section and key names are compared without regard to case; the first matching section and key win;
// - a value is trimmed of blanks at both ends and one pair of enclosing quotes ('...' or "...") is removed;
// - a key that is present with an empty value gives "", a missing key (or file, or section) the default;
// - the answer is cut to bufferSize - 1 characters, as a caller's buffer would cut it;
// - lines whose first non-blank character is ';' are comments.
// - lines without '=' and entries before the first section are ignored; CR LF and LF line ends are read.
// Writes keep every other line of the file as it was (and its line ends) and create the file (never its
// folder); a section, key or value that would break the file's lines (line breaks, a ']' in a section
// name, an '=' in a key) is refused and the file left as it was.
// Reads are served from a per-process cache keyed by path that notices a file changed on disk (size,
// modification and change times to the nanosecond, inode): each read costs one stat, and a parse only
// after a change. While a file's times lie within two seconds of now, in either direction, a rewrite
// could keep all of these: each read then also compares the file's bytes with those it parsed, and
// parses again only when they differ. A file dated far in the future is cached like any other.
// A caller that reads many keys in one call and knows the file stays put may keep what it read.
// Safe to call from several threads. File paths may use '\' or '/'.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& file,
                                    std::size_t bufferSize = 4096);

// Windows' GetPrivateProfileInt: leading blanks, optional sign, decimal digits ("0x" hex accepted);
// a missing key gives the default, and so does an empty value (as with Windows); a value without digits
// gives 0.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file);

// The key names of a section in file order (duplicates kept once, first spelling); empty when none.
std::vector<std::string> GetPrivateProfileKeys(const std::string& section, const std::string& file);

// The section names of a file in file order.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file);

// Sets key=value in section, replacing the first matching key or appending it at the section's end,
// appending the section at the end of the file when missing. Returns false when the file cannot be
// written (for instance its folder does not exist).
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& file);

// Removes the first matching key of the section; true when the file was written.
bool DeletePrivateProfileKey(const std::string& section, const std::string& key, const std::string& file);

// Removes a whole section with its entries; true when the file was written.
bool DeletePrivateProfileSection(const std::string& section, const std::string& file);

// How many times this copy of the layer parsed a file for reading since the process started; tests and
// benchmarks use it to see that reads are served from the cache.
std::uint64_t ProfileParseCount();

// The contents of one INI file as they were when the snapshot was taken, for many reads with the rules of
// GetPrivateProfileString and one look at the disk. A missing or unreadable file reads as empty.
class ProfileSnapshot {
  public:
    explicit ProfileSnapshot(const std::string& file);
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          std::size_t bufferSize = 4096) const;

  private:
    std::shared_ptr<const void> m_document;
};

} // namespace platform
