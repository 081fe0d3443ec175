// The size of the built basic6.mug and where it goes: the records (header, scenes, groups and
// objects with their reserved bytes, the resource table) and the picture pool, its pictures by
// depth (8 bits with a colour table, 24 bits for those of more than 256 colours). Goal: 40 MB.
// The time measured is one walk of the pool's picture headers.
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "mug/MugFormat.h"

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
}
BENCHMARK(BM_Basic6MugSize)->Unit(benchmark::kMicrosecond);

} // namespace
