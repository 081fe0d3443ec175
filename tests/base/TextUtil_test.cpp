#include "base/TextUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace {

TEST(TextUtil, JamoToCompat)
{
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    const Case cases[] = {
        {u"\u1100", u"\u3131"},
        {u"\u1112", u"\u314E"},
        {u"\u1101\u1102\u1103\u1109", u"\u3132\u3134\u3137\u3145"},
        {u"\u1113\uAC00A", u"\u1113\uAC00A"}, // past the table, syllables and ASCII unchanged
        {u"", u""},
    };
    for (const Case& c : cases) {
        char16_t out[16];
        JamoToCompat(c.in.c_str(), out, 16);
        EXPECT_EQ(std::u16string(out), c.out);
    }
    char16_t keep[4] = u"abc";
    JamoToCompat(nullptr, keep, 4);
    EXPECT_EQ(std::u16string(keep), u"abc");
    char16_t small[3];
    JamoToCompat(u"\u1100\u1100\u1100\u1100", small, 3);
    EXPECT_EQ(std::u16string(small), u"\u3131\u3131");
}

TEST(TextUtil, ConvertNwsTextSplitsOnBreakTags)
{
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    const Case cases[] = {
        {u"올림픽대로 정체<br>강변북로 원활", u" 올림픽대로 정체 강변북로 원활"},
        // Letters b and r and lone angle brackets are text, not separators.
        {u"bridge <b> road>", u" bridge <b> road>"},
        {u"<br><br>a<br><br>b<br>", u" a b"},
        {u"<br>", u""},
        {u"one", u" one"},
    };
    for (const Case& c : cases) {
        auto out = ConvertNwsText(c.in.c_str());
        ASSERT_TRUE(out) << std::string(c.in.begin(), c.in.end());
        EXPECT_EQ(std::u16string(out.get()), c.out);
    }
    EXPECT_FALSE(ConvertNwsText(nullptr));
    EXPECT_FALSE(ConvertNwsText(u""));
    std::u16string longest(2047, u'가');
    EXPECT_TRUE(ConvertNwsText(longest.c_str()));
    std::u16string tooLong(2048, u'가');
    EXPECT_FALSE(ConvertNwsText(tooLong.c_str()));
}

TEST(TextUtil, FormatThousands)
{
    struct Case {
        std::int32_t value;
        std::u16string text;
    };
    const Case cases[] = {
        {0, u"0"},           {100, u"100"},       {1000, u"1,000"},      {123456, u"123,456"},
        {1234567, u"1,234,567"}, {12345, u"12,345"}, {2147483647, u"2,147,483,647"}, {-1234, u"-1,234"},
        {-123, u"-123"},     {INT32_MIN, u"-2,147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(FormatThousands(c.value)), c.text) << c.value;
}

// Names sort by their UTF-16 code units: not by code point (a character beyond U+FFFF, whose
// first unit is a surrogate, sorts below U+FF21), not by locale; a shorter text before a longer
// one it begins; a null text as the empty one. std::sort with it gives that order.
TEST(TextUtil, CompareWideStringsOrdersByCodeUnits)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    const Case cases[] = {
        {u"강남", u"강남", 0},
        {u"강남", u"강남역", -1},
        {u"가", u"나", -1},
        {u"Z", u"a", -1},                 // no case folding
        {u"1", u"가", -1},
        {u"\U0001F600", u"\uFF21", -1},   // surrogate unit 0xD83D below 0xFF21
        {u"\uE000", u"\U0001F600", 1},
        {nullptr, u"", 0},
        {nullptr, u"a", -1},
        {u"a", nullptr, 1},
    };
    for (const Case& c : cases) {
        const int r = CompareWideStrings(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? Utf16ToUtf8(c.a) : "null") << " / "
                                             << (c.b ? Utf16ToUtf8(c.b) : "null");
    }
    std::vector<const char16_t*> names = {u"회사", u"강남역", u"Seoul", u"강남", u"\U0001F600", u"\uFF21", u""};
    std::sort(names.begin(), names.end(), [](auto* a, auto* b) { return CompareWideStrings(a, b) < 0; });
    const std::vector<std::u16string> sorted(names.begin(), names.end());
    EXPECT_EQ(sorted,
              (std::vector<std::u16string>{u"", u"Seoul", u"강남", u"강남역", u"회사", u"\U0001F600", u"\uFF21"}));
}

} // namespace
