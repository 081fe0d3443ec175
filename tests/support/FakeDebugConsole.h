#pragma once
// A debug console for tests: a window of class "_DEBUG_CONSOLE_CLASS" titled "Debug Console",
// owned by a thread of its own that runs a message loop, so that logging threads (the test's or
// any worker's) are served while the test waits or asserts. It records every WM_COPYDATA line.
//
// Lines could reach a console of another test process through the inter-process window registry;
// the console therefore points NAV_RUNTIME_DIR at a private folder first.

#include "platform/Types.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeDebugConsole {
public:
    struct Line {
        std::u16string text; // without its terminator
        DWORD cbData = 0;
        ULONG_PTR dwData = 0;
        bool terminated = false; // the last unit inside cbData was 0
    };

    FakeDebugConsole();
    ~FakeDebugConsole();
    FakeDebugConsole(const FakeDebugConsole&) = delete;
    FakeDebugConsole& operator=(const FakeDebugConsole&) = delete;

    std::vector<Line> Lines() const;
    // The lines with the memory prefix taken off: "[p..M v..M]" and the one blank of UtilDebugLog.
    std::vector<std::u16string> Messages() const;
    bool Has(const std::u16string& message) const;
    void Clear();
    // Waits (real time, at most timeoutMs) until a line containing text has arrived.
    bool WaitFor(const std::u16string& text, int timeoutMs) const;
    // The result the console gives every sender.
    static constexpr LRESULT kResult = 1234;

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Run();

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Line> m_lines;
    HWND m_hwnd = nullptr;
    DWORD m_threadId = 0;
    bool m_ready = false;
    std::thread m_thread;
};

// Points NAV_RUNTIME_DIR at a folder private to this test process (once), so that windows of
// other processes are never found and never find ours.
void UsePrivateRuntimeDir();

// Strips the memory prefix of one log line.
std::u16string StripLogPrefix(const std::u16string& line);
