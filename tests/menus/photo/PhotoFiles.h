#pragma once
// Photo files for the photo tests: small JPEGs made by the codec, and the system's own position
// block built from bytes.

#include "base/JpegGlue.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace photofiles {

using Bytes = std::vector<std::uint8_t>;

inline Bytes SmallJpeg(int width = 16, int height = 12)
{
    BITMAPINFOHEADER header{40, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (std::size_t k = 0; k < pixels.size(); ++k)
        pixels[k] = static_cast<std::uint8_t>(k * 7);
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, pixels.data(), &size, 90);
    Bytes out(jpeg, jpeg + size);
    std::free(jpeg);
    return out;
}

inline Bytes Be32(std::initializer_list<std::uint32_t> words)
{
    Bytes out;
    for (std::uint32_t w : words)
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<std::uint8_t>(w >> s));
    return out;
}

inline Bytes Le32(std::initializer_list<std::uint32_t> words)
{
    Bytes out;
    for (std::uint32_t w : words)
        for (int s = 0; s <= 24; s += 8)
            out.push_back(static_cast<std::uint8_t>(w >> s));
    return out;
}

// The system's own block: an APP1 "Pelu" segment in the TIFF layout whose GPS values are three
// 8-byte items of 24-bit degrees, minutes and hundredths of a second.
inline Bytes PeluSegment(bool bigEndian, std::uint32_t latDms[3], std::uint32_t lonDms[3], bool withLat = true)
{
    Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    auto put16 = [&](std::uint16_t v) {
        if (bigEndian) {
            tiff.push_back(static_cast<std::uint8_t>(v >> 8));
            tiff.push_back(static_cast<std::uint8_t>(v));
        } else {
            tiff.push_back(static_cast<std::uint8_t>(v));
            tiff.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    };
    auto put32 = [&](std::uint32_t v) {
        const Bytes b = bigEndian ? Be32({v}) : Le32({v});
        tiff.insert(tiff.end(), b.begin(), b.end());
    };
    put32(8);
    put16(1);
    put16(0x8825), put16(4), put32(1), put32(26);
    put32(0);
    const int entries = withLat ? 2 : 1;
    const std::uint32_t values = 26 + 2 + 12 * static_cast<std::uint32_t>(entries) + 4;
    put16(static_cast<std::uint16_t>(entries));
    if (withLat)
        put16(2), put16(5), put32(3), put32(values);
    put16(4), put16(5), put32(3), put32(values + 24);
    put32(0);
    for (std::uint32_t* dms : {latDms, lonDms})
        for (int k = 0; k < 3; ++k)
            put32(dms[k] | 0xAB000000u), put32(0xFFFFFFFFu); // the high byte and the second word are not read
    Bytes segment{0xFF, 0xE1, 0, 0, 'P', 'e', 'l', 'u', 0, 0};
    const std::size_t length = tiff.size() + 8;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length);
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    return segment;
}

// A photo of width x height with the system's own block at lon, lat (none when both are 0).
inline Bytes PeluPhoto(std::int32_t lon, std::int32_t lat, int width = 64, int height = 48)
{
    Bytes photo = SmallJpeg(width, height);
    if (lon == 0 && lat == 0)
        return photo;
    auto dms = [](std::int32_t v, std::uint32_t out[3]) {
        const auto u = static_cast<std::uint32_t>(v);
        out[0] = u / 360000;
        out[1] = u / 6000 % 60;
        out[2] = u % 6000;
    };
    std::uint32_t latDms[3], lonDms[3];
    dms(lat, latDms);
    dms(lon, lonDms);
    const Bytes segment = PeluSegment(false, latDms, lonDms);
    photo.insert(photo.begin() + 20, segment.begin(), segment.end());
    return photo;
}

} // namespace photofiles
