// The side databases the menus open on demand: the telephone and address indexes, the histories,
// the road-name addresses and the traffic POI and fuel-price files. The stand-in answers a handle
// while the folder of the file exists (a history file is made on its first save, so a missing one
// opens empty), and keeps no records in them.
#include "SearchEngine.h"

#include "EngineModule.h"

DWORD SearchEngine::OpenSide(const char16_t* path, const char* kind)
{
    std::lock_guard lock(m_lock);
    const std::u16string folder = FolderOf(path);
    if (folder.empty() || !EngineFolderExists(folder.c_str()))
        return 0;
    return Add(NewDb(kind, path));
}

void SearchEngine::CloseSide(DWORD handle, const char* kind)
{
    std::lock_guard lock(m_lock);
    Drop(handle, kind);
}
