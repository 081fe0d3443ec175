#include "base/HangulJamo.h"

namespace {

constexpr BYTE kVowelKeys[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 17, 18, 20};

constexpr BYTE kInitialToFinal[19] = {1,  2,  4,  7,  255, 8,  16, 17, 255, 19,
                                      20, 21, 22, 255, 23, 24, 25, 26, 27};

struct Compound {
    BYTE compound;
    BYTE first;
    BYTE second;
};

constexpr Compound kCompoundVowels[7] = {
    {9, 8, 0}, {10, 8, 1}, {11, 8, 20}, {14, 13, 4}, {15, 13, 5}, {16, 13, 20}, {19, 18, 20},
};

constexpr Compound kCompoundFinals[11] = {
    {3, 1, 19},  {5, 4, 22},   {6, 4, 27},   {9, 8, 1},    {10, 8, 16},  {11, 8, 17},
    {12, 8, 19}, {13, 8, 25},  {14, 8, 26},  {15, 8, 27},  {18, 17, 19},
};

template <std::size_t N>
WORD SplitCompound(const Compound (&table)[N], int compound)
{
    for (const Compound& c : table) {
        if (c.compound == compound) {
            return static_cast<WORD>(c.first << 8 | c.second);
        }
    }
    return 65535;
}

template <std::size_t N>
BYTE Join(const Compound (&table)[N], int first, int second)
{
    for (const Compound& c : table) {
        if (c.first == first && c.second == second) {
            return c.compound;
        }
    }
    return 255;
}

// Vowel key of a simple medial; the tables guarantee one for every part of a compound.
BYTE VowelKey(int medial)
{
    for (int k = 0; k < 14; ++k) {
        if (kVowelKeys[k] == medial) {
            return static_cast<BYTE>(CHangulJamo::KEY_VOWEL_BASE + k);
        }
    }
    return CHangulJamo::KEY_NONE;
}

BYTE FinalKey(int final)
{
    BYTE initial = CHangulJamo::FinalToInitial(final);
    return initial == 255 ? CHangulJamo::KEY_NONE : static_cast<BYTE>(CHangulJamo::KEY_INITIAL_BASE + initial);
}

} // namespace

BYTE CHangulJamo::GetSimpleVowel(int k) { return kVowelKeys[k]; }

BYTE CHangulJamo::InitialToFinal(int initial) { return kInitialToFinal[initial]; }

BYTE CHangulJamo::FinalToInitial(int final)
{
    for (int l = 0; l < 19; ++l) {
        if (kInitialToFinal[l] == final) {
            return static_cast<BYTE>(l);
        }
    }
    return 255;
}

WORD CHangulJamo::SplitVowel(int medial) { return SplitCompound(kCompoundVowels, medial); }
WORD CHangulJamo::SplitFinal(int final) { return SplitCompound(kCompoundFinals, final); }
BYTE CHangulJamo::JoinVowel(int first, int second) { return Join(kCompoundVowels, first, second); }
BYTE CHangulJamo::JoinFinal(int first, int second) { return Join(kCompoundFinals, first, second); }

int CHangulJamo::DecomposeSyllable(char16_t c, BYTE* keys)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
        keys[0] = static_cast<BYTE>(c);
        return 1;
    }
    if (c < 0xAC00 || c > 0xD7A3) {
        return 0;
    }
    int s = c - 0xAC00;
    int l = s / 588;
    int v = (s % 588) / 28;
    int t = s % 28;
    int n = 0;
    keys[n++] = static_cast<BYTE>(KEY_INITIAL_BASE + l);

    WORD parts = SplitVowel(v);
    if (parts != 65535) {
        keys[n++] = VowelKey(parts >> 8);
        keys[n++] = VowelKey(parts & 0xFF);
    } else {
        keys[n++] = VowelKey(v);
    }

    if (t == 0) {
        return n;
    }
    parts = SplitFinal(t);
    if (parts != 65535) {
        keys[n++] = FinalKey(parts >> 8);
        keys[n++] = FinalKey(parts & 0xFF);
    } else {
        keys[n++] = FinalKey(t);
    }
    return n;
}
