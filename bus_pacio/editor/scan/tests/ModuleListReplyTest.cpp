// The module-list reply read apart from any socket: the record layout, the result of every malformed
// reply, the mapping of device codes to model names.
#include "ModuleListReply.h"
#include "ModelAliasTable.h"
#include "ScanAddress.h"

#include "ScanPeer.h"

#include <platform/Files.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Reply(const std::vector<mw::ScanRecord>& records, std::uint8_t status = 0,
                  mw::ScanFault fault = mw::ScanFault::None) {
    return mw::BuildScanReply(records, status, fault);
}

// One reply covers a known, an empty and an unknown device code and one that fills its field
// without a NUL. 0xA1B2C3D4 and 0x01020304 have four different bytes each, so a swapped byte order
// would show.
TEST(ModuleListReplyTest, RecordsAreReadLittleEndianAndCodesBecomeModelNames) {
    const std::string code32(32, 'Q'); // no NUL within its 32 bytes
    const std::string reply = Reply({{0, 0xA1B2C3D4, "X1010"},
                                     {1, 0, "x3408"},
                                     {-3, 0, ""},
                                     {0x01020304, 0, "UNKNOWN7"},
                                     {5, 0, code32}});
    ScannedModuleRecord records[kMaxScanRecords];
    int count = -1;
    ASSERT_EQ(ParseModuleListReply(reply, records, &count), 0);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(records[0].nSlot, 0);
    EXPECT_EQ(records[0].nReserved, 0xA1B2C3D4u);
    EXPECT_EQ(records[0].Model(), "VX1010");
    EXPECT_EQ(records[1].Model(), "VX-AI8") << "codes match without regard to case";
    EXPECT_EQ(records[2].nSlot, -3);
    EXPECT_EQ(records[2].Model(), "EMPTY");
    EXPECT_EQ(records[3].nSlot, 0x01020304);
    EXPECT_EQ(records[3].Model(), "UNKNOWN7") << "an unknown code passes unchanged";
    EXPECT_EQ(records[4].Model(), std::string(31, 'Q')) << "read within its 32 bytes";
    EXPECT_EQ(records[4].szModel[31], '\0');

    unsigned char wire[ScannedModuleRecord::kWireSize];
    records[0].ToWire(wire);
    // ToWire is held against bytes written out by hand: 4 for slot 0, 4 for the reserved number
    // with its low byte D4 first, then the model name and a NUL, 15 in all. The name is VX1010
    // because the parser has already replaced the code.
    EXPECT_EQ(std::memcmp(wire, "\x00\x00\x00\x00\xD4\xC3\xB2\xA1VX1010\0", 15), 0);

    count = -1;
    EXPECT_EQ(ParseModuleListReply(reply, nullptr, &count), 0) << "without records only the count";
    EXPECT_EQ(count, 5);
}

// Twenty records make L = 2 + 20 * 40 = 802, which the parser checks in full before it keeps the
// first 16.
TEST(ModuleListReplyTest, AtMostSixteenRecordsAreTaken) {
    std::vector<mw::ScanRecord> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back({i, 0, i == 0 ? "X1010" : "X3116"});
    // One element beyond the limit serves as a guard: a seventeenth record would replace its text.
    ScannedModuleRecord records[kMaxScanRecords + 1];
    records[kMaxScanRecords].SetModel("UNTOUCHED");
    int count = 0;
    ASSERT_EQ(ParseModuleListReply(Reply(twenty), records, &count), 0);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(records[15].nSlot, 15);
    EXPECT_EQ(records[kMaxScanRecords].Model(), "UNTOUCHED");
}

TEST(ModuleListReplyTest, MalformedRepliesAndTheirResults) {
    const std::string good = Reply({{0, 0, "X1010"}});
    // L = 1 and 7 bytes in all, so the size check passes and the missing count is what fails. The
    // explicit 7 is needed because the text contains NULs.
    std::string lengthOne("\x3A\x00\x01\x00\x01\x01\x00", 7);
    // The reply stays at 48 bytes and passes the size check, but two records need L = 82 and it is
    // 42.
    std::string shortPayload = good;
    shortPayload[7] = 2; // two records announced, one sent
    struct Case {
        const char* name;
        std::string reply;
        int result;
    } cases[] = {
        {"empty", "", kScanMalformed},
        {"five bytes", good.substr(0, 5), kScanMalformed},
        {"wrong first byte", Reply({{0, 0, "X1010"}}, 0, mw::ScanFault::WrongFirstByte), kScanMalformed},
        {"length one short", Reply({{0, 0, "X1010"}}, 0, mw::ScanFault::WrongLength), kScanMalformed},
        {"cut short", good.substr(0, good.size() - 1), kScanMalformed},
        {"surplus byte", good + "x", kScanMalformed},
        {"length one: status without count", lengthOne, kScanMalformed},
        {"wrong command", Reply({{0, 0, "X1010"}}, 0, mw::ScanFault::WrongCommand), kScanWrongCommand},
        {"zero length", Reply({}, 0, mw::ScanFault::ZeroLength), kScanWrongCommand},
        {"zero records", Reply({}, 0, mw::ScanFault::ZeroRecords), kScanNoRecords},
        {"fewer records than announced", shortPayload, kScanNoRecords},
        {"busy", Reply({}, 1), kScanBusy},
        {"other status", Reply({}, 200), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannedModuleRecord records[kMaxScanRecords];
        // No case yields 77, so finding it afterwards shows that count was not touched.
        int count = 77;
        EXPECT_EQ(ParseModuleListReply(c.reply, records, &count), c.result);
        EXPECT_EQ(count, 77) << "nothing stored on failure";
    }
}

TEST(ModuleListReplyTest, EveryDeviceCodeOfTheTableNamesACatalogueModel) {
    int rows = 0;
    for (const ModelAlias* row = ModelAliasTable; row->szModel[0] != '\0'; ++row, ++rows) {
        SCOPED_TRACE(row->szModel);
        EXPECT_LE(std::strlen(row->szModel), 13u);
        EXPECT_LE(std::strlen(row->szDeviceCode), 10u);
        // The search returns the first match, so a device code used by two rows would fail here at
        // the second.
        EXPECT_STREQ(FindModelByDeviceCode(row->szDeviceCode), row->szModel);
        const std::string profile =
            std::string(Q7_SOURCE_DIR) + "/samples/pacio/PacIoProfile/" + row->szModel + ".ini";
        EXPECT_TRUE(platform::FileExists(profile)) << profile;
    }
    // A new table row needs this number raised and a sample profile named after its model.
    EXPECT_EQ(rows, 11) << "one row for each sample profile";
    // The closing row has an empty device code too, but the search stops before comparing it.
    EXPECT_EQ(FindModelByDeviceCode(""), nullptr);
}

// Text after the colon is dropped, while a name, a wrong number of parts, a part over 255, a
// leading zero, a blank or a sign makes the whole property give no address.
TEST(ScanAddressTest, OnlyADottedIPv4AddressBeforeTheColonIsTaken) {
    struct Case {
        const char* property;
        const char* address; // null: no address
    } cases[] = {
        {"192.168.1.20", "192.168.1.20"},
        {"192.168.1.20:1200", "192.168.1.20"},
        {"10.0.0.255:", "10.0.0.255"},
        {nullptr, nullptr},
        {"", nullptr},
        {":1200", nullptr},
        {"controller.local", nullptr},
        {"127.1", nullptr},
        {"1.2.3.4.5", nullptr},
        {"1.2.3.256", nullptr},
        {"01.2.3.4", nullptr},
        {" 1.2.3.4", nullptr},
        {"1.2.3.4 ", nullptr},
        {"1..3.4", nullptr},
        {"1.2.3.-4", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property != nullptr ? c.property : "(null)");
        const auto address = ScanAddressFromProperty(c.property);
        if (c.address == nullptr) {
            EXPECT_FALSE(address);
        } else {
            // value_or turns a missing address into a readable mismatch instead of an exception.
            EXPECT_EQ(address.value_or("(none)"), c.address);
        }
    }
}

} // namespace
