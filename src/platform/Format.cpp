// The printf family over char16_t with the device's meanings of the conversions:
//   %s %ls %ws  a UTF-16 text (null prints "(null)")     %hs %S  a narrow (UTF-8) text
//   %c %lc %wc  a UTF-16 unit                              %hc %C  a narrow character
//   %d %i %u %o %x %X with h, hh, l (32 bits, as on the device), ll, I64, I32, z, j, t
//   %f %F %e %E %g %G %a %A (L reads a long double)        %p  the pointer in upper-case hex
//   %%  a percent sign                                     %n  ignored (nothing is written)
// Flags - + space # 0, width and precision as numbers or '*'. The digits of every number come from
// the C library's snprintf, so rounding is the exact rounding of the binary value.

#include "platform/Text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Width and precision beyond this are clamped: no format of the system comes near it, and an
// absurd one must not allocate without bound.
constexpr int kMaxField = 100000;

// Collects output either into a bounded buffer (counting what did not fit) or into a string.
class Out {
public:
    Out(char16_t* dst, std::size_t cap) : m_dst(dst), m_cap(cap) {}
    explicit Out(std::u16string* str) : m_str(str) {}

    void put(char16_t c)
    {
        if (m_str) {
            m_str->push_back(c);
        } else if (!m_dst) {
            ++m_len; // no buffer: only count
        } else if (m_len + 1 < m_cap) {
            m_dst[m_len++] = c;
        } else {
            m_truncated = true;
        }
    }
    void put(const char16_t* s, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            put(s[i]);
        }
    }
    void fill(char16_t c, int n)
    {
        for (int i = 0; i < n; ++i) {
            put(c);
        }
    }
    // Terminates the buffer; returns the length, or -1 when something did not fit.
    int finish()
    {
        if (m_str) {
            return static_cast<int>(m_str->size());
        }
        if (!m_dst) {
            return static_cast<int>(m_len);
        }
        if (m_cap == 0) {
            return -1;
        }
        if (m_truncated && m_len > 0 && m_dst[m_len - 1] >= 0xD800 && m_dst[m_len - 1] <= 0xDBFF) {
            --m_len; // do not leave half of a surrogate pair at the cut
        }
        m_dst[m_len] = 0;
        return m_truncated ? -1 : static_cast<int>(m_len);
    }

private:
    char16_t* m_dst = nullptr;
    std::size_t m_cap = 0;
    std::size_t m_len = 0;
    bool m_truncated = false;
    std::u16string* m_str = nullptr;
};

enum class Length { None, Char, Short, Long, LongLong, Size, Max, Ptrdiff, LongDouble, Wide };

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    Length length = Length::None;
};

// Builds the narrow conversion text for snprintf from the parsed flags, width and precision.
std::string narrowSpec(const Spec& spec, const char* length, char conv)
{
    std::string s = "%";
    if (spec.left) {
        s += '-';
    }
    if (spec.plus) {
        s += '+';
    }
    if (spec.space) {
        s += ' ';
    }
    if (spec.alt) {
        s += '#';
    }
    if (spec.zero) {
        s += '0';
    }
    if (spec.width > 0) {
        s += std::to_string(spec.width);
    }
    if (spec.precision >= 0) {
        s += '.';
        s += std::to_string(spec.precision);
    }
    s += length;
    s += conv;
    return s;
}

template <typename T>
void putNumber(Out& out, const std::string& fmt, T value)
{
    char small[128];
    int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
    if (n < 0) {
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        for (int i = 0; i < n; ++i) {
            out.put(static_cast<unsigned char>(small[i]));
        }
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt.c_str(), value);
    for (int i = 0; i < n; ++i) {
        out.put(static_cast<unsigned char>(big[static_cast<std::size_t>(i)]));
    }
}

// Pads a text of n units to the field width; '0' pads texts with zeros as the device does.
void putPadded(Out& out, const Spec& spec, const char16_t* s, std::size_t n)
{
    int pad = spec.width > static_cast<int>(n) ? spec.width - static_cast<int>(n) : 0;
    if (!spec.left) {
        out.fill(spec.zero ? u'0' : u' ', pad);
    }
    out.put(s, n);
    if (spec.left) {
        out.fill(u' ', pad);
    }
}

void putText(Out& out, const Spec& spec, const char16_t* s, std::size_t n)
{
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < n) {
        n = static_cast<std::size_t>(spec.precision);
    }
    putPadded(out, spec, s, n);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int readNumber(const char16_t*& p)
{
    long long v = 0;
    while (isDigit(*p)) {
        v = v * 10 + (*p - u'0');
        if (v > kMaxField) {
            v = kMaxField;
        }
        ++p;
    }
    return static_cast<int>(v);
}

void formatSigned(Out& out, const Spec& spec, char conv, va_list& args)
{
    long long v;
    switch (spec.length) {
    case Length::Char: v = static_cast<signed char>(va_arg(args, int)); break;
    case Length::Short: v = static_cast<short>(va_arg(args, int)); break;
    case Length::LongLong: v = va_arg(args, long long); break;
    case Length::Size: v = static_cast<long long>(va_arg(args, std::size_t)); break;
    case Length::Max: v = static_cast<long long>(va_arg(args, std::intmax_t)); break;
    case Length::Ptrdiff: v = static_cast<long long>(va_arg(args, std::ptrdiff_t)); break;
    default: v = va_arg(args, int); break; // plain and 'l': 32 bits, as on the device
    }
    putNumber(out, narrowSpec(spec, "ll", conv), v);
}

void formatUnsigned(Out& out, const Spec& spec, char conv, va_list& args)
{
    unsigned long long v;
    switch (spec.length) {
    case Length::Char: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
    case Length::Short: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
    case Length::LongLong: v = va_arg(args, unsigned long long); break;
    case Length::Size: v = va_arg(args, std::size_t); break;
    case Length::Max: v = static_cast<unsigned long long>(va_arg(args, std::uintmax_t)); break;
    case Length::Ptrdiff: v = static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t)); break;
    default: v = va_arg(args, unsigned); break;
    }
    putNumber(out, narrowSpec(spec, "ll", conv), v);
}

void formatFloat(Out& out, const Spec& spec, char conv, va_list& args)
{
    if (spec.length == Length::LongDouble) {
        putNumber(out, narrowSpec(spec, "L", conv), va_arg(args, long double));
    } else {
        putNumber(out, narrowSpec(spec, "", conv), va_arg(args, double));
    }
}

void formatPointer(Out& out, const Spec& spec, va_list& args)
{
    const void* p = va_arg(args, const void*);
    char hex[32];
    int n = std::snprintf(hex, sizeof hex, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    char16_t wide[32];
    for (int i = 0; i < n; ++i) {
        wide[i] = static_cast<unsigned char>(hex[i]);
    }
    Spec plain = spec;
    plain.zero = false;
    putPadded(out, plain, wide, static_cast<std::size_t>(n));
}

void formatString(Out& out, const Spec& spec, bool narrow, va_list& args)
{
    if (narrow) {
        const char* s = va_arg(args, const char*);
        if (!s) {
            putText(out, spec, u"(null)", 6);
            return;
        }
        std::u16string wide = Utf8ToUtf16(s);
        putText(out, spec, wide.data(), wide.size());
        return;
    }
    const char16_t* s = va_arg(args, const char16_t*);
    if (!s) {
        putText(out, spec, u"(null)", 6);
        return;
    }
    // With a precision, never read past it (the text need not be terminated there).
    std::size_t n = spec.precision >= 0 ? u16nlen(s, static_cast<std::size_t>(spec.precision)) : u16len(s);
    // A precision that ends after the first half of a surrogate pair cuts before the pair (the
    // unit after the precision is not read: the text need not go on).
    if (spec.precision >= 0 && n > 0 && n == static_cast<std::size_t>(spec.precision) && s[n - 1] >= 0xD800 &&
        s[n - 1] <= 0xDBFF)
        --n;
    putText(out, spec, s, n);
}

void formatChar(Out& out, const Spec& spec, bool narrow, va_list& args)
{
    int v = va_arg(args, int);
    char16_t c;
    if (narrow) {
        unsigned char b = static_cast<unsigned char>(v);
        c = b < 0x80 ? b : u'\uFFFD';
    } else {
        c = static_cast<char16_t>(v);
    }
    putPadded(out, spec, &c, 1);
}

// Formats one conversion starting after the '%'; p ends after it. Returns false when the format
// ends inside the conversion.
void formatOne(Out& out, const char16_t* start, const char16_t*& p, va_list& args)
{
    Spec spec;
    for (;; ++p) {
        if (*p == u'-') {
            spec.left = true;
        } else if (*p == u'+') {
            spec.plus = true;
        } else if (*p == u' ') {
            spec.space = true;
        } else if (*p == u'#') {
            spec.alt = true;
        } else if (*p == u'0') {
            spec.zero = true;
        } else {
            break;
        }
    }
    if (*p == u'*') {
        ++p;
        int w = va_arg(args, int);
        if (w < 0) {
            spec.left = true;
            w = w == INT32_MIN ? kMaxField : -w;
        }
        spec.width = w > kMaxField ? kMaxField : w;
    } else {
        spec.width = readNumber(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            ++p;
            int prec = va_arg(args, int);
            spec.precision = prec < 0 ? -1 : (prec > kMaxField ? kMaxField : prec);
        } else {
            spec.precision = readNumber(p);
        }
    }
    if (p[0] == u'h' && p[1] == u'h') {
        spec.length = Length::Char;
        p += 2;
    } else if (p[0] == u'l' && p[1] == u'l') {
        spec.length = Length::LongLong;
        p += 2;
    } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        spec.length = Length::LongLong;
        p += 3;
    } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
        p += 3;
    } else if (*p == u'h') {
        spec.length = Length::Short;
        ++p;
    } else if (*p == u'l') {
        spec.length = Length::Long;
        ++p;
    } else if (*p == u'w') {
        spec.length = Length::Wide;
        ++p;
    } else if (*p == u'z' || *p == u'I') {
        spec.length = Length::Size;
        ++p;
    } else if (*p == u'j') {
        spec.length = Length::Max;
        ++p;
    } else if (*p == u't') {
        spec.length = Length::Ptrdiff;
        ++p;
    } else if (*p == u'L') {
        spec.length = Length::LongDouble;
        ++p;
    }
    char16_t conv = *p;
    if (conv == 0) {
        out.put(start, static_cast<std::size_t>(p - start)); // unfinished conversion: as written
        return;
    }
    ++p;
    bool wideForm = spec.length == Length::Long || spec.length == Length::Wide;
    switch (conv) {
    case u'd':
    case u'i':
        formatSigned(out, spec, static_cast<char>(conv), args);
        break;
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        formatUnsigned(out, spec, static_cast<char>(conv), args);
        break;
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        formatFloat(out, spec, static_cast<char>(conv), args);
        break;
    case u'p':
        formatPointer(out, spec, args);
        break;
    case u's':
        formatString(out, spec, spec.length == Length::Short, args);
        break;
    case u'S':
        formatString(out, spec, !wideForm, args);
        break;
    case u'c':
        formatChar(out, spec, spec.length == Length::Short, args);
        break;
    case u'C':
        formatChar(out, spec, !wideForm, args);
        break;
    case u'n':
        (void)va_arg(args, void*); // never writes through the argument
        break;
    case u'%':
        out.put(u'%');
        break;
    default:
        out.put(start, static_cast<std::size_t>(p - start)); // unknown conversion: as written
        break;
    }
}

void formatAll(Out& out, const char16_t* fmt, va_list& args)
{
    if (!fmt) {
        return;
    }
    const char16_t* p = fmt;
    while (*p) {
        if (*p != u'%') {
            out.put(*p++);
            continue;
        }
        const char16_t* start = p++;
        formatOne(out, start, p, args);
    }
}

} // namespace

int u16vsnprintf(char16_t* dst, std::size_t cap, const char16_t* fmt, std::va_list args)
{
    Out out(dst, cap);
    va_list copy;
    va_copy(copy, args);
    formatAll(out, fmt, copy);
    va_end(copy);
    return out.finish();
}

int u16snprintf(char16_t* dst, std::size_t cap, const char16_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = u16vsnprintf(dst, cap, fmt, args);
    va_end(args);
    return n;
}

std::u16string u16format(const char16_t* fmt, ...)
{
    std::u16string result;
    Out out(&result);
    va_list args;
    va_start(args, fmt);
    formatAll(out, fmt, args);
    va_end(args);
    return result;
}
