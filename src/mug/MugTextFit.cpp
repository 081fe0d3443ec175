#include "mug/MugTextFit.h"

#include "modules/CModules.h"
#include "modules/TextFit.h"

#include <algorithm>

namespace textfit {

namespace {

int Width(IGraphics* g, const std::u16string& s) { return s.empty() ? 0 : g->GetTextWidth(s.c_str()); }

bool EndsWithDots(const std::u16string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, u"..") == 0; }

bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The paragraphs of the text: its parts between line breaks, a carriage return before a break
// dropped.
std::vector<std::u16string> Paragraphs(const std::u16string& text)
{
    std::vector<std::u16string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(u'\n', start);
        std::u16string part = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (!part.empty() && part.back() == u'\r')
            part.pop_back();
        out.push_back(std::move(part));
        if (end == std::u16string::npos)
            return out;
        start = end + 1;
    }
}

// A word wider than the width, broken between its characters into lines that fit (at least one
// character a line); the last piece is left in word.
void BreakWord(IGraphics* g, std::u16string& word, int width, std::vector<std::u16string>& out)
{
    while (word.size() > 1 && Width(g, word) > width) {
        std::size_t n = 1;
        while (n < word.size() && Width(g, word.substr(0, n + 1)) <= width)
            ++n;
        if (n < word.size() && LowSurrogate(word[n]))
            n = n > 1 ? n - 1 : n + 1;
        out.push_back(word.substr(0, n));
        word.erase(0, n);
    }
}

struct Trial {
    int lineHeight = 0;
    std::vector<std::u16string> lines;
    bool fits = false;
};

Trial TryAt(IGraphics* g, const std::u16string& text, int width, int height, bool single, bool wrap, int size,
            int font)
{
    g->SetFont(font);
    g->SetFontSize(size);
    Trial t;
    t.lineHeight = g->GetTextHeight();
    t.lines = single ? std::vector<std::u16string>{text} : BreakLines(g, text, width, wrap);
    // Empty lines at the end hold no letter.
    while (t.lines.size() > 1 && t.lines.back().empty())
        t.lines.pop_back();
    t.fits = static_cast<long>(t.lines.size()) * t.lineHeight <= height;
    for (const std::u16string& line : t.lines)
        t.fits = t.fits && Width(g, line) <= width;
    return t;
}

} // namespace

int ShrinkFloor(int size)
{
    constexpr int kSteps = 6;
    return std::min(size, std::max(kSmallestLegible, size - kSteps));
}

bool OneWord(const char16_t* text)
{
    for (const char16_t* p = text; p && *p; ++p)
        if (*p == u' ' || *p == u'\n')
            return false;
    return true;
}

int ShrinkFloor(const char16_t* text, int size)
{
    return OneWord(text) ? std::min(size, kSmallestLegible) : ShrinkFloor(size);
}

std::vector<std::u16string> BreakLines(IGraphics* g, const std::u16string& text, int width, bool wrap)
{
    std::vector<std::u16string> paragraphs = Paragraphs(text);
    if (!wrap || !g)
        return paragraphs;
    std::vector<std::u16string> out;
    for (const std::u16string& paragraph : paragraphs) {
        if (Width(g, paragraph) <= width) {
            out.push_back(paragraph);
            continue;
        }
        std::u16string line;
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(u' ', start);
            if (end == std::u16string::npos)
                end = paragraph.size();
            std::u16string word = paragraph.substr(start, end - start);
            start = end + 1;
            const std::u16string joined = line.empty() ? word : line + u' ' + word;
            if (Width(g, joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.empty())
                out.push_back(line);
            BreakWord(g, word, width, out);
            line = word;
        }
        out.push_back(line);
    }
    return out;
}

Layout Fit(IGraphics* g, const char16_t* text, const RECT& box, UINT format, int size, int smallest, int font)
{
    Layout layout;
    if (!g || !text || !text[0])
        return layout;
    const std::u16string all = text;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wrap = !single && (format & DT_WORDBREAK) != 0;
    size = std::max(size, kSmallestSize);
    smallest = std::clamp(smallest, kSmallestSize, size);
    int s = size;
    Trial t;
    for (; s >= smallest; --s) {
        t = TryAt(g, all, width, height, single, wrap, s, font);
        if (t.fits) {
            layout.size = s;
            layout.lineHeight = t.lineHeight;
            layout.lines = std::move(t.lines);
            return layout;
        }
        // Below the floor only the height lowers the size further.
        if (s == smallest)
            break;
    }
    // The floor's size, or smaller where the box is too low for one line of it.
    s = smallest;
    while (t.lineHeight > height && s > kSmallestSize)
        t = TryAt(g, all, width, height, single, wrap, --s, font);
    layout.size = s;
    layout.lineHeight = t.lineHeight;
    const std::size_t room =
        t.lineHeight > 0 ? static_cast<std::size_t>(std::max(1, height / t.lineHeight)) : t.lines.size();
    std::vector<std::u16string> lines = std::move(t.lines);
    if (lines.size() > room) {
        // The last line that fits takes the rest of the text, to be shortened.
        std::u16string rest = lines[room - 1];
        for (std::size_t i = room; i < lines.size(); ++i)
            rest += u' ' + lines[i];
        lines.resize(room);
        lines.back() = rest;
        layout.shortened = true;
    }
    for (std::u16string& line : lines) {
        if (Width(g, line) <= width)
            continue;
        line = ShortenWithDots(g, line, width);
        layout.shortened = true;
    }
    if (layout.shortened && !lines.empty() && !EndsWithDots(lines.back())) {
        // A text cut after a whole line still shows that it goes on.
        const std::u16string dotted = lines.back() + u"..";
        lines.back() = Width(g, dotted) <= width ? dotted : ShortenWithDots(g, dotted, width);
    }
    layout.lines = std::move(lines);
    return layout;
}

int DrawInBox(IGraphics* g, const char16_t* text, const RECT& box, UINT format, int size, int smallest, int font)
{
    if (!g || !text || !text[0] || box.right <= box.left || box.bottom <= box.top)
        return 0;
    const Layout layout = Fit(g, text, box, format, size, smallest, font);
    std::u16string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        joined += (i ? u"\n" : u"") + layout.lines[i];
    if (joined.empty())
        return 0;
    // Fit left the engine at the layout's font and size. Every line already fits: the engine
    // breaks none of them again. Lines that may wrap are centred in the box's height here when
    // the format asks for it (the engine centres one single line only).
    RECT at = box;
    if ((format & DT_VCENTER) && !(format & DT_SINGLELINE)) {
        const int block = static_cast<int>(layout.lines.size()) * layout.lineHeight;
        at.top += std::max(0, (static_cast<int>(box.bottom - box.top) - block) / 2);
        format &= ~UINT{DT_VCENTER};
    }
    g->DrawTextInRect(joined.c_str(), at.left, at.top, at.right, at.bottom, format, 0, 0);
    return layout.size;
}

int FittingSize(const char16_t* text, int width, int largest, int smallest)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || !text)
        return smallest;
    for (int size = largest; size > smallest; --size) {
        g->SetFont(0);
        g->SetFontSize(size);
        if (g->GetTextWidth(text) <= width)
            return size;
    }
    return smallest;
}

} // namespace textfit
