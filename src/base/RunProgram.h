#pragma once
// Starts another program (the head unit's media player, companion programs) without waiting for it.

#include "platform/Types.h"

// path is a device path; it reaches the host through the platform's path mapping.
// Returns 1 when the program was started, else 0.
// argument, when given and not empty, is the program's one command-line argument.
int RunProgram(const char16_t* path, const char16_t* argument = nullptr);
