// Full redraw of the stage through the drawing engine: a menu-like screen (background, twelve
// keyed button strips, eight list rows, a title) and the start-up scene "INITMUG" of the built
// basic6.mug. Pictures come from the bitmap cache after the first pass (the objects of one picture
// share its name, and all pictures fit the cache's budget). Goal: well under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugStage.h"
#include "mug/MugWriter.h"
#include "platform/Text.h"
#include "support/DrawingEngine.h"

namespace {

class Owner : public IMugOwner {
public:
    HWND GetMugWindow() override { return nullptr; }
    int GetScreenState() override { return 2; }
    BOOL IsWaitPopupVisible() override { return 0; }
    BOOL IsMsgBoxVisible() override { return 0; }
};

// A 24-bit BMP of width x height with frames of alternating shades and a keyed corner.
std::vector<std::uint8_t> Strip(int width, int height, int frames)
{
    const int stride = ((width * 24 + 31) / 32) * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    std::vector<std::uint8_t> b(54 + pixels, 0);
    auto u32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    u32(2, 54 + pixels);
    u32(10, 54);
    u32(14, 40);
    u32(18, static_cast<std::uint32_t>(width));
    u32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    u32(34, pixels);
    const int fw = width / frames;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &b[54 + static_cast<std::size_t>(y) * stride + 3 * x];
            const bool key = (x % fw) < 3 && y < 3;
            p[0] = key ? 0xFF : static_cast<std::uint8_t>(0x60 + 0x20 * (x / fw));
            p[1] = key ? 0x00 : 0x50;
            p[2] = key ? 0x99 : 0x30;
        }
    return b;
}

MugObjectDesc Image(const char16_t* name, BYTE n, WORD l, WORD t, WORD w, WORD h, std::vector<std::uint8_t> bmp,
                    BYTE frames, BYTE transparent)
{
    MugObjectDesc d;
    d.type = 0;
    d.name = name;
    d.fileName = name; // objects of one picture share it, as the cache key
    d.number = n;
    d.left = l;
    d.top = t;
    d.right = static_cast<WORD>(l + w);
    d.bottom = static_cast<WORD>(t + h);
    d.frameWidth = w;
    d.frameHeight = h;
    d.frameCount = frames;
    d.stateFrames[1] = 1;
    d.transparent = transparent;
    d.image = std::move(bmp);
    return d;
}

std::string MenuFile()
{
    MugFileDesc desc;
    MugSceneDesc scene{u"MENU_BENCH", 0, {}};
    MugGroupDesc bg{u"bg", 0};
    bg.objects.push_back(Image(u"bg_page", 0, 0, 0, 800, 480, Strip(800, 480, 1), 1, 0));
    bg.objects.push_back(Image(u"btn_title", 1, 0, 0, 800, 48, Strip(800, 48, 1), 1, 0));
    scene.groups.push_back(bg);
    MugGroupDesc buttons{u"buttons", 1};
    for (int i = 0; i < 12; ++i)
        buttons.objects.push_back(Image(u"btn_face", static_cast<BYTE>(i), static_cast<WORD>(640 - 160 * (i % 4)),
                                        static_cast<WORD>(60 + 64 * (i / 4)), 140, 56, Strip(560, 56, 4), 4, 1));
    scene.groups.push_back(buttons);
    MugGroupDesc rows{u"rows", 2};
    for (int i = 0; i < 8; ++i)
        rows.objects.push_back(Image(u"list_row", static_cast<BYTE>(i), 20, static_cast<WORD>(260 + 26 * i), 560, 26,
                                     Strip(2240, 26, 4), 4, 1));
    scene.groups.push_back(rows);
    desc.scenes.push_back(scene);
    const std::string path = (std::filesystem::temp_directory_path() / "bench_mug_redraw.mug").string();
    MugWriter::WriteFile(desc, path);
    return path;
}

void Redraw(benchmark::State& state, const std::string& path, const char16_t* sceneName, bool top)
{
    bench::DrawingEngine loaded;
    IGraphics* engine = loaded.get();
    mFile* file = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    if (!engine || !file) {
        state.SkipWithError(engine ? "basic6.mug not found" : "MGDIU.so not loaded");
        if (file)
            mFile::Close(file);
        return;
    }
    {
        Owner owner;
        MugStage stage;
        stage.SetOwner(&owner);
        MugStage::SetDrawInterface(engine);
        if (!stage.LoadMug(file) || !(top ? stage.SetTopScene(sceneName) : stage.ShowScene(sceneName))) {
            state.SkipWithError("scene missing");
        } else {
            for (int g = 0; g < 8; ++g)
                stage.SetGroupVisible(sceneName, g, 1);
            HDC memdc = CreateCompatibleDC(nullptr);
            for (auto _ : state) {
                stage.Draw(nullptr, memdc);
                HDC dc = engine->GetSurfaceDC();
                benchmark::DoNotOptimize(dc);
                engine->ReleaseSurfaceDC(nullptr, dc);
            }
            DeleteDC(memdc);
        }
        stage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
    }
    mFile::Close(file);
}

void MenuScene(benchmark::State& state) { Redraw(state, MenuFile(), u"MENU_BENCH", false); }
BENCHMARK(MenuScene)->Unit(benchmark::kMicrosecond);

void StartupScene(benchmark::State& state) { Redraw(state, std::string(NAV_BINARY_DIR) + "/bin/basic6.mug", u"INITMUG", true); }
BENCHMARK(StartupScene)->Unit(benchmark::kMicrosecond);

} // namespace
