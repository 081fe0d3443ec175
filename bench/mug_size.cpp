// The size of the built basic6.mug and where it goes: the records (header, scenes, groups and
// objects with their reserved bytes, the resource table) and the picture pool, its pictures by
// depth (8 bits with a colour table, 24 bits for those of more than 256 colours). Goal: 40 MB.
// The time measured is one walk of the pool's picture headers.
// Where the 24-bit part goes: each picture, with the frame count the stage reads for it, counted as
// a strip whose every frame alone has at most 256 colours (the captioned four-state faces: each
// frame one shade of the face under the caption's anti-aliased edge, the shades together a
// thousand colours and more) with what its frames would take as 8-bit pictures of their own (a
// form the readers do not take: a strip is one picture), or as any other picture.
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "base/mFile.h"
#include "mug/MugFormat.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugPicturePool.h"
#include "mug/MugReader.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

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

// The frame count of each picture of the file by its position, as the stage reads it: the
// resources' and the image objects' of every scene.
std::map<std::uint32_t, int> FramesByPosition(const std::string& path)
{
    std::map<std::uint32_t, int> frames;
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    if (!f)
        return frames;
    {
        MugStage stage;
        if (stage.LoadMug(f)) {
            for (const MugResource& r : stage.GetResources())
                if (r.type == 0 && r.dataSize != 0)
                    frames.emplace(stage.GetResourceDataBase() + r.dataOffset, r.frameCount);
            for (int i = 0; i < stage.GetSceneCount(); ++i) {
                MugScene* scene = stage.GetSceneAt(i);
                MugReader in(f);
                scene->LoadGroups(in);
                for (int g = 0; g < scene->m_nGroupCount; ++g)
                    if (const MugGroup* group = scene->GetGroup(g))
                        for (int o = 0; o < group->m_nObjectCount; ++o)
                            if (const auto* image = dynamic_cast<const MugImageObject*>(group->GetObject(o)))
                                if (image->GetDataSize() != 0)
                                    frames.emplace(stage.GetObjectImageBase() + image->GetDataOffset(),
                                                   image->GetFrameCount());
            }
        }
    }
    mFile::Close(f);
    return frames;
}

// The 24-bit pictures of the pool: a strip whose every frame alone holds at most 256 colours, with
// what its frames take as 8-bit pictures of their own, or any other.
TrueColour WalkTrueColour(const std::vector<std::uint8_t>& f, const std::string& path)
{
    TrueColour t;
    const std::map<std::uint32_t, int> frames = FramesByPosition(path);
    const std::uint32_t pool = std::min(GetLE32(&f[MugFormat::kHdrObjectImageBase]),
                                        GetLE32(&f[MugFormat::kHdrResourceDataBase]));
    for (std::size_t at = pool; at + 54 <= f.size();) {
        const std::uint32_t size = GetLE32(&f[at + 2]);
        if (size < 54 || size > f.size() - at)
            return t;
        if (GetLE16(&f[at + 28]) == 24) {
            const std::vector<std::uint8_t> bmp(f.begin() + static_cast<std::ptrdiff_t>(at),
                                                f.begin() + static_cast<std::ptrdiff_t>(at + size));
            const auto found = frames.find(static_cast<std::uint32_t>(at));
            const int n = found == frames.end() ? 1 : found->second;
            std::uint64_t asFrames = 0;
            for (int i = 0; n > 1 && i < n; ++i) {
                const std::vector<std::uint8_t> eight = MugPicturePool::ToEightBit(Frame(bmp, i, n));
                if (eight.empty()) {
                    asFrames = 0;
                    break;
                }
                asFrames += eight.size();
            }
            (asFrames ? t.strips : t.others) += size;
            t.stripsAsFrames += asFrames;
        }
        at += size;
    }
    t.ok = true;
    return t;
}

void BM_Basic6MugSize(benchmark::State& state)
{
    const std::string path = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
    std::ifstream in(path, std::ios::binary);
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
    const TrueColour t = WalkTrueColour(file, path);
    if (!t.ok) {
        state.SkipWithError("basic6.mug's pool not whole pictures");
        return;
    }
    state.counters["strips_24bit_MB"] = static_cast<double>(t.strips) / kMB;
    state.counters["strips_as_8bit_frames_MB"] = static_cast<double>(t.stripsAsFrames) / kMB;
    state.counters["other_24bit_MB"] = static_cast<double>(t.others) / kMB;
}
BENCHMARK(BM_Basic6MugSize)->Unit(benchmark::kMicrosecond);

} // namespace
