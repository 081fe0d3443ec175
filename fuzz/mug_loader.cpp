// The basic6.mug loader: header, scene records, resource table, and every scene's groups and
// objects, from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "base/mFile.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/fuzz_mug_loader_" + std::to_string(getpid()) + ".mug";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    if (!f)
        return 0;
    {
        MugStage stage;
        if (stage.LoadMug(f))
            for (int i = 0; i < stage.GetSceneCount(); ++i) {
                MugScene* scene = stage.GetSceneAt(i);
                stage.ShowScene(scene->m_szName);
                stage.FindResource(scene->m_szName);
            }
    }
    mFile::Close(f);
    return 0;
}
