// The main window's text routines: every text the program draws itself goes through these boxed
// texts into the drawing engine's current surface. Each sets the engine's text state in one order
// (font kind, text colour, outline colour, size, back colour) and leaves it set.
#include "app/CMainFrame.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"
#include "mug/MugTextFit.h"
#include "platform/Text.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char16_t* kTextDrawScene = u"MapMenu";
constexpr int kCarMarkerGroup = 0;
constexpr int kCarMarkerObject = 37;

void SetTextState(IGraphics* g, COLORREF textColor, COLORREF outlineColor, int fontSize, COLORREF backColor,
                  int font)
{
    g->SetFont(font);
    g->SetTextColor(textColor);
    g->SetTextOutlineColor(outlineColor);
    g->SetFontSize(fontSize);
    g->SetTextBackColor(backColor);
}

} // namespace

void CMainFrame::CopyBounded(char16_t* out, std::size_t units, const char16_t* text)
{
    if (!out || units == 0)
        return;
    std::size_t n = 0;
    while (text && text[n] && n + 1 < units) {
        out[n] = text[n];
        ++n;
    }
    out[n] = 0;
}

// Every boxed text is fitted to its box by the toolkit: drawn smaller (a few sizes at most) or
// shortened with "..", never cut at an edge of the box.
void CMainFrame::DrawTextBox(const char16_t* text, int left, int top, int right, int bottom, COLORREF textColor,
                             COLORREF outlineColor, int fontSize, COLORREF backColor, UINT format, int font)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || right - left < 1 || bottom - top < 1 || !text || !text[0])
        return;
    SetTextState(g, textColor, outlineColor, fontSize, backColor, font);
    textfit::DrawInBox(g, text, RECT{left, top, right, bottom}, format, fontSize,
                       textfit::ShrinkFloor(text, fontSize), font);
}

// The text at its size, shortened with ".." to the box width (a box too low for the size lowers it).
void CMainFrame::DrawTextBoxFit(const char16_t* text, int left, int top, int right, int bottom, COLORREF textColor,
                                COLORREF outlineColor, int fontSize, COLORREF backColor, UINT format, int font)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || right - left < 1 || bottom - top < 1 || !text || !text[0])
        return;
    SetTextState(g, textColor, outlineColor, fontSize, backColor, font);
    // A caption of one word is drawn smaller instead: shortened it would read as another word.
    const int smallest = textfit::OneWord(text) ? std::min(fontSize, textfit::kSmallestLegible) : fontSize;
    textfit::DrawInBox(g, text, RECT{left, top, right, bottom}, format, fontSize, smallest, font);
}

void CMainFrame::DrawTextBoxFit2(const char16_t* text, int left, int top, int right, int bottom, COLORREF textColor,
                                 COLORREF outlineColor, int fontSize, COLORREF backColor, UINT format, int font)
{
    DrawTextBoxFit(text, left, top, right, bottom, textColor, outlineColor, fontSize, backColor, format, font);
}

// Runs of normal and highlighted characters (one flag byte a character), left to right, at the size
// at which the line fits the box's height, as far as whole characters fit its width; a text that
// goes on ends with "..".
void CMainFrame::DrawHighlightedText(const char16_t* text, int left, int top, int right, int bottom,
                                     COLORREF normalColor, COLORREF highlightColor, COLORREF outlineColor,
                                     int fontSize, COLORREF backColor, const BYTE* highlight, UINT format, int font)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || right - left < 1 || bottom - top < 1 || !text || !text[0])
        return;
    const UINT oneLine = format & ~UINT{DT_WORDBREAK};
    const int size = textfit::Fit(g, text, RECT{left, top, right, bottom}, oneLine, fontSize, fontSize, font).size;
    g->SetFont(font);
    g->SetTextOutlineColor(outlineColor);
    g->SetFontSize(size);
    g->SetTextBackColor(backColor);
    const int length = static_cast<int>(u16len(text));
    int fitting = 0;
    while (fitting < length && g->GetTextWidth(text, fitting + 1) <= right - left)
        ++fitting;
    const int dots = fitting < length ? g->GetTextWidth(u"..") : 0;
    while (fitting > 0 && dots > 0 && g->GetTextWidth(text, fitting) + dots > right - left)
        --fitting;
    if (fitting == 0)
        return;
    std::vector<char16_t> run(static_cast<std::size_t>(length) + 1, 0);
    int x = left;
    int start = 0;
    for (int i = 0; i < fitting; ++i) {
        const bool lit = highlight && highlight[i] == 1;
        const bool last = i + 1 == fitting;
        const bool nextLit = !last && highlight && highlight[i + 1] == 1;
        if (!last && nextLit == lit)
            continue;
        const int n = i + 1 - start;
        std::copy(text + start, text + start + n, run.begin());
        run[static_cast<std::size_t>(n)] = 0;
        g->SetTextColor(lit ? highlightColor : normalColor);
        const int width = g->GetTextWidth(run.data());
        g->DrawTextInRect(run.data(), x, top, x + width, bottom, oneLine, 0, 0);
        x += width;
        start = i + 1;
    }
    if (dots > 0) {
        g->SetTextColor(normalColor);
        g->DrawTextInRect(u"..", x, top, x + dots, bottom, oneLine, 0, 0);
    }
}

void CMainFrame::DrawLabelBox(int kind, int x, int y, const char16_t* text)
{
    struct Fill {
        float red, green, blue;
    };
    static constexpr Fill kFills[3] = {{0.898f, 0.988f, 0.896f}, {0.988f, 0.984f, 0.894f}, {0.894f, 0.973f, 0.988f}};
    IGraphics* g = g_Modules.Graphics();
    if (!g || kind < 0 || kind > 2 || !text || !text[0])
        return;
    g->SetFont(1);
    g->SetTextBackColor(0);
    g->SetFontSize(16);
    const int width = g->GetTextWidth(text) + 12;
    int left = x - width / 2;
    if (kind == 1)
        left -= 8;
    const int right = left + width;
    const int top = y - 72;
    const int bottom = top + 28;
    const Fill& f = kFills[kind];
    g->SetDrawColor(f.red, f.green, f.blue, 1.0f);
    g->FillRect(left, top, right, bottom, 1);
    g->SetLineWidth(1.2f);
    g->SetDrawColor(0.0f, 0.0f, 0.0f, 1.0f);
    g->FillRect(left, top, right, bottom, 0);
    g->SetTextColor(0);
    g->DrawTextAt(text, left + 5, top + 6);
}

void CMainFrame::SetCarIconStyle(int colour, BYTE frame)
{
    static constexpr const char16_t* kPictures[9] = {u"icon_car_b", u"icon_car_b_black", u"icon_car_c",
                                                     u"icon_car_c_black", u"icon_car_g", u"icon_car_r",
                                                     u"icon_car_r_black", u"icon_car_y", u"icon_car_y_black"};
    if (colour < 0 || colour > 8)
        return;
    g_MugStage.SetObjectResBitmap(kTextDrawScene, kCarMarkerGroup, kCarMarkerObject, kPictures[colour]);
    g_MugStage.SetObjectImageIndex(kTextDrawScene, kCarMarkerGroup, kCarMarkerObject, frame);
}
