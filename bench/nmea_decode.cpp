// NMEA sentences decoded per second over the shared receiver logs, beside the limit measured in
// the same run: a plain loop that only splits each sentence into fields and checks its XOR
// checksum (what any decoder must at least do). Goal: at least 4 million sentences a second.
//
// And the receiver's road in real time: from a sentence written to the pseudo-terminal to the
// fix published to the main window, beside a bare write and read over a pseudo-terminal pair.

#include "support/BuildPaths.h"
#include "support/BenchRoot.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CNmeaParser.h"
#include "nav/INavHost.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Serial.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Sentences()
{
    std::vector<std::string> out;
    for (const char* name : {"bu353s4.log", "garmin-geko201.log", "haicom-305N.log", "myguide-3100.log",
                             "nmea-fuzzy-cases.log"}) {
        std::ifstream in(std::string(NAV_TEST_DATA_DIR) + "/nmea/" + name);
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.pop_back();
            if (!line.empty() && line[0] == '$')
                out.push_back(line);
        }
    }
    return out;
}

void BM_DecodeNmea(benchmark::State& state)
{
    auto sentences = Sentences();
    CNmeaParser parser;
    for (auto _ : state)
        for (const std::string& s : sentences)
            benchmark::DoNotOptimize(parser.DecodeNmea(s.c_str()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sentences.size()));
}
BENCHMARK(BM_DecodeNmea);

// The limit: split at commas and check the checksum, nothing else.
void BM_SplitAndChecksumOnly(benchmark::State& state)
{
    auto sentences = Sentences();
    for (auto _ : state) {
        for (const std::string& s : sentences) {
            const char* fields[40];
            int n = 0;
            unsigned char sum = 0;
            const char* p = s.c_str() + 1;
            fields[n++] = p;
            for (; *p && *p != '*'; ++p) {
                sum ^= static_cast<unsigned char>(*p);
                if (*p == ',' && n < 40)
                    fields[n++] = p + 1;
            }
            bool ok = *p == '*' && std::strtoul(p + 1, nullptr, 16) == sum;
            benchmark::DoNotOptimize(fields);
            benchmark::DoNotOptimize(ok);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sentences.size()));
}
BENCHMARK(BM_SplitAndChecksumOnly);

// ---- Sentence on the pseudo-terminal to published fix ----

class Waiter : public INavHost {
public:
    void Post(NavEvent event, LPARAM) override
    {
        if (event != NavEvent::GpsFix)
            return;
        std::lock_guard lock(m);
        ++fixes;
        cv.notify_all();
    }
    HWND GpsListener() override { return nullptr; }
    HWND MainWindow() override { return nullptr; }
    void SetGpsTime(const SYSTEMTIME&) override {}
    void GetRouteEndNames(std::u16string*, std::u16string*) override {}
    bool GetAdminLastName(std::u16string*) override { return false; }
    void ShowMessage(const char16_t*) override {}
    // False when the fix did not come within a second.
    bool WaitFor(long n)
    {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(1), [&] { return fixes >= n; });
    }
    std::mutex m;
    std::condition_variable cv;
    long fixes = 0;
};

const char kRmc[] = "$GPRMC,030719.000,A,3747.0873,N,12718.8938,E,12.5,181.39,311214,,,A*6E\r\n";

void BM_SentenceToPublishedFix(benchmark::State& state)
{
    RegistryUseMemory();
    std::string slave;
    int master = bench::OpenRawPtyMaster(&slave);
    SerialPorts::Map(u"COM5:", slave);
    Waiter host;
    NavHost::Set(&host);
    CGps gps;
    gps.m_bFeed = 0;
    gps.Start();
    while (gps.State() != GPS_STATE_RUNNING)
        ::usleep(1000);
    long n = 0;
    for (auto _ : state) {
        if (::write(master, kRmc, sizeof kRmc - 1) < 0)
            state.SkipWithError("write failed");
        if (!host.WaitFor(++n)) {
            state.SkipWithError("no fix published");
            break;
        }
    }
    gps.Stop();
    NavHost::Set(nullptr);
    Clock::ResetSystemTime();
    ::close(master);
}
BENCHMARK(BM_SentenceToPublishedFix)->UseRealTime();

// The limit: the same bytes written to one side of a pseudo-terminal and read on the other.
void BM_PtyRoundTripOnly(benchmark::State& state)
{
    std::string slave;
    int master = bench::OpenRawPtyMaster(&slave);
    int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    char buf[256];
    for (auto _ : state) {
        if (::write(master, kRmc, sizeof kRmc - 1) < 0)
            state.SkipWithError("write failed");
        std::size_t got = 0;
        while (got < sizeof kRmc - 1) {
            pollfd pfd{fd, POLLIN, 0};
            ::poll(&pfd, 1, 1000);
            ssize_t r = ::read(fd, buf, sizeof buf);
            if (r > 0)
                got += static_cast<std::size_t>(r);
        }
    }
    ::close(fd);
    ::close(master);
}
BENCHMARK(BM_PtyRoundTripOnly)->UseRealTime();

} // namespace
