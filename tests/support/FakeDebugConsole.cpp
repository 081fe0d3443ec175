#include "support/FakeDebugConsole.h"

#include "platform/Window.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

void UsePrivateRuntimeDir()
{
    static std::atomic<bool> done{false};
    if (done.exchange(true))
        return;
    if (std::getenv("NAV_RUNTIME_DIR"))
        return;
    auto dir = std::filesystem::temp_directory_path() /
               ("nav-test-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    ::setenv("NAV_RUNTIME_DIR", dir.c_str(), 1);
}

std::u16string StripLogPrefix(const std::u16string& line)
{
    if (line.empty() || line[0] != u'[')
        return line;
    std::size_t close = line.find(u']');
    if (close == std::u16string::npos)
        return line;
    std::u16string rest = line.substr(close + 1);
    return rest;
}

FakeDebugConsole::FakeDebugConsole()
{
    UsePrivateRuntimeDir();
    m_thread = std::thread([this] { Run(); });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready; });
}

FakeDebugConsole::~FakeDebugConsole()
{
    PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
}

void FakeDebugConsole::Run()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &FakeDebugConsole::Proc;
        wc.lpszClassName = u"_DEBUG_CONSOLE_CLASS";
        RegisterClass(&wc);
    });
    HWND hwnd = CreateWindowEx(0, u"_DEBUG_CONSOLE_CLASS", u"Debug Console", WS_OVERLAPPED, 0, 0, 10, 10,
                               nullptr, nullptr, nullptr, this);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
        std::lock_guard lock(m_mutex);
        m_hwnd = hwnd;
        m_threadId = GetCurrentThreadId();
        m_ready = true;
    }
    m_changed.notify_all();
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0)
        DispatchMessage(&msg);
    DestroyWindow(hwnd);
}

LRESULT FakeDebugConsole::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_COPYDATA)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    auto* self = reinterpret_cast<FakeDebugConsole*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!self || !cds)
        return 0;
    Line line;
    line.cbData = cds->cbData;
    line.dwData = cds->dwData;
    std::size_t units = cds->cbData / 2;
    const auto* text = static_cast<const char16_t*>(cds->lpData);
    if (units > 0 && text) {
        line.terminated = text[units - 1] == 0;
        line.text.assign(text, line.terminated ? units - 1 : units);
    }
    {
        std::lock_guard lock(self->m_mutex);
        self->m_lines.push_back(std::move(line));
    }
    self->m_changed.notify_all();
    return kResult;
}

std::vector<FakeDebugConsole::Line> FakeDebugConsole::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::u16string> FakeDebugConsole::Messages() const
{
    std::vector<std::u16string> out;
    for (const Line& l : Lines()) {
        std::u16string m = StripLogPrefix(l.text);
        out.push_back(m);
    }
    return out;
}

bool FakeDebugConsole::Has(const std::u16string& message) const
{
    for (const std::u16string& m : Messages()) {
        if (m == message || (!m.empty() && m[0] == u' ' && m.substr(1) == message))
            return true;
    }
    return false;
}

void FakeDebugConsole::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

bool FakeDebugConsole::WaitFor(const std::u16string& text, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const Line& l : m_lines)
            if (l.text.find(text) != std::u16string::npos)
                return true;
        return false;
    });
}
