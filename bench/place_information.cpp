// Opening the place information of a theme place with four photos, as the unified results' page
// does it over the demo data: the engine's record with the photo table, each photo read from
// Korea.gti and decoded into its slot of the shared detail page (basic6.mug's MENU_COMMON_CONTROL),
// the first one shown large; goal 30 ms. Beside it, the same-run limit: a memcpy of the four
// decoded pictures' pixels.
#include <benchmark/benchmark.h>

#include <string>

#include "support/BuildPaths.h"
#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/Profile.h"
#include "base/SearchRecords.h"
#include "base/mFile.h"
#include "menus/search/PlacePictureSlots.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"

namespace {

// The demo's photos are 160 x 120 at 32 bits a pixel.
constexpr std::size_t kPictureBytes = 160 * 120 * 4;

bool OpenEngines()
{
    static const bool open = [] {
        bench::MakeDemoRoot("bench_place_info");
        RegistryUseMemory();
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            return false;
        const std::string mug = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
        mFile* file = mFile::Open(Utf8ToUtf16(mug).c_str(), MFILE_READONLY);
        return g_Modules.Search() && g_Modules.m_hAroundDb && file && g_MugStage.LoadMug(file) == 1 &&
               g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL") == 1;
    }();
    return open;
}

// The identifier of a demo place with four photos (the first found among the theme places).
DWORD PlaceWithFourPhotos(ISearch* s, PlaceInfoRecord* info)
{
    for (DWORD id = 1; id < 400; ++id) {
        DWORD sizes[4] = {}, offsets[4] = {};
        if (s->GetPlaceInfo(g_Modules.m_hAroundDb, info, id, sizes, offsets, 1) && sizes[3] != 0)
            return id;
    }
    return 0;
}

void BM_OpenPlaceInformationWithFourPhotos(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines or basic6.mug did not open");
        return;
    }
    CResImage res;
    res.SetDataFolder(g_Profile.DataFolder());
    CResImage* was = g_pResImage;
    g_pResImage = &res;
    ISearch* s = g_Modules.Search();
    PlaceInfoRecord info{};
    InitSearchRequest(&info);
    const DWORD id = PlaceWithFourPhotos(s, &info);
    if (id == 0) {
        state.SkipWithError("no demo place with four photos");
    } else {
        PlacePictureSlots slots;
        for (auto _ : state) {
            ResetSearchRequest(&info);
            DWORD sizes[4] = {}, offsets[4] = {};
            s->GetPlaceInfo(g_Modules.m_hAroundDb, &info, id, sizes, offsets, 1);
            benchmark::DoNotOptimize(slots.LoadFromGti(sizes, offsets));
            benchmark::DoNotOptimize(slots.ShowLarge(0));
        }
        if (slots.Count() != 4)
            state.SkipWithError("the four photos were not shown");
    }
    FreeSearchRequest(&info);
    g_pResImage = was;
    state.SetLabel("goal 30 ms");
}
BENCHMARK(BM_OpenPlaceInformationWithFourPhotos)->Unit(benchmark::kMillisecond);

// The same-run limit: the four decoded pictures' pixels copied.
void BM_MemcpyFourPictures(benchmark::State& state) { bench::RunMemcpy(state, 4 * kPictureBytes); }
BENCHMARK(BM_MemcpyFourPictures);

} // namespace
