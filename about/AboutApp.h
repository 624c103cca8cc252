#pragma once
// The About library's application object: built when the library is loaded; it keeps the trademark text
// that Q7ABOUT_GetTrademark hands out.
#include <mutex>
#include <string>

namespace about {

class CQ7AboutApp {
  public:
    // "Vextral " and the version Major.Minor1.Minor2 from "VxVer.ini", in UTF-8. The text is shared by
    // every caller and replaced by the next call.
    const char* GetTrademark();

  private:
    std::mutex m_mutex; // the host may ask from more than one thread
    std::string m_strTrademark;
};

CQ7AboutApp& TheApp();

} // namespace about
