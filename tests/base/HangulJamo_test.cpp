#include "base/HangulJamo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Independent description of the composition, written from the Unicode syllable order with
// compatibility letters: each medial and final as the letters typed for it.
const std::u16string kInitials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
const std::u16string kVowelKeys = u"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅛㅜㅠㅡㅣ";
const std::u16string kMedials[21] = {u"ㅏ", u"ㅐ", u"ㅑ", u"ㅒ", u"ㅓ", u"ㅔ", u"ㅕ",
                                     u"ㅖ", u"ㅗ", u"ㅗㅏ", u"ㅗㅐ", u"ㅗㅣ", u"ㅛ", u"ㅜ",
                                     u"ㅜㅓ", u"ㅜㅔ", u"ㅜㅣ", u"ㅠ", u"ㅡ", u"ㅡㅣ", u"ㅣ"};
const std::u16string kFinals[28] = {u"",   u"ㄱ",  u"ㄲ",  u"ㄱㅅ", u"ㄴ",  u"ㄴㅈ", u"ㄴㅎ",
                                    u"ㄷ", u"ㄹ",  u"ㄹㄱ", u"ㄹㅁ", u"ㄹㅂ", u"ㄹㅅ", u"ㄹㅌ",
                                    u"ㄹㅍ", u"ㄹㅎ", u"ㅁ",  u"ㅂ",  u"ㅂㅅ", u"ㅅ",  u"ㅆ",
                                    u"ㅇ", u"ㅈ",  u"ㅊ",  u"ㅋ",  u"ㅌ",  u"ㅍ",  u"ㅎ"};

std::vector<int> ConsonantKeys(const std::u16string& letters)
{
    std::vector<int> keys;
    for (char16_t c : letters) {
        keys.push_back(161 + static_cast<int>(kInitials.find(c)));
    }
    return keys;
}

std::vector<int> Decompose(char16_t c)
{
    BYTE keys[8] = {};
    int n = CHangulJamo::DecomposeSyllable(c, keys);
    return std::vector<int>(keys, keys + n);
}

TEST(HangulJamo, EverySyllableSplitsIntoTheKeysThatTypeIt)
{
    for (int l = 0; l < 19; ++l) {
        for (int v = 0; v < 21; ++v) {
            for (int t = 0; t < 28; ++t) {
                char16_t c = static_cast<char16_t>(0xAC00 + (l * 21 + v) * 28 + t);
                std::vector<int> expected = {161 + l};
                for (char16_t vowel : kMedials[v]) {
                    expected.push_back(180 + static_cast<int>(kVowelKeys.find(vowel)));
                }
                for (int key : ConsonantKeys(kFinals[t])) {
                    expected.push_back(key);
                }
                ASSERT_EQ(Decompose(c), expected) << "syllable U+" << std::hex << int(c);
            }
        }
    }
}

TEST(HangulJamo, DecomposeEdgeCases)
{
    struct Case {
        char16_t c;
        std::vector<int> keys;
    } cases[] = {
        {u'가', {161, 180}},
        {u'힣', {179, 193, 179}},
        {u'과', {161, 188, 180}},
        {u'갃', {161, 180, 161, 170}},
        {u'A', {'A'}},
        {u'7', {'7'}},
        {u'a', {}},
        {u'ㄱ', {}},
        {char16_t(0xABFF), {}},
        {char16_t(0xD7A4), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decompose(c.c), c.keys) << "U+" << std::hex << int(c.c);
    }
}

TEST(HangulJamo, LookupsAndCompounds)
{
    EXPECT_EQ(CHangulJamo::FinalToInitial(0), 255);
    EXPECT_EQ(CHangulJamo::FinalToInitial(21), 11);
    EXPECT_EQ(CHangulJamo::FinalToInitial(3), 255);
    EXPECT_EQ(CHangulJamo::InitialToFinal(4), 255);
    EXPECT_EQ(CHangulJamo::InitialToFinal(18), 27);
    EXPECT_EQ(CHangulJamo::GetSimpleVowel(13), 20);
    EXPECT_EQ(CHangulJamo::JoinVowel(8, 0), 9);
    EXPECT_EQ(CHangulJamo::JoinVowel(0, 8), 255);
    EXPECT_EQ(CHangulJamo::JoinFinal(8, 1), 9);
    EXPECT_EQ(CHangulJamo::SplitVowel(19), (18 << 8) | 20);
    EXPECT_EQ(CHangulJamo::SplitVowel(0), 65535);
    EXPECT_EQ(CHangulJamo::SplitFinal(18), (17 << 8) | 19);
    EXPECT_EQ(CHangulJamo::SplitFinal(1), 65535);
    // Every split compound joins back to itself.
    for (int v = 0; v < 21; ++v) {
        WORD p = CHangulJamo::SplitVowel(v);
        if (p != 65535) {
            EXPECT_EQ(CHangulJamo::JoinVowel(p >> 8, p & 0xFF), v);
        }
    }
    for (int t = 0; t < 28; ++t) {
        WORD p = CHangulJamo::SplitFinal(t);
        if (p != 65535) {
            EXPECT_EQ(CHangulJamo::JoinFinal(p >> 8, p & 0xFF), t);
        }
    }
}

} // namespace
