#include "platform/SystemStatus.h"

#include "platform/DevicePath.h"
#include "platform/HostFile.h"
#include "platform/LastError.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <mutex>
#include <optional>

namespace {

std::mutex g_mutex;
std::optional<MEMORYSTATUS> g_fixedMemory;
std::optional<SystemStatus::DiskSpace> g_fixedDisk;

// Device paths go through the same mapping as every other file access of the layer.
std::string DefaultPathMapper(LPCTSTR path) { return ToHostPath(path); }

std::atomic<SystemStatus::PathMapper> g_pathMapper{DefaultPathMapper};

DWORD Saturate(std::uint64_t v) { return static_cast<DWORD>(std::min<std::uint64_t>(v, 0xFFFFFFFFu)); }

// The value in kB of one "Name:   123 kB" line, in bytes.
std::optional<std::uint64_t> MeminfoField(std::string_view text, std::string_view name) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':') {
            continue;
        }
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
        std::uint64_t kb = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
        if (ec != std::errc() || ptr == line.data() || kb > (UINT64_MAX >> 10)) {
            return std::nullopt;
        }
        return kb << 10;
    }
    return std::nullopt;
}

std::uint64_t AddressSpaceUsed() {
    std::string text;
    std::uint64_t pages = 0;
    if (ReadRegularFile("/proc/self/statm", text, 4096) != 0 ||
        std::from_chars(text.data(), text.data() + text.size(), pages).ec != std::errc()) {
        return 0;
    }
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

namespace SystemStatus {

bool FromMeminfo(std::string_view meminfo, std::uint64_t addressLimit, std::uint64_t addressUsed,
                 MEMORYSTATUS* out) {
    const std::optional<std::uint64_t> total = MeminfoField(meminfo, "MemTotal");
    if (!total || *total == 0) {
        return false;
    }
    std::uint64_t avail;
    if (const auto a = MeminfoField(meminfo, "MemAvailable")) {
        avail = *a;
    } else {
        // Older kernels: free memory plus what the caches could give back.
        avail = MeminfoField(meminfo, "MemFree").value_or(0) +
                MeminfoField(meminfo, "Buffers").value_or(0) +
                MeminfoField(meminfo, "Cached").value_or(0);
    }
    avail = std::min(avail, *total);
    const std::uint64_t swapTotal = MeminfoField(meminfo, "SwapTotal").value_or(0);
    const std::uint64_t swapFree = std::min(MeminfoField(meminfo, "SwapFree").value_or(0), swapTotal);
    std::uint64_t virtualTotal = *total + swapTotal;
    std::uint64_t virtualAvail = avail + swapFree;
    if (addressLimit != 0) {
        virtualTotal = std::min(virtualTotal, addressLimit);
        virtualAvail = std::min(virtualAvail, addressLimit > addressUsed ? addressLimit - addressUsed : 0);
    }
    out->dwLength = sizeof(MEMORYSTATUS);
    out->dwMemoryLoad = static_cast<DWORD>((*total - avail) * 100 / *total);
    out->dwTotalPhys = Saturate(*total);
    out->dwAvailPhys = Saturate(avail);
    out->dwTotalPageFile = Saturate(swapTotal);
    out->dwAvailPageFile = Saturate(swapFree);
    out->dwTotalVirtual = Saturate(virtualTotal);
    out->dwAvailVirtual = Saturate(virtualAvail);
    return true;
}

void SetMemoryStatus(const MEMORYSTATUS* fixed) {
    std::lock_guard lock(g_mutex);
    if (fixed != nullptr) {
        g_fixedMemory = *fixed;
    } else {
        g_fixedMemory.reset();
    }
}

void SetDiskSpace(const DiskSpace* fixed) {
    std::lock_guard lock(g_mutex);
    if (fixed != nullptr) {
        g_fixedDisk = *fixed;
    } else {
        g_fixedDisk.reset();
    }
}

void SetPathMapper(PathMapper mapper) { g_pathMapper = mapper != nullptr ? mapper : DefaultPathMapper; }

} // namespace SystemStatus

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (status == nullptr) {
        return;
    }
    {
        std::lock_guard lock(g_mutex);
        if (g_fixedMemory) {
            *status = *g_fixedMemory;
            status->dwLength = sizeof(MEMORYSTATUS);
            return;
        }
    }
    std::string text;
    ReadRegularFile("/proc/meminfo", text, 1 << 20); // unreadable: no figures, handled below
    rlimit limit{};
    std::uint64_t addressLimit = 0;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        addressLimit = limit.rlim_cur;
    }
    if (!SystemStatus::FromMeminfo(text, addressLimit, addressLimit != 0 ? AddressSpaceUsed() : 0,
                                   status)) {
        // No figures from the host: report an empty machine rather than garbage.
        *status = MEMORYSTATUS{};
        status->dwLength = sizeof(MEMORYSTATUS);
    }
}

BOOL GetDiskFreeSpaceEx(LPCTSTR directory, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                        ULARGE_INTEGER* totalFree) {
    if (directory == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SystemStatus::DiskSpace space{};
    bool fixed = false;
    {
        std::lock_guard lock(g_mutex);
        if (g_fixedDisk) {
            space = *g_fixedDisk;
            fixed = true;
        }
    }
    if (!fixed) {
        std::string path = g_pathMapper.load()(directory);
        if (path.empty()) {
            path.assign(1, '/');
        }
        struct statvfs vfs {};
        if (statvfs(path.c_str(), &vfs) != 0) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        const std::uint64_t unit = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
        space.freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * unit;
        space.total = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
        space.totalFree = static_cast<std::uint64_t>(vfs.f_bfree) * unit;
    }
    if (freeToCaller != nullptr) {
        freeToCaller->QuadPart = space.freeToCaller;
    }
    if (total != nullptr) {
        total->QuadPart = space.total;
    }
    if (totalFree != nullptr) {
        totalFree->QuadPart = space.totalFree;
    }
    return TRUE;
}
