/*
 * Composes the trademark text from a fresh version read before taking the lock, then stores it in
 * one shared object.
 */
#include "AboutApp.h"

#include "Utf16.h"
#include "VersionInfo.h"

namespace about {

const char* CQ7AboutApp::GetTrademark() {
    const std::string text = ToUtf8(u"Vextral ") + ToUtf8(ReadVersionInfo().VersionText());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strTrademark = text;
    return m_strTrademark.c_str();
}

CQ7AboutApp& TheApp() {
    static CQ7AboutApp app;
    return app;
}

} // namespace about
