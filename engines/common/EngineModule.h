#pragma once
// What every engine stand-in shares: its two exports, and its own copy of the platform pointed at
// the program folder (the folder the library lies in), so that it maps the device paths it is
// given as the program does.

#include <functional>
#include <string>

#include "DemoFile.h"

// Takes the log's settings from the environment anew, and sets the library's copy of the
// platform's program folder: to the folder the loader told
// (EngineTellFolder) since the last creation, else to the folder that holds the library. The
// library's own name is the one it was first loaded under: a second load of the same file through
// another folder's link (a test's device tree) finds the first one, which the loader's word mends.
void EngineUseOwnFolder();
// The folder the loader opened the library from, for the next EngineUseOwnFolder (null forgets it).
void EngineTellFolder(const char* hostFolder);
// The host path of a device path ("\\Storage Card\\Data\\Korea.gma").
std::string EngineHostPath(const char16_t* devicePath);
// Loads a demo file of the given kind from a device path: a regular file of at most maxBytes
// (DemoFile::Load).
DemoError EngineLoad(DemoFile& file, const char16_t* devicePath, const char* kind,
                     std::size_t maxBytes = DemoFile::kLoadLimit);
// The same, mapped read-only (DemoFile::Map): for large files read record by record.
DemoError EngineMap(DemoFile& file, const char16_t* devicePath, const char* kind);
// Whether the device path names an existing folder.
bool EngineFolderExists(const char16_t* devicePath);

// An engine whose threads run until it is closed or released names how to stop them: when they
// start (EngineStopAtEnd, keyed by the engine) and forgets it once they are stopped
// (EngineForgetAtEnd). When the program ends with such an engine still running (released late by
// a global's destructor, or never), the threads are stopped first, before the library's own data
// (its copy of the platform, its tables) are destroyed under them: the hook is registered when the
// library's first engine thread starts, after what the opening set up.
void EngineStopAtEnd(const void* engine, std::function<void()> stop);
void EngineForgetAtEnd(const void* engine);

// The two exports that stand for the device's ordinals 1 (create) and 2 (release), and the one the
// module manager calls before creating (ModuleFolder: the folder it opened the library from). A
// program that builds several stand-ins' sources in (the fuzz targets) defines
// NAV_ENGINE_NO_EXPORTS.
#ifdef NAV_ENGINE_NO_EXPORTS
#define NAV_ENGINE_EXPORTS(Interface, Engine)
#else
#define NAV_ENGINE_EXPORTS(Interface, Engine)                                                        \
    extern "C" __attribute__((visibility("default"))) void* ModuleCreate(void* module)             \
    {                                                                                              \
        EngineUseOwnFolder();                                                                      \
        return static_cast<Interface*>(new Engine());                                              \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) void ModuleRelease(void* engine)             \
    {                                                                                              \
        delete static_cast<Engine*>(static_cast<Interface*>(engine));                              \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) void ModuleFolder(const char* hostFolder)    \
    {                                                                                              \
        EngineTellFolder(hostFolder);                                                              \
    }
#endif
