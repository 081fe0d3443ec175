#include "EngineModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/DevicePath.h"

void EngineUseOwnFolder()
{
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
    return host.empty() ? DEMO_MISSING : file.Load(host, kind, maxBytes);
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
