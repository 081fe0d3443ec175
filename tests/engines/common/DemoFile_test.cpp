// The demo data container: what it refuses, and that mkdemo writes the same set on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <zlib.h>

#include "support/BuildPaths.h"
#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoTables.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "support/TempDir.h"

#include <sys/stat.h>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace demo_file_test {

namespace {

std::vector<std::uint8_t> Sample()
{
    DemoWriter w("TEST", 20261201);
    const std::vector<DemoNode> nodes = {{1, 2}, {3, 4}, {5, 6}};
    w.Add("NODE", nodes);
    const std::vector<DemoColour> colours = {{7, 0x123456}};
    w.Add("COLR", colours);
    return w.Finish();
}

// Rewrites the CRC after a change to the body, so that a later check is what refuses it.
void Reseal(std::vector<std::uint8_t>& b)
{
    PutLE32(b.data() + 24, DemoCrc32(b.data() + kDemoHeaderSize, b.size() - kDemoHeaderSize));
}

TEST(DemoFile, ReadsBackWhatWasWritten)
{
    DemoFile f;
    ASSERT_EQ(f.Parse(Sample(), "TEST"), DEMO_OK);
    EXPECT_EQ(f.DataVersion(), 20261201u);
    ASSERT_EQ(f.Count("NODE", sizeof(DemoNode)), 3u);
    EXPECT_EQ(GetLE32(f.Record("NODE", 2)), 5u);
    EXPECT_EQ(f.Record("NODE", 3), nullptr);
    EXPECT_EQ(f.Count("COLR", sizeof(DemoColour)), 1u);
    // Records smaller than the reader needs count as none.
    EXPECT_EQ(f.Count("COLR", sizeof(DemoColour) + 1), 0u);
    EXPECT_EQ(f.Count("NONE", 1), 0u);
}

// Load takes a regular file within its bound, at once and without throwing, and says what else is
// under the name (Map opens none of them either, nor waits on the FIFO).
TEST(DemoFile, LoadReadsOnlyARegularFileWithinItsBound)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::vector<std::uint8_t> sample = Sample();
    std::ofstream(dir.path() / "store", std::ios::binary)
        .write(reinterpret_cast<const char*>(sample.data()), static_cast<std::streamsize>(sample.size()));
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.path() / "zeros");
    const struct {
        const char* name;
        std::size_t bound;
        DemoError load;
    } kRows[] = {
        {"store", sample.size(), DEMO_OK},         {"store", sample.size() - 1, DEMO_TOO_LARGE},
        {"folder", 1 << 20, DEMO_UNREADABLE},       {"fifo", 1 << 20, DEMO_UNREADABLE},
        {"zeros", 1 << 20, DEMO_UNREADABLE},        {"absent", 1 << 20, DEMO_MISSING},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(std::string(row.name) + " within " + std::to_string(row.bound));
        DemoFile f;
        EXPECT_EQ(f.Load((dir.path() / row.name).string(), "TEST", row.bound), row.load);
        EXPECT_EQ(f.Count("NODE", sizeof(DemoNode)), row.load == DEMO_OK ? 3u : 0u);
        DemoFile mapped;
        EXPECT_EQ(mapped.Map((dir.path() / row.name).string(), "TEST") == DEMO_OK, row.load == DEMO_OK ||
                                                                                      row.load == DEMO_TOO_LARGE);
    }
}

TEST(DemoFile, RefusesDamagedFiles)
{
    const struct {
        const char* name;
        void (*damage)(std::vector<std::uint8_t>&);
        DemoError error;
    } kRows[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, DEMO_TOO_SHORT},
        {"header only", [](std::vector<std::uint8_t>& b) { b.resize(kDemoHeaderSize - 1); }, DEMO_TOO_SHORT},
        {"magic", [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }, DEMO_BAD_MAGIC},
        {"kind", [](std::vector<std::uint8_t>& b) { b[4] = 'X'; }, DEMO_WRONG_KIND},
        {"cut", [](std::vector<std::uint8_t>& b) { b.pop_back(); }, DEMO_BAD_SIZE},
        {"byte changed", [](std::vector<std::uint8_t>& b) { b.back() ^= 1; }, DEMO_BAD_CRC},
        {"too many sections", [](std::vector<std::uint8_t>& b) { PutLE32(b.data() + 16, 0xFFFFFFFF); },
         DEMO_TOO_SHORT},
        {"section past the end",
         [](std::vector<std::uint8_t>& b) {
             PutLE32(b.data() + kDemoHeaderSize + 8, 1000);
             Reseal(b);
         },
         DEMO_BAD_SECTION},
        {"section count times size wraps",
         [](std::vector<std::uint8_t>& b) {
             PutLE32(b.data() + kDemoHeaderSize + 8, 0x40000000);
             PutLE32(b.data() + kDemoHeaderSize + 12, 0x10);
             Reseal(b);
         },
         DEMO_BAD_SECTION},
        {"section inside the header",
         [](std::vector<std::uint8_t>& b) {
             PutLE32(b.data() + kDemoHeaderSize + 4, 4);
             Reseal(b);
         },
         DEMO_BAD_SECTION},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> bytes = Sample();
        row.damage(bytes);
        DemoFile f;
        EXPECT_EQ(f.Parse(bytes, "TEST"), row.error);
        EXPECT_EQ(f.Count("NODE", 1), 0u);
    }
    DemoFile f;
    EXPECT_EQ(f.Load("/no/such/file", "TEST"), DEMO_MISSING);
}

// The check of every file: zlib's CRC-32 of the same bytes, whatever their length and alignment
// (the folded path takes 64 bytes and more, the tables the rest), and continued over pieces.
TEST(DemoFile, CrcIsZlibsOverEveryLengthAlignmentAndSplit)
{
    std::vector<std::uint8_t> bytes(70000);
    std::uint32_t seed = 12345;
    for (std::uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    for (std::size_t n : {1023u, 4096u, 4111u, 65535u, 69984u})
        lengths.push_back(n);
    for (std::size_t offset = 0; offset < 16; ++offset)
        for (std::size_t n : lengths) {
            const std::uint8_t* p = bytes.data() + offset;
            ASSERT_EQ(DemoCrc32(p, n), crc32(0, p, static_cast<uInt>(n))) << "offset " << offset << " length " << n;
        }
    for (std::size_t split : {0u, 1u, 63u, 64u, 100u, 4097u, 69999u, 70000u}) {
        const std::uint32_t whole = crc32(0, bytes.data(), static_cast<uInt>(bytes.size()));
        const std::uint32_t first = DemoCrc32Update(0, bytes.data(), split);
        EXPECT_EQ(DemoCrc32Update(first, bytes.data() + split, bytes.size() - split), whole) << "split at " << split;
        // The two parts' CRCs taken apart (as two threads take a large file's halves), combined.
        EXPECT_EQ(DemoCrc32Combine(first, DemoCrc32(bytes.data() + split, bytes.size() - split), bytes.size() - split),
                  whole)
            << "combined at " << split;
    }
}

// An opened file is checked through a buffer of a megabyte (a file of 32 MB and more in two halves
// on two threads): a change in any piece of it is refused, an intact one read back from the file.
TEST(DemoFile, MapChecksEveryPieceOfALargeFile)
{
    TempDir dir;
    std::vector<DemoNode> nodes(4500000);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = {static_cast<std::int32_t>(i), static_cast<std::int32_t>(i * 7)};
    DemoWriter w("TEST", 20261201);
    w.Add("NODE", nodes);
    const std::vector<std::uint8_t> good = w.Finish();
    const auto write = [&](const std::vector<std::uint8_t>& b) {
        std::ofstream(dir.path() / "big.bin", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return (dir.path() / "big.bin").string();
    };
    // In the first half, the first byte of the second, the last byte.
    for (std::size_t at : {std::size_t{kDemoHeaderSize + 20}, kDemoHeaderSize + (good.size() - kDemoHeaderSize) / 2,
                           good.size() - 1}) {
        std::vector<std::uint8_t> bad = good;
        bad[at] ^= 0x40;
        DemoFile f;
        EXPECT_EQ(f.Map(write(bad), "TEST"), DEMO_BAD_CRC) << "byte " << at;
    }
    DemoFile f;
    ASSERT_EQ(f.Map(write(good), "TEST"), DEMO_OK);
    EXPECT_TRUE(f.Mapped());
    ASSERT_EQ(f.Count("NODE", sizeof(DemoNode)), nodes.size());
    EXPECT_EQ(f.Record32("NODE", 4321987, 4), 4321987u * 7);
    EXPECT_EQ(f.Map((dir.path() / "none.bin").string(), "TEST"), DEMO_MISSING);
}

// A large file is read for its check once per process while it stays as it is: another engine
// mapping it takes it as checked, but a file put in its place (a new file renamed over it, as an
// update does) is checked again and refused when damaged.
TEST(DemoFile, LargeFileCheckedOncePerProcessUntilReplaced)
{
    TempDir dir;
    std::vector<DemoNode> nodes(DemoFile::kCheckedOnce / sizeof(DemoNode) + 1000);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = {static_cast<std::int32_t>(i), 1};
    DemoWriter w("TEST", 20261201);
    w.Add("NODE", nodes);
    std::vector<std::uint8_t> bytes = w.Finish();
    const auto put = [&](const std::vector<std::uint8_t>& b) {
        const auto temporary = dir.path() / "new.bin";
        std::ofstream(temporary, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        std::filesystem::rename(temporary, dir.path() / "big.bin");
        return (dir.path() / "big.bin").string();
    };
    DemoFile first, second;
    ASSERT_EQ(first.Map(put(bytes), "TEST"), DEMO_OK);
    ASSERT_EQ(second.Map((dir.path() / "big.bin").string(), "TEST"), DEMO_OK);
    EXPECT_EQ(second.Record32("NODE", 4321), 4321u);
    // The same file under another kind is refused as before.
    DemoFile other;
    EXPECT_EQ(other.Map((dir.path() / "big.bin").string(), "TSET"), DEMO_WRONG_KIND);
    // Replaced while the first is still mapped (so the new file cannot take its inode).
    bytes[bytes.size() / 2] ^= 1;
    DemoFile third;
    EXPECT_EQ(third.Map(put(bytes), "TEST"), DEMO_BAD_CRC);
}

// A file cut while it is open (another program truncating it) is never read past its new end: the
// cut is found by a read that comes short, or by Whole, logged once with the file's path, and the
// file is from then on read as missing: every section gone, every byte zero. Copies share the
// finding.
TEST(DemoFile, AFileCutWhileOpenIsReadAsMissing)
{
    TempDir dir;
    std::vector<DemoNode> nodes(20000);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = {static_cast<std::int32_t>(i + 1), 7};
    DemoWriter w("TEST", 20261201);
    w.Add("NODE", nodes);
    const std::vector<std::uint8_t> bytes = w.Finish();
    const std::filesystem::path path = dir.path() / "cut.bin";
    ::setenv("NAV_DEBUG_STDERR", "1", 1);
    DebugLogConfig::ReloadEnvironment();
    const struct {
        const char* what;
        std::function<void(const DemoFile&)> read; // the first read after the cut
    } kCases[] = {
        {"a record past the cut", [](const DemoFile& f) {
             DemoNode n{};
             EXPECT_FALSE(f.CopyRecord("NODE", 19000, &n, sizeof n));
             EXPECT_EQ(n.lon, 0);
         }},
        {"a whole table", [](const DemoFile& f) { EXPECT_TRUE(DemoTable<DemoNode>(f, "NODE").empty()); }},
        {"bytes read once", [](const DemoFile& f) {
             std::vector<std::uint8_t> run(8192, 0xAA);
             f.ReadOnce(f.Size() - run.size(), run.data(), run.size());
             EXPECT_EQ(std::count(run.begin(), run.end(), 0), 8192);
         }},
        {"the size checked", [](const DemoFile& f) { EXPECT_FALSE(f.Whole()); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        DemoFile f;
        ASSERT_EQ(f.Map(path.string(), "TEST"), DEMO_OK);
        const DemoFile copy = f;
        EXPECT_TRUE(f.Whole());
        EXPECT_EQ(f.Record32("NODE", 100), 101u) << "read before the cut";
        std::filesystem::resize_file(path, bytes.size() / 2);
        ::testing::internal::CaptureStderr();
        c.read(f);
        f.Read32(40);
        const std::string log = ::testing::internal::GetCapturedStderr();
        const std::string line = "DemoFile: " + path.string() + " was cut to " + std::to_string(bytes.size() / 2) +
                                 " of its " + std::to_string(bytes.size()) + " bytes while open: it is read as missing";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
        EXPECT_TRUE(copy.Cut());
        EXPECT_EQ(copy.Find("NODE"), nullptr);
        EXPECT_EQ(copy.Count("NODE", sizeof(DemoNode)), 0u);
        EXPECT_EQ(copy.Record32("NODE", 100), 0u) << "nothing is read of the part still there";
        EXPECT_EQ(copy.Read32(kDemoHeaderSize + 16 * 1 + 8), 0u);
    }
    ::unsetenv("NAV_DEBUG_STDERR");
    DebugLogConfig::ReloadEnvironment();
    // A file read whole is not the host file's: cutting the file changes nothing.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    DemoFile loaded;
    ASSERT_EQ(loaded.Load(path.string(), "TEST"), DEMO_OK);
    std::filesystem::resize_file(path, bytes.size() / 2);
    EXPECT_TRUE(loaded.Whole());
    EXPECT_EQ(DemoTable<DemoNode>(loaded, "NODE").size(), nodes.size());
}

// Every reader may take the difference or the sum of two positions of a table in 32 bits: a table
// with a position off the earth (a damaged map with two nodes far apart overflowed such a
// difference) is read as missing and said in the log; the extremes of the earth are kept.
TEST(DemoFile, ATableWithAPositionOffTheEarthIsReadAsMissing)
{
    const struct {
        DemoNode far;
        bool kept;
    } kCases[] = {
        {{kDemoMaxLon, kDemoMaxLat}, true},
        {{-kDemoMaxLon, -kDemoMaxLat}, true},
        {{kDemoMaxLon + 1, 0}, false},
        {{0, -kDemoMaxLat - 1}, false},
        {{2147483647, 13510565}, false},
        {{-2147483647 - 1, 13510565}, false},
    };
    ::setenv("NAV_DEBUG_STDERR", "1", 1);
    DebugLogConfig::ReloadEnvironment();
    for (const auto& c : kCases) {
        const std::int32_t lon = c.far.lon, lat = c.far.lat; // the record is packed: copied out
        SCOPED_TRACE(testing::Message() << lon << ", " << lat);
        DemoWriter w("TEST", 20261201);
        w.Add("NODE", std::vector<DemoNode>{{45703412, 13510565}, c.far});
        DemoFile f;
        ASSERT_EQ(f.Parse(w.Finish(), "TEST"), DEMO_OK);
        ::testing::internal::CaptureStderr();
        const std::vector<DemoNode> nodes = DemoTable<DemoNode>(f, "NODE");
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(nodes.size(), c.kept ? 2u : 0u);
        EXPECT_EQ(log.find("DemoFile: section NODE holds a position off the earth: it is read as missing") !=
                      std::string::npos,
                  !c.kept)
            << log;
    }
    ::unsetenv("NAV_DEBUG_STDERR");
    DebugLogConfig::ReloadEnvironment();
}

std::vector<char> ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
}

// The tests' device trees are laid out from the data set mkdemo wrote at build time: no test and no
// program run may have written into it (a changed or a new file there made tests depend on what
// another one left).
TEST(Mkdemo, TheTestsDataSetIsStillAsItWasWritten)
{
    TempDir fresh;
    const std::string command = std::string(NAV_MKDEMO) + " '" + (fresh / "Data").string() + "' --user-data '" +
                                (fresh / "UserData").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path set(NAV_DEMO_SET_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(set)) {
        if (!entry.is_regular_file())
            continue;
        const auto relative = std::filesystem::relative(entry.path(), set);
        ASSERT_TRUE(std::filesystem::exists(fresh.path() / relative)) << relative << " was added to " << set;
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(fresh.path() / relative)) << relative << " was changed in " << set;
    }
}

TEST(Mkdemo, WritesTheSameDataSetEveryTime)
{
    TempDir a;
    TempDir b;
    ASSERT_EQ(std::system((std::string(NAV_MKDEMO) + " '" + a.str() + "' > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system((std::string(NAV_MKDEMO) + " '" + b.str() + "' > /dev/null").c_str()), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(a.path())) {
        if (!entry.is_regular_file())
            continue;
        const auto relative = std::filesystem::relative(entry.path(), a.path());
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(b.path() / relative)) << relative;
        ++files;
    }
    EXPECT_GE(files, 24);
    // Every data file is a valid container of its kind.
    const struct {
        const char* file;
        const char* kind;
    } kKinds[] = {{"Korea.gma", "GMA1"}, {"Korea.gnw", "GNW1"}, {"Korea.grl", "GRL1"}, {"Korea.gpi", "GPI1"},
                  {"TPEG/TPEG.BIN", "TPG1"}, {"Wav/prompts.bin", "PRM1"}};
    for (const auto& k : kKinds) {
        DemoFile f;
        EXPECT_EQ(f.Load((a.path() / k.file).string(), k.kind), DEMO_OK) << k.file;
    }
    DemoFile map;
    ASSERT_EQ(map.Load((a.path() / "Korea.gma").string(), "GMA1"), DEMO_OK);
    EXPECT_GE(map.Count("LINK", sizeof(DemoLink)), 300u);
    EXPECT_EQ(map.Count("ADMN", sizeof(DemoAdmin)), 8u);
}

}  // namespace

} // namespace demo_file_test
