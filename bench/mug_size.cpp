// The size of the built basic6.mug and where it goes: the records (header, scenes, groups and
// objects with their reserved bytes, the resource table) and the picture pool, its pictures by
// depth (8 bits with a colour table, 24 bits for those of more than 256 colours). Goal: 40 MB.
// The time measured is one walk of the pool's picture headers.
// Where the 24-bit part goes: the day pictures of ui/ compiled again, each distinct picture of more
// than 256 colours counted as a strip whose every frame has at most 256 (the captioned four-state
// faces: each frame one shade of the face under the caption's anti-aliased edge, the shades
// together a thousand colours and more) with what its frames would take as 8-bit pictures of
// their own (a form the readers do not take: one picture a strip), or as any other picture.
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "UiSource.h"
#include "base/ByteOrder.h"
#include "mug/MugFormat.h"
#include "mug/MugPicturePool.h"

namespace {

struct Breakdown {
    std::uint64_t file = 0, records = 0, eightBit = 0, trueColour = 0, other = 0;
    int pictures = 0;
    bool ok = false;
};

Breakdown Walk(const std::vector<std::uint8_t>& f)
{
    Breakdown b;
    b.file = f.size();
    if (f.size() < MugFormat::kHeaderSize)
        return b;
    const std::uint32_t pool = std::min(GetLE32(&f[MugFormat::kHdrObjectImageBase]),
                                        GetLE32(&f[MugFormat::kHdrResourceDataBase]));
    if (pool > f.size())
        return b;
    b.records = pool;
    // The pool is the pictures one after another, each a whole BMP file image.
    for (std::size_t at = pool; at < f.size();) {
        if (f.size() - at < 54 || f[at] != 'B' || f[at + 1] != 'M')
            return b;
        const std::uint32_t size = GetLE32(&f[at + 2]);
        if (size < 54 || size > f.size() - at)
            return b;
        const int bits = GetLE16(&f[at + 28]);
        (bits == 8 ? b.eightBit : bits == 24 ? b.trueColour : b.other) += size;
        ++b.pictures;
        at += size;
    }
    b.ok = true;
    return b;
}

struct TrueColour {
    std::uint64_t strips = 0, stripsAsFrames = 0, others = 0;
    bool ok = false;
};

// Frame i of n of a plain 24-bit picture (54-byte headers, every pixel present) as a picture of its
// own; empty when the picture is not one or its width does not split into n.
std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& bmp, int i, int n)
{
    if (bmp.size() < 54 || GetLE32(&bmp[10]) != 54 || GetLE16(&bmp[28]) != 24)
        return {};
    const auto width = static_cast<std::int32_t>(GetLE32(&bmp[18]));
    const auto height = static_cast<std::int32_t>(GetLE32(&bmp[22]));
    const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
    if (width <= 0 || width % n != 0)
        return {};
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t frameWidth = static_cast<std::size_t>(width / n);
    const std::size_t frameStride = (frameWidth * 3 + 3) / 4 * 4;
    if (bmp.size() < 54 + stride * rows)
        return {};
    std::vector<std::uint8_t> out(bmp.begin(), bmp.begin() + 54);
    out.resize(54 + frameStride * rows, 0);
    PutLE32(&out[2], static_cast<std::uint32_t>(out.size()));
    PutLE32(&out[18], static_cast<std::uint32_t>(frameWidth));
    PutLE32(&out[34], static_cast<std::uint32_t>(frameStride * rows));
    for (std::size_t y = 0; y < rows; ++y)
        std::copy_n(&bmp[54 + y * stride + static_cast<std::size_t>(i) * frameWidth * 3], frameWidth * 3,
                    &out[54 + y * frameStride]);
    return out;
}

TrueColour WalkTrueColour()
{
    TrueColour t;
    UiSource source;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(NAV_UI_DIR))
        if (entry.path().extension() == ".ui")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        if (!source.ParseFile(f))
            return t;
    MugFileDesc desc;
    if (!source.Finish(&desc))
        return t;
    std::set<std::vector<std::uint8_t>> seen;
    auto count = [&](const std::vector<std::uint8_t>& bmp, int frames) {
        if (bmp.empty() || MugPicturePool::CountColours(bmp) >= 0 || GetLE16(&bmp[28]) != 24 ||
            !seen.insert(bmp).second)
            return;
        std::uint64_t asFrames = 0;
        for (int i = 0; frames > 1 && i < frames; ++i) {
            const std::vector<std::uint8_t> eight = MugPicturePool::ToEightBit(Frame(bmp, i, frames));
            if (eight.empty()) {
                asFrames = 0;
                break;
            }
            asFrames += eight.size();
        }
        (asFrames ? t.strips : t.others) += bmp.size();
        t.stripsAsFrames += asFrames;
    };
    for (const MugResourceDesc& r : desc.resources)
        if (r.type == 0)
            count(r.data, r.frameCount);
    for (const MugSceneDesc& s : desc.scenes)
        for (const MugGroupDesc& g : s.groups)
            for (const MugObjectDesc& d : g.objects)
                if (d.type == MugFormat::kTypeImage && d.imageKind == 0)
                    count(d.image, d.frameCount);
    t.ok = true;
    return t;
}

void BM_Basic6MugSize(benchmark::State& state)
{
    std::ifstream in(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug", std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Breakdown b;
    for (auto _ : state) {
        b = Walk(file);
        benchmark::DoNotOptimize(b);
    }
    if (!b.ok) {
        state.SkipWithError("basic6.mug missing or its pool not whole pictures");
        return;
    }
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["file_MB"] = static_cast<double>(b.file) / kMB;
    state.counters["goal_MB"] = 40;
    state.counters["records_MB"] = static_cast<double>(b.records) / kMB;
    state.counters["pictures_8bit_MB"] = static_cast<double>(b.eightBit) / kMB;
    state.counters["pictures_24bit_MB"] = static_cast<double>(b.trueColour) / kMB;
    state.counters["pictures_other_MB"] = static_cast<double>(b.other) / kMB;
    state.counters["pictures"] = b.pictures;
    const TrueColour t = WalkTrueColour();
    if (!t.ok) {
        state.SkipWithError("ui/ does not compile");
        return;
    }
    state.counters["strips_24bit_MB"] = static_cast<double>(t.strips) / kMB;
    state.counters["strips_as_8bit_frames_MB"] = static_cast<double>(t.stripsAsFrames) / kMB;
    state.counters["other_24bit_MB"] = static_cast<double>(t.others) / kMB;
}
BENCHMARK(BM_Basic6MugSize)->Unit(benchmark::kMicrosecond);

} // namespace
