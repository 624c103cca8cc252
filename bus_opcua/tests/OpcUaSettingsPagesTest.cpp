// Parts of the settings dialog that the host cannot reach through the export: the semicolon splitter,
// the advanced page that is never shown, and how the pages follow their size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountView.h"
#include "AdvancedOptionsView.h"
#include "CertificateView.h"
#include "ServerView.h"
#include "platform/MessageBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowManager.h"

namespace {

using platform::HWND;
using platform::Rect;
using platform::WindowManager;

// Empty pieces vanish at the start and in the middle, so "a;;b" gives two pieces, but a semicolon
// at the very end still yields one empty piece: "a;" gives "a" and "". Blanks are kept as they
// stand, so a single space counts as a piece.
TEST(SplitBySemicolon, PiecesAroundTheSemicolons) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {" a ", {" a "}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "b"}},
        {";a", {"a"}},
        {"a;", {"a", ""}},
        {";", {""}},
        {" 10.0.0.1 ; ;10.0.0.2; ", {" 10.0.0.1 ", " ", "10.0.0.2", " "}},
    };
    for (const auto& c : cases) {
        // Puts the input text into the failure message, which the comparison alone would not show.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitBySemicolon(c.text), c.pieces);
    }
}

// Gives each test an empty window manager and one visible parent to create pages under. The
// manager is a single shared instance, so windows left by one test would otherwise still be there
// in the next.
class SettingsPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowManager::Instance().Reset();
        platform::ResetMessageBoxes();
        m_parent = platform::CreateWindowEx(0, "Static", "", platform::WS_POPUP | platform::WS_VISIBLE,
                                            Rect::FromSize(0, 0, 1200, 900), 0, 0);
        // A fatal failure in SetUp makes gtest skip the test body, so no page is created under a
        // parent of 0.
        ASSERT_NE(m_parent, 0);
    }
    // The pages are locals of the test body, so their destructors have already run when the
    // manager is reset here.
    void TearDown() override { WindowManager::Instance().Reset(); }

    static Rect RectOf(HWND hwnd) { return WindowManager::Instance().GetRectInParent(hwnd); }
    // Only the right and bottom edges move, which describes a control that stretches without
    // shifting.
    static Rect Grown(const Rect& r, int dx, int dy) { return {r.left, r.top, r.right + dx, r.bottom + dy}; }
    // Searches the page's direct children and returns the first whose text matches exactly, or 0
    // when none does.
    static HWND GroupBox(HWND page, const std::string& text) {
        for (HWND child : WindowManager::Instance().GetChildren(page))
            if (WindowManager::Instance().GetWindowText(child) == text) return child;
        return 0;
    }

    HWND m_parent = 0;
};

TEST_F(SettingsPageTest, AdvancedPageHoldsItsLimitsInAGridAllAtZero) {
    CAdvancedOptionsView page;
    ASSERT_TRUE(page.Create(m_parent));
    std::vector<std::string> groups;
    std::vector<std::string> names;
    // Would stay true for a grid without properties too; the comparison of names below rules that
    // case out.
    bool allZero = true;
    for (const CPropertyGrid::Group& group : page.Grid().Groups()) {
        groups.push_back(group.name);
        for (const CPropertyGrid::Property& property : group.properties) {
            names.push_back(property.name);
            allZero = allZero && property.value == "0";
        }
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"Subscriptions", "MonitoredItems"}));
    EXPECT_EQ(names, (std::vector<std::string>{"MaxSubscriptions", "MaxSubscriptionsPerSession",
                                               "PublishingInterval", "MaxLifeTimeCount", "MinLifeTimeCount",
                                               "MinKeepAliveCount", "MaxKeepAliveCount",
                                               "MaxNotificationsPerPublish", "EnableRetransmissionQueue",
                                               "MaxRetransmissionQueueSize", "MaxEventsPerNode",
                                               "MaxMonitoredItems", "MaxMonitoredItemsPerSubscription",
                                               "SamplingInterval", "QueueSize", "MaxPublishReqPerSession"}));
    EXPECT_TRUE(allZero);
    EXPECT_EQ(page.Grid().GetDlgCtrlID(), 1026);
    // Checked before the page is moved: the grid has to fill the page from its creation on, not
    // only after a resize.
    EXPECT_EQ(RectOf(page.Grid().GetSafeHwnd()), page.GetClientRect());
    page.MoveWindow(Rect::FromSize(0, 0, 700, 600));
    EXPECT_EQ(RectOf(page.Grid().GetSafeHwnd()), Rect::FromSize(0, 0, 700, 600));
}

TEST_F(SettingsPageTest, ServerPageWidensItsTextFieldsAndGroupsOnly) {
    CServerView page;
    page.SetDocument(OpcUaServerConfig::BuildDefault("pw"));
    ASSERT_TRUE(page.Create(m_parent));
    const std::vector<HWND> widening = {
        page.GetDlgItem(CServerView::kAddressId),
        page.GetDlgItem(CServerView::kServerNameId),
        page.GetDlgItem(CServerView::kApplicationUriId),
        page.GetDlgItem(CServerView::kProductUriId),
        GroupBox(page.GetSafeHwnd(), "Endpoint URL"),
        GroupBox(page.GetSafeHwnd(), "Security Check Options"),
    };
    const HWND port = page.GetDlgItem(CServerView::kPortId);
    std::vector<Rect> before;
    for (HWND h : widening)
        before.push_back(RectOf(h));
    const Rect portBefore = RectOf(port);
    const Rect client = page.GetClientRect();
    // The page gains 40 in width and 30 in height, but the listed controls may take only the
    // width: one spanning 10 to 210 must then span 10 to 250, with top and bottom unchanged.
    page.MoveWindow(Rect::FromSize(0, 0, client.Width() + 40, client.Height() + 30));
    for (std::size_t i = 0; i < widening.size(); ++i)
        EXPECT_EQ(RectOf(widening[i]), Grown(before[i], 40, 0)) << i;
    EXPECT_EQ(RectOf(port), portBefore);
}

TEST_F(SettingsPageTest, AccountListAndCertificateGroupGrowInBothDirections) {
    CAccountView accounts;
    ASSERT_TRUE(accounts.Create(m_parent));
    CCertificateView certificate;
    ASSERT_TRUE(certificate.Create(m_parent));
    const HWND list = accounts.GetDlgItem(CAccountView::kListId);
    const HWND group = GroupBox(certificate.GetSafeHwnd(), "Certificate Information");
    const HWND commonName = certificate.GetDlgItem(CCertificateView::kCommonNameId);
    const Rect listBefore = RectOf(list);
    const Rect groupBefore = RectOf(group);
    const Rect editBefore = RectOf(commonName);
    // The casts give both pointers the one type the braced list needs. Each page grows relative to
    // its own client area, so the same 25 by 15 is expected of both.
    for (platform::Dialog* page :
         {static_cast<platform::Dialog*>(&accounts), static_cast<platform::Dialog*>(&certificate)}) {
        const Rect client = page->GetClientRect();
        page->MoveWindow(Rect::FromSize(0, 0, client.Width() + 25, client.Height() + 15));
    }
    EXPECT_EQ(RectOf(list), Grown(listBefore, 25, 15));
    EXPECT_EQ(RectOf(group), Grown(groupBefore, 25, 15));
    EXPECT_EQ(RectOf(commonName), editBefore);
}

TEST_F(SettingsPageTest, AccountColumnsShareTheListWidthAboveTheWritableColumn) {
    CAccountView page;
    ASSERT_TRUE(page.Create(m_parent));
    page.ShowWindow(platform::SW_SHOW);
    const auto* list = page.Item<platform::ListBox>(CAccountView::kListId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnCount(), 3);
    // The widths are not readable through the list; its picture shows the header's column lines (the
    // last column, 100 wide, ends at the list's right edge).
    const int width = std::max(100, (list->GetClientRect().Width() - 100) / 2);
    const platform::Bitmap picture = WindowManager::Instance().GetWindowPicture(list->GetSafeHwnd());
    // With a client width of 500 the first two columns are 200 wide each, so their lines are
    // expected at x = 200 and x = 400. The pixel at x = 206 must differ, which shows that the
    // match is a line and not the header's plain background.
    const platform::COLORREF line = picture.GetPixel(1 + width - 1, 5);
    EXPECT_EQ(picture.GetPixel(1 + 2 * width - 1, 5), line);
    EXPECT_NE(picture.GetPixel(1 + width + 5, 5), line);
}

} // namespace
