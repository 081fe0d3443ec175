#pragma once
// Small text conversions shared by the screens: Hangul initial consonants to the compatibility
// letters shown on keys, news texts cleaned of their line tags, thousands separators, and the
// order of names in sorted lists.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Copies src into dst (capacity in units, terminator included), replacing the initial consonants
// U+1100..U+1112 by their compatibility letters (U+3131 ...). A null src leaves dst alone.
void JamoToCompat(const char16_t* src, char16_t* dst, std::size_t dstCap);

// Splits a news text on its "<br>" tags and joins the non-empty pieces, each preceded by one
// blank. Null for a null or empty text (the empty one logged) and for texts of 2048 units or more.
std::unique_ptr<char16_t[]> ConvertNwsText(const char16_t* text, int unused = 0);

// Decimal text of a value with a comma before every group of three digits from the right
// (1234567 -> "1,234,567"). The text lives in a buffer of the calling thread overwritten by its
// next call.
const char16_t* FormatThousands(std::int32_t value);

// Sort comparator of names: negative, 0 or positive as a orders before, with or after b in the
// order of their UTF-16 code units (a shorter text before a longer one it begins; so a unit of
// a surrogate pair sorts below U+E000..U+FFFF). A null text counts as empty.
int CompareWideStrings(const char16_t* a, const char16_t* b);

// A name as the driver typed it, without the blanks before and after it: the names of points, point
// groups and saved routes are told apart and checked by what shows of them.
std::u16string TrimBlanks(const char16_t* text);
