/*
 * Turns each help call into one tab-separated line and keeps it in memory for the whole process,
 * with an optional copy appended to a file. Add escapes the texts through Line before it takes the
 * lock, and the readers return copies made under that same lock, so calls may come from several
 * threads.
 */
#include "HelpRecord.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

HelpRecord& HelpRecord::Instance() {
    static HelpRecord record;
    return record;
}

namespace {

// Keeps a record on one line whatever the topic holds.
std::string Escape(const char* text) {
    if (!text) return "(null)";
    std::string out;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Doubling the backslash keeps a literal "\x09" in a topic distinct from an escaped tab
        // byte.
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace

std::string HelpRecord::Line(intptr_t hWnd, const char* topicClass, const char* topic) {
    return std::to_string(hWnd) + "\t" + Escape(topicClass) + "\t" + Escape(topic);
}

void HelpRecord::Add(intptr_t hWnd, const char* topicClass, const char* topic) {
    std::string line = Line(hWnd, topicClass, topic);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The variable is read on each call, so a change takes effect with the next record; an empty
    // value counts as unset.
    if (const char* file = std::getenv("Q7HLP_LOG"); file && *file) {
        // Opened and closed within this block, so the line is handed to the file before Add
        // returns. Append mode keeps earlier lines.
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line << '\n';
    }
    // The move comes last because the file output above still needs the line.
    m_lines.push_back(std::move(line));
}

std::size_t HelpRecord::Count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines.size();
}

std::optional<std::string> HelpRecord::Get(std::size_t index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_lines.size()) return std::nullopt;
    return m_lines[index];
}

std::string HelpRecord::Text() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\n";
    return text;
}

void HelpRecord::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}
