// A copy-data query's round trip through the real navigator, beside the bare transport's round
// trip of the same shape, in one run. Each iteration sends WM_COPYDATA to another process's window
// with this process's window as the sender and waits until the answer is posted back to it:
//   - BM_TransportQuery: a bare peer window that posts the answer at once;
//   - BM_NavigatorQuery: the navigator (build/bin/PeLu, headless on a temporary device tree)
//     answering WM_USER_GET_CURSOR_POS (1084) with WM_USER_CURSOR_POS_REPLY (1184).
// The goal: the navigator's round trip within 2x the transport's.
#include "support/BuildPaths.h"
#include "platform/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr DWORD kQuery = 1084;
constexpr UINT kReply = 1184;

LRESULT AnswerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA) {
        PostMessage(reinterpret_cast<HWND>(wParam), kReply, 1, 2);
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The processes of one run: a private runtime folder, the bare peer and the navigator.
class Peers {
public:
    Peers()
    {
        m_dir = fs::temp_directory_path() / ("nav-bench-query-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "run");
        ::setenv("NAV_RUNTIME_DIR", (m_dir / "run").c_str(), 1);
        StartBarePeer();
        StartNavigator();
        WNDCLASS wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.lpszClassName = u"BenchReceiver";
        RegisterClass(&wc);
        m_receiver = CreateWindowEx(0, u"BenchReceiver", u"Bench Receiver", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                    nullptr, nullptr, nullptr);
        for (int i = 0; i < 1000 && (!m_peer || !m_navigator); ++i) {
            if (!m_peer)
                m_peer = FindWindow(u"BenchAnswer", u"Bench Answer");
            if (!m_navigator)
                m_navigator = FindWindow(nullptr, u"PeLu");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The start-up runs on; let it finish before measuring.
        std::this_thread::sleep_for(std::chrono::seconds(3));
    }
    ~Peers()
    {
        for (pid_t child : {m_peerPid, m_navigatorPid})
            if (child > 0) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        DestroyWindow(m_receiver);
        fs::remove_all(m_dir);
    }
    HWND peer() const { return m_peer; }
    HWND navigator() const { return m_navigator; }
    HWND receiver() const { return m_receiver; }

private:
    void StartBarePeer()
    {
        m_peerPid = ::fork();
        if (m_peerPid != 0)
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = AnswerProc;
        wc.lpszClassName = u"BenchAnswer";
        RegisterClass(&wc);
        CreateWindowEx(0, u"BenchAnswer", u"Bench Answer", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                       nullptr);
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0) > 0)
            DispatchMessage(&m);
        ::_exit(0);
    }
    void StartNavigator()
    {
        const fs::path build(NAV_BINARY_DIR);
        const fs::path root = m_dir / "device";
        fs::create_directories(root / "Quorvanel_PeLu");
        fs::create_directories(root / "UserData");
        for (const auto& entry : fs::directory_iterator(build / "bin"))
            if (entry.path().extension() == ".so")
                fs::copy_file(entry.path(), root / "Quorvanel_PeLu" / entry.path().filename());
        fs::copy(build / "Data", root / "Data", fs::copy_options::recursive);
        m_navigatorPid = ::fork();
        if (m_navigatorPid != 0)
            return;
        ::setenv("NAV_DISPLAY", "headless", 1);
        ::setenv("NAV_AUDIO", "null", 1);
        const std::string program = (build / "bin" / "PeLu").string();
        const std::string rootArg = root.string();
        ::execl(program.c_str(), program.c_str(), "--root", rootArg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    fs::path m_dir;
    pid_t m_peerPid = -1;
    pid_t m_navigatorPid = -1;
    HWND m_peer = nullptr;
    HWND m_navigator = nullptr;
    HWND m_receiver = nullptr;
};

Peers& ThePeersOfThisRun()
{
    static Peers peers;
    return peers;
}

// One query: the request sent, then the posted answer taken from this thread's queue.
bool RoundTrip(HWND to, HWND receiver)
{
    COPYDATASTRUCT cds{kQuery, 0, nullptr};
    DWORD_PTR result = 0;
    if (!SendMessageTimeout(to, WM_COPYDATA, reinterpret_cast<WPARAM>(receiver), reinterpret_cast<LPARAM>(&cds), 0,
                            1000, &result) ||
        result == 0)
        return false;
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        if (m.message == kReply)
            return true;
        DispatchMessage(&m);
    }
    return false;
}

void Measure(benchmark::State& state, HWND to)
{
    Peers& peers = ThePeersOfThisRun();
    if (!to) {
        state.SkipWithError("the answering window was not found");
        return;
    }
    for (auto _ : state)
        if (!RoundTrip(to, peers.receiver())) {
            state.SkipWithError("no answer");
            break;
        }
}

void BM_TransportQuery(benchmark::State& state)
{
    Measure(state, ThePeersOfThisRun().peer());
}
BENCHMARK(BM_TransportQuery)->UseRealTime();

void BM_NavigatorQuery(benchmark::State& state)
{
    Measure(state, ThePeersOfThisRun().navigator());
}
BENCHMARK(BM_NavigatorQuery)->UseRealTime();

} // namespace
