#pragma once
// What a test can leave behind in the process, read by the test programs' main after every test.

#include "platform/Types.h"

#include <vector>

namespace TestProbes {
// The live timers of the calling thread: its windows' and its thread timers.
int Timers();
// The ids of the calling thread's thread timers (set without a window; KillTimer(nullptr, id)).
std::vector<UINT_PTR> ThreadTimers();
// The windows of this process not yet destroyed.
int Windows();
// Whether SetSystemTime moved the program's clock away from the host's (or the virtual) one.
bool SystemTimeSet();
} // namespace TestProbes
