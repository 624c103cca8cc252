// The PAC I/O editor driven through "Z9Main script" as a separate process, on a project of the staged
// installation: two editors at once, the keyword answers, the catalogue tree as a pane, a save, the
// plug-in unloaded and loaded again, bad lines, and the variable grid through its verbs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostProcess.h"

using nlohmann::json;

namespace {

class EditorScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.Started());
        std::string t = (std::filesystem::temp_directory_path() / "z9main_editor_XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        folder = t;
        project = folder + "/Demo";
    }
    void TearDown() override {
        EXPECT_EQ(host.Wait(), 0) << host.Errors();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    json Ok(const json& line) {
        const json answer = host.Ask(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line.dump() << " -> " << answer.dump();
        return answer.is_object() && answer.contains("result") ? answer["result"] : json();
    }
    json Value(const json& line) { return Ok(line)["value"]; }
    // An editor on the project (the staged VX1010 controller) with an empty configuration loaded.
    json OpenEditor(int id) {
        const json editor = Ok({"editor.open", id})["window"];
        Ok({"cmd", editor, "SETPROJECTPATH", project});
        Ok({"cmd", editor, "LOAD", folder + "/none.cfg"});
        return editor;
    }
    // Selects a model's line of the catalogue tree (pane 10001) as the user would.
    bool SelectModel(const json& editor, const std::string& model) {
        for (json item = Value({"pane.cmd", editor, 10001, "GetFirstItem"}); item != 0;
             item = Value({"pane.cmd", editor, 10001, "GetNextLineItem", item.dump()})) {
            if (Ok({"pane.cmd", editor, 10001, "GetItemText", item.dump(), "0"})["text"] != model) continue;
            return Value({"pane.cmd", editor, 10001, "SelectTreeItem", item.dump(), "1"}) == 1;
        }
        return false;
    }

    std::string Saved(const json& editor) {
        const std::string path = folder + "/saved.cfg";
        Ok({"cmd", editor, "SAVE", path});
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    HostProcess host{{"script"}};
    std::string folder;
    std::string project;
};

TEST_F(EditorScriptTest, TwoEditorsOnAProjectAddSaveAndNotifyWithTheirOwnIds) {
    Ok({"db.create", project});
    Ok({"db.set", project, 9, "VX1010"});
    const json first = OpenEditor(21);
    const json second = OpenEditor(22);
    EXPECT_EQ(Ok({"cmd", first, "GETPROJECTPATH"})["text"], project);
    EXPECT_EQ(Value({"cmd", first, "ISEMPTY"}), 1);
    ASSERT_TRUE(SelectModel(first, "VX-DI16"));
    EXPECT_EQ(Value({"cmd", first, "CANADDMODULE"}), 1);
    EXPECT_EQ(Value({"cmd", first, "ADDMODULE"}), 1);
    EXPECT_EQ(Value({"cmd", first, "ISMODIFIED"}), 1);
    EXPECT_EQ(Value({"cmd", second, "ISMODIFIED"}), 0);
    EXPECT_EQ(Ok({"db.modified", project}), 1);
    const std::string saved = folder + "/saved.cfg";
    Ok({"cmd", first, "SAVE", saved});
    EXPECT_EQ(Value({"cmd", first, "ISMODIFIED"}), 0);
    std::ifstream in(saved, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[LVL3:1:1]\r\nVERSION=1\r\nID=3\r\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\r\nNAME=VX-DI16\r\n"), std::string::npos);
    // The first editor's notifications carry its id and handle only: modified set, then cleared by SAVE.
    int modified = 0;
    for (const json& n : Ok({"notifications"})) {
        if (n["code"] != 0x14) continue;
        EXPECT_EQ(n["id"], 21);
        EXPECT_EQ(n["window"], first);
        ++modified;
    }
    EXPECT_EQ(modified, 2);
    Ok({"picture", first, folder + "/editor.png"});
    EXPECT_TRUE(std::filesystem::exists(folder + "/editor.png"));
}

TEST_F(EditorScriptTest, OtherWindowsBadLinesAndAReloadedPlugin) {
    const json opened = Ok({"editor.open", 5});
    const json editor = opened["window"];
    const std::string className = opened["class"];
    EXPECT_EQ(Ok({"window.info", editor})["class"], className);
    const json plain = Ok({"window.plain", 6})["window"];
    EXPECT_EQ(Value({"cmd", plain, "GETZOOM"}), 0);
    EXPECT_EQ(Value({"cmd", editor, "GETZOOM"}), 100);
    EXPECT_EQ(Value({"cmd.raw", editor, 1, nullptr}), 0);
    EXPECT_EQ(Value({"cmd.raw", editor, 1, json::array({nullptr})}), 0);
    EXPECT_EQ(Value({"cmd.raw", editor, 1, json::array({"SAVE"})}), 0);
    EXPECT_EQ(host.Ask({"cmd", editor})["ok"], false);
    EXPECT_NE(host.AskLine("[\"cmd\", \"not a window\", \"GETZOOM\"]").find("\"ok\":false"), std::string::npos);
    EXPECT_EQ(host.Ask({"plugin.unload", "Q7BusPacIo"})["ok"], false); // its window is still open
    Ok({"editor.close", editor});
    EXPECT_EQ(Value({"cmd", editor, "GETZOOM"}), 0); // a stale handle
    Ok({"plugin.unload", "Q7BusPacIo"});
    Ok({"plugin.load", "Q7BusPacIo"});
    const json again = Ok({"editor.open", 5})["window"];
    EXPECT_EQ(Ok({"window.info", again})["class"], className);
    EXPECT_EQ(Value({"cmd", again, "GETZOOM"}), 100);
}

// A host folder given relative to the current folder: the plug-in's open window still keeps it loaded.
TEST(EditorScriptRelativeHost, APluginWithAnOpenWindowStaysLoaded) {
    const std::string relative = std::filesystem::relative(Q7_STAGE_BIN).string() + "/";
    HostProcess host({"script"}, {"Q7_HOST_DIR=" + relative});
    ASSERT_TRUE(host.Started());
    const json opened = host.Ask({"editor.open", 5});
    ASSERT_EQ(opened["ok"], true) << opened.dump();
    const json editor = opened["result"]["window"];
    EXPECT_EQ(host.Ask({"plugin.unload", "Q7BusPacIo"})["ok"], false);
    EXPECT_EQ(host.Ask({"cmd", editor, "GETZOOM"})["result"]["value"], 100);
    EXPECT_EQ(host.Ask({"editor.close", editor})["ok"], true);
    EXPECT_EQ(host.Ask({"plugin.unload", "Q7BusPacIo"})["ok"], true);
    host.CloseInput();
    EXPECT_EQ(host.Wait(), 0) << host.Errors();
}

// The user's gestures on the slot view and on the property list: the staged pictures put the controller
// at x 7 to 126 and the modules 40 pixels wide after it (zoom 100).
TEST_F(EditorScriptTest, SlotViewGesturesAndPropertyRowEdits) {
    Ok({"db.create", project});
    Ok({"db.set", project, 9, "VX1010"});
    const json editor = OpenEditor(7);
    for (const char* model : {"VX-DI16", "VX-DO16"}) {
        ASSERT_TRUE(SelectModel(editor, model));
        ASSERT_EQ(Value({"cmd", editor, "ADDMODULE"}), 1);
    }
    Ok({"cmd", editor, "SAVE", folder + "/saved.cfg"});
    Ok({"slot.click", editor, 147, 60}); // slot 1
    const json rows = Ok({"prop.rows", editor});
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    EXPECT_EQ(rows[1]["value"], "VX-DI16");
    EXPECT_EQ(rows[1]["header"], "3");
    EXPECT_EQ(rows[2]["name"], "Note");
    EXPECT_EQ(rows[2]["readOnly"], false);
    EXPECT_EQ(rows[0]["readOnly"], true);
    EXPECT_EQ(Value({"prop.edit", editor, 1, "renamed"}), 0); // read-only
    EXPECT_EQ(Value({"prop.edit", editor, 2, "door contacts"}), 1);
    EXPECT_EQ(Value({"cmd", editor, "ISMODIFIED"}), 1);
    EXPECT_EQ(Ok({"prop.rows", editor})[2]["value"], "door contacts");
    EXPECT_EQ(Value({"prop.double", editor, 2}), 1);
    EXPECT_EQ(host.Ask({"prop.edit", editor, 3, "x"})["ok"], false);
    EXPECT_EQ(host.Ask({"prop.edit", editor, -1, "x"})["ok"], false);
    // A double click opens the module settings; its first page's note reaches the module.
    Ok({"dialog.script", 102, json::array({json::array({"set", 1009, "typed"}), json::array({"click", 1})})});
    Ok({"slot.double", editor, 187, 60}); // slot 2
    const json dialogs = Ok({"dialogs"});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["template"], 102);
    EXPECT_EQ(dialogs[0]["result"], 1);
    EXPECT_EQ(Ok({"prop.rows", editor})[1]["value"], "VX-DO16");
    EXPECT_EQ(Ok({"prop.rows", editor})[2]["value"], "typed");
    Ok({"slot.click", editor, 3, 60});
    EXPECT_EQ(Ok({"prop.rows", editor})[1]["value"], "VX1010");
    // A drag moves the pointer in steps of at most 4 pixels.
    EXPECT_EQ(Ok({"slot.drag", editor, 147, 60, 187, 62})["moves"], 10);
    // A serial module also lists its driver version.
    ASSERT_TRUE(SelectModel(editor, "VX-SER4"));
    ASSERT_EQ(Value({"cmd", editor, "ADDMODULE"}), 1);
    const json serial = Ok({"prop.rows", editor});
    ASSERT_EQ(serial.size(), 4u) << serial.dump();
    EXPECT_EQ(serial[3]["name"], "Driver Version");
    EXPECT_EQ(serial[3]["header"], "5");
    EXPECT_EQ(host.Ask({"slot.click", editor, -1, 60})["ok"], false);
    EXPECT_EQ(host.Ask({"slot.click", editor, 147})["ok"], false);
}

// The variable grid through its verbs: the lines, a typed Description and the symbol picker.
TEST_F(EditorScriptTest, TheGridsLinesATypedDescriptionAndThePicker) {
    Ok({"db.create", project});
    Ok({"db.set", project, 9, "VX1010"});
    const json editor = OpenEditor(31);
    ASSERT_TRUE(SelectModel(editor, "VX-DI16"));
    ASSERT_EQ(Value({"cmd", editor, "ADDMODULE"}), 1);
    json lines = Ok({"grid.lines", editor});
    ASSERT_EQ(lines.size(), 18u); // two status values and sixteen inputs
    EXPECT_EQ(lines[2]["cells"][1], "BOOL");
    EXPECT_TRUE(lines[0]["selected"]);
    EXPECT_FALSE(lines[2]["selected"]);

    EXPECT_EQ(Ok({"grid.edit", editor, 2, "Pump \xc3\xa4"})["value"], 1);
    lines = Ok({"grid.lines", editor});
    EXPECT_EQ(lines[2]["cells"][4], "Pump \xc3\xa4");

    json picked = Ok({"grid.pick", editor, 2, "In_0"});
    EXPECT_EQ(picked["value"], 1);
    EXPECT_TRUE(picked["picker"]);
    EXPECT_EQ(Ok({"grid.lines", editor})[2]["cells"][0], "In_0");
    picked = Ok({"grid.pick", editor, 3, nullptr}); // cancelled
    EXPECT_TRUE(picked["picker"]);
    EXPECT_EQ(Ok({"grid.lines", editor})[3]["cells"][0], "???");
    EXPECT_EQ(Ok({"cmd", editor, "DECLAREINDB"})["value"], 1);
    EXPECT_EQ(Ok({"db.varNames", project, "(Global)"}), json::array({"In_0"}));

    // Read-only: the picker does not open and its answer does not wait for the next one.
    Ok({"cmd", editor, "SETREADONLY", "1"});
    picked = Ok({"grid.pick", editor, 4, "Never"});
    EXPECT_FALSE(picked["picker"]);
    EXPECT_EQ(Ok({"grid.edit", editor, 4, "x"})["value"], 0);
    Ok({"cmd", editor, "SETREADONLY", "0"});
    Ok({"grid.pick", editor, 4, nullptr});
    EXPECT_EQ(Ok({"grid.lines", editor})[4]["cells"][0], "???");

    auto error = [&](const json& line) { return host.Ask(line).value("error", std::string()); };
    EXPECT_NE(error({"grid.edit", editor, 18, "x"}).find("names no line"), std::string::npos);
    EXPECT_NE(error({"grid.pick", editor, -1, "x"}).find("names no line"), std::string::npos);
    const json plain = Ok({"window.plain", 32})["window"];
    EXPECT_NE(error({"grid.lines", plain}).find("has no variable grid"), std::string::npos);
}

// The drag verbs: a scripted drag of a catalogue model begun from the tree, and the host's variables
// dragged onto the grid.
TEST_F(EditorScriptTest, AScriptedDragOfAModelFromTheTreeAddsItWhereItIsDropped) {
    Ok({"db.create", project});
    Ok({"db.set", project, 9, "VX1010"});
    const json editor = OpenEditor(7);
    ASSERT_TRUE(SelectModel(editor, "VX-DI16"));
    // Right of every slot: the model goes after the last one.
    Ok({"drag.script", json::array({json::array({"move", editor, 10000, 300, 30}),
                                    json::array({"move", editor, 10000, 310, 30}), json::array({"drop"})})});
    const json runs = Ok({"drag.begin", editor, 10001});
    ASSERT_EQ(runs.size(), 1u) << runs.dump();
    EXPECT_EQ(runs[0]["effects"], json::array({0, 1})) << "own drags enter with none, then copy";
    EXPECT_EQ(runs[0]["errors"], json::array());
    EXPECT_NE(Saved(editor).find("[LVL3:1:1]"), std::string::npos);
    // Without a script the drag is cancelled at once, and a bad action is reported, not fatal.
    EXPECT_EQ(Ok({"drag.begin", editor, 10001})[0]["result"], 0);
    Ok({"drag.script", json::array({json::array({"jump"}), json::array({"cancel"})})});
    const json bad = Ok({"drag.begin", editor, 10001});
    EXPECT_EQ(bad[0]["errors"].size(), 1u);
    EXPECT_EQ(Saved(editor).find("[LVL3:1:2]"), std::string::npos);
    EXPECT_EQ(host.Ask({"drag.begin", editor, 4242})["ok"], false);
}

TEST_F(EditorScriptTest, TheHostsVariablesDraggedOntoTheGridShowNoEffectOverTheController) {
    Ok({"db.create", project});
    Ok({"db.set", project, 9, "VX1010"});
    const json editor = OpenEditor(7);
    const json record =
        Ok({"drag.vars", "CF_DBNVARSPY", "1:Motor",
            json::array({json::array({"move", editor, 10002, 20, 20}),
                         json::array({"move", editor, 10002, 25, 20}), json::array({"drop"})})});
    EXPECT_EQ(record["effects"], json::array({1, 0})) << "the controller's slot is selected";
    EXPECT_EQ(record["result"], 0);
    const json other =
        Ok({"drag.vars", "CF_TEXT", "x", json::array({json::array({"move", editor, 10002, 20, 20})})});
    EXPECT_EQ(other["effects"], json::array({0}));
    EXPECT_EQ(other["result"], 0) << "cancelled when the actions end";
}

} // namespace
