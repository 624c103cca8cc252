/*
 * Keeps the call log as one growing text and a table of scripted failures by function name, both
 * behind one mutex. A function asks TakeFailure whether it must fail, and FailCall fills the table
 * that this consults. Counting works on the log text itself, so it relies on each line starting
 * with the function name.
 */
#include "CallRecord.h"

#include <array>
#include <cstdio>

namespace mw {

namespace {

// The functions whose result can be scripted to fail.
constexpr std::array kFailable = {
    "Q7MW_FTOpen",      "Q7MW_FTReceive",        "Q7MW_Connect",        "Q7MW_OpenProject", "Q7MW_Subscribe",
    "Q7MW_Unsubscribe", "Q7MW_GetIDStringValue", "Q7MW_GetStringValue", "Q7MW_Execute",     "Q7MW_Control",
};

} // namespace

CallRecord& TheCalls() {
    static CallRecord record;
    return record;
}

std::string LogText(const char* text) {
    if (text == nullptr) return "(null)";
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            // Exactly fits the four characters of an escape such as \x1F and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += *p;
        }
    }
    return out;
}

void CallRecord::Log(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log += line + "\n";
}

std::string CallRecord::CallLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

int CallRecord::CountCalls(const std::string& function) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (std::size_t at = 0; at < m_log.size();) {
        const std::size_t end = m_log.find('\n', at);
        const std::string line = m_log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Compares the whole first field, so "Q7MW_Connect" does not match a longer name that
        // starts with it. Without a tab, find gives npos and the entire line is the name.
        if (line.substr(0, line.find('\t')) == function) ++count;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return count;
}

void CallRecord::ClearCallLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

bool CallRecord::FailCall(const std::string& function, int code, int count) {
    bool known = false;
    for (const char* name : kFailable)
        known = known || function == name;
    if (!known || code == 0 || count == 0) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Overwrites an earlier script for the function, both code and count.
    m_failures[function] = Failure{code, count};
    return true;
}

void CallRecord::ClearFailures() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures.clear();
}

int CallRecord::TakeFailure(const std::string& function) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_failures.find(function);
    if (it == m_failures.end()) return 0;
    const int code = it->second.code;
    // The code is copied out beforehand because erase destroys the entry. A count of 2 serves two
    // calls and the second removes the entry; a negative count is left alone and keeps failing
    // calls.
    if (it->second.count > 0 && --it->second.count == 0) m_failures.erase(it);
    return code;
}

} // namespace mw
