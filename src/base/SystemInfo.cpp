#include "base/SystemInfo.h"

#include "platform/DevicePath.h"
#include "platform/SystemStatus.h"
#include "platform/Text.h"

int GetModuleFolder(char16_t* buffer, std::size_t cap)
{
    if (!buffer || cap == 0)
        return 0;
    DWORD n = GetModuleFileName(nullptr, buffer, static_cast<DWORD>(cap));
    if (n == 0)
        return 0;
    const char16_t* slash = u16rchr(buffer, u'\\');
    if (!slash)
        return static_cast<int>(u16len(buffer));
    auto len = static_cast<std::size_t>(slash - buffer);
    buffer[len] = 0;
    return static_cast<int>(len);
}

int CheckDiskFreeSpace(DWORD low, DWORD high)
{
    // The volume is the executable's path cut at its first backslash after the first character:
    // the root folder of the storage card that holds the program.
    char16_t volume[260];
    if (GetModuleFileName(nullptr, volume, 260) == 0)
        return 0;
    if (volume[0] != 0) {
        if (char16_t* cut = const_cast<char16_t*>(u16chr(volume + 1, u'\\')))
            *cut = 0;
    }
    ULARGE_INTEGER freeToCaller{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER totalFree{};
    if (!GetDiskFreeSpaceEx(volume, &freeToCaller, &total, &totalFree))
        return 0;
    std::uint64_t wanted = (static_cast<std::uint64_t>(high) << 32) | low;
    return totalFree.QuadPart >= wanted ? 1 : 0;
}

double GetAvailVirtualMB()
{
    MEMORYSTATUS ms{};
    ms.dwLength = sizeof(ms);
    GlobalMemoryStatus(&ms);
    return ms.dwAvailVirtual / 1048576.0;
}
