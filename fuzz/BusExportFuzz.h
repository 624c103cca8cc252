#pragma once
// Drives a bus-driver plug-in's Q7BUSDRIVER_Command as the host would, with commands taken from a fuzz
// input, and checks what the host relies on: text results are readable texts, descriptors it gets back
// are one line of the level it asked for, tree texts the plug-in writes read back as the same tree.
//
// Input: up to 16 commands separated by 0x1E; each is "<code> <index>", then 0x1F and the descriptor,
// then 0x1F and the text. A descriptor or text left out is passed as null. Every buffer is allocated to
// its exact size, so that a read past a text's end is caught; BDC_GETPROPINFO gets a 524-byte record.
// A record that begins with 0x1D changes the plug-in's files between two calls, as an installation that
// is edited while the host runs: 0x1D "O" and a text writes the property override file beside the plug-in
// (0x1D "O" alone removes it), 0x1D "C" and a text writes one more catalogue profile (see the plug-in's
// Files policy). Each input starts without an override file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BusDriverCommands.h"
#include "BusModuleState.h"
#include "FuzzCheck.h"
#include "TreeTextCheck.h"
#include "platform/Files.h"

extern "C" std::intptr_t Q7BUSDRIVER_Command(int nCommand, int* pHandled, const char* pszDescriptor,
                                             int nIndex, char* pszText);
// The database stand-in's, where the plug-in imports it (the MTSH plug-in does not).
extern "C" __attribute__((weak)) void Q7DBSTANDIN_ClearCallLog(void);

namespace fuzz {

struct BusCommand {
    int code = 0;
    int index = 0;
    std::optional<std::string> descriptor;
    std::optional<std::string> text;
    char fileChange = 0; // 'O' override file, 'C' catalogue; 0 for a command
    std::string fileText;
};

// A decimal number at pos (blanks skipped, a sign, digits, wrapping); pos moves past it.
inline int TakeNumber(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    std::uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

inline std::vector<BusCommand> SplitCommands(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<BusCommand> commands;
    for (std::string_view record : SplitOn(input, "\x1e")) {
        if (commands.size() == 16) break;
        BusCommand command;
        if (record.size() >= 2 && record[0] == '\x1d') {
            command.fileChange = record[1];
            command.fileText = std::string(record.substr(2));
            commands.push_back(std::move(command));
            continue;
        }
        const auto parts = SplitOn(record, "\x1f");
        std::size_t pos = 0;
        command.code = TakeNumber(parts[0], pos);
        command.index = TakeNumber(parts[0], pos);
        if (parts.size() > 1) command.descriptor = std::string(parts[1]);
        if (parts.size() > 2) command.text = std::string(parts[2]);
        commands.push_back(std::move(command));
    }
    return commands;
}

inline std::unique_ptr<char[]> ExactCopy(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    std::unique_ptr<char[]> copy(new char[text->size() + 1]);
    std::memcpy(copy.get(), text->data(), text->size());
    copy[text->size()] = '\0';
    return copy;
}

inline bool IsTextCommand(int code) {
    switch (code) {
    case BDC_GETDRIVERNAME:
    case BDC_GETDEFAULTTREE:
    case BDC_GETPROPLABEL:
    case BDC_GETPROPCHOICES:
    case BDC_GETDEFAULT:
    case BDC_GETPROPKEY:
    case BDC_GETLABEL:
    case BDC_EDITSETTINGS:
    case BDC_GETTOOLNAME:
    case BDC_RUNTREETOOL:
    case BDC_GETMESSAGES:
    case BDC_GETRUNTIMEDRIVERNAME:
    case BDC_VALUETOTEXT:
    case BDC_TEXTTOVALUE:
    case BDC_BUILDTREE:
    case BDC_GETTREEOUTPUT:
    case BDC_BUILDTREE2:
    case BDC_EDITINPLACE:
    case BDC_GETNODEINFO:
        return true;
    default:
        return false;
    }
}

// The tree text that a command reads from its text, if any.
inline std::optional<std::string> TreeTextOf(const BusCommand& command) {
    if (!command.text) return std::nullopt;
    switch (command.code) {
    case BDC_CHECKTREE:
    case BDC_RUNTREETOOL:
    case BDC_GETTREEOUTPUT:
    case BDC_PROCESSTREETEXT:
    case BDC_PROCESSTREETEXT2:
        return command.text;
    case BDC_TREECOMMAND: {
        const std::size_t tab = command.text->find('\t');
        if (tab == std::string::npos) return std::nullopt;
        return command.text->substr(tab + 1);
    }
    default:
        return std::nullopt;
    }
}

// The module-wide state as a freshly loaded plug-in has it, so that an input means the same every run.
inline void ResetModuleState() {
    g_nLanguage = 0;
    g_strLanguage = "USA";
    g_strProjectPath.clear();
    g_strResult.clear();
    g_strMessages.clear();
    g_bAltToolMode = 0;
}

// The property override file beside the plug-in (here the fuzzer): written, or removed for an empty text.
inline void WriteOverrideFile(const std::string& text) {
    if (text.empty())
        platform::DeleteFile(GetDriverIniPath());
    else
        platform::WriteTextFile(GetDriverIniPath(), text);
}

// For the plug-ins without a catalogue: catalogue changes change nothing.
struct NoCatalogue {
    static void Change(const std::string&) {}
    static void Start() {}
};

// What a plug-in's target checks beyond the common ones: the bitmap handle that BDC_GETDRIVERBITMAP
// answered (not 0), and the end of an input.
struct NoExtraChecks {
    static void Bitmap(std::intptr_t) {}
    static void End() {}
};

template <class TTree, class Extra = NoExtraChecks, class Files = NoCatalogue>
void RunBusCommands(const std::uint8_t* data, std::size_t size) {
    ResetModuleState();
    // The database stand-in logs every call for the tests; a fuzz run would keep every input's calls.
    if (Q7DBSTANDIN_ClearCallLog) Q7DBSTANDIN_ClearCallLog();
    WriteOverrideFile("");
    Files::Start();
    // The driver version is read from the plug-in's own file, the whole of it (here the fuzzer, many
    // megabytes), not from the input: once per run is enough and keeps the rest fast.
    static bool versionRead = false;
    for (const BusCommand& command : SplitCommands(data, size)) {
        if (command.fileChange == 'O') WriteOverrideFile(command.fileText);
        if (command.fileChange == 'C') Files::Change(command.fileText);
        if (command.fileChange != 0) continue;
        if (command.code == BDC_GETDRIVERVERSION) {
            if (versionRead) continue;
            versionRead = true;
        }
        if (const auto treeText = TreeTextOf(command)) CheckTreeTextRoundTrip<TTree>(*treeText);

        const std::unique_ptr<char[]> descriptor = ExactCopy(command.descriptor);
        std::unique_ptr<char[]> text;
        if (command.code == BDC_GETPROPINFO && command.text) {
            text.reset(new char[sizeof(BusPropInfo)]);
            std::memset(text.get(), 0x55, sizeof(BusPropInfo));
            std::memcpy(text.get(), command.text->data(),
                        std::min(command.text->size(), sizeof(BusPropInfo)));
        } else {
            text = ExactCopy(command.text);
        }

        int handled = 0x5A5A;
        const std::intptr_t result =
            Q7BUSDRIVER_Command(command.code, &handled, descriptor.get(), command.index, text.get());
        const std::string what = std::to_string(command.code) + " " + std::to_string(command.index);
        FUZZ_CHECK(handled == 0 || handled == 1 || command.code == BDC_TREECOMMAND ||
                       command.code == BDC_RUNTREETOOL,
                   {"command", what}, {"descriptor", command.descriptor.value_or("(null)")});

        if (command.code == BDC_GETDRIVERBITMAP && result != 0) Extra::Bitmap(result);
        if (command.code == BDC_GETPROPINFO && text && result == 1) {
            const auto* info = reinterpret_cast<const BusPropInfo*>(text.get());
            FUZZ_CHECK(std::memchr(info->key, 0, sizeof info->key) &&
                           std::memchr(info->label, 0, sizeof info->label),
                       {"command", what});
        }
        if (!IsTextCommand(command.code)) continue;
        if (result == 0) {
            // Only a node command without a node, or a new default node that could not be made.
            FUZZ_CHECK(handled == 0 || command.code == BDC_GETDEFAULT, {"command", what},
                       {"descriptor", command.descriptor.value_or("(null)")});
            continue;
        }
        const std::string answer(reinterpret_cast<const char*>(result));

        const bool newNode = command.code == BDC_GETDEFAULT && command.index < 0;
        if (newNode || command.code == BDC_EDITSETTINGS || command.code == BDC_EDITINPLACE) {
            FUZZ_CHECK(answer.find_first_of("\r\n") == std::string::npos, {"command", what},
                       {"answer", answer});
            if (!answer.empty()) {
                int asked = 0;
                int level = 0;
                ParseNodeDescriptor(descriptor.get(), &asked, nullptr, nullptr);
                ParseNodeDescriptor(answer.c_str(), &level, nullptr, nullptr);
                FUZZ_CHECK(level == asked, {"command", what}, {"answer", answer});
            }
        }
        if (command.code == BDC_GETDEFAULTTREE || command.code == BDC_BUILDTREE ||
            command.code == BDC_BUILDTREE2 || (command.code == BDC_RUNTREETOOL && handled))
            CheckWrittenTreeText<TTree>(answer);
    }
    Extra::End();
}

} // namespace fuzz
