// The positions photos carry: EXIF GPS tags written by an independent writer (exiftool) in both byte
// orders and then bent where the writer would not go (zero denominators, fractional minutes,
// offsets past the end, an XMP segment first), the system's own block built from bytes, the
// thumbnail's eight bytes, and the thumbnail layout read back by the JPEG decoder and by exiftool.
#include "base/JpegGlue.h"
#include "menus/photo/PhotoFiles.h"
#include "menus/photo/JpegPositionReader.h"
#include "menus/photo/ManDidazAz.h"
#include "platform/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace photofiles;

class PhotoPositionTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const Bytes& bytes)
    {
        std::ofstream out(m_dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadBack(const std::string& name)
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The small JPEG after exiftool wrote the tags given.
    Bytes Exiftool(const std::string& tags)
    {
        Write("in.jpg", SmallJpeg());
        std::filesystem::remove(m_dir / "out.jpg");
        const std::string command = "exiftool -q -q " + tags + " -o '" + (m_dir / "out.jpg").string() + "' '" +
                                    (m_dir / "in.jpg").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command << " (the package libimage-exiftool-perl)";
        return ReadBack("out.jpg");
    }
    Bytes GpsPhoto(const std::string& order)
    {
        return Exiftool("-ExifByteOrder=" + order + " '-GPSLatitude=37 30 15.25' -GPSLatitudeRef=N "
                        "'-GPSLongitude=126 58 41.5' -GPSLongitudeRef=E");
    }
    // {found, lon, lat} of the bytes.
    std::tuple<int, std::int32_t, std::int32_t> Read(const Bytes& bytes)
    {
        Write("photo.jpg", bytes);
        std::int32_t lon = 0, lat = 0;
        const int found = ManDidazAz::ReadJpegPosition(Path("photo.jpg").c_str(), &lon, &lat);
        return {found, found ? lon : 0, found ? lat : 0};
    }
    std::u16string Path(const std::string& name) { return Utf8ToUtf16((m_dir / name).string()); }

    TempDir m_dir;
};

std::tuple<int, std::int32_t, std::int32_t> Shifted(double lonD, double lonM, double lonS, double latD, double latM,
                                                    double latS)
{
    std::int32_t lon = 0, lat = 0;
    ManDidazAz::WgsDmsToPos(lonD, lonM, lonS, latD, latM, latS, &lon, &lat);
    return {1, lon, lat};
}

// Replaces the first run of `from` (12-byte rational triples of the writer) with `to`.
void Patch(Bytes& bytes, const Bytes& from, const Bytes& to)
{
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end());
    std::copy(to.begin(), to.end(), at);
}

TEST_F(PhotoPositionTest, StandardTagsInBothByteOrdersGiveTheSamePosition)
{
    const auto expected = Shifted(126, 58, 41.5, 37, 30, 15.25);
    EXPECT_EQ(Read(GpsPhoto("MM")), expected);
    EXPECT_EQ(Read(GpsPhoto("II")), expected);
    // Near the worked datum example: within Korea, north and east, not the origin.
    EXPECT_GT(std::get<1>(expected), 126 * 360000);
    EXPECT_GT(std::get<2>(expected), 37 * 360000);
}

TEST_F(PhotoPositionTest, WhatTheWriterWouldNotWriteIsReadAsWritten)
{
    // Fractions of a degree or a minute are dropped, seconds keep theirs; a zero denominator gives
    // the numerator; south and west are read as north and east.
    const Bytes lat = Be32({37, 1, 30, 1, 61, 4});
    const Bytes lon = Be32({126, 1, 58, 1, 83, 2});
    const struct {
        const char* name;
        Bytes lat, lon;
        std::tuple<int, std::int32_t, std::int32_t> expected;
    } kCases[] = {
        {"37 deg 3712/100 min", Be32({37, 1, 3712, 100, 0, 1}), lon, Shifted(126, 58, 41.5, 37, 37, 0)},
        {"degrees 755/20", Be32({755, 20, 30, 1, 61, 4}), lon, Shifted(126, 58, 41.5, 37, 30, 15.25)},
        {"zero denominators", Be32({37, 0, 30, 0, 15, 0}), Be32({126, 0, 58, 0, 41, 0}), Shifted(126, 58, 41, 37, 30, 15)},
        {"seconds 1/3", Be32({37, 1, 30, 1, 1, 3}), lon, Shifted(126, 58, 41.5, 37, 30, 1.0f / 3.0f)},
    };
    for (const auto& c : kCases) {
        Bytes photo = GpsPhoto("MM");
        Patch(photo, lat, c.lat);
        Patch(photo, lon, c.lon);
        EXPECT_EQ(Read(photo), c.expected) << c.name;
    }
    Bytes south = Exiftool("-ExifByteOrder=MM '-GPSLatitude=37 30 15.25' -GPSLatitudeRef=S "
                           "'-GPSLongitude=126 58 41.5' -GPSLongitudeRef=W");
    EXPECT_EQ(Read(south), Shifted(126, 58, 41.5, 37, 30, 15.25));
}

TEST_F(PhotoPositionTest, PhotosWithoutAReadablePositionHaveNone)
{
    const Bytes gps = GpsPhoto("II");
    // An XMP segment before the EXIF one: it is read as EXIF, has no GPS IFD, and the EXIF segment
    // behind it is not looked at.
    const Bytes xmpOnly = Exiftool("-XMP:Description=seoul");
    const Bytes app1{0xFF, 0xE1};
    auto xmpAt = std::search(xmpOnly.begin(), xmpOnly.end(), app1.begin(), app1.end());
    ASSERT_NE(xmpAt, xmpOnly.end());
    const std::size_t xmpLength = static_cast<std::size_t>(xmpAt[2] << 8 | xmpAt[3]) + 2;
    Bytes xmpFirst = gps;
    xmpFirst.insert(xmpFirst.begin() + 20, xmpAt, xmpAt + static_cast<std::ptrdiff_t>(xmpLength));

    // The values cut off: the GPS entries point past the end of the file.
    const Bytes latValue = Le32({37, 1});
    auto latAt = std::search(gps.begin(), gps.end(), latValue.begin(), latValue.end());
    ASSERT_NE(latAt, gps.end());
    const Bytes cutValues(gps.begin(), latAt);
    // The IFD0 offset past the end.
    Bytes farIfd = gps;
    const Bytes exif{'E', 'x', 'i', 'f'};
    auto exifAt = std::search(farIfd.begin(), farIfd.end(), exif.begin(), exif.end());
    ASSERT_NE(exifAt, farIfd.end());
    exifAt[10] = 0xF0; // IFD0 offset, little-endian: 0x00F0xxxx once masked to 24 bits
    exifAt[11] = 0xFF;
    exifAt[12] = 0x7F;

    const struct {
        const char* name;
        Bytes bytes;
    } kCases[] = {
        {"no APP1", SmallJpeg()},
        {"no GPS IFD", Exiftool("-ExifByteOrder=MM -Artist=someone")},
        {"XMP first", xmpFirst},
        {"values past the end", cutValues},
        {"IFD0 past the end", farIfd},
        {"a file of one byte", Bytes{0xFF}},
        {"APP1 marker at the end", Bytes{0xFF, 0xD8, 0xFF, 0xE1}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(std::get<0>(Read(c.bytes)), 0) << c.name;
    std::int32_t lon = 0, lat = 0;
    EXPECT_EQ(ManDidazAz::ReadJpegPosition(Path("missing.jpg").c_str(), &lon, &lat), 0);
}

TEST_F(PhotoPositionTest, TheSystemsOwnBlockIsAlreadyAPosition)
{
    std::uint32_t lat[3] = {37, 32, 1234};
    std::uint32_t lon[3] = {126, 58, 4150};
    const std::int32_t wantLat = (37 * 60 + 32) * 6000 + 1234, wantLon = (126 * 60 + 58) * 6000 + 4150;
    std::uint32_t zero[3] = {0, 0, 0};
    const struct {
        const char* name;
        Bytes segment;
        std::tuple<int, std::int32_t, std::int32_t> expected;
    } kCases[] = {
        {"little-endian", PeluSegment(false, lat, lon), {1, wantLon, wantLat}},
        {"big-endian", PeluSegment(true, lat, lon), {1, wantLon, wantLat}},
        {"latitude missing", PeluSegment(true, lat, lon, false), {1, wantLon, 0}},
        {"only the latitude non-zero", PeluSegment(false, lat, zero), {1, 0, wantLat}},
        {"both zero", PeluSegment(false, zero, zero), {0, 0, 0}},
    };
    for (const auto& c : kCases) {
        Bytes photo = SmallJpeg();
        photo.insert(photo.begin() + 20, c.segment.begin(), c.segment.end());
        EXPECT_EQ(Read(photo), c.expected) << c.name;
        // Read in memory the same.
        std::int32_t lon2 = 0, lat2 = 0;
        EXPECT_EQ(JpegPositionReader(photo.data(), photo.size()).Read(&lon2, &lat2), std::get<0>(c.expected)) << c.name;
    }
}

TEST_F(PhotoPositionTest, ThumbnailsCarryThePositionInTheirApp0Segment)
{
    const Bytes encoded = SmallJpeg(174, 129);
    ASSERT_EQ(encoded[5], 16);
    const Bytes thumb = ManDidazAz::ThumbFileBytes(encoded, 45720767, -13498996);
    ASSERT_EQ(thumb.size(), encoded.size() + 8);
    EXPECT_EQ(thumb[5], 24);
    EXPECT_TRUE(std::equal(encoded.begin() + 20, encoded.end(), thumb.begin() + 28));
    // Still a JPEG the decoder reads unchanged.
    BITMAPINFOHEADER header{};
    std::uint8_t* pixels = JpegDecodeDib(thumb.data(), thumb.size(), &header, 24, true, kJpegNoLimit);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(header.biWidth, 174);
    std::free(pixels);
    // An independent reader walks its segments to the frame header: the longer APP0 is skipped whole.
    Write("layout.jpg", thumb);
    const std::string command = "exiftool -q -q -s3 -ImageWidth -ImageHeight '" + (m_dir / "layout.jpg").string() +
                                "' > '" + (m_dir / "layout.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Bytes size = ReadBack("layout.txt");
    EXPECT_EQ(std::string(size.begin(), size.end()), "174\n129\n");

    const struct {
        const char* name;
        Bytes bytes;
        bool found;
        std::int32_t lon, lat;
    } kCases[] = {
        {"both", thumb, true, 45720767, -13498996},
        {"lon 0", ManDidazAz::ThumbFileBytes(encoded, 0, 5), false, 0, 5},
        {"lat 0", ManDidazAz::ThumbFileBytes(encoded, 5, 0), false, 5, 0},
        {"too short", Bytes(thumb.begin(), thumb.begin() + 27), false, 0, 0},
        {"empty", Bytes{}, false, 0, 0},
    };
    for (const auto& c : kCases) {
        Write("thumb.jpg", c.bytes);
        std::int32_t lon = 0, lat = 0;
        EXPECT_EQ(ManDidazAz::ReadThumbPosition(Path("thumb.jpg").c_str(), &lon, &lat), c.found) << c.name;
        EXPECT_EQ(lon, c.lon) << c.name;
        EXPECT_EQ(lat, c.lat) << c.name;
    }
    EXPECT_TRUE(ManDidazAz::ThumbFileBytes(Bytes(19, 0xFF), 1, 1).empty());
}

// The origin of WGS84 shifted to Bessel: the position of a GPS IFD holding neither coordinate.
TEST_F(PhotoPositionTest, AGpsIfdWithoutCoordinatesLiesAtTheShiftedOrigin)
{
    Bytes photo = Exiftool("-ExifByteOrder=II -GPSAltitude=10");
    EXPECT_EQ(Read(photo), std::make_tuple(1, -1639, -2236));
}

} // namespace
