// The start-up write test in the program folder.
#include "app/CWybApp.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct ProbeCase {
    const char* what;
    std::vector<int> leftOverFiles; // probe files left by a crash
    std::vector<int> blocked;       // numbers that cannot be created (a folder of that name)
    int result;
    std::vector<std::u16string> log;
};

void PrintTo(const ProbeCase& c, std::ostream* os)
{
    *os << c.what;
}

class CheckWriteStorageTest : public ::testing::TestWithParam<ProbeCase> {
protected:
    fs::path Probe(int n) const { return m_folder / ("CheckWrite" + std::to_string(n) + ".bin"); }

    IsolatedRuntime m_runtime;
    TempDir m_root;
    fs::path m_folder = m_root / "Quorvanel_PeLu";
    ProgramFolderScope m_scope{m_folder};
};

TEST_P(CheckWriteStorageTest, ProbesTheProgramFolder)
{
    const ProbeCase& c = GetParam();
    for (int n : c.leftOverFiles)
        std::ofstream(Probe(n)) << "old";
    for (int n : c.blocked)
        fs::create_directories(Probe(n) / "x"); // a folder that cannot be replaced by a file
    FakeDebugConsole console;
    EXPECT_EQ(CheckWriteStorage(&theApp), c.result);
    ASSERT_TRUE(console.WaitFor(c.log.back(), 2000));
    std::vector<std::u16string> probeLines;
    for (const std::u16string& m : console.Messages())
        if (m.rfind(u"Check HW Write", 0) == 0)
            probeLines.push_back(m);
    EXPECT_EQ(probeLines, c.log);
    // No probe file stays behind, left-overs included.
    for (int n = 0; n < 5; ++n) {
        const bool blocked = std::find(c.blocked.begin(), c.blocked.end(), n) != c.blocked.end();
        EXPECT_EQ(fs::exists(Probe(n)), blocked) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWriteStorageTest,
    ::testing::Values(
        ProbeCase{"a writable folder passes with the first number", {}, {}, 1, {u"Check HW Write Success!\n"}},
        ProbeCase{"left-overs of a crash are deleted first", {0, 1, 2, 3, 4}, {}, 1, {u"Check HW Write Success!\n"}},
        ProbeCase{"the first number that works ends the test",
                  {4},
                  {0, 1, 2},
                  1,
                  {u"Check HW Write Failed(0)!\n", u"Check HW Write Failed(1)!\n", u"Check HW Write Failed(2)!\n",
                   u"Check HW Write Success!\n"}},
        ProbeCase{"five failures fail the test",
                  {},
                  {0, 1, 2, 3, 4},
                  0,
                  {u"Check HW Write Failed(0)!\n", u"Check HW Write Failed(1)!\n", u"Check HW Write Failed(2)!\n",
                   u"Check HW Write Failed(3)!\n", u"Check HW Write Failed(4)!\n"}}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return "case" + std::to_string(info.index); });

TEST(CheckWriteStorageMissingFolderTest, AMissingProgramFolderFails)
{
    IsolatedRuntime runtime;
    TempDir root;
    ProgramFolderScope scope(root / "Quorvanel_PeLu");
    fs::remove_all(root / "Quorvanel_PeLu");
    EXPECT_EQ(CheckWriteStorage(&theApp), 0);
}

} // namespace
