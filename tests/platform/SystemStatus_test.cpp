#include "platform/LastError.h"
#include "platform/SystemStatus.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;
constexpr std::uint64_t GiB = 1024 * MiB;

std::u16string ToU16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(SystemStatus, FiguresFromMeminfo) {
    struct Case {
        const char* name;
        const char* meminfo;
        std::uint64_t addressLimit;
        std::uint64_t addressUsed;
        bool ok;
        MEMORYSTATUS expected;
    };
    const Case cases[] = {
        {"small machine",
         "MemTotal:        1048576 kB\nMemFree:   100 kB\nMemAvailable:     262144 kB\n"
         "SwapTotal:       524288 kB\nSwapFree:        131072 kB\n",
         0, 0, true,
         {sizeof(MEMORYSTATUS), 75, 1024 * MiB, 256 * MiB, 512 * MiB, 128 * MiB, 1536 * MiB, 384 * MiB}},
        {"large machine saturates",
         "MemTotal: 16777216 kB\nMemAvailable: 8388608 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n", 0, 0,
         true,
         {sizeof(MEMORYSTATUS), 50, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"address-space limit bounds virtual memory",
         "MemTotal: 2097152 kB\nMemAvailable: 1048576 kB\n", 512 * MiB, 384 * MiB, true,
         {sizeof(MEMORYSTATUS), 50, 2 * GiB, 1 * GiB, 0, 0, 512 * MiB, 128 * MiB}},
        {"no MemAvailable: free plus caches",
         "MemTotal: 1048576 kB\nMemFree: 102400 kB\nBuffers: 102400 kB\nCached: 204800 kB\n", 0, 0,
         true,
         {sizeof(MEMORYSTATUS), 60, 1024 * MiB, 400 * MiB, 0, 0, 1024 * MiB, 400 * MiB}},
        {"available above total is capped", "MemTotal: 1024 kB\nMemAvailable: 4096 kB\n", 0, 0, true,
         {sizeof(MEMORYSTATUS), 0, 1 * MiB, 1 * MiB, 0, 0, 1 * MiB, 1 * MiB}},
        {"empty text", "", 0, 0, false, {}},
        {"garbage number", "MemTotal: lots kB\n", 0, 0, false, {}},
        {"huge number", "MemTotal: 99999999999999999999 kB\n", 0, 0, false, {}},
        {"zero total", "MemTotal: 0 kB\n", 0, 0, false, {}},
        {"name only as prefix", "MemTotalX: 1024 kB\n", 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        MEMORYSTATUS ms{};
        EXPECT_EQ(SystemStatus::FromMeminfo(c.meminfo, c.addressLimit, c.addressUsed, &ms), c.ok)
            << c.name;
        if (!c.ok) {
            continue;
        }
        const MEMORYSTATUS& e = c.expected;
        EXPECT_EQ(ms.dwLength, e.dwLength) << c.name;
        EXPECT_EQ(ms.dwMemoryLoad, e.dwMemoryLoad) << c.name;
        EXPECT_EQ(ms.dwTotalPhys, e.dwTotalPhys) << c.name;
        EXPECT_EQ(ms.dwAvailPhys, e.dwAvailPhys) << c.name;
        EXPECT_EQ(ms.dwTotalPageFile, e.dwTotalPageFile) << c.name;
        EXPECT_EQ(ms.dwAvailPageFile, e.dwAvailPageFile) << c.name;
        EXPECT_EQ(ms.dwTotalVirtual, e.dwTotalVirtual) << c.name;
        EXPECT_EQ(ms.dwAvailVirtual, e.dwAvailVirtual) << c.name;
    }
}

TEST(SystemStatus, HostMemoryAndFixedFigures) {
    MEMORYSTATUS ms{};
    GlobalMemoryStatus(&ms);
    EXPECT_EQ(ms.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_GT(ms.dwTotalPhys, 0u);
    EXPECT_LE(ms.dwAvailPhys, ms.dwTotalPhys);
    EXPECT_LE(ms.dwMemoryLoad, 100u);

    MEMORYSTATUS fixed{};
    fixed.dwAvailPhys = 12 * MiB;
    fixed.dwAvailVirtual = 30 * MiB;
    SystemStatus::SetMemoryStatus(&fixed);
    MEMORYSTATUS got{};
    GlobalMemoryStatus(&got);
    SystemStatus::SetMemoryStatus(nullptr);
    EXPECT_EQ(got.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_EQ(got.dwAvailPhys, 12 * MiB);
    EXPECT_EQ(got.dwAvailVirtual, 30 * MiB);
}

TEST(SystemStatus, DiskSpaceOfAFolder) {
    TempDir dir;
    ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(ToU16(dir.str()).c_str(), &freeToCaller, &total, &totalFree));
    EXPECT_GT(total.QuadPart, 0u);
    EXPECT_LE(totalFree.QuadPart, total.QuadPart);
    EXPECT_LE(freeToCaller.QuadPart, totalFree.QuadPart);

    // Device paths under the program folder reach the same volume; any result may be left out.
    ProgramFolderScope program(dir.path());
    ULARGE_INTEGER total2{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(kDeviceProgramFolder, nullptr, &total2, nullptr));
    EXPECT_EQ(total2.QuadPart, total.QuadPart);

    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetDiskFreeSpaceEx(ToU16(dir.str() + "/missing").c_str(), &freeToCaller, nullptr,
                                    nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(GetDiskFreeSpaceEx(nullptr, &freeToCaller, nullptr, nullptr));
}

TEST(SystemStatus, FixedDiskSpaceSplitsIntoWords) {
    const SystemStatus::DiskSpace fixed{(5ULL << 32) + 7, 64 * GiB, 6 * GiB};
    SystemStatus::SetDiskSpace(&fixed);
    ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
    const BOOL ok = GetDiskFreeSpaceEx(u"\\Storage Card", &freeToCaller, &total, &totalFree);
    SystemStatus::SetDiskSpace(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(freeToCaller.HighPart, 5u);
    EXPECT_EQ(freeToCaller.LowPart, 7u);
    EXPECT_EQ(total.QuadPart, 64 * GiB);
    EXPECT_EQ(totalFree.QuadPart, 6 * GiB);
}

} // namespace
