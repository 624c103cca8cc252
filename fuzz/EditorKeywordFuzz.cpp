// Keyword sequences on one editor window: each step picks a keyword of the editor's table (or a text of
// the input) and its arguments from the input. Paths stay inside the host folder; nothing may crash, and
// the configuration saved at the end must read back to the same text.
#include <string>
#include <vector>

#include "EditorFuzzHost.h"
#include "FuzzCheck.h"

namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_pos >= m_size; }
    unsigned Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // A short text of the input, up to a 0 byte.
    std::string Text() {
        std::string text;
        while (m_pos < m_size && m_data[m_pos] != 0 && text.size() < 24)
            text += static_cast<char>(m_data[m_pos++]);
        ++m_pos;
        return text;
    }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EditorFuzzHost& host = fuzz::EditorFuzzHost::Instance();
    host.Cmd({"SETREADONLY", "0"});
    host.Cmd({"SETDEBUG", "0"});
    host.Cmd({"LOAD", host.File("none.cfg")});
    Input input(data, size);
    for (int step = 0; step < 64 && !input.Done(); ++step) {
        const unsigned pick = input.Byte();
        // 254: the user picks a line of the catalogue tree, so that ADDMODULE has a model.
        if (pick == 254) {
            CZ6EditWrapApi& tree = host.Dialog().m_tree;
            std::intptr_t item = tree.SendCommand("GetFirstItem");
            for (unsigned n = input.Byte() % 16; n > 0 && item; --n)
                item = tree.SendCommandLong("GetNextLineItem", item);
            if (item) tree.SelectTreeItem(item);
            continue;
        }
        std::vector<std::string> words;
        if (pick == 255) {
            words.push_back(input.Text());
        } else {
            const char* keyword = GetEditorKeyword(static_cast<int>(pick % GetEditorKeywordCount()));
            words.push_back(keyword);
            const std::string upper = keyword;
            if (upper == "SAVE" || upper == "LOAD" || upper == "IMPORTVAR") {
                words.push_back(host.File(input.Byte() & 1 ? "a.cfg" : "b.cfg"));
            } else if (upper == "SETPROJECTPATH") {
                words.push_back(input.Byte() & 1 ? host.Project() : host.File("no project"));
            } else {
                for (unsigned n = input.Byte() % 4; n > 0; --n)
                    words.push_back(input.Text());
            }
        }
        host.Cmd(words);
    }
    // A module made by a keyword holds settings as its factory gave them; reading them back fills in
    // the defaults that were missing. So the property is the fixed point after one LOAD of the snapshot.
    CQ7DlgConfig& dialog = host.Dialog();
    dialog.LoadConfiguration(dialog.TakeSnapshot(), false);
    const std::string first = dialog.TakeSnapshot();
    dialog.LoadConfiguration(first, false);
    const std::string second = dialog.TakeSnapshot();
    FUZZ_CHECK(first == second, {"first", first}, {"second", second});
    return 0;
}
