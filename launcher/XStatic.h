#pragma once
// A static text control that draws itself: text in its own font and colour, wrapped into lines, drawn
// without flicker through an off-screen context and, when transparent, over whatever its parent painted
// beneath it. It can also fill its background with a gradient or a dropped bitmap file and shrink its
// font to fit; the launcher switches on only transparency. Moving and resizing the control with the right
// button (a rectangle tracker) is not built: nothing switches it on.
//
// Bind it to a dialog's static control with Subclass (or SubclassDlgItem); the control becomes
// owner-drawn and keeps its former static style for the text layout.
#include <platform/ui/Controls.h>
#include <platform/ui/GradientFill.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CxStatic : public platform::Static {
  public:
    CxStatic();
    ~CxStatic() override;

    // Stores the text (also as the window text) and repaints: a transparent control repaints its
    // parent's area one pixel beyond its own, so nothing of the old text stays.
    void SetText(const std::u16string& text);
    const std::u16string& GetText() const { return m_strText; }
    // Draws in a copy of this font from now on.
    void SetFont(const platform::Font& font);
    const std::optional<platform::Font>& GetOwnFont() const { return m_font; }
    void SetTransparent(bool transparent);
    void SetTextColor(platform::COLORREF colour);
    void SetBkColor(platform::COLORREF colour);
    // 0 none, 1 horizontal, any other value vertical; from start (top left) to end (bottom right).
    void SetGradient(int mode, platform::COLORREF start, platform::COLORREF end);
    void SetWordWrap(bool wrap) { m_bWordWrap = wrap; }
    // Shrinks the font (face and weight as given, from height 8) until the lines fit the height.
    void SetAutoFit(const std::string& face, int weight);
    int GetAutoFitHeight() const { return m_nAutoFitHeight; }
    bool HasBitmap() const { return m_bBitmap && m_hBitmap != 0; }
    const std::string& GetBitmapPath() const { return m_strBitmapPath; }

    // Breaks text into lines no wider than width as measured: a CR LF or LF CR pair ends a line, a line
    // too wide breaks at its last blank (which belongs to neither line) or, without one, before the
    // character that does not fit. Every line but one made by a line-end pair holds at least one
    // character, so a character wider than the line stands alone.
    static std::vector<std::u16string> BreakLines(const std::u16string& text, int width,
                                                  const std::function<int(const std::u16string&)>& extent);

  protected:
    void PreSubclassWindow() override;
    platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;
    bool OnEraseBkgnd(platform::DeviceContext& dc) override;
    void OnSize(platform::UINT type, int cx, int cy) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void DrawItem(platform::DrawItemStruct& item) override;

    void DrawTextLines(platform::DeviceContext& dc, const platform::Rect& rect, const std::u16string& text);

  private:
    std::u16string m_strText;
    bool m_bTransparent = false;
    bool m_bAutoFit = false;
    bool m_bWordWrap = true;
    platform::COLORREF m_crText;
    int m_nGradient = 0;
    platform::COLORREF m_crBackground;
    platform::COLORREF m_crGradientEnd;
    platform::COLORREF m_crGradientStart;
    platform::COLORREF m_brushColour; // the solid background brush
    platform::UINT m_dwSavedStyle = 0;
    std::unique_ptr<platform::SystemLibrary> m_imageLibrary;
    platform::GradientFillProc m_pGradientFill = nullptr;
    bool m_bBitmap = false;
    platform::HBITMAP m_hBitmap = 0;
    platform::Size m_bitmapSize;
    std::string m_strBitmapPath;
    bool m_b3DDown = false;
    bool m_b3DText = false;
    std::string m_autoFitFace;
    int m_nAutoFitWeight = platform::FW_NORMAL;
    int m_nAutoFitHeight = 8;
    std::optional<platform::Font> m_font;
    bool m_bHover = false;
};
