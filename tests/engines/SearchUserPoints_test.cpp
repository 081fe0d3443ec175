// The user-point store of the search stand-in: one file per group in the MyPoint folder, the two
// reserved groups, ids unique per group, the 2000-point limit, the split of the older single-file
// store and starting list into group files, the special places of "기본", the group operations
// and the points' memo and picture blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "UserPointStore.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "platform/Text.h"
#include "platform/SyncOps.h"
#include "support/StandInModules.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace search_user_points_test {

namespace {

namespace fs = std::filesystem;

struct Point {
    std::u16string group;
    std::uint32_t id;
    std::uint8_t symbol;
    std::u16string name;
};

SearchItemRecord Record(std::uint8_t symbol, const std::u16string& name, std::uint32_t id = 0)
{
    SearchItemRecord r{};
    InitSearchItem(&r);
    std::memcpy(r.bytes, &id, 4);
    const std::int32_t lon = 45703412, lat = 13510565;
    std::memcpy(r.bytes + 4, &lon, 4);
    std::memcpy(r.bytes + 8, &lat, 4);
    r.bytes[12] = symbol;
    std::memcpy(r.bytes + 44, name.data(), std::min<std::size_t>(name.size(), 32) * 2);
    return r;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SearchUserPoints : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(m.m_hUserData, 0u);
    }
    fs::path Folder() const { return root.UserData("MyPoint"); }
    fs::path GroupFile(const std::u16string& group) const { return Folder() / (Utf16ToUtf8(group) + ".mgf"); }
    // The points of a group file as written: id, symbol and name of each 108-byte record.
    std::vector<Point> FilePoints(const std::u16string& group) const
    {
        DemoFile f;
        EXPECT_EQ(f.Load(GroupFile(group).string(), "UPG1"), DEMO_OK) << Utf16ToUtf8(group);
        std::vector<Point> out;
        const DemoFile::Section* section = f.Find("UPNT");
        if (!section)
            return out;
        EXPECT_EQ(section->recordSize, 108u);
        for (std::uint32_t i = 0; i < section->count; ++i)
            out.push_back(Decode(group, f.Record("UPNT", i)));
        return out;
    }
    static Point Decode(const std::u16string& group, const std::uint8_t* bytes)
    {
        Point p{group, 0, bytes[12], {}};
        std::memcpy(&p.id, bytes, 4);
        char16_t name[33] = {};
        std::memcpy(name, bytes + 44, 64);
        p.name = name;
        return p;
    }
    // What a list opened by the handle reads: symbol and name of each point.
    std::vector<Point> Listed(int count)
    {
        std::vector<Point> out;
        for (int i = 0; i < count; ++i) {
            SearchItemRecord r{};
            EXPECT_EQ(s->UserPointListGetItem(m.m_hUserData, &r), 1);
            out.push_back(Decode(u"", r.bytes));
            s->UserPointListNext(m.m_hUserData);
        }
        s->UserPointListClose(m.m_hUserData);
        return out;
    }
    std::vector<std::u16string> Names(const std::vector<Point>& points)
    {
        std::vector<std::u16string> out;
        for (const Point& p : points)
            out.push_back(p.name);
        return out;
    }
    // An older single-file store: "UPT1", count, then per point group [16] and 108 bytes.
    void WriteSingleFileStore(const std::vector<std::pair<std::u16string, SearchItemRecord>>& points)
    {
        std::vector<std::uint8_t> bytes = {'U', 'P', 'T', '1'};
        const auto count = static_cast<std::uint32_t>(points.size());
        bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&count),
                     reinterpret_cast<const std::uint8_t*>(&count) + 4);
        for (const auto& [group, record] : points) {
            std::uint8_t entry[140] = {};
            std::memcpy(entry, group.data(), std::min<std::size_t>(group.size(), 15) * 2);
            std::memcpy(entry + 32, record.bytes, 108);
            bytes.insert(bytes.end(), entry, entry + sizeof entry);
        }
        std::ofstream(Folder() / "UserPoint.mgf", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A group file of n points named by their number, written directly.
    void WriteGroupFile(const std::u16string& group, int n)
    {
        std::vector<std::uint8_t> records;
        for (int i = 0; i < n; ++i) {
            const SearchItemRecord r = Record(3, Utf8ToUtf16(std::to_string(i)), static_cast<std::uint32_t>(i + 1));
            records.insert(records.end(), r.bytes, r.bytes + 108);
        }
        DemoWriter w("UPG1", kDemoDataVersion);
        w.Add("UPNT", 108, records.data(), static_cast<std::uint32_t>(n));
        const auto bytes = w.Finish();
        std::ofstream(GroupFile(group), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The MyPoint folder as the store names it.
    std::u16string StoreFolder() const { return std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint"; }
    // The folder emptied, then 기본: 도서관 식당 and 여행: 해변 added through a store.
    void LayThreePoints()
    {
        for (const auto& e : fs::directory_iterator(Folder()))
            fs::remove_all(e.path());
        UserPointStore store(StoreFolder());
        store.Load();
        const SearchItemRecord a = Record(5, u"도서관"), b = Record(6, u"식당"), c = Record(7, u"해변");
        ASSERT_EQ(store.Add(u"기본", a.bytes), 1u);
        ASSERT_EQ(store.Add(u"기본", b.bytes), 2u);
        ASSERT_EQ(store.Add(u"여행", c.bytes), 1u);
    }
    // Each group's point names after a load ("기본: 도서관 식당").
    std::vector<std::string> LoadedGroups() const
    {
        UserPointStore store(StoreFolder());
        store.Load();
        std::vector<std::string> groups;
        for (const std::u16string& g : store.Groups()) {
            std::string line = Utf16ToUtf8(g) + ":";
            for (const auto& p : store.Points())
                if (p.group == g)
                    line += " " + Utf16ToUtf8(Decode(g, p.bytes).name);
            groups.push_back(line);
        }
        return groups;
    }

    // The changes of two files made over LayThreePoints(): the groups before and after.
    struct TwoFileChange {
        const char* change;
        std::function<bool(UserPointStore&)> make;
        std::vector<std::string> before, after;
    };
    static std::vector<TwoFileChange> TwoFileChanges()
    {
        return {
            {"a move",
             [](UserPointStore& store) {
                 const SearchItemRecord moved = Record(5, u"도서관");
                 return store.MovePoint(u"기본", 1, u"여행", moved.bytes, nullptr) == 2;
             },
             {"기본: 도서관 식당", "사용자카메라:", "여행: 해변"},
             {"기본: 식당", "사용자카메라:", "여행: 해변 도서관"}},
            {"a rename", [](UserPointStore& store) { return store.RenameGroup(u"여행", u"가족"); },
             {"기본: 도서관 식당", "사용자카메라:", "여행: 해변"},
             {"기본: 도서관 식당", "사용자카메라:", "가족: 해변"}},
        };
    }

    ISearch* s = nullptr;
};

// Opening made the two reserved groups; points go to their group's file with ids counting up per
// group; a special name files the point in "기본" with its symbol; names that cannot be a file
// name are refused and leave no file behind.
TEST_F(SearchUserPoints, PointsAreFiledOnePerGroupWithIdsOfTheirGroup)
{
    EXPECT_TRUE(FilePoints(u"기본").empty());
    EXPECT_TRUE(FilePoints(u"사용자카메라").empty());

    const SearchItemRecord a = Record(5, u"식당"), b = Record(7, u"서점"), home = Record(0, u"우리집");
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &a), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"가족", &b), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &b), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &home), 1);
    const std::vector<Point> basic = FilePoints(u"기본");
    ASSERT_EQ(basic.size(), 3u);
    EXPECT_EQ(basic[0].id, 1u);
    EXPECT_EQ(basic[1].id, 2u);
    EXPECT_EQ(basic[2].id, 3u);
    EXPECT_EQ(basic[2].symbol, 0) << "the home place carries symbol 0";
    const std::vector<Point> family = FilePoints(u"가족");
    ASSERT_EQ(family.size(), 1u);
    EXPECT_EQ(family[0].id, 1u) << "ids count per group";
    EXPECT_EQ(family[0].name, u"서점");

    // A group named like a special place is a group like any other: its point stays in it with the
    // symbol it was given, and "기본" gets no second company.
    const SearchItemRecord desk = Record(12, u"내 자리");
    ASSERT_EQ(s->UserPointAddGroup(m.m_hUserData, u"회사"), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"회사", &desk), 1);
    const DWORD fresh = s->OpenUserPointDb((std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint").c_str());
    ASSERT_NE(fresh, 0u);
    s->UserPointOpenGroup(fresh, u"회사", 1);
    EXPECT_EQ(s->UserPointListCount(fresh), 1);
    s->UserPointListClose(fresh);
    s->CloseUserPointDb(fresh);
    const std::vector<Point> company = FilePoints(u"회사");
    ASSERT_EQ(company.size(), 1u);
    EXPECT_EQ(company[0].name, u"내 자리");
    EXPECT_EQ(company[0].symbol, 12);
    EXPECT_EQ(FilePoints(u"기본").size(), 3u);
    EXPECT_TRUE(fs::remove(GroupFile(u"회사")));

    for (const char16_t* bad : {u"", u"a/b", u"아:", u"이름이열여섯글자인아주긴그룹이름입니", u".."}) {
        EXPECT_EQ(s->UserPointAdd(m.m_hUserData, bad, &a), 0) << Utf16ToUtf8(bad);
    }
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(Folder()))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"가족.mgf", "기본.mgf", "사용자카메라.mgf"}));

    // All points: "기본" first, "사용자카메라" next, the others by name.
    const SearchItemRecord camera = Record(38, u"카메라");
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"사용자카메라", &camera), 1);
    const int n = s->UserPointOpenList(m.m_hUserData, 0);
    EXPECT_EQ(Names(Listed(n)), (std::vector<std::u16string>{u"식당", u"서점", u"우리집", u"카메라", u"서점"}));
}

// The store holds 2000 points over all its groups; the 2001st is refused and changes no file.
TEST_F(SearchUserPoints, TheStoreHoldsTwoThousandPoints)
{
    WriteGroupFile(u"가족", 1999);
    const SearchItemRecord r = Record(4, u"마지막");
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &r), 1);
    EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 2000);
    s->UserPointListClose(m.m_hUserData);
    const auto before = ReadAll(GroupFile(u"기본"));
    EXPECT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &r), 0);
    EXPECT_EQ(s->UserPointAdd(m.m_hUserData, u"새그룹", &r), 0);
    EXPECT_EQ(ReadAll(GroupFile(u"기본")), before);
    EXPECT_FALSE(fs::exists(GroupFile(u"새그룹")));
}

// The older single-file store is split into group files on the first opening and kept as
// "UserPoint.mgf.old": the registered places become points of "기본" with their symbols, points of
// groups without a usable file name go to "기본", clashing ids are renumbered, no point is lost,
// and a second opening changes nothing.
TEST_F(SearchUserPoints, TheSingleFileStoreIsSplitIntoGroupFiles)
{
    WriteGroupFile(u"가족", 1); // a group that already has a file keeps its point ("0", id 1)
    WriteSingleFileStore({
        {u"우리집", Record(9, u"우리집", 4)},
        {u"회사", Record(9, u"회사")},
        {u"관심지", Record(3, u"관심지")},
        {u"사용자카메라", Record(38, u"카메라")},
        {u"가족", Record(6, u"할머니댁", 1)},
        {u"", Record(7, u"무명")},
        {u"a/b", Record(8, u"빗금")},
    });
    const auto single = ReadAll(Folder() / "UserPoint.mgf");
    ASSERT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 8);
    s->UserPointListClose(m.m_hUserData);

    EXPECT_FALSE(fs::exists(Folder() / "UserPoint.mgf"));
    EXPECT_EQ(ReadAll(Folder() / "UserPoint.mgf.old"), single);
    const std::vector<Point> basic = FilePoints(u"기본");
    ASSERT_EQ(basic.size(), 5u);
    const struct {
        std::u16string name;
        std::uint8_t symbol;
        std::uint32_t id;
    } kBasic[] = {{u"우리집", 0, 4}, {u"회사", 1, 5}, {u"관심지", 2, 6}, {u"무명", 7, 7}, {u"빗금", 8, 8}};
    for (std::size_t i = 0; i < basic.size(); ++i) {
        EXPECT_EQ(basic[i].name, kBasic[i].name);
        EXPECT_EQ(basic[i].symbol, kBasic[i].symbol) << Utf16ToUtf8(kBasic[i].name);
        EXPECT_EQ(basic[i].id, kBasic[i].id) << Utf16ToUtf8(kBasic[i].name);
    }
    const std::vector<Point> family = FilePoints(u"가족");
    ASSERT_EQ(family.size(), 2u);
    EXPECT_EQ(family[1].name, u"할머니댁");
    EXPECT_EQ(family[1].id, 2u) << "the clashing id 1 was renumbered";
    ASSERT_EQ(FilePoints(u"사용자카메라").size(), 1u);

    std::vector<std::vector<std::uint8_t>> files;
    for (const char16_t* g : {u"기본", u"가족", u"사용자카메라"})
        files.push_back(ReadAll(GroupFile(g)));
    ASSERT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 8) << "a second opening splits nothing again";
    s->UserPointListClose(m.m_hUserData);
    const DWORD again = s->OpenUserPointDb((std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint").c_str());
    ASSERT_NE(again, 0u);
    s->CloseUserPointDb(again);
    std::vector<std::vector<std::uint8_t>> after;
    for (const char16_t* g : {u"기본", u"가족", u"사용자카메라"})
        after.push_back(ReadAll(GroupFile(g)));
    EXPECT_EQ(after, files);
}

// A split that cannot write one group file (marked read-only, as a full card refuses it too) after
// it wrote another changes nothing, however often the store is loaded: the group written first
// gets its bytes back, the other groups' files keep theirs and the older store stays to be split
// later; once the file can be written the split completes with every point once. A group file
// that cannot be read back (a folder in its place) stops the split before anything is written. A
// split that would pass 2000 points is not made, and no group file is set aside for it.
TEST_F(SearchUserPoints, ASplitCompletesWholeOrChangesNothing)
{
    WriteGroupFile(u"여행", 1);
    WriteGroupFile(u"막힘", 1);
    WriteSingleFileStore({
        {u"여행", Record(5, u"남산타워 전망대")},
        {u"막힘", Record(6, u"막다른 길")},
        {u"여행", Record(7, u"한강 공원")},
    });
    // 여행 is written first (its point comes first), then 막힘 is refused.
    fs::permissions(GroupFile(u"막힘"), fs::perms::owner_write, fs::perm_options::remove);
    const auto travel = ReadAll(GroupFile(u"여행"));
    const auto blocked = ReadAll(GroupFile(u"막힘"));
    const auto single = ReadAll(Folder() / "UserPoint.mgf");
    auto unchanged = [&](int points) {
        for (int load = 0; load < 3; ++load) {
            SCOPED_TRACE(load);
            EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), points) << "only the points of the group files";
            s->UserPointListClose(m.m_hUserData);
            EXPECT_EQ(ReadAll(GroupFile(u"여행")), travel);
            EXPECT_EQ(ReadAll(Folder() / "UserPoint.mgf"), single);
            EXPECT_FALSE(fs::exists(Folder() / "UserPoint.mgf.old"));
        }
    };
    unchanged(2);
    EXPECT_EQ(ReadAll(GroupFile(u"막힘")), blocked);
    const DWORD fresh = s->OpenUserPointDb((std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint").c_str());
    ASSERT_NE(fresh, 0u);
    EXPECT_EQ(s->UserPointOpenList(fresh, 0), 2);
    s->CloseUserPointDb(fresh);

    // A folder in 막힘's place: nothing is written at all.
    fs::remove(GroupFile(u"막힘"));
    fs::create_directory(GroupFile(u"막힘"));
    unchanged(1);

    fs::remove(GroupFile(u"막힘"));
    ASSERT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 4);
    s->UserPointListClose(m.m_hUserData);
    EXPECT_EQ(Names(FilePoints(u"여행")), (std::vector<std::u16string>{u"0", u"남산타워 전망대", u"한강 공원"}));
    EXPECT_EQ(Names(FilePoints(u"막힘")), std::vector<std::u16string>{u"막다른 길"});
    EXPECT_EQ(ReadAll(Folder() / "UserPoint.mgf.old"), single);

    // A half-made split (the points of 여행 written, the store not set aside) is completed without
    // a second copy of what was written.
    fs::rename(Folder() / "UserPoint.mgf.old", Folder() / "UserPoint.mgf");
    ASSERT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 4);
    s->UserPointListClose(m.m_hUserData);
    EXPECT_EQ(Names(FilePoints(u"여행")), (std::vector<std::u16string>{u"0", u"남산타워 전망대", u"한강 공원"}));
    EXPECT_EQ(FilePoints(u"막힘").size(), 1u);

    // 1999 points in 가족: the three older points would make 2002.
    WriteGroupFile(u"가족", 1999);
    fs::remove(GroupFile(u"여행"));
    fs::remove(GroupFile(u"막힘"));
    fs::rename(Folder() / "UserPoint.mgf.old", Folder() / "UserPoint.mgf");
    const auto family = ReadAll(GroupFile(u"가족"));
    EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 1999);
    s->UserPointListClose(m.m_hUserData);
    EXPECT_EQ(ReadAll(GroupFile(u"가족")), family);
    EXPECT_FALSE(fs::exists(GroupFile(u"여행")));
    EXPECT_TRUE(fs::exists(Folder() / "UserPoint.mgf"));
    for (const auto& e : fs::directory_iterator(Folder()))
        EXPECT_NE(e.path().extension(), ".bad") << e.path();
}

// The starting list MyPoint.dat is split like the older store and kept as "MyPoint.dat.old".
TEST_F(SearchUserPoints, TheStartingListIsSplitOnce)
{
    DemoWriter w("UPT1", kDemoDataVersion);
    std::vector<DemoUserPoint> points(2);
    std::memcpy(points[0].group, u"관심지", 6);
    std::memcpy(points[0].name, u"공원", 4);
    points[0].kind = 9;
    std::memcpy(points[1].group, u"친구", 4);
    std::memcpy(points[1].name, u"민수네", 6);
    points[1].kind = 4;
    w.Add("UPNT", points);
    const auto bytes = w.Finish();
    std::ofstream(Folder() / "MyPoint.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 2);
    s->UserPointListClose(m.m_hUserData);
    EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 2);
    s->UserPointListClose(m.m_hUserData);
    EXPECT_TRUE(fs::exists(Folder() / "MyPoint.dat.old"));
    ASSERT_EQ(FilePoints(u"기본").size(), 1u);
    EXPECT_EQ(FilePoints(u"기본")[0].symbol, 2);
    EXPECT_EQ(FilePoints(u"친구").size(), 1u);
}

// "UserPoint" is the older store's own file name: a group of that name would be written over it
// and never read back as a group, so it is no group name. An older store's point filed under it
// goes to "기본" like any point of a group without a usable name, and nothing of it is lost.
TEST_F(SearchUserPoints, TheOlderStoresFileNameIsNoGroup)
{
    const DWORD h = m.m_hUserData;
    const SearchItemRecord a = Record(5, u"해변");
    EXPECT_EQ(s->UserPointAddGroup(h, u"UserPoint"), 0);
    EXPECT_EQ(s->UserPointAdd(h, u"UserPoint", &a), 0u);
    ASSERT_EQ(s->UserPointAddGroup(h, u"여행"), 1);
    EXPECT_EQ(s->UserPointRenameGroup(h, u"여행", u"UserPoint"), 0);
    EXPECT_FALSE(fs::exists(Folder() / "UserPoint.mgf"));

    WriteSingleFileStore({{u"UserPoint", Record(6, u"할머니댁")}, {u"여행", Record(7, u"한강 공원")}});
    const auto single = ReadAll(Folder() / "UserPoint.mgf");
    ASSERT_EQ(s->UserPointOpenList(h, 0), 2);
    s->UserPointListClose(h);
    EXPECT_EQ(ReadAll(Folder() / "UserPoint.mgf.old"), single);
    EXPECT_EQ(Names(FilePoints(u"기본")), std::vector<std::u16string>{u"할머니댁"});
    EXPECT_EQ(Names(FilePoints(u"여행")), std::vector<std::u16string>{u"한강 공원"});
    const DWORD fresh = s->OpenUserPointDb((std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint").c_str());
    ASSERT_NE(fresh, 0u);
    EXPECT_EQ(s->UserPointOpenList(fresh, 0), 2) << "both points again after a new load";
    s->CloseUserPointDb(fresh);
}

// UserPointOpenSpecial: a special name lists the points of "기본" so named or carrying its symbol
// (never those of other groups); any other name lists that group.
TEST_F(SearchUserPoints, SpecialPlacesAreFoundByNameOrSymbol)
{
    WriteSingleFileStore({
        {u"기본", Record(1, u"사무실")},   // symbol 1: the company by symbol
        {u"기본", Record(12, u"회사")},    // the company by name
        {u"가족", Record(1, u"삼촌회사")}, // symbol 1 in another group
        {u"가족", Record(2, u"관심지")},
    });
    const struct {
        const char16_t* name;
        std::vector<std::u16string> listed;
    } kCases[] = {
        {u"회사", {u"사무실", u"회사"}},
        {u"관심지", {}},
        {u"우리집", {}},
        {u"가족", {u"삼촌회사", u"관심지"}},
        {u"없는그룹", {}},
    };
    for (const auto& c : kCases) {
        const int n = s->UserPointOpenSpecial(m.m_hUserData, c.name, 1, 255);
        EXPECT_EQ(s->UserPointListCount(m.m_hUserData), n);
        EXPECT_EQ(Names(Listed(n)), c.listed) << Utf16ToUtf8(c.name);
    }
}

// Files that cannot be read lose nothing: a damaged group file is kept aside and its group starts
// empty, the other groups stay; a damaged older store stays where it is.
TEST_F(SearchUserPoints, DamagedFilesAreKept)
{
    const SearchItemRecord a = Record(5, u"식당");
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"가족", &a), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &a), 1);
    auto bytes = ReadAll(GroupFile(u"가족"));
    bytes.back() ^= 0xFF; // the checksum no longer matches
    std::ofstream(GroupFile(u"가족"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::vector<std::uint8_t> single = {'U', 'P', 'T', '1', 9, 0, 0, 0, 1, 2, 3};
    std::ofstream(Folder() / "UserPoint.mgf", std::ios::binary)
        .write(reinterpret_cast<const char*>(single.data()), static_cast<std::streamsize>(single.size()));

    EXPECT_EQ(Names(Listed(s->UserPointOpenList(m.m_hUserData, 0))), (std::vector<std::u16string>{u"식당"}));
    EXPECT_EQ(ReadAll(fs::path(GroupFile(u"가족").string() + ".bad")), bytes);
    EXPECT_EQ(ReadAll(Folder() / "UserPoint.mgf"), single);
    EXPECT_FALSE(fs::exists(Folder() / "UserPoint.mgf.old"));
}

// The group operations and the points' blocks (the point screens' side of the store).
using SearchUserPointsTest = SearchUserPoints;

std::vector<std::string> FolderFiles(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// A group file that is there but cannot be read at all (a FIFO, a socket, a link loop, a link to
// the endless /dev/zero, a file whose reads fail) may still hold points: it is never written over,
// not even for a reserved group. The group is not listed, a point added to it, a group made or renamed
// under its name are refused, and the file stays as it was; the other groups go on.
TEST_F(SearchUserPoints, AGroupThatCannotBeReadIsNeverWrittenOver)
{
    const DWORD h = m.m_hUserData;
    const SearchItemRecord a = Record(5, u"식당");
    ASSERT_EQ(s->UserPointAdd(h, u"여행", &a), 1);
    const auto travel = ReadAll(GroupFile(u"여행"));
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
    } kKinds[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"socket",
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             ASSERT_LT(p.string().size(), sizeof addr.sun_path);
             std::strcpy(addr.sun_path, p.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
         }},
        {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        // A file as a worn card gives it: a regular file whose reads fail (the reading process's
        // own memory at address 0, which answers EIO). The storage would replace it like any
        // file: only the store's list of the groups it could not read keeps it.
        {"file whose reads fail", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }},
    };
    for (const char16_t* group : {u"기본", u"사용자카메라", u"가족"}) {
        for (const auto& kind : kKinds) {
            SCOPED_TRACE(Utf16ToUtf8(group) + " as a " + kind.kind);
            const fs::path file = GroupFile(group);
            fs::remove(file);
            ASSERT_NO_FATAL_FAILURE(kind.make(file));
            const fs::file_type type = fs::symlink_status(file).type();
            const fs::path target = fs::is_symlink(fs::symlink_status(file)) ? fs::read_symlink(file) : fs::path();

            EXPECT_EQ(Names(Listed(s->UserPointOpenList(h, 0))), std::vector<std::u16string>{u"식당"});
            EXPECT_EQ(s->UserPointAdd(h, group, &a), 0);
            EXPECT_EQ(s->UserPointAddGroup(h, group), 0);
            EXPECT_EQ(s->UserPointRenameGroup(h, u"여행", group), 0);
            EXPECT_EQ(s->UserPointDeleteGroup(h, group), 0);
            EXPECT_EQ(s->UserPointAdd(h, u"여행", &a), 1) << "the other groups go on";
            ASSERT_EQ(s->UserPointDeletePoint(h, u"여행", 2), 1);

            EXPECT_EQ(fs::symlink_status(file).type(), type);
            if (!target.empty()) {
                EXPECT_EQ(fs::read_symlink(file), target);
            }
            EXPECT_EQ(ReadAll(GroupFile(u"여행")), travel);
            for (const auto& e : fs::directory_iterator(Folder()))
                EXPECT_EQ(e.path().string().find(".bad"), std::string::npos) << e.path();
            fs::remove(file);
        }
        // The reserved group is made again once its place is free.
        EXPECT_EQ(Names(Listed(s->UserPointOpenList(h, 0))), std::vector<std::u16string>{u"식당"});
    }
}

// A point moved to another group and a group renamed change two files: a power cut at any step of
// the writing (the process stops dead before that call to the storage) leaves, after the next
// load, the change made whole or not at all: the point in one group only, the group under one
// name only, no point lost, nothing of the change's own left behind.
TEST_F(SearchUserPoints, AMoveOrARenameCutAnywhereIsWholeOrNotMade)
{
    // Stops the process dead at the storage call numbered cut (from 0): a power cut there.
    class CuttingSyncOps : public SyncOps {
    public:
        explicit CuttingSyncOps(int cut) : m_cut(cut) { SyncOps::Use(this); }
        ~CuttingSyncOps() override { SyncOps::Use(nullptr); }
        int SyncFile(int fd, const std::string& path) override { return Step() ? SyncOps::SyncFile(fd, path) : 0; }
        int Rename(const std::string& from, const std::string& to) override { return Step() ? SyncOps::Rename(from, to) : 0; }
        int SyncFolder(const std::string& folder) override { return Step() ? SyncOps::SyncFolder(folder) : 0; }

    private:
        bool Step()
        {
            if (m_calls++ == m_cut)
                ::_exit(0);
            return true;
        }
        int m_cut;
        int m_calls = 0;
    };
    const std::u16string folder = StoreFolder();
    for (const TwoFileChange& change : TwoFileChanges()) {
        bool completed = false;
        int cuts = 0;
        for (int cut = 0; !completed && cut < 100; ++cut) {
            SCOPED_TRACE(std::string(change.change) + " cut at storage call " + std::to_string(cut));
            ASSERT_NO_FATAL_FAILURE(LayThreePoints());
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                UserPointStore store(folder);
                store.Load();
                CuttingSyncOps cutting(cut);
                ::_exit(change.make(store) ? 1 : 2);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 2) << "the change was refused";
            completed = WEXITSTATUS(status) == 1;
            cuts += !completed;
            const std::vector<std::string> groups = LoadedGroups(), files = FolderFiles(Folder());
            EXPECT_TRUE(groups == change.before || groups == change.after) << ::testing::PrintToString(groups);
            if (completed) {
                EXPECT_EQ(groups, change.after);
            }
            // (A dead writer's temporary file is its own, removed at the next start.)
            for (const std::string& file : files)
                if (file.find(".tmp-") == std::string::npos) {
                    EXPECT_EQ(file.substr(file.size() - 4), ".mgf") << "left behind: " << file;
                }
        }
        EXPECT_TRUE(completed);
        EXPECT_GE(cuts, 5) << "each file's writing and the journal's were cut";
    }
}


// The journal of a move or a rename is acted on only as the store wrote it. One cut after its first
// step, with a step more or with a group's name changed (a worn card) would make half the change or
// remove a group's points; it is left as it is, said in the log, and nothing in the folder is
// written while it stays: no point added, changed, moved or deleted, no group made, renamed or
// deleted, no damaged group kept aside. The journal as written finishes the change.
TEST_F(SearchUserPoints, AJournalThatIsNotAsWrittenIsNeverActedOn)
{
    // Stops the process dead once the journal is in place, before any step of it is made.
    class StopAtTheJournal : public SyncOps {
    public:
        StopAtTheJournal() { SyncOps::Use(this); }
        ~StopAtTheJournal() override { SyncOps::Use(nullptr); }
        int Rename(const std::string& from, const std::string& to) override
        {
            const int result = SyncOps::Rename(from, to);
            if (to.ends_with("MyPoint.mgj"))
                ::_exit(0);
            return result;
        }
    };
    using Bytes = std::vector<std::uint8_t>;
    const struct {
        const char* damage;
        std::function<void(Bytes&)> make;
    } kDamages[] = {
        {"as written", [](Bytes&) {}},
        {"cut after its first step", [](Bytes& j) { j.resize(8 + 2 * static_cast<std::size_t>(j[6] | j[7] << 8)); }},
        {"its first group's name changed", [](Bytes& j) { j[8] ^= 1; }},
        {"a step more: remove 기본", [](Bytes& j) {
             const std::u16string name = u"기본";
             j.insert(j.end(), {2, 0, 2, 0});
             for (char16_t c : name)
                 j.insert(j.end(), {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)});
         }},
    };
    const fs::path journal = Folder() / "MyPoint.mgj";
    auto contents = [&] {
        std::vector<std::pair<std::string, Bytes>> files;
        for (const std::string& name : FolderFiles(Folder()))
            files.emplace_back(name, ReadAll(Folder() / name));
        return files;
    };
    ::setenv("NAV_DEBUG_STDERR", "1", 1);
    DebugLogConfig::ReloadEnvironment();
    for (const TwoFileChange& change : TwoFileChanges()) {
        for (const auto& damage : kDamages) {
            SCOPED_TRACE(std::string(change.change) + ", its journal " + damage.damage);
            ASSERT_NO_FATAL_FAILURE(LayThreePoints());
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                UserPointStore store(StoreFolder());
                store.Load();
                StopAtTheJournal stop;
                change.make(store);
                ::_exit(2);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the journal was not written";
            Bytes bytes = ReadAll(journal);
            ASSERT_GT(bytes.size(), 8u);
            damage.make(bytes);
            std::ofstream(journal, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (std::string(damage.damage) == "as written") {
                EXPECT_EQ(LoadedGroups(), change.after);
                EXPECT_EQ(FolderFiles(Folder()).size(), 3u) << ::testing::PrintToString(FolderFiles(Folder()));
                continue;
            }
            // A damaged group beside it: kept aside at any other load, left as it is here.
            std::ofstream(Folder() / "동창.mgf", std::ios::binary) << "UPG1 cut";
            const auto before = contents();
            ::testing::internal::CaptureStderr();
            UserPointStore store(StoreFolder());
            store.Load();
            const SearchItemRecord added = Record(5, u"공원");
            // Every write the store has, each refused while the journal stays.
            const struct {
                const char* write;
                std::function<bool()> made;
            } kWrites[] = {
                {"a point added", [&] { return store.Add(u"기본", added.bytes) != 0; }},
                {"a point added to a new group", [&] { return store.Add(u"친구", added.bytes) != 0; }},
                {"a group made", [&] { return store.AddGroup(u"친구"); }},
                {"a group renamed", [&] { return store.RenameGroup(u"여행", u"휴가"); }},
                {"a group deleted", [&] { return store.DeleteGroup(u"여행"); }},
                {"a point moved", [&] { return store.MovePoint(u"기본", 2, u"여행", added.bytes, nullptr) != 0; }},
                {"a point changed", [&] { return store.UpdatePoint(u"기본", 2, added.bytes, nullptr); }},
                {"a point deleted", [&] { return store.DeletePoint(u"기본", 2); }},
            };
            for (const auto& write : kWrites)
                EXPECT_FALSE(write.made()) << write.write;
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("MyPoint.mgj cannot be read: left as it is, no group is written"), std::string::npos) << log;
            EXPECT_TRUE(contents() == before) << "the folder was written";
            EXPECT_FALSE(fs::exists(Folder() / "동창.mgf.bad"));
            fs::remove(Folder() / "동창.mgf");
        }
    }
    ::unsetenv("NAV_DEBUG_STDERR");
    DebugLogConfig::ReloadEnvironment();
}


// Groups are made, renamed and deleted as files; the reserved two and existing names are never
// made, renamed or deleted, and a rename keeps the group's points and ids.
TEST_F(SearchUserPointsTest, GroupsAreMadeRenamedAndDeletedAsFiles)
{
    const DWORD h = m.m_hUserData;
    const SearchItemRecord a = Record(5, u"해변");
    const struct {
        const char* step;
        std::function<int()> call;
        int result;
    } kSteps[] = {
        {"add 여행", [&] { return s->UserPointAddGroup(h, u"여행"); }, 1},
        {"add 여행 again", [&] { return s->UserPointAddGroup(h, u"여행"); }, 0},
        {"add 기본", [&] { return s->UserPointAddGroup(h, u"기본"); }, 0},
        {"add a bad name", [&] { return s->UserPointAddGroup(h, u"a*b"); }, 0},
        {"add a point", [&] { return s->UserPointAdd(h, u"여행", &a); }, 1},
        {"rename to 휴가", [&] { return s->UserPointRenameGroup(h, u"여행", u"휴가"); }, 1},
        {"rename to 기본", [&] { return s->UserPointRenameGroup(h, u"휴가", u"기본"); }, 0},
        {"rename 기본", [&] { return s->UserPointRenameGroup(h, u"기본", u"보통"); }, 0},
        {"rename 사용자카메라", [&] { return s->UserPointRenameGroup(h, u"사용자카메라", u"카메라"); }, 0},
        {"rename a missing group", [&] { return s->UserPointRenameGroup(h, u"없음", u"있음"); }, 0},
        {"delete 기본", [&] { return s->UserPointDeleteGroup(h, u"기본"); }, 0},
        {"delete 사용자카메라", [&] { return s->UserPointDeleteGroup(h, u"사용자카메라"); }, 0},
        {"delete a missing group", [&] { return s->UserPointDeleteGroup(h, u"없음"); }, 0},
    };
    for (const auto& step : kSteps)
        EXPECT_EQ(step.call(), step.result) << step.step;
    EXPECT_EQ(FolderFiles(Folder()), (std::vector<std::string>{"기본.mgf", "사용자카메라.mgf", "휴가.mgf"}));
    const std::vector<Point> renamed = FilePoints(u"휴가");
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].id, 1u);
    EXPECT_EQ(renamed[0].name, u"해변");

    ASSERT_EQ(s->UserPointOpenGroup(h, u"휴가", 1), 1);
    EXPECT_EQ(Names(Listed(s->UserPointListCount(h))), (std::vector<std::u16string>{u"해변"}));
    EXPECT_EQ(s->UserPointDeleteGroup(h, u"휴가"), 1);
    EXPECT_EQ(FolderFiles(Folder()), (std::vector<std::string>{"기본.mgf", "사용자카메라.mgf"}));
    EXPECT_EQ(s->UserPointOpenList(h, 0), 0) << "the group's points went with it";
    s->UserPointListClose(h);
    ASSERT_EQ(s->UserPointOpenGroup(h, u"휴가", 1), 1) << "an absent group lists empty";
    EXPECT_EQ(s->UserPointListCount(h), 0);
}

// The folder holds at most 2000 groups, the reserved two among them.
TEST_F(SearchUserPointsTest, AtTwoThousandGroupsNoGroupIsAdded)
{
    const auto empty = ReadAll(GroupFile(u"기본"));
    for (int i = 0; i < 1998; ++i)
        std::ofstream(Folder() / ("g" + std::to_string(i) + ".mgf"), std::ios::binary)
            .write(reinterpret_cast<const char*>(empty.data()), static_cast<std::streamsize>(empty.size()));
    EXPECT_EQ(s->UserPointAddGroup(m.m_hUserData, u"하나더"), 0);
    EXPECT_FALSE(fs::exists(GroupFile(u"하나더")));
    fs::remove(Folder() / "g0.mgf");
    EXPECT_EQ(s->UserPointAddGroup(m.m_hUserData, u"하나더"), 1);
}

// A point's memo, picture and third block are kept with it: read back through the caller's
// buffers, kept by an update that leaves their sizes, replaced by one that brings new ones, and
// gone with the point; ids of the other points stay.
TEST_F(SearchUserPointsTest, MemoAndPictureTravelWithThePoint)
{
    const DWORD h = m.m_hUserData;
    const std::u16string memo = u"주차는 뒤편";
    const std::vector<std::uint8_t> picture = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9}, third = {7, 8, 9};
    SearchItemRecord r = Record(6, u"식당");
    r.bytes[35] = static_cast<std::uint8_t>(memo.size());
    const auto pictureSize = static_cast<std::uint32_t>(picture.size()), thirdSize = 3u;
    std::memcpy(r.bytes + 36, &pictureSize, 4);
    std::memcpy(r.bytes + 40, &thirdSize, 4);
    SetSearchItemBuffer(&r, 0, const_cast<char16_t*>(memo.data()));
    SetSearchItemBuffer(&r, 1, const_cast<std::uint8_t*>(picture.data()));
    SetSearchItemBuffer(&r, 2, const_cast<std::uint8_t*>(third.data()));
    const SearchItemRecord plain = Record(4, u"빵집");
    ASSERT_EQ(s->UserPointAdd(h, u"기본", &plain), 1);
    ASSERT_EQ(s->UserPointAdd(h, u"기본", &r), 1);

    // Reads the second point of "기본" with its blocks into fresh buffers.
    struct Read {
        std::vector<char16_t> memo;
        std::vector<std::uint8_t> picture, third;
        SearchItemRecord item{};
    };
    auto read = [&] {
        Read out;
        s->UserPointOpenGroup(h, u"기본", 1);
        s->UserPointListNext(h);
        EXPECT_EQ(s->UserPointListGetItem(h, &out.item), 1);
        s->UserPointListClose(h);
        std::uint32_t size = 0;
        out.memo.assign(out.item.bytes[35] + 1u, u'?');
        std::memcpy(&size, out.item.bytes + 36, 4);
        out.picture.assign(size, 0);
        std::memcpy(&size, out.item.bytes + 40, 4);
        out.third.assign(size, 0);
        SetSearchItemBuffer(&out.item, 0, out.memo.data());
        SetSearchItemBuffer(&out.item, 1, out.picture.data());
        SetSearchItemBuffer(&out.item, 2, out.third.data());
        EXPECT_EQ(s->UserPointLoadExtras(h, u"기본", &out.item), 1);
        return out;
    };
    Read got = read();
    EXPECT_EQ(std::u16string(got.memo.data()), memo);
    EXPECT_EQ(got.picture, picture);
    EXPECT_EQ(got.third, third);

    // Asked under another group (the name search lists the points of every group), the point of the
    // record's id, position and name is found in its own group; a record of another name is not.
    std::vector<char16_t> listedMemo(got.item.bytes[35] + 1u, u'?');
    SearchItemRecord listed = got.item;
    SetSearchItemBuffer(&listed, 0, listedMemo.data());
    SetSearchItemBuffer(&listed, 1, nullptr);
    SetSearchItemBuffer(&listed, 2, nullptr);
    EXPECT_EQ(s->UserPointLoadExtras(h, u"사용자카메라", &listed), 1);
    EXPECT_EQ(std::u16string(listedMemo.data()), memo);
    SearchItemRecord stranger = listed;
    std::memcpy(stranger.bytes + 44, u"남의집", 8);
    EXPECT_EQ(s->UserPointLoadExtras(h, u"사용자카메라", &stranger), 0);

    SearchItemRecord renamed = got.item;
    std::memcpy(renamed.bytes + 44, u"한식당", 8);
    for (int b = 0; b < 3; ++b)
        SetSearchItemBuffer(&renamed, b, nullptr);
    EXPECT_EQ(s->UserPointUpdatePoint(h, u"기본", 2, &renamed), 1);
    got = read();
    EXPECT_EQ(Decode(u"", got.item.bytes).name, u"한식당");
    EXPECT_EQ(Decode(u"", got.item.bytes).id, 2u);
    EXPECT_EQ(std::u16string(got.memo.data()), memo) << "an update without buffers keeps the blocks";
    EXPECT_EQ(got.picture, picture);

    const std::u16string shorter = u"메모";
    renamed.bytes[35] = 2;
    SetSearchItemBuffer(&renamed, 0, const_cast<char16_t*>(shorter.data()));
    EXPECT_EQ(s->UserPointUpdatePoint(h, u"기본", 2, &renamed), 1);
    EXPECT_EQ(std::u16string(read().memo.data()), shorter);
    EXPECT_EQ(s->UserPointUpdatePoint(h, u"기본", 9, &renamed), 0) << "no point 9";

    EXPECT_EQ(s->UserPointDeletePoint(h, u"기본", 1), 1);
    EXPECT_EQ(s->UserPointSaveGroup(h, u"기본"), 1);
    EXPECT_EQ(s->UserPointSaveGroup(h, u"없음"), 0);
    const std::vector<Point> left = FilePoints(u"기본");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 2u);
    SearchItemRecord gone = Record(4, u"빵집", 1);
    EXPECT_EQ(s->UserPointLoadExtras(h, u"기본", &gone), 0);
}

// The special places of "기본" by symbol: only "기본"'s points carrying it.
TEST_F(SearchUserPointsTest, SpecialPlacesAreListedBySymbol)
{
    WriteSingleFileStore({
        {u"기본", Record(1, u"사무실")},
        {u"기본", Record(3, u"회사")},
        {u"가족", Record(1, u"삼촌회사")},
    });
    ASSERT_EQ(s->UserPointOpenListByKind(m.m_hUserData, 1, 0), 1);
    EXPECT_EQ(Names(Listed(s->UserPointListCount(m.m_hUserData))), (std::vector<std::u16string>{u"사무실"}));
    ASSERT_EQ(s->UserPointOpenListByKind(m.m_hUserData, 0, 0), 1);
    EXPECT_EQ(s->UserPointListCount(m.m_hUserData), 0);
}

// Short, damaged and lying group files open empty and are kept aside whole: a lying file is one
// whose records promise blocks its block section does not hold.
TEST_F(SearchUserPointsTest, ShortDamagedAndLyingGroupFilesOpenEmpty)
{
    auto groupFile = [](std::uint8_t memoUnits, std::uint32_t pictureSize, std::size_t blockBytes) {
        SearchItemRecord r = Record(5, u"점", 1);
        r.bytes[35] = memoUnits;
        std::memcpy(r.bytes + 36, &pictureSize, 4);
        DemoWriter w("UPG1", kDemoDataVersion);
        w.Add("UPNT", 108, r.bytes, 1);
        const std::vector<std::uint8_t> blocks(blockBytes, 0x41);
        if (blockBytes)
            w.Add("UPBL", 1, blocks.data(), static_cast<std::uint32_t>(blockBytes));
        return w.Finish();
    };
    const auto good = groupFile(2, 3, 7);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } kFiles[] = {
        {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"empty", {}},
        {"memo beyond the blocks", groupFile(200, 0, 4)},
        {"picture beyond the file", groupFile(0, 0xFFFFFFF0u, 0)},
        {"blocks left over", groupFile(0, 2, 9)},
    };
    for (const auto& f : kFiles) {
        std::ofstream(GroupFile(u"가족"), std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        ASSERT_EQ(s->UserPointOpenGroup(m.m_hUserData, u"가족", 1), 1) << f.what;
        EXPECT_EQ(s->UserPointListCount(m.m_hUserData), 0) << f.what;
        EXPECT_EQ(ReadAll(fs::path(GroupFile(u"가족").string() + ".bad")), f.bytes) << f.what;
        fs::remove(fs::path(GroupFile(u"가족").string() + ".bad"));
    }
    std::ofstream(GroupFile(u"가족"), std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    ASSERT_EQ(s->UserPointOpenGroup(m.m_hUserData, u"가족", 1), 1);
    EXPECT_EQ(s->UserPointListCount(m.m_hUserData), 1) << "the honest file is read";
}

} // namespace

} // namespace search_user_points_test
