#include "menus/photo/JpegPositionReader.h"

#include "base/DebugLog.h"
#include "menus/photo/ManDidazAz.h"

#include <cstring>

namespace {

// The APP1 identifiers (offset 4 of the segment, five bytes with the NUL); any other identifier is
// read like "Exif".
struct IdentifierRule {
    const char* text;
    bool system;
};
constexpr IdentifierRule kIdentifiers[] = {{"Exif", false}, {"Pelu", true}};

// The GPS IFD tags that are read; the reference tags (1, 3) are not: a position is north and east.
struct GpsTagRule {
    std::uint16_t tag;
    int coordinate; // 0 longitude, 1 latitude
};
constexpr GpsTagRule kGpsTags[] = {{2, 1}, {4, 0}};

constexpr std::uint16_t kGpsIfdPointer = 0x8825;
constexpr std::uint32_t kOffsetMask = 0xFFFFFF; // only the low 24 bits of every TIFF offset count

// numerator / denominator truncated; the numerator itself when the denominator is 0.
std::int32_t WholePart(std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0)
        return numerator;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(numerator) / denominator);
}

} // namespace

// Markers met in the scan of the file: FF E1 (APP1, only the first is handled), FF FE (comment,
// logged).
const JpegPositionReader::MarkerRule JpegPositionReader::kMarkers[] = {
    {0xE1, &JpegPositionReader::HandleApp1},
    {0xFE, &JpegPositionReader::HandleComment},
};

std::uint16_t JpegPositionReader::U16(std::size_t at) const
{
    const std::uint8_t* p = m_data + at;
    return m_bBigEndian ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
}

std::uint32_t JpegPositionReader::U32(std::size_t at) const
{
    const std::uint8_t* p = m_data + at;
    if (m_bBigEndian)
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

std::uint8_t JpegPositionReader::Read(std::int32_t* lon, std::int32_t* lat)
{
    m_pLon = lon;
    m_pLat = lat;
    for (std::size_t i = 0; i + 1 < m_size; ++i) {
        if (m_data[i] != 0xFF)
            continue;
        for (const MarkerRule& rule : kMarkers)
            if (m_data[i + 1] == rule.marker && !(this->*rule.handle)(i))
                return 0;
    }
    return m_found;
}

// The APP1 segment at `at`:
//   0  FF E1            2  length (not read)      4  identifier "Exif\0" / "Pelu\0"
//   9  (not read)       10 TIFF header: "MM" big-endian, else little-endian; 2 bytes; IFD0 offset
// IFD: u16 count, then 12-byte entries: u16 tag, u16 type, u32 count, u32 value or offset.
bool JpegPositionReader::HandleApp1(std::size_t at)
{
    if (m_bApp1Done)
        return true;
    m_bApp1Done = true;
    if (!Inside(at + 4, 5))
        return false;
    m_block = Block::Standard;
    for (const IdentifierRule& rule : kIdentifiers)
        if (std::memcmp(m_data + at + 4, rule.text, 5) == 0)
            m_block = rule.system ? Block::System : Block::Standard;
    if (m_block == Block::System)
        DebugLog(u" (((Identifier )) : Pelu FORMAT ))))))))))) \n");
    m_tiff = at + 10;
    if (!Inside(m_tiff, 8))
        return false;
    m_bBigEndian = m_data[m_tiff] == 'M' && m_data[m_tiff + 1] == 'M';
    const std::size_t ifd0 = m_tiff + (U32(m_tiff + 4) & kOffsetMask);
    if (!Inside(ifd0, 2))
        return false;
    const std::uint16_t entries = U16(ifd0);
    for (std::uint32_t k = 0; k < entries; ++k) {
        const std::size_t entry = ifd0 + 2 + 12 * static_cast<std::size_t>(k);
        if (!Inside(entry, 12))
            return false;
        if (U16(entry) == kGpsIfdPointer)
            return WalkGpsIfd(U32(entry + 8) & kOffsetMask);
    }
    return true; // no GPS IFD: no position
}

bool JpegPositionReader::HandleComment(std::size_t)
{
    DebugLog(u" ======================================\n");
    DebugLog(u" ==========PELU Format GPS=============\n");
    DebugLog(u" ======================================\n");
    return true;
}

bool JpegPositionReader::WalkGpsIfd(std::uint32_t offset)
{
    const std::size_t ifd = m_tiff + offset;
    if (!Inside(ifd, 2))
        return false;
    std::int32_t words[2][6] = {}; // longitude, latitude: degrees, minutes, seconds as num/den
    std::int32_t* system[2] = {m_pLon, m_pLat};
    const std::uint16_t entries = U16(ifd);
    for (std::uint32_t k = 0; k < entries; ++k) {
        const std::size_t entry = ifd + 2 + 12 * static_cast<std::size_t>(k);
        if (!Inside(entry, 12))
            return false;
        const std::uint16_t tag = U16(entry);
        for (const GpsTagRule& rule : kGpsTags) {
            if (rule.tag != tag)
                continue;
            const std::uint32_t value = U32(entry + 8) & kOffsetMask;
            const bool ok = m_block == Block::System ? ReadSystemValue(value, system[rule.coordinate])
                                                     : ReadStandardValue(value, words[rule.coordinate]);
            if (!ok)
                return false;
        }
    }
    if (m_block == Block::System)
        return true;
    std::int32_t lonLat[2] = {};
    double dms[2][3];
    for (int c = 0; c < 2; ++c) {
        const std::int32_t* w = words[c];
        dms[c][0] = WholePart(w[0], w[1]);
        dms[c][1] = WholePart(w[2], w[3]);
        dms[c][2] = w[5] == 0 ? static_cast<float>(w[4]) : static_cast<float>(w[4]) / static_cast<float>(w[5]);
    }
    ManDidazAz::WgsDmsToPos(dms[0][0], dms[0][1], dms[0][2], dms[1][0], dms[1][1], dms[1][2], &lonLat[0], &lonLat[1]);
    *m_pLon = lonLat[0];
    *m_pLat = lonLat[1];
    m_found = lonLat[0] != 0 && lonLat[1] != 0;
    return true;
}

// Three 8-byte items; the low three bytes of each one's first word: degrees, minutes, hundredths
// of a second. The coordinate is (d * 60 + m) * 6000 + s, already the system's position.
bool JpegPositionReader::ReadSystemValue(std::uint32_t offset, std::int32_t* out)
{
    const std::size_t at = m_tiff + offset;
    if (!Inside(at, 24))
        return false;
    const std::uint32_t d = U32(at) & 0xFFFFFF, m = U32(at + 8) & 0xFFFFFF, s = U32(at + 16) & 0xFFFFFF;
    *out = static_cast<std::int32_t>((d * 60 + m) * 6000 + s);
    if (*out != 0)
        m_found = 1;
    return true;
}

// Three RATIONALs: signed 32-bit numerator and denominator each.
bool JpegPositionReader::ReadStandardValue(std::uint32_t offset, std::int32_t words[6])
{
    const std::size_t at = m_tiff + offset;
    if (!Inside(at, 24))
        return false;
    for (int k = 0; k < 6; ++k)
        words[k] = static_cast<std::int32_t>(U32(at + 4 * static_cast<std::size_t>(k)));
    return true;
}
