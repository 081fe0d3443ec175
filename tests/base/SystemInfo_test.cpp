#include "base/SystemInfo.h"

#include "platform/DevicePath.h"
#include "platform/SystemStatus.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SystemInfo, ModuleFolderIsTheDeviceProgramFolder)
{
    char16_t buf[256];
    int n = GetModuleFolder(buf);
    EXPECT_EQ(std::u16string(buf), std::u16string(kDeviceProgramFolder));
    EXPECT_EQ(n, static_cast<int>(std::u16string(kDeviceProgramFolder).size()));
    // A buffer too small for the path still ends terminated inside it.
    char16_t small[8];
    GetModuleFolder(small, 8);
    EXPECT_LT(std::u16string(small).size(), 8u);
}

TEST(SystemInfo, DiskFreeSpaceComparesAllSixtyFourBits)
{
    SystemStatus::DiskSpace space{0, 0, (std::uint64_t{2} << 32) + 100};
    SystemStatus::SetDiskSpace(&space);
    struct Case {
        DWORD low, high;
        int enough;
    };
    for (Case c : {Case{0, 0, 1}, {100, 2, 1}, {101, 2, 0}, {0, 3, 0}, {0xFFFFFFFF, 1, 1}})
        EXPECT_EQ(CheckDiskFreeSpace(c.low, c.high), c.enough) << c.high << ":" << c.low;
    SystemStatus::SetDiskSpace(nullptr);
}

TEST(SystemInfo, AvailVirtualInMegabytes)
{
    MEMORYSTATUS fixed{};
    fixed.dwAvailVirtual = 3 * 1048576 + 524288;
    SystemStatus::SetMemoryStatus(&fixed);
    EXPECT_DOUBLE_EQ(GetAvailVirtualMB(), 3.5);
    SystemStatus::SetMemoryStatus(nullptr);
}

} // namespace
