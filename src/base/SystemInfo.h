#pragma once
// Queries of the program's own setting: its folder, the free space of its volume, free memory.

#include "platform/Types.h"

#include <cstddef>

// The executable's folder (device form) without the trailing backslash, written into buffer
// (capacity in units). Returns its length; the full path's length when the path holds no
// backslash; the GetModuleFileName result when that is 0.
int GetModuleFolder(char16_t* buffer, std::size_t cap = 256);
// 1 when the volume holding the executable has at least (high << 32 | low) free bytes; 0 when not
// or when the query fails.
int CheckDiskFreeSpace(DWORD low, DWORD high);
// Free virtual memory in megabytes.
double GetAvailVirtualMB();
