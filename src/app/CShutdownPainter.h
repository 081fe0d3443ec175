#pragma once
// The painter of the shutdown picture: while the engines close, which can take seconds, a thread
// copies the picture to the main window once a second, so the screen never shows a half-torn-down
// frame.
//
// It is stopped cooperatively. Its running flag is set before the thread starts, so a thread that
// starts before its creator has stored the handle paints all the same. Stop clears the flag, wakes
// the thread from its one-second wait and waits a bounded time for it to end; the thread is never
// killed, so it is never stopped in the middle of a drawing call. The picture belongs to the
// caller, who may free it only once Stop has reported the thread ended. The object's end waits at
// most kDestroyWaitMs too: a thread still running then (stuck in a drawing call) is left to end by
// itself, with the state it shares with the object, and an exit never hangs on it.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/Gdi.h"
#include "platform/Types.h"

class CShutdownPainter {
public:
    CShutdownPainter();
    ~CShutdownPainter();
    CShutdownPainter(const CShutdownPainter&) = delete;
    CShutdownPainter& operator=(const CShutdownPainter&) = delete;

    // Starts painting picture at (0, 0), 800 x 480, into window (the screen when null); afterFrame,
    // when given, runs on the thread after each frame. False when the thread cannot be made or one
    // is running already.
    bool Start(HWND window, HBITMAP picture, std::function<void()> afterFrame = {});
    // Asks the thread to end and waits up to timeoutMs for it. True when it has ended (or none ran);
    // false when it is still running (it ends at its next check and is left to do so).
    bool Stop(DWORD timeoutMs);
    // The thread's handle while one was started and not yet seen to end; null otherwise.
    HANDLE Thread() const { return m_hThread; }
    // How many times the picture was copied to the window (tests).
    int Frames() const;

    // How long the object's end waits for the thread.
    static constexpr DWORD kDestroyWaitMs = 1000;

private:
    struct State;
    static DWORD ThreadProc(LPVOID own);
    static void Run(State& state);

    std::shared_ptr<State> m_state;
    HANDLE m_hThread = nullptr;
};
