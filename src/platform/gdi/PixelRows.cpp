// Row kernels: fills by a repeated 48-byte pattern, and the two 3-byte pixel loops (keyed copy,
// 32 to 24 bits) in SSE4.1 / SSSE3 with a portable word-wise form. 3-byte pixels keep compilers from
// vectorising the plain loops, so the vector forms are written out here.
#include "platform/PixelRows.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PIXELROWS_X86 1
#include <immintrin.h>
#endif

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are loaded as little-endian words");

std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
}

std::uint32_t Pixel24(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

// Four 3-byte pixels are three 32-bit words: p0 p0 p0 p1 | p1 p1 p2 p2 | p2 p3 p3 p3. The keyed
// pixels' bytes become ones in a mask per word, and each word takes the destination's bytes under
// its mask and the source's elsewhere.
void KeyedCopy24Portable(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint32_t key)
{
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const std::uint8_t* s = src + k * 3;
        std::uint8_t* d = dst + k * 3;
        const std::uint32_t w0 = Load32(s), w1 = Load32(s + 4), w2 = Load32(s + 8);
        const std::uint32_t p0 = w0 & 0xFFFFFF;
        const std::uint32_t p1 = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
        const std::uint32_t p2 = (w1 >> 16) | ((w2 & 0xFF) << 16);
        const std::uint32_t p3 = w2 >> 8;
        if ((p0 != key) & (p1 != key) & (p2 != key) & (p3 != key)) {
            std::memcpy(d, s, 12);
            continue;
        }
        // All ones when the pixel is keyed.
        const std::uint32_t k0 = 0u - (p0 == key), k1 = 0u - (p1 == key), k2 = 0u - (p2 == key),
                            k3 = 0u - (p3 == key);
        const std::uint32_t m0 = (k0 & 0x00FFFFFF) | (k1 & 0xFF000000);
        const std::uint32_t m1 = (k1 & 0x0000FFFF) | (k2 & 0xFFFF0000);
        const std::uint32_t m2 = (k2 & 0x000000FF) | (k3 & 0xFFFFFF00);
        Store32(d, (w0 & ~m0) | (Load32(d) & m0));
        Store32(d + 4, (w1 & ~m1) | (Load32(d + 4) & m1));
        Store32(d + 8, (w2 & ~m2) | (Load32(d + 8) & m2));
    }
    for (; k < count; ++k)
        if (Pixel24(src + k * 3) != key)
            std::memcpy(dst + k * 3, src + k * 3, 3);
}

// Four 4-byte pixels become three words of 3-byte pixels.
void Rgb32ToRgb24Portable(std::uint8_t* dst, const std::uint8_t* src, int count)
{
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const std::uint8_t* s = src + k * 4;
        std::uint8_t* d = dst + k * 3;
        const std::uint32_t p0 = Load32(s), p1 = Load32(s + 4), p2 = Load32(s + 8), p3 = Load32(s + 12);
        Store32(d, (p0 & 0xFFFFFF) | (p1 << 24));
        Store32(d + 4, ((p1 >> 8) & 0xFFFF) | (p2 << 16));
        Store32(d + 8, ((p2 >> 16) & 0xFF) | (p3 << 8));
    }
    for (; k < count; ++k)
        std::memcpy(dst + k * 3, src + k * 4, 3);
}

// Four pixels a step: three words in, four words out, the fourth byte of each 0.
void Rgb24ToRgb32Portable(std::uint8_t* dst, const std::uint8_t* src, int count)
{
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const std::uint8_t* s = src + k * 3;
        std::uint8_t* d = dst + k * 4;
        const std::uint32_t w0 = Load32(s), w1 = Load32(s + 4), w2 = Load32(s + 8);
        Store32(d, w0 & 0xFFFFFF);
        Store32(d + 4, ((w0 >> 24) | (w1 << 8)) & 0xFFFFFF);
        Store32(d + 8, ((w1 >> 16) | (w2 << 16)) & 0xFFFFFF);
        Store32(d + 12, w2 >> 8);
    }
    for (; k < count; ++k) {
        std::memcpy(dst + k * 4, src + k * 3, 3);
        dst[k * 4 + 3] = 0;
    }
}

#ifdef PIXELROWS_X86

// Sixteen 3-byte pixels (48 bytes, three registers) at a time. Each group of four pixels is spread
// into 32-bit lanes and compared with the key; the lane masks are packed into one byte a pixel and
// spread again over the 3-byte layout, where they pick the destination's bytes under keyed pixels.
// Blocks without a keyed pixel are stored straight, blocks of keyed pixels only are skipped.
__attribute__((target("sse4.1"))) void KeyedCopy24Sse41(std::uint8_t* dst, const std::uint8_t* src, int count,
                                                       std::uint32_t key)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i bytes0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i bytes1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i bytes2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const std::uint8_t* s = src + k * 3;
        std::uint8_t* d = dst + k * 3;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const __m128i e0 = _mm_cmpeq_epi32(_mm_shuffle_epi8(a, spread), keys);
        const __m128i e1 = _mm_cmpeq_epi32(_mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread), keys);
        const __m128i e2 = _mm_cmpeq_epi32(_mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread), keys);
        const __m128i e3 = _mm_cmpeq_epi32(_mm_shuffle_epi8(_mm_srli_si128(c, 4), spread), keys);
        // One byte a pixel: all ones when keyed.
        const __m128i keyed = _mm_packs_epi16(_mm_packs_epi32(e0, e1), _mm_packs_epi32(e2, e3));
        const int bits = _mm_movemask_epi8(keyed);
        auto* out = reinterpret_cast<__m128i*>(d);
        if (bits == 0) {
            _mm_storeu_si128(out, a);
            _mm_storeu_si128(out + 1, b);
            _mm_storeu_si128(out + 2, c);
            continue;
        }
        if (bits == 0xFFFF)
            continue;
        _mm_storeu_si128(out, _mm_blendv_epi8(a, _mm_loadu_si128(out), _mm_shuffle_epi8(keyed, bytes0)));
        _mm_storeu_si128(out + 1, _mm_blendv_epi8(b, _mm_loadu_si128(out + 1), _mm_shuffle_epi8(keyed, bytes1)));
        _mm_storeu_si128(out + 2, _mm_blendv_epi8(c, _mm_loadu_si128(out + 2), _mm_shuffle_epi8(keyed, bytes2)));
    }
    KeyedCopy24Portable(dst + k * 3, src + k * 3, count - k, key);
}

// Sixteen 4-byte pixels (four registers) become 48 bytes: each register drops its fourth bytes,
// and the four 12-byte pieces are joined into three registers.
__attribute__((target("ssse3"))) void Rgb32ToRgb24Ssse3(std::uint8_t* dst, const std::uint8_t* src, int count)
{
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(src + k * 4);
        auto* out = reinterpret_cast<__m128i*>(dst + k * 3);
        const __m128i q0 = _mm_shuffle_epi8(_mm_loadu_si128(in), pack);
        const __m128i q1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), pack);
        const __m128i q2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), pack);
        const __m128i q3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), pack);
        _mm_storeu_si128(out, _mm_or_si128(q0, _mm_slli_si128(q1, 12)));
        _mm_storeu_si128(out + 1, _mm_or_si128(_mm_srli_si128(q1, 4), _mm_slli_si128(q2, 8)));
        _mm_storeu_si128(out + 2, _mm_or_si128(_mm_srli_si128(q2, 8), _mm_slli_si128(q3, 4)));
    }
    Rgb32ToRgb24Portable(dst + k * 3, src + k * 4, count - k);
}

// Sixteen 3-byte pixels (three registers) into four registers of 4-byte pixels, the fourth bytes
// zeroed by the shuffle.
__attribute__((target("ssse3"))) void Rgb24ToRgb32Ssse3(std::uint8_t* dst, const std::uint8_t* src, int count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(src + k * 3);
        auto* out = reinterpret_cast<__m128i*>(dst + k * 4);
        const __m128i a = _mm_loadu_si128(in);
        const __m128i b = _mm_loadu_si128(in + 1);
        const __m128i c = _mm_loadu_si128(in + 2);
        _mm_storeu_si128(out, _mm_shuffle_epi8(a, spread));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread));
        _mm_storeu_si128(out + 3, _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread));
    }
    Rgb24ToRgb32Portable(dst + k * 4, src + k * 3, count - k);
}

// Both vector forms run when the processor has SSE4.1 (which brings SSSE3).
bool SimdAvailable()
{
    return __builtin_cpu_supports("sse4.1");
}

#else

bool SimdAvailable()
{
    return false;
}

#endif

bool& SimdOn()
{
    static bool on = SimdAvailable();
    return on;
}

} // namespace

namespace PixelRows {

void Fill(std::uint8_t* row, int count, int bytesPerPixel, std::uint32_t value)
{
    if (count <= 0)
        return;
    if (bytesPerPixel == 1) {
        std::memset(row, static_cast<int>(value & 0xFF), static_cast<std::size_t>(count));
        return;
    }
    // Three 32-bit words hold four 3-byte pixels, two 2-byte pixels each or one 4-byte pixel each;
    // 48 bytes of them hold a whole number of pixels of every size.
    std::uint32_t w[3];
    if (bytesPerPixel == 2) {
        value &= 0xFFFF;
        w[0] = w[1] = w[2] = value | (value << 16);
    } else if (bytesPerPixel == 3) {
        value &= 0xFFFFFF;
        w[0] = value | (value << 24);
        w[1] = (value >> 8) | (value << 16);
        w[2] = (value >> 16) | (value << 8);
    } else {
        w[0] = w[1] = w[2] = value;
    }
    alignas(16) std::uint8_t pattern[48];
    for (int i = 0; i < 12; ++i)
        Store32(pattern + 4 * i, w[i % 3]);
    std::size_t left = static_cast<std::size_t>(count) * static_cast<std::size_t>(bytesPerPixel);
    while (left >= sizeof pattern) {
        std::memcpy(row, pattern, sizeof pattern);
        row += sizeof pattern;
        left -= sizeof pattern;
    }
    std::memcpy(row, pattern, left);
}

void KeyedCopy24(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint32_t key)
{
#ifdef PIXELROWS_X86
    if (SimdOn()) {
        KeyedCopy24Sse41(dst, src, count, key & 0xFFFFFF);
        return;
    }
#endif
    KeyedCopy24Portable(dst, src, count, key & 0xFFFFFF);
}

void Rgb32ToRgb24(std::uint8_t* dst, const std::uint8_t* src, int count)
{
#ifdef PIXELROWS_X86
    if (SimdOn()) {
        Rgb32ToRgb24Ssse3(dst, src, count);
        return;
    }
#endif
    Rgb32ToRgb24Portable(dst, src, count);
}

void Rgb24ToRgb32(std::uint8_t* dst, const std::uint8_t* src, int count)
{
#ifdef PIXELROWS_X86
    if (SimdOn()) {
        Rgb24ToRgb32Ssse3(dst, src, count);
        return;
    }
#endif
    Rgb24ToRgb32Portable(dst, src, count);
}

bool SimdActive()
{
    return SimdOn();
}

void SetSimd(bool on)
{
    SimdOn() = on && SimdAvailable();
}

} // namespace PixelRows
