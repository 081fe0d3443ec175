#pragma once
// The picture size in the header of a BMP file image or a TGA picture, the two kinds the textures
// are made from. Only the size is read here; each reader checks the fields of its own kind.

#include <cstddef>
#include <cstdint>

class PictureHeader {
public:
    // Bytes of header Read needs: a TGA takes 18, a BMP file image 26.
    static constexpr std::size_t kBytes = 26;

    // Reads the size from the first bytes of a picture. false when they are too few for the kind
    // or the BMP height has no positive counterpart (-2^31).
    static bool Read(const std::uint8_t* head, std::size_t size, PictureHeader* out);

    bool bmp = false;      // "BM" file image; anything else is taken as a TGA
    int width = 0;         // may be 0 or negative in a damaged BMP
    int height = 0;        // rows, never negative
    bool topDown = false;  // BMP: negative height; TGA: descriptor bit 5
};
