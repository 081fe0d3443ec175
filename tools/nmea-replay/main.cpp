// nmea-replay: plays an NMEA log as a GPS receiver would.
//
//   nmea-replay [options] LOG
//     --device PATH      write to this device instead of a new pseudo-terminal
//     --rate X           play X times faster than the receiver did (default 1)
//     --fast             as fast as possible
//     --loop             start again at the end of the log, until stopped, the clock running on
//     --paced            write each fix only after a line on standard input (see below)
//     --fix-per-rmc      each RMC sentence starts a fix too (a receiver whose clock stands)
//     --offset DLAT,DLON move every position by these degrees
//     --to LAT,LON       move the log so that its first position lands here (degrees)
//     --registry FILE    map --port to the pseudo-terminal in this registry file
//     --port NAME        the port name to map (default COM5:)
//
// The first line printed is the path of the device written to (the pseudo-terminal's slave
// side); the program then plays the log and prints "sent N" when it ends. The pace comes from
// the time fields of the sentences: each new time of day waits the difference (1 s when it is
// missing, runs backwards or jumps more than 10 s) divided by the rate. Comment lines ('#') and
// blank lines of the log are skipped; every sentence is written with CR LF.
//
// With --paced the receiver does not outrun its reader: each fix (the sentences from one time of
// day up to the next) is written only once a line has come on standard input, the caller's word
// that the reader took the fix before (a test reads the reader's log and answers each fix it
// took). The rate's pause still applies as the least gap between fixes. At the end of standard
// input the rest plays at the rate alone.

#include "../ToolCommandLine.h"
#include "NmeaReplay.h"

#include "platform/Registry.h"
#include "platform/Serial.h"
#include "platform/Text.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

const char kUsage[] = "usage: nmea-replay [--device PATH] [--rate X | --fast] [--loop] [--paced] [--fix-per-rmc]\n"
                      "                   [--offset DLAT,DLON | --to LAT,LON] [--registry FILE [--port NAME]] LOG\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 64;
}

bool Pair(const char* text, double* a, double* b)
{
    char* end = nullptr;
    *a = std::strtod(text, &end);
    if (end == text || *end != ',')
        return false;
    const char* second = end + 1;
    *b = std::strtod(second, &end);
    return end != second && *end == '\0';
}

bool WriteAll(int fd, const std::string& s)
{
    std::size_t done = 0;
    while (done < s.size()) {
        ssize_t r = ::write(fd, s.data() + done, s.size() - done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// Drains what the other side writes to the pseudo-terminal, so that it never fills.
void Drain(int fd)
{
    char buf[512];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
}

// Reads standard input up to the end of a line; false at the end of the input.
bool WaitForWord()
{
    for (;;) {
        const int c = std::getchar();
        if (c == EOF)
            return false;
        if (c == '\n')
            return true;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = AnswerHelpOrRefuse("nmea-replay", kUsage, 64, argc, argv, 1,
                                                 {{"--device", true}, {"--rate", true}, {"--fast", false},
                                                  {"--loop", false}, {"--paced", false},
                                                  {"--fix-per-rmc", false}, {"--offset", true},
                                                  {"--to", true}, {"--registry", true}, {"--port", true}}))
        return *answered;
    std::string device, logPath, registryFile, portName = "COM5:";
    double rate = 1, dLat = 0, dLon = 0, toLat = 0, toLon = 0;
    bool fast = false, loop = false, to = false, paced = false, fixPerRmc = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--device" && (v = next()))
            device = v;
        else if (a == "--rate" && (v = next()))
            rate = std::strtod(v, nullptr);
        else if (a == "--fast")
            fast = true;
        else if (a == "--loop")
            loop = true;
        else if (a == "--paced")
            paced = true;
        else if (a == "--fix-per-rmc")
            fixPerRmc = true;
        else if (a == "--offset" && (v = next()) && Pair(v, &dLat, &dLon))
            ;
        else if (a == "--to" && (v = next()) && Pair(v, &toLat, &toLon))
            to = true;
        else if (a == "--registry" && (v = next()))
            registryFile = v;
        else if (a == "--port" && (v = next()))
            portName = v;
        else if (!a.empty() && a[0] != '-' && logPath.empty())
            logPath = a;
        else
            return Usage();
    }
    if (logPath.empty() || !(rate > 0))
        return Usage();

    std::ifstream in(logPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "nmea-replay: cannot read %s\n", logPath.c_str());
        return 66;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> log = NmeaReplay::ReadLog(text.str());
    if (log.empty()) {
        std::fprintf(stderr, "nmea-replay: %s holds no sentence\n", logPath.c_str());
        return 65;
    }
    if (to) {
        double lat, lon;
        if (!NmeaReplay::FirstPosition(log, &lat, &lon)) {
            std::fprintf(stderr, "nmea-replay: %s holds no position to move\n", logPath.c_str());
            return 65;
        }
        dLat = toLat - lat;
        dLon = toLon - lon;
    }

    int fd = -1;
    int keep = -1; // our own slave side: the pseudo-terminal never hangs up between readers
    std::string path = device;
    if (device.empty()) {
        fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
            std::fprintf(stderr, "nmea-replay: no pseudo-terminal: %s\n", std::strerror(errno));
            return 71;
        }
        path = ::ptsname(fd);
        keep = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
        std::thread([fd] { Drain(fd); }).detach();
    } else {
        fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "nmea-replay: cannot open %s: %s\n", device.c_str(), std::strerror(errno));
            return 74;
        }
    }
    if (!registryFile.empty()) {
        RegistryUseFile(registryFile);
        std::u16string port = Utf8ToUtf16(portName);
        if (SerialPorts::Map(port.c_str(), path) != ERROR_SUCCESS) {
            std::fprintf(stderr, "nmea-replay: cannot map %s in %s\n", portName.c_str(), registryFile.c_str());
            return 73;
        }
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    long sent = 0;
    long last = -1; // time of day of the last sentence that had one
    auto lastWrite = std::chrono::steady_clock::now();
    // Each pass of a looped log is told a pass later: the receiver's clock runs on.
    const long long span = NmeaReplay::Span(log);
    long long later = 0;
    do {
        for (const std::string& sentence : log) {
            std::optional<long> t = NmeaReplay::TimeOfDay(sentence);
            const bool rmc = sentence.size() > 6 && sentence[0] == '$' && sentence.compare(3, 4, "RMC,") == 0;
            const bool newFix = (t && *t != last) || (fixPerRmc && rmc && sent > 0);
            if (newFix && paced)
                paced = WaitForWord();
            if (newFix && last >= 0 && !fast) {
                long delta = *t - last;
                if (delta < 0)
                    delta += 24L * 3600 * 1000;
                if (delta <= 0 || delta > 10000)
                    delta = 1000;
                std::this_thread::sleep_until(lastWrite + std::chrono::microseconds(static_cast<long>(delta * 1000 / rate)));
            }
            if (t)
                last = *t;
            if (newFix)
                lastWrite = std::chrono::steady_clock::now();
            if (!WriteAll(fd, NmeaReplay::Shift(NmeaReplay::Later(sentence, later), dLat, dLon) + "\r\n")) {
                std::fprintf(stderr, "nmea-replay: write failed: %s\n", std::strerror(errno));
                return 74;
            }
            ++sent;
        }
        if (loop && !fast)
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(1000000 / rate)));
        last = -1;
        later += span;
    } while (loop);
    std::printf("sent %ld\n", sent);
    std::fflush(stdout);
    if (keep >= 0)
        ::close(keep);
    return 0;
}
