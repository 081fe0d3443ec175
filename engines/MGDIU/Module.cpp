// The two functions the module manager calls: create (the device's ordinal 1) and release
// (ordinal 2). Their types are the module manager's (void* in and out): a call through a pointer of
// another function type is undefined.
#include <cstdio>
#include <string>

#include "EngineModule.h"
#include "GraphicsEngine.h"

extern "C" __attribute__((visibility("default"))) void* ModuleCreate(void* module)
{
    EngineUseOwnFolder();
    std::string error;
    GraphicsEngine* engine = GraphicsEngine::Create(&error);
    if (!engine)
        std::fprintf(stderr, "MGDIU: %s\n", error.c_str());
    return static_cast<IGraphics*>(engine);
}

extern "C" __attribute__((visibility("default"))) void ModuleFolder(const char* hostFolder)
{
    EngineTellFolder(hostFolder);
}

extern "C" __attribute__((visibility("default"))) void ModuleRelease(void* graphics)
{
    delete static_cast<GraphicsEngine*>(static_cast<IGraphics*>(graphics));
}
