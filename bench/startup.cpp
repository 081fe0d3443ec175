// The navigator's start-up on the demo data, and on the search benches' country-sized set beside
// it (NAV_BENCH_SCALE, NAV_BENCH_DATA: bench/support/BenchRoot.h; goal at most 1.5 times the demo
// set's start of the same run): the real executable started on a temporary device tree, timed
// from the spawn to its last start-up broadcast (the day/night setting, 1059), and the process's
// peak memory. Goals: under 200 ms and under 64 MB; less the start-up screen's specified pauses
// (slept by the bench itself in the same run: less_pauses_ms, and fastest_less_pauses_ms for the
// quickest of the runs, the one least disturbed by other work), under 100 ms. The first start on
// the fresh tree (first_start_less_pauses_ms) writes the settings and registry files for the first
// time and is timed apart. The floor measured beside it is the same executable started and ended
// at once (a bad option): loading the program and its libraries.
#include "support/BuildPaths.h"
#include "support/BenchRoot.h"
#include "platform/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr UINT kExitCommand = 0x401;     // WM_USER_COMMAND
constexpr WPARAM kCmdExit = 122;         // CMD_EXIT
constexpr LPARAM kAfterRouteSearch = 101;
constexpr WPARAM kLastStartupEvent = 1059;
// The progress steps of the start-up screen: each pauses 10 ms (the start-up thread's Sleep).
constexpr int kProgressPauses = 23;
constexpr auto kProgressPause = std::chrono::milliseconds(10);

// A device tree as the build lays it out, in a folder of its own, and a runtime folder shared
// with the navigator; made once for the whole run. With country, its data is the search benches'
// country-sized set: NAV_BENCH_DATA linked in, else mkdemo --scale NAV_BENCH_SCALE, else (the
// smoke run) the demo's own.
struct Tree {
    explicit Tree(bool country = false)
    {
        char pattern[] = "/tmp/bench_startup.XXXXXX";
        root = ::mkdtemp(pattern);
        const fs::path build(NAV_BINARY_DIR);
        fs::create_directories(root / "Quorvanel_PeLu");
        fs::create_directories(root / "UserData");
        fs::create_directories(root / "run");
        for (const auto& entry : fs::directory_iterator(build / "bin"))
            if (entry.path().extension() == ".so")
                fs::copy_file(entry.path(), root / "Quorvanel_PeLu" / entry.path().filename());
        const char* before = std::getenv("NAV_BENCH_DATA");
        if (country && before && *before)
            fs::copy(before, root / "Data", fs::copy_options::recursive | fs::copy_options::create_hard_links);
        else if (country && bench::BenchScale())
            ::system((std::string(NAV_MKDEMO) + " '" + (root / "Data").string() + "' --scale " +
                      std::to_string(bench::BenchScale()) + " > /dev/null")
                         .c_str());
        else
            fs::copy(build / "Data", root / "Data", fs::copy_options::recursive);
        // What the build adds to mkdemo's set (the screens' files) comes from the build's own.
        for (const auto& entry : fs::directory_iterator(build / "Data"))
            if (entry.is_regular_file() && !fs::exists(root / "Data" / entry.path().filename()))
                fs::copy_file(entry.path(), root / "Data" / entry.path().filename());
        // The country set's navigator shares the demo tree's runtime folder, where the listener
        // of its broadcasts lives.
        if (!country)
            ::setenv("NAV_RUNTIME_DIR", (root / "run").c_str(), 1);
        ::setenv("NAV_DISPLAY", "headless", 1);
        ::setenv("NAV_AUDIO", "null", 1);
    }
    ~Tree()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

Tree& TheTree()
{
    static Tree tree;
    return tree;
}

Tree& TheCountryTree()
{
    TheTree();
    static Tree tree(true);
    return tree;
}

// The mean start of the demo set's bench, for the country set's ratio.
double& DemoStartSeconds()
{
    static double seconds = 0;
    return seconds;
}

pid_t Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child's output (its debug log, its usage line) is not part of the report.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Ends the child (waiting at most 20 s for it to end by itself) and returns its peak memory in MB.
double Reap(pid_t pid)
{
    rusage ru{};
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (::wait4(pid, &status, WNOHANG, &ru) == 0) {
        if (Clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &ru);
            break;
        }
        ::usleep(1000);
    }
    return ru.ru_maxrss / 1024.0;
}

LRESULT ListenerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window of this process that receives the navigator's broadcasts.
HWND Listener()
{
    static HWND hwnd = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = ListenerProc;
        wc.lpszClassName = u"BenchStartupListener";
        RegisterClass(&wc);
        return CreateWindowEx(0, u"BenchStartupListener", u"bench startup", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                              nullptr, nullptr, nullptr);
    }();
    return hwnd;
}

// Waits (at most 20 s) for the broadcast event; false when it did not come.
bool WaitForBroadcast(UINT message, WPARAM event)
{
    const auto end = Clock::now() + std::chrono::seconds(20);
    MSG m;
    while (Clock::now() < end) {
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == message && m.wParam == event)
                return true;
            DispatchMessage(&m);
        }
        ::usleep(200);
    }
    return false;
}

// Starts the navigator on the tree and waits for its last start-up broadcast, then ends it; the
// seconds from the spawn to the broadcast. *done tells whether the broadcast came; *peak takes the
// process's peak memory in MB when it is higher.
double StartOnce(const std::string& program, const std::string& root, UINT broadcast, double* peak, bool* done)
{
    const auto start = Clock::now();
    const pid_t pid = Spawn({program, "--root", root});
    *done = false;
    if (pid < 0)
        return 0;
    *done = WaitForBroadcast(broadcast, kLastStartupEvent);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (HWND navigator = FindWindow(nullptr, u"PeLu"))
        PostMessage(navigator, kExitCommand, kCmdExit, kAfterRouteSearch);
    *peak = std::max(*peak, Reap(pid));
    return seconds;
}

// Starts the navigator on the tree once (its first start, timed apart), then once an iteration;
// the mean seconds of the iterations, 0 when a start-up did not finish.
double RunStarts(benchmark::State& state, Tree& tree)
{
    if (!Listener()) {
        state.SkipWithError("no listener window");
        return 0;
    }
    const UINT broadcast = RegisterWindowMessage(u"VKD_MSG_BROADCAST");
    const std::string program = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
    double peak = 0;
    // The first start on the fresh tree writes the settings, the registry and the card check for
    // the first time (each forced to the disk): timed on its own, the iterations start as the
    // navigator starts every other day.
    bool done = false;
    const double first = StartOnce(program, tree.root.string(), broadcast, &peak, &done);
    if (!done) {
        state.SkipWithError("the start-up never finished");
        return 0;
    }
    double total = 0; // seconds of all iterations
    double fastest = 1e9; // seconds of the quickest iteration: the least disturbed by other work
    for (auto _ : state) {
        const double seconds = StartOnce(program, tree.root.string(), broadcast, &peak, &done);
        state.SetIterationTime(seconds);
        total += seconds;
        fastest = std::min(fastest, seconds);
        if (!done) {
            state.SkipWithError("the start-up never finished");
            return 0;
        }
    }
    state.counters["peak_MB"] = peak;
    state.counters["goal_ms"] = 200;
    state.counters["goal_MB"] = 64;
    // The start-up's specified pauses, slept here as the navigator sleeps them (on this machine,
    // under its load): the time less them is what the start-up's own work takes. Goal: 100 ms.
    const auto start = Clock::now();
    for (int i = 0; i < kProgressPauses; ++i)
        std::this_thread::sleep_for(kProgressPause);
    const double pauses = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.counters["pauses_ms"] = pauses;
    if (state.iterations() > 0) {
        state.counters["less_pauses_ms"] = total * 1000 / static_cast<double>(state.iterations()) - pauses;
        state.counters["fastest_less_pauses_ms"] = fastest * 1000 - pauses;
    }
    state.counters["first_start_less_pauses_ms"] = first * 1000 - pauses;
    state.counters["goal_less_pauses_ms"] = 100;
    return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
}

void BM_StartToLastStartupBroadcast(benchmark::State& state)
{
    DemoStartSeconds() = RunStarts(state, TheTree());
}
BENCHMARK(BM_StartToLastStartupBroadcast)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on the search benches' country-sized set (NAV_BENCH_SCALE=1000000: a million places),
// beside the demo set's start of the same run: goal at most 1.5 times it, and 64 MB.
void BM_StartOnTheCountrySet(benchmark::State& state)
{
    // Without a country-sized set it would time the demo set again (each start and end of the
    // navigator takes seconds of the smoke run).
    const char* data = std::getenv("NAV_BENCH_DATA");
    if (!bench::BenchScale() && !(data && *data)) {
        state.SkipWithError("no country-sized set: NAV_BENCH_SCALE=1000000 or NAV_BENCH_DATA");
        return;
    }
    const double seconds = RunStarts(state, TheCountryTree());
    state.counters["places"] = static_cast<double>(bench::BenchScale());
    if (seconds > 0 && DemoStartSeconds() > 0) {
        state.counters["ratio_to_demo_set"] = seconds / DemoStartSeconds();
        state.counters["goal_ratio"] = 1.5;
    }
}
BENCHMARK(BM_StartOnTheCountrySet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same executable loaded and ended by its command-line check.
void BM_StartAndEndAtOnce(benchmark::State& state)
{
    TheTree();
    const std::string program = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
    double peak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t pid = Spawn({program, "--no-such-option"});
        if (pid < 0) {
            state.SkipWithError("cannot start the navigator");
            break;
        }
        const double mb = Reap(pid);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        peak = std::max(peak, mb);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StartAndEndAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
