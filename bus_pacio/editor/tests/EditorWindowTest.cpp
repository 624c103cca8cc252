// The editor window as the host sees it: its class, the command entry, the window messages, the
// notifications, and every keyword's answer on a new editor.
#include <cctype>

#include "EditorFixture.h"

namespace {

using platform::HWND;

TEST(EditorWindow, ClassNameIsBuildUniqueAndSurvivesAReload) {
    EditorHost host;
    ASSERT_TRUE(host.Loaded());
    // The name is copied into a string because the plug-in is unloaded below, and a pointer into
    // its memory would not outlive that.
    const std::string name = host.ClassName();
    // Eight hexadecimal digits, the build date as "Mmm dd yyyy" and the build time as "hh:mm:ss".
    const std::string shape = "xxxxxxxx-Aaa _d dddd-dd:dd:dd";
    // The length, 29 characters, must be right before the loop, which reads the name at each
    // position of the shape.
    ASSERT_EQ(name.size(), shape.size()) << name;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The character functions take values of unsigned char; a negative char would be undefined
        // behaviour.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The hexadecimal digits must be lower case. The place marked "_" takes a space or a
        // digit, because the compiler's date pads a day below 10 with a space, so day 7 is written
        // " 7".
        const bool fits = shape[i] == 'x'   ? std::isxdigit(c) && !std::isupper(c)
                          : shape[i] == 'd' ? std::isdigit(c) != 0
                          : shape[i] == '_' ? (c == ' ' || std::isdigit(c))
                          : shape[i] == 'A' ? std::isupper(c) != 0
                          : shape[i] == 'a' ? std::islower(c) != 0
                                            : c == static_cast<unsigned char>(shape[i]);
        EXPECT_TRUE(fits) << name << " at " << i;
    }
    ASSERT_TRUE(platform::WindowManager::Instance().GetClassInfo(name).has_value());
    // Unloading must take the class out of the window manager. Otherwise the class would still
    // point at a window procedure that is no longer in memory.
    host.Plugin().Unload();
    EXPECT_FALSE(platform::WindowManager::Instance().GetClassInfo(name).has_value());
    ASSERT_TRUE(host.Plugin().Load());
    const auto info = platform::WindowManager::Instance().GetClassInfo(name);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->style, platform::CS_GLOBALCLASS | platform::CS_DBLCLKS);
    // The class needs extra bytes for at least one pointer in each window.
    EXPECT_GE(info->windowExtra, static_cast<int>(sizeof(void*)));
    // A window of the class made after the reload is an editor again.
    using ExecuteFn = std::intptr_t (*)(std::intptr_t, int, const char**);
    const HWND editor = platform::WindowManager::Instance().CreateWindowEx(
        0, name, "", platform::WS_CHILD, platform::Rect{0, 0, 600, 400}, host.Frame(), 7);
    const char* argv[] = {"GETZOOM"};
    // The entry point is fetched again because the one the fixture keeps dates from before the
    // reload, which may have put the library at another address. The answer 100 is that of a new
    // editor; a window that is no editor would give 0.
    EXPECT_EQ(host.Plugin().Get<ExecuteFn>("Q7ExecuteCommand")(editor, 1, argv), 100);
}

TEST(EditorWindow, CommandsToOtherWindowsAndIncompleteCallsAnswerZero) {
    EditorHost host;
    const HWND editor = host.Open();
    // This answer is the yardstick for the rest of the test: the same keyword gives 100 on a live
    // editor, so a 0 below means that the command was not carried out.
    EXPECT_EQ(host.Cmd(editor, {"GETZOOM"}), 100);
    EXPECT_EQ(host.Cmd(host.Frame(), {"GETZOOM"}), 0); // another class: its extra bytes are not read
    EXPECT_EQ(host.Cmd(0, {"GETZOOM"}), 0);
    // The incomplete calls go through Raw, since Cmd builds its arguments from strings and could
    // pass neither a null pointer nor a wrong count.
    const char* nullKeyword[] = {nullptr};
    EXPECT_EQ(host.Raw(editor, 1, nullKeyword), 0);
    EXPECT_EQ(host.Raw(editor, 1, nullptr), 0);
    EXPECT_EQ(host.Raw(editor, 0, nullKeyword), 0);
    const char* missingText[] = {"SAVE"};
    EXPECT_EQ(host.Raw(editor, 1, missingText), 0);
    const char* nullArgument[] = {"SETPROJECTPATH", nullptr};
    // SETPROJECTPATH answers 1 when it is given a path, so this 0 shows that the null argument was
    // turned down.
    EXPECT_EQ(host.Raw(editor, 2, nullArgument), 0);
    // A window that was destroyed is a stale handle.
    platform::WindowManager::Instance().DestroyWindow(editor);
    EXPECT_EQ(host.Cmd(editor, {"GETZOOM"}), 0);
}

TEST(EditorWindow, TwoEditorsKeepTheirOwnStateAndNotifyWithTheirOwnIds) {
    EditorHost host;
    const HWND first = host.OpenProject("", 11);
    const HWND second = host.OpenProject("", 12);
    // Called for its side effect: it empties the record, so that what opening the editors sent
    // does not count below.
    host.Notifications();
    ASSERT_EQ(host.Add(first, "E-DI8"), 1);
    EXPECT_EQ(host.Cmd(first, {"ISMODIFIED"}), 1);
    EXPECT_EQ(host.Cmd(second, {"ISMODIFIED"}), 0);
    EXPECT_EQ(host.Cmd(first, {"ISEMPTY"}), 0);
    EXPECT_EQ(host.Cmd(second, {"ISEMPTY"}), 1);
    // The second editor gets a zoom of its own while the first must stay at 100. The loop below
    // also requires that this command sends the frame no notification from the second editor.
    host.Cmd(second, {"SETZOOM", "0", "40"});
    EXPECT_EQ(host.Cmd(first, {"GETZOOM"}), 100);
    bool modified = false;
    for (const auto& n : host.Notifications()) {
        EXPECT_EQ(n.id, 11);
        EXPECT_EQ(n.window, first);
        // Other notifications may arrive as well, so the flag remembers whether code 0x14 was
        // among them. Without the check after the loop, an empty list would pass.
        modified = modified || n.code == 0x14;
    }
    EXPECT_TRUE(modified);
}

TEST(EditorWindow, ReadyDialogNotifiesFocusOnce) {
    EditorHost host;
    // Open is used here because OpenProject clears the record before it returns, and the
    // notification would be lost.
    const HWND editor = host.Open(42);
    const auto notifications = host.Notifications();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].id, 42);
    EXPECT_EQ(notifications[0].code, 8u);
    EXPECT_EQ(notifications[0].window, editor);
}

TEST(EditorWindow, SizeFocusAndAutoDeclareMessages) {
    EditorHost host;
    const HWND editor = host.Open();
    auto& manager = platform::WindowManager::Instance();
    EXPECT_TRUE(manager.GetStyle(editor) & platform::WS_CLIPCHILDREN);
    manager.MoveWindow(editor, platform::Rect{0, 0, 640, 480});
    // The message carries the same size as the move before it, and the dialog must then fill the
    // editor's whole area.
    EXPECT_EQ(manager.SendMessage(editor, platform::WM_SIZE, 0, platform::MAKELPARAM(640, 480)), 1);
    EXPECT_EQ(manager.GetRectInParent(host.Dialog(editor)), (platform::Rect{0, 0, 640, 480}));
    EXPECT_EQ(manager.SendMessage(editor, platform::WM_SETFOCUS, 0, 0), 1);
    // The value 5 is sent on purpose: the grid must receive it as plain 1, as the log below shows.
    // There the message number stands in decimal, where 0x489 is 1161.
    EXPECT_EQ(manager.SendMessage(editor, 0x489, 5, 0), 0);
    const HWND grid = host.Pane(editor, 10002);
    ASSERT_NE(grid, 0);
    EXPECT_EQ(z6edittl_standin::Inspect(grid, "AutoDeclare"), "1");
    // The log is read before the message is sent a second time, so its last entry is still the
    // switching on.
    const auto log = z6edittl_standin::GetCommandTexts(grid);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (std::vector<std::string>{"#message", "1161", "1", "0"}));
    manager.SendMessage(editor, 0x489, 0, 0);
    EXPECT_EQ(z6edittl_standin::Inspect(grid, "AutoDeclare"), "0");
}

// The dialog starts at its template's size (765 pixels high: the splitter at 535) and is then laid out in
// the editor's 600 pixels, where the splitter keeps 100 pixels below it.
TEST(EditorWindow, FirstLayoutSplitsTheDialogAndKeepsRoomBelow) {
    EditorHost host;
    const HWND editor = host.Open(100, platform::Rect{0, 0, 800, 600});
    auto& manager = platform::WindowManager::Instance();
    const platform::Rect slots = manager.GetRectInParent(host.Pane(editor, 10000));
    const platform::Rect tree = manager.GetRectInParent(host.Pane(editor, 10001));
    const platform::Rect grid = manager.GetRectInParent(host.Pane(editor, 10002));
    const platform::Rect list = manager.GetRectInParent(host.Pane(editor, 10003));
    // The slot view runs from 5 to 500, which puts the splitter at 600 - 100 = 500. The template's
    // 535 would leave just 65 pixels below it.
    EXPECT_EQ(slots.top, 5);
    EXPECT_EQ(slots.Height(), 495);
    EXPECT_EQ(tree.right, 795);
    EXPECT_EQ(slots.right + 5, tree.left);
    // The lower panes begin after the splitter's 5 pixels, at 505, and end 5 pixels above the
    // bottom edge, at 595.
    EXPECT_EQ(list.top, 505);
    EXPECT_EQ(list.bottom, 595);
    EXPECT_EQ(grid.left, list.right + 5);
    EXPECT_EQ(grid.right, 795);
}

TEST(EditorWindow, SplittersAreDraggedWithinTheirLimits) {
    EditorHost host;
    const HWND editor = host.Open(100, platform::Rect{0, 0, 800, 600});
    const HWND dialog = host.Dialog(editor);
    auto& manager = platform::WindowManager::Instance();
    // The rectangle is read anew at each call, because each drag moves the panes and the next grip
    // point depends on where they are.
    auto rect = [&](int pane) { return manager.GetRectInParent(host.Pane(editor, pane)); };
    // A drag is sent straight to the dialog as three messages: the press on the splitter, one move
    // to the target, and the release at the same point.
    auto drag = [&](int fromX, int fromY, int toX, int toY) {
        platform::SendMessage(dialog, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                              platform::MAKELPARAM(fromX, fromY));
        platform::SendMessage(dialog, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, platform::MAKELPARAM(toX, toY));
        platform::SendMessage(dialog, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(toX, toY));
    };
    // The grip lies 2 pixels left of the tree, inside the gap of 5 pixels between the panes. The
    // target 10 is beyond the limit, so the tree stops at 40 and the slot view ends 5 pixels
    // before it.
    drag(rect(10001).left - 2, 50, 10, 50);
    EXPECT_EQ(rect(10001).left, 40);
    EXPECT_EQ(rect(10000).right, 35);
    const platform::Rect list = rect(10003);
    // The press is 10 pixels below the top of the list, so it meets the splitter between the lower
    // panes. The list stops at 750; with the gap of 5, the grid keeps 40 pixels up to 795.
    drag(list.right + 2, list.top + 10, 799, list.top + 10);
    EXPECT_EQ(rect(10003).right, 795 - 45);
    // The slot view starts at 5, so 5 plus its height plus 2 is a point inside the splitter. At a
    // height of 495 that is 502, and after this drag, at a height of 100, it is 107.
    drag(300, 5 + rect(10000).Height() + 2, 300, 0);
    EXPECT_EQ(rect(10000).Height(), 100);
    drag(300, 5 + rect(10000).Height() + 2, 300, 599);
    EXPECT_EQ(rect(10000).Height(), 595 - 100);
    // The release of the button must also give up the mouse capture, or the dialog would go on
    // receiving the mouse messages of other windows.
    EXPECT_EQ(manager.GetCapture(), 0);
}

// Every keyword on a new editor with the project set and nothing loaded beyond the controller, in mixed
// case; the table's order is the order of comparison.
TEST(EditorKeywords, EveryKeywordAnswersOnANewConfiguration) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    const std::string project = host.Project().string();
    const struct {
        std::vector<std::string> words;
        std::intptr_t answer; // -2: a text address, checked separately
    } cases[] = {
        {{"SetEnable", "1"}, 0},      {{"isenable"}, 1},          {{"setreadonly", "0"}, 0},
        {{"IsReadOnly"}, 0},          {{"ISMODIFIED"}, 0},        {{"SETDEBUG", "off"}, 0},
        {{"ISDEBUG"}, 0},             {{"SETPROJECTPATH", project}, 1},
        {{"GETPROJECTPATH"}, -2},     {{"EMPTY"}, 0},             {{"ISEMPTY"}, 1},
        {{"CANCUT"}, 0},              {{"CUT"}, 0},               {{"CANCLEAR"}, 0},
        {{"CLEAR"}, 0},               {{"CANCOPY"}, 0},           {{"COPY"}, 0},
        {{"CANPASTE"}, 0},            {{"PASTE"}, 0},             {{"CANUNDO"}, 0},
        {{"UNDO"}, 0},                {{"CANREDO"}, 0},           {{"REDO"}, 0},
        {{"CANSELECTALL"}, 0},        {{"SELECTALL"}, 0},         {{"CanSave"}, 1},
        {{"SAVE", (host.Root() / "k.cfg").string()}, 0},          {{"LOAD", (host.Root() / "k.cfg").string()}, 0},
        {{"CANSETZOOM"}, 1},          {{"SETZOOM", "0", "150"}, 0}, {{"GETZOOM"}, 100},
        {{"CANSETGRID"}, 0},          {{"SETGRID", "1"}, 0},      {{"ISGRIDVISIBLE"}, 0},
        {{"FINDREPLACE", "a", "b", "0", "0", "0"}, 0},            {{"CANADDMODULE"}, 0},
        {{"ADDMODULE"}, 0},           {{"CANREMOVEMODULE"}, 0},   {{"REMOVEMODULE"}, 0},
        {{"CANMOVEMODULELEFT"}, 0},   {{"MOVEMODULELEFT"}, 0},    {{"CANMOVEMODULERIGHT"}, 0},
        {{"MOVEMODULERIGHT"}, 0},     {{"CANUPLOADCONFIG"}, 1},   {{"UPLOADCONFIG"}, 0},
        {{"CANINSERTSYMBOL"}, 0},     {{"INSERTSYMBOL"}, 0},      {{"PRETRANSLATEMESSAGE", "0"}, 0},
        {{"CANMOVEDOWN"}, 0},         {{"MOVEDOWN"}, 0},          {{"CANMOVEUP"}, 0},
        {{"MOVEUP"}, 0},              {{"CANINCREASE"}, 0},       {{"INCREASE"}, 0},
        {{"CANSORT"}, 0},             {{"SORT"}, 0},              {{"CANIMPORTVAR"}, 0},
        {{"IMPORTVAR", "x.csv"}, 0},  {{"CANEXPORTVAR"}, 0},      {{"EXPORTVAR"}, 0},
        {{"LOCATEERROR", "x"}, 0},    {{"CANSETVARIABLES"}, 0},   {{"SETVARIABLES"}, 0},
        {{"CANSETSTATUSVARIABLES"}, 0}, {{"SETSTATUSVARIABLES"}, 0}, {{"CANSETOFFSET"}, 0},
        {{"SETOFFSET"}, 0},           {{"CANREMOVEALLVAR"}, 0},   {{"REMOVEALLVAR"}, 0},
        {{"CANDECLAREINDB"}, 0},      {{"DECLAREINDB"}, 0},       {{"GETPRINTABLETEXT"}, -2},
        {{"GETNBCOL"}, 5},            {{"GETCOLWIDTH", "0"}, 100}, {{"SETCOLWIDTH", "0", "50"}, 0},
        {{"GETSERIALEXPAND"}, -2},    {{"SETSERIALEXPAND", "x"}, 1}, {{"FOCUSTREE"}, 0},
        {{"GETLINK"}, -2},            {{"COLLAPSEALL"}, 0},       {{"EXPANDALL"}, 0},
        {{"CANEXPAND"}, 0},           {{"EXPAND"}, 0},            {{"COLLAPSE"}, 0},
        {{"GETSYMBOLNAME"}, -2},      {{"HELP"}, 0},              {{"CANEDITPROPERTIES"}, 0},
        {{"EDITPROPERTIES"}, 0},      {{"CANUNDEF"}, 0},          {{"isundef"}, 0},
        {{"SETUNDEF", "on"}, 0},      {{"NOSUCHKEYWORD"}, 0},
    };
    // The count guards the table: a row lost while editing it would otherwise leave a keyword
    // untested without a sign.
    EXPECT_EQ(std::size(cases), 92u); // the 91 keywords and one that is none
    // The rows share one editor and run in order, so what a row sets is there for the next: LOAD
    // reads the k.cfg that SAVE has just written, and GETZOOM finds 100 because SETZOOM was held
    // at that limit when asked for 150.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front());
        std::vector<const char*> argv;
        for (const auto& w : c.words)
            argv.push_back(w.c_str());
        // The arguments are built by hand because Cmd takes an initializer list, which a row's
        // vector cannot supply. Raw does not pump the messages, so that follows separately.
        const std::intptr_t answer = host.Raw(editor, static_cast<int>(argv.size()), argv.data());
        EditorHost::Pump();
        if (c.answer == -2)
            EXPECT_NE(answer, 0);
        else
            EXPECT_EQ(answer, c.answer);
    }
    EXPECT_EQ(host.Text(editor, "getprojectpath"), project);
    EXPECT_EQ(host.Text(editor, "GETLINK"), "");
}

TEST(EditorKeywords, ArgumentsAreReadAsTheHostSendsThem) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    // The add leaves slot 1 selected, which SetUndef needs, since it does nothing while the
    // controller is selected.
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // A leading number counts as on when it is not zero, so " -5" and "7abc" switch on. "on" and
    // "true" do so in either case, and other words, an empty text or a missing argument switch
    // off. The rows alternate between 1 and 0, so each has to change the state left by the one
    // before.
    const struct {
        std::vector<std::string> words;
        int undefined;
    } flags[] = {
        {{"SetUndef", "ON"}, 1},    {{"setundef", "off"}, 0}, {{"SETUNDEF", "on"}, 1},
        {{"SetUndef", "0"}, 0},     {{"SetUndef", " -5"}, 1}, {{"SetUndef", "yes"}, 0},
        {{"SetUndef", "TRUE"}, 1},  {{"SetUndef"}, 0},        {{"SetUndef", "true"}, 1},
        {{"SetUndef", "FALSE"}, 0}, {{"SetUndef", "7abc"}, 1}, {{"SetUndef", ""}, 0},
    };
    for (const auto& c : flags) {
        // One row has no argument, so the size is checked before the second word is read.
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : "(none)");
        std::vector<const char*> argv;
        for (const auto& w : c.words)
            argv.push_back(w.c_str());
        host.Raw(editor, static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(host.Cmd(editor, {"IsUndef"}), c.undefined);
    }
    // Step 0 sets the value and steps 1 and -1 move by 20, within 20 to 100. So 150 gives 100,
    // then 80, then 60; from 30 a step down would be 10 and becomes 20. Step 2 changes nothing.
    // Text that is no number reads as 0 and ends at 20.
    const struct {
        const char* step;
        const char* value;
        int zoom;
    } zooms[] = {{"0", "150", 100}, {"-1", "", 80}, {"  -1", "", 60}, {"0", "30", 30},
                 {"-1", "", 20},    {"1", "", 40},  {"2", "90", 40},  {"0", "x", 20},
                 {"0", "+55", 55},  {"", "", 20}};
    // Each row starts from the zoom the previous one left, so the rows cannot be reordered without
    // new expected values.
    for (const auto& z : zooms) {
        SCOPED_TRACE(std::string(z.step) + " " + z.value);
        host.Cmd(editor, {"SETZOOM", z.step, z.value});
        EXPECT_EQ(host.Cmd(editor, {"GETZOOM"}), z.zoom);
    }
}

} // namespace
