#pragma once
// What each family of the demo data hands to main: named files (paths relative to the folder they
// are written into, '/' between folders) and their bytes, and the pieces the families share.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct NamedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
using NamedFiles = std::vector<NamedFile>;

// A JPEG picture of w x h pixels; paint sets the red, green and blue of each pixel. Empty when
// the encoder fails.
std::vector<std::uint8_t> PaintJpeg(int w, int h, const std::function<void(int x, int y, std::uint8_t rgb[3])>& paint,
                                    int quality = 85);

// Little-endian numbers appended to a byte array.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v);
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v);
// The bytes of a record array.
template <typename T>
std::vector<std::uint8_t> RecordBytes(const std::vector<T>& records)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(records.data());
    return {p, p + records.size() * sizeof(T)};
}
