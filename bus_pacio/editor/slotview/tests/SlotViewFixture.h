#pragma once
// A slot view in a parent window that records the notifications it receives, with slots whose pictures
// are plain coloured bitmaps of a chosen size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArrModule.h"
#include "BusNode.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowManager.h"

namespace slotview_test {

struct Notification {
    int id;
    unsigned code;
    platform::HWND window;
};

class NotifiedParent : public platform::Window {
  public:
    std::vector<Notification> notifications;

  protected:
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override {
        notifications.push_back({static_cast<int>(platform::LOWORD(wParam)), platform::HIWORD(wParam),
                                 static_cast<platform::HWND>(lParam)});
        return true;
    }
};

inline platform::HBITMAP MakePicture(int width, int height, platform::COLORREF colour,
                                     int bitsPerPixel = 24) {
    return platform::CreateBitmapHandle(
        std::make_unique<platform::Bitmap>(width, height, bitsPerPixel, colour));
}

class SlotViewTest : public ::testing::Test {
  protected:
    // The view's client area is width x height at (0, 0) of a parent window of its own.
    void MakeView(int width, int height) {
        ASSERT_TRUE(parent.CreateEx(0, "SlotViewParent", "", platform::WS_VISIBLE,
                                    {0, 0, width + 20, height + 20}, 0));
        ASSERT_TRUE(view.Create(parent.GetSafeHwnd()));
        view.MoveWindow({0, 0, width, height});
        Pump();
        parent.notifications.clear();
    }
    // Appends a slot with a module node attached to root (slot 0 too, which the editor never attaches:
    // it makes no difference to the view).
    CModule& AddSlot(int width, int height = 80, platform::COLORREF colour = platform::RGB(0, 0, 255),
                     const std::string& name = "M") {
        auto item = std::make_unique<CModule>(name, name + " (status)", name);
        auto module = std::make_unique<CPIOM_Module>();
        CPIOM_Module* node = module.get();
        root.AddChild(std::move(module));
        item->m_pModule.reset(node);
        CModule& added = *item;
        view.InsertSlot(-1, std::move(item));
        if (width > 0) view.SetSlotBitmap(view.GetSlotCount() - 1, MakePicture(width, height, colour));
        return added;
    }
    void AddSlots(int count, int width) {
        for (int i = 0; i < count; ++i)
            AddSlot(width);
    }
    void Pump() { platform::WindowManager::Instance().PumpMessages(); }
    std::vector<unsigned> Codes() const {
        std::vector<unsigned> codes;
        for (const Notification& n : parent.notifications)
            codes.push_back(n.code);
        return codes;
    }
    platform::Bitmap Picture() {
        return platform::WindowManager::Instance().GetWindowPicture(view.GetSafeHwnd());
    }

    void TearDown() override { platform::WindowManager::Instance().Reset(); }

    // The root outlives the view: the view's items own the modules that the root lists.
    CQ7BusNode root;
    NotifiedParent parent;
    CArrModule view;
};

} // namespace slotview_test
