/*
 * Builds the log entry of one call. The << overloads of Args turn each argument into a piece and
 * append it through the private Add, then CallLog::Add joins client, function and arguments into
 * the line it stores.
 */
#include "CallLog.h"

CallLog::Args& CallLog::Args::Add(const std::string& piece) {
    if (!m_text.empty()) m_text += ", ";
    m_text += piece;
    return *this;
}

CallLog::Args& CallLog::Args::operator<<(const char* text) {
    return Add(calllog::Quote(text));
}

CallLog::Args& CallLog::Args::operator<<(const Q7DB_SELECTVAR_REQUEST* request) {
    if (!request) return Add("null");
    std::string text(1, '{');
    for (const long long field : {static_cast<long long>(request->group), static_cast<long long>(request->type),
                                  static_cast<long long>(request->hWndParent), static_cast<long long>(request->x),
                                  static_cast<long long>(request->y), static_cast<long long>(request->flags)}) {
        // Size 1 means only the brace is there, so the first field gets no comma.
        if (text.size() > 1) text += ", ";
        text += std::to_string(field);
    }
    text += '}';
    return Add(text);
}

CallLog::Args& CallLog::Args::operator<<(const void* address) {
    // Addresses differ from run to run, so only their presence is written.
    return Add(address ? "ptr" : "null");
}

void CallLog::Add(const std::string& client, const char* function, const Args& args,
                  const std::string* result) {
    std::string line = calllog::Escape(client) + ": " + function + "(" + args.Text() + ")";
    if (result) line += " -> " + *result;
    // The entry keeps the client name unescaped, so Count compares it with the name as the client
    // gave it.
    m_entries.push_back({client, function, std::move(line)});
}

std::size_t CallLog::Count(const std::string& function, const char* client) const {
    std::size_t count = 0;
    for (const Entry& entry : m_entries)
        if (entry.function == function && (!client || entry.client == client)) ++count;
    return count;
}
