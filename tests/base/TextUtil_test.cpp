#include "base/TextUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

} // namespace
