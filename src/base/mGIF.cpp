#include "base/mGIF.h"

#include <cstdlib>
#include <cstring>

#include "base/ByteOrder.h"
#include "base/DibLayout.h"

// GIF layout read here (little-endian):
//   header      "GIF87a" | "GIF89a"; u16 screen width @6, u16 screen height @8, u8 flags @10
//               (bit 7 global colour table, bits 0..2 its size 2^(n+1)), u8 background @11,
//               u8 aspect @12; global colour table of 3-byte entries @13
//   extension   0x21, label, data sub-blocks (u8 length, bytes), 0-length terminator
//   image       0x2C, u16 left, top, width, height, u8 flags (bit 6 interlaced, bit 7 local
//               colour table, bits 0..2 its size), [local table], u8 LZW minimum code size,
//               data sub-blocks, terminator
//   trailer     0x3B

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeSize = 12;

}  // namespace

std::uint8_t* mGIF::Decode(const std::uint8_t* data, std::size_t size, BITMAPINFOHEADER* header,
                           int bitCount, bool topDown)
{
    if (!data || !header || size < 13)
        return nullptr;
    if (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0)
        return nullptr;
    if (bitCount != 16 && bitCount != 24 && bitCount != 32)
        return nullptr;

    mGIF gif(data, size);
    gif.m_screenWidth = GetLE16(data + 6);
    gif.m_screenHeight = GetLE16(data + 8);
    const std::uint8_t flags = data[10];
    gif.m_pos = 13;
    if (flags & 0x80) {
        gif.m_paletteCount = 1 << ((flags & 7) + 1);
        if (size - gif.m_pos < static_cast<std::size_t>(gif.m_paletteCount) * 3)
            return nullptr;
        gif.m_palette = data + gif.m_pos;
        gif.m_pos += static_cast<std::size_t>(gif.m_paletteCount) * 3;
    }

    if (!dib::FitsCap(gif.m_screenWidth, gif.m_screenHeight, bitCount))
        return nullptr;
    gif.m_stride = dib::Stride(gif.m_screenWidth, bitCount);
    gif.m_bytesPerPixel = bitCount / 8;
    gif.m_topDown = topDown;
    const std::uint64_t imageBytes = dib::ImageBytes(gif.m_screenWidth, gif.m_screenHeight, bitCount);

    // Extension blocks before the first image are walked by their sub-block lengths.
    for (;;) {
        if (gif.m_pos >= size)
            return nullptr;
        if (data[gif.m_pos] == 0x2C)
            break;
        if (data[gif.m_pos] != 0x21 || size - gif.m_pos < 2)
            return nullptr;
        gif.m_pos += 2;
        if (!gif.SkipSubBlocks())
            return nullptr;
    }

    // Pixels outside every image rectangle stay black rather than holding stale memory.
    gif.m_pixels = static_cast<std::uint8_t*>(std::calloc(1, imageBytes));
    if (!gif.m_pixels)
        return nullptr;

    for (;;) {
        if (size - gif.m_pos < 10) {
            std::free(gif.m_pixels);
            return nullptr;
        }
        const std::uint8_t* d = data + gif.m_pos;
        ImageGeometry image{GetLE16(d + 1), GetLE16(d + 3), GetLE16(d + 5), GetLE16(d + 7),
                            (d[9] & 0x40) != 0};
        gif.m_pos += 10;
        if (d[9] & 0x80) {
            // A local colour table is passed over: every image is drawn with the global one.
            const std::size_t localBytes = static_cast<std::size_t>(3) << ((d[9] & 7) + 1);
            if (size - gif.m_pos < localBytes) {
                std::free(gif.m_pixels);
                return nullptr;
            }
            gif.m_pos += localBytes;
        }
        if (!gif.DecodeImage(image)) {
            std::free(gif.m_pixels);
            return nullptr;
        }
        // A trailer ends the picture, a separator draws the next image onto the same pixels;
        // anything else (an extension between images included) is refused.
        const int next = gif.m_pos < size ? data[gif.m_pos] : -1;
        // A file that ends inside or right after an image's data ends the picture as well.
        if (next == 0x3B || next < 0)
            break;
        if (next != 0x2C) {
            std::free(gif.m_pixels);
            return nullptr;
        }
    }

    *header = dib::InfoHeader(static_cast<std::uint64_t>(gif.m_screenWidth), static_cast<std::uint64_t>(gif.m_screenHeight),
                              static_cast<unsigned>(bitCount), topDown);
    return gif.m_pixels;
}

bool mGIF::SkipSubBlocks()
{
    for (;;) {
        if (m_pos >= m_size)
            return false;
        const std::size_t length = m_data[m_pos++];
        if (length == 0)
            return true;
        if (m_size - m_pos < length)
            return false;
        m_pos += length;
    }
}

int mGIF::GetCode(int codeSize)
{
    while (m_bitCount < codeSize) {
        if (m_blockLeft == 0) {
            if (m_dataEnded || m_pos >= m_size) {
                m_dataEnded = true;
                return -1;
            }
            m_blockLeft = m_data[m_pos++];
            if (m_blockLeft == 0) {
                // The terminator was read: the image data has ended.
                m_dataEnded = true;
                return -1;
            }
        }
        if (m_pos >= m_size) {
            m_dataEnded = true;
            return -1;
        }
        m_bitBuffer |= static_cast<std::uint32_t>(m_data[m_pos++]) << m_bitCount;
        m_bitCount += 8;
        --m_blockLeft;
    }
    const int code = static_cast<int>(m_bitBuffer & ((1u << codeSize) - 1));
    m_bitBuffer >>= codeSize;
    m_bitCount -= codeSize;
    return code;
}

void mGIF::PutLine(const ImageGeometry& image)
{
    WriteRow(image, image.width);

    ++m_rowsDone;
    m_rowFill = 0;
    if (!image.interlaced) {
        ++m_rowNumber;
        return;
    }
    // The four passes: rows 0, 8, 16, ...; 4, 12, ...; 2, 6, ...; 1, 3, 5, ...
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    m_rowNumber += kStep[m_pass];
    while (m_rowNumber >= image.height && m_pass < 3) {
        ++m_pass;
        m_rowNumber = kStart[m_pass];
    }
}

void mGIF::WriteRow(const ImageGeometry& image, int count)
{
    const int screenRow = image.top + m_rowNumber;
    if (screenRow < m_screenHeight) {
        const std::uint64_t rowFromTop = static_cast<std::uint64_t>(screenRow);
        const std::uint64_t outRow = m_topDown ? rowFromTop : static_cast<std::uint64_t>(m_screenHeight) - 1 - rowFromTop;
        std::uint8_t* out = m_pixels + outRow * m_stride;
        for (int i = 0; i < count; ++i) {
            const int x = image.left + i;
            if (x >= m_screenWidth)
                break;
            const int index = m_row[static_cast<std::size_t>(i)];
            std::uint8_t r = 0, g = 0, b = 0;
            if (index < m_paletteCount) {
                const std::uint8_t* c = m_palette + index * 3;
                r = c[0];
                g = c[1];
                b = c[2];
            }
            std::uint8_t* p = out + static_cast<std::size_t>(x) * m_bytesPerPixel;
            switch (m_bytesPerPixel) {
            case 2: {
                const std::uint16_t v = static_cast<std::uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
                p[0] = static_cast<std::uint8_t>(v & 0xFF);
                p[1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case 3:
                p[0] = b;
                p[1] = g;
                p[2] = r;
                break;
            default:
                p[0] = b;
                p[1] = g;
                p[2] = r;
                p[3] = 0;
                break;
            }
        }
    }
}

bool mGIF::DecodeImage(const ImageGeometry& image)
{
    if (m_pos >= m_size)
        return false;
    const int minCodeSize = m_data[m_pos++];
    if (minCodeSize < 1 || minCodeSize > 8)
        return false;

    m_bitBuffer = 0;
    m_bitCount = 0;
    m_blockLeft = 0;
    m_dataEnded = false;
    m_row.assign(static_cast<std::size_t>(image.width), 0);
    m_rowFill = 0;
    m_rowNumber = 0;
    m_pass = 0;
    m_rowsDone = 0;

    // An empty image has nothing to draw; its data is passed over.
    if (image.width == 0 || image.height == 0)
        return SkipSubBlocks();

    std::uint16_t prefix[kMaxCodes];
    std::uint8_t suffix[kMaxCodes];
    std::uint8_t stack[kMaxCodes + 1];

    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int freeCode = clearCode + 2;
    int oldCode = -1;
    std::uint8_t firstChar = 0;
    for (int i = 0; i < clearCode; ++i) {
        prefix[i] = 0;
        suffix[i] = static_cast<std::uint8_t>(i);
    }

    while (m_rowsDone < image.height) {
        const int code = GetCode(codeSize);
        if (code < 0)
            break;
        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            freeCode = clearCode + 2;
            oldCode = -1;
            continue;
        }
        if (code == endCode)
            break;
        // A code may name at most the entry being made; anything beyond is damage.
        if (code > freeCode || (code == freeCode && oldCode < 0))
            return false;

        int sp = 0;
        int cur = code;
        if (code == freeCode) {
            stack[sp++] = firstChar;
            cur = oldCode;
        }
        while (cur >= clearCode) {
            if (sp >= kMaxCodes)
                return false;
            stack[sp++] = suffix[cur];
            cur = prefix[cur];
        }
        stack[sp++] = suffix[cur];
        firstChar = suffix[cur];

        while (sp > 0 && m_rowsDone < image.height) {
            m_row[static_cast<std::size_t>(m_rowFill++)] = stack[--sp];
            if (m_rowFill == image.width)
                PutLine(image);
        }

        if (oldCode >= 0 && freeCode < kMaxCodes) {
            prefix[freeCode] = static_cast<std::uint16_t>(oldCode);
            suffix[freeCode] = firstChar;
            ++freeCode;
            if (freeCode == (1 << codeSize) && codeSize < kMaxCodeSize)
                ++codeSize;
        }
        oldCode = code;
    }

    // Data that stopped before the last row (an early end code, the terminator, or the end of
    // the file) leaves the picture as far as it was decoded, the part of a row included; the
    // rows not reached keep what they held.
    if (m_rowsDone < image.height && m_rowFill > 0)
        WriteRow(image, m_rowFill);
    if (m_dataEnded)
        return true;  // the terminator or the end of the file was reached while reading codes
    // Pass over the rest of the current sub-block and the blocks after it; a file that ends
    // among them ends the picture after this image.
    if (m_size - m_pos < static_cast<std::size_t>(m_blockLeft)) {
        m_pos = m_size;
        return true;
    }
    m_pos += static_cast<std::size_t>(m_blockLeft);
    m_blockLeft = 0;
    if (!SkipSubBlocks())
        m_pos = m_size;
    return true;
}
