// The drag and drop verbs of "Z9Main script" against the staged editor: a scripted drag of a catalogue
// model begun from the tree, a slot drag begun with the mouse, and the host's variables dragged onto the
// grid; the effects the pointer showed and what the drops did to the saved configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostProcess.h"

using nlohmann::json;

namespace {

class DragScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.Started());
        std::string t = (std::filesystem::temp_directory_path() / "z9main_drag_XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        folder = t;
        project = folder + "/Drag";
        Ok({"db.create", project});
        Ok({"db.set", project, 9, "VX1010"});
        editor = Ok({"editor.open", 7})["window"];
        Ok({"cmd", editor, "SETPROJECTPATH", project});
        Ok({"cmd", editor, "LOAD", folder + "/none.cfg"});
    }
    void TearDown() override {
        EXPECT_EQ(host.Wait(), 0) << host.Errors();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    json Ok(const json& line) {
        const json answer = host.Ask(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << line.dump() << " -> " << answer.dump();
        return answer.is_object() && answer.contains("result") ? answer["result"] : json();
    }
    bool SelectModel(const std::string& model) {
        for (json item = Ok({"pane.cmd", editor, 10001, "GetFirstItem"})["value"]; item != 0;
             item = Ok({"pane.cmd", editor, 10001, "GetNextLineItem", item.dump()})["value"]) {
            if (Ok({"pane.cmd", editor, 10001, "GetItemText", item.dump(), "0"})["text"] != model) continue;
            return Ok({"pane.cmd", editor, 10001, "SelectTreeItem", item.dump(), "1"})["value"] == 1;
        }
        return false;
    }
    std::string Saved() {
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
    json editor;
};

TEST_F(DragScriptTest, AScriptedDragOfAModelFromTheTreeAddsItWhereItIsDropped) {
    ASSERT_TRUE(SelectModel("VX-DI16"));
    // Right of every slot: the model goes after the last one.
    Ok({"drag.script", json::array({json::array({"move", editor, 10000, 300, 30}),
                                    json::array({"move", editor, 10000, 310, 30}), json::array({"drop"})})});
    const json runs = Ok({"drag.begin", editor, 10001});
    ASSERT_EQ(runs.size(), 1u) << runs.dump();
    EXPECT_EQ(runs[0]["effects"], json::array({0, 1})) << "own drags enter with none, then copy";
    EXPECT_EQ(runs[0]["errors"], json::array());
    EXPECT_NE(Saved().find("[LVL3:1:1]"), std::string::npos);
    // Without a script the drag is cancelled at once, and a bad action is reported, not fatal.
    EXPECT_EQ(Ok({"drag.begin", editor, 10001})[0]["result"], 0);
    Ok({"drag.script", json::array({json::array({"jump"}), json::array({"cancel"})})});
    const json bad = Ok({"drag.begin", editor, 10001});
    EXPECT_EQ(bad[0]["errors"].size(), 1u);
    EXPECT_EQ(Saved().find("[LVL3:1:2]"), std::string::npos);
    EXPECT_EQ(host.Ask({"drag.begin", editor, 4242})["ok"], false);
}

TEST_F(DragScriptTest, TheHostsVariablesDraggedOffTheGridShowNoEffectOverTheController) {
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
