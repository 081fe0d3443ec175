// The page cache the search files are read through: every read gives the file's bytes, whichever of
// its pages are held and whichever are read, up to a file's end and past a cut; and the pages read
// in when a file is opened (the search engine's tables of first units, a few hundred pages) are
// all still held when the first search reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "DemoPageCache.h"
#include "support/TempDir.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace demo_page_cache_test {

namespace {

constexpr std::size_t kPage = DemoPageCache::kPageSize;

std::uint8_t ByteAt(std::size_t at, std::uint8_t generation)
{
    return static_cast<std::uint8_t>(at * 131 + at / kPage + generation);
}

// A file of the given size whose every byte tells its place (and the generation it was written in);
// unfilled, a hole of zeros for Write to fill where it is read.
struct File {
    File(const TempDir& dir, std::size_t size, bool filled = true) : size(size)
    {
        path = (dir / "pages.bin").string();
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_EQ(::ftruncate(out, static_cast<off_t>(size)), 0);
        ::close(out);
        if (filled)
            Write(0, 0, size);
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        serial = DemoPageCache::Instance().NewFile();
    }
    ~File() { ::close(fd); }
    void Write(std::uint8_t generation, std::size_t from, std::size_t to) const
    {
        std::vector<std::uint8_t> bytes(to - from);
        for (std::size_t i = from; i < to; ++i)
            bytes[i - from] = ByteAt(i, generation);
        const int out = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_EQ(::pwrite(out, bytes.data(), bytes.size(), static_cast<off_t>(from)), static_cast<ssize_t>(bytes.size()));
        ::close(out);
    }
    bool Read(std::size_t offset, std::size_t n, std::vector<std::uint8_t>& out) const
    {
        out.assign(n, 0xEE);
        return DemoPageCache::Instance().Read(fd, serial, size, offset, out.data(), n);
    }
    std::string path;
    std::size_t size;
    int fd = -1;
    std::uint64_t serial = 0;
};

// The first byte of the n bytes at offset that is not the file's (of that generation), or -1.
long Wrong(const std::vector<std::uint8_t>& got, std::size_t offset, std::uint8_t generation = 0)
{
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != ByteAt(offset + i, generation))
            return static_cast<long>(i);
    return -1;
}

TEST(DemoPageCache, EveryReadGivesTheFilesBytesWhicheverPagesAreHeld)
{
    TempDir dir;
    const File file(dir, 40 * kPage + 1000); // the last page partly
    std::vector<std::uint8_t> got;
    // Pages 3 and 9 held first: the reads below meet runs of pages held and pages not held.
    ASSERT_TRUE(file.Read(3 * kPage + 10, 20, got));
    ASSERT_TRUE(file.Read(9 * kPage, kPage, got));
    const struct {
        std::size_t offset, n;
    } kReads[] = {
        {kPage + 100, 7 * kPage},          // 1-2 not held, 3 held, 4-7 not held, 8 in part
        {0, 12 * kPage},                   // from the first byte, most pages held now
        {kPage - 1, 2},                    // across one boundary
        {20 * kPage + 5, 16 * kPage - 10}, // the most pages a read through the cache spans (17)
        {38 * kPage + 17, 2 * kPage + 983}, // to the file's last byte
        {0, 1},
    };
    for (const auto& r : kReads) {
        EXPECT_TRUE(file.Read(r.offset, r.n, got)) << r.offset << " +" << r.n;
        EXPECT_EQ(Wrong(got, r.offset), -1) << r.offset << " +" << r.n;
        EXPECT_TRUE(file.Read(r.offset, r.n, got)) << "again";
        EXPECT_EQ(Wrong(got, r.offset), -1) << "again " << r.offset << " +" << r.n;
    }
    // Past the end: zeros, and still true (nothing the size promises is missing).
    EXPECT_TRUE(file.Read(file.size - 4, 8, got));
    EXPECT_EQ(got[3], ByteAt(file.size - 1, 0));
    EXPECT_EQ(got[4], 0);
}

TEST(DemoPageCache, AReadPastACutGivesZerosAndSaysSo)
{
    TempDir dir;
    const File file(dir, 8 * kPage);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(file.Read(kPage, kPage, got)); // page 1 held
    ASSERT_EQ(::truncate(file.path.c_str(), static_cast<off_t>(2 * kPage + 100)), 0);
    EXPECT_FALSE(file.Read(0, 5 * kPage, got)) << "pages 3 and 4 are gone";
    EXPECT_EQ(Wrong(std::vector<std::uint8_t>(got.begin(), got.begin() + 2 * kPage + 100), 0), -1);
    EXPECT_EQ(got[2 * kPage + 100], 0);
    EXPECT_EQ(got[5 * kPage - 1], 0);
    EXPECT_FALSE(file.Read(3 * kPage, 10, got)) << "a page cut is not kept as read";
}

// What the search engine reads in when it opens its files, a page at a time: the tables of first
// units of the places' names and of their initials (in the places' index) and of a telephone book's
// digits, names and initials (in its index), laid as at a million places. The first key typed reads
// some of them again: all are still held then. The files written anew meanwhile, the second reading
// still gives the first bytes.
TEST(DemoPageCache, ThePagesReadInAtTheOpeningAreAllHeldAtTheFirstSearch)
{
    TempDir placesDir, telDir;
    const File places(placesDir, 27700 * kPage, false);
    const File tel(telDir, 9710 * kPage, false);
    const struct {
        const File* file;
        std::size_t first, end;
    } kTables[] = {{&places, 15506, 15681}, {&places, 27494, 27670}, {&tel, 4407, 4459}, {&tel, 7398, 7431},
                   {&tel, 9670, 9703}};
    for (const auto& t : kTables)
        t.file->Write(0, t.first * kPage, t.end * kPage);
    std::vector<std::uint8_t> got;
    for (const auto& t : kTables)
        for (std::size_t p = t.first; p < t.end; ++p)
            ASSERT_TRUE(t.file->Read(p * kPage, kPage, got));
    for (const auto& t : kTables)
        t.file->Write(1, t.first * kPage, t.end * kPage);
    std::size_t readAgain = 0;
    for (const auto& t : kTables)
        for (std::size_t p = t.first; p < t.end; ++p) {
            ASSERT_TRUE(t.file->Read(p * kPage, kPage, got));
            readAgain += Wrong(got, p * kPage, 0) != -1;
        }
    EXPECT_EQ(readAgain, 0u) << "pages of the opening read again from the files";
}

} // namespace

} // namespace demo_page_cache_test
