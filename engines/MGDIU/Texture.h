#pragma once
// Pictures for textures: TGA (uncompressed or run-length true colour, 24 or 32 bits) and BMP
// (uncompressed, 8 with palette, 24 or 32 bits) read into premultiplied 32-bit pixels. Pixels of
// the key colour 0xFF0099 (red 0x99, green 0, blue 0xFF, as the keyed copies read it) become
// transparent.

#include <cairo.h>

#include <cstddef>
#include <cstdint>

class Texture {
public:
    // Reads a picture; null for anything damaged, unsupported or larger than 4096 x 4096.
    static cairo_surface_t* Load(const std::uint8_t* data, std::size_t size);
    // Largest picture read from a file (bytes).
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;
    // Bytes a picture starting with these header bytes occupies, or 0 when unknown (used to read
    // a picture from a file whose length is not given).
    static std::uint64_t PictureBytes(const std::uint8_t* head, std::size_t size);
    // The most bytes a run-length TGA starting with these header bytes can occupy (every packet
    // raw); 0 for other pictures.
    static std::uint64_t MaxPictureBytes(const std::uint8_t* head, std::size_t size);

private:
    static cairo_surface_t* LoadBmp(const std::uint8_t* data, std::size_t size);
    static cairo_surface_t* LoadTga(const std::uint8_t* data, std::size_t size);
};
