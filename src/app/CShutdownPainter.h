#pragma once
// The painter of the shutdown picture: while the engines close, which can take seconds, a thread
// copies the picture to the main window once a second, so the screen never shows a half-torn-down
// frame.
//
// It is stopped cooperatively. Its running flag is set before the thread starts, so a thread that
// starts before its creator has stored the handle paints all the same. Stop clears the flag, wakes
// the thread from its one-second wait and waits a bounded time for it to end; the thread is never
// killed, so it is never stopped in the middle of a drawing call. The picture belongs to the
// caller, who may free it only once Stop has reported the thread ended.

#include <atomic>

#include "platform/Gdi.h"
#include "platform/Types.h"

class CShutdownPainter {
public:
    CShutdownPainter() = default;
    ~CShutdownPainter();
    CShutdownPainter(const CShutdownPainter&) = delete;
    CShutdownPainter& operator=(const CShutdownPainter&) = delete;

    // Starts painting picture at (0, 0), 800 x 480, into window (the screen when null). False when
    // the thread cannot be made or one is running already.
    bool Start(HWND window, HBITMAP picture);
    // Asks the thread to end and waits up to timeoutMs for it. True when it has ended (or none ran);
    // false when it is still running (it ends at its next check and is left to do so).
    bool Stop(DWORD timeoutMs);
    // The thread's handle while one was started and not yet seen to end; null otherwise.
    HANDLE Thread() const { return m_hThread; }
    // How many times the picture was copied to the window (tests).
    int Frames() const { return m_nFrames; }

private:
    static DWORD ThreadProc(LPVOID self);
    void Run();

    HWND m_hWnd = nullptr;
    HBITMAP m_hPicture = nullptr;
    HANDLE m_hThread = nullptr;
    HANDLE m_hWake = nullptr;
    std::atomic<bool> m_bRunning{false};
    std::atomic<int> m_nFrames{0};
};
