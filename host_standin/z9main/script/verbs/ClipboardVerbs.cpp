// The process's clipboard, formats by their registered names ("CF_TEXT", "CF_BITMAP", "CF_HDROP" for the
// standard ones).
#include <cstring>

#include "../Script.h"
#include "platform/ui/Clipboard.h"

using namespace platform;

namespace z9script {
namespace {

// Lets a script list, read and replace the clipboard's contents, with formats given as names
// instead of numbers. FormatId and FormatName translate between the two. Get and Set keep an
// Opened alive from the moment they need the clipboard until they return, so it is closed again
// even when a later step throws. Set adds a zero byte and Get cuts at the first one, so "abc" is
// stored as 4 bytes and read back as 3.
UINT FormatId(const std::string& name) {
    if (name == "CF_TEXT") return CF_TEXT;
    if (name == "CF_BITMAP") return CF_BITMAP;
    if (name == "CF_HDROP") return CF_HDROP;
    return Clipboard::Instance().RegisterFormat(name);
}

std::string FormatName(UINT id) {
    if (id == CF_TEXT) return "CF_TEXT";
    if (id == CF_BITMAP) return "CF_BITMAP";
    if (id == CF_HDROP) return "CF_HDROP";
    const std::string name = Clipboard::Instance().GetFormatName(id);
    return name.empty() ? std::to_string(id) : name;
}

// The clipboard opened for the main window while one verb works with it.
class Opened {
  public:
    explicit Opened(HWND owner) {
        // A throw from here means the destructor never runs, so a clipboard that someone else
        // holds open is not closed.
        if (!Clipboard::Instance().Open(owner)) throw ScriptError("the clipboard is open elsewhere");
    }
    ~Opened() { Clipboard::Instance().Close(); }
};

Json Formats(Script&, const Args& a) {
    a.Expect(0);
    Json names = Json::array();
    for (UINT id : Clipboard::Instance().AvailableFormats())
        names.push_back(FormatName(id));
    return names;
}

Json Get(Script& s, const Args& a) {
    a.Expect(1);
    const std::string name = a.Text(1);
    if (name.empty()) a.Fail(1, "is no format name");
    const UINT id = FormatId(name);
    Opened open(s.Main());
    const auto data = Clipboard::Instance().GetData(id);
    // A null answer tells a missing format from an empty text, which answers "".
    if (!data) return nullptr;
    // A text ends at its terminating zero.
    return BytesToJson(std::string(data->c_str(), strnlen(data->c_str(), data->size())));
}

Json Set(Script& s, const Args& a) {
    a.Expect(2);
    const std::string name = a.Text(1);
    if (name.empty()) a.Fail(1, "is no format name");
    std::string data = a.Bytes(2);
    data.push_back('\0');
    const UINT id = FormatId(name);
    Opened open(s.Main());
    Clipboard::Instance().Empty();
    if (!Clipboard::Instance().SetData(id, std::move(data))) throw ScriptError("the clipboard took nothing");
    return nullptr;
}

const VerbGroup kVerbs{{"clipboard.formats", Formats}, {"clipboard.get", Get}, {"clipboard.set", Set}};

} // namespace
} // namespace z9script
