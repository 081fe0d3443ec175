// Message costs: a post and its dispatch on one thread, and a SendMessage round trip to a window
// of another thread.
#include "platform/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace {

LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER)
        return static_cast<LRESULT>(wParam + 1);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Windows of the benchmark register in a runtime folder of their own.
struct Setup {
    std::string dir;
    Setup()
    {
        char tmpl[] = "/tmp/nav-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("NAV_RUNTIME_DIR", dir.c_str(), 1);
        WNDCLASS wc{};
        wc.lpfnWndProc = &CountingProc;
        wc.lpszClassName = u"BenchWindow";
        RegisterClass(&wc);
    }
    ~Setup() { std::filesystem::remove_all(dir); }
};

Setup& Once()
{
    static Setup setup;
    return setup;
}

HWND MakeWindow()
{
    return CreateWindowEx(0, u"BenchWindow", u"bench", 0, 0, 0, 800, 480, nullptr, nullptr,
                          nullptr, nullptr);
}

void BM_PostAndDispatch(benchmark::State& state)
{
    Once();
    HWND hwnd = MakeWindow();
    MSG msg;
    for (auto _ : state) {
        PostMessage(hwnd, WM_USER, 1, 0);
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
    DestroyWindow(hwnd);
}
BENCHMARK(BM_PostAndDispatch);

void BM_CrossThreadSend(benchmark::State& state)
{
    Once();
    std::promise<HWND> ready;
    std::thread ui([&] {
        HWND hwnd = MakeWindow();
        ready.set_value(hwnd);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0)
            DispatchMessage(&msg);
        DestroyWindow(hwnd);
    });
    HWND hwnd = ready.get_future().get();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER, 1, 0));
    PostThreadMessage(GetWindowThreadProcessId(hwnd, nullptr), WM_QUIT, 0, 0);
    ui.join();
}
BENCHMARK(BM_CrossThreadSend)->UseRealTime();

} // namespace
