// CQ7RTLIni reading any text and writing it back. The input is one or more texts separated by 0x1E,
// loaded one after the other into one document (a later text's entries before its first header go to
// the section the earlier one left current).
// Checked beyond "no crash": the document holds what the line rules give (a model of them below, written
// out as ToText would write it); lookups find the last section and the last entry of a name; and the
// text written, read into a new document, is written again unchanged. The one thing the format cannot
// keep is a key that begins with "[" (it can only be read from a line that starts with white space):
// written at the start of a line, it reads back as a section header, so documents holding one are not
// held to the last property.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "NodeDescriptor.h"
#include "RTLIni.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(const std::string& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

struct ModelSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

struct Model {
    std::vector<ModelSection> sections;
    long current = -1;

    void Line(const std::string& line) {
        if (line[0] == '[') {
            std::string name = line.substr(1);
            name = name.substr(0, name.find(';'));
            name = name.substr(0, name.find(']'));
            sections.push_back({Upper(Trim(name)), {}});
            current = static_cast<long>(sections.size() - 1);
            return;
        }
        if (current < 0 || line.find('=') == std::string::npos) return;
        std::size_t start = 0;
        while (start < line.size() && IsSpace(line[start]))
            ++start;
        if (line[start] == ';') return;
        const std::size_t equals = line.find('=', start);
        const std::string key = Trim(line.substr(start, equals - start));
        if (key.empty()) return;
        sections[static_cast<std::size_t>(current)].entries.emplace_back(key, Trim(line.substr(equals + 1)));
    }

    void Text(const std::string& text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string::npos) end = text.size();
            if (end > pos) Line(text.substr(pos, end - pos));
            pos = end;
            while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n'))
                ++pos;
        }
    }

    std::string Written() const {
        std::string out;
        for (const ModelSection& section : sections) {
            out += "[" + section.name + "]\r\n";
            for (const auto& [key, value] : section.entries)
                out += key + "=" + value + "\r\n";
            out += "\r\n";
        }
        return out;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CQ7RTLIni ini;
    Model model;
    for (std::string_view piece : fuzz::SplitOn(input, "\x1e")) {
        // The text is a C text: it ends at its first NUL.
        const std::string text(piece.substr(0, piece.find('\0')));
        ini.LoadText(text.c_str());
        model.Text(text);
    }
    ini.LoadText(nullptr);
    const std::string written = ini.ToText();
    FUZZ_CHECK(written == model.Written(), {"input", input}, {"written", written},
               {"expected", model.Written()});

    // Lookups see the last section of a name and in it the last entry of a key.
    std::map<std::string, const ModelSection*> lastSection;
    for (const ModelSection& section : model.sections)
        lastSection[section.name] = &section;
    bool keyStartsWithBracket = false;
    for (const ModelSection& section : model.sections) {
        for (const auto& [key, value] : section.entries) {
            keyStartsWithBracket = keyStartsWithBracket || key[0] == '[';
            std::string expected = "\n"; // no value holds a line end
            for (const auto& [k, v] : lastSection[section.name]->entries)
                if (Upper(k) == Upper(key)) expected = v.empty() ? "\n" : v;
            const std::string found = ini.GetString(section.name, key, "\n");
            FUZZ_CHECK(found == expected, {"input", input}, {"section", section.name}, {"key", key},
                       {"found", found}, {"expected", expected});
            const int number = ini.GetInt(section.name, key, 0x5EED);
            FUZZ_CHECK(number == (expected == "\n" ? 0x5EED : BusParseInt(expected.c_str())),
                       {"input", input}, {"key", key});
        }
        FUZZ_CHECK(ini.FindSection(section.name) != nullptr, {"input", input}, {"section", section.name});
    }

    if (!keyStartsWithBracket) {
        CQ7RTLIni again;
        again.LoadText(written);
        const std::string rewritten = again.ToText();
        FUZZ_CHECK(rewritten == written, {"written", written}, {"read back and written", rewritten});
    }

    // A value set is found again under any case of its section and key.
    if (!model.sections.empty() && !model.sections.back().entries.empty()) {
        const auto& [key, value] = model.sections.back().entries.back();
        const std::string section = model.sections.back().name;
        ini.SetString(section, Upper(key), value + "x");
        FUZZ_CHECK(ini.GetString(section, key, "") == value + "x", {"input", input}, {"key", key});
    }
    ini.SetInt("Fuzz New Section", "Number", -17);
    FUZZ_CHECK(ini.GetInt("FUZZ NEW SECTION", "number", 0) == -17, {"input", input});
    return 0;
}
