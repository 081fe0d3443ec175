#include "platform/Sync.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/LastError.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <new>

namespace {

bool IsRealHandle(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

Event* AsEvent(HANDLE h) {
    Event* event = IsRealHandle(h) ? dynamic_cast<Event*>(h) : nullptr;
    if (event == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return event;
}

// While the clock is virtual the waiter also wakes now and then by itself, so that a switch back
// to the host clock is noticed.
constexpr auto kVirtualRecheck = std::chrono::milliseconds(50);

DWORD WaitAny(Waitable* const* objects, DWORD count, DWORD ms) {
    std::unique_lock lock(Waitable::Lock());
    const std::uint64_t start = Clock::MonotonicMillis();
    for (;;) {
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->Signalled()) {
                objects[i]->Acquire();
                return WAIT_OBJECT_0 + i;
            }
        }
        if (ms == INFINITE) {
            Waitable::Condition().wait(lock);
            continue;
        }
        const std::uint64_t elapsed = Clock::MonotonicMillis() - start;
        if (elapsed >= ms) {
            return WAIT_TIMEOUT;
        }
        if (Clock::IsVirtual()) {
            Waitable::Condition().wait_for(lock, kVirtualRecheck);
        } else {
            Waitable::Condition().wait_for(lock, std::chrono::milliseconds(ms - elapsed));
        }
    }
}

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION*) {}

void DeleteCriticalSection(CRITICAL_SECTION*) {}

namespace {
thread_local int t_sectionsHeld = 0;
std::atomic<int> g_loopsUnderLock{0};
} // namespace

void EnterCriticalSection(CRITICAL_SECTION* cs) {
    cs->mutex.lock();
    ++t_sectionsHeld;
}

void LeaveCriticalSection(CRITICAL_SECTION* cs) {
    --t_sectionsHeld;
    cs->mutex.unlock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) {
    if (!cs->mutex.try_lock()) {
        return FALSE;
    }
    ++t_sectionsHeld;
    return TRUE;
}

int CriticalSectionsHeld() { return t_sectionsHeld; }

bool CheckNoLockHeldForLoop(const char* where) {
    const int held = t_sectionsHeld;
    if (held <= 0) {
        return true;
    }
    g_loopsUnderLock.fetch_add(1);
    std::fprintf(stderr, "lock: %s runs a message loop while its thread holds %d critical section(s)\n",
                 where ? where : "?", held);
    return false;
}

int LoopsUnderLock() { return g_loopsUnderLock.load(); }

HANDLE CreateEvent(LPVOID, BOOL manualReset, BOOL initialState, LPCTSTR) {
    Event* event = new (std::nothrow) Event(manualReset != FALSE, initialState != FALSE);
    if (event == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return event;
}

BOOL SetEvent(HANDLE h) {
    Event* event = AsEvent(h);
    if (event == nullptr) {
        return FALSE;
    }
    event->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE h) {
    Event* event = AsEvent(h);
    if (event == nullptr) {
        return FALSE;
    }
    event->Reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms) {
    return WaitForMultipleObjects(1, &h, FALSE, ms);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
    if (waitAll) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return WAIT_FAILED;
    }
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    Waitable* objects[MAXIMUM_WAIT_OBJECTS];
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = IsRealHandle(handles[i]) ? dynamic_cast<Waitable*>(handles[i]) : nullptr;
        if (objects[i] == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
    }
    return WaitAny(objects, count, ms);
}

BOOL CloseHandle(HANDLE h) {
    if (!IsRealHandle(h)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete h;
    return TRUE;
}
