#pragma once
// The debug log. It keeps no file and no state: each line is sent, the moment it is formed, by
// WM_COPYDATA to a window of class "_DEBUG_CONSOLE_CLASS" titled "Debug Console" (the
// debug-console tool). With no such window a call costs one window look-up and formats nothing.
// Every line starts with the free physical and free virtual memory in megabytes.
//
// Lines:  DebugLog      "[p%.3fM v%.3fM]<message>"
//         UtilDebugLog  "[p%.3fM v%.3fM] <message>"
// A message longer than its buffer (1023 units) is cut; a line never overruns its buffer.
//
// For developers, NAV_DEBUG_STDERR=1 in the environment also copies every line to standard error
// (as UTF-8); it is off by default, and then lines with no console go nowhere.

#include "platform/Types.h"

// printf-style over char16_t (%s takes a UTF-16 string). Returns the console's SendMessage
// result, or 0 when no console window exists.
LRESULT DebugLog(const char16_t* format, ...);
// The same service with one blank between the memory prefix and the message.
void UtilDebugLog(const char16_t* format, ...);

namespace DebugLogConfig {
// Re-reads NAV_DEBUG_STDERR (it is read once, at the first call). For tests.
void ReloadEnvironment();
} // namespace DebugLogConfig
