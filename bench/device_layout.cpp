// Laying out a device tree of the build's Data folder (the demo data set, the .mug files, the
// fonts), each beside its limit in the same run:
//   scripts/demo's set-up (nav_lay_linked of scripts/lib.sh, in a shell   - cp -r of the same tree
//   of its own, as the demo script's)
//   the tests' device tree (tests/support/DeviceTree.h: the engine links
//   of the program folder and the Data folder)
// The goal: each at most twice the copy (the demo's and the copy's times are of five trees, the
// device tree's of one; items_per_second is trees a second for all three). The large files are
// links in both layouts, so the copy writes some 130 MB that they do not; what they cost is the
// processes and the small files.
#include <benchmark/benchmark.h>

#include "support/BuildPaths.h"
#include "support/DeviceTree.h"
#include "support/TempDir.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program (looked up on PATH) with these arguments to its end; false when it failed.
bool Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

fs::path Data() { return fs::path(NAV_BINARY_DIR) / "Data"; }

// A shell that has read scripts/lib.sh, as the demo script's, lays the Data folder out kTrees
// times, each into a new folder, with the command given ($from the tree, $to$i the new folder):
// the shell's own start is shared by the trees. The folders are removed outside the timing.
constexpr int kTrees = 5;

void LayTrees(benchmark::State& state, const std::string& command)
{
    const std::string lib = (fs::path(NAV_TEST_DATA_DIR) / ".." / ".." / "scripts" / "lib.sh").string();
    const std::string script = "source \"$0\" || exit 1; from=$1; to=$2; for i in $(seq " + std::to_string(kTrees) +
                               "); do " + command + " || exit 1; done";
    TempDir dir;
    for (auto _ : state) {
        if (!Run({"bash", "-c", script, lib, Data().string(), (dir / "tree").string()})) {
            state.SkipWithError("the layout failed");
            break;
        }
        state.PauseTiming();
        for (int i = 1; i <= kTrees; ++i)
            fs::remove_all(dir / ("tree" + std::to_string(i)));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTrees);
}

void BM_LayLimit_CopyTree(benchmark::State& state)
{
    LayTrees(state, "cp -r \"$from\" \"$to$i\"");
}
BENCHMARK(BM_LayLimit_CopyTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DemoLayLinked(benchmark::State& state)
{
    LayTrees(state, "nav_lay_linked \"$from\" \"$to$i\"");
}
BENCHMARK(BM_DemoLayLinked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TestDeviceTree(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = std::make_unique<DeviceTree>();
        state.PauseTiming(); // its removal
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TestDeviceTree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
