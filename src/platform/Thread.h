#pragma once
// Threads with the device's names. A thread handle is waitable (signalled once the thread has
// ended) and keeps the exit code; GetCurrentThreadId (declared in Window.h) gives a small id that
// stays the same for the life of a thread and is never 0.
//
// Priorities are recorded hints only: the host schedules every thread of the program alike.
//
// TerminateThread cannot kill a thread safely on the host. It asks the thread to stop
// (ThreadStopRequested() turns true inside it), waits a bounded real time for it to end
// (SetTerminateWait), and when the thread has not ended, detaches it and lets it run on
// unseen. Either way it reports success, the handle becomes signalled and the exit code is the one
// given, as the device reports for a killed thread.

#include "platform/Types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x4;

constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
constexpr int THREAD_PRIORITY_HIGHEST = 1;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
constexpr int THREAD_PRIORITY_NORMAL = 3;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
constexpr int THREAD_PRIORITY_LOWEST = 5;
constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
constexpr int THREAD_PRIORITY_IDLE = 7;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// Stack size and security attributes are ignored. CREATE_SUSPENDED is not offered (null,
// ERROR_NOT_SUPPORTED); other flags are ignored. Returns null when the thread cannot start.
HANDLE CreateThread(LPVOID securityAttributes, DWORD stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, DWORD* threadId);
// STILL_ACTIVE while the thread runs, then its exit code.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
BOOL TerminateThread(HANDLE thread, DWORD exitCode);

// THREAD_PRIORITY_TIME_CRITICAL..THREAD_PRIORITY_IDLE; new threads are THREAD_PRIORITY_NORMAL.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
// The full range 0..255; 248 + n is THREAD_PRIORITY n.
BOOL CeSetThreadPriority(HANDLE thread, int priority);
int CeGetThreadPriority(HANDLE thread);

// True inside a thread that TerminateThread asked to stop. Threads that may be terminated poll it
// in their loops and return when it turns true.
bool ThreadStopRequested();

namespace ThreadControl {
// How long TerminateThread waits for the thread to end (real milliseconds; 500 by default).
void SetTerminateWait(DWORD ms);
DWORD TerminateWait();
// Number of threads that were detached by TerminateThread and are still running.
int DetachedRunning();
// Number of threads started by CreateThread whose function has not returned (those detached by
// TerminateThread included). It drops before a thread's handle is signalled.
int Running();
} // namespace ThreadControl
