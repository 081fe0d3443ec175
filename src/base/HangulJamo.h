#pragma once
// Fixed tables of Hangul composition used by the on-screen keyboard, and the split of a syllable
// into the key codes that type it. Indices are those of the Unicode syllable composition: initial
// L 0..18, medial V 0..20, final T 0..27 (0 = none); a syllable is U+AC00 + (L * 21 + V) * 28 + T.
//
// Key codes: 161 + L for the 19 initial-consonant keys, 180 + k for the 14 vowel keys (k indexes
// the vowel-key table), 160 for a final part that has no key.

#include "platform/Types.h"

class CHangulJamo {
public:
    static constexpr BYTE KEY_INITIAL_BASE = 161;
    static constexpr BYTE KEY_VOWEL_BASE = 180;
    static constexpr BYTE KEY_NONE = 160;
    static constexpr int VOWEL_KEYS = 14;
    static constexpr int MAX_KEYS = 5;

    // Medial index of vowel key k (0..13).
    static BYTE GetSimpleVowel(int k);
    // Final index of initial L (0..18), 255 when that consonant cannot end a syllable.
    static BYTE InitialToFinal(int initial);
    // The first initial whose final is T, 255 when none.
    static BYTE FinalToInitial(int final);
    // first << 8 | second for a compound vowel or final, 65535 otherwise.
    static WORD SplitVowel(int medial);
    static WORD SplitFinal(int final);
    // The compound of two parts, 255 when the pair forms none.
    static BYTE JoinVowel(int first, int second);
    static BYTE JoinFinal(int first, int second);
    // Writes the key codes of c into keys (room for MAX_KEYS) and returns how many: an ASCII
    // capital or digit is its own single code; a character that is no Hangul syllable gives 0.
    static int DecomposeSyllable(char16_t c, BYTE* keys);
};
