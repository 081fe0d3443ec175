// The scan of the runtime folder: side files written by any process of the user. The input is
// split into up to four side files of this process (live, so they are read); List must skip what
// is not a window description and never take one for another window.
#include "platform/Ipc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A folder in memory, so that the scan (not the disk) is what runs.
    static const std::string dir = [] {
        const std::string d = "/dev/shm/fuzz-ipc-scan-" + std::to_string(getpid());
        setenv("NAV_RUNTIME_DIR", d.c_str(), 1);
        std::atexit([] {
            const std::string d = "/dev/shm/fuzz-ipc-scan-" + std::to_string(getpid());
            for (int i = 0; i < 4; ++i)
                std::remove((d + "/w" + std::to_string(getpid()) + "-" + std::to_string(i + 1) + ".win").c_str());
            rmdir(d.c_str());
        });
        return d;
    }();
    const std::size_t files = size > 0 ? data[0] % 4 + 1 : 1;
    const std::size_t part = size / files;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string path = dir + "/w" + std::to_string(getpid()) + "-" + std::to_string(i + 1) + ".win";
        if (i >= files) {
            std::remove(path.c_str());
            continue;
        }
        if (ipc::RuntimeDir().empty())
            return 0;
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data + i * part, 1, i + 1 == files ? size - i * part : part, f);
            std::fclose(f);
        }
    }
    for (const ipc::Endpoint& ep : ipc::List()) {
        if (ep.pid != static_cast<std::uint32_t>(getpid()) || ep.windowId < 1 || ep.windowId > files)
            __builtin_trap();
    }
    return 0;
}
