#pragma once
// The module-list exchange of the scan protocol (TCP port 12024, numbers little-endian):
//   request  3A 00 | length 0 (2 bytes) | command 01 01
//   reply    3A xx | payload length L (2 bytes) | 01 01 | status | N | N records of 40 bytes
// The reply is exactly L + 6 bytes; record 0 is the controller, then the slots.
#include "ScannedModuleRecord.h"

#include <cstddef>
#include <string_view>

inline constexpr unsigned short kScanPort = 12024;
inline constexpr std::size_t kMaxScanRecords = 16;
inline constexpr std::size_t kMaxScanReply = 4096;
inline constexpr unsigned char kModuleListRequest[6] = {0x3A, 0x00, 0x00, 0x00, 0x01, 0x01};

// Results of RequestModuleList besides 0 (success) and the controller's status byte 1 to 255.
inline constexpr int kScanNoReply = -1;      // no socket, send failed, no answer in time, closed, error
inline constexpr int kScanMalformed = -2;    // too short, wrong first byte, length not L + 6, L = 1
inline constexpr int kScanWrongCommand = -3; // another command echoed, or L = 0
inline constexpr int kScanNoRecords = -4;    // N = 0, or the payload too short for N records
inline constexpr int kScanBusy = 1;          // status 1: a PLC application is running

// Parses a whole reply. On 0 *count (when given) is the number of records, at most 16, and records (when
// given, room for 16) hold them, each with its device code replaced by the model name: "EMPTY" for an
// empty code, the ModelAliasTable name of a known code, else the code itself (read within its 32 bytes,
// at most 31 characters kept). Nothing is written on failure.
int ParseModuleListReply(std::string_view reply, ScannedModuleRecord* records, int* count);

// How many bytes a reply beginning with received takes in all: L + 6 once the length has come, 0 before.
std::size_t AnnouncedReplySize(std::string_view received);
