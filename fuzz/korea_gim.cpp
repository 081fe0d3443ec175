// Feeds arbitrary bytes to the overview mini-map's outline loader as korea.gim, on a private
// temporary root: every length, short or long, is read without passing the file's end.

#include "mapscreen/CKoreaMapWidget.h"
#include "platform/DevicePath.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path g_root;

void Setup()
{
    char pattern[] = "/dev/shm/fuzz_korea_gim_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        std::abort();
    g_root = made;
    std::filesystem::create_directories(g_root / "App");
    std::filesystem::create_directories(g_root / "Data");
    SetProgramFolder((g_root / "App").string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_root.empty())
        Setup();
    if (FILE* f = std::fopen((g_root / "Data" / "korea.gim").c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CKoreaMapWidget w;
    w.SetRect(8, 280, 144, 416);
    w.LoadOutline(u"\\Storage Card\\Data");
    return 0;
}
