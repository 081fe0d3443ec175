#pragma once
// UTF-16 text helpers. All text of the system is char16_t; UTF-8 appears only at host boundaries
// (paths, fonts, the terminal). Every copy takes the destination's capacity in units, including
// the terminator, and always terminates when the capacity is at least 1.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

// Length in units up to the terminator; a null pointer has length 0.
std::size_t u16len(const char16_t* s);
// Length, but never reads more than maxUnits units (for fixed arrays that may lack a terminator).
std::size_t u16nlen(const char16_t* s, std::size_t maxUnits);
// Copies src into dst of capacity cap units; truncates and terminates. Returns units copied.
std::size_t u16cpy(char16_t* dst, std::size_t cap, const char16_t* src);
// Copies at most n units of src, then terminates, within cap.
std::size_t u16ncpy(char16_t* dst, std::size_t cap, const char16_t* src, std::size_t n);
// Appends src to the text in dst within cap; truncates and terminates. Returns the new length.
std::size_t u16cat(char16_t* dst, std::size_t cap, const char16_t* src);
// Compares by unit value like wcscmp: <0, 0, >0. Null compares as the empty text.
int u16cmp(const char16_t* a, const char16_t* b);
int u16ncmp(const char16_t* a, const char16_t* b, std::size_t n);
// Compares ignoring the case of ASCII letters (the device's _wcsicmp on the texts the system uses).
int u16icmp(const char16_t* a, const char16_t* b);
// Whether two texts are equal ignoring the case of ASCII letters; every unit counts, a zero too.
bool u16iequal(std::u16string_view a, std::u16string_view b);
// First occurrence of a unit or of a text; nullptr when absent.
const char16_t* u16chr(const char16_t* s, char16_t c);
const char16_t* u16rchr(const char16_t* s, char16_t c);
const char16_t* u16str(const char16_t* s, const char16_t* needle);
// Parses a decimal integer like _wtoi (leading blanks, optional sign, stops at the first non-digit).
int u16toi(const char16_t* s);

// UTF-8 <-> UTF-16. Invalid input becomes U+FFFD; unpaired surrogates too.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::string Utf16ToUtf8(const char16_t* s);
// Text in the device code page (CP949, the Korean ANSI code page) as UTF-16. A byte sequence that
// is not CP949 becomes U+FFFD and the conversion goes on after it.
std::u16string Cp949ToUtf16(std::string_view text);
// Bounded forms writing into fixed buffers; always terminate. Return units/bytes written.
std::size_t Utf8ToUtf16(char16_t* dst, std::size_t cap, std::string_view utf8);
std::size_t Utf16ToUtf8(char* dst, std::size_t cap, std::u16string_view utf16);

// The printf family over char16_t with the device's meanings: %s takes a UTF-16 string, %c a UTF-16
// unit, %S and %hs a narrow UTF-8 text; also %d %i %u %x %X %ld %lu (32 bits) %lld %I64d %f %.Nf
// %e %g %p with widths, precisions ('*' too) and the 0 - + space # flags and %% (see README).
// The result never overruns dst: it is truncated and terminated. Returns the number of units
// written (without the terminator), or -1 when the output was truncated. A null dst writes nothing
// and returns the length the whole output needs, whatever cap is.
int u16snprintf(char16_t* dst, std::size_t cap, const char16_t* fmt, ...);
int u16vsnprintf(char16_t* dst, std::size_t cap, const char16_t* fmt, std::va_list args);
// Convenience: formats into a new string of any length.
std::u16string u16format(const char16_t* fmt, ...);
