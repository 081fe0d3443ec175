#pragma once
// An engine's interface pointer and the library that made it. The module manager keeps one per
// loaded engine; an engine that is handed another engine gets a pointer to that engine's pair.
// Pairs and interfaces stay valid until the libraries are released at shutdown.
//
// An engine library exports two C functions in place of the device's export ordinals:
//   ordinal 1  "ModuleCreate"(library handle)  -> interface pointer, null when it cannot be made
//   ordinal 2  "ModuleRelease"(interface)      -> the engine is destroyed
// and, called just before the create function when the library has it:
//   "ModuleFolder"(host folder)  the folder the library was opened from, where it finds its files.
//   The loader of the system names a library by the path it was first opened under: the same file
//   opened again through another folder's link is that first library, and asking it where it lies
//   would answer the first folder.

#include "platform/Types.h"

#include <string>

struct ModuleIfPair {
    void* pIf;       // the interface (first word, as the device kept it)
    void* hModule;   // the library handle from dlopen
};

using ModuleCreateFn = void* (*)(void* module);
using ModuleReleaseFn = void (*)(void* engineInterface);
using ModuleFolderFn = void (*)(const char* hostFolder);

inline constexpr const char* kModuleCreateExport = "ModuleCreate";
inline constexpr const char* kModuleReleaseExport = "ModuleRelease";
inline constexpr const char* kModuleFolderExport = "ModuleFolder";

// Loads the library at the device path (a ".dll" name is looked up as ".so" in the same folder)
// and creates its interface. Null when the library cannot be loaded, lacks the create export, or
// the create function returns null; the library is then unloaded again.
ModuleIfPair* LoadModuleIf(const char16_t* path);
// Destroys the interface (release export), unloads the library and frees the pair. Null is ignored.
void ReleaseModuleIf(ModuleIfPair* pair);

// The host file name of an engine library for a device path: "...\\DalU.dll" -> ".../DalU.so".
// Exposed for tests.
std::string EngineLibraryHostPath(const char16_t* devicePath);
