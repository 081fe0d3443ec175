#include "NameMatcher.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <array>

#include "base/TextUtil.h"
#include "platform/Text.h"

namespace {

constexpr char16_t kFirstInitial = 0x1100;
constexpr int kInitials = 19;
constexpr char16_t kFirstSyllable = 0xAC00;
constexpr char16_t kLastSyllable = 0xD7A3;
constexpr int kSyllablesPerInitial = 21 * 28;

// The compatibility letter of each initial consonant, as the keys show them.
const std::array<char16_t, kInitials>& CompatInitials()
{
    static const std::array<char16_t, kInitials> table = [] {
        std::array<char16_t, kInitials> t{};
        for (int i = 0; i < kInitials; ++i) {
            const char16_t initial[2] = {static_cast<char16_t>(kFirstInitial + i), 0};
            char16_t compat[2] = {};
            JamoToCompat(initial, compat, 2);
            t[static_cast<std::size_t>(i)] = compat[0];
        }
        return t;
    }();
    return table;
}

// The text without its white space, code point by code point.
std::u16string WithoutBlanks(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length;) {
        const int start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        if (!u_isUWhiteSpace(c))
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return out;
}

std::u16string Nfc(std::u16string text)
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    if (U_FAILURE(error))
        return text;
    const int32_t length = static_cast<int32_t>(text.size());
    if (unorm2_quickCheck(nfc, text.data(), length, &error) == UNORM_YES && U_SUCCESS(error))
        return text;
    error = U_ZERO_ERROR;
    // Composition never lengthens a text by more than a few units a character.
    std::u16string out(text.size() * 3 + 16, u'\0');
    const int32_t n = unorm2_normalize(nfc, text.data(), length, out.data(), static_cast<int32_t>(out.size()), &error);
    if (U_FAILURE(error))
        return text;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::u16string CaseFolded(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        char16_t units[2];
        int n = 0;
        UBool bad = false;
        U16_APPEND(units, n, 2, folded, bad);
        out.append(units, static_cast<std::size_t>(bad ? 0 : n));
    }
    return out;
}

} // namespace

std::u16string NameMatcher::Fold(std::u16string_view text)
{
    return CaseFolded(Nfc(WithoutBlanks(text)));
}

NameMatcher::NameMatcher(std::u16string_view pattern) : m_pattern(Fold(pattern))
{
    const auto& compat = CompatInitials();
    for (char16_t& p : m_pattern)
        for (int i = 0; i < kInitials; ++i)
            if (p == compat[static_cast<std::size_t>(i)])
                p = static_cast<char16_t>(kFirstInitial + i);
}

bool NameMatcher::Same(char16_t p, char16_t c)
{
    if (p == c)
        return true;
    if (p < kFirstInitial || p >= kFirstInitial + kInitials)
        return false;
    const int initial = p - kFirstInitial;
    if (c >= kFirstSyllable && c <= kLastSyllable)
        return (c - kFirstSyllable) / kSyllablesPerInitial == initial;
    return c == CompatInitials()[static_cast<std::size_t>(initial)];
}

int NameMatcher::UnitRanges(char16_t p, char16_t first[3], char16_t last[3])
{
    first[0] = last[0] = p;
    if (p < kFirstInitial || p >= kFirstInitial + kInitials)
        return 1;
    const int initial = p - kFirstInitial;
    first[1] = last[1] = CompatInitials()[static_cast<std::size_t>(initial)];
    first[2] = static_cast<char16_t>(kFirstSyllable + initial * kSyllablesPerInitial);
    last[2] = static_cast<char16_t>(first[2] + kSyllablesPerInitial - 1);
    return 3;
}

char16_t NameMatcher::InitialView(char16_t unit)
{
    if (unit >= kFirstSyllable && unit < kFirstSyllable + kInitials * kSyllablesPerInitial)
        return static_cast<char16_t>(kFirstInitial + (unit - kFirstSyllable) / kSyllablesPerInitial);
    if (unit >= 0x3131 && unit <= 0x314E)
        for (int i = 0; i < kInitials; ++i)
            if (CompatInitials()[static_cast<std::size_t>(i)] == unit)
                return static_cast<char16_t>(kFirstInitial + i);
    return unit;
}

bool NameMatcher::AllInitials(std::u16string_view pattern)
{
    return !pattern.empty() && std::all_of(pattern.begin(), pattern.end(), [](char16_t p) {
        return p >= kFirstInitial && p < kFirstInitial + kInitials;
    });
}

bool NameMatcher::Matches(std::u16string_view name) const
{
    return m_pattern.empty() || MatchesFolded(Fold(name));
}

bool NameMatcher::MatchesFolded(std::u16string_view folded) const
{
    if (m_pattern.empty())
        return true;
    if (folded.size() < m_pattern.size())
        return false;
    for (std::size_t at = 0; at + m_pattern.size() <= folded.size(); ++at) {
        std::size_t k = 0;
        while (k < m_pattern.size() && Same(m_pattern[k], folded[at + k]))
            ++k;
        if (k == m_pattern.size())
            return true;
    }
    return false;
}

bool NameMatcher::Matches(const char16_t* name, std::size_t units) const
{
    return Matches(name ? std::u16string_view(name, u16nlen(name, units)) : std::u16string_view());
}

std::vector<NameMatcher> KeywordWords(const char16_t* keyword)
{
    std::vector<NameMatcher> words;
    std::u16string word;
    for (const char16_t* p = keyword ? keyword : u"";; ++p) {
        if (*p == u' ' || *p == 0) {
            if (!word.empty())
                words.emplace_back(word);
            word.clear();
            if (*p == 0)
                break;
        } else {
            word += *p;
        }
    }
    return words;
}
