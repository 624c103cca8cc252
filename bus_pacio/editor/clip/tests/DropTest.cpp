// Drags that end on the editor: catalogue models and slots over the slot view, the host's variables over
// the variable grid; each drives the window layer's drag session as a user's mouse would.
#include "ClipFixture.h"
#include "Q7DBStandin.h"
#include "platform/MessageBox.h"

namespace {

using namespace cliptest;
using platform::DragSession;
using platform::Point;

// Drags start in two ways. For a model or a slot the editor opens the drag session itself, and a
// driver set beforehand plays the mouse. The host's variables come from outside, so DropVariables
// opens the session and moves it directly. Every helper drops even when the pointer showed no
// effect, so a test also proves that a refused drop changes nothing.
class DropTest : public ClipTest {
  protected:
    // A screen point over slot i of the slot view (all slots in view), in its left or right half.
    Point OverSlot(int slot, bool rightHalf) const {
        // Slot 0 starts at 7 and each slot is 60 wide, so 15 and 45 lie on either side of its
        // middle. Slot 3 gives 7 + 180 + 15 = 202 for the left half and 232 for the right.
        const Point client{7 + slot * kSlotWidth + (rightHalf ? 45 : 15), 20};
        return platform::WindowManager::Instance().ClientToScreen(slots, client);
    }
    Point OverGrid() const { return platform::WindowManager::Instance().ClientToScreen(grid, Point{30, 30}); }
    // A drag of the catalogue model to the point, dropped there; the effects the pointer showed.
    std::vector<int> DragModel(const std::string& model, Point to) {
        EXPECT_TRUE(host->SelectModel(editor, model));
        std::vector<int> effects;
        // The driver refers to this method's locals, so the drag has to be over before the return.
        // Set it before the notification that starts the drag.
        platform::SetDragDriver([&](DragSession& drag) {
            drag.MoveTo(to); // enter: the editor's own drags get their effect when they move on
            effects.push_back(drag.MoveTo(to));
            drag.Drop();
        });
        Z6EDITTLSTANDIN_Notify(tree, 14);
        EditorHost::Pump();
        return effects;
    }
    // A drag of slot from to the point, with the keys held, dropped there.
    std::vector<int> DragSlot(int from, Point to, platform::UINT keys = 0) {
        SelectSlot(from);
        std::vector<int> effects;
        platform::SetDragDriver([&](DragSession& drag) {
            drag.MoveTo(to, keys);
            effects.push_back(drag.MoveTo(to, keys));
            drag.Drop();
        });
        // The message is posted, not sent: the drag runs inside Pump, and until then effects stays
        // empty.
        platform::PostMessage(host->Dialog(editor), platform::WM_COMMAND, platform::MAKEWPARAM(10000, 14),
                              slots);
        EditorHost::Pump();
        return effects;
    }
    // The host's variables dragged onto the grid and dropped: the effect over the grid.
    int DropVariables(const std::string& text, const char* format = "CF_DBNVARSPY") {
        // The text is stored with a closing NUL, as on the clipboard. The first move enters the
        // grid, and the effect is read from the second.
        platform::DataObject data;
        data.SetData(platform::Clipboard::Instance().RegisterFormat(format), text + std::string(1, '\0'));
        DragSession drag(data, platform::DROPEFFECT_COPY);
        drag.MoveTo(OverGrid());
        const int effect = drag.MoveTo(OverGrid());
        drag.Drop();
        EditorHost::Pump();
        return effect;
    }
    std::string Symbols() {
        std::string out;
        for (const std::intptr_t line : Lines())
            out += (out.empty() ? "" : " ") + Cell(line, 0);
        return out;
    }
};

// The left half of a slot inserts before it, the right half behind it. The controller keeps slot
// 0, so a drop on it or to the left of it puts the model into slot 1 and moves the rest up.
TEST_F(DropTest, ACatalogueModelGoesWhereTheDropMarkShows) {
    Add({"C-DI4", "C-DO2", "C-AI2"});
    const struct {
        const char* what;
        int slot;
        bool right;
        const char* slots;
    } cases[] = {
        {"left half of slot 3", 3, false, "C-DI4@1 C-DO2@2 C-DO2@3 C-AI2@4"},
        {"right half of slot 3", 3, true, "C-DI4@1 C-DO2@2 C-AI2@3 C-DO2@4"},
        {"the controller", 0, false, "C-DO2@1 C-DI4@2 C-DO2@3 C-AI2@4"},
        {"left of every slot", -1, true, "C-DO2@1 C-DI4@2 C-DO2@3 C-AI2@4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Point to = c.slot < 0 ? platform::WindowManager::Instance().ClientToScreen(slots, Point{3, 20})
                                    : OverSlot(c.slot, c.right);
        EXPECT_EQ(DragModel("C-DO2", to), std::vector<int>{platform::DROPEFFECT_COPY});
        EXPECT_EQ(SavedSlots(), c.slots);
        // One drop is one undo step, and the next case starts from the same three modules.
        Cmd({"UNDO"});
        EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2 C-AI2@3");
    }
    // Over the grid the editor's own drag shows nothing and drops nothing.
    EXPECT_EQ(DragModel("C-DO2", OverGrid()), std::vector<int>{platform::DROPEFFECT_NONE});
    EXPECT_EQ(SavedSlots(), "C-DI4@1 C-DO2@2 C-AI2@3");
}

// Unlike a paste from the clipboard, the model comes from the catalogue here, yet the refusal
// shows the same message, exactly once.
TEST_F(DropTest, AModelThatCannotBeMadeIsRefusedWithAMessage) {
    Add({"C-DI4"});
    Cmd({"UNDO"});
    Add({"C-DI4"});
    platform::ClearMessageBoxRecords();
    // The model's library is missing: the model is listed, but no module can be made of it.
    DragModel("C-SER", OverSlot(1, true));
    const auto boxes = platform::GetMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "An error occurred while adding the selected module to the slot. Failed to add module C-SER.");
    EXPECT_EQ(SavedSlots(), "C-DI4@1");
}

TEST_F(DropTest, ASlotMovesToTheMarkAndOnlyWhereTheOrderChanges) {
    // A to D: the modules of slots 1 to 4 before each drag.
    const std::map<char, std::string> modules{{'A', "C-DI4"}, {'B', "C-DO2"}, {'C', "C-AI2"}, {'D', "C-AO1"}};
    // Turns an order into the text SavedSlots gives: "ACBD" becomes "C-DI4@1 C-AI2@2 C-DO2@3
    // C-AO1@4".
    const auto slotsOf = [&modules](const std::string& order) {
        std::string out;
        for (std::size_t i = 0; i < order.size(); ++i)
            out += (i ? " " : "") + modules.at(order[i]) + "@" + std::to_string(i + 1);
        return out;
    };
    // Effect 2 is a move, 1 a copy and 0 none. Dragging 2 to the left half of 4 puts it between 3
    // and 4, hence ACBD. The left half of 3 and the right half of 1 are the places right beside
    // slot 2, where a move would change nothing, so they show no effect.
    const struct {
        const char* what;
        int from;
        int slot;
        bool right;
        platform::UINT keys;
        int effect;
        const char* order;
    } cases[] = {
        {"2 to the left half of 4", 2, 4, false, 0, 2, "ACBD"},
        {"2 to the right half of 4", 2, 4, true, 0, 2, "ACDB"},
        {"4 to the right half of 1", 4, 1, true, 0, 2, "ADBC"},
        {"2 before the controller", 2, 0, false, 0, 2, "BACD"},
        {"with Ctrl a copy cursor, still a move", 2, 4, true, platform::MK_CONTROL, 1, "ACDB"},
        {"2 to the left half of 3", 2, 3, false, 0, 0, "ABCD"},
        {"2 to the right half of 1", 2, 1, true, 0, 0, "ABCD"},
        {"2 onto itself", 2, 2, true, 0, 0, "ABCD"},
    };
    Add({"C-DI4", "C-DO2", "C-AI2", "C-AO1"});
    ASSERT_EQ(SavedSlots(), slotsOf("ABCD"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DragSlot(c.from, OverSlot(c.slot, c.right), c.keys), std::vector<int>{c.effect});
        EXPECT_EQ(SavedSlots(), slotsOf(c.order));
        // A refused drag takes no snapshot. An UNDO after it would take back the last Add instead.
        if (std::string(c.order) != "ABCD") Cmd({"UNDO"});
        ASSERT_EQ(SavedSlots(), slotsOf("ABCD"));
    }
}

// Names are written line by line from the marked line down, and an array uses one line per
// element. What does not fit below the mark is left out; no line is added.
TEST_F(DropTest, HostVariablesNameTheGridsLinesFromTheTargetMarkOn) {
    const std::string folder = host->Project().string();
    const int motor = Q7DBSTANDIN_AddVar(folder.c_str(), "(Global)", "Motor", "BOOL", 0, 0);
    const int valve = Q7DBSTANDIN_AddVar(folder.c_str(), "(Global)", "Valve", "BOOL", 3, 0);
    Q7DBSTANDIN_SetVarProperty(folder.c_str(), valve, 3, "3");
    // Six elements in sizes 2 and 3: the first size runs fastest but stands last in the name, so
    // the names run from Grid[0,0] to Grid[2,1].
    const int grid2 = Q7DBSTANDIN_AddVar(folder.c_str(), "(Global)", "Grid", "BOOL", 6, 0);
    Q7DBSTANDIN_SetVarProperty(folder.c_str(), grid2, 3, "2,3");
    // Two elements, but 0 * 2 is not 2, so the sizes are set aside and the names become Odd[0] and
    // Odd[1].
    const int odd = Q7DBSTANDIN_AddVar(folder.c_str(), "(Global)", "Odd", "BOOL", 2, 0);
    Q7DBSTANDIN_SetVarProperty(folder.c_str(), odd, 3, "0,2");
    Add({"C-DI4"});
    SelectSlot(1);
    std::vector<std::intptr_t> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    const struct {
        const char* what;
        int target;
        std::string text;
        const char* symbols;
    } cases[] = {
        {"a plain variable", 2, std::to_string(motor) + ":Motor", "??? ??? Motor ??? ??? ???"},
        {"a name without index", 3, "Pump\r", "??? ??? ??? Pump ??? ???"},
        {"an array of one size", 2, std::to_string(valve) + ":Valve",
         "??? ??? Valve[0] Valve[1] Valve[2] ???"},
        {"an array of two sizes, stopping at the last line", 0, std::to_string(grid2) + ":Grid",
         "Grid[0,0] Grid[0,1] Grid[1,0] Grid[1,1] Grid[2,0] Grid[2,1]"},
        {"more variables than lines", 4, "A\nB\nC\n", "??? ??? ??? ??? A B"},
        {"a size of 0 falls back to the count", 4, std::to_string(odd) + ":Odd",
         "??? ??? ??? ??? Odd[0] Odd[1]"},
        {"an empty line names nothing", 4, "\r\nX\n", "??? ??? ??? ??? X ???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The LOAD and Add at the end of the previous round built a new module, so its lines must
        // be fetched again before one is marked.
        lines = Lines();
        Z6EDITTLSTANDIN_SetTargetMark(grid, lines[static_cast<std::size_t>(c.target)]);
        EXPECT_EQ(DropVariables(c.text), platform::DROPEFFECT_COPY);
        EXPECT_EQ(Symbols(), c.symbols);
        Cmd({"LOAD", (host->Root() / "none.cfg").string()});
        Add({"C-DI4"});
        SelectSlot(1);
    }
    // The names reach the saved file; the drop takes no undo snapshot.
    Cmd({"UNDO"});
    Add({"C-DI4"});
    SelectSlot(1);
    Z6EDITTLSTANDIN_SetTargetMark(grid, Lines()[2]);
    host->Save(editor);
    DropVariables("Fan", "CF_Q7DBEDIT");
    EXPECT_EQ(Cmd({"ISMODIFIED"}), 1);
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=Fan 1=??? 2=??? 3=???");
    Cmd({"UNDO"});
    EXPECT_EQ(SavedSlots(), "") << "the undo list holds the ADDMODULE only";
}

// The first three cases refuse because of the module or the mode and show it at the pointer. The
// last lacks just the line to start from.
TEST_F(DropTest, NothingIsDroppedOnTheControllerWhileReadOnlyOnlineOrWithoutATargetLine) {
    Add({"C-DI4"});
    const struct {
        const char* what;
        int slot;
        const char* mode;
        bool mark;
    } cases[] = {
        {"the controller selected", 0, "", true},
        {"read-only", 1, "SETREADONLY", true},
        {"online", 1, "SETDEBUG", true},
        {"no target line", 1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectSlot(c.slot);
        const std::vector<std::intptr_t> lines = Lines();
        // Handle 0 means no target line. It is also used if the selected slot shows no lines at
        // all.
        Z6EDITTLSTANDIN_SetTargetMark(grid, c.mark && !lines.empty() ? lines.front() : 0);
        if (*c.mode) Cmd({c.mode, "1"});
        const int effect = DropVariables("Motor");
        // Switched off before the file is checked, so that the next case starts in the normal
        // mode.
        if (*c.mode) Cmd({c.mode, "0"});
        // Without a target line the effect is left open; what counts is that no symbol changes.
        if (c.mark) {
            EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
        }
        EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=??? 1=??? 2=??? 3=???");
    }
    // Read-only holds for the slot view as well: a catalogue model shows no effect there and adds
    // no module.
    Cmd({"SETREADONLY", "1"});
    EXPECT_EQ(DragModel("C-DO2", OverSlot(1, true)), std::vector<int>{platform::DROPEFFECT_NONE});
    Cmd({"SETREADONLY", "0"});
    EXPECT_EQ(SavedSlots(), "C-DI4@1");
}

} // namespace
