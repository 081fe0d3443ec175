#pragma once
// Starts another program (the head unit's media player, companion programs) without waiting for it.

#include "platform/Types.h"

// path is a device path (backslashes); it reaches the host with backslashes turned into slashes.
// Returns 1 when the program was started, else 0.
int RunProgram(const char16_t* path);
