// The photo manager over a temporary MyPhoto folder: the comparison of the photo and thumbnail
// folders as a table, the short cut once the folders were compared, the pages and the removal of
// records at their ends, the deletion of everything, and the worker left while it makes thumbnails.
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "menus/photo/ManDidazAz.h"
#include "menus/photo/PhotoFiles.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace man_didaz_az_test {

namespace {

using namespace photofiles;
namespace fs = std::filesystem;

constexpr std::int32_t kLon = 45720767, kLat = 13498996;
// The folders as the system names them, under the test's program folder.
const std::u16string kPhotoFolder = u"\\Storage Card\\UserData\\MyPhoto";
constexpr const char16_t* kThumbFolder = u"\\Storage Card\\UserData\\MyPhoto\\thumb";

class ManDidazAzTest : public ::testing::Test {
public:
    ManDidazAzTest() : m_scope(m_dir / "App")
    {
        fs::create_directories(Thumbs());
        frame.m_hWnd = owner.hwnd;
        g_pFrame = &frame;
    }
    ~ManDidazAzTest() override { g_pFrame = nullptr; }

    fs::path Photos() const { return m_dir / "UserData" / "MyPhoto"; }
    fs::path Thumbs() const { return m_dir / "UserData" / "MyPhoto" / "thumb"; }
    void Put(const fs::path& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Photo(const std::string& name, std::int32_t lon = 0, std::int32_t lat = 0) { Put(Photos() / name, PeluPhoto(lon, lat)); }
    std::set<std::string> Names(const fs::path& folder) const
    {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file())
                out.insert(e.path().filename().string());
        return out;
    }
    // Runs the scan on the test's thread; the scan line's numbers: photos, thumbs, made, current.
    std::vector<int> Scan(ManDidazAz& m)
    {
        console.Clear();
        m.PrepareScan(kPhotoFolder.c_str(), kThumbFolder);
        m.CheckGTNFile();
        for (const std::u16string& line : console.Messages()) {
            int p = 0, t = 0, made = 0, c = 0;
            if (std::sscanf(Utf16ToUtf8(line).c_str(), "{ManDidazAz} scan photos %d thumbs %d made %d current %d", &p,
                            &t, &made, &c) == 4)
                return {p, t, made, c};
        }
        return {};
    }
    // The last write time as the system sees it (100 ns), of a path below the photo folder.
    std::uint64_t WriteTime(const std::u16string& below)
    {
        WIN32_FIND_DATA fd{};
        HANDLE h = FindFirstFile((kPhotoFolder + below).c_str(), &fd);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        FindClose(h);
        return std::uint64_t{fd.ftLastWriteTime.dwHighDateTime} << 32 | fd.ftLastWriteTime.dwLowDateTime;
    }
    std::vector<std::string> RecordNames(ManDidazAz& m)
    {
        std::vector<std::string> out;
        for (int k = 0; m.GetRecord(k); ++k)
            out.push_back(Utf16ToUtf8(m.GetRecord(k)->name));
        return out;
    }
    // The CMD_PHOTO_SCAN_DONE arguments posted to the main window so far.
    std::vector<LPARAM> ScanDone()
    {
        WindowTesting::PumpUntilIdle();
        std::vector<LPARAM> out;
        for (const Received& r : owner.Of(WM_USER_COMMAND))
            if (CommandCode(r.wParam) == CMD_PHOTO_SCAN_DONE)
                out.push_back(r.lParam);
        return out;
    }

    IsolatedRuntime runtime;
    FakeDebugConsole console;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    RecordingWindow owner{0, nullptr, u"frame"};
    RecordingFrame frame;
};

TEST_F(ManDidazAzTest, TheFoldersAreComparedOnce)
{
    const struct {
        const char* name;
        std::function<void(ManDidazAzTest&)> setup;
        std::vector<int> scan; // photos, thumbs, made, current
        std::vector<std::string> records;
        std::set<std::string> thumbs;
        int percent, large;
    } kCases[] = {
        {"new photo", [](ManDidazAzTest& t) { t.Photo("a.jpg", kLon, kLat); }, {1, 0, 1, 1}, {"a.jpg"}, {"a.jpg"}, 0, 0},
        {"match",
         [](ManDidazAzTest& t) {
             t.Photo("a.jpg");
             ManDidazAz first;
             t.Scan(first);
             t.frame.m_bPhotoCheckDone = 0;
         },
         {1, 1, 0, 1}, {"a.jpg"}, {"a.jpg"}, 0, 0},
        {"changed time",
         [](ManDidazAzTest& t) {
             t.Photo("a.jpg");
             t.Put(t.Thumbs() / "a.jpg", SmallJpeg());
             fs::last_write_time(t.Thumbs() / "a.jpg", fs::last_write_time(t.Photos() / "a.jpg") - std::chrono::hours(1));
         },
         {1, 1, 1, 1}, {"a.jpg"}, {"a.jpg"}, 0, 0},
        {"orphan thumbnail",
         [](ManDidazAzTest& t) {
             t.Photo("b.jpg");
             t.Put(t.Thumbs() / "gone.jpg", SmallJpeg());
         },
         {1, 1, 1, 1}, {"b.jpg"}, {"b.jpg"}, 0, 0},
        {"'%' name", [](ManDidazAzTest& t) { t.Photo("50%.jpg"), t.Photo("c.jpg"); }, {1, 0, 1, 1}, {"c.jpg"}, {"c.jpg"}, 1, 0},
        {"large file",
         [](ManDidazAzTest& t) {
             Bytes big = PeluPhoto(0, 0);
             big.resize(524289, 0);
             t.Put(t.Photos() / "big.jpg", big);
             big.resize(524288);
             t.Put(t.Photos() / "fits.jpg", big);
         },
         {1, 0, 1, 1}, {"fits.jpg"}, {"fits.jpg"}, 0, 1},
        {"long name",
         [](ManDidazAzTest& t) { t.Photo(std::string(60, 'x') + ".jpg"), t.Photo(std::string(59, 'y') + ".jpg"); },
         {1, 0, 1, 1}, {std::string(59, 'y') + ".jpg"}, {std::string(59, 'y') + ".jpg"}, 0, 0},
        {"no thumbnail folder",
         [](ManDidazAzTest& t) {
             fs::remove_all(t.Thumbs());
             t.Photo("d.jpg");
         },
         {1, 0, 1, 1}, {"d.jpg"}, {"d.jpg"}, 0, 0},
        {"empty folder", [](ManDidazAzTest&) {}, {0, 0, 0, 0}, {}, {}, 0, 0},
    };
    for (const auto& c : kCases) {
        fs::remove_all(Photos());
        fs::create_directories(Thumbs());
        frame.m_bPhotoCheckDone = 0;
        frame.m_nPhotoCount = 0;
        c.setup(*this);
        ScanDone();
        owner.Clear();
        ManDidazAz m;
        EXPECT_EQ(Scan(m), c.scan) << c.name;
        EXPECT_EQ(RecordNames(m), c.records) << c.name;
        EXPECT_EQ(Names(Thumbs()), c.thumbs) << c.name;
        EXPECT_EQ(m.PercentSkips(), c.percent) << c.name;
        EXPECT_EQ(m.LargeSkips(), c.large) << c.name;
        EXPECT_EQ(frame.m_nPhotoCount.load(), c.records.size()) << c.name;
        EXPECT_EQ(ScanDone(), std::vector<LPARAM>{0}) << c.name;
        EXPECT_EQ(frame.m_bPhotoBusy.load(), 0u) << c.name;
        // A thumbnail carries its photo's time and position.
        for (const std::string& name : c.thumbs) {
            EXPECT_EQ(WriteTime(u"\\thumb\\" + Utf8ToUtf16(name)), WriteTime(u"\\" + Utf8ToUtf16(name))) << c.name;
        }
    }
    EXPECT_TRUE(console.Has(u"jpg 파일이 존재하지 않습니다!(Return 1)"));
}

TEST_F(ManDidazAzTest, ThumbnailsCarryPositionsAndAreListedAlone)
{
    Photo("b.jpg", kLon, kLat);
    Photo("a.jpg");
    {
        ManDidazAz m;
        EXPECT_EQ(Scan(m), (std::vector<int>{2, 0, 2, 2}));
        ASSERT_EQ(RecordNames(m), (std::vector<std::string>{"a.jpg", "b.jpg"}));
        EXPECT_EQ(m.GetRecord(0)->hasPosition, 0);
        EXPECT_EQ(m.GetRecord(1)->hasPosition, 1);
        EXPECT_EQ(m.GetRecord(1)->lon, kLon);
        EXPECT_EQ(m.GetRecord(1)->lat, kLat);
        EXPECT_EQ(frame.m_bPhotoCheckDone.load(), 1u);
    }
    // Checked once: a new photo is not seen until the check is cleared (WM_COPYDATA 1188); the list
    // is the thumbnails, never more than were counted.
    Photo("c.jpg");
    {
        ManDidazAz m;
        EXPECT_EQ(Scan(m), (std::vector<int>{0, 0, 0, 2}));
        EXPECT_EQ(RecordNames(m), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    }
    fs::remove(Thumbs() / "a.jpg");
    {
        ManDidazAz m;
        EXPECT_EQ(Scan(m), (std::vector<int>{0, 0, 0, 1}));
        EXPECT_EQ(RecordNames(m), (std::vector<std::string>{"b.jpg"}));
        EXPECT_EQ(m.GetRecord(1), nullptr);
    }
    frame.m_bPhotoCheckDone = 0;
    ManDidazAz m;
    EXPECT_EQ(Scan(m), (std::vector<int>{3, 1, 2, 3}));
}

TEST_F(ManDidazAzTest, AtMostThirtyPhotosAreListed)
{
    for (int k = 0; k < 31; ++k)
        Photo("p" + std::to_string(100 + k) + ".jpg");
    ManDidazAz m;
    EXPECT_EQ(Scan(m), (std::vector<int>{30, 0, 30, 30}));
    EXPECT_EQ(RecordNames(m).back(), "p129.jpg");
}

TEST_F(ManDidazAzTest, PagesAndRemovalAtTheEnds)
{
    for (int k = 0; k < 17; ++k)
        Photo("p" + std::to_string(10 + k) + ".jpg");
    ManDidazAz m;
    Scan(m);
    ASSERT_EQ(m.Count(), 17);
    EXPECT_EQ(m.PrevPage(), -1);
    EXPECT_EQ(m.NextPage(), 8);
    EXPECT_EQ(m.NextPage(), 16);
    EXPECT_EQ(m.NextPage(), -1);
    EXPECT_EQ(m.Page(), 2);
    // The last page held one record: removing it shows the page before.
    EXPECT_EQ(m.RemoveRecord(16), 1);
    EXPECT_EQ(m.Top(), 8);
    EXPECT_EQ(m.Page(), 1);
    EXPECT_EQ(frame.m_nPhotoCount.load(), 16u);
    EXPECT_EQ(m.RemoveRecord(16), -1);
    EXPECT_EQ(m.RemoveRecord(0), 0);
    EXPECT_EQ(RecordNames(m).front(), "p11.jpg");
    EXPECT_EQ(m.Count(), 15);
    // An empty page at the end is accepted, one past it is not.
    EXPECT_EQ(m.SetTopIndex(15), 1);
    EXPECT_EQ(m.Page(), 1);
    EXPECT_EQ(m.SetTopIndex(16), -1);
    EXPECT_EQ(m.SetTopIndex(0), 1);
    m.SetCheck(3, 1);
    m.SetCheck(99, 1);
    EXPECT_EQ(m.GetRecord(3)->check, 1u);
    // Down to nothing: no page moves once no record is left.
    while (m.Count() > 1)
        m.RemoveRecord(0);
    EXPECT_EQ(m.RemoveRecord(0), 0);
    EXPECT_EQ(m.GetRecord(0), nullptr);
}

TEST_F(ManDidazAzTest, SortByNameComparesCodeUnits)
{
    const char16_t* names[] = {u"b.jpg", u"B.jpg", u"한강.jpg", u"a.jpg", u"a.jpg", u"Z.jpg"};
    std::vector<PhotoRecord> records(std::size(names));
    for (std::size_t k = 0; k < records.size(); ++k)
        u16cpy(records[k].name, PhotoRecord::kNameUnits, names[k]);
    ManDidazAz::SortByName(records.data(), 0, static_cast<int>(records.size()) - 1);
    std::vector<std::string> sorted;
    for (const PhotoRecord& r : records)
        sorted.push_back(Utf16ToUtf8(r.name));
    EXPECT_EQ(sorted, (std::vector<std::string>{"B.jpg", "Z.jpg", "a.jpg", "a.jpg", "b.jpg", "한강.jpg"}));
}

TEST_F(ManDidazAzTest, DeleteAllEmptiesBothFolders)
{
    Photo("a.jpg");
    Photo("b.jpg");
    fs::create_directories(Photos() / "keep.jpg");
    ManDidazAz m;
    Scan(m);
    ScanDone();
    owner.Clear();
    m.DeleteAllFiles();
    EXPECT_TRUE(Names(Photos()).empty());
    EXPECT_TRUE(Names(Thumbs()).empty());
    EXPECT_TRUE(fs::is_directory(Photos() / "keep.jpg"));
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(frame.m_nPhotoCount.load(), 0u);
    EXPECT_EQ(ScanDone(), std::vector<LPARAM>{1});
}

TEST_F(ManDidazAzTest, WorkersReportAndCanBeLeftMidway)
{
    for (int k = 0; k < 12; ++k)
        Put(Photos() / ("p" + std::to_string(10 + k) + ".jpg"), PeluPhoto(kLon, kLat, 640, 480));
    const std::u16string photos = kPhotoFolder, thumbs = kThumbFolder;
    {
        // A scan on its worker: no record is readable until it reports.
        ManDidazAz m;
        m.StartScan(photos.c_str(), thumbs.c_str());
        EXPECT_EQ(m.GetRecord(0) != nullptr, !m.IsWorking());
        while (ScanDone().empty())
            WaitMessage();
        EXPECT_FALSE(m.IsWorking());
        EXPECT_EQ(m.Count(), 12);
        ASSERT_NE(m.GetRecord(11), nullptr);
        EXPECT_EQ(m.GetRecord(11)->lat, kLat);
    }
    // Left at once while thumbnails are made: the worker stops, posts nothing, and the next visit
    // compares the folders again unless the check had ended.
    for (int round = 0; round < 3; ++round) {
        for (const auto& e : fs::directory_iterator(Thumbs()))
            fs::remove(e.path());
        frame.m_bPhotoCheckDone = 0;
        owner.Clear();
        auto m = std::make_unique<ManDidazAz>();
        m->StartScan(photos.c_str(), thumbs.c_str());
        m.reset();
        EXPECT_EQ(frame.m_bPhotoBusy.load(), 0u);
        const bool finished = Names(Thumbs()).size() == 12;
        EXPECT_EQ(frame.m_bPhotoCheckDone.load(), finished ? 1u : 0u);
        if (!finished) {
            EXPECT_TRUE(ScanDone().empty());
        }
    }
    // Deleting everything on the worker.
    owner.Clear();
    ManDidazAz m;
    m.StartDeleteAll(photos.c_str(), thumbs.c_str());
    while (ScanDone().empty())
        WaitMessage();
    EXPECT_EQ(ScanDone(), std::vector<LPARAM>{1});
    EXPECT_TRUE(Names(Photos()).empty());
}

} // namespace

} // namespace man_didaz_az_test
