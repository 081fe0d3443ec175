// UTF-16 string helpers and the UTF-8 <-> UTF-16 conversions. The printf family is in Format.cpp.

#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <vector>
#include <iconv.h>

std::size_t u16len(const char16_t* s)
{
    if (!s) {
        return 0;
    }
    std::size_t n = 0;
    while (s[n]) {
        ++n;
    }
    return n;
}

std::size_t u16nlen(const char16_t* s, std::size_t maxUnits)
{
    if (!s) {
        return 0;
    }
    std::size_t n = 0;
    while (n < maxUnits && s[n]) {
        ++n;
    }
    return n;
}

std::size_t u16ncpy(char16_t* dst, std::size_t cap, const char16_t* src, std::size_t n)
{
    if (!dst || cap == 0) {
        return 0;
    }
    std::size_t i = 0;
    if (src) {
        while (i < n && i + 1 < cap && src[i]) {
            dst[i] = src[i];
            ++i;
        }
    }
    dst[i] = 0;
    return i;
}

std::size_t u16cpy(char16_t* dst, std::size_t cap, const char16_t* src)
{
    return u16ncpy(dst, cap, src, SIZE_MAX);
}

std::size_t u16cat(char16_t* dst, std::size_t cap, const char16_t* src)
{
    if (!dst || cap == 0) {
        return 0;
    }
    std::size_t len = u16nlen(dst, cap);
    if (len >= cap) {
        // No terminator inside the buffer: keep what fits and terminate it.
        len = cap - 1;
        dst[len] = 0;
    }
    return len + u16cpy(dst + len, cap - len, src);
}

int u16cmp(const char16_t* a, const char16_t* b)
{
    return u16ncmp(a, b, SIZE_MAX);
}

int u16ncmp(const char16_t* a, const char16_t* b, std::size_t n)
{
    static const char16_t empty[1] = {0};
    if (!a) {
        a = empty;
    }
    if (!b) {
        b = empty;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
        if (!a[i]) {
            break;
        }
    }
    return 0;
}

namespace {

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

} // namespace

int u16icmp(const char16_t* a, const char16_t* b)
{
    static const char16_t empty[1] = {0};
    if (!a) {
        a = empty;
    }
    if (!b) {
        b = empty;
    }
    for (std::size_t i = 0;; ++i) {
        char16_t ca = asciiLower(a[i]);
        char16_t cb = asciiLower(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (!ca) {
            return 0;
        }
    }
}

bool u16iequal(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

const char16_t* u16chr(const char16_t* s, char16_t c)
{
    if (!s) {
        return nullptr;
    }
    for (;; ++s) {
        if (*s == c) {
            return s;
        }
        if (!*s) {
            return nullptr;
        }
    }
}

const char16_t* u16rchr(const char16_t* s, char16_t c)
{
    if (!s) {
        return nullptr;
    }
    const char16_t* found = nullptr;
    for (;; ++s) {
        if (*s == c) {
            found = s;
        }
        if (!*s) {
            return found;
        }
    }
}

const char16_t* u16str(const char16_t* s, const char16_t* needle)
{
    if (!s) {
        return nullptr;
    }
    std::size_t n = u16len(needle);
    if (n == 0) {
        return s;
    }
    for (; *s; ++s) {
        if (u16ncmp(s, needle, n) == 0) {
            return s;
        }
    }
    return nullptr;
}

int u16toi(const char16_t* s)
{
    if (!s) {
        return 0;
    }
    while (*s == u' ' || (*s >= u'\t' && *s <= u'\r')) {
        ++s;
    }
    bool negative = false;
    if (*s == u'+' || *s == u'-') {
        negative = *s == u'-';
        ++s;
    }
    // Saturates like the device's conversion instead of overflowing.
    unsigned long long magnitude = 0;
    for (; *s >= u'0' && *s <= u'9'; ++s) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*s - u'0');
        if (magnitude > 1ull << 31) {
            magnitude = 1ull << 31;
        }
    }
    if (negative) {
        return magnitude >= 1ull << 31 ? INT_MIN : -static_cast<int>(magnitude);
    }
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// ---- UTF-8 <-> UTF-16 ----

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at utf8[pos]; advances pos past it. An invalid sequence yields U+FFFD and
// consumes its maximal valid prefix (at least one byte), so each bad subpart gives one U+FFFD.
char32_t decodeUtf8(std::string_view utf8, std::size_t& pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) {
            lo = 0xA0; // no overlong forms
        } else if (b0 == 0xED) {
            hi = 0x9F; // no surrogates
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) {
            lo = 0x90;
        } else if (b0 == 0xF4) {
            hi = 0x8F; // nothing above U+10FFFF
        }
    } else {
        ++pos;
        return kReplacement;
    }
    ++pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= utf8.size()) {
            return kReplacement;
        }
        unsigned char b = byte(pos);
        unsigned char min = i == 0 ? lo : 0x80;
        unsigned char max = i == 0 ? hi : 0xBF;
        if (b < min || b > max) {
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

// Decodes one code point of UTF-16; an unpaired surrogate yields U+FFFD.
char32_t decodeUtf16(std::u16string_view s, std::size_t& pos)
{
    char16_t u = s[pos++];
    if (u < 0xD800 || u > 0xDFFF) {
        return u;
    }
    if (u <= 0xDBFF && pos < s.size() && s[pos] >= 0xDC00 && s[pos] <= 0xDFFF) {
        char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[pos] - 0xDC00);
        ++pos;
        return cp;
    }
    return kReplacement;
}

std::size_t encodeUtf16(char32_t cp, char16_t out[2])
{
    if (cp < 0x10000) {
        out[0] = static_cast<char16_t>(cp);
        return 1;
    }
    cp -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return 2;
}

std::size_t encodeUtf8(char32_t cp, char out[4])
{
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Re-encodes text one code point at a time: decode reads a code point from the text, encode writes
// its units (at most four), and sink takes them, returning false to stop.
template <typename From, typename To, typename Sink>
void recode(std::basic_string_view<From> text, char32_t (*decode)(std::basic_string_view<From>, std::size_t&),
            std::size_t (*encode)(char32_t, To*), Sink sink)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        To units[4];
        const std::size_t n = encode(decode(text, pos), units);
        if (!sink(units, n)) {
            return;
        }
    }
}

// Re-encodes into a string (room for one unit per unit of the text is made first).
template <typename From, typename To>
std::basic_string<To> recodeString(std::basic_string_view<From> text,
                                   char32_t (*decode)(std::basic_string_view<From>, std::size_t&),
                                   std::size_t (*encode)(char32_t, To*))
{
    std::basic_string<To> out;
    out.reserve(text.size());
    recode(text, decode, encode, [&](const To* units, std::size_t n) {
        out.append(units, n);
        return true;
    });
    return out;
}

// Re-encodes into a buffer of cap units, always terminated; a code point that does not fit with
// the terminator ends the text, so no sequence or surrogate pair is ever split. Returns the units
// written before the terminator.
template <typename From, typename To>
std::size_t recodeInto(To* dst, std::size_t cap, std::basic_string_view<From> text,
                       char32_t (*decode)(std::basic_string_view<From>, std::size_t&),
                       std::size_t (*encode)(char32_t, To*))
{
    if (!dst || cap == 0) {
        return 0;
    }
    std::size_t len = 0;
    recode(text, decode, encode, [&](const To* units, std::size_t n) {
        if (len + n + 1 > cap) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            dst[len++] = units[i];
        }
        return true;
    });
    dst[len] = 0;
    return len;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    return recodeString(utf8, decodeUtf8, encodeUtf16);
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    return recodeString(utf16, decodeUtf16, encodeUtf8);
}

std::string Utf16ToUtf8(const char16_t* s)
{
    return Utf16ToUtf8(std::u16string_view(s ? s : u"", u16len(s)));
}

std::size_t Utf8ToUtf16(char16_t* dst, std::size_t cap, std::string_view utf8)
{
    return recodeInto(dst, cap, utf8, decodeUtf8, encodeUtf16);
}

std::size_t Utf16ToUtf8(char* dst, std::size_t cap, std::u16string_view utf16)
{
    return recodeInto(dst, cap, utf16, decodeUtf16, encodeUtf8);
}

std::u16string Cp949ToUtf16(std::string_view text)
{
    std::u16string out;
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    // One character at a time: ASCII as it is, any other byte the lead of a two-byte character.
    // The converter is never given more than the character's own bytes, so it cannot read past
    // the text, and what it does with an invalid pair (it may swallow both bytes) cannot skip the
    // text after it. An invalid or cut character becomes one replacement character and decoding
    // goes on after its first byte.
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        char pair[2] = {text[i], i + 1 < text.size() ? text[i + 1] : '\0'};
        char* in = pair;
        std::size_t inLeft = i + 1 < text.size() ? 2 : 1;
        char units[8];
        char* dst = units;
        std::size_t dstLeft = sizeof units;
        const std::size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        if (r != static_cast<std::size_t>(-1) && inLeft == 0 && dst - units == 2) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(units[0]) |
                                                static_cast<unsigned char>(units[1]) << 8));
            i += 2;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}
