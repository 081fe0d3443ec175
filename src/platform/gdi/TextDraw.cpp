// Text: fonts, metrics, DrawText with its layout flags, ExtTextOut and measuring. Glyphs are 1-bit
// masks painted in the text colour; an opaque background fills each line's cell.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontEngine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Next code point of UTF-16 text; unpaired surrogates become U+FFFD.
char32_t NextCodePoint(const std::u16string& s, std::size_t& i)
{
    const char16_t u = s[i++];
    if (u >= 0xD800 && u <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
        const char16_t lo = s[i++];
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (lo - 0xDC00);
    }
    if (u >= 0xD800 && u <= 0xDFFF)
        return 0xFFFD;
    return u;
}

struct FontRef {
    LONG height;
    bool bold;
};

FontRef FontOf(HDC hdc)
{
    return hdc->font ? FontRef{hdc->font->height, hdc->font->bold} : FontRef{-16, false};
}

int TextWidth(FontRef f, const std::u16string& s)
{
    FontEngine& engine = FontEngine::Instance();
    int w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const FontEngine::Glyph* g = engine.GlyphOf(f.height, f.bold, NextCodePoint(s, i));
        if (!g)
            return 0;
        w += g->advance;
    }
    return w;
}

// Paints the text with its cell's top-left at the logical point, inside the logical clip.
void PaintText(HDC hdc, FontRef f, int x, int y, const std::u16string& s, const RECT* logicalClip,
               const int* dx)
{
    FontEngine& engine = FontEngine::Instance();
    const FontEngine::Metrics m = engine.MetricsOf(f.height, f.bold);
    RECT clip = hdc->DeviceClip();
    if (logicalClip) {
        RECT c = *logicalClip;
        OffsetRect(&c, hdc->originX, hdc->originY);
        IntersectRect(&clip, &clip, &c);
    }
    HBITMAP__& bmp = *hdc->bitmap;
    const std::uint32_t ink = bmp.Encode(hdc->textColor);
    int penX = x + hdc->originX;
    const int baseline = y + hdc->originY + m.ascent;
    std::size_t index = 0;
    for (std::size_t i = 0; i < s.size(); ++index) {
        const FontEngine::Glyph* g = engine.GlyphOf(f.height, f.bold, NextCodePoint(s, i));
        if (!g)
            return;
        for (int row = 0; row < g->rows; ++row) {
            const int py = baseline - g->top + row;
            if (py < clip.top || py >= clip.bottom)
                continue;
            for (int col = 0; col < g->width; ++col) {
                const int px = penX + g->left + col;
                if (g->mask[static_cast<std::size_t>(row) * g->width + col] && px >= clip.left &&
                    px < clip.right)
                    bmp.Write(px, py, ink);
            }
        }
        penX += dx ? dx[index] : g->advance;
    }
}

void FillCell(HDC hdc, const RECT& logical, const RECT* logicalClip)
{
    RECT r = logical;
    if (logicalClip && !IntersectRect(&r, &r, logicalClip))
        return;
    HBRUSH brush = CreateSolidBrush(hdc->bkColor);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// Removes the '&' prefix marks: "&&" stays one '&'.
std::u16string StripPrefix(const std::u16string& s)
{
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&')
                out += u'&';
            ++i;
            if (i < s.size() && s[i] != u'&')
                out += s[i];
            continue;
        }
        out += s[i];
    }
    return out;
}

std::vector<std::u16string> SplitParagraphs(const std::u16string& s, bool singleLine)
{
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r' || c == u'\n') {
            if (!singleLine) {
                if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                    ++i;
                lines.emplace_back();
            }
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

// Greedy wrapping at spaces; a word wider than the width breaks between characters.
void Wrap(FontRef f, const std::u16string& para, int width, std::vector<std::u16string>& out)
{
    std::u16string line;
    std::size_t i = 0;
    auto flush = [&] {
        while (!line.empty() && line.back() == u' ')
            line.pop_back();
        out.push_back(line);
        line.clear();
    };
    while (i < para.size()) {
        // Next word with the spaces that follow it.
        std::size_t j = i;
        while (j < para.size() && para[j] != u' ')
            ++j;
        std::size_t k = j;
        while (k < para.size() && para[k] == u' ')
            ++k;
        const std::u16string word = para.substr(i, j - i);
        const std::u16string spaces = para.substr(j, k - j);
        if (TextWidth(f, line + word) <= width || line.empty()) {
            if (TextWidth(f, word) > width && line.empty()) {
                // Break the word between characters.
                std::size_t p = 0;
                while (p < word.size()) {
                    std::size_t n = 1;
                    while (p + n < word.size() && TextWidth(f, word.substr(p, n + 1)) <= width)
                        ++n;
                    line = word.substr(p, n);
                    p += n;
                    if (p < word.size())
                        flush();
                }
            } else {
                line += word;
            }
            line += spaces;
            i = k;
        } else {
            flush();
        }
    }
    flush();
}

std::u16string Ellipsize(FontRef f, const std::u16string& s, int width)
{
    if (TextWidth(f, s) <= width)
        return s;
    std::u16string cut = s;
    while (!cut.empty()) {
        cut.pop_back();
        if (!cut.empty() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF)
            cut.pop_back();
        if (TextWidth(f, cut + u"...") <= width)
            break;
    }
    return cut + u"...";
}

std::u16string TextOf(LPCTSTR text, int count)
{
    if (!text)
        return {};
    std::size_t n = 0;
    if (count < 0)
        while (text[n])
            ++n;
    else
        n = static_cast<std::size_t>(count);
    return std::u16string(text, n);
}

} // namespace

bool GdiLoadFont(const char* path, char* error, std::size_t cap)
{
    FontEngine& engine = FontEngine::Instance();
    const bool ok = engine.Load(path ? path : "");
    if (error && cap > 0) {
        const std::string& e = engine.Error();
        const std::size_t n = std::min(cap - 1, e.size());
        std::memcpy(error, e.data(), n);
        error[n] = '\0';
    }
    return ok;
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return nullptr;
    auto* f = new HFONT__;
    f->height = lf->lfHeight == 0 ? -16 : lf->lfHeight;
    f->bold = lf->lfWeight >= 600;
    return f;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    if (!hdc || !tm || !FontEngine::Instance().Ready())
        return FALSE;
    const FontRef f = FontOf(hdc);
    const FontEngine::Metrics m = FontEngine::Instance().MetricsOf(f.height, f.bold);
    *tm = TEXTMETRIC{m.height, m.ascent, m.descent, m.averageWidth, m.maxWidth};
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, SIZE* size)
{
    if (!hdc || !size || (!text && count != 0) || !FontEngine::Instance().Ready())
        return FALSE;
    const FontRef f = FontOf(hdc);
    const std::u16string s = TextOf(text, count);
    size->cx = TextWidth(f, s);
    size->cy = FontEngine::Instance().MetricsOf(f.height, f.bold).height;
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCTSTR text, UINT count,
                const int* dx)
{
    if (!hdc || !hdc->bitmap || (!text && count != 0) || !FontEngine::Instance().Ready())
        return FALSE;
    const FontRef f = FontOf(hdc);
    const std::u16string s = TextOf(text, static_cast<int>(count));
    const RECT* clip = (options & ETO_CLIPPED) && rc ? rc : nullptr;
    if ((options & ETO_OPAQUE) && rc) {
        FillCell(hdc, *rc, nullptr);
    } else if (hdc->bkMode == OPAQUE) {
        int w = 0;
        if (dx) {
            for (std::size_t i = 0, k = 0; i < s.size(); ++k) {
                NextCodePoint(s, i);
                w += dx[k];
            }
        } else {
            w = TextWidth(f, s);
        }
        const int h = FontEngine::Instance().MetricsOf(f.height, f.bold).height;
        FillCell(hdc, RECT{x, y, x + w, y + h}, clip);
    }
    PaintText(hdc, f, x, y, s, clip, dx);
    return TRUE;
}

int DrawText(HDC hdc, LPCTSTR text, int count, RECT* rc, UINT format)
{
    if (!hdc || !rc || !FontEngine::Instance().Ready())
        return 0;
    const FontRef f = FontOf(hdc);
    const int lineHeight = FontEngine::Instance().MetricsOf(f.height, f.bold).height;
    std::u16string s = TextOf(text, count);
    if (!(format & DT_NOPREFIX))
        s = StripPrefix(s);
    const bool single = (format & DT_SINGLELINE) != 0;
    const int width = rc->right - rc->left;
    std::vector<std::u16string> lines;
    for (const std::u16string& para : SplitParagraphs(s, single)) {
        if ((format & DT_WORDBREAK) && !single)
            Wrap(f, para, std::max(width, 1), lines);
        else
            lines.push_back(para);
    }
    if (format & DT_END_ELLIPSIS)
        for (std::u16string& line : lines)
            line = Ellipsize(f, line, width);
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::u16string& line : lines)
            widest = std::max(widest, TextWidth(f, line));
        rc->right = rc->left + widest;
        rc->bottom = rc->top + total;
        return total;
    }
    if (!hdc->bitmap)
        return 0;
    // Vertical placement applies to single lines only, as on the device.
    int y = rc->top;
    if (single && (format & DT_VCENTER))
        y = (rc->top + rc->bottom - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rc->bottom - lineHeight;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rc;
    for (const std::u16string& line : lines) {
        const int lw = TextWidth(f, line);
        int x = rc->left;
        if (format & DT_CENTER)
            x = rc->left + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - lw;
        if (hdc->bkMode == OPAQUE)
            FillCell(hdc, RECT{x, y, x + lw, y + lineHeight}, clip);
        PaintText(hdc, f, x, y, line, clip, nullptr);
        y += lineHeight;
    }
    return (y - lineHeight * static_cast<int>(lines.size())) - rc->top + total;
}
