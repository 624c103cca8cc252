#pragma once
// The record of every database call: one line per call,
//   <client>: <function>(<arguments>) -> <result>
// (no " -> <result>" for functions without a result). <client> is the connection's client name, "?" for a
// handle that names no connection. Numbers and handles are decimal; a text argument or result is written
// in double quotes with '"', '\' and control bytes escaped (\", \\, \r, \n, \t, \xNN), a null text as
// null; an address argument is "ptr" or null; a variable selection request is {group, type, window, x,
// y, flags}.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "CallLogText.h"
#include "host_api/Q7DBSrv.h"

class CallLog {
  public:
    // Builds the argument list of one call.
    class Args {
      public:
        Args& operator<<(const char* text);
        Args& operator<<(const Q7DB_SELECTVAR_REQUEST* request);
        Args& operator<<(const void* address);
        template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>> Args& operator<<(T value) {
            return Add(std::to_string(value));
        }
        const std::string& Text() const { return m_text; }

      private:
        Args& Add(const std::string& piece);
        std::string m_text;
    };

    static std::string Result(const char* text) { return calllog::Quote(text); }
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    static std::string Result(T value) {
        return std::to_string(value);
    }

    // result: null for a function without a result.
    void Add(const std::string& client, const char* function, const Args& args, const std::string* result);
    void Clear() { m_entries.clear(); }
    std::size_t Size() const { return m_entries.size(); }
    const std::string& Line(std::size_t index) const { return m_entries[index].line; }
    // Calls of that function, by that client unless client is null.
    std::size_t Count(const std::string& function, const char* client) const;

  private:
    struct Entry {
        std::string client;
        std::string function;
        std::string line;
    };
    std::vector<Entry> m_entries;
};
