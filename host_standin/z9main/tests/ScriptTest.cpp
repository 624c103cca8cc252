// "Z9Main script" run as a separate process: every answer is one line, bad lines are answered with
// errors and the script goes on, and the verbs reach the plug-ins and stand-ins as the host does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostProcess.h"
#include "ScanPeer.h"
#include "platform/Socket.h"

using nlohmann::json;

namespace {

// A new folder for one test, removed with all it holds when the object goes out of scope.
class TempDir {
  public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "z9main_test_XXXXXX").string();
        // mkdtemp() replaces the X's in t itself, so the path is taken only afterwards; when it
        // fails, the path stays empty.
        if (mkdtemp(t.data())) m_path = t;
    }
    ~TempDir() {
        // With an error code remove_all() reports failures instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

// True only for an answer that says "ok": false and whose error text contains part. A missing "ok"
// counts as true here, so a malformed answer is not taken for an error.
bool IsError(const json& answer, const std::string& part) {
    return answer.is_object() && answer.value("ok", true) == false &&
           answer.value("error", "").find(part) != std::string::npos;
}

class ScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(host.Started()); }
    // The script must still end with 0 after all the refused verbs of a test: errors in single
    // lines do not change the exit code.
    void TearDown() override { EXPECT_EQ(host.Wait(), 0) << host.Errors(); }
    // For verbs that must succeed. A verb without a result gives null, so it can be called for its
    // effect alone.
    json Ok(const json& line) {
        const json answer = host.Ask(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << line.dump() << " -> " << answer.dump();
        return answer.is_object() && answer.contains("result") ? answer["result"] : json();
    }
    // Declared before host and therefore destroyed after it: the process has ended before its
    // folder is removed.
    TempDir dir;
    HostProcess host{{"script"}};
};

TEST_F(ScriptTest, BadLinesAreAnsweredWithErrorsAndTheScriptGoesOn) {
    const json plain = Ok({"window.plain", 7})["window"];
    ASSERT_TRUE(plain.is_number_integer());
    // The lines are raw text because some are not JSON at all and could not be passed to Ask().
    // The window made above gives the later cases a valid handle, so that they fail on the
    // argument meant and not on the handle. The last case nests 100000 lists and must be refused
    // by an answer, not by a crash of the parser.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"not json", "not JSON"},
        {"{\"verb\": 1}", "JSON list"},
        {"[]", "JSON list"},
        {"[5, 1]", "JSON list"},
        {"[\"nope\"]", "unknown verb \"nope\""},
        {"[\"advance\", \"x\"]", "argument 1 of \"advance\" must be an integer"},
        {"[\"advance\", 1.5]", "must be an integer"},
        {"[\"advance\"]", "\"advance\" takes 1 argument"},
        {"[\"advance\", -1]", "must be 0 to"},
        {"[\"window.info\", 99999999]", "is no window handle"},
        {"[\"send\", 99999999, 0, 0, 0]", "is no window handle"},
        {"[\"send\", " + plain.dump() + ", 13, 100, 1]", "parameters are addresses"}, // WM_GETTEXT
        {"[\"cmd\", " + plain.dump() + ", \"PreTranslateMessage\", \"4096\"]", "record's address"},
        {"[\"key\", " + plain.dump() + ", 65, \"sideways\"]", "\"down\", \"up\" or \"char\""},
        {"[\"key\", " + plain.dump() + ", 65, \"down\", [\"meta\"]]", "modifier"},
        {"[\"focus.pane\", " + plain.dump() + ", 10000]", "names no pane"},
        {"[\"clipboard.set\", \"Q7CF_TEST\", \"\\u0100\"]", "above U+00FF"},
        {"[\"plugin.load\", \"../Q7BusMTSH\"]", "no library name"},
        {"[\"plugin.unload\", \"Q7BusMTSH\"]", "not loaded"},
        {"[\"bus\", \"NoSuchPlugin\", 0, \"\", 0, null]", "cannot be loaded"},
        {"[\"dialog.script\", 1002, [[\"fly\"]]]", "holds an action"},
        {"[\"msgbox.answer\", \"perhaps\"]", "is no button"},
        {"[\"gdi.fail\", \"Q7GDI_Nothing\", 1]", "no export of Q7GDI"},
        {"[\"db.fail\", \"Q7DB_Nothing\", null, 1]", "no Q7DB_ function"},
        {"[\"picture\", " + plain.dump() + ", \"/no/such/folder/x.png\"]", "cannot write"},
        {"[\"dialog.script\", 1, [" + std::string(100000, '[') + std::string(100000, ']') + "]]", "nests"},
    };
    for (const auto& c : cases) {
        // Parsed without exceptions: an empty or broken answer becomes a discarded value, which
        // IsError() rejects, and the loop goes on to the next case.
        const json answer = json::parse(host.AskLine(c.line), nullptr, false);
        EXPECT_TRUE(IsError(answer, c.error)) << c.line << " -> " << answer.dump();
    }
    // Blank and comment lines get no answer: the next answer is that of the next verb.
    host.Write("\n   \n# a comment\n");
    // Had one of the three lines been answered, that answer would be read here in place of this
    // one. Null means that no pane has the focus yet; after the focus verb it is pane 7, the
    // number the window was made with.
    EXPECT_EQ(Ok({"focus.which", plain}), json());
    Ok({"focus", plain});
    EXPECT_EQ(Ok({"focus.which", plain}), 7);
}

TEST_F(ScriptTest, WindowsHandlesAndNotificationsAsTheHostSeesThem) {
    // Set before the child is made, since the child takes the whole client area: 640 by 480 is
    // found again in its client rectangle below.
    Ok({"main.size", 640, 480});
    const json plain = Ok({"window.plain", 12})["window"];
    const json info = Ok({"window.info", plain});
    EXPECT_EQ(info["class"], "Z9MainPlainChild");
    EXPECT_EQ(info["client"], json::array({0, 0, 640, 480}));
    EXPECT_EQ(info["visible"], true);
    EXPECT_EQ(Ok({"send", plain, 0x000E, 0, 0}), json({{"value", 0}})); // WM_GETTEXTLENGTH of ""
    // Resizing the child changes only its own rectangle, so the new client area is exactly the 100
    // by 50 asked for.
    Ok({"size", plain, 100, 50});
    EXPECT_EQ(Ok({"window.info", plain})["client"], json::array({0, 0, 100, 50}));
    EXPECT_EQ(Ok({"notifications"}), json::array());
    // A destroyed window's handle still passes where the host passes it on, and nowhere else.
    Ok({"editor.close", plain});
    EXPECT_EQ(Ok({"send", plain, 0x000E, 0, 0}), json({{"value", 0}}));
    // The script still knows the handle, so the error says "destroyed" and not "is no window
    // handle", as it does for a number that never was one.
    EXPECT_TRUE(IsError(host.Ask({"size", plain, 1, 1}), "destroyed"));
    EXPECT_TRUE(IsError(host.Ask({"editor.close", plain}), "destroyed"));
}

TEST_F(ScriptTest, BusCommandsReachTheMTSHPlugin) {
    // No plugin.load comes first: the bus verb loads the plug-in when it is needed. The null at
    // the end passes no text buffer, and so "text" comes back null, while the empty buffer of the
    // next call comes back as "".
    const json name = Ok({"bus", "Q7BusMTSH", 0, "", 0, nullptr});
    EXPECT_EQ(name["handled"], 1);
    EXPECT_EQ(name["resultText"], "MTSH");
    EXPECT_EQ(name["text"], json());
    const json master = Ok({"bus", "Q7BusMTSH", 13, "2\t1", -1, ""});
    EXPECT_EQ(master["resultText"], "2\t1\t#F=-1");
    EXPECT_EQ(master["text"], "");
    // A number answers without a text; a buffer comes back as the plug-in left it.
    const json count = Ok({"bus", "Q7BusMTSH", 5, "4\t3\tName=Pump\tOutput=1", 0, "abc"});
    // Only the sign is checked, so the test does not depend on the exact number.
    EXPECT_GT(count["value"].get<int>(), 0);
    EXPECT_FALSE(count.contains("resultText"));
    EXPECT_EQ(count["text"], "abc");
    // Freed and loaded again inside the process, it answers as before.
    Ok({"plugin.unload", "Q7BusMTSH"});
    // Unloading twice and loading twice are both errors, so a script cannot lose track of whether
    // the plug-in is loaded.
    EXPECT_TRUE(IsError(host.Ask({"plugin.unload", "Q7BusMTSH"}), "not loaded"));
    Ok({"plugin.load", "Q7BusMTSH"});
    EXPECT_TRUE(IsError(host.Ask({"plugin.load", "Q7BusMTSH"}), "loaded already"));
    EXPECT_EQ(Ok({"bus", "Q7BusMTSH", 0, "", 0, nullptr})["resultText"], "MTSH");
}

TEST_F(ScriptTest, DialogScriptsDriveTheModalRunsOfATemplateInOrder) {
    const std::string picture = dir.Path() + "/settings.png";
    // The actions run in this order within one modal run. The list of two ids is a path: the page
    // window 1004 first, then the field 1004 inside it. Control 4242 does not exist, which is
    // noted as an error without stopping the script. The first click on 1 ends the dialog, and the
    // two actions after it show what a script meets then.
    const json script =
        json::array({json::array({"read", 1001}), json::array({"read", 1002}),
                     json::array({"set", 1004, "Plant Server"}), json::array({"read", 1004}),
                     json::array({"click", 4242}), json::array({"read", json::array({1004, 1004})}),
                     json::array({"picture", picture}), json::array({"read", 1010}),
                     json::array({"click", 1}), json::array({"read", 1004}), json::array({"click", 1})});
    Ok({"dialog.script", 1002, script});
    // Without a security policy OK is refused with a message box; the script then runs out: cancelled.
    Ok({"dialog.script", 1002, json::array({json::array({"click", 1}), json::array({"read", 1001})})});
    // The text made here is handed to the settings command below, where it lets OK succeed; the
    // shorter text of the second run lacks a security policy.
    const std::string node = Ok({"bus", "Q7BusOpcUaServ2", 13, "2\t7", -1, ""})["resultText"];
    const json first = Ok({"bus", "Q7BusOpcUaServ2", 23, node, 0, nullptr});
    EXPECT_EQ(first["handled"], 1);
    EXPECT_NE(first["resultText"].get<std::string>().find("Plant Server"), std::string::npos) << first.dump();
    // Takes the second script of the queue, as each run of a template uses up one. The cancelled
    // dialog gives an empty text.
    const json second = Ok({"bus", "Q7BusOpcUaServ2", 23, "2\t7\tSetting=", 0, nullptr});
    EXPECT_EQ(second["resultText"], "");
    Ok({"bus", "Q7BusOpcUaServ2", 23, node, 0, nullptr}); // no script left: cancelled at once

    const json runs = Ok({"dialogs"});
    // Three runs for two scripts: the run that found the queue empty is listed too, with result 2
    // and no reads.
    ASSERT_EQ(runs.size(), 3u) << runs.dump();
    EXPECT_EQ(runs[0]["template"], 1002);
    EXPECT_EQ(runs[0]["caption"], "OPC UA Server");
    EXPECT_EQ(runs[0]["result"], 1);
    const json& reads = runs[0]["reads"];
    // Six reads were scripted and six are listed, the one after the end among them: it gives an
    // invisible control and no error.
    ASSERT_EQ(reads.size(), 6u) << reads.dump();
    EXPECT_EQ(reads[0]["items"], json::array({"Server", "Account", "Certificate"}));
    EXPECT_EQ(reads[0]["selected"], 0);
    EXPECT_EQ(reads[1]["id"], 1002); // the address field of the shown page, not the dialog's id
    EXPECT_EQ(reads[1]["visible"], true);
    EXPECT_EQ(reads[2]["text"], "Plant Server"); // the page's field, not the page window of that id
    EXPECT_EQ(reads[3], reads[2]);
    EXPECT_EQ(reads[4]["checked"], 1);
    EXPECT_EQ(reads[5]["visible"], false); // after the end
    const json& errors = runs[0]["errors"];
    // One error is for the missing control and one for the click after the end.
    ASSERT_EQ(errors.size(), 2u) << errors.dump();
    EXPECT_NE(errors[0].get<std::string>().find("no control 4242"), std::string::npos);
    EXPECT_NE(errors[1].get<std::string>().find("has ended"), std::string::npos);
    EXPECT_EQ(runs[1]["result"], 2);
    EXPECT_EQ(runs[1]["reads"].size(), 1u);
    EXPECT_EQ(runs[2]["result"], 2);
    EXPECT_EQ(runs[2]["reads"], json::array());
    // Only the refused OK of the second run opened a box. No answer had been set for it, so it was
    // answered with 1.
    const json boxes = Ok({"msgboxes"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], json({{"text", "You must choose a 'Security Policy'."},
                              {"caption", "Error"},
                              {"type", 16},
                              {"answer", 1}}));

    std::ifstream png(picture, std::ios::binary);
    char magic[4] = {};
    // A PNG file starts with the byte 0x89 and then the letters "PNG", so the comparison skips the
    // first byte.
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ScriptTest, WizardRunsAsTheHostsNewProjectCommandAndItsNestedDialogComesAfterIt) {
    // Settings: read the controllers, open the information dialog, cancel; the information dialog is
    // driven by a script of its own while the settings dialog waits.
    Ok({"dialog.script", 106,
        json::array(
            {json::array({"read", 1004}), json::array({"click", 1033}), json::array({"click", 1006})})});
    // Scripts are kept by template number, so this one waits until the click on 1033 opens the
    // nested dialog. The action "end" closes it with the result given, here 1, without a click on
    // a button.
    Ok({"dialog.script", 1006, json::array({json::array({"read", 1026}), json::array({"end", 1})})});
    EXPECT_EQ(Ok({"wizard.run", "Line4", dir.Path()}), json({{"value", 2}}));
    EXPECT_EQ(Ok({"wizard.run", "Line5", dir.Path()}), json({{"value", 2}})); // no script: cancelled
    const json runs = Ok({"dialogs"});
    // Two commands but three runs. The order is that of opening: the settings dialog is first
    // although the nested one ended before it.
    ASSERT_EQ(runs.size(), 3u) << runs.dump();
    EXPECT_EQ(runs[0]["template"], 106);
    EXPECT_EQ(runs[0]["caption"], "Settings");
    EXPECT_EQ(runs[0]["result"], 2);
    EXPECT_EQ(runs[0]["reads"][0]["text"], "VX1010");
    EXPECT_EQ(runs[1]["template"], 1006); // opened inside the settings dialog, listed after it
    EXPECT_EQ(runs[1]["result"], 1);
    EXPECT_EQ(runs[1]["reads"][0]["items"][0], "Device: VX1010");
    EXPECT_EQ(runs[1]["reads"][0]["selected"], -1);
    EXPECT_EQ(runs[2]["template"], 106);
    EXPECT_EQ(runs[2]["result"], 2);
    // Cancelling must leave nothing on disk, so the project's folder was never made.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/Line4"));
}

TEST_F(ScriptTest, StandInsAreSetUpAndInspectedThroughTheirVerbs) {
    const std::string project = dir.Path() + "/p";
    Ok({"db.create", project});
    // The project exists already, so making it again is refused.
    EXPECT_TRUE(IsError(host.Ask({"db.create", project}), "no project made"));
    Ok({"db.set", project, 9, "PAC100_1.0"});
    EXPECT_EQ(Ok({"db.get", project, 9}), "PAC100_1.0");
    // A record that was never set reads as null.
    EXPECT_EQ(Ok({"db.get", project, 77}), json());
    EXPECT_EQ(Ok({"db.modified", project}), 0);
    // The failure holds for one call by this module: the first open fails and the second, with
    // nothing else changed, succeeds.
    Ok({"db.fail", "Q7DB_OpenProject", "Z9MAIN", 1});
    EXPECT_TRUE(IsError(host.Ask({"db.open", project}), "no project opens"));
    EXPECT_TRUE(Ok({"db.open", project})["project"].is_number_integer());
    // One connection, not two: the failed open left none behind.
    EXPECT_EQ(Ok({"db.connections", "Z9MAIN"}), 1);
    EXPECT_EQ(Ok({"db.event", project, 1, 2}), json({{"posts", 0}})); // the host's connection names no window
    const json log = Ok({"db.log"});
    ASSERT_GE(log.size(), 4u) << log.dump();
    // Entry 1 is the open that was made to fail, logged with its result 0.
    EXPECT_EQ(log[1].get<std::string>().find("Z9MAIN: Q7DB_OpenProject("), 0u);
    EXPECT_NE(log[1].get<std::string>().find(") -> 0"), std::string::npos);
    // Reading the log empties it, so the next reading shows only later calls.
    EXPECT_EQ(Ok({"db.log"}), json::array());
    Ok({"db.close"});
    EXPECT_EQ(Ok({"db.connections", "Z9MAIN"}), 0);

    EXPECT_EQ(Ok({"gdi.color", 23}), 200);
    Ok({"gdi.setColor", 23, 0x123456});
    // The next reading gives 0, and the one after it the colour set before: the failure is used up
    // and the colour is not lost.
    Ok({"gdi.fail", "Q7GDI_GetColor", 1});
    EXPECT_EQ(Ok({"gdi.color", 23}), 0);
    EXPECT_EQ(Ok({"gdi.color", 23}), 0x123456);
    // The log holds the three readings alone, not the verbs that set the colour or the failure.
    // Values are written in decimal: 0x123456 is 1193046.
    EXPECT_EQ(Ok({"gdi.log"}), json::array({"Q7GDI_GetColor(23) -> 200", "Q7GDI_GetColor(23) -> 0",
                                            "Q7GDI_GetColor(23) -> 1193046"}));
    EXPECT_EQ(Ok({"help.log"}), json::array());

    // Script text is UTF-8, so the two bytes C3 BF stand for one character, which fits in one byte
    // of the clipboard. What is above U+00FF does not fit and is refused.
    Ok({"clipboard.set", "Q7CF_TEST", "a\xC3\xBF\n"}); // U+00FF is the byte 0xFF
    EXPECT_EQ(Ok({"clipboard.get", "Q7CF_TEST"}), "a\xC3\xBF\n");
    EXPECT_EQ(Ok({"clipboard.formats"}), json::array({"Q7CF_TEST"}));
    // A format that is not on the clipboard reads as null, not as an empty text.
    EXPECT_EQ(Ok({"clipboard.get", "CF_TEXT"}), json());
    EXPECT_EQ(Ok({"msgboxes"}), json::array());
}

TEST(ScriptFileTest, AScriptFileIsReadAndOnlyAnswersGoToStandardOutput) {
    TempDir dir;
    const std::string file = dir.Path() + "/s.txt";
    // Of the four lines the comment and the blank one get no answer, and the "\r" before a line
    // end does no harm. That leaves two answers.
    std::ofstream(file) << "# setup\n[\"bus\", \"Q7BusMTSH\", 0, \"\", 0, null]\r\n\n[\"nope\"]\n";
    HostProcess host({"script", file});
    // The code is 0 although the last verb is unknown. Wait() also collects the output, so the
    // lines can be read after the end.
    EXPECT_EQ(host.Wait(), 0);
    const json first = json::parse(host.ReadLine(1000), nullptr, false);
    EXPECT_EQ(first["result"]["resultText"], "MTSH");
    EXPECT_TRUE(IsError(json::parse(host.ReadLine(1000), nullptr, false), "unknown verb"));
    // Empty because there is no third answer, nor any other output.
    EXPECT_EQ(host.ReadLine(100), "");

    HostProcess missing({"script", dir.Path() + "/none.txt"});
    // A script file that cannot be read ends the process with code 2, unlike a bad line within a
    // script.
    EXPECT_EQ(missing.Wait(), 2);
    EXPECT_NE(missing.Errors().find("cannot read"), std::string::npos);
}

TEST_F(ScriptTest, MwVerbsSetValuesAndShowHandlesFailuresAndLog) {
    EXPECT_EQ(Ok({"mw.set", "Pump_On", "TRUE"}), json({{"posts", 0}})) << "nobody subscribed";
    // Names are compared without regard to case: the value set as "Pump_On" is found as "PUMP_ON".
    EXPECT_EQ(Ok({"mw.get", "PUMP_ON"}), "TRUE");
    // Null takes the value away, so reading it gives null again and not an empty text.
    Ok({"mw.set", "Pump_On", nullptr});
    EXPECT_EQ(Ok({"mw.get", "Pump_On"}), json());
    EXPECT_EQ(Ok({"mw.handles"}), json({{"connections", json::array()},
                                        {"projects", json::array()},
                                        {"subscriptions", 0},
                                        {"transfer", false}}));
    EXPECT_EQ(Ok({"mw.subscriptions"}), json::array());
    EXPECT_EQ(Ok({"mw.posts"}), json::array());
    Ok({"mw.control", "12"});
    Ok({"mw.fail", "Q7MW_FTOpen", 67});
    // A failure can be set only for a function that returns a result, and its code must not be 0.
    EXPECT_TRUE(IsError(host.Ask({"mw.fail", "Q7MW_FTClose"}), "no Q7MW_ function with a result"));
    EXPECT_TRUE(IsError(host.Ask({"mw.fail", "Q7MW_Connect", 0}), "must not be 0"));
    // The verbs that set and read values leave no entries in this log.
    EXPECT_EQ(Ok({"mw.log"}), json::array());
    Ok({"mw.clearFailures"});
    Ok({"mw.reset"});
}

TEST_F(ScriptTest, PeerVerbsServeScanRecordsToAClientOutsideTheHost) {
    // A record may leave out its middle number, which is then 0: the reply expected below is built
    // from 0, 0, "X1010".
    const json started = Ok({"peer.start", "127.0.13.1", {{0, "X1010"}, {1, 7, "X3116"}}});
    ASSERT_TRUE(started.is_object());
    EXPECT_EQ(started["port"], 12024);
    // The first peer still listens on this address. The next two calls use another one, so that
    // they fail on their arguments and not on the address.
    EXPECT_TRUE(IsError(host.Ask({"peer.start", "127.0.13.1", json::array()}), "cannot listen"))
        << "the address is taken";
    EXPECT_TRUE(
        IsError(host.Ask({"peer.start", "127.0.13.2", json::array(), "noSuchFault"}), "no scan fault"));
    EXPECT_TRUE(IsError(host.Ask({"peer.start", "127.0.13.2", {{0}}}), "records"));

    // The length is given because the request contains zero bytes: without it the string would end
    // after the first byte.
    const std::string request("\x3A\x00\x00\x00\x01\x01", 6);
    auto socket = platform::TcpSocket::Connect("127.0.13.1", 12024, 2000);
    ASSERT_TRUE(socket);
    ASSERT_EQ(socket->SendAll(request), platform::SocketError::None);
    std::string reply(4096, '\0');
    std::size_t n = 0;
    ASSERT_EQ(socket->Receive(reply.data(), reply.size(), n, 2000), platform::SocketError::None);
    // Cut to the bytes received, since the comparison covers the whole string.
    reply.resize(n);
    EXPECT_EQ(reply, mw::BuildScanReply({{0, 0, "X1010"}, {1, 7, "X3116"}}, 0, mw::ScanFault::None));
    socket.reset();

    const int peer = started["peer"].get<int>();
    // The peer keeps each request as it came, zero bytes included, and the bytes survive the way
    // through JSON.
    EXPECT_EQ(Ok({"peer.requests", peer}), json::array({std::string("\x3A\x00\x00\x00\x01\x01", 6)}));
    Ok({"peer.stop", peer});
    // A stopped peer's number is no longer valid, so its requests must be read before the stop.
    EXPECT_TRUE(IsError(host.Ask({"peer.requests", peer}), "no running scan peer"));
    // The port is closed as well: a new connection to the same address must fail.
    EXPECT_FALSE(platform::TcpSocket::Connect("127.0.13.1", 12024, 500)) << "stopped";
}

} // namespace
