// The one name matcher of every name search: NFC against the computed Unicode decomposition of
// all 11,172 syllables, a lone initial consonant of either jamo block against every syllable, and
// the folding of blanks and Latin case.
#include "NameMatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"

namespace {

constexpr char16_t kFirstSyllable = 0xAC00;
constexpr int kSyllables = 11172;

// The canonical decomposition of a syllable as Unicode computes it: L V, or L V T.
std::u16string Decomposed(char16_t syllable)
{
    const int s = syllable - kFirstSyllable;
    std::u16string out{static_cast<char16_t>(0x1100 + s / 588), static_cast<char16_t>(0x1161 + s % 588 / 28)};
    if (s % 28 != 0)
        out += static_cast<char16_t>(0x11A7 + s % 28);
    return out;
}

// A syllable and its decomposition are one text for the matcher, as pattern and as name, alone
// and inside a longer text; no syllable matches its neighbour.
TEST(NameMatcher, EverySyllableEqualsItsDecomposition)
{
    int failures = 0;
    for (int i = 0; i < kSyllables && failures < 10; ++i) {
        const char16_t s = static_cast<char16_t>(kFirstSyllable + i);
        const std::u16string precomposed(1, s), decomposed = Decomposed(s);
        const bool ok = NameMatcher(precomposed).Matches(decomposed) && NameMatcher(decomposed).Matches(precomposed) &&
                        NameMatcher(u"역" + decomposed).Matches(u"서울역" + precomposed + u"점") &&
                        NameMatcher::Fold(decomposed) == precomposed &&
                        !NameMatcher(precomposed).Matches(std::u16string(1, static_cast<char16_t>(s ^ 1)));
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "syllable U+" << std::hex << static_cast<int>(s);
        }
    }
}

// A lone initial consonant, typed as U+1100..U+1112 or as its compatibility letter, matches
// exactly the syllables whose initial it is ((s - 0xAC00) / 588), and the consonant itself.
TEST(NameMatcher, ALoneInitialMatchesEverySyllableWithThatInitial)
{
    // The compatibility letters of the 19 initials, from the Unicode tables.
    const char16_t compat[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
                                 0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    for (int initial = 0; initial < 19; ++initial) {
        const char16_t conjoining = static_cast<char16_t>(0x1100 + initial);
        for (char16_t typed : {conjoining, compat[initial]}) {
            const NameMatcher m(std::u16string(1, typed));
            int matched = 0, wrong = 0;
            for (int i = 0; i < kSyllables; ++i) {
                const char16_t s = static_cast<char16_t>(kFirstSyllable + i);
                const bool expected = i / 588 == initial;
                const bool got = m.Matches(std::u16string(1, s));
                matched += got ? 1 : 0;
                wrong += got != expected ? 1 : 0;
                // A name typed in jamo composes first.
                if (i % 97 == 0)
                    wrong += m.Matches(Decomposed(s)) != expected ? 1 : 0;
            }
            EXPECT_EQ(matched, 588) << "initial " << initial << " typed U+" << std::hex << static_cast<int>(typed);
            EXPECT_EQ(wrong, 0) << "initial " << initial << " typed U+" << std::hex << static_cast<int>(typed);
            EXPECT_TRUE(m.Matches(std::u16string(1, conjoining)));
            EXPECT_TRUE(m.Matches(std::u16string(1, compat[initial])));
        }
    }
}

TEST(NameMatcher, FoldsBlanksAndLatinCaseAndMixesInitialsWithSyllables)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* name;
        bool matches;
    };
    const Case cases[] = {
        {u"ㄱㄴ", u"강남", true},
        {u"ㄱㄴ", u"서울 강남역", true},
        {u"ㄱ남", u"강남", true},
        {u"ㄴㄱ", u"강남", false},
        {u"\u1100\u1102", u"강남", true},
        {u"강남 역", u"강남역", true},
        {u"강남역", u"강 남\u3000역", true},
        {u"  ", u"강남", true},
        {u"", u"", true},
        {u"강남", u"", false},
        {u"kt", u"KT 대리점", true},
        {u"Gs칼텍스", u"gS칼텍스 주유소", true},
        {u"CAFE\u0301", u"café", true},     // NFC and case together
        {u"gs", u"ｇｓ", false},            // no compatibility folding
        {u"ㅏ", u"가", false},              // a vowel letter stands for itself only
        {u"강남역", u"강남", false},
        {u"\U0001F600", u"a\U0001F600b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameMatcher(c.pattern).Matches(c.name), c.matches)
            << Utf16ToUtf8(c.pattern) << " in " << Utf16ToUtf8(c.name);

    // A fixed name field of 32 units without a terminator is read to its end and no further.
    char16_t field[34];
    for (int i = 0; i < 32; ++i)
        field[i] = u'가';
    field[30] = u'끝';
    field[32] = u'X';
    field[33] = 0;
    EXPECT_TRUE(NameMatcher(u"ㄲ가").Matches(field, 32));
    EXPECT_FALSE(NameMatcher(u"X").Matches(field, 32));
    EXPECT_FALSE(NameMatcher(u"가").Matches(nullptr, 32));
}

} // namespace
