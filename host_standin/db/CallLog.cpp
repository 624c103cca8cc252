#include "CallLog.h"

#include <cstdio>

CallLog::Args& CallLog::Args::Add(const std::string& piece) {
    if (!m_text.empty()) m_text += ", ";
    m_text += piece;
    return *this;
}

CallLog::Args& CallLog::Args::operator<<(const char* text) {
    return Add(Quote(text));
}

CallLog::Args& CallLog::Args::operator<<(const Q7DB_SELECTVAR_REQUEST* request) {
    if (!request) return Add("null");
    std::string text(1, '{');
    for (const long long field : {static_cast<long long>(request->group), static_cast<long long>(request->type),
                                  static_cast<long long>(request->hWndParent), static_cast<long long>(request->x),
                                  static_cast<long long>(request->y), static_cast<long long>(request->flags)}) {
        if (text.size() > 1) text += ", ";
        text += std::to_string(field);
    }
    text += '}';
    return Add(text);
}

CallLog::Args& CallLog::Args::operator<<(const void* address) {
    return Add(address ? "ptr" : "null");
}

std::string CallLog::Escape(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

std::string CallLog::Quote(const char* text) {
    if (!text) return "null";
    std::string quoted(1, '"');
    quoted += Escape(text);
    quoted += '"';
    return quoted;
}

void CallLog::Add(const std::string& client, const char* function, const Args& args,
                  const std::string* result) {
    std::string line = Escape(client) + ": " + function + "(" + args.Text() + ")";
    if (result) line += " -> " + *result;
    m_entries.push_back({client, function, std::move(line)});
}

std::size_t CallLog::Count(const std::string& function, const char* client) const {
    std::size_t count = 0;
    for (const Entry& entry : m_entries)
        if (entry.function == function && (!client || entry.client == client)) ++count;
    return count;
}
