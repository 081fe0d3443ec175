#pragma once
// Memory and disk status with the device's shapes. Figures come from the host: physical memory
// from /proc/meminfo (MemTotal, MemAvailable), "virtual" memory from what the program could still
// commit (available memory plus free swap, bounded by the process's address-space limit when one
// is set). The fields are 32-bit as on the device, so each figure saturates at 4 GiB - 1.
// Tests fix the figures with SystemStatus::SetMemoryStatus / SetDiskSpace.

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad; // percent of physical memory in use
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    };
    std::uint64_t QuadPart;
};

void GlobalMemoryStatus(MEMORYSTATUS* status);
// Free bytes for the caller, total bytes and free bytes of the volume that holds `directory` (a
// device path; backslashes are accepted). Any of the results may be null. FALSE with
// ERROR_PATH_NOT_FOUND when the folder does not exist.
BOOL GetDiskFreeSpaceEx(LPCTSTR directory, ULARGE_INTEGER* freeBytesAvailableToCaller,
                        ULARGE_INTEGER* totalNumberOfBytes, ULARGE_INTEGER* totalNumberOfFreeBytes);

namespace SystemStatus {
// Fixed figures for tests; null returns to the host's figures. dwLength is filled in by
// GlobalMemoryStatus.
void SetMemoryStatus(const MEMORYSTATUS* fixed);

struct DiskSpace {
    std::uint64_t freeToCaller;
    std::uint64_t total;
    std::uint64_t totalFree;
};
// Fixed figures for every folder, for tests; null returns to the host's figures.
void SetDiskSpace(const DiskSpace* fixed);

// Turns a device path into a host path for GetDiskFreeSpaceEx. By default backslashes become
// slashes; the file layer installs its own mapping.
using PathMapper = std::string (*)(LPCTSTR devicePath);
void SetPathMapper(PathMapper mapper);

// Builds the figures from the text of /proc/meminfo and the process's address-space limit and
// use (limit 0: none). Returns false when the text lacks MemTotal.
bool FromMeminfo(std::string_view meminfo, std::uint64_t addressLimit, std::uint64_t addressUsed,
                 MEMORYSTATUS* out);
} // namespace SystemStatus
