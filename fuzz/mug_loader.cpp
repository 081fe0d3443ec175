// The basic6.mug loader: header, scene records, resource table, and every scene's groups and
// objects, from arbitrary bytes; then each scene is shown with every group visible and drawn, so
// that the pictures read at offsets taken from the file are read too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

namespace {

class Owner : public IMugOwner {
public:
    HWND GetMugWindow() override { return nullptr; }
    int GetScreenState() override { return 2; }
    BOOL IsWaitPopupVisible() override { return 0; }
    BOOL IsMsgBoxVisible() override { return 0; }
};

// The drawing engine the program draws through, when it was built beside the target.
IGraphics* Engine()
{
    static IGraphics* engine = [] () -> IGraphics* {
        void* library = dlopen(NAV_BINARY_DIR "/engines/MGDIU/MGDIU.so", RTLD_NOW | RTLD_LOCAL);
        auto create = library ? reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate")) : nullptr;
        return create ? static_cast<IGraphics*>(create(library)) : nullptr;
    }();
    return engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        std::atexit([] { std::remove(("/dev/shm/fuzz_mug_loader_" + std::to_string(getpid()) + ".mug").c_str()); });
        return "/dev/shm/fuzz_mug_loader_" + std::to_string(getpid()) + ".mug";
    }();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    if (!f)
        return 0;
    {
        Owner owner;
        MugStage stage;
        stage.SetOwner(&owner);
        MugStage::SetDrawInterface(Engine());
        HDC memdc = CreateCompatibleDC(nullptr);
        if (stage.LoadMug(f))
            for (int i = 0; i < stage.GetSceneCount(); ++i) {
                MugScene* scene = stage.GetSceneAt(i);
                stage.ShowScene(scene->m_szName);
                stage.FindResource(scene->m_szName);
                for (int g = 0; g < 8; ++g)
                    stage.SetGroupVisible(scene->m_szName, g, 1);
                stage.Draw(nullptr, memdc);
            }
        DeleteDC(memdc);
        stage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
    }
    mFile::Close(f);
    return 0;
}
