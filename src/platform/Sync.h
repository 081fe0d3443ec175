#pragma once
// Locks, events and waits with the device's names and semantics.
//
// Critical sections are recursive: the owner may enter again and must leave as often.
// Events: manual-reset events stay signalled until ResetEvent; an auto-reset event releases one
// wait and resets itself, so several SetEvent calls before a wait collapse into one wake-up.
// Names of events are accepted and ignored (every event of the program is private).
//
// Timed waits count the program's clock: on the host clock they wait real milliseconds; while the
// clock is virtual (tests) a time-out passes only when virtual time reaches it (Clock::Advance or
// Sleep on another thread wakes the waiter), and INFINITE never times out. A time-out of 0 only
// tests the state.

#include "platform/Types.h"

#include <mutex>

struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);

// How many critical sections the calling thread holds (an entry counts once per Enter). A thread
// that runs a nested message loop (a message box waiting for the driver) must hold none: a lock
// another thread waits for would be held for as long as the box is up, and whatever the loop
// dispatches may wait for a thread that waits for that lock.
int CriticalSectionsHeld();
// Called where a nested message loop is about to run: when the calling thread holds a critical
// section, logs the place to standard error and counts it (LoopsUnderLock). Returns false then.
bool CheckNoLockHeldForLoop(const char* where);
// How many nested loops were started under a lock since the process began (the test programs fail
// a test during which this grew).
int LoopsUnderLock();

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Returns null (with GetLastError set) only when out of memory.
HANDLE CreateEvent(LPVOID securityAttributes, BOOL manualReset, BOOL initialState, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// WAIT_OBJECT_0 when the object is signalled, WAIT_TIMEOUT, or WAIT_FAILED for a handle that
// cannot be waited for (null, INVALID_HANDLE_VALUE, not an event or thread).
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// Waits until any one of the objects is signalled and returns WAIT_OBJECT_0 + its index (the
// lowest index when several are). Waiting for all of them (waitAll TRUE) is not offered and
// fails with ERROR_NOT_SUPPORTED.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms);

// Closes any kernel object (event, thread, file, port). A thread handle may be closed while the
// thread runs; the thread goes on. Closing an object another thread still waits for is the
// caller's fault, as on the device.
BOOL CloseHandle(HANDLE handle);
