#pragma once
// The two coverage planes of an outlined text line: the text's own glyph coverage, and the outline
// around it, made from the first by a one-pixel dilation. Both are 8-bit planes of one size and
// stride, laid out as Cairo's A8 image surfaces.

#include <cstdint>
#include <vector>

class OutlineMask {
public:
    // Sizes both planes for width × height pixels and clears that part of the text plane. The
    // planes keep their storage and stride while they are large enough; true when they moved (a
    // surface made over the text plane must then be made again).
    bool Reset(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The storage's extent: the planes' rows are Stride() apart and Capacity rows long.
    int Stride() const { return m_stride; }
    int CapacityHeight() const { return m_capacityHeight; }
    std::uint8_t* Text() { return m_text.data(); }
    std::uint8_t* Outline() { return m_outline.data(); }
    // Fills the outline plane: at each pixel, the coverage the text plane would leave moved one
    // pixel in each of the eight directions, the eight layers laid over one another (each lets
    // through what it does not cover). Pixels on the planes' border get none: the text keeps a
    // margin from it.
    void Dilate();
    // Lays the planes, with their top-left corner at (left, top), onto 32-bit pixels (blue, green,
    // red, alpha; premultiplied) inside the clip box [clipLeft, clipRight) × [clipTop, clipBottom):
    // the outline colour through the outline plane, then the text colour through the text plane,
    // each as an opaque colour drawn over the pixels through a coverage mask. Colours are
    // 0x00RRGGBB.
    void Composite(std::uint8_t* pixels, int stride, int left, int top, int clipLeft, int clipTop, int clipRight,
                   int clipBottom, std::uint32_t outlineColor, std::uint32_t textColor) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    int m_capacityHeight = 0;
    std::vector<std::uint8_t> m_text;
    std::vector<std::uint8_t> m_outline;
    // Per row: what the left and right neighbours let through, and that with the pixel itself.
    std::vector<std::uint8_t> m_sides;
    std::vector<std::uint8_t> m_rows;
};
