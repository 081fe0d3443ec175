#include "mug/MugPicturePool.h"

#include <algorithm>

#include "base/ByteOrder.h"

namespace {

constexpr std::size_t kPlainHeadBytes = 54;

// The size of a plain 24-bit picture (the form mugc draws): its headers, no table, bottom-up or
// top-down, every pixel present.
struct Plain24 {
    std::int32_t width = 0;
    std::int32_t height = 0; // as stored: negative for top-down
    std::size_t rows = 0;
    std::size_t stride = 0;
};

bool ReadPlain24(const std::vector<std::uint8_t>& bmp, Plain24* out)
{
    if (bmp.size() < kPlainHeadBytes || bmp[0] != 'B' || bmp[1] != 'M' || GetLE32(&bmp[10]) != kPlainHeadBytes ||
        GetLE32(&bmp[14]) != 40 || GetLE16(&bmp[26]) != 1 || GetLE16(&bmp[28]) != 24 || GetLE32(&bmp[30]) != 0)
        return false;
    out->width = static_cast<std::int32_t>(GetLE32(&bmp[18]));
    out->height = static_cast<std::int32_t>(GetLE32(&bmp[22]));
    if (out->width <= 0 || out->width > 0x10000 || out->height == 0 || out->height < -0x10000 || out->height > 0x10000)
        return false;
    out->rows = static_cast<std::size_t>(out->height < 0 ? -out->height : out->height);
    out->stride = (static_cast<std::size_t>(out->width) * 3 + 3) / 4 * 4;
    return bmp.size() - kPlainHeadBytes >= out->stride * out->rows;
}

// The colours of a plain 24-bit picture in order of first appearance, each pixel's index into them
// (rows of width bytes, padded to the 8-bit stride) when there are at most 256; false otherwise.
bool PaletteOf(const std::vector<std::uint8_t>& bmp, const Plain24& p, std::vector<std::uint32_t>* colours,
             std::vector<std::uint8_t>* indexes)
{
    const std::size_t stride8 = (static_cast<std::size_t>(p.width) + 3) / 4 * 4;
    if (indexes)
        indexes->assign(stride8 * p.rows, 0);
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    colours->clear();
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    for (std::size_t y = 0; y < p.rows; ++y) {
        const std::uint8_t* row = &bmp[kPlainHeadBytes + y * p.stride];
        for (std::size_t x = 0; x < static_cast<std::size_t>(p.width); ++x) {
            const std::uint32_t bgr = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
            if (bgr != last) {
                auto found = index.find(bgr);
                if (found == index.end()) {
                    if (colours->size() == 256)
                        return false;
                    found = index.emplace(bgr, static_cast<std::uint8_t>(colours->size())).first;
                    colours->push_back(bgr);
                }
                last = bgr;
                lastIndex = found->second;
            }
            if (indexes)
                (*indexes)[y * stride8 + x] = lastIndex;
        }
    }
    return true;
}

// FNV-1a over the bytes of every compilation's picture.
std::uint64_t PictureHash(const std::vector<const std::vector<std::uint8_t>*>& pictures, bool texture)
{
    std::uint64_t h = texture ? 0x9E3779B97F4A7C15ull : 0xCBF29CE484222325ull;
    for (const std::vector<std::uint8_t>* p : pictures) {
        for (const std::uint8_t b : *p)
            h = (h ^ b) * 0x100000001B3ull;
        h = (h ^ p->size()) * 0x100000001B3ull;
    }
    return h;
}

} // namespace

MugPicturePool::MugPicturePool(std::size_t compilations) : m_nCompilations(compilations), m_Bytes(compilations) {}

int MugPicturePool::CountColours(const std::vector<std::uint8_t>& bmp)
{
    Plain24 p;
    std::vector<std::uint32_t> colours;
    if (!ReadPlain24(bmp, &p) || !PaletteOf(bmp, p, &colours, nullptr))
        return -1;
    return static_cast<int>(colours.size());
}

std::vector<std::uint8_t> MugPicturePool::ToEightBit(const std::vector<std::uint8_t>& bmp, std::size_t tableEntries)
{
    Plain24 p;
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> indexes;
    if (tableEntries > 256 || !ReadPlain24(bmp, &p) || !PaletteOf(bmp, p, &colours, &indexes))
        return {};
    colours.resize(std::max(colours.size(), tableEntries), 0);
    const auto tableBytes = static_cast<std::uint32_t>(colours.size() * 4);
    const auto pixelOffset = static_cast<std::uint32_t>(kPlainHeadBytes + tableBytes);
    std::vector<std::uint8_t> out(bmp.begin(), bmp.begin() + kPlainHeadBytes);
    PutLE32(&out[2], pixelOffset + static_cast<std::uint32_t>(indexes.size()));
    PutLE32(&out[10], pixelOffset);
    out[28] = 8;
    out[29] = 0;
    PutLE32(&out[34], static_cast<std::uint32_t>(indexes.size()));
    PutLE32(&out[46], static_cast<std::uint32_t>(colours.size()));
    PutLE32(&out[50], 0);
    out.resize(pixelOffset);
    for (std::size_t i = 0; i < colours.size(); ++i)
        PutLE32(&out[kPlainHeadBytes + 4 * i], colours[i]); // blue, green, red, reserved 0
    out.insert(out.end(), indexes.begin(), indexes.end());
    return out;
}

bool MugPicturePool::Add(const std::vector<const std::vector<std::uint8_t>*>& pictures, bool texture, DWORD* offset,
                         DWORD* size, std::string* error)
{
    *offset = 0;
    *size = 0;
    if (pictures.size() != m_nCompilations) {
        if (error)
            *error = "a picture slot without a picture for every compilation";
        return false;
    }
    if (std::all_of(pictures.begin(), pictures.end(), [](const auto* p) { return p->empty(); }))
        return true;
    const std::uint64_t hash = PictureHash(pictures, texture);
    const auto range = m_Stored.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        const Stored& s = it->second;
        bool same = s.texture == texture;
        for (std::size_t c = 0; same && c < m_nCompilations; ++c)
            same = *s.pictures[c] == *pictures[c];
        if (same) {
            *offset = s.offset;
            *size = s.size;
            return true;
        }
    }

    // 8 bits a pixel when every compilation's picture fits and gets smaller, the tables padded to
    // the longest; else every compilation's picture as it is.
    std::vector<std::vector<std::uint8_t>> stored(m_nCompilations);
    int entries = texture ? -1 : 0;
    for (std::size_t c = 0; entries >= 0 && c < m_nCompilations; ++c) {
        const int n = CountColours(*pictures[c]);
        entries = n < 0 ? -1 : std::max(entries, n);
    }
    bool eightBit = entries > 0;
    for (std::size_t c = 0; eightBit && c < m_nCompilations; ++c) {
        stored[c] = ToEightBit(*pictures[c], static_cast<std::size_t>(entries));
        eightBit = !stored[c].empty() && stored[c].size() < pictures[c]->size();
    }
    for (std::size_t c = 0; !eightBit && c < m_nCompilations; ++c)
        stored[c] = *pictures[c];
    for (std::size_t c = 1; c < m_nCompilations; ++c)
        if (stored[c].size() != stored[0].size()) {
            if (error)
                *error = "the compilations' pictures of one slot differ in size";
            return false;
        }
    const std::size_t at = m_Bytes[0].size();
    if (at + stored[0].size() > 0xFFFFFFFFu) {
        if (error)
            *error = "pictures beyond 4 GB";
        return false;
    }
    for (std::size_t c = 0; c < m_nCompilations; ++c)
        m_Bytes[c].insert(m_Bytes[c].end(), stored[c].begin(), stored[c].end());
    *offset = static_cast<DWORD>(at);
    *size = static_cast<DWORD>(stored[0].size());
    m_Stored.emplace(hash, Stored{pictures, texture, *offset, *size});
    return true;
}
