#pragma once
// Holds for screenshots of screens that show only for a moment (the start-up screen while the
// engines open, the wait popup while a route is searched). A worker thread that reaches a named
// hold point while NAV_DEBUG_HOLD names it (comma-separated names, e.g. "startup,route-search")
// logs "hold: NAME" and waits until a screenshot has been written (DebugHoldRelease), at most a
// minute; each point holds once a run. Without NAV_DEBUG_HOLD a hold point costs one look-up of
// the environment at the first call. Never called on the UI thread: the screenshot is taken there.

// Waits at this point when NAV_DEBUG_HOLD names it and it has not held before. True when it held.
bool DebugHold(const char* point);
// A screenshot was written: the thread waiting at a hold point goes on.
void DebugHoldRelease();

namespace DebugHoldConfig {
// Re-reads NAV_DEBUG_HOLD and forgets which points have held. For tests.
void ReloadEnvironment();
} // namespace DebugHoldConfig
