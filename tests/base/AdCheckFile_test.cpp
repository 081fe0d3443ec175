#include "base/AdCheckFile.h"

#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

DWORD U32(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | DWORD(b[at + 3]) << 24; }
WORD U16(const Bytes& b, std::size_t at) { return WORD(b[at] | b[at + 1] << 8); }

class AdCheckFileTest : public ::testing::Test {
protected:
    // The program folder is the test's folder; its UserData folder holds BrelvoCheck.
    AdCheckFileTest() : m_program(m_root.path()), m_dir(m_root.path() / "UserData")
    {
        fs::create_directories(m_dir / "BrelvoCheck");
    }
    fs::path FilePath(const char* name) const { return m_dir / "BrelvoCheck" / name; }
    Bytes Read(const char* name = "200903.bin") const
    {
        std::ifstream in(FilePath(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const Bytes& b, const char* name = "200903.bin") const
    {
        std::ofstream out(FilePath(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    int OpenMarch2009(CAdCheckFile& ad)
    {
        SYSTEMTIME st{2009, 3, 0, 15, 0, 0, 0, 0};
        return ad.Open(&st, m_userData.c_str());
    }

    TempDir m_root;
    ProgramFolderScope m_program;
    fs::path m_dir;
    std::u16string m_userData = std::u16string(kDeviceProgramFolder) + u"\\UserData";
};

TEST_F(AdCheckFileTest, OpenMakesTheMonthsFileAndDropsLastYears)
{
    Write({1, 2, 3}, "200803.bin");
    Write({1, 2, 3}, "200802.bin");
    CAdCheckFile ad;
    ASSERT_EQ(OpenMarch2009(ad), 1);
    EXPECT_TRUE(ad.IsValid());
    EXPECT_FALSE(fs::exists(FilePath("200803.bin")));
    EXPECT_TRUE(fs::exists(FilePath("200802.bin")));

    Bytes b = Read();
    ASSERT_EQ(b.size(), 6468u);
    EXPECT_EQ(U32(b, 0), 0x00010000u);
    EXPECT_EQ(U32(b, 4), 0u);
    EXPECT_EQ(U32(b, 8), 0u);
    const DWORD dir[6][4] = {{108, 6, 0, 24}, {252, 4, 0, 500}, {2252, 7, 0, 600},
                             {6452, 8, 0, 1}, {6460, 8, 0, 1},  {6468, 6, 0, 1000}};
    for (int c = 0; c < 6; ++c) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(U32(b, 12 + 16 * c + 4 * i), dir[c][i]) << "entry " << c << " word " << i;
        }
    }
    for (std::size_t i = 108; i < b.size(); ++i) {
        ASSERT_EQ(b[i], 0) << "byte " << i;
    }
}

TEST_F(AdCheckFileTest, CountersAddInPlaceAndRecordsAppend)
{
    CAdCheckFile ad;
    ASSERT_EQ(OpenMarch2009(ad), 1);
    const BYTE slot3[8] = {3, 0, 10, 0, 1, 0};
    EXPECT_EQ(ad.AddRecord(0, slot3), 1);
    EXPECT_EQ(ad.AddRecord(0, slot3), 1);
    const BYTE slot24[8] = {24, 0, 1, 0, 1, 0};
    EXPECT_EQ(ad.AddRecord(0, slot24), 0);
    const BYTE guide[8] = {1, 0, 2, 0, 3, 0, 0xFF, 0xFF};
    EXPECT_EQ(ad.AddRecord(3, guide), 1);
    EXPECT_EQ(ad.AddRecord(3, guide), 1);
    const BYTE zero5[6] = {0, 0, 0, 0, 7, 7};
    EXPECT_EQ(ad.AddRecord(5, zero5), 1);
    const BYTE rec5[6] = {0x78, 0x56, 0x34, 0x12, 7, 8};
    EXPECT_EQ(ad.AddRecord(5, rec5), 1);
    const BYTE rec2[7] = {1, 0, 0, 0, 4, 5, 6};
    EXPECT_EQ(ad.AddRecord(2, rec2), 1);
    EXPECT_EQ(ad.AddRecord(2, nullptr), 0);

    Bytes b = Read();
    EXPECT_EQ(U16(b, 108 + 18), 3);   // slot 3 keeps its number and sums a and b
    EXPECT_EQ(U16(b, 108 + 20), 20);
    EXPECT_EQ(U16(b, 108 + 22), 2);
    EXPECT_EQ(U32(b, 12 + 8), 0u);    // category 0 never counts
    EXPECT_EQ(U16(b, 6452), 2);
    EXPECT_EQ(U16(b, 6454), 4);
    EXPECT_EQ(U16(b, 6456), 6);
    EXPECT_EQ(U16(b, 6458), 0xFFFE);
    EXPECT_EQ(U32(b, 12 + 16 * 5 + 8), 1u);
    EXPECT_EQ(Bytes(b.begin() + 6468, b.begin() + 6474), Bytes(rec5, rec5 + 6));
    EXPECT_EQ(U32(b, 12 + 16 * 2 + 8), 1u);
    EXPECT_EQ(Bytes(b.begin() + 2252, b.begin() + 2259), Bytes(rec2, rec2 + 7));

    // Opening again in the same month keeps the file and its counts.
    CAdCheckFile again;
    ASSERT_EQ(OpenMarch2009(again), 1);
    EXPECT_EQ(Read(), b);
}

TEST_F(AdCheckFileTest, PendingValueFillsSectionOneUpToItsCapacity)
{
    CAdCheckFile ad;
    ASSERT_EQ(OpenMarch2009(ad), 1);
    EXPECT_EQ(ad.AddRecord(1, nullptr), 1);   // nothing pending: nothing written
    EXPECT_EQ(U32(Read(), 12 + 16 + 8), 0u);
    for (int i = 1; i <= 500; ++i) {
        ad.SetPendingValue(DWORD(i));
        ASSERT_EQ(ad.AddRecord(1, nullptr), 1) << i;
        ASSERT_EQ(ad.GetPendingValue(), 0u);
    }
    ad.SetPendingValue(501);
    EXPECT_EQ(ad.AddRecord(1, nullptr), 0);
    EXPECT_EQ(ad.GetPendingValue(), 501u);
    Bytes b = Read();
    EXPECT_EQ(U32(b, 12 + 16 + 8), 500u);
    EXPECT_EQ(U32(b, 252), 1u);
    EXPECT_EQ(U32(b, 252 + 4 * 499), 500u);
}

TEST_F(AdCheckFileTest, RefusesWithoutAFileOrWithADamagedDirectory)
{
    CAdCheckFile closed;
    const BYTE rec5[6] = {1, 0, 0, 0, 0, 0};
    EXPECT_EQ(closed.AddRecord(5, rec5), 0);

    CAdCheckFile ad;
    ASSERT_EQ(OpenMarch2009(ad), 1);
    Bytes good = Read();
    struct Case {
        const char* what;
        std::size_t at;
        DWORD value;
    } cases[] = {
        {"section offset", 12 + 16 * 5, 0x7FFFFFF0},
        {"record size", 12 + 16 * 5 + 4, 4000},
        {"capacity", 12 + 16 * 5 + 12, 100000},
        {"used beyond capacity", 12 + 16 * 5 + 8, 1001},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        for (int i = 0; i < 4; ++i) {
            bad[c.at + i] = BYTE(c.value >> (8 * i));
        }
        Write(bad);
        EXPECT_EQ(ad.AddRecord(5, rec5), 0) << c.what;
        EXPECT_EQ(Read(), bad) << c.what;
    }
    Write(Bytes(good.begin(), good.begin() + 40));   // cut inside the directory
    EXPECT_EQ(ad.AddRecord(5, rec5), 0);
    Write(Bytes(good.begin(), good.begin() + 6000));   // sections 3 and 4 missing
    const BYTE guide[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(ad.AddRecord(4, guide), 0);

    fs::remove(FilePath("200903.bin"));
    EXPECT_EQ(ad.AddRecord(5, rec5), 0);
    EXPECT_FALSE(fs::exists(FilePath("200903.bin")));

    // No BrelvoCheck folder: the file cannot be made.
    fs::remove_all(m_dir / "BrelvoCheck");
    CAdCheckFile nofolder;
    EXPECT_EQ(OpenMarch2009(nofolder), 0);
    EXPECT_FALSE(nofolder.IsValid());
}

TEST_F(AdCheckFileTest, TwoThreadsAddingLoseNoRecord)
{
    CAdCheckFile ad;
    ASSERT_EQ(OpenMarch2009(ad), 1);
    auto add = [&ad](BYTE tag) {
        for (int i = 0; i < 200; ++i) {
            const BYTE rec[6] = {BYTE(i + 1), 0, 0, 0, tag, 0};
            EXPECT_EQ(ad.AddRecord(5, rec), 1);
        }
    };
    std::thread a(add, 1);
    std::thread b(add, 2);
    a.join();
    b.join();
    Bytes file = Read();
    ASSERT_EQ(U32(file, 12 + 16 * 5 + 8), 400u);
    int tags[3] = {};
    for (int i = 0; i < 400; ++i) {
        ++tags[file[6468 + 6 * i + 4] % 3];
    }
    EXPECT_EQ(tags[1], 200);
    EXPECT_EQ(tags[2], 200);
}

} // namespace
