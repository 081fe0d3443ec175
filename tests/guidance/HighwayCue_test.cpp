// The facility vocabularies and the prompt texts of a tapped highway row: fee prompts digit by
// digit, position tokens that never hold a 0 unit, detail records whose count bytes claim more
// entries than the lists hold, and texts that do not fit their room.
#include "guidance/HighwayCue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::u16string Token(std::u16string_view units)
{
    return u"ND" + std::u16string(units);
}

struct Detail {
    HighwayItemDetail d{};
    Detail& Position(std::int32_t lon, std::int32_t lat)
    {
        std::memcpy(d.bytes, &lon, 4);
        std::memcpy(d.bytes + 4, &lat, 4);
        return *this;
    }
    // Entry i of list 0 or 1.
    Detail& Entry(int list, int i, std::uint32_t a, std::uint32_t b)
    {
        std::memcpy(d.bytes + (list ? 124 : 48) + 4 * i, &a, 4);
        std::memcpy(d.bytes + (list ? 140 : 64) + 4 * i, &b, 4);
        return *this;
    }
    Detail& Count(int list, BYTE n)
    {
        d.bytes[list ? 156 : 80] = n;
        return *this;
    }
};

TEST(HighwayCue, FacilityVocabularies)
{
    const struct {
        WORD code;
        int index;
        const char16_t* prompt;
        const char16_t* brand;
    } kCases[] = {
        {16513, 4, u"EC00301", u"SK주유소"},   {16514, 5, u"EC00302", u"GS주유소"},
        {16515, 6, u"EC00303", u"SOIL주유소"}, {16516, 7, u"EC00304", u"OilBank주유소"},
        {17921, 10, u"EC00306", u"SK충전소"},  {17922, 11, u"EC00307", u"GS충전소"},
        {17927, 11, u"EC00307", nullptr},      {17923, 12, u"EC00308", u"SOIL충전소"},
        {17924, 13, u"EC00309", u"OilBank"},   {16521, 15, u"EC00300", nullptr},
        {16533, 15, u"EC00300", nullptr},      {4096, 0, nullptr, nullptr},
        {5632, 1, nullptr, nullptr},           {8320, 2, nullptr, nullptr},
        {16512, 3, nullptr, nullptr},          {17536, 8, nullptr, nullptr},
        {17920, 9, nullptr, nullptr},          {42624, 14, nullptr, nullptr},
        {0, 255, nullptr, nullptr},            {16517, 255, nullptr, nullptr},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(HighwayCue::GetFacilityIndex(c.code), c.index) << c.code;
        const char16_t* prompt = HighwayCue::GetFacilityCueName(HighwayCue::GetFacilityIndex(c.code));
        EXPECT_EQ(prompt ? std::u16string(prompt) : u"-", c.prompt ? std::u16string(c.prompt) : u"-") << c.code;
        const char16_t* brand = HighwayCue::GetStationBrandName(c.code);
        EXPECT_EQ(brand ? std::u16string(brand) : u"-", c.brand ? std::u16string(c.brand) : u"-") << c.code;
    }
}

TEST(HighwayCue, PositionTokensHoldNoZeroUnit)
{
    const struct {
        std::int64_t x, y;
        std::u16string units;
    } kCases[] = {
        {45728150, 13504650, {45, 728, 150, 1350, 4650}},
        {45000000, 13500000, {45, 0xFFFF, 0xFFFF, 1350, 0xFFFF}},
        {0, 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
        // y / 10000 = 65536: the number is not 0 but its unit would be.
        {45728150, 655360000, {45, 728, 150, 0xFFFF, 0xFFFF}},
    };
    for (const auto& c : kCases) {
        char16_t token[HighwayCue::kCodeUnits];
        HighwayCue::PositionToken(c.x, c.y, token);
        EXPECT_EQ(std::u16string(token, HighwayCue::kCodeUnits), Token(c.units)) << c.x << "," << c.y;
    }
}

TEST(HighwayCue, FeePromptsDigitByDigit)
{
    const std::u16string kPlace = Token(std::u16string{45, 728, 150, 1350, 4650});
    const struct {
        DWORD fee;
        std::int32_t lon, lat;
        int result;
        std::u16string text;
    } kCases[] = {
        {2900, 0, 0, 1, u"EC00120NM   32NM   29EC00115"},
        {1050, 0, 0, 1, u"EC00120NM   31NM   15EC00115"},
        {12000, 0, 0, 1, u"EC00120NM   41NM   32EC00115"},
        {7, 0, 0, 1, u"EC00120NM    7EC00115"},
        {99999, 0, 0, 1, u"EC00120NM   49NM   39NM   29NM   19NM    9EC00115"},
        {100000, 0, 0, 1, u"EC00120NM00051NM   50EC00115"},
        {2900, 45728150, 13504650, 1, kPlace + u"EC00120NM   32NM   29EC00115"},
        {2900, 45728150, 0, 1, u"EC00120NM   32NM   29EC00115"},  // half a position is none
        {0, 45728150, 13504650, 0, u""},
        {100001, 0, 0, 0, u""},
    };
    for (const auto& c : kCases) {
        const Detail d = Detail().Position(c.lon, c.lat);
        char16_t text[HighwayCue::kFeeCueUnits] = {u'x'};
        EXPECT_EQ(HighwayCue::BuildFeeCue(d.d, c.fee, text, std::size(text)), c.result) << c.fee;
        EXPECT_EQ(std::u16string(text), c.text) << c.fee;
    }
}

TEST(HighwayCue, TheLongestFeeTextFitsItsRoomAndNothingIsWrittenPastASmallerOne)
{
    const Detail d = Detail().Position(45728150, 13504650);
    char16_t text[HighwayCue::kFeeCueUnits + 4];
    // 100000 won with a position: token, EC00120, NM00051, NM   50, EC00115.
    EXPECT_EQ(HighwayCue::BuildFeeCue(d.d, 100000, text, HighwayCue::kFeeCueUnits), 1);
    // 99999 won: five digit prompts.
    ASSERT_EQ(HighwayCue::BuildFeeCue(d.d, 99999, text, HighwayCue::kFeeCueUnits), 1);
    EXPECT_EQ(std::u16string(text).size(), 8 * HighwayCue::kCodeUnits);
    std::fill(std::begin(text), std::end(text), u'#');
    EXPECT_EQ(HighwayCue::BuildFeeCue(d.d, 99999, text, 20), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(text[20], u'#');
}

TEST(HighwayCue, PositionPromptsFromBothListsWithinTheLimit)
{
    const std::u16string kEnd = u"EC00225EC00227";
    const auto T = [](std::uint32_t a, std::uint32_t b) {
        char16_t t[HighwayCue::kCodeUnits];
        HighwayCue::PositionToken(a, b, t);
        return std::u16string(t, HighwayCue::kCodeUnits);
    };
    Detail full;
    for (int list = 0; list < 2; ++list) {
        full.Count(list, 4);
        for (int i = 0; i < 4; ++i)
            full.Entry(list, i, 45000000 + 1000 * (10 * list + i), 13500000 + i);
    }
    std::u16string all;
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < 4; ++i)
            all += T(45000000 + 1000 * (10 * list + i), 13500000 + i);
    // A count byte of 255 reads the four entries the list holds, not the bytes after it.
    Detail claims = full;
    claims.Count(0, 255).Count(1, 200);
    const Detail mixed = Detail()
                             .Count(0, 3)
                             .Entry(0, 0, 0, 0)                    // empty entry
                             .Entry(0, 1, 46000000, 13500000)      // beyond the limit
                             .Entry(0, 2, 0, 13500000)             // a latitude alone is said
                             .Count(1, 1)
                             .Entry(1, 0, 45500000, 13400000);
    const struct {
        const char* name;
        Detail d;
        DWORD limit;
        std::u16string text;
    } kCases[] = {
        {"both lists full", full, 0x7FFFFFFF, all + kEnd},
        {"counts above four", claims, 0x7FFFFFFF, all + kEnd},
        {"empty lists", Detail(), 0x7FFFFFFF, u""},
        {"counted entries that are empty", Detail().Count(0, 4).Count(1, 4), 0x7FFFFFFF, u""},
        {"limit, empty and partial entries", mixed, 45900000, T(0, 13500000) + T(45500000, 13400000) + kEnd},
        {"all beyond the limit", full, 44000000, u""},
    };
    for (const auto& c : kCases) {
        char16_t text[HighwayCue::kPositionCueUnits] = {u'x'};
        EXPECT_EQ(HighwayCue::BuildPositionCue(c.d.d, text, std::size(text), c.limit), static_cast<int>(c.text.size()))
            << c.name;
        EXPECT_EQ(std::u16string(text), c.text) << c.name;
    }
    char16_t small[30];
    std::fill(std::begin(small), std::end(small), u'#');
    EXPECT_EQ(HighwayCue::BuildPositionCue(full.d, small, 29, 0x7FFFFFFF), 0);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(small[29], u'#');
}

}  // namespace
