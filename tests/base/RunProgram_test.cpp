#include "base/RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Text.h"
#include "support/TempDir.h"

TEST(RunProgram, StartsAProgramAndReportsFailure)
{
    TempDir dir;
    const std::filesystem::path script = dir / "run.sh";
    const std::filesystem::path marker = dir / "started";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::u16string path = Utf8ToUtf16(script.string());
    EXPECT_EQ(RunProgram(path.c_str()), 1);
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));

    const std::u16string missing = Utf8ToUtf16((dir / "missing").string());
    EXPECT_EQ(RunProgram(missing.c_str()), 0);
    EXPECT_EQ(RunProgram(nullptr), 0);
}

// A started program that ends is collected: it does not stay behind as a zombie of the navigator.
TEST(RunProgram, EndedProgramsLeaveNoZombie)
{
    TempDir dir;
    const std::filesystem::path script = dir / "pid.sh";
    const std::filesystem::path pidFile = dir / "pid";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\necho $$ > '" << pidFile.string() << ".tmp'\nmv '" << pidFile.string() << ".tmp' '"
            << pidFile.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::u16string path = Utf8ToUtf16(script.string());
    ASSERT_EQ(RunProgram(path.c_str()), 1);
    for (int i = 0; i < 500 && !std::filesystem::exists(pidFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    // An uncollected child keeps its /proc entry (state Z) until its parent waits for it.
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    for (int i = 0; i < 500 && std::filesystem::exists(proc); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(std::filesystem::exists(proc)) << "the ended program was not collected";
}
