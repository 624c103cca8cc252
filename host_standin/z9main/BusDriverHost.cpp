/*
 * Loads a plug-in library, sends it numbered commands through one entry point and turns the
 * answers into edits of tab-separated descriptor text. Call makes the raw call, CallText copies
 * the answered text, and NewNode and SetValue build on them. The object owns the library, so
 * m_command stays valid as long as it lives.
 */
#include "BusDriverHost.h"

#include <vector>

namespace {
constexpr int kGetDefault = 13;
constexpr int kGetPropKey = 14;
constexpr int kSetPropValue = 16;
constexpr int kTextToValue = 32;
constexpr int kGetMessages = 29;
} // namespace

std::unique_ptr<BusDriverHost> BusDriverHost::Load(const std::string& libraryPath) {
    auto library = platform::Library::Load(libraryPath);
    if (!library) return nullptr;
    void* command = library->Resolve("Q7BUSDRIVER_Command");
    if (!command) return nullptr;
    return std::unique_ptr<BusDriverHost>(new BusDriverHost(std::move(library), command));
}

BusDriverHost::BusDriverHost(std::unique_ptr<platform::Library> library, void* command)
    : m_library(std::move(library)),
      m_command(reinterpret_cast<std::intptr_t (*)(int, int*, const char*, int, char*)>(command)) {}

BusDriverHost::Answer BusDriverHost::Call(int code, const std::string& descriptor, int index,
                                          const std::string* text) const {
    // The plug-in gets a writable, terminated copy, so its writes don't reach the caller's string.
    std::vector<char> buffer;
    if (text) buffer.assign(text->begin(), text->end());
    buffer.push_back('\0');
    Answer answer;
    answer.result =
        m_command(code, &answer.handled, descriptor.c_str(), index, text ? buffer.data() : nullptr);
    return answer;
}

std::string BusDriverHost::CallText(int code, const std::string& descriptor, int index,
                                    const std::string* text) const {
    const Answer answer = Call(code, descriptor, index, text);
    return answer.result ? std::string(reinterpret_cast<const char*>(answer.result)) : std::string();
}

std::string BusDriverHost::NewNode(int level, int id, const std::string& parentDescriptor) const {
    const std::string own = std::to_string(level) + "\t" + std::to_string(id);
    std::string node = CallText(kGetDefault, own, -1, &parentDescriptor);
    // A child made by its parent has no id of the host's yet.
    const size_t first = node.find('\t');
    // Only the second field changes: with id 7, "2\t0\tName=x" becomes "2\t7\tName=x".
    const size_t second = node.find('\t', first + 1);
    if (first != std::string::npos)
        node = node.substr(0, first + 1) + std::to_string(id) +
               (second == std::string::npos ? "" : node.substr(second));
    return node;
}

bool BusDriverHost::SetValue(std::string& descriptor, int index, const std::string& typed,
                             std::string& messages) const {
    const Answer accepted = Call(kSetPropValue, descriptor, index, &typed);
    // Messages are fetched before the refusal check, so the caller gets them either way.
    messages = CallText(kGetMessages);
    if (!accepted.result) return false;
    const std::string key = CallText(kGetPropKey, descriptor, index);
    const std::string value = CallText(kTextToValue, descriptor, index, &typed);
    // The tab and "=" stop a key from matching the tail of a longer one. In
    // "1\t7\tPort=80\tName=a", "\tPort=" is found at 3, the value spans 9 to 11, and "80" is
    // replaced. A last field runs to the end of the text.
    const std::string field = "\t" + key + "=";
    const size_t at = descriptor.find(field);
    if (at == std::string::npos) return false;
    const size_t start = at + field.size();
    const size_t end = descriptor.find('\t', start);
    descriptor.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
    return true;
}
