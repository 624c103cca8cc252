#pragma once
// A clean window manager, clipboard and drag and drop per test.
#include <gtest/gtest.h>

#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/WindowManager.h"

class OleTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        platform::WindowManager::Instance().Reset();
        platform::Clipboard::Instance().Reset();
        platform::ResetDragDrop();
    }
    platform::WindowManager& wm = platform::WindowManager::Instance();
};
