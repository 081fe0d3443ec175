// The photo manager's scans over 30 photos of 640 x 480: the first scan, which compares the folders
// and makes every thumbnail (goal under 3 s), a later scan that lists the thumbnails alone, reading
// eight bytes of each (goal under 20 ms), and one full view: the photo read and decoded at 32 bits
// and fitted to the screen (goal under 100 ms). Beside them, memcpy of the bytes each one reads.
#include <benchmark/benchmark.h>

#include "app/CMainFrame.h"
#include "base/JpegGlue.h"
#include "base/mFile.h"
#include "menus/photo/CMenuDidazAz.h"
#include "menus/photo/ManDidazAz.h"
#include "platform/Text.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 30;

struct PhotoFolder {
    fs::path root;
    std::u16string photos, thumbs;
    std::size_t photoBytes = 0, photoSize = 0;

    PhotoFolder()
    {
        // The folders as the system names them: "\\Storage Card\\..." lies beside the program folder.
        root = bench::MakeDemoRoot("photo_scan") / "BenchPhotos";
        fs::create_directories(root / "MyPhoto" / "thumb");
        const int w = 640, h = 480;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &pixels[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = static_cast<std::uint8_t>(x / 3);
                p[1] = static_cast<std::uint8_t>(y / 2);
                p[2] = static_cast<std::uint8_t>((x + y) / 5);
            }
        BITMAPINFOHEADER header{40, w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::size_t size = 0;
        std::uint8_t* jpeg = JpegEncodeDib(&header, pixels.data(), &size, 90);
        for (int k = 0; k < kPhotos; ++k) {
            std::ofstream out(root / "MyPhoto" / ("photo" + std::to_string(100 + k) + ".jpg"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
        }
        std::free(jpeg);
        photoSize = size;
        photoBytes = size * kPhotos;
        photos = u"\\Storage Card\\BenchPhotos\\MyPhoto";
        thumbs = u"\\Storage Card\\BenchPhotos\\MyPhoto\\thumb";
    }
    void DropThumbs()
    {
        for (const auto& e : fs::directory_iterator(root / "MyPhoto" / "thumb"))
            fs::remove(e.path());
    }
};

PhotoFolder& Folder()
{
    static PhotoFolder folder;
    return folder;
}

void BM_FirstScan(benchmark::State& state)
{
    PhotoFolder& f = Folder();
    CMainFrame frame;
    g_pFrame = &frame;
    for (auto _ : state) {
        state.PauseTiming();
        f.DropThumbs();
        frame.m_bPhotoCheckDone = 0;
        ManDidazAz manager;
        manager.PrepareScan(f.photos.c_str(), f.thumbs.c_str());
        state.ResumeTiming();
        manager.CheckGTNFile();
        if (manager.Count() != kPhotos)
            state.SkipWithError("thumbnails missing");
    }
    g_pFrame = nullptr;
    state.SetLabel("30 photos compared, 30 thumbnails made; goal under 3 s");
}
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LaterScan(benchmark::State& state)
{
    PhotoFolder& f = Folder();
    CMainFrame frame;
    g_pFrame = &frame;
    {
        ManDidazAz first;
        first.PrepareScan(f.photos.c_str(), f.thumbs.c_str());
        first.CheckGTNFile();
    }
    for (auto _ : state) {
        ManDidazAz manager;
        manager.PrepareScan(f.photos.c_str(), f.thumbs.c_str());
        manager.CheckGTNFile();
        if (manager.Count() != kPhotos)
            state.SkipWithError("thumbnails missing");
    }
    g_pFrame = nullptr;
    state.SetLabel("30 thumbnails listed from their position bytes; goal under 20 ms");
}
BENCHMARK(BM_LaterScan)->Unit(benchmark::kMillisecond);

void BM_FullView(benchmark::State& state)
{
    PhotoFolder& f = Folder();
    const std::u16string path = f.photos + u"\\photo100.jpg";
    for (auto _ : state) {
        mFile* file = mFile::Open(path.c_str(), MFILE_READONLY);
        std::vector<std::uint8_t> data(mFile::GetSize(file));
        mFile::Read(file, data.data(), static_cast<DWORD>(data.size()));
        mFile::Close(file);
        BITMAPINFOHEADER header{};
        std::uint8_t* bits = JpegDecodeDib(data.data(), data.size(), &header, 32, false, ManDidazAz::kDecodeLimit);
        benchmark::DoNotOptimize(CMenuDidazAz::FitToScreen(header.biWidth, header.biHeight));
        std::free(bits);
    }
    state.SetLabel("one 640 x 480 photo read, decoded and fitted; goal under 100 ms");
}
BENCHMARK(BM_FullView)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfThePhotos(benchmark::State& state)
{
    bench::RunMemcpy(state, Folder().photoBytes);
}
BENCHMARK(BM_MemcpyOfThePhotos)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfOnePhoto(benchmark::State& state)
{
    bench::RunMemcpy(state, Folder().photoSize);
}
BENCHMARK(BM_MemcpyOfOnePhoto)->Unit(benchmark::kMillisecond);

} // namespace
