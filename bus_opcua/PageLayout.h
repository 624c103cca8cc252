#pragma once
// Keeps chosen controls of a page tied to the page's right (and bottom) edge while the page is sized:
// each grows by as much as the page has grown since Start, and shrinks back with it (never below an
// empty width or height).
#include <vector>

#include "platform/ui/Types.h"

class PageLayout {
  public:
    enum class Grow { Width, WidthAndHeight };

    // Takes the page's client size now as the size that the controls' rectangles belong to.
    void Start(platform::HWND page);
    // A control of the page; a handle that is not a window is skipped.
    void Add(platform::HWND control, Grow grow);
    // Every group box of the page.
    void AddGroupBoxes(Grow grow);
    // From the page's WM_SIZE; nothing before Start.
    void Apply(int cx, int cy) const;

  private:
    struct Item {
        platform::HWND control;
        platform::Rect rect;
        Grow grow;
    };
    platform::HWND m_page = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<Item> m_items;
};
