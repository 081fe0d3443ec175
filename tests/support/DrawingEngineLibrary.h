#pragma once
// The build's real drawing engine (MGDIU.so of the program folder, which finds its libraries
// beside it) loaded for a test that looks at the pixels it paints: the library opened, its
// interface made, both released with the object.

#include "support/BuildPaths.h"
#include "modules/IGraphics.h"

#include <dlfcn.h>

#include <string>

class DrawingEngineLibrary {
public:
    DrawingEngineLibrary()
    {
        m_library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_library) {
            m_error = dlerror();
            return;
        }
        auto create = reinterpret_cast<void* (*)(void*)>(dlsym(m_library, "ModuleCreate"));
        m_release = reinterpret_cast<void (*)(void*)>(dlsym(m_library, "ModuleRelease"));
        if (create && m_release)
            m_engine = static_cast<IGraphics*>(create(m_library));
        if (!m_engine)
            m_error = "MGDIU.so made no drawing engine";
    }
    ~DrawingEngineLibrary()
    {
        if (m_engine)
            m_release(m_engine);
        if (m_library)
            dlclose(m_library);
    }
    DrawingEngineLibrary(const DrawingEngineLibrary&) = delete;
    DrawingEngineLibrary& operator=(const DrawingEngineLibrary&) = delete;

    IGraphics* Engine() const { return m_engine; }
    // Why there is no engine (empty when there is one).
    const std::string& Error() const { return m_error; }

private:
    void* m_library = nullptr;
    void (*m_release)(void*) = nullptr;
    IGraphics* m_engine = nullptr;
    std::string m_error;
};
