// Feeds arbitrary bytes to the settings loaders as Pelu_config2.bin, SOI.bin and Rec\Last.bin
// (the same bytes to each), on a private temporary root.

#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileSideFiles.h"
#include "platform/DevicePath.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path g_root;

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) {
            std::fwrite(data, 1, size, f);
        }
        std::fclose(f);
    }
}

void Setup()
{
    // In memory: every input writes three files and may rewrite the settings, each synced.
    char pattern[] = "/dev/shm/fuzz_profile_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::abort();
    }
    g_root = made;
    std::filesystem::create_directories(g_root / "App");
    SetProgramFolder((g_root / "App").string());
    CProfile::SetTrafficModeQuery([] { return 1; });
    std::atexit([] { std::filesystem::remove_all(g_root); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_root.empty()) {
        Setup();
    }
    CProfile profile;
    profile.Init();
    std::filesystem::path userData = g_root / "UserData";
    std::filesystem::remove(userData / "Pelu_config2_err.bin");
    WriteFile(userData / "Pelu_config2.bin", data, size);
    WriteFile(userData / "SOI.bin", data, size);
    WriteFile(userData / "Rec" / "Last.bin", data, size);
    if (ProfileLoad(profile) == 0) {
        ProfileLoad(profile);
    }
    LoadSOI(profile);
    LoadLastPos(profile);
    profile.FreeSOI();
    return 0;
}
