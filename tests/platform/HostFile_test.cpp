#include "platform/HostFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

TEST(HostFile, ReadsWholeFilesUpToTheirCap)
{
    TempDir temp;
    const std::string file = (temp / "f").string();
    std::ofstream(file) << std::string(5000, 'x'); // more than one read's buffer
    std::filesystem::create_symlink(file, temp / "link");
    struct Case {
        std::string path;
        std::size_t cap;
        bool followLink;
        int err;
        std::size_t size;
    };
    const Case cases[] = {
        {file, 5000, true, 0, 5000},
        {file, 4999, true, EFBIG, 0},
        {(temp / "missing").string(), 10, true, ENOENT, 0},
        {(temp / "link").string(), 5000, true, 0, 5000},
        {(temp / "link").string(), 5000, false, ELOOP, 0},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(ReadHostFile(c.path, out, c.cap, c.followLink), c.err) << c.path << " cap " << c.cap;
        EXPECT_EQ(out.size(), c.size) << c.path << " cap " << c.cap;
    }
}

TEST(HostFile, ReplacesWholeOrLeavesTheOldFile)
{
    TempDir temp;
    const std::string file = (temp / "f").string();
    std::ofstream(file) << "old";
    EXPECT_EQ(ReplaceHostFile(file, "new contents", 0600), 0);
    std::string out;
    EXPECT_EQ(ReadHostFile(file, out, 100), 0);
    EXPECT_EQ(out, "new contents");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // A target that cannot be replaced (a non-empty folder) keeps its place; no temporary is left.
    std::filesystem::create_directories(temp / "dir" / "inside");
    const std::string dir = (temp / "dir").string();
    EXPECT_NE(ReplaceHostFile(dir, "x", 0600), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_FALSE(std::filesystem::exists(dir + ".tmp"));
    EXPECT_EQ(ReplaceHostFile((temp / "no" / "f").string(), "x", 0600), ENOENT);
}

} // namespace
