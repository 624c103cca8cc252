// Plug-ins as the host loads them: freeing and loading again, the bus-driver entry, the project wizard.
#include <algorithm>
#include <vector>

#include "../Script.h"

using namespace platform;

namespace z9script {
namespace {

using BusCommandFn = std::intptr_t (*)(int, int*, const char*, int, char*);
using WizardFn = int (*)(std::intptr_t, const char*, const char*);

// The codes whose result is the address of a text of the plug-in.
bool IsTextResult(int code) {
    static const int kText[] = {0, 4, 6, 8, 13, 14, 19, 23, 25, 27, 29, 30, 31, 32, 36, 37, 38, 47, 49};
    return std::find(std::begin(kText), std::end(kText), code) != std::end(kText);
}

Json PluginUnload(Script& s, const Args& a) {
    a.Expect(1);
    s.UnloadPlugin(a.Text(1));
    return nullptr;
}

Json PluginLoad(Script& s, const Args& a) {
    a.Expect(1);
    const std::string name = a.Text(1);
    if (s.LoadedPlugin(name)) throw ScriptError(name + " is loaded already");
    s.Plugin(name);
    return nullptr;
}

// The host hands a buffer it owns: the text and room behind it (a record of 524 bytes among them).
Json Bus(Script& s, const Args& a) {
    a.Expect(5);
    const std::string name = a.Text(1);
    const int code = a.Int32(2);
    const std::string descriptor = a.Bytes(3);
    const int index = a.Int32(4);
    const std::optional<std::string> text = a.OptBytes(5);
    auto command = s.Plugin(name).Get<BusCommandFn>("Q7BUSDRIVER_Command");
    if (!command) throw ScriptError(name + " has no Q7BUSDRIVER_Command");
    std::vector<char> buffer;
    if (text) {
        buffer.assign(text->begin(), text->end());
        buffer.resize(std::max<std::size_t>(buffer.size() + 1, 4096), '\0');
    }
    int handled = 0;
    const std::intptr_t r =
        command(code, &handled, descriptor.c_str(), index, text ? buffer.data() : nullptr);
    Json answer = {{"value", r}, {"handled", handled}, {"text", nullptr}};
    if (text) answer["text"] = BytesToJson(std::string(buffer.data(), strnlen(buffer.data(), buffer.size())));
    if (IsTextResult(code)) answer["resultText"] = TextAt(r);
    return answer;
}

Json WizardRun(Script& s, const Args& a) {
    a.Expect(2);
    const std::string project = a.Text(1), parent = a.Text(2);
    auto run = s.Plugin("Q7ToolsPWZVextral").Get<WizardFn>("Q7ToolsProjectWizzardExecuteProcess");
    if (!run) throw ScriptError("Q7ToolsPWZVextral has no Q7ToolsProjectWizzardExecuteProcess");
    return {{"value", run(s.Main(), project.c_str(), parent.c_str())}};
}

const VerbGroup kVerbs{
    {"plugin.unload", PluginUnload}, {"plugin.load", PluginLoad}, {"bus", Bus}, {"wizard.run", WizardRun}};

} // namespace
} // namespace z9script
