// Any variable import file, with or without a header that fits the channel variables, imported into the
// module of slot 1. Beyond "no crash": every line's fields, each quoted again, split back into the same
// fields; the configuration reads back to its own snapshot; no symbol in it holds a control character.
#include <string>
#include <vector>

#include "EditorFuzzHost.h"
#include "FieldLine.h"
#include "FuzzCheck.h"
#include "Z6ResApi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) content = "NAME;PinName;Type;Address;Note;Description;Setting\r\n" + content;

    std::vector<std::string> fields;
    std::vector<std::string> again;
    for (const std::string& line : SplitValueSeries(content)) {
        SplitFieldLine(line, fields);
        std::string quoted;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            quoted += i ? ";\"" : "\"";
            for (const char c : fields[i])
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            quoted += '"';
        }
        SplitFieldLine(quoted, again);
        FUZZ_CHECK(again == fields, {"line", line}, {"quoted", quoted});
    }

    fuzz::EditorFuzzHost& host = fuzz::EditorFuzzHost::Instance();
    CQ7DlgConfig& dialog = host.Dialog();
    static const std::string config = host.WriteFile(
        "import.cfg", "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=VX-MIO\r\n");
    host.Cmd({"SETREADONLY", "0"});
    host.Cmd({"SETDEBUG", "0"});
    host.Cmd({"LOAD", config});
    dialog.m_slotView.SelectSlot(1);
    host.Cmd({"IMPORTVAR", host.WriteFile("variables.txt", content)});
    const std::string snapshot = dialog.TakeSnapshot();
    dialog.LoadConfiguration(snapshot, false);
    const std::string reloaded = dialog.TakeSnapshot();
    FUZZ_CHECK(reloaded == snapshot, {"snapshot", snapshot}, {"reloaded", reloaded});
    for (std::size_t at = reloaded.find("\nNAME="); at != std::string::npos;
         at = reloaded.find("\nNAME=", at + 1)) {
        const std::size_t end = reloaded.find('\r', at + 6);
        for (std::size_t i = at + 6; i < end && i < reloaded.size(); ++i)
            FUZZ_CHECK(static_cast<unsigned char>(reloaded[i]) >= 0x20 && reloaded[i] != 0x7F,
                       {"snapshot", reloaded});
    }
    return 0;
}
