#pragma once
// Counts of a benchmark's work that the machine's load does not move: the instructions the calling
// thread executes, the page faults it takes and the mappings the process gains, each per call of
// the work. A neighbour on the core, a cold cache or a slow memory bus changes the time of a call,
// not these; a call that does more work, or maps and touches fresh memory each time, changes them.
// scripts/bench-check holds them to a baseline kept in the repository (scripts/README.md).
//
// CountWork(state, name, n, work) runs work(0..n-1) twice before the timed loop: once to draw into
// every page and fill every cache the work keeps (its first touch never lands in a measured pass),
// then counted. The counted pass is the same n calls in every run, whatever iteration count the
// time chose, so a loaded run counts what a quiet one counts. Run natively it reports "faults" and
// "mappings" per call as counters; run under callgrind started with --instr-atstart=no it
// instruments the counted pass alone and dumps its instructions as "`name` calls:`n`" (this
// machine's kernel offers no hardware counter to read them natively).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NAV_BENCH_CALLGRIND 1
#endif

namespace bench {

namespace detail {

// The process's mappings: the lines of /proc/self/maps.
inline long MappingCount()
{
    std::FILE* f = std::fopen("/proc/self/maps", "r");
    if (!f)
        return 0;
    long lines = 0;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        for (std::size_t i = 0; i < n; ++i)
            lines += buffer[i] == '\n' ? 1 : 0;
    std::fclose(f);
    return lines;
}

// The page faults the calling thread took so far.
inline long ThreadFaults()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

} // namespace detail

// The counted pass of n calls after a first pass that touches everything: its page faults and
// mappings per call as counters; under callgrind its instructions, dumped as `name`.
template <class Work>
void CountWork(benchmark::State& state, const char* name, int n, Work&& work)
{
    for (int i = 0; i < n; ++i)
        work(i);
#ifdef NAV_BENCH_CALLGRIND
    if (RUNNING_ON_VALGRIND) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < n; ++i)
            work(i);
        const std::string dump = std::string(name) + " calls:" + std::to_string(n);
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        return;
    }
#else
    (void)name;
#endif
    const long maps = detail::MappingCount();
    const long faults = detail::ThreadFaults();
    for (int i = 0; i < n; ++i)
        work(i);
    const double calls = n;
    state.counters["faults"] = static_cast<double>(detail::ThreadFaults() - faults) / calls;
    state.counters["mappings"] = static_cast<double>(detail::MappingCount() - maps) / calls;
}

} // namespace bench
