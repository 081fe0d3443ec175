#pragma once
// A small GIF decoder (GIF87a and GIF89a, LZW) that writes a picture held in memory straight into
// the pixel layout of a device-independent bitmap of 16 (5-6-5), 24 or 32 bits per pixel, rows
// top-down or bottom-up. It reads what the junction pictures hold: one image on the global colour
// table. Local colour tables are passed over; there is no animation and no transparency.
//
// Every call keeps its own decoder state, so decodes on different threads do not interfere.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Gdi.h"

class mGIF {
public:
    // Decodes data[0..size) into a new pixel buffer (free it with std::free) and fills header
    // (size 40, width and height of the logical screen, height negated when topDown, 1 plane,
    // bitCount, BI_RGB, image size). Returns null for a damaged or unsupported picture (a wrong
    // signature, no image, a code the table cannot hold); image data that ends early (an end
    // code, its terminator or the end of the file before the last row) gives the picture as far
    // as it was decoded, the rest as it was.
    static std::uint8_t* Decode(const std::uint8_t* data, std::size_t size, BITMAPINFOHEADER* header,
                                int bitCount, bool topDown);

private:
    struct ImageGeometry {
        int left, top, width, height;
        bool interlaced;
    };

    mGIF(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Decodes the LZW data of one image at m_pos; on success m_pos is after its terminator.
    bool DecodeImage(const ImageGeometry& image);
    // Next code of codeSize bits, least significant bit first, across sub-blocks; -1 at the end.
    int GetCode(int codeSize);
    // Writes the collected row of palette indices and moves to the next row (interlace order).
    void PutLine(const ImageGeometry& image);
    // Writes the first count indices of the collected row to the current row.
    void WriteRow(const ImageGeometry& image, int count);
    // Passes over data sub-blocks up to and including the zero-length terminator.
    bool SkipSubBlocks();

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;

    // Output picture.
    std::uint8_t* m_pixels = nullptr;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    std::uint64_t m_stride = 0;
    int m_bytesPerPixel = 0;
    bool m_topDown = false;
    const std::uint8_t* m_palette = nullptr;
    int m_paletteCount = 0;

    // Code reader: bits not yet used and the bytes left in the current sub-block.
    std::uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    int m_blockLeft = 0;
    bool m_dataEnded = false;

    // Row writer: indices of the current row, the row number, the interlace pass, rows done.
    std::vector<std::uint8_t> m_row;
    int m_rowFill = 0;
    int m_rowNumber = 0;
    int m_pass = 0;
    int m_rowsDone = 0;
};
