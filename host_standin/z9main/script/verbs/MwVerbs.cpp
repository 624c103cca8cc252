// The middleware stand-in and the controller's scan peer: the runtime's values, what is open at the
// middleware, its call log and scripted failures; scan peers started on an address a script chooses.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Script.h"
#include "host_standin/mw/Q7MWStandin.h"
#include "host_standin/mw/ScanPeer.h"

namespace z9script {
namespace {

// Splits the stand-in's report lines into their tab-separated fields.
std::vector<std::vector<std::string>> Fields(const char* text) {
    std::vector<std::vector<std::string>> rows;
    // A null report counts as an empty one and gives no rows.
    const std::string all = text != nullptr ? text : "";
    // A line break at the very end adds no empty row: "a\tb\nc\n" gives the rows {a, b} and {c}.
    // An empty line in between gives a row with one empty field.
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\n', at);
        const std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::vector<std::string> fields;
        // Empty fields are kept so that positions stay fixed: "1\t\t3" gives "1", "" and "3".
        // Callers rely on this when they check the field count.
        for (std::size_t f = 0;;) {
            const std::size_t tab = line.find('\t', f);
            fields.push_back(line.substr(f, tab == std::string::npos ? std::string::npos : tab - f));
            if (tab == std::string::npos) break;
            f = tab + 1;
        }
        rows.push_back(std::move(fields));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return rows;
}

// Throws when the text does not begin with a number or exceeds 64 bits, which ends the verb that
// is reading the report.
std::int64_t Number(const std::string& text) {
    return std::stoll(text);
}

Json Log(Script&, const Args& a) {
    a.Expect(0);
    Json lines = LinesToJson(Q7MWSTANDIN_GetCallLog());
    Q7MWSTANDIN_ClearCallLog();
    return lines;
}

Json Fail(Script&, const Args& a) {
    a.Expect(1, 3);
    const std::string function = a.Text(1);
    // With just a function name, the failure has code 1 and count 1.
    const int code = a.Count() >= 2 ? a.Int32(2) : 1;
    const int count = a.Count() >= 3 ? a.Int32(3) : 1;
    if (code == 0) a.Fail(2, "must not be 0");
    if (count == 0) a.Fail(3, "must not be 0");
    if (!Q7MWSTANDIN_FailCall(function.c_str(), code, count)) a.Fail(1, "is no Q7MW_ function with a result");
    return nullptr;
}

Json ClearFailures(Script&, const Args& a) {
    a.Expect(0);
    Q7MWSTANDIN_ClearFailures();
    return nullptr;
}

Json Set(Script&, const Args& a) {
    a.Expect(2);
    const std::string symbol = a.Bytes(1);
    if (symbol.empty()) a.Fail(1, "is no symbol");
    const std::string value = a.IsNull(2) ? std::string() : a.Bytes(2);
    return Json{{"posts", Q7MWSTANDIN_SetValue(symbol.c_str(), a.IsNull(2) ? nullptr : value.c_str())}};
}

Json Get(Script&, const Args& a) {
    a.Expect(1);
    const char* value = Q7MWSTANDIN_GetValue(a.Bytes(1).c_str());
    // A null pointer becomes JSON null, so a script can tell it from an empty value.
    return value != nullptr ? BytesToJson(value) : Json(nullptr);
}

Json Control(Script&, const Args& a) {
    a.Expect(1);
    const std::string value = a.IsNull(1) ? std::string() : a.Bytes(1);
    // As with setting a value, JSON null is passed as a null pointer and not as an empty text.
    Q7MWSTANDIN_ScriptControl(a.IsNull(1) ? nullptr : value.c_str());
    return nullptr;
}

Json Subscriptions(Script&, const Args& a) {
    a.Expect(0);
    Json list = Json::array();
    for (const auto& f : Fields(Q7MWSTANDIN_GetSubscriptions()))
        if (f.size() == 4)
            list.push_back({{"connection", Number(f[0])},
                            {"project", Number(f[1])},
                            {"id", Number(f[2])},
                            {"symbol", BytesToJson(f[3])}});
    return list;
}

Json Handles(Script&, const Args& a) {
    a.Expect(0);
    Json connections = Json::array();
    Json projects = Json::array();
    for (const auto& f : Fields(Q7MWSTANDIN_GetOpenHandles())) {
        // The first field tells the kind of handle, and the fields behind it depend on that kind.
        // For example, "project\t7\t3\tp" becomes handle 7 on connection 3 with path "p"; rows of
        // other kinds are skipped.
        if (f.size() == 4 && f[0] == "connection")
            connections.push_back(
                {{"handle", Number(f[1])}, {"window", Number(f[2])}, {"message", Number(f[3])}});
        else if (f.size() == 4 && f[0] == "project")
            projects.push_back(
                {{"handle", Number(f[1])}, {"connection", Number(f[2])}, {"path", BytesToJson(f[3])}});
    }
    return Json{{"connections", connections},
                {"projects", projects},
                {"subscriptions", Q7MWSTANDIN_GetSubscriptionCount()},
                {"transfer", Q7MWSTANDIN_IsTransferOpen() != 0}};
}

Json Posts(Script&, const Args& a) {
    a.Expect(0);
    Json list = Json::array();
    for (const auto& f : Fields(Q7MWSTANDIN_GetPostLog()))
        if (f.size() == 5)
            list.push_back({{"window", Number(f[0])},
                            {"message", Number(f[1])},
                            {"wParam", Number(f[2])},
                            {"lParam", Number(f[3])},
                            {"posted", f[4] == "1"}});
    Q7MWSTANDIN_ClearPostLog();
    return list;
}

Json Reset(Script&, const Args& a) {
    a.Expect(0);
    Q7MWSTANDIN_Reset();
    return nullptr;
}

// The scan peers of the run, by the number their start answered; stopped when the run ends.
class Peers {
  public:
    explicit Peers(Script&) {}
    int Add(std::unique_ptr<mw::ScanPeer> peer) {
        // Counted up before use, so the first peer is number 1. The counter does not go back when
        // a peer stops, so an old number cannot come to mean a newer peer.
        m_peers[++m_last] = std::move(peer);
        return m_last;
    }
    // The reference holds until that peer is stopped. An unknown or already stopped number is
    // reported against the script's argument i.
    mw::ScanPeer& Find(const Args& a, std::size_t i) {
        const auto it = m_peers.find(a.Int(i));
        if (it == m_peers.end()) a.Fail(i, "is no running scan peer");
        return *it->second;
    }
    void Stop(const Args& a, std::size_t i) {
        // Called for its error: erasing an unknown number would silently do nothing.
        Find(a, i);
        // The map owns the peer, so erasing the entry destroys it.
        m_peers.erase(a.Int(i));
    }

  private:
    std::map<std::int64_t, std::unique_ptr<mw::ScanPeer>> m_peers;
    int m_last = 0;
};

mw::ScanFault FaultNamed(const Args& a, std::size_t i) {
    static const std::map<std::string, mw::ScanFault> kFaults = {
        {"none", mw::ScanFault::None},
        {"wrongFirstByte", mw::ScanFault::WrongFirstByte},
        {"wrongLength", mw::ScanFault::WrongLength},
        {"wrongCommand", mw::ScanFault::WrongCommand},
        {"zeroLength", mw::ScanFault::ZeroLength},
        {"zeroRecords", mw::ScanFault::ZeroRecords},
        {"tooManyRecords", mw::ScanFault::TooManyRecords},
        {"splitReply", mw::ScanFault::SplitReply},
        {"noAnswer", mw::ScanFault::NoAnswer},
        {"closeWithoutAnswer", mw::ScanFault::CloseWithoutAnswer},
    };
    // Null is handled before the argument is read as a text, and means the same as "none".
    if (a.IsNull(i)) return mw::ScanFault::None;
    const auto it = kFaults.find(a.Text(i));
    if (it == kFaults.end()) a.Fail(i, "is no scan fault");
    return it->second;
}

// [[slot, deviceCode] or [slot, extra, deviceCode], ...]
std::vector<mw::ScanRecord> RecordsOf(const Args& a, std::size_t i) {
    const Json& list = a.At(i);
    if (!list.is_array()) a.Fail(i, "must be a list of records");
    std::vector<mw::ScanRecord> records;
    for (const Json& r : list) {
        // The shapes are told apart by length and types: [2, "x"] is plain, [2, 5, "x"] is full. A
        // record that fits neither refuses the whole list.
        const bool plain = r.is_array() && r.size() == 2 && r[0].is_number_integer() && r[1].is_string();
        const bool full = r.is_array() && r.size() == 3 && r[0].is_number_integer() &&
                          r[1].is_number_integer() && r[2].is_string();
        if (!plain && !full) a.Fail(i, "must hold records [slot, deviceCode] or [slot, extra, deviceCode]");
        const std::int64_t slot = r[0].get<std::int64_t>();
        const std::int64_t extra = full ? r[1].get<std::int64_t>() : 0;
        // Compared as 64-bit numbers, before the casts below could wrap them. A slot may be
        // negative; extra may not, and reaches up to 4294967295.
        if (slot < INT32_MIN || slot > INT32_MAX || extra < 0 || extra > UINT32_MAX)
            a.Fail(i, "holds a number beyond 32 bits");
        // The device code is the last element, at index 2 in a full record and 1 in a plain one. A
        // plain record gets extra 0.
        records.push_back({static_cast<std::int32_t>(slot), static_cast<std::uint32_t>(extra),
                           JsonToBytes(r[full ? 2 : 1].get<std::string>(), "a device code")});
    }
    return records;
}

Json PeerStart(Script& s, const Args& a) {
    a.Expect(2, 5);
    const std::string address = a.Text(1);
    std::vector<mw::ScanRecord> records = RecordsOf(a, 2);
    // Arguments left out at the end mean no fault, status 0 and a split pause of 200 ms.
    const mw::ScanFault fault = a.Count() >= 3 ? FaultNamed(a, 3) : mw::ScanFault::None;
    const int status = a.Count() >= 4 ? a.Int32(4) : 0;
    const int pause = a.Count() >= 5 ? a.Int32(5) : 200;
    // The arguments are checked before the peer starts, so a wrong one leaves nothing listening.
    // The range check also keeps the later cast to a byte from cutting the status.
    if (status < 0 || status > 255) a.Fail(4, "must be a byte");
    if (pause < 0 || pause > 10000) a.Fail(5, "must be 0 to 10000 ms");
    platform::SocketError error = platform::SocketError::None;
    auto peer = mw::ScanPeer::Start(address, mw::kScanPort, &error);
    if (!peer)
        throw ScriptError("cannot listen on " + address + ":12024: " + platform::SocketErrorMessage(error));
    peer->SetRecords(std::move(records));
    peer->SetFault(fault);
    peer->SetStatus(static_cast<std::uint8_t>(status));
    peer->SetSplitPause(pause);
    // Ownership moves to the run's collection here; from then on the script reaches the peer by
    // this number.
    const int id = s.Extension<Peers>().Add(std::move(peer));
    return Json{{"peer", id}, {"address", address}, {"port", mw::kScanPort}};
}

Json PeerRequests(Script& s, const Args& a) {
    a.Expect(1);
    const mw::ScanPeer& peer = s.Extension<Peers>().Find(a, 1);
    Json list = Json::array();
    // The peer's list is copied and not cleared here, unlike the log verbs, which empty what they
    // have read.
    for (const std::string& request : peer.Requests())
        list.push_back(BytesToJson(request));
    return list;
}

Json PeerStop(Script& s, const Args& a) {
    a.Expect(1);
    s.Extension<Peers>().Stop(a, 1);
    return nullptr;
}

const VerbGroup kVerbs{
    {"mw.log", Log},
    {"mw.fail", Fail},
    {"mw.clearFailures", ClearFailures},
    {"mw.set", Set},
    {"mw.get", Get},
    {"mw.control", Control},
    {"mw.subscriptions", Subscriptions},
    {"mw.handles", Handles},
    {"mw.posts", Posts},
    {"mw.reset", Reset},
    {"peer.start", PeerStart},
    {"peer.requests", PeerRequests},
    {"peer.stop", PeerStop},
};

} // namespace
} // namespace z9script
