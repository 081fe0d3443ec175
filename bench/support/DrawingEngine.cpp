#include "support/BuildPaths.h"
#include "support/DrawingEngine.h"

#include <dlfcn.h>

#include <string>

#include "app/CMainFrame.h"
#include "modules/CModules.h"
#include "platform/Text.h"

namespace bench {

DrawingEngine::DrawingEngine()
{
    m_library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return;
    auto create = reinterpret_cast<void* (*)(void*)>(dlsym(m_library, "ModuleCreate"));
    m_release = reinterpret_cast<void (*)(void*)>(dlsym(m_library, "ModuleRelease"));
    if (create && m_release)
        m_engine = static_cast<IGraphics*>(create(m_library));
}

DrawingEngine::~DrawingEngine()
{
    if (m_engine)
        m_release(m_engine);
    if (m_library)
        dlclose(m_library);
}

namespace {

IGraphics* g_module = nullptr; // the engine of the living DrawingModule

ModuleIfPair* LoadDrawingModule(const char16_t* path)
{
    return g_module && Utf16ToUtf8(path).find("MGDIU") != std::string::npos ? new ModuleIfPair{g_module, nullptr}
                                                                              : nullptr;
}

void ReleaseModule(ModuleIfPair* pair)
{
    delete pair;
}

} // namespace

DrawingModule::DrawingModule(CMainFrame* frame)
{
    g_module = m_engine.get();
    g_Modules.SetLibraryFunctions(&LoadDrawingModule, &ReleaseModule);
    g_Modules.LoadModules(MODULE_MGDI);
    g_pFrame = frame;
}

DrawingModule::~DrawingModule()
{
    g_pFrame = nullptr;
    g_Modules.UnloadModules(MODULE_ALL);
    g_Modules.SetLibraryFunctions(nullptr, nullptr);
    g_module = nullptr;
}

bool DrawingModule::ok() const
{
    return m_engine && g_Modules.Graphics() == m_engine.get();
}

} // namespace bench
