#include "base/TextUtil.h"

#include "base/DebugLog.h"
#include "platform/Text.h"

#include <cstring>

namespace {

// Offsets from U+3131 of the compatibility letters of U+1100..U+1112.
constexpr char16_t kCompatOffset[19] = {0, 1, 3, 6, 7, 8, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

constexpr std::size_t kNwsMaxUnits = 2048;

} // namespace

void JamoToCompat(const char16_t* src, char16_t* dst, std::size_t dstCap)
{
    if (!src || !dst || dstCap == 0)
        return;
    std::size_t i = 0;
    for (; src[i] && i + 1 < dstCap; ++i) {
        char16_t c = src[i];
        if (c >= 0x1100 && c <= 0x1112)
            c = static_cast<char16_t>(0x3131 + kCompatOffset[c - 0x1100]);
        dst[i] = c;
    }
    dst[i] = 0;
}

std::unique_ptr<char16_t[]> ConvertNwsText(const char16_t* text, int)
{
    if (!text)
        return nullptr;
    std::size_t len = u16nlen(text, kNwsMaxUnits);
    if (len == 0) {
        DebugLog(u"ConvertNwsText NwsText Lengh is 0\n");
        return nullptr;
    }
    if (len >= kNwsMaxUnits)
        return nullptr;

    // Each piece costs at most its own length plus one blank and pieces are at least four units
    // ("<br>") apart, so length + 64 units always hold the result.
    const std::size_t cap = len + 64;
    auto out = std::make_unique<char16_t[]>(cap);
    std::size_t used = 0;
    static constexpr char16_t kTag[] = u"<br>";
    constexpr std::size_t kTagLen = 4;
    std::size_t start = 0;
    while (start <= len) {
        const char16_t* hit = u16str(text + start, kTag);
        std::size_t end = hit ? static_cast<std::size_t>(hit - text) : len;
        std::size_t pieceLen = end - start;
        if (pieceLen > 0 && used + 1 + pieceLen < cap) {
            out[used++] = u' ';
            std::memcpy(&out[used], text + start, pieceLen * sizeof(char16_t));
            used += pieceLen;
        }
        if (!hit)
            break;
        start = end + kTagLen;
    }
    out[used] = 0;
    return out;
}

const char16_t* FormatThousands(std::int32_t value)
{
    thread_local char16_t buffer[32];
    char16_t digits[16];
    // The magnitude is grouped; a negative value gets its sign in front.
    std::int64_t v = value;
    bool negative = v < 0;
    // %lld: the magnitude of INT32_MIN does not fit the 32 bits that %ld reads.
    int n = u16snprintf(digits, 16, u"%lld", static_cast<long long>(negative ? -v : v));
    std::size_t o = 0;
    if (negative)
        buffer[o++] = u'-';
    int lead = n % 3;
    for (int i = 1; i <= n; ++i) {
        buffer[o++] = digits[i - 1];
        if (i % 3 == lead && i < n)
            buffer[o++] = u',';
    }
    buffer[o] = 0;
    return buffer;
}

int CompareWideStrings(const char16_t* a, const char16_t* b)
{
    return u16cmp(a, b);
}

std::u16string TrimBlanks(const char16_t* text)
{
    std::u16string out = text ? text : u"";
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; };
    std::size_t end = out.size();
    while (end > 0 && blank(out[end - 1]))
        --end;
    std::size_t begin = 0;
    while (begin < end && blank(out[begin]))
        ++begin;
    return out.substr(begin, end - begin);
}
