// The unified search's keyword, read apart: near, station, lot-number and area keywords, the
// digits of an all-digit keyword and the lone initial consonant.
#include "menus/search/UnityKeyword.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using K = UnityKeywordKind;

TEST(UnityKeyword, KeywordsWithABlankAreClassified)
{
    struct Case {
        const char16_t* keyword;
        K kind;
        const char16_t* category; // Near and Station
        const char16_t* area;     // LotNumber
        WORD main, sub;
        BYTE lotKind;
    };
    const Case cases[] = {
        {u"용산역", K::None, u"", u"", 0, 0, 0},
        {u":) 안녕", K::Greeting, u"", u"", 0, 0, 0},
        {u":(", K::Greeting, u"", u"", 0, 0, 0},
        {u"주변 주유소", K::Near, u"주유소", u"", 0, 0, 0},
        {u"근처 맛집", K::Near, u"맛집", u"", 0, 0, 0},
        {u"주변 ", K::Near, u"", u"", 0, 0, 0},
        {u"용산역 맛집", K::Station, u"맛집", u"", 0, 0, 0},
        {u"역삼동 123-45", K::LotNumber, u"", u"역삼동", 123, 45, 1},
        {u"역삼동 123", K::LotNumber, u"", u"역삼동", 123, 0xFFFF, 1},
        {u"용문리 산12", K::LotNumber, u"", u"용문리", 12, 0xFFFF, 2},
        {u"효창동 산 12", K::Address, u"", u"", 0, 0, 0}, // a blank after 산: no lot number
        {u"효창동 10000", K::Area, u"", u"", 0, 0, 0},    // five digits: no lot number
        {u"효창동 12-10000", K::Area, u"", u"", 0, 0, 0},
        {u"효창동 9999-1", K::LotNumber, u"", u"효창동", 9999, 1, 1},
        {u"용산구 맛집", K::Area, u"", u"", 0, 0, 0},
        {u"한강 공원", K::Address, u"", u"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.keyword));
        const UnityKeyword k = ClassifyUnityKeyword(c.keyword);
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(k.category, std::u16string(c.category));
        if (c.kind == K::LotNumber) {
            EXPECT_EQ(std::u16string(k.address.szArea), std::u16string(c.area));
            EXPECT_EQ(k.address.wMain, c.main);
            EXPECT_EQ(k.address.wSub, c.sub);
            EXPECT_EQ(k.address.byKind, c.lotKind);
            EXPECT_EQ(k.address.dwValid, 1u);
        } else {
            EXPECT_EQ(k.address.dwValid, 0u);
        }
    }
}

TEST(UnityKeyword, AllDigitKeywordsSplitTheirAreaCode)
{
    struct Case {
        const char16_t* keyword;
        bool digits;
        int area;
        const char16_t* local;
    };
    const Case cases[] = {
        {u"0212345678", true, 2, u"12345678"},
        {u"0311234", true, 31, u"1234"},
        {u"099123456", true, 99, u"123456"}, // not in the table: the screen decides
        {u"123456", true, 0, u"123456"},
        {u"0", true, 0, u"0"},
        {u"02a", false, 0, u""},
        {u"", false, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.keyword));
        PhoneDigits d;
        EXPECT_EQ(SplitPhoneDigits(c.keyword, d), c.digits);
        EXPECT_EQ(d.areaCode, c.area);
        EXPECT_EQ(d.local, std::u16string(c.local));
    }
    PhoneDigits d;
    ASSERT_TRUE(SplitPhoneDigits(u"0123456789012345", d));
    EXPECT_EQ(d.codes[0], 10) << "'0' is code 10";
    EXPECT_EQ(d.codes[1], 1);
    EXPECT_EQ(d.codes[10], 10);
    EXPECT_EQ(d.codes[11], 1) << "twelve codes, the rest dropped";
}

TEST(UnityKeyword, LoneInitialConsonantsAndFixedAroundWords)
{
    EXPECT_TRUE(HasLoneInitialConsonant(u"\u1100 용산"));
    EXPECT_TRUE(HasLoneInitialConsonant(u"용산 ㄱ"));
    EXPECT_FALSE(HasLoneInitialConsonant(u"ㄱㄴ 용산"));
    EXPECT_FALSE(HasLoneInitialConsonant(u"용산"));
    EXPECT_FALSE(HasLoneInitialConsonant(u"가 나"));
    EXPECT_EQ(FixedAroundKind(u"병원"), 3);
    EXPECT_EQ(FixedAroundKind(u"맛집"), 9);
    EXPECT_EQ(FixedAroundKind(u"주유소"), 0);
    EXPECT_EQ(FixedAroundKind(u"테마"), 4);
    EXPECT_EQ(FixedAroundKind(u"약국"), -1);
}

} // namespace
