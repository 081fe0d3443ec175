#include "platform/Waitable.h"

#include "platform/Clock.h"

namespace {

struct WaitState {
    std::mutex mutex;
    std::condition_variable condition;
};

WaitState& SharedWaitState() {
    // Never destroyed: detached threads may still signal while the program exits.
    static WaitState* state = [] {
        auto* s = new WaitState;
        // Timed waits count virtual time while the clock is virtual: moving it wakes them.
        Clock::AddListener(
            [](void* context) {
                auto* ws = static_cast<WaitState*>(context);
                std::lock_guard lock(ws->mutex);
                ws->condition.notify_all();
            },
            s);
        return s;
    }();
    return *state;
}

} // namespace

std::mutex& Waitable::Lock() { return SharedWaitState().mutex; }

void Waitable::WakeAll() { SharedWaitState().condition.notify_all(); }

std::condition_variable& Waitable::Condition() { return SharedWaitState().condition; }
