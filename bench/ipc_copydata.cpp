// Cross-process WM_COPYDATA round trip. A child process answers with the payload size; the
// benchmark sends copy data and waits for the result each iteration, once over the bare transport
// (the child's listener thread answers) and once through the window layer (FindWindow, then
// SendMessage; the child's window procedure answers on its own thread's message loop).
#include "platform/Ipc.h"
#include "platform/Window.h"
#include "support/AnswerWindow.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class Peer {
public:
    explicit Peer(bool window) {
        m_dir = "/tmp/nav-bench-ipc-" + std::to_string(::getpid());
        ::setenv("NAV_RUNTIME_DIR", m_dir.c_str(), 1);
        int ready[2];
        if (::pipe(ready) != 0) return;
        m_child = ::fork();
        if (m_child == 0 && window) bench::ServeAnsweringWindow(ready[1], u"BenchWindow", u"Bench Window");
        if (m_child == 0) {
            auto listener = ipc::Register(u"BenchPeer", u"Bench Peer", 1,
                                          [](const ipc::Incoming& in) { return static_cast<LRESULT>(in.data.size()); });
            const char ok = listener ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            for (;;) ::pause(); // until the benchmark kills it
        }
        char ok = 0;
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        const std::u16string title = window ? u"Bench Window" : u"Bench Peer";
        if (ok) m_to = ipc::Find(nullptr, &title);
    }
    ~Peer() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        ipc::List(); // removes the dead child's window
        ::rmdir(m_dir.c_str());
    }
    const std::optional<ipc::Endpoint>& to() const { return m_to; }

private:
    std::string m_dir;
    pid_t m_child = -1;
    std::optional<ipc::Endpoint> m_to;
};

void BM_CrossProcessCopyData(benchmark::State& state) {
    Peer peer(false);
    if (!peer.to()) {
        state.SkipWithError("peer did not register");
        return;
    }
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(state.range(0)), 0x42);
    for (auto _ : state) {
        bool ok = false;
        const LRESULT r = ipc::SendCopyData(*peer.to(), 7, 1, payload.data(), static_cast<DWORD>(payload.size()),
                                            1000, &ok);
        if (!ok || r != static_cast<LRESULT>(payload.size())) {
            state.SkipWithError("copy data failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CrossProcessCopyData)->Arg(64)->Arg(4096)->Arg(64 * 1024);

} // namespace

namespace {

void BM_CrossProcessSendMessageCopyData(benchmark::State& state) {
    Peer peer(true);
    HWND hwnd = FindWindow(u"BenchWindow", u"Bench Window");
    if (!peer.to() || hwnd == nullptr) {
        state.SkipWithError("peer window not found");
        return;
    }
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(state.range(0)), 0x42);
    COPYDATASTRUCT cds{1, static_cast<DWORD>(payload.size()), payload.data()};
    for (auto _ : state) {
        if (SendMessage(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)) != static_cast<LRESULT>(payload.size())) {
            state.SkipWithError("copy data failed");
            break;
        }
    }
}
BENCHMARK(BM_CrossProcessSendMessageCopyData)->Arg(64)->Arg(4096);

} // namespace
