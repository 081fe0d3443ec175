// Learned routes: the Korea.gsr file read back as written, hostile files, and the merge of a
// finished trip.
#include "nav/LearnedRoutes.h"

#include "base/ByteOrder.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

// A weekday morning (Tuesday 7 h) and evening (Tuesday 18 h) of 2026.
SYSTEMTIME Local(WORD hour, WORD dayOfWeek = 2)
{
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 12;
    t.wDay = 8;
    t.wDayOfWeek = dayOfWeek;
    t.wHour = hour;
    t.wMinute = 30;
    return t;
}

DWORD TimeWord(WORD hour)
{
    DWORD w = 0;
    MakeDepartureTimeWord(Local(hour), &w);
    return w;
}

constexpr RouteOption kOption{0x8C924924, 0x10C};

// A trip from (lon, lat) to (lon + 5000, lat + 5000) with deviation points.
void AddTrip(CLearnedRoutes& t, LONG lon, LONG lat, WORD hour, int deviations)
{
    t.StartRecord({lon, lat, 0}, {lon + 5000, lat + 5000, 0}, kOption, TimeWord(hour));
    for (int i = 0; i < deviations; ++i)
        t.AddDeviation(lon + 100 * (i + 1), lat + 50 * (i + 1), i % 2 == 0);
}

struct ScriptedUi : ILearnedRouteUi {
    int answer = 1;
    std::vector<std::string> log;
    std::function<void()> whileAsked; // runs while the question is on screen
    int Ask(const char16_t* text, const char16_t* title, DWORD timeoutMs, int b1, int b2) override
    {
        if (whileAsked)
            whileAsked();
        log.push_back("Ask " + Utf16ToUtf8(text) + " " + std::to_string(timeoutMs) + " " + std::to_string(b1) + "," +
                      std::to_string(b2));
        return answer;
    }
    void PlayPrompt(const char16_t* prompt) override { log.push_back("Prompt " + Utf16ToUtf8(prompt)); }
    void CloseMenus() override { log.push_back("CloseMenus"); }
};

class LearnedRoutesFile : public testing::Test {
protected:
    std::u16string Path() const { return Utf8ToUtf16((dir.path() / "Korea.gsr").string()); }
    fs::path Host() const { return dir.path() / "Korea.gsr"; }
    fs::path Aside() const { return dir.path() / "Korea_err.gsr"; }
    Bytes Read(const fs::path& p) const
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const Bytes& b) const { std::ofstream(Host(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size()); }
    // A file of n records whose header states count.
    static Bytes File(std::uint32_t count, int n, BYTE points = 3)
    {
        Bytes b(kLearnedHeaderSize + n * kLearnedRecordSize, 0);
        PutLE32(b.data(), 42);
        PutLE32(b.data() + 4, 7);
        PutLE32(b.data() + 8, count);
        for (int i = 0; i < n; ++i) {
            BYTE* r = b.data() + kLearnedHeaderSize + i * kLearnedRecordSize;
            r[4] = points;
            PutLE32(r + 8, 45000000 + i); // start lon tells the records apart
        }
        return b;
    }

    TempDir dir;
};

TEST_F(LearnedRoutesFile, TableSurvivesSaveAndLoad)
{
    LearnedRouteStore savedStore;
    CLearnedRoutes& saved = savedStore.routes;
    AddTrip(saved, 45700000, 13500000, 7, 1);
    AddTrip(saved, 45710000, 13510000, 18, 18); // 20 points: full
    EXPECT_FALSE(saved.AddDeviation(1, 1, true));
    ASSERT_EQ(saved.Save(Path().c_str()), 1);
    EXPECT_EQ(fs::file_size(Host()), kLearnedHeaderSize + 2 * kLearnedRecordSize);
    const Bytes bytes = Read(Host());
    EXPECT_EQ(GetLE32(bytes.data()), 42u);
    EXPECT_EQ(GetLE32(bytes.data() + 8), 2u);

    LearnedRouteStore loadedStore;
    CLearnedRoutes& loaded = loadedStore.routes;
    ASSERT_EQ(loaded.Load(Path().c_str()), 2);
    ASSERT_EQ(loaded.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        BYTE a[kLearnedRecordSize], b[kLearnedRecordSize];
        EncodeLearnedRecord(savedStore.table[i], a);
        EncodeLearnedRecord(loadedStore.table[i], b);
        EXPECT_EQ(std::memcmp(a, b, kLearnedRecordSize), 0) << i;
        EXPECT_EQ(loadedStore.table[i].bySaved & 1, 1);
    }
    EXPECT_EQ(loadedStore.table[1].PointCount(), 20);
    EXPECT_EQ(loadedStore.table[0].point[2].dwFlags, 1u);
    EXPECT_FALSE(fs::exists(Aside()));
}

// Files that lie: what is read, what is refused, and that the damaged file is kept aside.
TEST_F(LearnedRoutesFile, HostileFilesAreReadOnlyAsFarAsTheyHold)
{
    Bytes truncated = File(3, 3);
    truncated.resize(truncated.size() - 100);
    Bytes badPoints = File(3, 3);
    badPoints[kLearnedHeaderSize + kLearnedRecordSize + 4] = 21; // record 2 claims 21 points
    const struct {
        const char* what;
        Bytes file;
        int read;
        bool aside;
    } kRows[] = {
        {"count larger than the file", File(1000, 2), 2, true},
        {"count past 256", File(300, 300), 256, true},
        {"truncated last record", truncated, 2, true},
        {"record with 21 points", badPoints, 2, true},
        {"shorter than the header", Bytes{42, 0, 0}, 0, true},
        {"empty table", File(0, 0), 0, false},
        {"count smaller than the file", File(1, 3), 1, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove(Aside());
        Write(row.file);
        struct stat before {};
        ASSERT_EQ(::stat(Host().c_str(), &before), 0);
        LearnedRouteStore store;
        CLearnedRoutes& t = store.routes;
        EXPECT_EQ(t.Load(Path().c_str()), row.read);
        EXPECT_EQ(t.Count(), row.read);
        EXPECT_EQ(fs::exists(Aside()), row.aside);
        if (row.aside) {
            EXPECT_EQ(Read(Aside()), row.file);
            // Moved in one step, not copied: the damaged file itself now bears the other name, and
            // the card never holds it twice.
            struct stat aside {};
            ASSERT_EQ(::stat(Aside().c_str(), &aside), 0);
            EXPECT_EQ(aside.st_ino, before.st_ino) << "the damaged file is copied aside";
        }
        if (!row.aside) {
            EXPECT_EQ(Read(Host()), row.file); // a sound file is not touched by reading
        } else if (row.read > 0) {
            // What was read of a damaged file is its new file: the next start reads it again.
            fs::remove(Aside());
            LearnedRouteStore again;
            EXPECT_EQ(again.routes.Load(Path().c_str()), row.read);
            EXPECT_EQ(fs::file_size(Host()), kLearnedHeaderSize + row.read * kLearnedRecordSize);
            for (int i = 0; i < row.read; ++i)
                EXPECT_EQ(again.table[i].point[0].lon, store.table[i].point[0].lon) << i;
            EXPECT_FALSE(fs::exists(Aside())) << "the file written anew is sound";
        } else {
            EXPECT_FALSE(fs::exists(Host())) << "nothing of it usable: moved aside, not copied";
        }
        for (int i = 0; i < t.Count(); ++i)
            EXPECT_LE(store.table[i].PointCount(), kLearnedMaxPoints);
    }
    // The refused record is skipped, the later one kept.
    Write(badPoints);
    LearnedRouteStore store;
    store.routes.Load(Path().c_str());
    EXPECT_EQ(store.table[1].point[0].lon, 45000002);
}

// What is no file (a folder, a FIFO that never has a writer, a link to the endless /dev/zero) is
// neither read nor copied nor moved: the table is empty and the name left as it was, at once.
TEST_F(LearnedRoutesFile, WhatIsNoFileIsLeftAloneAndNeverRead)
{
    const struct {
        const char* what;
        void (*make)(const fs::path&);
    } kRows[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(Host());
        fs::remove(Aside());
        row.make(Host());
        const fs::file_type type = fs::symlink_status(Host()).type();
        LearnedRouteStore store;
        EXPECT_EQ(store.routes.Load(Path().c_str()), 0);
        EXPECT_EQ(store.routes.Count(), 0);
        EXPECT_FALSE(fs::exists(Aside())) << "nothing copied or moved aside";
        EXPECT_EQ(fs::symlink_status(Host()).type(), type);
    }
    fs::remove_all(Host());
}

TEST_F(LearnedRoutesFile, MissingFileLeavesTheTable)
{
    LearnedRouteStore store;
    CLearnedRoutes& t = store.routes;
    AddTrip(t, 1, 2, 7, 1);
    EXPECT_EQ(t.Load(Path().c_str()), 0);
    EXPECT_EQ(t.Count(), 1);
}

TEST_F(LearnedRoutesFile, FailedWriteKeepsTheFileOnTheCard)
{
    LearnedRouteStore store;
    CLearnedRoutes& t = store.routes;
    AddTrip(t, 1, 2, 7, 1);
    ASSERT_EQ(t.Save(Path().c_str()), 1);
    const Bytes before = Read(Host());
    // A folder that does not exist: nothing is written and nothing half-written remains.
    const std::u16string missing = Utf8ToUtf16((dir.path() / "nofolder" / "Korea.gsr").string());
    EXPECT_EQ(t.Save(missing.c_str()), 0);
    EXPECT_EQ(Read(Host()), before);
    std::size_t files = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(LearnedRoutesFile, RewriteLeavesOutTheListedRecords)
{
    LearnedRouteStore store;
    CLearnedRoutes& t = store.routes;
    for (int i = 0; i < 5; ++i)
        AddTrip(t, 45000000 + i * 10000, 13000000, 7, 1);
    const BYTE skip[] = {0, 2};
    ASSERT_EQ(t.Rewrite(Path().c_str(), skip, 2), 1);
    EXPECT_EQ(t.Count(), 5); // the table is not changed
    LearnedRouteStore back;
    ASSERT_EQ(back.routes.Load(Path().c_str()), 3);
    EXPECT_EQ(back.table[0].point[0].lon, 45010000);
    EXPECT_EQ(back.table[1].point[0].lon, 45030000);
    EXPECT_EQ(back.table[2].point[0].lon, 45040000);
}

TEST(LearnedRouteWords, TimeWordAndClass)
{
    DWORD w = 0xF8000000;
    SYSTEMTIME t = Local(7);
    t.wYear = 2009;
    ASSERT_EQ(MakeDepartureTimeWord(t, &w), 1);
    EXPECT_EQ((w >> 17) & 0x3FF, 9u);
    EXPECT_EQ(w & 0xF8000000, 0xF8000000u); // bits 27-31 kept
    EXPECT_EQ((w >> 13) & 0xF, 12u);
    EXPECT_EQ((w >> 8) & 0x1F, 8u);
    t.wYear = 2000;
    MakeDepartureTimeWord(t, &w);
    EXPECT_EQ((w >> 17) & 0x3FF, 0u);
    SYSTEMTIME none{};
    w = 5;
    EXPECT_EQ(MakeDepartureTimeWord(none, &w), 0);
    EXPECT_EQ(w, 5u);

    const struct {
        WORD hour;
        WORD dayOfWeek;
        int timeClass;
    } kRows[] = {{6, 1, 1}, {8, 5, 1}, {9, 3, 3}, {17, 2, 2}, {19, 4, 2}, {20, 4, 3}, {5, 1, 3}, {7, 0, 4}, {7, 6, 4}};
    for (const auto& row : kRows) {
        DWORD word = 0;
        MakeDepartureTimeWord(Local(row.hour, row.dayOfWeek), &word);
        EXPECT_EQ(LearnedTimeClass(word), row.timeClass) << row.hour << " " << row.dayOfWeek;
    }
    EXPECT_EQ(LearnedTimeClass(0), 4);
    EXPECT_TRUE(IsSameRouteKind(0x10C, 0x10C | 0x2 | 0x1000 | 0x4000));
    EXPECT_FALSE(IsSameRouteKind(0x10C, 0x108)); // bit 2
    EXPECT_FALSE(IsSameRouteKind(0x10C, 0x14C)); // toll field
    EXPECT_FALSE(IsSameRouteKind(0x10C, 0x50C)); // bits 10-11
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> Without(std::vector<int> v, int x)
{
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
    return v;
}

const LearnedRouteRecord* table_of(const LearnedRouteStore& store) { return store.table; }

class LearnedRoutesMerge : public LearnedRoutesFile {
protected:
    LearnedRouteStore store;
    CLearnedRoutes& t = store.routes;
    LearnedRouteRecord* table = store.table;
    ScriptedUi ui;
};

TEST_F(LearnedRoutesMerge, SameTripAndTimeAsksToReplace)
{
    AddTrip(t, 45700000, 13500000, 7, 1);
    t.Save(Path().c_str());
    const Bytes first = Read(Host());
    AddTrip(t, 45700999, 13500199, 8, 2); // within 999 and 199: the same trip, same class
    ui.answer = 2;
    t.MergeAndSave(Path().c_str(), ui);
    EXPECT_EQ(t.Count(), 1); // the new one dropped
    EXPECT_EQ(Read(Host()), first); // nothing written
    EXPECT_EQ(ui.log, std::vector<std::string>{"Ask 이전 학습경로를\n새로운 학습경로로 변경할까요? 0 1,2"});

    AddTrip(t, 45700999, 13500199, 8, 2);
    ui.answer = 1;
    ui.log.clear();
    t.MergeAndSave(Path().c_str(), ui);
    ASSERT_EQ(t.Count(), 1); // the old one removed
    EXPECT_EQ(table[0].PointCount(), 4);
    EXPECT_EQ(ui.log.back(), "Prompt CT00091");
    LearnedRouteStore back;
    EXPECT_EQ(back.routes.Load(Path().c_str()), 1);
}

TEST_F(LearnedRoutesMerge, ToleranceAndTimeClassKeepBothRecords)
{
    AddTrip(t, 45700000, 13500000, 7, 1);
    AddTrip(t, 45700000, 13500000, 18, 1); // evening: both stay, classes set
    t.MergeAndSave(Path().c_str(), ui);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(table[0].TimeClass(), 1);
    EXPECT_EQ(table[1].TimeClass(), 2);
    AddTrip(t, 45701000, 13500000, 7, 1); // 1000 away: another trip
    ui.log.clear();
    t.MergeAndSave(Path().c_str(), ui);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"Prompt CT00006", "Prompt CT00091"}));
    AddTrip(t, 45700000, 13500200, 7, 1); // latitude 200 away: another trip
    t.MergeAndSave(Path().c_str(), ui);
    EXPECT_EQ(t.Count(), 4);
}

// A full table (256 saved records of other trips, each its own time class) learns a trip like any
// other: the trip saved loses the oldest record and nothing else; a trip given up loses nothing.
// The file read back, record by record against the one read; a table of 255 beside it loses its
// oldest at the save (all 256 slots used then).
TEST_F(LearnedRoutesMerge, AFullTableLearnsATripAndLosesOnlyItsOldestRecord)
{
    // The saved table: trips 5000 apart in longitude, away from the trip driven now.
    auto saved = [this](int n) {
        LearnedRouteStore full;
        for (int i = 0; i < n; ++i)
            AddTrip(full.routes, 40000000 + i * 5000, 13000000, 7, 1);
        full.header.dwCount = full.count;
        ASSERT_EQ(full.routes.Save(Path().c_str()), 1);
    };
    enum Trip { kDeviated, kStraight, kTwoStarts, kSameAsRecord9 };
    const struct {
        const char* what;
        int records; // in the file before the trip
        Trip trip;
        int setting; // the learning setting
        int answer;  // to the questions
        std::vector<int> kept; // the records of the file before, in order, kept by the file after
        bool learned; // the trip's record last in the file
    } kRows[] = {
        {"256, learned", 256, kDeviated, 1, 1, Range(1, 255), true},
        {"256, asked and learned", 256, kDeviated, 2, 1, Range(1, 255), true},
        {"256, two records started, the second learned", 256, kTwoStarts, 1, 1, Range(1, 255), true},
        {"256, no deviation", 256, kStraight, 1, 1, Range(0, 255), false},
        {"256, learning off", 256, kDeviated, 0, 1, Range(0, 255), false},
        {"256, asked, no", 256, kDeviated, 2, 2, Range(0, 255), false},
        {"256, the same trip in the same class, replaced", 256, kSameAsRecord9, 1, 1, Without(Range(1, 255), 9),
         true},
        {"256, the same trip in the same class, kept", 256, kSameAsRecord9, 1, 2, Range(0, 255), false},
        {"255, learned", 255, kDeviated, 1, 1, Range(1, 254), true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove(Host());
        saved(row.records);
        const Bytes before = Read(Host());
        LearnedRouteStore store;
        ASSERT_EQ(store.routes.Load(Path().c_str()), row.records);
        ScriptedUi asked;
        asked.answer = row.answer;
        const LONG lon = row.trip == kSameAsRecord9 ? 40000000 + 9 * 5000 : 46000000;
        if (row.trip == kTwoStarts)
            AddTrip(store.routes, 46500000, 13000000, 7, 0); // a route chosen first, never left
        AddTrip(store.routes, lon, 13000000, 7, row.trip == kStraight ? 0 : 2);
        store.routes.FinishTrip(Path().c_str(), 1, row.setting, asked);

        // The table in memory is what the file holds.
        const Bytes after = Read(Host());
        ASSERT_GE(after.size(), kLearnedHeaderSize);
        const std::size_t n = (after.size() - kLearnedHeaderSize) / kLearnedRecordSize;
        EXPECT_EQ(GetLE32(after.data() + 8), n);
        ASSERT_EQ(n, row.kept.size() + (row.learned ? 1 : 0));
        ASSERT_EQ(store.routes.Count(), static_cast<int>(n));
        for (std::size_t i = 0; i < row.kept.size(); ++i) {
            const BYTE* was = before.data() + kLearnedHeaderSize + row.kept[i] * kLearnedRecordSize;
            const BYTE* now = after.data() + kLearnedHeaderSize + i * kLearnedRecordSize;
            EXPECT_TRUE(std::equal(was, was + kLearnedRecordSize, now)) << "record " << i;
            BYTE inMemory[kLearnedRecordSize];
            EncodeLearnedRecord(table_of(store)[i], inMemory);
            EXPECT_TRUE(std::equal(was, was + kLearnedRecordSize, inMemory)) << "record " << i << " in memory";
        }
        if (row.learned) {
            const LearnedRouteRecord& trip = table_of(store)[n - 1];
            EXPECT_EQ(trip.point[0].lon, lon);
            EXPECT_EQ(trip.PointCount(), 4);
            EXPECT_EQ(trip.bySaved & 1, 1);
            EXPECT_EQ(after[kLearnedHeaderSize + (n - 1) * kLearnedRecordSize + 4] & 0x1F, 4);
        } else {
            EXPECT_EQ(after, before) << "the file was written";
        }
        // The next trip on this table is told apart from nothing started.
        ScriptedUi next;
        AddTrip(store.routes, 47000000, 13000000, 7, 1);
        store.routes.FinishTrip(Path().c_str(), 1, 1, next);
        EXPECT_EQ(table_of(store)[store.routes.Count() - 1].point[0].lon, 47000000);
        EXPECT_EQ(table_of(store)[store.routes.Count() - 1].bySaved & 1, 1);
    }
}

TEST_F(LearnedRoutesMerge, EndOfATripBySetting)
{
    const struct {
        const char* what;
        int learn;
        int setting;
        int deviations;
        int answer;
        DWORD kindWord;
        int countAfter;
        bool written;
        std::vector<std::string> ui;
    } kRows[] = {
        {"no deviation is purged", 1, 1, 0, 1, 0x10C, 0, false, {}},
        {"automatic", 1, 1, 1, 1, 0x10C, 1, true,
         {"CloseMenus", "Prompt CT00006", "Prompt CT00091", "Ask 현재 경로를 학습하였습니다. 0 3,0"}},
        {"learning off", 1, 0, 1, 1, 0x10C, 0, false, {"CloseMenus"}},
        {"asked, yes", 1, 2, 1, 1, 0x10C, 1, true,
         {"CloseMenus", "Ask 현재 경로를\n학습하시겠습니까? 30000 1,2", "Prompt CT00006", "Prompt CT00091"}},
        {"asked, no answer", 1, 2, 1, -1, 0x10C, 0, false,
         {"CloseMenus", "Ask 현재 경로를\n학습하시겠습니까? 30000 1,2"}},
        {"not learning this trip", 0, 1, 1, 1, 0x10C, 0, false, {}},
        {"traffic route", 1, 1, 1, 1, 0x114, 0, false, {}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove(Host());
        LearnedRouteStore trip;
        CLearnedRoutes& table = trip.routes;
        ScriptedUi asked;
        asked.answer = row.answer;
        table.StartRecord({45700000, 13500000, 0}, {45705000, 13505000, 0}, {kOption.dwWord1, row.kindWord},
                          TimeWord(7));
        for (int i = 0; i < row.deviations; ++i)
            table.AddDeviation(45700100, 13500100, true);
        table.FinishTrip(Path().c_str(), row.learn, row.setting, asked);
        EXPECT_EQ(table.Count(), row.countAfter);
        EXPECT_EQ(fs::exists(Host()), row.written);
        EXPECT_EQ(asked.log, row.ui);
    }
}

// The owner's lock, recursive like route control's route-point lock.
struct OwnerLock : ILearnedTableLock {
    std::recursive_mutex mutex;
    void Lock() override { mutex.lock(); }
    void Unlock() override { mutex.unlock(); }
};

// The end of a trip asks without the owner's lock; what another thread does to the table while
// the driver thinks is not overwritten by the answer.
TEST_F(LearnedRoutesMerge, TheDriverIsAskedWithoutTheLockAndTheAnswerMeetsTheTableAsItIsThen)
{
    enum Meanwhile { kNothing, kNewTrip, kOlderRemoved };
    const struct {
        const char* what;
        int setting;
        Meanwhile meanwhile;
        int countAfter;
        bool written;
        int asks;
    } kRows[] = {
        {"asked, yes, replacing the older record", 2, kNothing, 1, true, 2},
        {"automatic, replacing the older record", 1, kNothing, 1, true, 2},
        {"a new trip started during the question", 2, kNewTrip, 3, false, 1},
        {"the older record removed during the question", 1, kOlderRemoved, 1, false, 2},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove(Host());
        OwnerLock lock;
        LearnedRouteStore store;
        CLearnedRoutes table(store.header, store.table, store.count, store.aside, &lock);
        AddTrip(table, 45700000, 13500000, 7, 1);
        store.header.dwCount = 1;
        AddTrip(table, 45700000, 13500000, 7, 1);
        ScriptedUi ui;
        std::vector<bool> lockFree;
        ui.whileAsked = [&] {
            lockFree.push_back(std::async(std::launch::async, [&] {
                                   if (!lock.mutex.try_lock())
                                       return false;
                                   if (row.meanwhile == kNewTrip && lockFree.empty())
                                       AddTrip(table, 46000000, 14000000, 18, 0);
                                   if (row.meanwhile == kOlderRemoved && lockFree.empty())
                                       table.Remove(0);
                                   lock.mutex.unlock();
                                   return true;
                               }).get());
        };
        table.FinishTrip(Path().c_str(), 1, row.setting, ui);
        EXPECT_EQ(lockFree, std::vector<bool>(row.asks, true));
        EXPECT_EQ(table.Count(), row.countAfter);
        EXPECT_EQ(fs::exists(Host()), row.written);
    }
}

}  // namespace
