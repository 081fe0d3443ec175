#include "platform/HostFile.h"

#include "platform/FileReplace.h"
#include "platform/Text.h"
#include "support/RecordingSyncOps.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int TempFilesIn(const TempDir& dir)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        n += entry.path().filename().string().find(".tmp") != std::string::npos;
    return n;
}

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
        EXPECT_EQ(ReadRegularFile(c.path, out, c.cap, c.followLink), c.err) << c.path << " cap " << c.cap;
        EXPECT_EQ(out.size(), c.size) << c.path << " cap " << c.cap;
    }
}

// A store read from the card takes only a regular file within its bound, at once and without
// throwing: a folder, a FIFO without a writer, a link to an endless device and a file past the
// bound are refused by what they are, before a byte is read.
TEST(HostFile, AStoreIsReadOnlyWhenItIsARegularFileWithinItsBound)
{
    TempDir dir;
    std::ofstream(dir / "store") << "twelve bytes";
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zeros");
    std::filesystem::create_symlink(dir / "store", dir / "link");
    const struct {
        const char* name;
        std::size_t bound;
        int error;
    } kRows[] = {
        {"store", 12, 0},      {"link", 12, 0},          {"store", 11, EFBIG},   {"folder", 1 << 20, EISDIR},
        {"fifo", 1 << 20, EINVAL}, {"zeros", 1 << 20, EINVAL}, {"absent", 1 << 20, ENOENT},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        std::string text = "left over";
        std::vector<unsigned char> bytes{1, 2};
        EXPECT_EQ(ReadRegularFile((dir / row.name).string(), text, row.bound), row.error);
        EXPECT_EQ(ReadRegularFile((dir / row.name).string(), bytes, row.bound), row.error);
        EXPECT_EQ(text, row.error == 0 ? "twelve bytes" : "");
        EXPECT_EQ(bytes.size(), row.error == 0 ? 12u : 0u);
    }
}

// A writer that opens a file by its name (a log appended to, a copy's target) takes only a regular
// file and never waits: a FIFO without a reader or writer, a folder and a device are refused at
// once, for writing and for reading, and nothing under the name changes.
TEST(HostFile, AnOpenByNameTakesOnlyARegularFileAndNeverWaits)
{
    TempDir dir;
    std::ofstream(dir / "log") << "old";
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", dir / "null");
    const struct {
        const char* name;
        int flags;
        bool opens;
    } kRows[] = {
        {"log", O_WRONLY | O_APPEND, true},         {"new", O_WRONLY | O_CREAT | O_APPEND, true},
        {"fifo", O_WRONLY | O_CREAT | O_APPEND, false}, {"fifo", O_RDONLY, false},
        {"fifo", O_RDWR, false},                    {"folder", O_RDONLY, false},
        {"null", O_WRONLY | O_CREAT | O_TRUNC, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(std::string(row.name) + " flags " + std::to_string(row.flags));
        const std::string path = (dir / row.name).string();
        const int result = RunForked([&] {
            const int fd = OpenRegularFile(path, row.flags);
            if (fd < 0)
                return 0;
            ::close(fd);
            return 1;
        });
        EXPECT_EQ(result, row.opens ? 1 : 0) << (result < 0 ? "waited" : "");
    }
    EXPECT_EQ(std::filesystem::symlink_status(dir / "fifo").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::file_size(dir / "log"), 3u);
    // Reads by name go the same way: the FIFO refused at once, also with no link followed.
    EXPECT_EQ(RunForked([&] {
                  std::string out;
                  return ReadRegularFile((dir / "fifo").string(), out, 100, false);
              }),
              EINVAL);
}

// A file marked read-only (no owner write bit) is not replaced, even by a user whom the host lets
// write anything: its contents and its mark stay, and no temporary file is left.
TEST(HostFile, AReadOnlyFileIsNeverReplaced)
{
    TempDir dir;
    const std::string path = (dir / "Pelu_config2.bin").string();
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(ReplaceHostFile(path, "new", 0644), EACCES);
    std::string text;
    EXPECT_EQ(ReadRegularFile(path, text, 100), 0);
    EXPECT_EQ(text, "old");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(TempFilesIn(dir), 0);
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(ReplaceHostFile((dir / "folder").string(), "new", 0644), EISDIR);
    ::chmod(path.c_str(), 0644);
}

TEST(HostFile, ReplacesWholeOrLeavesTheOldFile)
{
    TempDir temp;
    const std::string file = (temp / "f").string();
    std::ofstream(file) << "old";
    EXPECT_EQ(ReplaceHostFile(file, "new contents", 0600), 0);
    std::string out;
    EXPECT_EQ(ReadRegularFile(file, out, 100), 0);
    EXPECT_EQ(out, "new contents");
    EXPECT_EQ(TempFilesIn(temp), 0);

    // A target that cannot be replaced (a non-empty folder) keeps its place; no temporary is left.
    std::filesystem::create_directories(temp / "dir" / "inside");
    const std::string dir = (temp / "dir").string();
    EXPECT_NE(ReplaceHostFile(dir, "x", 0600), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(TempFilesIn(temp), 0);
    EXPECT_EQ(ReplaceHostFile((temp / "no" / "f").string(), "x", 0600), ENOENT);
}

// Every file replaced by renaming (the registry and the window descriptions here, the settings
// through MoveFileEx) is forced to the storage before the rename, and the folder after it, so that
// a power cut leaves the old or the new file, never an empty one.
TEST(HostFile, ReplacementIsSyncedBeforeTheRenameAndTheFolderAfter)
{
    TempDir temp;
    const std::string file = (temp / "f").string();
    std::ofstream(temp / "moved") << "moved";
    {
        RecordingSyncOps ops(temp.str());
        ASSERT_EQ(ReplaceHostFile(file, "new", 0600), 0);
        ASSERT_TRUE(MoveFileEx(Utf8ToUtf16((temp / "moved").string()).c_str(), Utf8ToUtf16(file).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        const std::vector<std::string> calls = ops.Calls();
        ASSERT_EQ(calls.size(), 6u);
        const std::string tempName = calls[0].substr(5);
        EXPECT_EQ(calls[0].rfind("sync f.tmp-", 0), 0u) << calls[0];
        EXPECT_EQ(calls[1], "rename " + tempName + " f");
        EXPECT_EQ(calls[2], "syncdir .");
        EXPECT_EQ(calls[3], "sync moved");
        EXPECT_EQ(calls[4], "rename moved f");
        EXPECT_EQ(calls[5], "syncdir .");
    }
    std::string out;
    EXPECT_EQ(ReadRegularFile(file, out, 100), 0);
    EXPECT_EQ(out, "moved");

    // A contents sync that fails stops the replacement: the old file stays, no temporary is left.
    RecordingSyncOps failing(temp.str());
    failing.Fail("sync", EIO);
    EXPECT_EQ(ReplaceHostFile(file, "newer", 0600), EIO);
    EXPECT_EQ(ReadRegularFile(file, out, 100), 0);
    EXPECT_EQ(out, "moved");
    EXPECT_EQ(TempFilesIn(temp), 0);
}

// A runtime file (a window's description) is replaced by the rename alone: nothing is forced to the
// storage, and a reader still finds the old or the new contents whole.
TEST(HostFile, RuntimeFilesAreReplacedWithoutForcingTheStorage)
{
    TempDir temp;
    const std::string file = (temp / "w1-1.win").string();
    std::ofstream(file) << "old";
    {
        RecordingSyncOps ops(temp.str());
        ASSERT_EQ(ReplaceRuntimeFile(file, "new", 0600), 0);
        const std::vector<std::string> calls = ops.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rfind("rename w1-1.win.tmp-", 0), 0u) << calls[0];
    }
    std::string out;
    EXPECT_EQ(ReadRegularFile(file, out, 100), 0);
    EXPECT_EQ(out, "new");
    EXPECT_EQ(TempFilesIn(temp), 0);
}

// Writers of one file (threads here, processes alike) each write a temporary file of their own:
// a reader only ever sees one writer's complete contents.
TEST(HostFile, ConcurrentWritersNeverTearTheFile)
{
    TempDir temp;
    const std::string file = (temp / "registry.txt").string();
    ASSERT_EQ(ReplaceHostFile(file, std::string(40000, 'a'), 0600), 0);
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            const std::string contents(20000 + 10000 * w, static_cast<char>('b' + w));
            for (int round = 0; round < 30; ++round) ReplaceHostFile(file, contents, 0600);
        });
    }
    int torn = 0;
    std::thread reader([&] {
        std::string out;
        while (!done) {
            if (ReadRegularFile(file, out, 1 << 20) != 0) {
                ++torn;
                continue;
            }
            const bool whole = !out.empty() && out.find_first_not_of(out[0]) == std::string::npos &&
                               out.size() == (out[0] == 'a' ? 40000u : 20000u + 10000u * static_cast<unsigned>(out[0] - 'b'));
            torn += !whole;
        }
    });
    for (auto& t : writers) t.join();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "reads that found a torn, empty or missing file";
    EXPECT_EQ(TempFilesIn(temp), 0);
}

// A temporary file left by a writer that died is removed by the next replacement; one of a live
// writer is not.
TEST(HostFile, StaleTemporaryFilesOfDeadWritersAreRemoved)
{
    TempDir temp;
    const std::string file = (temp / "f").string();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = file + ".tmp-" + std::to_string(child) + "-0";
    const std::string live = file + ".tmp-" + std::to_string(::getppid()) + "-0";
    std::ofstream(dead) << "half";
    std::ofstream(live) << "busy";
    ASSERT_EQ(ReplaceHostFile(file, "x", 0600), 0);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
}

// A start sweeps the folders it writes to: temporary files of dead writers go, whatever target
// they were for and down to the depth given; live writers' files, names that only look alike and
// the targets stay.
TEST(HostFile, AFolderSweepRemovesOnlyDeadWritersTemporaries)
{
    TempDir temp;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), live = std::to_string(::getppid());
    std::filesystem::create_directories(temp / "Route" / "deep" / "deeper");
    struct Case {
        std::string name;
        bool stays;
    };
    const Case cases[] = {
        {"Pelu_config2.bin.tmp-" + dead + "-3", false},
        {"Route/집.rp.tmp-" + dead + "-0", false},
        {"Route/deep/x.tmp-" + dead + "-1", false},
        {"Route/deep/deeper/y.tmp-" + dead + "-1", true}, // below the depth
        {"Korea.gsr.tmp-" + live + "-0", true},
        {"notes.tmp-" + dead, true},
        {"notes.tmp-" + dead + "-1-x", true},
        {".tmp-" + dead + "-1", true},
        {"Pelu_config2.bin", true},
    };
    for (const Case& c : cases)
        std::ofstream(temp / c.name) << "half";
    EXPECT_EQ(RemoveStaleTempFilesUnder(temp.path().string(), 2), 3);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(temp / c.name), c.stays) << c.name;
}

// Files of the runtime folder, where a planted FIFO must not block and nothing but the user's own
// regular files is read.
TEST(HostFile, OwnRegularFilesOnly)
{
    TempDir temp;
    const std::string file = (temp / "f").string();
    std::ofstream(file) << "abc";
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(file, temp / "link");
    std::filesystem::create_directory(temp / "dir");
    struct Case {
        const char* name;
        std::size_t cap;
        int err;
    };
    const Case cases[] = {
        {"f", 3, 0}, {"f", 2, EFBIG}, {"fifo", 10, EINVAL}, {"link", 10, ELOOP}, {"dir", 10, EINVAL}, {"none", 10, ENOENT},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ReadOwnRegularFile((temp / c.name).string(), out, c.cap), c.err) << c.name;
    }
}

} // namespace
