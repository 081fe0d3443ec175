#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace text_test {

namespace {

std::string u8(const std::u16string& s)
{
    return Utf16ToUtf8(s);
}

// ---- string helpers ----

TEST(Text, CopiesTruncateAndTerminateAtEveryCapacity)
{
    const char16_t* src = u"abcd";
    for (std::size_t cap = 1; cap <= 7; ++cap) {
        char16_t buf[8];
        std::fill(std::begin(buf), std::end(buf), u'#');
        std::size_t n = u16cpy(buf, cap, src);
        std::size_t expected = std::min<std::size_t>(cap - 1, 4);
        EXPECT_EQ(n, expected) << cap;
        EXPECT_EQ(buf[expected], 0) << cap;
        EXPECT_EQ(std::u16string(buf), std::u16string(src).substr(0, expected)) << cap;
        for (std::size_t i = cap; i < 8; ++i) {
            EXPECT_EQ(buf[i], u'#') << "wrote past capacity " << cap;
        }
    }
    char16_t untouched = u'#';
    EXPECT_EQ(u16cpy(&untouched, 0, src), 0u);
    EXPECT_EQ(untouched, u'#');

    char16_t buf[8];
    EXPECT_EQ(u16ncpy(buf, 8, u"abcdef", 3), 3u);
    EXPECT_EQ(std::u16string(buf), u"abc");
    EXPECT_EQ(u16cpy(buf, 8, nullptr), 0u);
    EXPECT_EQ(buf[0], 0);
}

TEST(Text, CatAppendsWithinCapacity)
{
    char16_t buf[6] = u"ab";
    EXPECT_EQ(u16cat(buf, 6, u"cd"), 4u);
    EXPECT_EQ(std::u16string(buf), u"abcd");
    EXPECT_EQ(u16cat(buf, 6, u"efgh"), 5u);
    EXPECT_EQ(std::u16string(buf), u"abcde");
    // A buffer without a terminator is cut to its capacity, never read past it.
    char16_t full[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(u16cat(full, 3, u"q"), 2u);
    EXPECT_EQ(std::u16string(full), u"xy");
}

TEST(Text, ComparesAndSearches)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int cmp;
        int icmp;
    } cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"abc", u"abd", -1, -1},
        {u"ABC", u"abc", -1, 0},
        {u"ab", u"abc", -1, -1},
        {u"Storage", u"STORAGE", 1, 0},
        {u"_", u"a", -1, -1}, // compared in lower case, as the device does
        {nullptr, u"", 0, 0},
        {u"\uD55C", u"a", 1, 1}, // unit values, not signed
    };
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(u16cmp(c.a, c.b)), c.cmp) << u8(c.a ? c.a : u"(null)") << " " << u8(c.b);
        EXPECT_EQ(sign(u16icmp(c.a, c.b)), c.icmp) << u8(c.a ? c.a : u"(null)") << " " << u8(c.b);
        if (c.a) {
            EXPECT_EQ(u16iequal(c.a, c.b), c.icmp == 0) << u8(c.a) << " " << u8(c.b);
        }
    }
    // Equality over whole views: a unit after a zero still counts; only ASCII letters fold.
    EXPECT_FALSE(u16iequal(std::u16string_view(u"ab\0x", 4), u"AB"));
    EXPECT_TRUE(u16iequal(std::u16string_view(u"ab\0x", 4), std::u16string_view(u"AB\0X", 4)));
    EXPECT_FALSE(u16iequal(u"\u00E9", u"\u00C9"));
    EXPECT_EQ(u16ncmp(u"abcx", u"abcy", 3), 0);

    const char16_t* path = u"\\Storage Card\\PeLu\\x.bin";
    EXPECT_EQ(u16chr(path, u'\\'), path);
    EXPECT_EQ(u16rchr(path, u'\\'), path + 18);
    EXPECT_EQ(u16chr(path, u'#'), nullptr);
    EXPECT_EQ(u16chr(path, 0), path + u16len(path));
    EXPECT_EQ(u16str(path, u"PeLu"), path + 14);
    EXPECT_EQ(u16str(path, u"PeLuX"), nullptr);
    EXPECT_EQ(u16str(path, u""), path);
    EXPECT_EQ(u16chr(nullptr, u'a'), nullptr);
    EXPECT_EQ(u16nlen(u"abcdef", 3), 3u);
}

TEST(Text, ParsesIntegersLikeTheDevice)
{
    struct Case {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"42", 42},       {u"  -17x", -17},       {u"+8", 8},
        {u"\t\n5", 5},     {u"abc", 0},            {u"", 0},
        {u"2147483647", INT_MAX}, {u"-2147483648", INT_MIN},
        {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN},
        {u"- 3", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(u16toi(c.text), c.value) << u8(c.text);
    }
    EXPECT_EQ(u16toi(nullptr), 0);
}

// ---- UTF-8 <-> UTF-16 ----

TEST(Text, Utf8RoundTrips)
{
    const char* samples[] = {
        "",
        "plain ASCII",
        "\xEC\x84\x9C\xEC\x9A\xB8 \xEC\x8B\x9C\xEC\xB2\xAD", // 서울 시청
        "\xC2\xA9 \xE2\x82\xAC",                              // two- and three-byte forms
        "\xF0\x9F\x9A\x97 car",                               // a four-byte form: a surrogate pair
        "\xF4\x8F\xBF\xBF",                                   // U+10FFFF
    };
    for (const char* s : samples) {
        std::u16string wide = Utf8ToUtf16(s);
        EXPECT_EQ(Utf16ToUtf8(wide), s);
    }
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x9A\x97"), u"\U0001F697");
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x9A\x97").size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(static_cast<const char16_t*>(nullptr)), "");
}

TEST(Text, InvalidInputBecomesReplacementCharacter)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"a\x80z", u"a\uFFFDz"},                  // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong slash
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x82", u"\uFFFD"},                  // cut at the end: one replacement
        {"\xE2\x82x", u"\uFFFDx"},                // cut before an ASCII byte
        {"\xFF", u"\uFFFD"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)}, // embedded zero kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    }
    // Unpaired surrogates in UTF-16.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a\xD800z")), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

// Each input lies in a heap block of exactly its size, so that a read past its end is seen (by the
// sanitizer, and without it by the characters it would add).
TEST(Text, Cp949ConversionStaysInsideItsInput)
{
    struct Case {
        std::string cp949;
        std::u16string utf16;
    } cases[] = {
        {"\xB0\xA1", u"\uAC00"},            // 가
        {"a\xB0\xA1z", u"a\uAC00z"},
        {"\xA2\xE8", u"\uFFFD\uFFFD"},      // an invalid pair at the very end: on after its first byte
        {"\xA2\xE8" "a", u"\uFFFD\uFFFDa"},
        {"a\xB0", u"a\uFFFD"},               // cut after a lead byte
        {"\xB0\xA1\xB0", u"\uAC00\uFFFD"},
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        const auto block = std::make_unique<char[]>(c.cp949.size());
        std::copy(c.cp949.begin(), c.cp949.end(), block.get());
        EXPECT_EQ(Cp949ToUtf16(std::string_view(block.get(), c.cp949.size())), c.utf16) << c.cp949;
    }
}

TEST(Text, BoundedConversionsNeverSplitACharacter)
{
    // "a" + U+1F697 (two units, four bytes) + "b"
    const std::string utf8 = "a\xF0\x9F\x9A\x97" "b";
    const std::u16string utf16 = u"a\U0001F697b";
    struct Case {
        std::size_t cap;
        std::size_t units;
        std::size_t bytes;
    } cases[] = {
        {1, 0, 0}, {2, 1, 1}, {3, 1, 1}, {4, 3, 1}, {5, 4, 1}, {6, 4, 5}, {7, 4, 6}, {8, 4, 6},
    };
    for (const Case& c : cases) {
        char16_t wide[8];
        std::fill(std::begin(wide), std::end(wide), u'#');
        EXPECT_EQ(Utf8ToUtf16(wide, c.cap, utf8), c.units) << c.cap;
        EXPECT_EQ(std::u16string(wide), utf16.substr(0, c.units)) << c.cap;
        for (std::size_t i = c.cap; i < 8; ++i) {
            EXPECT_EQ(wide[i], u'#') << c.cap;
        }

        char narrow[8];
        std::fill(std::begin(narrow), std::end(narrow), '#');
        EXPECT_EQ(Utf16ToUtf8(narrow, c.cap, utf16), c.bytes) << c.cap;
        EXPECT_EQ(std::string(narrow), utf8.substr(0, c.bytes)) << c.cap;
        for (std::size_t i = c.cap; i < 8; ++i) {
            EXPECT_EQ(narrow[i], '#') << c.cap;
        }
    }
    char16_t none = u'#';
    EXPECT_EQ(Utf8ToUtf16(&none, 0, "abc"), 0u);
    EXPECT_EQ(none, u'#');
}

} // namespace

} // namespace text_test
