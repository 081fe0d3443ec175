// The demo data container: what it refuses, and that mkdemo writes the same set on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/BuildPaths.h"
#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/ByteOrder.h"
#include "support/TempDir.h"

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

std::vector<char> ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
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
