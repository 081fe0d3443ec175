// The navigator's memory through a user's session and through a series of searches, read from
// /proc by scripts/memory-session (which says what each run does) while it drives the real
// executable headless, or in its SDL window on a virtual X server, through its screens. Counters
// in MiB: the peak (VmHWM) on the first map, after the demo's drive and through the session, and
// the resident memory (VmRSS) on the first map and ten seconds after the last return to the map.
//   BM_SessionOnTheDemoSet: NAV_SESSION_MINUTES=30 drives the demo's route to its end and then
//     taps through every screen for half an hour (unset: one short tour, the gate's smoke run).
//     Goals: the peak at most 60 MiB, and back on the map the resident memory within 4 MiB of the
//     first map's; goals_met is 1 when both hold.
//   BM_SessionInTheWindow: the same session in the real window (Xvfb, as tests/window runs it),
//     with the same goals; only with NAV_SESSION_MINUTES set (the gate runs the headless smoke
//     tour alone) and skipped without Xvfb.
//   BM_SearchesOnTheDemoSet, BM_SearchesOnTheCountrySet: the start and a keyword, a lone initial,
//     the around screen, a telephone number and an address, on the demo set and, in the same run,
//     on the search benches' country-sized set (NAV_BENCH_SCALE=1000000 or NAV_BENCH_DATA, as in
//     bench_startup; both skipped without it). Goal: the peak at most 60 MiB.
#include "support/BuildPaths.h"
#include "support/BenchRoot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kGoalPeakMiB = 60;
constexpr double kGoalBackOverStartMiB = 4;

struct Reading {
    double hwm = 0, rss = 0;
};

// Runs the script with these arguments; its readings by step, in MiB. Empty when it failed.
std::map<std::string, Reading> RunSession(const std::string& args)
{
    const fs::path script = fs::path(NAV_TEST_DATA_DIR).parent_path().parent_path() / "scripts" / "memory-session";
    const std::string command = "'" + script.string() + "' " + args + " --build '" + NAV_BINARY_DIR + "' 2>&1";
    std::map<std::string, Reading> readings;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out)
        return readings;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        char step[64];
        int seconds = 0;
        Reading r;
        if (std::sscanf(line, "mem %63s seconds=%d hwm=%lf rss=%lf", step, &seconds, &r.hwm, &r.rss) == 4)
            readings[step] = r;
    }
    if (::pclose(out) != 0)
        readings.clear();
    return readings;
}

// The readings as counters: the start's and the peak (the highest VmHWM read), and each step's
// peak when steps is set. Gives the peak.
double Report(benchmark::State& state, const std::map<std::string, Reading>& readings, bool steps)
{
    double peak = 0;
    for (const auto& [step, r] : readings) {
        peak = std::max(peak, r.hwm);
        if (steps && step != "back")
            state.counters[step + "_hwm_MiB"] = r.hwm;
    }
    state.counters["start_rss_MiB"] = readings.at("start").rss;
    state.counters["peak_hwm_MiB"] = peak;
    state.counters["goal_peak_hwm_MiB"] = kGoalPeakMiB;
    return peak;
}

bool Complete(benchmark::State& state, const std::map<std::string, Reading>& readings)
{
    if (readings.count("start") && readings.count("back"))
        return true;
    state.SkipWithError("the session did not run to its end (scripts/memory-session)");
    return false;
}

// A session of NAV_SESSION_MINUTES (0 when unset), headless or in the window, and its counters.
void Session(benchmark::State& state, const std::string& options)
{
    const char* env = std::getenv("NAV_SESSION_MINUTES");
    const int minutes = env ? std::atoi(env) : 0;
    std::map<std::string, Reading> readings;
    for (auto _ : state)
        readings = RunSession("session --minutes " + std::to_string(minutes) + options);
    if (!Complete(state, readings))
        return;
    const double peak = Report(state, readings, false);
    state.counters["minutes"] = minutes;
    state.counters["start_hwm_MiB"] = readings.at("start").hwm;
    if (readings.count("drive"))
        state.counters["drive_hwm_MiB"] = readings.at("drive").hwm;
    const double backOverStart = readings.at("back").rss - readings.at("start").rss;
    state.counters["back_rss_MiB"] = readings.at("back").rss;
    state.counters["back_over_start_MiB"] = backOverStart;
    state.counters["goal_back_over_start_MiB"] = kGoalBackOverStartMiB;
    state.counters["goals_met"] = peak <= kGoalPeakMiB && backOverStart <= kGoalBackOverStartMiB ? 1 : 0;
}

void BM_SessionOnTheDemoSet(benchmark::State& state)
{
    Session(state, "");
}
BENCHMARK(BM_SessionOnTheDemoSet)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SessionInTheWindow(benchmark::State& state)
{
    const char* minutes = std::getenv("NAV_SESSION_MINUTES");
    if (!minutes || !*minutes) {
        state.SkipWithError("the window's session runs with NAV_SESSION_MINUTES set (the gate runs the headless tour)");
        return;
    }
    if (::system("command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null") != 0) {
        state.SkipWithError("no Xvfb (xvfb-run) for the window");
        return;
    }
    Session(state, " --window");
}
BENCHMARK(BM_SessionInTheWindow)->Iterations(1)->Unit(benchmark::kSecond);

// The country set's data: NAV_BENCH_DATA, else a set mkdemo makes of NAV_BENCH_SCALE places in
// made (removed by the caller); empty without either.
fs::path CountrySet(fs::path* made)
{
    const char* data = std::getenv("NAV_BENCH_DATA");
    if (data && *data)
        return data;
    if (!bench::BenchScale())
        return {};
    char pattern[] = "/tmp/bench_memory_session.XXXXXX";
    *made = ::mkdtemp(pattern);
    const fs::path set = *made / "Data";
    const std::string mkdemo = std::string(NAV_MKDEMO) + " '" + set.string() + "' --scale " +
                               std::to_string(bench::BenchScale()) + " > /dev/null";
    return ::system(mkdemo.c_str()) == 0 ? set : fs::path();
}

bool HasCountrySet()
{
    const char* data = std::getenv("NAV_BENCH_DATA");
    return (data && *data) || bench::BenchScale();
}

void BM_SearchesOnTheDemoSet(benchmark::State& state)
{
    // The demo set's figures are those the country set's stand beside; the session's smoke run
    // searches the demo set already.
    if (!HasCountrySet()) {
        state.SkipWithError("measured beside a country-sized set: NAV_BENCH_SCALE=1000000 or NAV_BENCH_DATA");
        return;
    }
    std::map<std::string, Reading> readings;
    for (auto _ : state)
        readings = RunSession("searches");
    if (Complete(state, readings))
        Report(state, readings, true);
}
BENCHMARK(BM_SearchesOnTheDemoSet)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SearchesOnTheCountrySet(benchmark::State& state)
{
    fs::path made;
    const fs::path set = CountrySet(&made);
    if (set.empty()) {
        std::error_code ec;
        fs::remove_all(made, ec);
        state.SkipWithError("no country-sized set: NAV_BENCH_SCALE=1000000 or NAV_BENCH_DATA");
        return;
    }
    std::map<std::string, Reading> readings;
    for (auto _ : state)
        readings = RunSession("searches --data '" + set.string() + "'");
    if (!made.empty()) {
        std::error_code ec;
        fs::remove_all(made, ec);
    }
    if (!Complete(state, readings))
        return;
    Report(state, readings, true);
    state.counters["places"] = static_cast<double>(bench::BenchScale());
}
BENCHMARK(BM_SearchesOnTheCountrySet)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
