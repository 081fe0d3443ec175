#pragma once
// Function pointers of a library opened at run time (dlopen): SdlLibrary, EspeakLibrary.

#include <dlfcn.h>

#include <string>
#include <type_traits>

// Opens the library for the process's life (RTLD_NOW, RTLD_LOCAL); null with the reason in error.
inline void* OpenLibrary(const char* name, std::string& error)
{
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : std::string(name) + " cannot be opened";
    }
    return library;
}

// Sets pointer to the library's function of that name. The first one missing clears ok and leaves
// "<library> has no <name>" in error; later ones keep the first message.
template <class Pointer>
void BindSymbol(void* library, const char* libraryName, Pointer& pointer, const char* name, bool& ok,
                std::string& error)
{
    pointer = reinterpret_cast<std::remove_reference_t<Pointer>>(dlsym(library, name));
    if (!pointer && ok) {
        error = std::string(libraryName) + " has no " + name;
        ok = false;
    }
}
