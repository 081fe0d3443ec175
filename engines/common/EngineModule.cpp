#include "EngineModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/DebugLog.h"
#include "platform/DevicePath.h"

namespace {

// The engines of this library whose threads run, with how to stop them. Never destroyed: the
// program's end reads it after the library's other data may be gone.
struct RunningEngines {
    std::mutex lock;
    std::vector<std::pair<const void*, std::function<void()>>> stops;
    bool hooked = false;
};

RunningEngines& Running()
{
    static RunningEngines* running = new RunningEngines;
    return *running;
}

// Run at the program's end: each engine still running is stopped, on this thread, one at a time.
void StopRunningEngines()
{
    for (;;) {
        std::function<void()> stop;
        {
            std::lock_guard lock(Running().lock);
            if (Running().stops.empty())
                return;
            stop = std::move(Running().stops.back().second);
            Running().stops.pop_back();
        }
        if (stop)
            stop();
    }
}

std::mutex g_toldMutex;
std::optional<std::string> g_toldFolder;

}  // namespace

void EngineStopAtEnd(const void* engine, std::function<void()> stop)
{
    bool hook = false;
    {
        std::lock_guard lock(Running().lock);
        for (auto& entry : Running().stops)
            if (entry.first == engine) {
                entry.second = std::move(stop);
                return;
            }
        Running().stops.emplace_back(engine, std::move(stop));
        hook = !std::exchange(Running().hooked, true);
    }
    // Registered from the library, so it runs before the data the library made until now are
    // destroyed (the program's end takes them in the reverse order of their making).
    if (hook)
        std::atexit(StopRunningEngines);
}

void EngineForgetAtEnd(const void* engine)
{
    std::lock_guard lock(Running().lock);
    std::erase_if(Running().stops, [engine](const auto& entry) { return entry.first == engine; });
}

void EngineTellFolder(const char* hostFolder)
{
    std::lock_guard lock(g_toldMutex);
    if (hostFolder && hostFolder[0])
        g_toldFolder = hostFolder;
    else
        g_toldFolder.reset();
}

void EngineUseOwnFolder()
{
    // The library outlives its engines (-z nodelete): the log's settings are read again for each,
    // as the environment holds them now, not as it held them when the library was first loaded.
    DebugLogConfig::ReloadEnvironment();
    std::optional<std::string> told;
    {
        std::lock_guard lock(g_toldMutex);
        told.swap(g_toldFolder);
    }
    if (told) {
        SetProgramFolder(*told);
        return;
    }
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&EngineUseOwnFolder), &info) && info.dli_fname)
        SetProgramFolder(std::filesystem::path(info.dli_fname).parent_path().string());
}

std::string EngineHostPath(const char16_t* devicePath)
{
    return devicePath && devicePath[0] ? ToHostPath(devicePath) : std::string();
}

DemoError EngineLoad(DemoFile& file, const char16_t* devicePath, const char* kind, std::size_t maxBytes)
{
    const std::string host = EngineHostPath(devicePath);
    const DemoError error = host.empty() ? DEMO_MISSING : file.Load(host, kind, maxBytes);
    // A file there but damaged (cut, written over, of another kind) is named: the reader goes on as
    // if it were missing, and the log tells why. (Unreadable and too large files are named by the
    // reader itself.)
    if (error >= DEMO_TOO_SHORT && error != DEMO_TOO_LARGE)
        DebugLog(u"[engine] %s is damaged (%d): it is read as missing\n", devicePath, static_cast<int>(error));
    return error;
}

DemoError EngineMap(DemoFile& file, const char16_t* devicePath, const char* kind)
{
    const std::string host = EngineHostPath(devicePath);
    return host.empty() ? DEMO_MISSING : file.Map(host, kind);
}

bool EngineFolderExists(const char16_t* devicePath)
{
    const std::string host = EngineHostPath(devicePath);
    std::error_code error;
    return !host.empty() && std::filesystem::is_directory(host, error);
}
