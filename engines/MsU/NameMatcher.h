#pragma once
// The one test of every name search of the search stand-in: does a typed pattern occur in a
// place's name? Both texts are compared in one folded form:
//   - Unicode NFC (a syllable typed as its conjoining jamo equals the precomposed syllable);
//   - blanks (white space of any kind) removed before that, so "강남 역" finds "강남역";
//   - letters case-blind (Latin "kt" finds "KT").
// In the pattern a lone initial consonant, U+1100..U+1112 or its compatibility letter
// (U+3131 ...), stands for any syllable with that initial ((syllable - 0xAC00) / 588 is the
// initial's index), and for the consonant itself: "ㄱㄴ" finds "강남". An empty pattern occurs in
// every name.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class NameMatcher {
public:
    explicit NameMatcher(std::u16string_view pattern);

    // The pattern occurs somewhere in the name.
    bool Matches(std::u16string_view name) const;
    // The same for a fixed field of at most units units, terminated or not.
    bool Matches(const char16_t* name, std::size_t units) const;
    // The same for a name already folded (Fold), as the name indexes keep them.
    bool MatchesFolded(std::u16string_view folded) const;

    // The folded pattern, lone initials as U+1100..U+1112.
    const std::u16string& Pattern() const { return m_pattern; }
    // The name units a pattern unit matches, as ranges [first, last] in unit order: the unit
    // itself, and for a lone initial also its syllables and its compatibility letter. The number
    // of ranges written (1 or 3).
    static int UnitRanges(char16_t p, char16_t first[3], char16_t last[3]);

    // A folded text's unit as a lone initial sees it: a syllable, an initial letter and its
    // compatibility letter become the initial (U+1100..U+1112), any other unit stays itself. A
    // pattern of lone initials matches a text where it occurs in the text's units so seen.
    static char16_t InitialView(char16_t unit);
    // Every unit of the (folded) pattern is a lone initial.
    static bool AllInitials(std::u16string_view pattern);

    // The folded form of a text (no blanks, NFC, letters case-folded); a unit of a broken
    // surrogate pair is kept as it is.
    static std::u16string Fold(std::u16string_view text);

private:
    // Pattern unit p matches name unit c.
    static bool Same(char16_t p, char16_t c);

    std::u16string m_pattern; // folded; lone initials as U+1100..U+1112
};

// The words of a keyword (separated by blanks), each as a matcher; none for a blank keyword.
std::vector<NameMatcher> KeywordWords(const char16_t* keyword);

// Every word occurs in the fixed field text.
template <std::size_t N>
bool AllWordsIn(const std::vector<NameMatcher>& words, const char16_t (&text)[N])
{
    return std::all_of(words.begin(), words.end(), [&](const NameMatcher& w) { return w.Matches(text, N); });
}
