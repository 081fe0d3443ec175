// An hour of driving in the demo city: the real executable on a temporary device tree drives the
// demo route in simulation with the simulation repeating (the looped route), its clock running
// NAV_CLOCK_RATE times faster than the host's (20 here, so the hour takes three minutes). The
// process's resident memory, its anonymous memory and the C heap's mapping are read after the
// first 5 simulated minutes and at the end of the 60th. Goal: growth at most 1 MiB.
//
// NAV_LONG_DRIVE_BUILD=DIR takes the executable, libraries and data of another build (e.g. one with
// AddressSanitizer, whose leak check then reports at the program's end into the child's log);
// NAV_LONG_DRIVE_MINUTES=N drives N simulated minutes instead of 60.
#include "support/BuildPaths.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "platform/DevicePath.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kClockRate = 20;
constexpr int kSettleMinutes = 5;
constexpr double kGrowthLimitKib = 1024;
constexpr const char* kRoute = "45697537,13509106,45701576,13512500";

// Resident, anonymous and C-heap kilobytes of a process, from its smaps.
struct Memory {
    long rss = 0, anonymous = 0, heap = 0;
};

long Field(const std::string& line)
{
    std::istringstream in(line.substr(line.find(':') + 1));
    long kib = 0;
    in >> kib;
    return kib;
}

Memory Read(pid_t pid)
{
    Memory m;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    bool inHeap = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.find(':') == std::string::npos || line.find('-') < line.find(' ')) {
            inHeap = line.size() >= 6 && line.compare(line.size() - 6, 6, "[heap]") == 0;
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) {
            m.rss += Field(line);
            if (inHeap)
                m.heap += Field(line);
        } else if (line.rfind("Anonymous:", 0) == 0) {
            m.anonymous += Field(line);
        }
    }
    return m;
}

int Minutes()
{
    const char* env = std::getenv("NAV_LONG_DRIVE_MINUTES");
    const int minutes = env ? std::atoi(env) : 60;
    return minutes > kSettleMinutes ? minutes : 60;
}

// A device tree of the build with the simulation set to repeat and the map as the first screen.
fs::path MakeTree(const fs::path& build)
{
    char pattern[] = "/tmp/bench_long_drive.XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directories(root / "Quorvanel_PeLu");
    fs::create_directories(root / "UserData");
    fs::create_directories(root / "run");
    for (const auto& entry : fs::directory_iterator(build / "bin"))
        if (entry.path().extension() != "" && entry.is_regular_file()) // libraries, pictures, tables
            fs::copy_file(entry.path(), root / "Quorvanel_PeLu" / entry.path().filename());
    fs::copy(build / "Data", root / "Data", fs::copy_options::recursive);
    if (fs::exists(build / "UserData"))
        fs::copy(build / "UserData", root / "UserData", fs::copy_options::recursive | fs::copy_options::skip_existing);
    SetProgramFolder((root / "Quorvanel_PeLu").string());
    CProfile profile;
    profile.Init();
    ProfileDefaults(profile);
    constexpr DWORD kFunctionStartScreen = 0;
    profile.Byte(PS_FUNCTION, kFunctionStartScreen) = 0;
    profile.Byte(PS_FUNCTION, kFunctionSimRepeat) = 1;
    ProfileSave(profile, PROFILE_SAVE_ALL);
    return root;
}

pid_t Spawn(const fs::path& exe, const fs::path& root, int seconds, const fs::path& log)
{
    const std::string rootArg = root.string(), exeArg = exe.string(), after = std::to_string(seconds);
    std::vector<std::string> args{exeArg, "--root", rootArg, "--drive", kRoute, "--exit-after", after};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int CountLines(const fs::path& log, const std::string& text)
{
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(text) != std::string::npos;
    return n;
}

void BM_HourOfDriving(benchmark::State& state)
{
    const char* other = std::getenv("NAV_LONG_DRIVE_BUILD");
    const fs::path build = other ? fs::path(other) : fs::path(NAV_BINARY_DIR);
    const int minutes = Minutes();
    const fs::path root = MakeTree(build);
    // The log outlives the tree (the ASan run's leak report is read from it).
    const fs::path log = root.string() + ".log";
    ::setenv("NAV_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("NAV_DISPLAY", "headless", 1);
    ::setenv("NAV_AUDIO", "null", 1);
    ::setenv("NAV_DEBUG_STDERR", "1", 1);
    ::setenv("NAV_CLOCK_RATE", std::to_string(kClockRate).c_str(), 1);
    using Host = std::chrono::steady_clock;
    const auto simulated = [](int m) { return std::chrono::milliseconds(m * 60 * 1000 / kClockRate); };
    for (auto _ : state) {
        const auto start = Host::now();
        // The program ends itself after the hour (its own clock); it is read just before.
        const pid_t pid = Spawn(build / "bin" / "PeLu", root, minutes * 60 + 30, log);
        if (pid < 0) {
            state.SkipWithError("cannot start the navigator");
            break;
        }
        std::this_thread::sleep_until(start + simulated(kSettleMinutes));
        const Memory early = Read(pid);
        std::this_thread::sleep_until(start + simulated(minutes));
        const Memory late = Read(pid);
        std::fprintf(stderr, "long drive: after %d min rss %ld anonymous %ld heap %ld KiB; after %d min rss %ld anonymous %ld heap %ld KiB\n",
                     kSettleMinutes, early.rss, early.anonymous, early.heap, minutes, late.rss, late.anonymous, late.heap);
        int status = 0;
        ::waitpid(pid, &status, 0);
        state.counters["rss_5min_KiB"] = static_cast<double>(early.rss);
        state.counters["rss_end_KiB"] = static_cast<double>(late.rss);
        state.counters["rss_growth_KiB"] = static_cast<double>(late.rss - early.rss);
        state.counters["anon_growth_KiB"] = static_cast<double>(late.anonymous - early.anonymous);
        state.counters["heap_5min_KiB"] = static_cast<double>(early.heap);
        state.counters["heap_growth_KiB"] = static_cast<double>(late.heap - early.heap);
        state.counters["growth_limit_KiB"] = kGrowthLimitKib;
        state.counters["route_loops"] = CountLines(log, "Simul Repeat");
        state.counters["exit_code"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        state.counters["simulated_min"] = minutes;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    std::fprintf(stderr, "long drive: the navigator's log is %s\n", log.c_str());
}

} // namespace

BENCHMARK(BM_HourOfDriving)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
