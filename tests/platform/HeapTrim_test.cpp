// The font files' pages a calm moment drops: a typeface the program mapped (FontFile), read whole,
// stops counting in the process's memory and still reads the same; every other mapping keeps its
// bytes, whatever the process's mapping list names it, and a font closed while a drop runs leaves
// the buffer that takes its place intact.
#include "platform/HeapTrim.h"
#include "platform/shared/FontFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace heap_trim_test {

constexpr std::size_t kBytes = 64 * 4096;

// A file of kBytes whose every byte tells its place.
std::string Write(const TempDir& dir, const std::string& name)
{
    std::vector<char> bytes(kBytes);
    for (std::size_t i = 0; i < kBytes; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 4096);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The resident kilobytes of the mapping that starts at at (/proc/self/smaps); -1 when not found.
long ResidentKb(const void* at)
{
    std::FILE* smaps = std::fopen("/proc/self/smaps", "re");
    if (!smaps)
        return -1;
    char line[4096];
    bool mine = false;
    long kb = -1;
    while (std::fgets(line, sizeof line, smaps)) {
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line, "%lx-%lx ", &begin, &end) == 2 && std::strchr(line, '-') < std::strchr(line, ' ')) {
            mine = begin == reinterpret_cast<std::uintptr_t>(at);
            continue;
        }
        if (mine && std::sscanf(line, "Rss: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(smaps);
    return kb;
}

struct Mapping {
    Mapping(const std::string& path, int prot)
    {
        const int fd = ::open(path.c_str(), prot & PROT_WRITE ? O_RDWR : O_RDONLY);
        data = static_cast<unsigned char*>(::mmap(nullptr, kBytes, prot, MAP_PRIVATE, fd, 0));
        ::close(fd);
    }
    ~Mapping() { ::munmap(data, kBytes); }
    // Reads every page; false when a byte is not the file's.
    bool ReadsTheFile() const
    {
        for (std::size_t i = 0; i < kBytes; i += 1000)
            if (data[i] != static_cast<unsigned char>(i * 7 + i / 4096))
                return false;
        return true;
    }
    unsigned char* data = nullptr;
};

bool ReadsTheFile(const unsigned char* data)
{
    for (std::size_t i = 0; i < kBytes; i += 1000)
        if (data[i] != static_cast<unsigned char>(i * 7 + i / 4096))
            return false;
    return true;
}

TEST(HeapTrim, TheFontFilesPagesGoAndComeBackFromTheFile)
{
    TempDir dir;
    const FontFile font(Write(dir, "NanumGothic.ttf"));
    const FontFile labels(Write(dir, "Fmdf.GFT"));
    const Mapping other(Write(dir, "map.bin"), PROT_READ);
    ASSERT_TRUE(font);
    ASSERT_TRUE(labels);
    ASSERT_NE(other.data, MAP_FAILED);
    ASSERT_EQ(font.Size(), kBytes);
    ASSERT_TRUE(ReadsTheFile(font.Data()));
    ASSERT_TRUE(ReadsTheFile(labels.Data()));
    ASSERT_TRUE(other.ReadsTheFile());
    EXPECT_GE(ResidentKb(font.Data()), 200);
    EXPECT_GE(ResidentKb(labels.Data()), 200);

    EXPECT_GE(HeapTrim::DropFontPages(), 2 * kBytes);
    EXPECT_EQ(ResidentKb(font.Data()), 0) << "the typeface's pages dropped";
    EXPECT_EQ(ResidentKb(labels.Data()), 0) << "the map labels' typeface too";
    EXPECT_GE(ResidentKb(other.data), 200) << "another file's mapping keeps its pages";

    // Read again: the same bytes, from the file.
    EXPECT_TRUE(ReadsTheFile(font.Data()));
    EXPECT_TRUE(ReadsTheFile(labels.Data()));
    EXPECT_GE(ResidentKb(font.Data()), 200);
}

// The mapping list names a mapping by the file it was made from, and says nothing of whether its
// pages are still that file's: here a font file's private copy, written and then made read-only, is
// listed exactly as a typeface is ("r--p ... stale.ttf") and holds the program's own bytes, as a
// range does when a font closed after the list was read and a buffer took its place. Neither it nor
// a typeface that a library mapped by itself loses a byte.
TEST(HeapTrim, AMappingListedAsAFontThatTheProgramDidNotMapKeepsItsBytes)
{
    TempDir dir;
    Mapping stale(Write(dir, "stale.ttf"), PROT_READ | PROT_WRITE);
    const Mapping library(Write(dir, "Library.otf"), PROT_READ);
    ASSERT_NE(stale.data, MAP_FAILED);
    ASSERT_NE(library.data, MAP_FAILED);
    for (std::size_t i = 0; i < kBytes; ++i)
        stale.data[i] = static_cast<unsigned char>(0xA5 ^ i);
    ASSERT_EQ(::mprotect(stale.data, kBytes, PROT_READ), 0);
    ASSERT_TRUE(library.ReadsTheFile());

    HeapTrim::DropFontPages();

    std::size_t lost = 0;
    for (std::size_t i = 0; i < kBytes; ++i)
        lost += stale.data[i] != static_cast<unsigned char>(0xA5 ^ i);
    EXPECT_EQ(lost, 0u) << "bytes of a mapping listed as a font replaced";
    EXPECT_GE(ResidentKb(library.data), 200) << "a library's own mapping is none of the drop's";
}

// One thread opens a typeface, closes it and at once maps a buffer of the same size (which the system
// places where the font was) and fills it; another drops the fonts' pages all the while, with more
// typefaces open so that each drop has a list to go through. No buffer loses a byte.
TEST(HeapTrim, AFontClosedWhileADropRunsLeavesEveryOtherBufferIntact)
{
    TempDir dir;
    const std::string path = Write(dir, "Closing.gft");
    std::vector<FontFile> open;
    for (int i = 0; i < 8; ++i)
        open.emplace_back(path);
    std::atomic<bool> done{false};
    std::atomic<long> drops{0};
    std::thread dropper([&] {
        while (!done.load()) {
            HeapTrim::DropFontPages();
            drops.fetch_add(1);
            std::this_thread::yield();
        }
    });
    long zeroed = 0, reused = 0;
    for (int round = 0; round < 1000 && zeroed == 0; ++round) {
        const unsigned char* was = nullptr;
        {
            const FontFile font(path);
            ASSERT_TRUE(font);
            ASSERT_EQ(font.Data()[kBytes / 2], static_cast<unsigned char>(kBytes / 2 * 7 + kBytes / 2 / 4096));
            was = font.Data();
        }
        auto* buffer = static_cast<unsigned char*>(
            ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(buffer, MAP_FAILED);
        reused += buffer == was;
        for (std::size_t i = 0; i < kBytes; i += 8 * 4096)
            buffer[i] = 0x5A;
        for (int spin = 0; spin < 200; ++spin)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        for (std::size_t i = 0; i < kBytes; i += 8 * 4096)
            zeroed += buffer[i] != 0x5A;
        ::munmap(buffer, kBytes);
    }
    done = true;
    dropper.join();
    EXPECT_EQ(zeroed, 0) << "bytes of a buffer zeroed where a font was";
    EXPECT_GT(reused, 0) << "no buffer took a closed font's place";
    EXPECT_GT(drops.load(), 0);
}

// A font file held by an object made before the first font was opened (a static cache of the
// program's, say) is let go at exit after the font list's own statics would have been destroyed:
// letting it go still finds the list. In a process of its own, whose first font this is; under the
// sanitizers a list destroyed before it is a use after free that ends the process.
TEST(HeapTrimDeathTest, AFontLetGoAtExitAfterTheStaticsStillFindsItsList)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const std::string path = Write(dir, "Late.ttf");
    EXPECT_EXIT(
        {
            static std::vector<FontFile> held; // made before the list: destroyed after it
            held.emplace_back(path);
            std::exit(held.back().Size() == kBytes && FontFile::Mapped() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace heap_trim_test
