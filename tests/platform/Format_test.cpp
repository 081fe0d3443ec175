#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string u8(const std::u16string& s)
{
    return Utf16ToUtf8(s);
}

#define EXPECT_FORMAT(expected, ...) EXPECT_EQ(u8(u16format(__VA_ARGS__)), u8(expected))

TEST(Format, FormatsOfTheSystem)
{
    EXPECT_FORMAT(u"[p1.235M v0.500M] 서울", u"[p%.3fM v%.3fM] %s", 1.2345678, 0.5, u"서울");
    EXPECT_FORMAT(u"2024년 03월 09일 토요일", u"%d년 %02d월 %02d일 %s요일", 2024, 3, 9, u"토");
    EXPECT_FORMAT(u"\\Storage Card\\PeLu\\basic6.mug", u"%s\\basic6.mug", u"\\Storage Card\\PeLu");
    EXPECT_FORMAT(u"12.35km", u"%0.2fkm", 12.345);
    EXPECT_FORMAT(u"1,005원", u"%d,%03d원", 1, 5);
    EXPECT_FORMAT(u"[250m]", u"[%dm]", 250);
    EXPECT_FORMAT(u"[3.10km]", u"[%.2fkm]", 3.1);
    EXPECT_FORMAT(u"0012", u"%04d", 12);
    EXPECT_FORMAT(u" 7|       7", u"%2d|%8d", 7, 7);
    EXPECT_FORMAT(u"05", u"%02lu", 5u);
    EXPECT_FORMAT(u"3.141593", u"%3f", 3.14159265);
    EXPECT_FORMAT(u"100%", u"%d%%", 100);
    EXPECT_FORMAT(u"sdcard root = DSK1", u"sdcard root = %s", u"DSK1");
}

TEST(Format, Conversions)
{
    struct Case {
        std::u16string got;
        std::u16string expected;
    } cases[] = {
        {u16format(u"%i|%u|%x|%X|%o", -5, 4000000000u, 255u, 255u, 8u), u"-5|4000000000|ff|FF|10"},
        {u16format(u"%ld|%lu", -7, 4294967295u), u"-7|4294967295"},
        {u16format(u"%lld|%llu", -9000000000LL, 18000000000000000000ULL),
         u"-9000000000|18000000000000000000"},
        {u16format(u"%I64d|%I64u", 1234567890123LL, 5ULL), u"1234567890123|5"},
        {u16format(u"%zu", std::size_t{77}), u"77"},
        {u16format(u"%hd|%hu|%hhd", 70000, 70000, 300), u"4464|4464|44"},
        {u16format(u"%-5d|%+d|% d|%+05d", 3, 3, 3, -3), u"3    |+3| 3|-0003"},
        {u16format(u"%#x|%#o", 255u, 8u), u"0xff|010"},
        {u16format(u"%*d|%-*d|%.*f", 4, 1, 3, 2, 2, 1.005), u"   1|2  |1.00"},
        {u16format(u"%*d", -3, 1), u"1  "},
        {u16format(u"%.1f|%.0f|%.0f|%.2f", 0.25, 0.5, 1.5, 2.675), u"0.2|0|2|2.67"},
        {u16format(u"%e|%E", 12345.678, 0.00012), u"1.234568e+04|1.200000E-04"},
        {u16format(u"%g|%G|%g", 0.0001, 1e20, 100.0), u"0.0001|1E+20|100"},
        {u16format(u"%8.3f|%-8.1f|%08.2f", 3.14159, 2.0, -1.5), u"   3.142|2.0     |-0001.50"},
        {u16format(u"%c%c%lc", u'A', u'한', u'z'), u"A한z"},
        {u16format(u"%hc|%C", 'n', 'm'), u"n|m"},
        {u16format(u"%s|%ls|%ws", u"가", u"나", u"다"), u"가|나|다"},
        {u16format(u"%S|%hs", "narrow", "\xEB\x8F\x84"), u"narrow|도"},
        {u16format(u"%s|%S", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr)),
         u"(null)|(null)"},
        {u16format(u"[%5s][%-5s][%.2s][%05s]", u"ab", u"ab", u"abcd", u"ab"), u"[   ab][ab   ][ab][000ab]"},
        {u16format(u"%p", reinterpret_cast<void*>(std::uintptr_t{0xBEEF})), u"000000000000BEEF"},
        {u16format(u"%q|%", 1), u"%q|%"},
        {u16format(u"a%nb", static_cast<int*>(nullptr)), u"ab"},
        {u16format(u"%s", u"\U0001F697"), u"\U0001F697"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(u8(c.got), u8(c.expected));
    }
}

TEST(Format, PrecisionLimitsTheReadOfAnUnterminatedText)
{
    const char16_t fixed[3] = {u'a', u'b', u'c'}; // no terminator
    EXPECT_EQ(u8(u16format(u"%.3s", fixed)), "abc");
}

TEST(Format, TruncatesAtEveryCapacity)
{
    const std::u16string full = u"id=42 서울";
    for (std::size_t cap = 0; cap <= full.size() + 2; ++cap) {
        char16_t buf[16];
        std::fill(std::begin(buf), std::end(buf), u'#');
        int n = u16snprintf(buf, cap, u"id=%d %s", 42, u"서울");
        if (cap > full.size()) {
            EXPECT_EQ(n, static_cast<int>(full.size())) << cap;
            EXPECT_EQ(std::u16string(buf), full) << cap;
        } else {
            EXPECT_EQ(n, -1) << cap;
            if (cap > 0) {
                EXPECT_EQ(std::u16string(buf), full.substr(0, cap - 1)) << cap;
            }
        }
        for (std::size_t i = cap; i < 16; ++i) {
            EXPECT_EQ(buf[i], u'#') << "wrote past capacity " << cap;
        }
    }
}

TEST(Format, TruncationKeepsSurrogatePairsWhole)
{
    char16_t buf[3];
    EXPECT_EQ(u16snprintf(buf, 3, u"a%s", u"\U0001F697"), -1);
    EXPECT_EQ(std::u16string(buf), u"a");
}

TEST(Format, PrecisionCutsBeforeASurrogatePair)
{
    EXPECT_EQ(u8(u16format(u"[%.1s][%.2s][%.3s]", u"\U0001F697x", u"a\U0001F697", u"a\U0001F697")),
              u8(u"[][a][a\U0001F697]"));
}

TEST(Format, NullBufferOnlyCounts)
{
    EXPECT_EQ(u16snprintf(nullptr, 10, u"id=%d %s", 42, u"서울"), 8);
    EXPECT_EQ(u16snprintf(nullptr, 0, u"%s", u"abc"), 3);
}

TEST(Format, LongResultsAndWideFields)
{
    std::u16string big = u16format(u"%300d|%.200f", 1, 1.0);
    EXPECT_EQ(big.size(), 300u + 1 + 202u);
    EXPECT_EQ(big.substr(295, 6), u"    1|");
    EXPECT_EQ(u16format(nullptr), u"");
}

} // namespace
