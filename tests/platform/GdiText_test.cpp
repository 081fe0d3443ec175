#include "GdiCanvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace gdi_text_test {

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 128);

HFONT MakeFont(LONG height, LONG weight = FW_NORMAL)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::u16string face = u"NanumGothic";
    face.copy(lf.lfFaceName, face.size());
    return CreateFontIndirect(&lf);
}

SIZE Extent(HDC dc, const char16_t* s)
{
    SIZE sz{};
    EXPECT_TRUE(GetTextExtentPoint32(dc, s, -1, &sz));
    return sz;
}

// Bounding box of the pixels that are not the background; empty when none.
RECT Ink(const GdiCanvas& c)
{
    RECT r{c.width, c.height, 0, 0};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (GetPixel(c.dc, x, y) != kBack) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

class GdiText : public testing::Test {
protected:
    void SetUp() override
    {
        char error[256];
        ASSERT_TRUE(GdiLoadFont(nullptr, error, sizeof error)) << error;
        font = MakeFont(-24);
        old = SelectObject(canvas.dc, font);
        canvas.Fill(kBack);
        SetBkMode(canvas.dc, TRANSPARENT);
        SetTextColor(canvas.dc, kInk);
    }
    void TearDown() override
    {
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
    GdiCanvas canvas{120, 60};
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(GdiText, ExtentsAreSane)
{
    const SIZE ga = Extent(canvas.dc, u"가");
    EXPECT_GE(ga.cx, 16);
    EXPECT_LE(ga.cx, 30);
    EXPECT_GE(ga.cy, 24);
    EXPECT_LE(ga.cy, 36);
    EXPECT_EQ(Extent(canvas.dc, u"가나다").cx, Extent(canvas.dc, u"가").cx + Extent(canvas.dc, u"나다").cx);
    EXPECT_LT(Extent(canvas.dc, u"i").cx, ga.cx);
    EXPECT_EQ(Extent(canvas.dc, u"").cx, 0);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, ga.cy);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);

    const LONG regularWidth = Extent(canvas.dc, u"가나다라").cx;
    HFONT bold = MakeFont(-24, FW_BOLD);
    SelectObject(canvas.dc, bold);
    EXPECT_GE(Extent(canvas.dc, u"가나다라").cx, regularWidth);
    SelectObject(canvas.dc, font);
    DeleteObject(bold);
    HFONT small = MakeFont(-12);
    SelectObject(canvas.dc, small);
    EXPECT_LT(Extent(canvas.dc, u"가").cx, ga.cx);
    SelectObject(canvas.dc, font);
    DeleteObject(small);
}

TEST_F(GdiText, GlyphsAreOneColourWithoutAntiAliasing)
{
    RECT r{0, 0, 120, 60};
    DrawText(canvas.dc, u"한글 Text", -1, &r, DT_SINGLELINE);
    std::set<COLORREF> colours;
    for (COLORREF c : canvas.Pixels())
        colours.insert(c);
    EXPECT_EQ(colours, (std::set<COLORREF>{kBack, kInk}));
}

TEST_F(GdiText, DrawTextPlacement)
{
    const RECT box{10, 5, 110, 55};
    const SIZE ext = Extent(canvas.dc, u"가");
    struct Case {
        const char* name;
        UINT flags;
        int cellLeft, cellTop; // expected cell position of the single character
    };
    const int cx = box.left + (100 - ext.cx) / 2;
    const Case cases[] = {
        {"left top", 0, box.left, box.top},
        {"centre", DT_CENTER, cx, box.top},
        {"right", DT_RIGHT, box.right - ext.cx, box.top},
        {"vcentre", DT_VCENTER | DT_SINGLELINE, box.left, (box.top + box.bottom - ext.cy) / 2},
        {"bottom", DT_BOTTOM | DT_SINGLELINE, box.left, box.bottom - ext.cy},
        {"vcentre needs a single line", DT_VCENTER, box.left, box.top},
        {"centre both", DT_CENTER | DT_VCENTER | DT_SINGLELINE, cx, (box.top + box.bottom - ext.cy) / 2},
    };
    // The ink of the character relative to its cell, measured at the top-left.
    RECT at{0, 0, 120, 60};
    DrawText(canvas.dc, u"가", -1, &at, DT_NOCLIP);
    const RECT ref = Ink(canvas);
    ASSERT_LT(ref.left, ref.right);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        RECT r = box;
        DrawText(canvas.dc, u"가", -1, &r, c.flags);
        const RECT ink = Ink(canvas);
        EXPECT_EQ(ink.left, ref.left + c.cellLeft);
        EXPECT_EQ(ink.top, ref.top + c.cellTop);
    }
}

TEST_F(GdiText, CalcRectWordBreakEllipsisAndPrefix)
{
    const SIZE one = Extent(canvas.dc, u"가나");
    RECT r{0, 0, 1000, 0};
    EXPECT_EQ(DrawText(canvas.dc, u"가나", -1, &r, DT_CALCRECT | DT_SINGLELINE), one.cy);
    EXPECT_EQ(r.right, one.cx);
    EXPECT_EQ(r.bottom, one.cy);

    // Three words in a box that holds one: three lines.
    RECT narrow{0, 0, one.cx + 2, 0};
    EXPECT_EQ(DrawText(canvas.dc, u"가나 가나 가나", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 3 * one.cy);
    // Line breaks count without word breaking, and not on a single line.
    RECT lines{0, 0, 1000, 0};
    EXPECT_EQ(DrawText(canvas.dc, u"가\r\n나\n다", -1, &lines, DT_CALCRECT), 3 * one.cy);
    EXPECT_EQ(DrawText(canvas.dc, u"가\r\n나\n다", -1, &lines, DT_CALCRECT | DT_SINGLELINE), one.cy);
    // A word wider than the box breaks between characters.
    RECT tiny{0, 0, one.cx, 0};
    EXPECT_EQ(DrawText(canvas.dc, u"가나다라마바", -1, &tiny, DT_CALCRECT | DT_WORDBREAK), 3 * one.cy);

    RECT ell{0, 0, one.cx * 2, 0};
    DrawText(canvas.dc, u"가나다라마바사아자차", -1, &ell, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(ell.right, one.cx * 2);
    EXPECT_GT(ell.right, one.cx);

    RECT p1{0, 0, 1000, 0}, p2{0, 0, 1000, 0};
    DrawText(canvas.dc, u"&A", -1, &p1, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p1.right, Extent(canvas.dc, u"A").cx);
    DrawText(canvas.dc, u"&A", -1, &p2, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(p2.right, Extent(canvas.dc, u"&A").cx);
    RECT p3{0, 0, 1000, 0};
    DrawText(canvas.dc, u"A&&B", -1, &p3, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p3.right, Extent(canvas.dc, u"A&B").cx);
}

TEST_F(GdiText, ClippingAndOpaqueBackground)
{
    RECT clip{0, 0, 8, 60};
    DrawText(canvas.dc, u"가나다", -1, &clip, DT_SINGLELINE);
    EXPECT_LE(Ink(canvas).right, 8);

    canvas.Fill(kBack);
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, RGB(0, 255, 0));
    const RECT cell{5, 5, 40, 40};
    ASSERT_TRUE(ExtTextOut(canvas.dc, 5, 5, ETO_OPAQUE, &cell, u"", 0, nullptr));
    EXPECT_EQ(GetPixel(canvas.dc, 39, 39), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 40, 40), kBack);
    canvas.Fill(kBack);
    ASSERT_TRUE(ExtTextOut(canvas.dc, 0, 0, 0, nullptr, u"가", 1, nullptr));
    const SIZE ext = Extent(canvas.dc, u"가");
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0, 255, 0)) << "opaque mode fills the cell";
    EXPECT_EQ(GetPixel(canvas.dc, ext.cx, 0), kBack);
}

TEST(GdiFont, MissingFontIsAnErrorNotACrash)
{
    char error[512];
    EXPECT_FALSE(GdiLoadFont("/nonexistent/NoSuchFont.ttf", error, sizeof error));
    EXPECT_NE(std::string(error).find("not found"), std::string::npos) << error;
    GdiCanvas c(10, 10);
    RECT r{0, 0, 10, 10};
    SIZE sz{};
    EXPECT_EQ(DrawText(c.dc, u"가", -1, &r, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint32(c.dc, u"가", 1, &sz));
    EXPECT_FALSE(ExtTextOut(c.dc, 0, 0, 0, nullptr, u"가", 1, nullptr));
    ASSERT_TRUE(GdiLoadFont(nullptr, error, sizeof error)) << error;
}

} // namespace

} // namespace gdi_text_test
