#include "platform/FileSystem.h"

#include "platform/Text.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() : m_scope(m_temp / "bin")
    {
        std::filesystem::create_directories(m_temp / "UserData" / "Theme");
        write("UserData/Theme/b.bin", "bb");
        write("UserData/Theme/A.BIN", "a");
        write("UserData/Theme/c.txt", "c");
        write("UserData/Theme/noext", "");
        std::filesystem::create_directories(m_temp / "UserData" / "Theme" / "sub.bin");
    }
    void write(const std::string& relative, const std::string& text) { std::ofstream(m_temp / relative) << text; }
    std::string read(const std::string& relative)
    {
        std::ifstream in(m_temp / relative);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> list(const char16_t* pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATA fd;
        HANDLE h = FindFirstFile(pattern, &fd);
        if (h == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            names.push_back(Utf16ToUtf8(fd.cFileName) + ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : ""));
        } while (FindNextFile(h, &fd));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(h));
        return names;
    }

    TempDir m_temp;
    ProgramFolderScope m_scope;
};

TEST_F(FileSystemTest, FindListsMatchingEntriesInNameOrder)
{
    using V = std::vector<std::string>;
    struct Case {
        const char16_t* pattern;
        V names;
    } cases[] = {
        {u"\\Storage Card\\UserData\\Theme\\*.bin", V{"A.BIN", "b.bin", "sub.bin/"}},
        {u"\\Storage Card\\UserData\\Theme\\*.*", V{"A.BIN", "b.bin", "c.txt", "noext", "sub.bin/"}},
        {u"\\Storage Card\\UserData\\Theme\\*", V{"A.BIN", "b.bin", "c.txt", "noext", "sub.bin/"}},
        {u"\\Storage Card\\UserData\\Theme\\?.txt", V{"c.txt"}},
        {u"\\Storage Card\\UserData\\Theme\\*.png", V{}},
        {u"\\Storage Card\\UserData\\Theme", V{"Theme/"}}, // a folder by its own name
        {u"\\Storage Card\\userdata\\theme\\B.BIN", V{"b.bin"}},
        {u"\\Storage Card\\UserData\\Missing\\*.bin", V{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list(c.pattern), c.names) << Utf16ToUtf8(c.pattern);
    }
}

TEST_F(FileSystemTest, FindReportsSizesAndTellsMissingFolderFromMissingFile)
{
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(u"\\Storage Card\\UserData\\Theme\\b.bin", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(fd.nFileSizeLow, 2u);
    EXPECT_EQ(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&fd.ftCreationTime, &st));
    EXPECT_GE(st.wYear, 2020);
    FindClose(h);

    EXPECT_EQ(FindFirstFile(u"\\Storage Card\\UserData\\Theme\\*.png", &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFile(u"\\Storage Card\\Nothing\\*.png", &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(FindNextFile(INVALID_HANDLE_VALUE, &fd));
    EXPECT_FALSE(FindClose(nullptr));
}

TEST_F(FileSystemTest, CreateDirectoryReportsTheDevicesErrors)
{
    EXPECT_TRUE(CreateDirectory(u"\\Storage Card\\UserData\\MyLog", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(m_temp / "UserData" / "MyLog"));

    struct Case {
        const char16_t* path;
        DWORD error;
    } failures[] = {
        {u"\\Storage Card\\UserData\\MyLog", ERROR_ALREADY_EXISTS},
        {u"\\Storage Card\\userdata\\mylog", ERROR_ALREADY_EXISTS}, // same folder on the device
        {u"\\Storage Card\\UserData\\Theme\\b.bin", ERROR_ALREADY_EXISTS},
        {u"\\Storage Card\\NoParent\\Child", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : failures) {
        SetLastError(0);
        EXPECT_FALSE(CreateDirectory(c.path, nullptr)) << Utf16ToUtf8(c.path);
        EXPECT_EQ(GetLastError(), c.error) << Utf16ToUtf8(c.path);
    }
    EXPECT_TRUE(RemoveDirectory(u"\\Storage Card\\UserData\\MyLog"));
    EXPECT_FALSE(RemoveDirectory(u"\\Storage Card\\UserData\\Theme"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
}

TEST_F(FileSystemTest, AttributesDeleteMoveAndCopy)
{
    const char16_t* file = u"\\Storage Card\\UserData\\Theme\\b.bin";
    EXPECT_EQ(GetFileAttributes(file), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributes(u"\\Storage Card\\UserData"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(u"\\Storage Card"), FILE_ATTRIBUTE_DIRECTORY); // the card is present
    EXPECT_EQ(GetFileAttributes(u"\\Storage Card\\UserData\\none.bin"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(u"\\Storage Card\\None\\none.bin"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    EXPECT_TRUE(SetFileAttributes(u"\\Storage Card\\UserData\\Theme\\sub.bin", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(file), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(file), FILE_ATTRIBUTE_NORMAL);

    // Moving never replaces: the system deletes the old name first.
    const char16_t* err = u"\\Storage Card\\UserData\\Theme\\b_err.bin";
    EXPECT_TRUE(MoveFile(file, err));
    EXPECT_EQ(read("UserData/Theme/b_err.bin"), "bb");
    EXPECT_FALSE(MoveFile(u"\\Storage Card\\UserData\\Theme\\A.BIN", err));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(read("UserData/Theme/b_err.bin"), "bb");
    EXPECT_FALSE(MoveFile(file, err));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A change of case only is a rename of the same entry.
    EXPECT_TRUE(MoveFile(u"\\Storage Card\\UserData\\Theme\\A.BIN", u"\\Storage Card\\UserData\\Theme\\a.bin"));
    EXPECT_TRUE(std::filesystem::exists(m_temp / "UserData" / "Theme" / "a.bin"));

    EXPECT_TRUE(CopyFile(err, file, TRUE));
    EXPECT_EQ(read("UserData/Theme/b.bin"), "bb");
    EXPECT_FALSE(CopyFile(u"\\Storage Card\\UserData\\Theme\\c.txt", file, TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFile(u"\\Storage Card\\UserData\\Theme\\c.txt", file, FALSE));
    EXPECT_EQ(read("UserData/Theme/b.bin"), "c");

    EXPECT_TRUE(DeleteFile(err));
    EXPECT_FALSE(DeleteFile(err));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFile(u"\\Storage Card\\UserData\\Theme\\sub.bin"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// A copy takes only a regular file and only the bytes it has: a FIFO without a writer is refused
// at once, and a link to /dev/zero, which would never end, is refused before a byte is written.
// A target marked read-only is kept.
TEST_F(FileSystemTest, CopiesOnlyRegularFilesAndNeverOverAReadOnlyOne)
{
    const std::filesystem::path theme = m_temp / "UserData" / "Theme";
    ASSERT_EQ(::mkfifo((theme / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", theme / "zeros");
    for (const char16_t* from : {u"\\Storage Card\\UserData\\Theme\\fifo", u"\\Storage Card\\UserData\\Theme\\zeros",
                                 u"\\Storage Card\\UserData\\Theme\\sub.bin"}) {
        SCOPED_TRACE(Utf16ToUtf8(from));
        EXPECT_FALSE(CopyFile(from, u"\\Storage Card\\UserData\\Theme\\copy.bin", FALSE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(std::filesystem::exists(theme / "copy.bin"));
    }
    // Nor is a FIFO as the target waited on (for a reader that never comes): refused at once.
    EXPECT_EQ(RunForked([] {
                  return CopyFile(u"\\Storage Card\\UserData\\Theme\\c.txt", u"\\Storage Card\\UserData\\Theme\\fifo",
                                  FALSE)
                             ? 1
                             : 0;
              }),
              0)
        << "a copy onto a FIFO waited for a reader";
    EXPECT_EQ(std::filesystem::symlink_status(theme / "fifo").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(SetFileAttributes(u"\\Storage Card\\UserData\\Theme\\b.bin", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CopyFile(u"\\Storage Card\\UserData\\Theme\\c.txt", u"\\Storage Card\\UserData\\Theme\\b.bin", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(read("UserData/Theme/b.bin"), "bb");
    EXPECT_EQ(GetFileAttributes(u"\\Storage Card\\UserData\\Theme\\b.bin"), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributes(u"\\Storage Card\\UserData\\Theme\\b.bin", FILE_ATTRIBUTE_NORMAL));
}

// SetFileTime's last write time comes back from the listing to the 100 ns, also as the creation
// time; a null time leaves it; a missing file or folder fails with the device's error.
TEST_F(FileSystemTest, SetFileTimeKeepsTheLastWriteTimeExactly)
{
    const std::uint64_t kTimes[] = {
        134095752001234567ULL, // 2025-12-01, with odd hundreds of nanoseconds
        119600064000000001ULL, // 1980-01-01 plus 100 ns
        116444736000000000ULL, // 1970-01-01 exactly
    };
    const char16_t* path = u"\\Storage Card\\UserData\\Theme\\b.bin";
    for (std::uint64_t v : kTimes) {
        const FILETIME ft{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(v >> 32)};
        ASSERT_TRUE(SetFileTime(path, &ft, &ft, &ft)) << v;
        WIN32_FIND_DATA fd;
        HANDLE h = FindFirstFile(path, &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        FindClose(h);
        EXPECT_EQ(fd.ftLastWriteTime.dwLowDateTime, ft.dwLowDateTime) << v;
        EXPECT_EQ(fd.ftLastWriteTime.dwHighDateTime, ft.dwHighDateTime) << v;
        EXPECT_EQ(fd.ftCreationTime.dwLowDateTime, ft.dwLowDateTime) << v;
        EXPECT_EQ(fd.ftLastAccessTime.dwLowDateTime, ft.dwLowDateTime) << v;
        EXPECT_EQ(read("UserData/Theme/b.bin"), "bb");
    }
    const FILETIME later{1234, 31000000};
    ASSERT_TRUE(SetFileTime(path, nullptr, &later, nullptr));
    WIN32_FIND_DATA fd;
    FindClose(FindFirstFile(path, &fd));
    EXPECT_EQ(fd.ftLastWriteTime.dwLowDateTime, static_cast<DWORD>(116444736000000000ULL & 0xFFFFFFFF));
    EXPECT_EQ(fd.ftLastAccessTime.dwHighDateTime, 31000000u);

    EXPECT_FALSE(SetFileTime(u"\\Storage Card\\UserData\\Theme\\none.bin", nullptr, nullptr, &later));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SetFileTime(u"\\Storage Card\\Nothing\\none.bin", nullptr, nullptr, &later));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(FileTime, ConvertsCalendarDatesBothWays)
{
    struct Case {
        SYSTEMTIME st;
        std::uint64_t value;
    } cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
        {{2000, 2, 2, 29, 23, 59, 59, 999}, 125963423999990000ULL},
        {{2024, 12, 2, 31, 12, 0, 0, 0}, 133801200000000000ULL},
    };
    for (const Case& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ((std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime, c.value) << c.st.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(std::memcmp(&back, &c.st, sizeof back), 0) << c.st.wYear;
    }
    SYSTEMTIME bad = {2023, 2, 0, 29, 0, 0, 0, 0};
    FILETIME ft;
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
}

} // namespace
