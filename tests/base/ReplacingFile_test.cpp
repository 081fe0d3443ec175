#include "base/ReplacingFile.h"

#include "support/FakeDebugConsole.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingSyncOps.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WriteWholeTest : public ::testing::Test {
protected:
    WriteWholeTest() : scope(dir / "App")
    {
        UsePrivateRuntimeDir();
        fs::create_directories(dir / "UserData");
        std::ofstream(Host(), std::ios::binary) << "old contents";
    }
    fs::path Host() const { return dir / "UserData" / "Places.bin"; }
    static const char16_t* Device() { return u"\\Storage Card\\UserData\\Places.bin"; }
    std::string OnDisk() const
    {
        std::ifstream in(Host(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir / "UserData"))
            out.push_back(e.path().filename().string());
        return out;
    }

    TempDir dir;
    ProgramFolderScope scope;
    FakeDebugConsole console;
};

TEST_F(WriteWholeTest, ReplacesTheFileByARenameOfAFileForcedToTheStorage)
{
    RecordingSyncOps ops((dir / "UserData").string());
    const std::string data = "new contents, longer than the old";
    EXPECT_EQ(ReplacingFile::WriteWhole(Device(), data.data(), data.size()), 1);
    EXPECT_EQ(OnDisk(), data);
    EXPECT_EQ(Names(), std::vector<std::string>{"Places.bin"});
    const std::vector<std::string> calls = ops.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rfind("sync Places.bin.tmp-", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("rename Places.bin.tmp-", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2], "syncdir .");
}

// Whichever step fails (the data not reaching the storage on a full disk, the rename), the old
// file stays whole, nothing is left beside it, and a line says so.
TEST_F(WriteWholeTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    for (const char* step : {"sync", "rename"}) {
        SCOPED_TRACE(step);
        console.Clear();
        RecordingSyncOps ops((dir / "UserData").string());
        ops.Fail(step, ENOSPC);
        const std::string data(5000, 'n');
        EXPECT_EQ(ReplacingFile::WriteWhole(Device(), data.data(), data.size()), 0);
        EXPECT_EQ(OnDisk(), "old contents");
        EXPECT_EQ(Names(), std::vector<std::string>{"Places.bin"});
        EXPECT_TRUE(console.WaitFor(u"Places.bin not written (error 28): its old contents are kept", 2000));
    }
    // A folder that is not there.
    console.Clear();
    EXPECT_EQ(ReplacingFile::WriteWhole(u"\\Storage Card\\Nowhere\\Places.bin", "x", 1), 0);
    EXPECT_TRUE(console.WaitFor(u"Nowhere\\Places.bin not written (error 2)", 2000));
}

} // namespace
