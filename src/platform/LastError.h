#pragma once
// The calling thread's last error code, as the device's functions leave it on failure.

#include "platform/Types.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;

DWORD GetLastError();
void SetLastError(DWORD error);
