#include "modules/TextFit.h"

#include <gtest/gtest.h>

#include "fakes/FakeGraphics.h"
#include "platform/Text.h"

// FakeGraphics measures 10 px per character: ".." is 20 px wide.

TEST(TextFit, FitTextInRangeAndEllipsizeText)
{
    const struct {
        int range;
        const char16_t* text;
        int wantRange, wantEllipsize;           // results of FitTextInRange and EllipsizeText
        const char16_t *outRange, *outEllipsize; // their outputs (u"-" = untouched)
    } cases[] = {
        {100, u"가나다라", 0, 0, u"-", u"-"},             // 40 < 100: fits
        {40, u"가나다라", 1, 0, u"가..", u"-"},          // equal width fits only the width form
        {35, u"가나다라", 1, 1, u"가..", u"가.."},
        {30, u"가나다라", 1, 1, u"..", u"가.."},         // "가.." is 30: equal fits the width form only
        {29, u"가나다라", 1, 1, u"..", u".."},
        {20, u"가나다라", -1, -1, u"-", u"-"},           // not even ".."
        {5, u"", -1, -1, u"-", u"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << Utf16ToUtf8(c.text));
        FakeGraphics g;
        char16_t out[64] = u"-";
        EXPECT_EQ(FitTextInRange(&g, 16, 0x123456, 10, 10 + c.range, out, 64, c.text, 1), c.wantRange);
        EXPECT_EQ(Utf16ToUtf8(out), Utf16ToUtf8(c.outRange));
        EXPECT_EQ(g.fontSize, 16);
        EXPECT_EQ(g.fontKind, 1);
        EXPECT_EQ(g.backColor, 0x123456u);
        u16cpy(out, 64, u"-");
        EXPECT_EQ(EllipsizeText(&g, 16, 0, c.range, out, 64, c.text, 1), c.wantEllipsize);
        EXPECT_EQ(Utf16ToUtf8(out), Utf16ToUtf8(c.outEllipsize));
    }
    FakeGraphics g;
    char16_t out[4] = u"-";
    EXPECT_EQ(FitTextInRange(&g, 16, 0, 0, 100, out, 4, nullptr, 1), 0);
    // A small output buffer is never overrun.
    EXPECT_EQ(FitTextInRange(&g, 16, 0, 0, 90, out, 4, u"가나다라마바사아자차", 1), 1);
    EXPECT_EQ(Utf16ToUtf8(out), "가나다");
}

TEST(TextFit, LongTextIsCutAt255Units)
{
    FakeGraphics g;
    const std::u16string text(400, u'x');
    char16_t out[300];
    EXPECT_EQ(FitTextInRange(&g, 16, 0, 0, 3000, out, 300, text.c_str(), 1), 1);
    EXPECT_EQ(u16len(out), 256u);  // 254 units and ".." (2550 px would not be narrower)
}

TEST(TextFit, GetFontSizeForHeight)
{
    const int heights[] = {19, 20, 25, 26, 29, 30, 33, 34, 35, 36};
    const int sizes[] = {13, 14, 14, 16, 16, 18, 18, 20, 20, 22};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(GetFontSizeForHeight(0, 100, 50, 100 + heights[i]), sizes[i]) << heights[i];
}

TEST(TextFit, FitFontSize)
{
    FakeGraphics g;
    RECT rect{0, 0, 50, 20};
    int size = 20;
    // FakeGraphics widths do not depend on the size: a text that never fits stops at the floor.
    EXPECT_EQ(FitFontSize(&g, &rect, &size, u"가나다라마바"), 60);
    EXPECT_EQ(size, kMinFontSize);
    EXPECT_EQ(g.fontSize, kMinFontSize);
    size = 20;
    EXPECT_EQ(FitFontSize(&g, &rect, &size, u"가나"), 20);
    EXPECT_EQ(size, 20);
}

TEST(TextFit, DrawNoteBox)
{
    FakeGraphics g;
    const RECT rect{10, 20, 110, 70};
    DrawNoteBox(&g, &rect);
    const std::vector<std::string> want = {
        "SetColor(1.00,1.00,0.70,0.80)", "FillRect(10,20,110,70,1)", "SetLineWidth(0.80)",
        "SetColor(0.30,0.30,0.40,1.00)", "FillRect(10,20,110,70,0)",
    };
    EXPECT_EQ(g.calls(), want);
}
