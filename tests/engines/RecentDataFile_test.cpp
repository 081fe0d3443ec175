// RecentData.bin under a writer killed inside its write and under a full disk. The file-size limit
// stands in for both: with SIGXFSZ at its default a write past the limit kills the writer in the
// middle of that write; with the signal ignored the write fails as it does on a full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DemoFile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

namespace fs = std::filesystem;

// The file-size limit of this process for the life of the object (a write beyond it fails).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

class RecentDataFile : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        m.OpenRecentData();
        ASSERT_NE(m.m_hRecentDb, 0u);
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(Add(i), 1);
        ASSERT_EQ(Saved(), Names(6));
    }
    int Add(int i)
    {
        const std::u16string name = u"장소" + Utf8ToUtf16(std::to_string(i));
        return m.Search()->RecentAdd(m.m_hRecentDb, u"", 45700000 + i * 100, 13510000, 0, 0, 4, name.c_str(),
                                     static_cast<DWORD>(100 + i), 0);
    }
    // The names on disk, newest first; empty when the file is refused.
    std::vector<std::u16string> Saved() const
    {
        DemoFile f;
        std::vector<std::u16string> out;
        if (f.Load(file.string(), "RCN1") != DEMO_OK)
            return out;
        for (std::uint32_t i = 0; i < f.Count("RECN", 204); ++i) {
            char16_t text[64];
            std::memcpy(text, f.Record("RECN", i) + 76, sizeof text);
            out.emplace_back(text);
        }
        return out;
    }
    // The names of places n-1 .. 0.
    static std::vector<std::u16string> Names(int n)
    {
        std::vector<std::u16string> out;
        for (int i = n - 1; i >= 0; --i)
            out.push_back(u"장소" + Utf8ToUtf16(std::to_string(i)));
        return out;
    }
    std::vector<std::string> LeftOvers() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind("RecentData.bin.", 0) == 0)
                out.push_back(e.path().filename().string());
        return out;
    }

    fs::path file = root.UserData("RecentData.bin");
};

// Two places of one office whose names share the 32 units a row hands out: the recent list raises
// the one used by its place in the list (refused where the list changed meanwhile), and a place
// stored again by the row's name replaces the newest of them alone; the other stays.
TEST_F(RecentDataFile, EntriesSharingTheirRowNameAreChangedOneAtATime)
{
    ISearch* s = m.Search();
    const DWORD db = m.m_hRecentDb;
    const std::u16string shared = u"한강로종합사무소 민원안내센터 대표전화번호 안내 : 02) 7";
    const std::u16string a = shared + u"98-1234", b = shared + u"98-5678", row = shared.substr(0, 32);
    ASSERT_EQ(s->RecentAdd(db, u"02) 798-1234", 45703000, 13511000, 0, 0, 2, a.c_str(), 200, 0), 1);
    ASSERT_EQ(s->RecentAdd(db, u"02) 798-5678", 45703000, 13511000, 0, 0, 2, b.c_str(), 201, 0), 1);
    std::vector<std::u16string> expected = Names(6);
    expected.insert(expected.begin(), {b, a});
    ASSERT_EQ(Saved(), expected);

    EXPECT_EQ(s->RecentRaise(db, 1, 45703000, 13511000, row.c_str(), 300), 1);
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(Saved(), expected) << "the second raised, the first kept";
    EXPECT_EQ(s->RecentRaise(db, 2, 45703000, 13511000, row.c_str(), 301), 0) << "another place there";
    EXPECT_EQ(s->RecentRaise(db, 40, 45703000, 13511000, row.c_str(), 301), 0) << "past the list";
    EXPECT_EQ(Saved(), expected);

    EXPECT_EQ(s->RecentAdd(db, u"", 45703000, 13511000, 0, 0, 2, row.c_str(), 302, 0), 1);
    EXPECT_EQ(Saved(), expected) << "the newest of the two replaced by itself, its whole name kept";
}

TEST_F(RecentDataFile, AWriterKilledInsideTheWriteLeavesTheLastCompleteList)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Add(6);
        ::_exit(0); // not reached: the write past 64 bytes ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(Saved(), Names(6));

    // The next save goes on from the list and clears what the dead writer left.
    EXPECT_EQ(Add(7), 1);
    std::vector<std::u16string> expected = Names(6);
    expected.insert(expected.begin(), u"장소7");
    EXPECT_EQ(Saved(), expected);
    EXPECT_TRUE(LeftOvers().empty()) << LeftOvers().front();
}

// (The line the failed write logs is tested with the writer itself, tests/base.)
TEST_F(RecentDataFile, AFullDiskKeepsTheFileAndLosesNothingOnceThereIsRoom)
{
    {
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        FileSizeLimit full(64);
        EXPECT_EQ(Add(6), 1); // kept in the list of this run
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(Saved(), Names(6));
    EXPECT_TRUE(LeftOvers().empty()) << LeftOvers().front();

    EXPECT_EQ(Add(7), 1);
    EXPECT_EQ(Saved(), Names(8));
}

} // namespace
