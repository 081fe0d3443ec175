// Fix to screen: an RMC sentence written to the GPS port's pseudo-terminal until the back buffer
// holds the refreshed screen. The GPS reader decodes it, the navigation thread matches it on the
// demo roads through the real map-data and map-matching stand-ins (loaded and opened by the module
// manager over the demo data), places the car and posts the map refresh to a window on a thread of
// its own, whose handler lets the map display draw and copies the drawing surface into the 800x480
// 24-bit back buffer. The main window's 400 ms pacing of redraws is not part of it. Goal: under 5 ms. The floor measured beside
// it is the same bytes written to the pseudo-terminal and read on the other side.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/BenchRoot.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/INavHost.h"
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "platform/Window.h"

namespace {

namespace fs = std::filesystem;

// The engines over the demo data in a temporary program folder, opened once for the run.
bool OpenEngines()
{
    static const bool open = [] {
        bench::MakeDemoRoot("bench_fix");
        RegistryUseMemory();
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        return g_Modules.LoadModules(MODULE_STARTUP) == 1 && g_Modules.InitModules(MODULE_STARTUP, 0) == 1;
    }();
    return open;
}

// The main window's part: a window on a thread of its own; every map refresh posted to it lets the
// map display draw and copies the drawing surface into the back buffer, and is counted.
class Screen {
public:
    Screen()
    {
        s_pScreen = this;
        m_thread = std::thread([this] { Run(); });
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_hwnd != nullptr || m_bFailed; });
    }
    ~Screen()
    {
        if (m_hwnd)
            PostMessage(m_hwnd, WM_CLOSE, 0, 0);
        m_thread.join();
        s_pScreen = nullptr;
    }
    HWND Window() const { return m_hwnd; }
    // False when the refresh did not come within a second.
    bool WaitFor(long n)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(1), [&] { return m_refreshed >= n; });
    }
    long Refreshed()
    {
        std::lock_guard lock(m_lock);
        return m_refreshed;
    }

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        switch (msg) {
        case kMapRefresh:
            s_pScreen->Redraw();
            return 1;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    void Run()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = u"BenchScreen";
        RegisterClass(&wc);
        HWND hwnd = CreateWindowEx(0, u"BenchScreen", u"bench screen", WS_OVERLAPPED, 0, 0, 800, 480, nullptr, nullptr,
                                   nullptr, nullptr);
        {
            std::lock_guard lock(m_lock);
            m_hwnd = hwnd;
            m_bFailed = hwnd == nullptr;
            m_changed.notify_all();
        }
        MSG m;
        while (hwnd && GetMessage(&m, nullptr, 0, 0) > 0)
            DispatchMessage(&m);
    }
    void Redraw()
    {
        if (IMapDisplay* display = g_Modules.Display())
            display->DrawMap(0, m_backBuffer.data());
        if (IGraphics* graphics = g_Modules.Graphics())
            graphics->ReleaseSurfaceDC(m_backBuffer.data(), graphics->GetSurfaceDC());
        std::lock_guard lock(m_lock);
        ++m_refreshed;
        m_changed.notify_all();
    }

    static constexpr UINT kMapRefresh = WM_USER + 0x04;
    static inline Screen* s_pScreen = nullptr;
    std::thread m_thread;
    HWND m_hwnd = nullptr;
    bool m_bFailed = false;
    std::vector<unsigned char> m_backBuffer = std::vector<unsigned char>(800 * 480 * 3);
    std::mutex m_lock;
    std::condition_variable m_changed;
    long m_refreshed = 0;
};

// The navigation layer's view of the main window: events are posted to the screen's window.
class ScreenHost : public INavHost {
public:
    explicit ScreenHost(Screen& screen) : m_screen(screen) {}
    HWND GpsListener() override { return nullptr; }
    HWND MainWindow() override { return m_screen.Window(); }
    void SetGpsTime(const SYSTEMTIME&) override {}
    void GetRouteEndNames(std::u16string*, std::u16string*) override {}
    bool GetAdminLastName(std::u16string*) override { return false; }
    void ShowMessage(const char16_t*) override {}

private:
    Screen& m_screen;
};

// On a crossing of the demo city (WGS84), eastwards at 12.5 knots.
const char kRmc[] = "$GPRMC,030719.000,A,3731.8467,N,12657.0056,E,12.5,90.00,311226,,,A*";

std::string WithChecksum(const std::string& body)
{
    unsigned char sum = 0;
    for (std::size_t i = 1; i < body.size() && body[i] != '*'; ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    char tail[8];
    std::snprintf(tail, sizeof tail, "%02X\r\n", sum);
    return body + tail;
}

std::string Sentence()
{
    return WithChecksum(kRmc);
}

// The car driving east from the same crossing, one fix a second at 12.5 knots (6.4 m): fix n of a
// drive of 400 fixes (2.6 km), which then starts again.
std::string MovingSentence(long n)
{
    const double minutes = 57.0056 + (n % 400) * 0.00436;
    char body[96];
    std::snprintf(body, sizeof body, "$GPRMC,%02ld%02ld%02ld.000,A,3731.8467,N,126%07.4f,E,12.5,90.00,311226,,,A*",
                  3 + n / 3600 % 20, n / 60 % 60, n % 60, minutes);
    return WithChecksum(body);
}

void BM_SentenceToRefreshedBackBuffer(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open over the demo data");
        return;
    }
    std::string slave;
    const int master = bench::OpenRawPtyMaster(&slave);
    SerialPorts::Map(u"COM5:", slave);
    Screen screen;
    if (!screen.Window()) {
        state.SkipWithError("no window");
        return;
    }
    ScreenHost host(screen);
    NavHost::Set(&host);
    g_Navi.m_bStop = 0;
    g_Navi.StartThread();
    g_Gps.Start();
    while (g_Gps.State() != GPS_STATE_RUNNING)
        ::usleep(1000);
    const std::string rmc = Sentence();
    for (auto _ : state) {
        const long next = screen.Refreshed() + 1;
        if (::write(master, rmc.data(), rmc.size()) < 0)
            state.SkipWithError("write failed");
        if (!screen.WaitFor(next)) {
            state.SkipWithError("no refresh");
            break;
        }
    }
    g_Gps.Stop();
    g_Navi.Stop();
    NavHost::Set(nullptr);
    Clock::ResetSystemTime();
    ::close(master);
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_SentenceToRefreshedBackBuffer)->UseRealTime()->Unit(benchmark::kMillisecond);

// A moving car: every fix moves the map (a copy out of the display's picture, and now and then a
// new picture when the car has driven out of it).
void BM_MovingCarToRefreshedBackBuffer(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open over the demo data");
        return;
    }
    std::string slave;
    const int master = bench::OpenRawPtyMaster(&slave);
    SerialPorts::Map(u"COM5:", slave);
    Screen screen;
    if (!screen.Window()) {
        state.SkipWithError("no window");
        return;
    }
    ScreenHost host(screen);
    NavHost::Set(&host);
    g_Navi.m_bStop = 0;
    g_Navi.StartThread();
    g_Gps.Start();
    while (g_Gps.State() != GPS_STATE_RUNNING)
        ::usleep(1000);
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string rmc = MovingSentence(n++);
        state.ResumeTiming();
        const long next = screen.Refreshed() + 1;
        if (::write(master, rmc.data(), rmc.size()) < 0)
            state.SkipWithError("write failed");
        if (!screen.WaitFor(next)) {
            state.SkipWithError("no refresh");
            break;
        }
    }
    g_Gps.Stop();
    g_Navi.Stop();
    NavHost::Set(nullptr);
    Clock::ResetSystemTime();
    ::close(master);
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_MovingCarToRefreshedBackBuffer)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: the same bytes through the pseudo-terminal alone.
void BM_PtyRoundTripOnly(benchmark::State& state)
{
    std::string slave;
    const int master = bench::OpenRawPtyMaster(&slave);
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    const std::string rmc = Sentence();
    char buf[256];
    for (auto _ : state) {
        if (::write(master, rmc.data(), rmc.size()) < 0)
            state.SkipWithError("write failed");
        std::size_t got = 0;
        while (got < rmc.size()) {
            pollfd pfd{fd, POLLIN, 0};
            ::poll(&pfd, 1, 1000);
            const ssize_t r = ::read(fd, buf, sizeof buf);
            if (r > 0)
                got += static_cast<std::size_t>(r);
        }
    }
    ::close(fd);
    ::close(master);
}
BENCHMARK(BM_PtyRoundTripOnly)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
