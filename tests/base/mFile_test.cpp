#include "base/mFile.h"

#include "platform/LastError.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class MFileTest : public ::testing::Test {
protected:
    std::u16string Path(const std::string& name) const { return Utf8ToUtf16((dir / name).string()); }
    void WriteHost(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string ReadHost(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir;
    FakeDebugConsole console;
};

TEST_F(MFileTest, CreateNewRefusesAnExistingFileAndCreateAlwaysTruncates)
{
    WriteHost("a.bin", "old contents");
    auto path = Path("a.bin");
    EXPECT_EQ(mFile::Create(path.c_str(), 0), nullptr);
    EXPECT_EQ(ReadHost("a.bin"), "old contents");

    mFile* f = mFile::Create(path.c_str(), MFILE_CREATE_ALWAYS);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mFile::GetSize(f), 0u);
    EXPECT_EQ(mFile::Write(f, "xyz", 3), 3u);
    mFile::Close(f);
    EXPECT_EQ(ReadHost("a.bin"), "xyz");

    auto fresh = Path("fresh.bin");
    f = mFile::Create(fresh.c_str(), 0);
    ASSERT_NE(f, nullptr);
    mFile::Close(f);
    EXPECT_EQ(mFile::Exists(fresh.c_str()), 1);
    // Creation failures in plain mode log nothing.
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(MFileTest, PlainReadWriteSeekTell)
{
    auto path = Path("p.bin");
    mFile* f = mFile::Create(path.c_str(), MFILE_CREATE_ALWAYS);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mFile::Write(f, "0123456789", 10), 10u);
    EXPECT_EQ(mFile::Tell(f), 10u);
    EXPECT_EQ(mFile::GetSize(f), 10u);
    EXPECT_EQ(mFile::Seek(f, 2), 1);
    char buf[16] = {};
    EXPECT_EQ(mFile::Read(f, buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "234");
    EXPECT_EQ(mFile::SeekCurrent(f, -2), 1);
    EXPECT_EQ(mFile::Tell(f), 3u);
    EXPECT_EQ(mFile::SeekCurrent(f, -4), 0); // before the start
    EXPECT_EQ(mFile::Seek(f, 7), 1);
    EXPECT_EQ(mFile::Read(f, buf, 16), 3u); // short read at the end
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(mFile::Read(f, buf, 16), 0u); // at the end: 0 and no log line
    EXPECT_TRUE(console.Lines().empty());

    // A count of 0 is a bad argument even on a valid handle.
    EXPECT_EQ(mFile::Read(f, buf, 0), 0u);
    EXPECT_EQ(mFile::Read(f, nullptr, 4), 0u);
    EXPECT_EQ(console.Messages(),
              (std::vector<std::u16string>{u" {Warnning} mFile::Read Failed !!!!\n",
                                           u" {Warnning} mFile::Read Failed !!!!\n"}));
    mFile::Close(f);
}

TEST_F(MFileTest, NullHandleIsAcceptedEverywhere)
{
    char buf[4];
    EXPECT_EQ(mFile::Read(nullptr, buf, 4), 0u);
    EXPECT_EQ(mFile::Write(nullptr, buf, 4), 0u);
    EXPECT_EQ(mFile::Seek(nullptr, 0), 0);
    EXPECT_EQ(mFile::SeekCurrent(nullptr, 1), 0);
    EXPECT_EQ(mFile::Tell(nullptr), 0u);
    EXPECT_EQ(mFile::GetSize(nullptr), 0u);
    mFile::Close(nullptr);
    EXPECT_EQ(console.Messages(), std::vector<std::u16string>{u" {Warnning} mFile::Read Failed !!!!\n"});
}

TEST_F(MFileTest, OpenFailuresLogTheirErrorCode)
{
    auto missing = Path("missing.bin");
    EXPECT_EQ(mFile::Open(missing.c_str(), MFILE_READONLY), nullptr);
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_TRUE(console.Has(u"mFile::Open(Windows/File) [" + missing + u"] Failed : 2\n"));
    // A mapped open fails without the line.
    console.Clear();
    EXPECT_EQ(mFile::Open(missing.c_str(), MFILE_READONLY | MFILE_MAPPED), nullptr);
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_EQ(mFile::Exists(missing.c_str()), 0);
    EXPECT_EQ(mFile::Delete(missing.c_str()), FALSE);
}

TEST_F(MFileTest, PathsOfTooManyUnitsAreRefused)
{
    // Host paths have components of at most 255 bytes; build the long path from several folders.
    std::string rel;
    std::u16string base = Path("");
    while (base.size() + rel.size() < 190) {
        rel += std::string(40, 'd') + "/";
        std::filesystem::create_directories(dir / rel);
    }
    auto padTo = [&](std::size_t units) {
        std::size_t have = base.size() + rel.size();
        return rel + std::string(units - have, 'f');
    };
    std::string fits = padTo(255);
    std::string tooLong = padTo(256);
    ASSERT_EQ(Path(fits).size(), 255u);

    mFile* f = mFile::Create(Path(fits).c_str(), MFILE_CREATE_ALWAYS);
    ASSERT_NE(f, nullptr);
    mFile::Close(f);

    for (bool create : {true, false}) {
        console.Clear();
        std::u16string path = Path(tooLong);
        f = create ? mFile::Create(path.c_str(), MFILE_CREATE_ALWAYS) : mFile::Open(path.c_str(), 0);
        EXPECT_EQ(f, nullptr);
        ASSERT_EQ(console.Messages().size(), 1u);
        EXPECT_EQ(console.Messages()[0].rfind(u" mFile::Open(Windows/File) [", 0), 0u);
        EXPECT_NE(console.Messages()[0].find(u"] Failed : 206\n"), std::u16string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / tooLong));
}

TEST_F(MFileTest, ShareRulesHoldBetweenTwoHandles)
{
    WriteHost("s.bin", "shared");
    auto path = Path("s.bin");
    struct Case {
        DWORD first;
        DWORD second;
        bool secondOpens;
    };
    const Case cases[] = {
        {MFILE_READONLY, MFILE_READONLY, true},
        {MFILE_READONLY, 0, false},
        {0, MFILE_READONLY, false},
        {0, 0, false},
        {MFILE_READONLY | MFILE_MAPPED, MFILE_READONLY, true},
        {MFILE_MAPPED, MFILE_READONLY | MFILE_MAPPED, false},
    };
    for (const Case& c : cases) {
        mFile* a = mFile::Open(path.c_str(), c.first);
        ASSERT_NE(a, nullptr);
        mFile* b = mFile::Open(path.c_str(), c.second);
        EXPECT_EQ(b != nullptr, c.secondOpens) << c.first << " then " << c.second;
        if (!b) {
            EXPECT_EQ(GetLastError(), 32u);
        }
        mFile::Close(b);
        mFile::Close(a);
        // Once the first handle is closed the second always opens.
        b = mFile::Open(path.c_str(), c.second);
        EXPECT_NE(b, nullptr);
        mFile::Close(b);
    }
    // A create that would truncate a file held by a reader fails and leaves it whole.
    mFile* reader = mFile::Open(path.c_str(), MFILE_READONLY);
    EXPECT_EQ(mFile::Create(path.c_str(), MFILE_CREATE_ALWAYS), nullptr);
    mFile::Close(reader);
    EXPECT_EQ(ReadHost("s.bin"), "shared");
}

TEST_F(MFileTest, PlainWriteOnAReadOnlyHandleFailsWithItsLine)
{
    WriteHost("r.bin", "abc");
    auto path = Path("r.bin");
    mFile* f = mFile::Open(path.c_str(), MFILE_READONLY);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mFile::Write(f, "zz", 2), 0u);
    EXPECT_TRUE(console.Has(u"{Warnning} mFile::Write Failed [" + path + u"][2]!!!!\n"));
    mFile::Close(f);
    EXPECT_EQ(ReadHost("r.bin"), "abc");
}

TEST_F(MFileTest, MappedReadsStopAtTheEnd)
{
    WriteHost("m.bin", "0123456789");
    auto path = Path("m.bin");
    mFile* f = mFile::Open(path.c_str(), MFILE_READONLY | MFILE_MAPPED);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mFile::GetSize(f), 10u);
    char buf[16] = {};
    EXPECT_EQ(mFile::Seek(f, 6), 1);
    EXPECT_EQ(mFile::Read(f, buf, 8), 4u);
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(mFile::Read(f, buf, 8), 0u);
    EXPECT_EQ(mFile::Tell(f), 10u);

    EXPECT_EQ(mFile::Seek(f, 10), 1);
    EXPECT_EQ(mFile::Seek(f, 11), 0);
    EXPECT_EQ(mFile::SeekCurrent(f, -11), 0);
    EXPECT_EQ(mFile::SeekCurrent(f, -10), 1);
    EXPECT_EQ(console.Messages(),
              (std::vector<std::u16string>{u" {Warnning} mFile::Seek Failed [" + path + u"][11]!!!!\n",
                                           u" {Warnning} mFile::SeekCurrent Failed [" + path + u"][-11]!!!!\n"}));

    // Reading through the view more than once maps the file afresh; the data stays the same.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(mFile::Seek(f, 0), 1);
        EXPECT_EQ(mFile::Read(f, buf, 10), 10u) << pass;
        EXPECT_EQ(std::string(buf, 10), "0123456789");
    }
    mFile::Close(f);
}

TEST_F(MFileTest, MappedWritesStayInsideTheView)
{
    WriteHost("w.bin", "..........");
    auto path = Path("w.bin");
    mFile* f = mFile::Open(path.c_str(), MFILE_MAPPED);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mFile::Write(f, "ab", 2), 2u);
    EXPECT_EQ(mFile::Seek(f, 7), 1);
    EXPECT_EQ(mFile::Write(f, "WXYZ", 4), 3u); // the excess is refused
    EXPECT_EQ(mFile::Tell(f), 10u);
    EXPECT_EQ(mFile::Write(f, "Q", 1), 0u);
    EXPECT_EQ(console.Messages(),
              (std::vector<std::u16string>{u" {Warnning} mFile::Write Failed [" + path + u"][4]!!!!\n",
                                           u" {Warnning} mFile::Write Failed [" + path + u"][1]!!!!\n"}));
    mFile::Close(f);
    EXPECT_EQ(ReadHost("w.bin"), "ab.....WXY");

    // A read-only view takes nothing.
    f = mFile::Open(path.c_str(), MFILE_READONLY | MFILE_MAPPED);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mFile::Write(f, "zz", 2), 0u);
    mFile::Close(f);
    EXPECT_EQ(ReadHost("w.bin"), "ab.....WXY");

    // An empty file cannot be mapped.
    WriteHost("empty.bin", "");
    auto empty = Path("empty.bin");
    EXPECT_EQ(mFile::Open(empty.c_str(), MFILE_MAPPED), nullptr);
}

// A mapped file cut while open (another program truncating it) is read to its new end with a
// warning, and written only up to it: nothing touches the view past the cut, where a page the file
// no longer has would end the program with a bus error.
TEST_F(MFileTest, AMappedFileCutWhileOpenIsReadAndWrittenOnlyToItsNewEnd)
{
    std::string bytes(3 * 4096, '.');
    bytes.replace(0, 4, "0123");
    WriteHost("c.bin", bytes);
    auto path = Path("c.bin");
    mFile* f = mFile::Open(path.c_str(), MFILE_MAPPED);
    ASSERT_NE(f, nullptr);
    std::filesystem::resize_file(dir / "c.bin", 4);
    char buf[16] = {};
    EXPECT_EQ(mFile::Seek(f, 2 * 4096), 1);
    EXPECT_EQ(mFile::Read(f, buf, 8), 0u) << "a page past the cut";
    EXPECT_EQ(mFile::Write(f, "XYZ", 3), 0u);
    EXPECT_EQ(mFile::Seek(f, 2), 1);
    EXPECT_EQ(mFile::Read(f, buf, 6), 2u);
    EXPECT_EQ(std::string(buf, 2), "23");
    EXPECT_EQ(mFile::Tell(f), 4u);
    EXPECT_TRUE(console.Has(u"{Warnning} mFile::Read [" + path + u"]: the file ends at 4, cut while mapped (2 bytes read of 6)\n"));
    EXPECT_EQ(mFile::Seek(f, 3), 1);
    EXPECT_EQ(mFile::Write(f, "XYZ", 3), 1u);
    mFile::Close(f);
    EXPECT_EQ(ReadHost("c.bin"), "012X");
}

TEST_F(MFileTest, ExistsAndDelete)
{
    WriteHost("d.bin", "x");
    auto path = Path("d.bin");
    EXPECT_EQ(mFile::Exists(path.c_str()), 1);
    EXPECT_EQ(mFile::Delete(path.c_str()), TRUE);
    EXPECT_EQ(mFile::Exists(path.c_str()), 0);
    EXPECT_EQ(mFile::Exists(nullptr), 0);
}

} // namespace
