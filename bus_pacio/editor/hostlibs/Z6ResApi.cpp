/*
 * Binds the dialog function when the holder is made and copies its answer into a string the caller
 * owns, which SplitValueSeries can cut into values after the library is gone.
 */
#include "Z6ResApi.h"

CZ6ResApi::CZ6ResApi() {
    m_hLib = platform::Library::Load(platform::GetHostProgramFolder() + "Z6EditRes.dll");
    if (m_hLib) m_pZ6RES_EditIterate = m_hLib->Get<Z6RES_EditIterate_t>("Z6RES_EditIterate");
}

CZ6ResApi::~CZ6ResApi() {
    m_pZ6RES_EditIterate = nullptr; // never to be called once the library is gone
    m_hLib.reset();
}

std::string CZ6ResApi::EditIterate(platform::HWND window, int count) const {
    if (!m_pZ6RES_EditIterate) return {};
    const char* answer = m_pZ6RES_EditIterate(window, -1, -1, count);
    return answer ? std::string(answer) : std::string();
}

std::vector<std::string> SplitValueSeries(const std::string& text) {
    std::vector<std::string> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t last = end;
        // Drops the whole run of CRs before the line feed but stops at start, so "a\r\r\n" gives
        // "a" and a bare "\r\n" gives one empty value.
        while (last > start && text[last - 1] == '\r')
            --last;
        values.push_back(text.substr(start, last - start));
        start = end + 1;
    }
    return values;
}
