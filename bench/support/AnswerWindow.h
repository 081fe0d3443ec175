#pragma once
// The other side of the copy-data benchmarks: a window in a child process that answers every
// WM_COPYDATA with the size of its payload.

namespace bench {

// Registers a window of the class and title given, reachable from other processes, writes one byte
// to readyFd (1 when the window is ready, 0 when it could not be made) and serves the window's
// messages until the process is killed. Called in the child after fork; never returns.
[[noreturn]] void ServeAnsweringWindow(int readyFd, const char16_t* className, const char16_t* title);

} // namespace bench
