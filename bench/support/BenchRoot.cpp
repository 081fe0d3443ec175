#include "support/BuildPaths.h"
#include "BenchRoot.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "base/Profile.h"
#include "base/RegConfig.h"
#include "platform/DevicePath.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

// The roots made by this program, removed when it ends (each holds a demo data set of some
// hundred megabytes).
std::vector<fs::path>& MadeRoots()
{
    static std::vector<fs::path> roots;
    return roots;
}

void RemoveMadeRoots()
{
    std::error_code error;
    for (const fs::path& root : MadeRoots())
        fs::remove_all(root, error);
}

} // namespace

std::size_t BenchScale()
{
    const char* scale = std::getenv("NAV_BENCH_SCALE");
    return scale ? static_cast<std::size_t>(std::strtoull(scale, nullptr, 10)) : 0;
}

fs::path MakeDemoRoot(const char* prefix, std::size_t scale)
{
    std::string pattern = "/tmp/" + std::string(prefix) + "_XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (!made)
        std::abort();
    const fs::path dir = made;
    // The list is made before the handler is registered, so that it still exists when the handler runs.
    MadeRoots().push_back(dir);
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(&RemoveMadeRoots); });
    fs::create_directories(dir / "App");
    for (const auto& entry : fs::directory_iterator(NAV_PROGRAM_DIR))
        if (entry.path().extension() == ".so")
            fs::copy_file(entry.path(), dir / "App" / entry.path().filename());
    // NAV_BENCH_DATA names a Data folder mkdemo made before (a large --scale set takes a minute to
    // make): it is linked file by file (hard links) instead.
    const char* before = std::getenv("NAV_BENCH_DATA");
    const std::string command =
        before && *before ? "cp -al '" + std::string(before) + "' '" + (dir / "Data").string() + "'"
                      : std::string(NAV_MKDEMO) + " '" + (dir / "Data").string() + "'" +
                            (scale ? " --scale " + std::to_string(scale) : std::string()) + " > /dev/null";
    if (std::system(command.c_str()) != 0)
        std::abort();
    SetProgramFolder((dir / "App").string());
    return dir;
}

void ResetSettings(int trafficMode)
{
    g_RegConfig.SetDefaults();
    if (trafficMode >= 0)
        g_RegConfig.TRAFFIC_MODE = static_cast<decltype(g_RegConfig.TRAFFIC_MODE)>(trafficMode);
    g_Profile.Init();
    ProfileDefaults(g_Profile);
}

int OpenRawPtyMaster(std::string* slave)
{
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    termios t{};
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return -1;
    }
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    *slave = ::ptsname(fd);
    return fd;
}

} // namespace bench
