#include "modules/ModuleIfPair.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/DevicePath.h"
#include "platform/Text.h"

std::string EngineLibraryHostPath(const char16_t* devicePath)
{
    std::u16string path = devicePath ? devicePath : u"";
    // The device's libraries end in ".dll"; ours are shared objects of the same name.
    if (path.size() >= 4 && u16iequal(std::u16string_view(path).substr(path.size() - 4), u".dll"))
        path.replace(path.size() - 4, 4, u".so");
    return ToHostPath(path);
}

ModuleIfPair* LoadModuleIf(const char16_t* path)
{
    const std::string host = EngineLibraryHostPath(path);
    if (host.empty())
        return nullptr;
    // The loader opens the path as it finds it: a FIFO under a library's name would hold the
    // start-up for ever. Only a regular file is handed to it.
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    void* library = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto create = reinterpret_cast<ModuleCreateFn>(dlsym(library, kModuleCreateExport));
    if (auto folder = reinterpret_cast<ModuleFolderFn>(dlsym(library, kModuleFolderExport)); folder && create)
        folder(std::filesystem::path(host).parent_path().string().c_str());
    void* engine = create ? create(library) : nullptr;
    if (!engine) {
        dlclose(library);
        return nullptr;
    }
    return new ModuleIfPair{engine, library};
}

void ReleaseModuleIf(ModuleIfPair* pair)
{
    if (!pair)
        return;
    if (pair->hModule) {
        if (auto release = reinterpret_cast<ModuleReleaseFn>(dlsym(pair->hModule, kModuleReleaseExport)))
            release(pair->pIf);
        dlclose(pair->hModule);
    }
    delete pair;
}
