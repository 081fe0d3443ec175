// A window of another process under the load of a busy head unit: 64 long-lived peers (each
// keeping its two connections open), 16 clients stalled in the middle of a frame (re-stalled
// whenever the listener drops one), and 16 sending processes × 1000 WM_COPYDATA through the
// window layer's receiver. Reports throughput, latency against the time-out, and what was lost or
// late; then the receiver's memory before and after 100,000 distinct sender window ids, and the
// cost of a send at the start and the end of those; then its memory around a storm of the largest
// copy data. The limit beside it: a bare Unix socket round
// trip between two processes, measured in the same run (BM_BareSocketRoundTrip).
#include "platform/Ipc.h"
#include "platform/IpcFrame.h"
#include "platform/Window.h"
#include "support/AnswerWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr DWORD kTimeoutMs = 3000;
constexpr int kPeers = 64, kStalled = 16, kSenders = 16, kSends = 1000, kSenderIds = 100000;

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

template <class F>
pid_t Spawn(F body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

void KillAll(std::vector<pid_t>& pids) {
    for (pid_t p : pids)
        if (p > 0) ::kill(p, SIGKILL);
    for (pid_t p : pids)
        if (p > 0) ::waitpid(p, nullptr, 0);
    pids.clear();
}

bool ReadFull(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int ConnectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Keeps kStalled connections that each hold half a frame, replacing every one the listener drops.
class Stallers {
public:
    explicit Stallers(std::string path) : m_path(std::move(path)) {
        IpcFrame f;
        f.kind = IpcFrame::Kind::CopyData;
        const std::vector<std::uint8_t> bytes = f.Encode(reinterpret_cast<const std::uint8_t*>("0123456789"), 10);
        m_half.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
        m_thread = std::thread([this] { Run(); });
    }
    ~Stallers() {
        m_stop = true;
        m_thread.join();
    }
    int restalled() const { return m_restalled; }

private:
    void Run() {
        std::vector<pollfd> fds;
        for (int i = 0; i < kStalled; ++i) fds.push_back({Stall(), POLLIN, 0});
        while (!m_stop) {
            if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
            for (pollfd& p : fds) {
                if (p.revents == 0) continue;
                ::close(p.fd);
                p.fd = Stall();
                ++m_restalled;
            }
        }
        for (pollfd& p : fds) ::close(p.fd);
    }
    int Stall() {
        const int fd = ConnectTo(m_path);
        if (fd >= 0) (void)!::write(fd, m_half.data(), m_half.size());
        return fd;
    }
    std::string m_path;
    std::vector<std::uint8_t> m_half;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_restalled{0};
    std::thread m_thread;
};

struct Run {
    std::string dir;
    pid_t window = -1;
    std::vector<pid_t> peers;
    std::optional<ipc::Endpoint> to;

    Run() {
        dir = "/tmp/nav-bench-ipcload-" + std::to_string(::getpid());
        ::setenv("NAV_RUNTIME_DIR", dir.c_str(), 1);
        int ready[2];
        if (::pipe(ready) != 0) return;
        window = ::fork();
        if (window == 0) {
            // Each dropped stalled client is logged; stalls_dropped counts them instead.
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            bench::ServeAnsweringWindow(ready[1], u"LoadWindow", u"Load Window");
        }
        char ok = 0;
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        const std::u16string title = u"Load Window";
        if (ok) to = ipc::Find(nullptr, &title);
    }
    ~Run() {
        KillAll(peers);
        if (window > 0) {
            ::kill(window, SIGKILL);
            ::waitpid(window, nullptr, 0);
        }
        ipc::List();
        ::unlink((dir + "/messages").c_str());
        ::rmdir(dir.c_str());
    }
};

void BM_CopyDataUnderLoad(benchmark::State& state) {
    Run run;
    if (!run.to) {
        state.SkipWithError("the receiving window did not register");
        return;
    }
    const ipc::Endpoint to = *run.to;
    // Long-lived peers: each posts and sends once, then keeps both connections for its life.
    int peerReady[2];
    if (::pipe(peerReady) != 0) return;
    for (int i = 0; i < kPeers; ++i) {
        run.peers.push_back(Spawn([&, i] {
            ipc::Post(to, 0x8000, static_cast<WPARAM>(i), 0);
            const char ok = ipc::SendCopyData(to, 0, 0, "p", 1, kTimeoutMs) == 1 ? 1 : 0;
            (void)!::write(peerReady[1], &ok, 1);
            for (;;) ::pause();
        }));
    }
    int peersOk = 0;
    for (int i = 0; i < kPeers; ++i) {
        char ok = 0;
        ReadFull(peerReady[0], &ok, 1);
        peersOk += ok;
    }
    ::close(peerReady[0]);
    ::close(peerReady[1]);

    std::uint64_t lost = 0, late = 0;
    std::vector<std::uint32_t> latencies;
    double seconds = 0;
    int restalled = 0;
    for (auto _ : state) {
        Stallers stallers(to.socketPath);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int go[2], results[2];
        if (::pipe(go) != 0 || ::pipe(results) != 0) return;
        std::vector<pid_t> senders;
        for (int s = 0; s < kSenders; ++s) {
            senders.push_back(Spawn([&, s] {
                ::close(go[1]); // the start is the end of the pipe: every writer end must go
                char c;
                (void)!::read(go[0], &c, 1);
                std::vector<std::uint32_t> us(kSends);
                std::uint8_t payload[64];
                std::memset(payload, s, sizeof payload);
                for (int i = 0; i < kSends; ++i) {
                    const auto t0 = Clock::now();
                    bool ok = false;
                    const LRESULT r = ipc::SendCopyData(to, 0x200000 + static_cast<std::uint64_t>(s), 7, payload,
                                                        sizeof payload, kTimeoutMs, &ok);
                    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
                    us[i] = ok && r == static_cast<LRESULT>(sizeof payload) ? static_cast<std::uint32_t>(took) : UINT32_MAX;
                }
                (void)!::write(results[1], us.data(), us.size() * sizeof us[0]);
            }));
        }
        ::close(go[0]);
        const auto start = Clock::now();
        ::close(go[1]); // all start at once
        for (int s = 0; s < kSenders; ++s) {
            std::vector<std::uint32_t> us(kSends);
            if (!ReadFull(results[0], us.data(), us.size() * sizeof us[0])) {
                lost += kSends;
                continue;
            }
            for (std::uint32_t u : us) {
                if (u == UINT32_MAX) {
                    ++lost;
                } else {
                    late += u > kTimeoutMs * 1000u;
                    latencies.push_back(u);
                }
            }
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ::close(results[0]);
        ::close(results[1]);
        for (pid_t p : senders) ::waitpid(p, nullptr, 0);
        restalled = stallers.restalled();
    }
    std::sort(latencies.begin(), latencies.end());
    auto pct = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(q * latencies.size()))] / 1000.0;
    };
    state.counters["peers_ok"] = peersOk;
    state.counters["sends"] = static_cast<double>(kSenders * kSends);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["late"] = static_cast<double>(late);
    state.counters["sends_per_s"] = seconds > 0 ? (kSenders * kSends - static_cast<double>(lost)) / seconds : 0;
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = pct(1.0);
    state.counters["stalls_dropped"] = restalled;
    if (lost || late) state.SkipWithError("copy data lost or late under load");
}
BENCHMARK(BM_CopyDataUnderLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The receiver's memory and the cost of a send before and after 100,000 distinct sender ids.
void BM_ManySenderIds(benchmark::State& state) {
    Run run;
    if (!run.to) {
        state.SkipWithError("the receiving window did not register");
        return;
    }
    const ipc::Endpoint to = *run.to;
    ipc::SendCopyData(to, 1, 0, "w", 1, kTimeoutMs); // the receiver's first copy data is behind it
    const long before = RssKb(run.window);
    double firstUs = 0, lastUs = 0;
    std::uint64_t lost = 0;
    constexpr int kEdge = 5000;
    for (auto _ : state) {
        int results[2];
        if (::pipe(results) != 0) return;
        const pid_t sender = Spawn([&] {
            double first = 0, last = 0;
            std::uint64_t failed = 0;
            auto t = Clock::now();
            for (int i = 0; i < kSenderIds; ++i) {
                if (i == kEdge) first = std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kEdge;
                if (i == kSenderIds - kEdge) t = Clock::now();
                failed += ipc::SendCopyData(to, 0x300000 + static_cast<std::uint64_t>(i), 0, "i", 1, kTimeoutMs) != 1;
            }
            last = std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kEdge;
            const double out[3] = {first, last, static_cast<double>(failed)};
            (void)!::write(results[1], out, sizeof out);
        });
        double in[3] = {};
        ReadFull(results[0], in, sizeof in);
        ::waitpid(sender, nullptr, 0);
        ::close(results[0]);
        ::close(results[1]);
        firstUs = in[0];
        lastUs = in[1];
        lost = static_cast<std::uint64_t>(in[2]);
    }
    state.counters["rss_before_kb"] = static_cast<double>(before);
    state.counters["rss_after_kb"] = static_cast<double>(RssKb(run.window));
    state.counters["first_5k_us_per_send"] = firstUs;
    state.counters["last_5k_us_per_send"] = lastUs;
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_ManySenderIds)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The receiver's memory around a storm of copy data: 16 peers each send 64 frames of up to the
// largest payload (1 MiB), then stay connected and silent. Reported: the receiver's RSS before,
// with the peers silent after the storm (and how long it took to come down), and once they are
// gone. What a storm took must come back
// (within 8 MB of before), whether the peers stay or go.
void BM_CopyDataStormMemory(benchmark::State& state) {
    Run run;
    if (!run.to) {
        state.SkipWithError("the receiving window did not register");
        return;
    }
    const ipc::Endpoint to = *run.to;
    ipc::SendCopyData(to, 1, 0, "w", 1, kTimeoutMs);
    const long before = RssKb(run.window);
    long peersSilent = 0, peersGone = 0;
    double settleMs = 0;
    std::uint64_t lost = 0;
    constexpr int kStormPeers = 16, kFrames = 64;
    for (auto _ : state) {
        int done[2];
        if (::pipe(done) != 0) return;
        std::vector<pid_t> peers;
        for (int s = 0; s < kStormPeers; ++s) {
            peers.push_back(Spawn([&, s] {
                std::vector<std::uint8_t> payload(IpcFrame::kMaxPayload, static_cast<std::uint8_t>(s));
                std::uint32_t failed = 0;
                for (int i = 0; i < kFrames; ++i) {
                    // Sizes from a quarter to the whole of the largest payload.
                    const std::size_t size = payload.size() / 4 + (payload.size() * 3 / 4) * ((i * 7 + s) % 16) / 15;
                    failed += ipc::SendCopyData(to, 0x400000 + static_cast<std::uint64_t>(s), 0, payload.data(), size,
                                                kTimeoutMs) != static_cast<LRESULT>(size);
                }
                (void)!::write(done[1], &failed, sizeof failed);
                for (;;) ::pause();
            }));
        }
        for (int s = 0; s < kStormPeers; ++s) {
            std::uint32_t failed = kFrames;
            ReadFull(done[0], &failed, sizeof failed);
            lost += failed;
        }
        ::close(done[0]);
        ::close(done[1]);
        // The receiver gives the storm's pages back a moment after the last large frame: the RSS
        // is read until it is within 8 MB of before, for at most 5 s, and the time that took kept.
        const auto silentSince = Clock::now();
        peersSilent = RssKb(run.window);
        while (peersSilent - before > 8 * 1024 && Clock::now() - silentSince < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            peersSilent = RssKb(run.window);
        }
        settleMs = std::chrono::duration<double, std::milli>(Clock::now() - silentSince).count();
        KillAll(peers);
        // A send after the peers are gone: the receiver has seen their connections close.
        ipc::SendCopyData(to, 2, 0, "w", 1, kTimeoutMs);
        peersGone = RssKb(run.window);
    }
    state.counters["rss_before_kb"] = static_cast<double>(before);
    state.counters["rss_peers_silent_kb"] = static_cast<double>(peersSilent);
    state.counters["rss_after_kb"] = static_cast<double>(peersGone);
    state.counters["settle_ms"] = settleMs;
    state.counters["lost"] = static_cast<double>(lost);
    if (peersSilent - before > 8 * 1024 || peersGone - before > 8 * 1024)
        state.SetLabel("the storm's memory did not come back");
}
BENCHMARK(BM_CopyDataStormMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The limit: one 64-byte message and its answer over a bare Unix stream socket between processes.
void BM_BareSocketRoundTrip(benchmark::State& state) {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return;
    const pid_t echo = Spawn([&] {
        ::close(sv[0]);
        char buf[64];
        while (ReadFull(sv[1], buf, sizeof buf))
            if (::write(sv[1], buf, sizeof buf) != static_cast<ssize_t>(sizeof buf)) break;
    });
    ::close(sv[1]);
    char buf[64] = {};
    for (auto _ : state) {
        if (::write(sv[0], buf, sizeof buf) != static_cast<ssize_t>(sizeof buf) || !ReadFull(sv[0], buf, sizeof buf)) {
            state.SkipWithError("echo failed");
            break;
        }
    }
    ::close(sv[0]);
    ::waitpid(echo, nullptr, 0);
}
BENCHMARK(BM_BareSocketRoundTrip);

} // namespace
