// The CRC-32 of the demo files (the polynomial 0xEDB88320, reflected, as zlib and gzip compute
// it). A million places make files of hundreds of megabytes that are checked on every start, so
// the check runs at the speed of the memory: with the processor's carry-less multiply the bytes
// are folded 64 at a time into a 128-bit remainder that is reduced once at the end; without it
// (or for a short tail) eight tables take eight bytes a step.
#include "DemoFile.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

Tables MakeTables()
{
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = t[0][t[k - 1][i] & 0xFF] ^ (t[k - 1][i] >> 8);
    return t;
}

const Tables& CrcTables()
{
    static const Tables tables = MakeTables();
    return tables;
}

// c is the running register (the CRC before its final inversion).
std::uint32_t TableCrc(std::uint32_t c, const std::uint8_t* p, std::size_t n)
{
    const Tables& t = CrcTables();
    for (; n >= 8; n -= 8, p += 8) {
        std::uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= c;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; n; --n, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

#if defined(__x86_64__)

// The remainder x folded 128 bits on and added to next.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold16(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load16(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Folds n bytes (at least 64, a multiple of 16) into the register c. The constants are x^k mod P
// for the fold distances (512 ± 32 and 128 ± 32 bits), the 64-to-32 step, P itself and its
// Barrett quotient, all bit-reflected.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t FoldCrc(std::uint32_t c, const std::uint8_t* p,
                                                               std::size_t n)
{
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);

    __m128i x1 = _mm_xor_si128(Load16(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x2 = Load16(p + 16), x3 = Load16(p + 32), x4 = Load16(p + 48);
    p += 64;
    n -= 64;
    for (; n >= 64; p += 64, n -= 64) {
        const __m128i a1 = _mm_clmulepi64_si128(x1, k1k2, 0x00), b1 = _mm_clmulepi64_si128(x1, k1k2, 0x11);
        const __m128i a2 = _mm_clmulepi64_si128(x2, k1k2, 0x00), b2 = _mm_clmulepi64_si128(x2, k1k2, 0x11);
        const __m128i a3 = _mm_clmulepi64_si128(x3, k1k2, 0x00), b3 = _mm_clmulepi64_si128(x3, k1k2, 0x11);
        const __m128i a4 = _mm_clmulepi64_si128(x4, k1k2, 0x00), b4 = _mm_clmulepi64_si128(x4, k1k2, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(a1, b1), Load16(p));
        x2 = _mm_xor_si128(_mm_xor_si128(a2, b2), Load16(p + 16));
        x3 = _mm_xor_si128(_mm_xor_si128(a3, b3), Load16(p + 32));
        x4 = _mm_xor_si128(_mm_xor_si128(a4, b4), Load16(p + 48));
    }
    x1 = Fold16(x1, k3k4, x2);
    x1 = Fold16(x1, k3k4, x3);
    x1 = Fold16(x1, k3k4, x4);
    for (; n >= 16; p += 16, n -= 16)
        x1 = Fold16(x1, k3k4, Load16(p));
    // 128 bits to 64, then to 32 by Barrett reduction.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), x2);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), poly, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif

} // namespace

std::uint32_t DemoCrc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    std::uint32_t c = ~crc;
#if defined(__x86_64__)
    if (size >= 64 && CanFold()) {
        const std::size_t folded = size & ~std::size_t{15};
        c = FoldCrc(c, data, folded);
        data += folded;
        size -= folded;
    }
#endif
    return ~TableCrc(c, data, size);
}

namespace {

// The GF(2) product of a 32x32 bit matrix (a column a word) and a vector.
std::uint32_t MatrixTimes(const std::uint32_t* matrix, std::uint32_t vector)
{
    std::uint32_t sum = 0;
    for (; vector; vector >>= 1, ++matrix)
        if (vector & 1)
            sum ^= *matrix;
    return sum;
}

void MatrixSquare(std::uint32_t* square, const std::uint32_t* matrix)
{
    for (int n = 0; n < 32; ++n)
        square[n] = MatrixTimes(matrix, matrix[n]);
}

} // namespace

std::uint32_t DemoCrc32Combine(std::uint32_t first, std::uint32_t second, std::size_t secondSize)
{
    if (secondSize == 0)
        return first;
    // The operator of one zero bit, then of two, four, ... zero bytes by squaring: the first CRC
    // is carried past the second part's bytes as if they were zeros, and the second added.
    std::uint32_t even[32], odd[32];
    odd[0] = 0xEDB88320u;
    for (int n = 1; n < 32; ++n)
        odd[n] = std::uint32_t{1} << (n - 1);
    MatrixSquare(even, odd);
    MatrixSquare(odd, even);
    do {
        MatrixSquare(even, odd);
        if (secondSize & 1)
            first = MatrixTimes(even, first);
        secondSize >>= 1;
        if (secondSize == 0)
            break;
        MatrixSquare(odd, even);
        if (secondSize & 1)
            first = MatrixTimes(odd, first);
        secondSize >>= 1;
    } while (secondSize != 0);
    return first ^ second;
}

std::uint32_t DemoCrc32(const std::uint8_t* data, std::size_t size)
{
    return DemoCrc32Update(0, data, size);
}
