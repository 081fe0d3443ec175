// The two functions the module manager calls: create (the device's ordinal 1) and release
// (ordinal 2).
#include <cstdio>
#include <string>

#include "EngineModule.h"
#include "GraphicsEngine.h"

extern "C" __attribute__((visibility("default"))) IGraphics* ModuleCreate(void* module)
{
    EngineUseOwnFolder();
    std::string error;
    GraphicsEngine* engine = GraphicsEngine::Create(&error);
    if (!engine)
        std::fprintf(stderr, "MGDIU: %s\n", error.c_str());
    return engine;
}

extern "C" __attribute__((visibility("default"))) void ModuleRelease(IGraphics* graphics)
{
    delete static_cast<GraphicsEngine*>(graphics);
}
