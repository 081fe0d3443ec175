#include "platform/FileReplace.h"

#include "platform/LastError.h"
#include "platform/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileReplace, ReplacesOnlyWhenAskedAndNeverAFolder)
{
    TempDir dir;
    auto path = [&](const char* name) { return Utf8ToUtf16((dir / name).string()); };
    std::ofstream(dir / "new") << "new";
    std::ofstream(dir / "old") << "old";
    std::filesystem::create_directory(dir / "folder");

    EXPECT_FALSE(MoveFileEx(path("new").c_str(), path("old").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(MoveFileEx(path("new").c_str(), path("folder").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // A file marked read-only is not replaced, as the device refuses it; it keeps its mark.
    std::ofstream(dir / "locked") << "locked";
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read);
    EXPECT_FALSE(MoveFileEx(path("new").c_str(), path("locked").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadAll(dir / "locked"), "locked");
    EXPECT_EQ(std::filesystem::status(dir / "locked").permissions(), std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_FALSE(MoveFileEx(path("absent").c_str(), path("old").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    EXPECT_TRUE(MoveFileEx(path("new").c_str(), path("old").c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(ReadAll(dir / "old"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
    // Replacing a name that does not exist yet is a plain rename.
    EXPECT_TRUE(MoveFileEx(path("old").c_str(), path("fresh").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadAll(dir / "fresh"), "new");
}

} // namespace
