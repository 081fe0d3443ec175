// The font files' pages a calm moment drops: a typeface mapped read-only as a library maps it, read
// whole, stops counting in the process's memory and still reads the same; a mapping of another file
// and a font mapped writable keep their pages.
#include "platform/HeapTrim.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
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

TEST(HeapTrim, TheFontFilesPagesGoAndComeBackFromTheFile)
{
    TempDir dir;
    const Mapping font(Write(dir, "NanumGothic.ttf"), PROT_READ);
    const Mapping labels(Write(dir, "Fmdf.GFT"), PROT_READ);
    const Mapping other(Write(dir, "map.bin"), PROT_READ);
    Mapping written(Write(dir, "written.ttf"), PROT_READ | PROT_WRITE);
    ASSERT_NE(font.data, MAP_FAILED);
    ASSERT_NE(labels.data, MAP_FAILED);
    ASSERT_NE(other.data, MAP_FAILED);
    ASSERT_NE(written.data, MAP_FAILED);
    written.data[5] = 42; // a private copy of the page, which the file would not give back
    for (const Mapping* m : {&font, &labels, &other, static_cast<const Mapping*>(&written)})
        ASSERT_TRUE(m->ReadsTheFile());
    EXPECT_GE(ResidentKb(font.data), 200);
    EXPECT_GE(ResidentKb(labels.data), 200);

    EXPECT_GE(HeapTrim::DropFontPages(), 2 * kBytes);
    EXPECT_EQ(ResidentKb(font.data), 0) << "the typeface's pages dropped";
    EXPECT_EQ(ResidentKb(labels.data), 0) << "the map labels' typeface too, whatever its case";
    EXPECT_GE(ResidentKb(other.data), 200) << "another file's mapping keeps its pages";
    EXPECT_GE(ResidentKb(written.data), 200) << "a writable mapping keeps its pages";
    EXPECT_EQ(written.data[5], 42);

    // Read again: the same bytes, from the file.
    EXPECT_TRUE(font.ReadsTheFile());
    EXPECT_TRUE(labels.ReadsTheFile());
    EXPECT_GE(ResidentKb(font.data), 200);
}

} // namespace heap_trim_test
