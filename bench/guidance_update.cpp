// The guidance display's work for one snapshot: UpdateRGData over the build's basic6.mug with the
// turn panel in turn mode (alternating between two snapshots so that the distance, the bar and the
// direction text change each time), the lane strip rendered with the program bitmaps, and the turn
// list's full refresh.
// Goal: under 1 ms a snapshot.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "app/CMainFrame.h"
#include "base/mFile.h"
#include "guidance/LaneInfoViewer.h"
#include "guidance/RGDataViewer.h"
#include "mug/MugStage.h"
#include "nav/CRGData.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"

namespace {

void Item(std::vector<std::uint8_t>& r, std::size_t& at, std::uint8_t tag, const std::vector<std::uint8_t>& v)
{
    r[at++] = tag;
    r[at++] = static_cast<std::uint8_t>(v.size() + 1);
    std::memcpy(&r[at], v.data(), v.size());
    at += v.size();
    ++r[23];
}

std::vector<std::uint8_t> Record(std::uint32_t metres, std::int32_t lon)
{
    std::vector<std::uint8_t> r(CRGData::kRecordSize, 0);
    std::memcpy(&r[1], "RG DATA", 7);
    std::size_t at = 24;
    Item(r, at, 1, {1});
    std::vector<std::uint8_t> d(4);
    std::memcpy(d.data(), &metres, 4);
    Item(r, at, 32, d);
    std::vector<std::uint8_t> turn(24, 0);
    turn[0] = 6;
    turn[1] = 2;
    std::memcpy(&turn[2], &lon, 4);
    Item(r, at, 36, turn);
    const std::u16string a = u"강남대로", b = u"역삼역";
    std::vector<std::uint8_t> dirs{static_cast<std::uint8_t>(a.size() * 2)};
    dirs.insert(dirs.end(), reinterpret_cast<const std::uint8_t*>(a.data()),
                reinterpret_cast<const std::uint8_t*>(a.data() + a.size()));
    dirs.push_back(static_cast<std::uint8_t>(b.size() * 2));
    dirs.insert(dirs.end(), reinterpret_cast<const std::uint8_t*>(b.data()),
                reinterpret_cast<const std::uint8_t*>(b.data() + b.size()));
    Item(r, at, 35, dirs);
    // Lanes: four main lanes, a left pocket, the route in the leftmost lane.
    std::vector<std::uint8_t> lanes(48, 0);
    const std::uint32_t word = (4u << 8) | (3u << 5);
    std::memcpy(&lanes[14], &word, 4);
    lanes[34] = 0x00;
    lanes[35] = 0x08; // lane 0
    lanes[36] = 1;
    lanes[42] = 1;
    lanes[44] = 0x00;
    lanes[45] = 0x04; // lane 1
    lanes[46] = 1;
    Item(r, at, 23, lanes);
    return r;
}

void BM_GuidanceSnapshot(benchmark::State& state)
{
    const std::string mug = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
    mFile* file = mFile::Open(Utf8ToUtf16(mug).c_str(), MFILE_READONLY);
    if (!file || !g_MugStage.LoadMug(file) || !g_MugStage.ShowScene(u"MapMenu")) {
        state.SkipWithError("basic6.mug not loaded");
        return;
    }
    SetProgramFolder(std::string(NAV_BINARY_DIR) + "/bin");
    RGDataViewer viewer;
    viewer.Init();
    LaneInfoViewer lanes;
    lanes.Init(nullptr, 68, 376, 453, 50, 0);
    CRGData snapshots[2];
    const auto a = Record(240, 1000), b = Record(180, 1001);
    snapshots[0].Parse(a.data(), a.size());
    snapshots[1].Parse(b.data(), b.size());
    int i = 0;
    for (auto _ : state) {
        CRGData& s = snapshots[i++ & 1];
        // Without a route the update stops after copying the snapshot and placing the mark; the
        // panel is then refreshed from the copy as an update with a route does.
        UpdateRGData(&viewer, &s);
        viewer.UpdateTurnPanel(0);
        lanes.Update(&s);
        benchmark::DoNotOptimize(viewer.m_nPanelState);
    }
    g_MugStage.ReleaseAll();
    mFile::Close(file);
}
BENCHMARK(BM_GuidanceSnapshot)->Unit(benchmark::kMicrosecond);

// The lane strip alone.
void BM_LaneStrip(benchmark::State& state)
{
    SetProgramFolder(std::string(NAV_BINARY_DIR) + "/bin");
    LaneInfoViewer lanes;
    lanes.Init(nullptr, 68, 376, 453, 50, 0);
    CRGData snapshot;
    const auto a = Record(240, 1000);
    snapshot.Parse(a.data(), a.size());
    for (auto _ : state) {
        lanes.Update(&snapshot);
        benchmark::DoNotOptimize(lanes.m_nWidth);
    }
}
BENCHMARK(BM_LaneStrip)->Unit(benchmark::kMicrosecond);

// The turn list's full refresh of four rows as the turn point changes every time. No guidance
// engine is loaded here, so the rows are empty records and no congestion is asked: this is the
// list's own work (texts, icons, frames and the progress marker on the stage).
void BM_TurnList(benchmark::State& state)
{
    const std::string mug = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
    mFile* file = mFile::Open(Utf8ToUtf16(mug).c_str(), MFILE_READONLY);
    if (!file || !g_MugStage.LoadMug(file) || !g_MugStage.ShowScene(u"MapMenu")) {
        state.SkipWithError("basic6.mug not loaded");
        return;
    }
    CMainFrame frame;
    g_pFrame = &frame;
    RGDataViewer viewer;
    viewer.Init();
    BYTE* block = viewer.Block();
    const WORD total = 10, current = 2;
    std::memcpy(block + 2416, &total, 2);
    std::memcpy(block + 2418, &current, 2);
    block[2444] = 40;
    frame.m_bTbtListPinned = 1;
    std::int32_t lon = 0;
    for (auto _ : state) {
        ++lon;
        std::memcpy(block + 1592, &lon, 4);
        viewer.UpdateTbtList();
        benchmark::DoNotOptimize(viewer.m_nListRows);
    }
    if (viewer.m_nListRows != 4 || !frame.m_bTbtList)
        state.SkipWithError("the list was not shown");
    g_pFrame = nullptr;
    g_MugStage.ReleaseAll();
    mFile::Close(file);
}
BENCHMARK(BM_TurnList)->Unit(benchmark::kMicrosecond);

} // namespace
