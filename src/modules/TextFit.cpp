#include "modules/TextFit.h"

#include "platform/Text.h"

namespace {

constexpr std::size_t kMaxFitUnits = 255;

// Shortens text with ".." until fits(width) holds; writes the result to out.
template <typename Fits>
void Shorten(IGraphics* g, char16_t* out, std::size_t outCap, const char16_t* text, Fits fits)
{
    std::size_t n = u16len(text);
    if (n > kMaxFitUnits)
        n = kMaxFitUnits;
    char16_t buffer[kMaxFitUnits + 3];
    for (;;) {
        // ".." alone fits (the callers checked), so the loop ends by n = 0 at the latest.
        --n;
        u16snprintf(buffer, sizeof buffer / sizeof buffer[0], u"%s..", std::u16string(text, n).c_str());
        if (fits(g->GetTextWidth(buffer)) || n == 0)
            break;
    }
    u16cpy(out, outCap, buffer);
}

int Fit(IGraphics* g, int fontSize, COLORREF backColor, int range, char16_t* out, std::size_t outCap,
        const char16_t* text, int fontKind, bool equalFits)
{
    if (!g || !text)
        return 0;
    g->SetTextBackColor(backColor);
    g->SetFont(fontKind);
    g->SetFontSize(fontSize);
    const int textWidth = g->GetTextWidth(text);
    const int dotsWidth = g->GetTextWidth(u"..");
    if (range <= dotsWidth)
        return -1;
    auto fits = [&](int width) { return equalFits ? width <= range : width < range; };
    if (fits(textWidth))
        return 0;
    if (!out || outCap == 0)
        return -1;
    Shorten(g, out, outCap, text, fits);
    return 1;
}

}  // namespace

int FitTextInRange(IGraphics* g, int fontSize, COLORREF backColor, int left, int right, char16_t* out,
                   std::size_t outCap, const char16_t* text, int fontKind)
{
    return Fit(g, fontSize, backColor, right - left, out, outCap, text, fontKind, false);
}

int EllipsizeText(IGraphics* g, int fontSize, COLORREF backColor, int width, char16_t* out, std::size_t outCap,
                  const char16_t* text, int fontKind)
{
    return Fit(g, fontSize, backColor, width, out, outCap, text, fontKind, true);
}

std::u16string ShortenWithDots(IGraphics* g, const std::u16string& text, int width)
{
    if (!g || g->GetTextWidth(text.c_str()) <= width)
        return text;
    if (g->GetTextWidth(u"..") > width)
        return {};
    std::size_t n = text.size();
    for (;;) {
        --n;
        // A surrogate pair is kept whole.
        if (n > 0 && text[n] >= 0xDC00 && text[n] <= 0xDFFF)
            --n;
        std::size_t end = n;
        while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'.'))
            --end;
        const std::u16string shortened = text.substr(0, end) + u"..";
        if (n == 0 || g->GetTextWidth(shortened.c_str()) <= width)
            return shortened;
    }
}

int GetFontSizeForHeight(int left, int top, int right, int bottom)
{
    const int h = bottom - top;
    if (h < 20)
        return 13;
    if (h < 26)
        return 14;
    if (h < 30)
        return 16;
    if (h < 34)
        return 18;
    if (h < 36)
        return 20;
    return 22;
}

int FitFontSize(IGraphics* g, const RECT* rect, int* fontSize, const char16_t* text)
{
    if (!g || !rect || !fontSize)
        return 0;
    g->SetFontSize(*fontSize);
    int width = g->GetTextWidth(text);
    // A text that never fits stops at the smallest size instead of lowering it without end.
    while (rect->right - rect->left < width && *fontSize > kMinFontSize) {
        --*fontSize;
        g->SetFontSize(*fontSize);
        width = g->GetTextWidth(text);
    }
    return width;
}

void DrawNoteBox(IGraphics* g, const RECT* rect)
{
    if (!g || !rect)
        return;
    g->SetColor(1.0f, 1.0f, 0.7f, 0.8f);
    g->FillRect(rect->left, rect->top, rect->right, rect->bottom, 1);
    g->SetLineWidth(0.8f);
    g->SetColor(0.3f, 0.3f, 0.4f, 1.0f);
    g->FillRect(rect->left, rect->top, rect->right, rect->bottom, 0);
}
