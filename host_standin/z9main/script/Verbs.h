#pragma once
// The verbs of the script. Each group of verbs lives in a file of its own under verbs/ and registers its
// table at start-up:
//
//     namespace {
//     Json Advance(Script& s, const Args& a) { ...; return nullptr; }
//     const VerbGroup kVerbs{{"advance", Advance}, ...};
//     }
//
// A verb reads its arguments through Args (which throws ScriptError for a missing or mistyped one) and
// answers the "result" of its answer line; any exception becomes an error answer.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Types.h"

namespace z9script {

using Json = nlohmann::json;

class Script;

// A bad line or a verb that cannot be done: its text is the answer's "error".
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(const std::string& why) : std::runtime_error(why) {}
};

// The arguments of one line: the JSON array without its verb, numbered from 1 in error texts.
class Args {
  public:
    Args(const std::string& verb, const Json& line, Script& script);

    const std::string& Verb() const { return m_verb; }
    std::size_t Count() const { return m_line.size() - 1; }
    // Throws unless the line has between min and max arguments.
    void Expect(std::size_t min, std::size_t max) const;
    void Expect(std::size_t exactly) const { Expect(exactly, exactly); }
    // Argument i (from 1); null Json when missing.
    const Json& At(std::size_t i) const;
    bool IsNull(std::size_t i) const { return At(i).is_null(); }

    std::int64_t Int(std::size_t i) const;
    int Int32(std::size_t i) const;
    // Text as the Unicode characters it shows (UTF-8).
    std::string Text(std::size_t i) const;
    // Text of a command protocol: characters U+0000 to U+00FF are the bytes.
    std::string Bytes(std::size_t i) const;
    std::optional<std::string> OptBytes(std::size_t i) const; // null: none
    const Json& Array(std::size_t i) const;
    // A window that exists now (a handle the answers gave, or any live window).
    platform::HWND Window(std::size_t i) const;
    // A handle that the answers gave, also of a window destroyed since (for verbs that pass it on).
    platform::HWND AnyHandle(std::size_t i) const;

    // Throws "argument i of "verb" <what>".
    [[noreturn]] void Fail(std::size_t i, const std::string& what) const;

  private:
    std::string m_verb;
    const Json& m_line;
    Script& m_script;
};

using VerbFunction = Json (*)(Script&, const Args&);

struct VerbEntry {
    const char* name;
    VerbFunction function;
};

// Registers a table of verbs; a name registered twice keeps its first function.
class VerbGroup {
  public:
    VerbGroup(std::initializer_list<VerbEntry> verbs);
};

VerbFunction FindVerb(const std::string& name);

// Bytes <-> JSON strings whose characters U+0000 to U+00FF are the bytes.
Json BytesToJson(const std::string& bytes);
// Throws ScriptError (with what) for a character above U+00FF.
std::string JsonToBytes(const std::string& utf8, const std::string& what);
// The lines of a text (each ending "\n") as a list of byte texts; an empty list for null.
Json LinesToJson(const char* text);
// A text at an address that the system answered (null Json for 0).
Json TextAt(std::intptr_t address);

} // namespace z9script
