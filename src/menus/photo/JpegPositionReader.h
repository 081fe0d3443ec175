#pragma once
// JpegPositionReader: the position a photo carries in its first APP1 segment, read from the bytes
// of the whole JPEG file. Two forms share one TIFF layout (IFD0 entry 0x8825 points to a GPS IFD
// whose tags 2 and 4 are the latitude and the longitude):
// - the standard EXIF block: three RATIONALs of WGS84 degrees, minutes and seconds, shifted to the
//   system's position by ManDidazAz::WgsDmsToPos;
// - the system's own "Pelu" block: three 8-byte items of 24-bit degrees, minutes and hundredths of
//   a second, already the system's position.
// Nothing outside the given bytes is read: an offset that points past the end ends the reading
// with no position.

#include <cstddef>
#include <cstdint>

class JpegPositionReader {
public:
    JpegPositionReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // 1 when a position was found. lon and lat are written as the reading goes (the caller clears
    // them when the result is 0).
    std::uint8_t Read(std::int32_t* lon, std::int32_t* lat);

private:
    enum class Block { Standard, System };
    // One segment marker the scan acts on, with its handler; returns false to end the reading.
    struct MarkerRule {
        std::uint8_t marker;
        bool (JpegPositionReader::*handle)(std::size_t at);
    };
    static const MarkerRule kMarkers[];

    bool HandleApp1(std::size_t at);
    bool HandleComment(std::size_t at);
    // The GPS IFD at offset (from the TIFF header); false when it reaches past the end.
    bool WalkGpsIfd(std::uint32_t offset);
    bool ReadSystemValue(std::uint32_t offset, std::int32_t* out);
    bool ReadStandardValue(std::uint32_t offset, std::int32_t words[6]);

    bool Inside(std::size_t at, std::size_t count) const { return at <= m_size && count <= m_size - at; }
    std::uint16_t U16(std::size_t at) const;
    std::uint32_t U32(std::size_t at) const;

    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_bApp1Done = false;
    bool m_bBigEndian = false;
    Block m_block = Block::Standard;
    std::size_t m_tiff = 0;
    std::int32_t* m_pLon = nullptr;
    std::int32_t* m_pLat = nullptr;
    std::uint8_t m_found = 0;
};
