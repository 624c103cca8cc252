#pragma once
// What the middleware stand-in records of its calls and the failures a test scripts, shared by the file
// transfer and the online functions. Guarded by its own lock: a test may call from another thread.
#include <map>
#include <mutex>
#include <string>

namespace mw {

class CallRecord {
  public:
    // One line "<function>\t<field>\t...", with "\n" appended.
    void Log(const std::string& line);
    std::string CallLog() const;
    int CountCalls(const std::string& function) const;
    void ClearCallLog();

    // The next count calls (count < 0: every call) of function answer code; false (nothing scripted) for
    // a function that cannot fail this way, code 0 or count 0.
    bool FailCall(const std::string& function, int code, int count);
    void ClearFailures();
    // The scripted failure code for this call of function, 0 for none.
    int TakeFailure(const std::string& function);

  private:
    struct Failure {
        int code;
        int count; // < 0: every call
    };
    mutable std::mutex m_mutex;
    std::string m_log;
    std::map<std::string, Failure> m_failures;
};

// The one record of the loaded library.
CallRecord& TheCalls();

// A text as a log field: "(null)" for none; tab, CR, LF as \t, \r, \n and other control bytes as \xNN,
// so that a field never splits a line.
std::string LogText(const char* text);

} // namespace mw
