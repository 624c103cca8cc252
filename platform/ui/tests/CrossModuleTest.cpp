/*
 * Checks that a library loaded at run time works with the same window manager, dialog drivers and
 * message box answers as the test itself. The fixture loads the library afresh for a test, which
 * looks up an exported function by name, calls it and then looks for the effect on its own side.
 */
#include "UiTestSupport.h"

#include "platform/MessageBox.h"
#include "platform/Module.h"
#include "platform/ui/RunningDialog.h"

namespace platform::test {
namespace {

class CrossModuleTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        module = Library::Load(Q7_TEST_MODULE);
        ASSERT_NE(module, nullptr) << Q7_TEST_MODULE;
    }
    std::unique_ptr<Library> module;
};

TEST_F(CrossModuleTest, ALibraryLoadedLocallySharesTheProcesssWindowManager) {
    std::vector<Received> log;
    Recorder frame(log, {WM_COMMAND});
    ASSERT_TRUE(frame.Make({0, 0, 200, 100}));
    // The type given to Get has to match the exported function exactly, since a lookup by name
    // cannot check it.
    auto createLabel = module->Get<HWND (*)(HWND, const char*)>("TestModuleCreateLabel");
    auto count = module->Get<std::size_t (*)()>("TestModuleWindowCount");
    ASSERT_NE(createLabel, nullptr);
    ASSERT_NE(count, nullptr);
    const HWND label = createLabel(frame.GetSafeHwnd(), "made there");
    ASSERT_NE(label, 0);
    EXPECT_EQ(wm.GetParent(label), frame.GetSafeHwnd());
    EXPECT_EQ(wm.GetWindowText(label), "made there") << "its object answers our messages";
    // Equal counts show one shared table of windows; a second manager inside the library would not
    // know the frame.
    EXPECT_EQ(count(), wm.WindowCount());
    frame.DestroyWindow(); // the label's object, made in the library, deletes itself there
    EXPECT_FALSE(wm.IsWindow(label));
}

TEST_F(CrossModuleTest, ADialogOfTheLibraryRunsUnderTheTestsDriver) {
    auto run = module->Get<int (*)(HWND)>("TestModuleRunDialog");
    ASSERT_NE(run, nullptr);
    std::string caption;
    wm.SetDialogDriver(4242, [&](RunningDialog& d) {
        caption = d.Caption();
        d.Type(1, "typed here");
        // Enter presses the default button, which is why the library's function returns IDOK.
        d.PressEnter();
    });
    EXPECT_EQ(run(0), IDOK);
    EXPECT_EQ(caption, "From the module");
}

TEST_F(CrossModuleTest, AMessageBoxOfTheLibraryReachesTheTestsResponder) {
    auto box = module->Get<int (*)(HWND, const char*)>("TestModuleMessageBox");
    ASSERT_NE(box, nullptr);
    // Clears earlier records and answers, so that exactly one record can be expected below.
    ResetMessageBoxes();
    QueueMessageBoxAnswers({IDNO});
    EXPECT_EQ(box(0, "asked there"), IDNO);
    const auto records = GetMessageBoxRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "asked there");
    EXPECT_EQ(records[0].caption, "Module");
    ResetMessageBoxes();
}

} // namespace
} // namespace platform::test
