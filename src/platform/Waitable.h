#pragma once
// The base of every kernel object a thread can wait for (events, threads). All of them share one
// lock and one condition: objects change state under the lock and wake every waiter, and each
// waiter checks the objects it waits for. The program has a handful of threads, so one condition
// costs nothing and makes waiting for several objects at once simple and exact.

#include "platform/Types.h"

#include <condition_variable>
#include <mutex>

class Waitable : public HandleObject {
public:
    // Both are called with the lock held.
    virtual bool Signalled() const = 0;
    // A wait on this object was satisfied: an auto-reset event resets itself here.
    virtual void Acquire() {}

    static std::mutex& Lock();
    // Wakes every waiter; call with the lock held or right after changing state under it.
    static void WakeAll();
    // The waiting condition, for the wait functions.
    static std::condition_variable& Condition();
};
