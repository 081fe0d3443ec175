#include "support/DrawingEngine.h"

#include <dlfcn.h>

namespace bench {

DrawingEngine::DrawingEngine()
{
    m_library = dlopen(NAV_ENGINE_DIR "/MGDIU/MGDIU.so", RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return;
    auto create = reinterpret_cast<IGraphics* (*)(void*)>(dlsym(m_library, "ModuleCreate"));
    m_release = reinterpret_cast<void (*)(IGraphics*)>(dlsym(m_library, "ModuleRelease"));
    if (create && m_release)
        m_engine = create(m_library);
}

DrawingEngine::~DrawingEngine()
{
    if (m_engine)
        m_release(m_engine);
    if (m_library)
        dlclose(m_library);
}

} // namespace bench
