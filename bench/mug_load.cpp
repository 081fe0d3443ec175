// Loading basic6.mug (header, scenes, resource table) and the first showing of a scene of about
// 100 objects (its groups and objects read from the file).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/mFile.h"
#include "mug/MugStage.h"
#include "mug/MugWriter.h"
#include "platform/Text.h"

namespace {

std::string MakeFile()
{
    MugFileDesc desc;
    for (int s = 0; s < 40; ++s) {
        MugSceneDesc scene;
        scene.name = s == 0 ? u"Big" : u"Scene" + Utf8ToUtf16(std::to_string(s));
        for (int g = 0; g < 10; ++g) {
            MugGroupDesc group;
            group.name = u"g";
            group.number = static_cast<BYTE>(g);
            for (int o = 0; o < 10; ++o) {
                MugObjectDesc d;
                d.type = static_cast<BYTE>(o % 2 == 0 ? 0 : 1);
                d.name = u"btn_object";
                d.number = static_cast<BYTE>(o);
                d.text = u"안내 시작";
                d.left = static_cast<WORD>(o * 70);
                d.right = static_cast<WORD>(o * 70 + 60);
                d.bottom = 40;
                d.fileName = u"btn_face";
                group.objects.push_back(d);
            }
            scene.groups.push_back(group);
        }
        desc.scenes.push_back(scene);
    }
    for (int r = 0; r < 300; ++r) {
        MugResourceDesc res;
        res.name = u"res_" + Utf8ToUtf16(std::to_string(1000 + r));
        res.data.assign(64, 0);
        desc.resources.push_back(res);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "bench_basic6.mug").string();
    MugWriter::WriteFile(desc, path);
    return path;
}

void BM_LoadMug(benchmark::State& state)
{
    static const std::string path = MakeFile();
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    for (auto _ : state) {
        MugStage stage;
        benchmark::DoNotOptimize(stage.LoadMug(f));
    }
    mFile::Close(f);
}
BENCHMARK(BM_LoadMug);

void BM_FirstShowOf100Objects(benchmark::State& state)
{
    static const std::string path = MakeFile();
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    MugStage stage;
    stage.LoadMug(f);
    for (auto _ : state) {
        stage.ShowScene(u"Big");
        stage.ShowScene(u"Scene1"); // unloads "Big" so the next showing reads it again
    }
    mFile::Close(f);
}
BENCHMARK(BM_FirstShowOf100Objects);

} // namespace
