// ManDidazAz: positions read from photos and thumbnails, and the making of a thumbnail.
#include "menus/photo/ManDidazAz.h"

#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/mFile.h"
#include "menus/photo/JpegPositionReader.h"
#include "nav/DatumShift.h"
#include "platform/Gdi.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The whole file, or nothing when it cannot be opened or read.
std::vector<std::uint8_t> ReadWholeFile(const char16_t* path)
{
    std::vector<std::uint8_t> data;
    mFile* f = mFile::Open(path, MFILE_READONLY);
    if (!f)
        return data;
    data.resize(mFile::GetSize(f));
    if (!data.empty() && mFile::Read(f, data.data(), static_cast<DWORD>(data.size())) != data.size())
        data.clear();
    mFile::Close(f);
    return data;
}

void PutLe32(std::uint8_t* p, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::int32_t GetLe32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                     std::uint32_t{p[3]} << 24);
}

} // namespace

std::uint8_t ManDidazAz::ReadJpegPosition(const char16_t* path, std::int32_t* lon, std::int32_t* lat)
{
    const std::vector<std::uint8_t> data = ReadWholeFile(path);
    if (data.empty())
        return 0;
    return JpegPositionReader(data.data(), data.size()).Read(lon, lat);
}

bool ManDidazAz::ReadThumbPosition(const char16_t* path, std::int32_t* lon, std::int32_t* lat)
{
    mFile* f = mFile::Open(path, MFILE_READONLY);
    if (!f)
        return false;
    std::uint8_t words[8];
    const bool read = mFile::GetSize(f) != 0 && mFile::Seek(f, kThumbPositionAt) &&
                      mFile::Read(f, words, sizeof words) == sizeof words;
    mFile::Close(f);
    if (!read)
        return false;
    *lon = GetLe32(words);
    *lat = GetLe32(words + 4);
    return *lon != 0 && *lat != 0;
}

void ManDidazAz::WgsDmsToPos(double lonDeg, double lonMin, double lonSec, double latDeg, double latMin,
                             double latSec, std::int32_t* lon, std::int32_t* lat)
{
    double lambda = 0, phi = 0, dh = 0;
    MolodenskyShift(kDatumWgsToBessel, DmsToRadians(lonDeg, lonMin, lonSec), DmsToRadians(latDeg, latMin, latSec), 0,
                    &lambda, &phi, &dh);
    std::int16_t degrees[2], minutes[2];
    double seconds[2], out[2];
    RadiansToDms(lambda, &degrees[0], &minutes[0], &seconds[0]);
    RadiansToDms(phi, &degrees[1], &minutes[1], &seconds[1]);
    DmsToDegrees(degrees, minutes, seconds, out);
    *lon = DegreesToHundredthSeconds(out[0]);
    *lat = DegreesToHundredthSeconds(out[1]);
}

// Thumbnail file:
//   0   bytes 0-4 of the encoded thumbnail (FF D8 FF E0, APP0 length high byte)
//   5   byte 5 + 8 (the APP0 length 16 becomes 24)
//   6   bytes 6-19 (the rest of the JFIF APP0 segment)
//   20  lon, i32 little-endian;  24  lat, i32 little-endian
//   28  bytes 20 to the end of the encoded thumbnail
std::vector<std::uint8_t> ManDidazAz::ThumbFileBytes(const std::vector<std::uint8_t>& encoded, std::int32_t lon,
                                                     std::int32_t lat)
{
    std::vector<std::uint8_t> out;
    if (encoded.size() < kThumbPositionAt)
        return out;
    out.reserve(encoded.size() + 8);
    out.assign(encoded.begin(), encoded.begin() + kThumbPositionAt);
    out[5] = static_cast<std::uint8_t>(out[5] + 8);
    out.resize(kThumbPositionAt + 8);
    PutLe32(out.data() + kThumbPositionAt, lon);
    PutLe32(out.data() + kThumbPositionAt + 4, lat);
    out.insert(out.end(), encoded.begin() + kThumbPositionAt, encoded.end());
    return out;
}

std::vector<std::uint8_t> ManDidazAz::MakeThumbnail(const char16_t* path, int width, int height)
{
    std::vector<std::uint8_t> encoded;
    const std::vector<std::uint8_t> data = ReadWholeFile(path);
    BITMAPINFOHEADER header{};
    std::unique_ptr<std::uint8_t, decltype(&std::free)> pixels(
        data.empty() ? nullptr : JpegDecodeDib(data.data(), data.size(), &header, 32, false, kDecodeLimit), &std::free);
    if (!pixels) {
        DebugLog(u"Jpeg Resizing Fail!\n");
        return encoded;
    }
    const int srcWidth = header.biWidth;
    const int srcHeight = std::abs(header.biHeight);
    int w = width, h = height;
    if (srcWidth > srcHeight)
        h = srcHeight * width / srcWidth;
    else
        w = srcWidth * height / srcHeight;
    // A very long and thin photo still gets a thumbnail of one pixel across.
    w = std::max(w, 1);
    h = std::max(h, 1);

    BITMAPINFO info{};
    info.bmiHeader = {40, w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap && dc && bits) {
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(bitmap));
        CResImage::StretchDib(pixels.get(), 32, &header, dc, 0, 0, w, h, 0, 0, srcWidth, srcHeight);
        SelectObject(dc, old);
        std::size_t size = 0;
        std::uint8_t* jpeg = JpegEncodeDib(&info.bmiHeader, static_cast<const std::uint8_t*>(bits), &size, 100);
        if (jpeg)
            encoded.assign(jpeg, jpeg + size);
        std::free(jpeg);
    }
    if (dc)
        DeleteDC(dc);
    if (bitmap)
        DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
    if (encoded.empty())
        DebugLog(u"Jpeg Resizing Fail!\n");
    return encoded;
}
