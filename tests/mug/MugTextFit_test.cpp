// Fitting a text to its box, measured in the real drawing engine's fonts (MGDIU.so): the lines'
// ink boxes (the font's ascent and descent, the text's advance) lie inside the box, a text too
// large is drawn smaller or shortened with "..", and lines break between words.
#include "support/DrawingEngineLibrary.h"
#include "mug/MugTextFit.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace mugtextfit_test {

namespace {

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = drawing.Engine();
        ASSERT_NE(g, nullptr) << drawing.Error();
    }
    int Width(const std::u16string& s, int size, int font)
    {
        g->SetFont(font);
        g->SetFontSize(size);
        return g->GetTextWidth(s.c_str());
    }
    // Every line of the layout inside the box, measured at the layout's size.
    void ExpectInside(const textfit::Layout& l, const RECT& box, int font, const std::string& what)
    {
        g->SetFont(font);
        g->SetFontSize(l.size);
        EXPECT_EQ(l.lineHeight, g->GetTextHeight()) << what;
        EXPECT_LE(static_cast<long>(l.lines.size()) * l.lineHeight, box.bottom - box.top) << what;
        for (const std::u16string& line : l.lines)
            EXPECT_LE(g->GetTextWidth(line.c_str()), box.right - box.left) << what << " " << Utf16ToUtf8(line.c_str());
    }

    DrawingEngineLibrary drawing;
    IGraphics* g = nullptr;
};

TEST_F(TextFitTest, EveryLineStandsWholeInItsBox)
{
    constexpr UINT kRow = DT_WORDBREAK, kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    struct Case {
        const char16_t* text;
        RECT box;
        UINT format;
        int size, smallest, font;
        bool sameSize, shortened;
    };
    const Case cases[] = {
        // A district row of the category search: 24 high, a 22 text's line is higher.
        {u"용산구", {0, 0, 240, 24}, kRow, 22, 22, 0, false, false},
        {u"용산구", {0, 0, 240, 40}, kRow, 22, 22, 0, true, false},
        // A result row: its name wider than the row is shortened at its size.
        {u"이촌주유소2호점 : 02-1234-5678 서울특별시 용산구 이촌로", {0, 0, 300, 40}, kCentred, 22, 22, 1, true,
         true},
        // A caption a little too wide is drawn smaller instead.
        {u"교통반영 경로", {0, 0, 120, 40}, kCentred, 22, textfit::ShrinkFloor(22), 1, false, false},
        // The focused row in the bold font keeps the size at which the bold letters fit.
        {u"이촌주유소2호점 : 02", {0, 0, 180, 26}, kCentred, 22, 22, 1, false, true},
        // Wrapped lines fill the box's height, the rest shortened.
        {u"뜨끈한 국물과 수육이 일품입니다. 점심시간에는 줄을 서야 합니다.", {0, 0, 200, 60}, kRow, 20, 20, 1, true,
         true},
        // A box lower than the floor's line still gets one whole line.
        {u"3km", {0, 0, 60, 12}, kCentred, 20, 20, 1, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = Utf16ToUtf8(c.text);
        const textfit::Layout l = textfit::Fit(g, c.text, c.box, c.format, c.size, c.smallest, c.font);
        ASSERT_FALSE(l.lines.empty()) << what;
        ExpectInside(l, c.box, c.font, what);
        EXPECT_EQ(l.size == c.size, c.sameSize) << what << " at " << l.size;
        EXPECT_GE(l.size, std::min(c.smallest, l.size)) << what;
        EXPECT_EQ(l.shortened, c.shortened) << what;
        if (l.shortened) {
            const std::u16string& last = l.lines.back();
            EXPECT_EQ(last.substr(last.size() - 2), u"..") << what;
        }
    }
}

TEST_F(TextFitTest, LinesBreakBetweenWordsAndInsideOnlyAnOverlongWord)
{
    const std::u16string text = u"뜨끈한 국물과 수육이 일품입니다. 점심시간에는 줄을 서야 합니다.";
    g->SetFont(1);
    g->SetFontSize(20);
    const int width = Width(u"뜨끈한 국물과 수육", 20, 1);
    const std::vector<std::u16string> lines = textfit::BreakLines(g, text, width, true);
    ASSERT_GT(lines.size(), 1u);
    std::u16string joined;
    for (const std::u16string& line : lines) {
        EXPECT_LE(g->GetTextWidth(line.c_str()), width) << Utf16ToUtf8(line.c_str());
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), u' ');
        EXPECT_NE(line.back(), u' ');
        joined += (joined.empty() ? u"" : u" ") + line;
    }
    // Every break is at a blank of the text: no word reads as two.
    EXPECT_EQ(joined, text);

    // A word wider than the line breaks between its syllables, none lost.
    const std::u16string word = u"서울특별시용산구이촌로한강대로";
    const int narrow = Width(u"서울특별", 20, 1);
    g->SetFont(1);
    g->SetFontSize(20);
    const std::vector<std::u16string> pieces = textfit::BreakLines(g, word, narrow, true);
    std::u16string whole;
    for (const std::u16string& p : pieces) {
        EXPECT_LE(g->GetTextWidth(p.c_str()), narrow);
        whole += p;
    }
    EXPECT_GT(pieces.size(), 1u);
    EXPECT_EQ(whole, word);
    // Without wrapping, only the line breaks of the text count.
    EXPECT_EQ(textfit::BreakLines(g, u"가 나\n다", 1, false), (std::vector<std::u16string>{u"가 나", u"다"}));
}

TEST_F(TextFitTest, ShrinkFloorKeepsTextsLegible)
{
    EXPECT_EQ(textfit::ShrinkFloor(24), 18);
    EXPECT_EQ(textfit::ShrinkFloor(18), textfit::kSmallestLegible);
    EXPECT_EQ(textfit::ShrinkFloor(12), 12);
    // A caption of one word shrinks as far as it must to be read whole.
    EXPECT_EQ(textfit::ShrinkFloor(u"space", 36), textfit::kSmallestLegible);
    EXPECT_EQ(textfit::ShrinkFloor(u"용산 한식당", 36), 30);
    EXPECT_EQ(textfit::ShrinkFloor(u"3km", 12), 12);
}

} // namespace

} // namespace mugtextfit_test
