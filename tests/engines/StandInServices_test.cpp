// The real stand-ins over the demo data: the address look-ups of the module manager, a camera update
// received by the traffic engine merged by the guidance engine into a new Korea.ggi, and the
// planner's route files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

namespace fs = std::filesystem;

class OpenStandIns : public StandInModules {
protected:
    static void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<DemoFeature> GgiFeatures(const fs::path& p) const
    {
        DemoFile f;
        EXPECT_EQ(f.Load(p.string(), "GGI1"), DEMO_OK);
        std::vector<DemoFeature> out(f.Count("CAM_", sizeof(DemoFeature)));
        for (std::size_t i = 0; i < out.size(); ++i)
            std::memcpy(&out[i], f.Record("CAM_", static_cast<std::uint32_t>(i)), sizeof(DemoFeature));
        return out;
    }
};

// The demo's 동 of the default map centre (용산구, east half) and a position outside every district.
TEST_F(OpenStandIns, DistrictTextsOfPositions)
{
    const LonLat centre{45703412, 13510565};
    char16_t text[kAdminNameUnits];
    ASSERT_EQ(m.GetAddressOfPos(centre, text), 1u);
    const std::u16string address = text;
    EXPECT_EQ(address.rfind(u"서울 ", 0), 0u) << Utf16ToUtf8(address);
    ASSERT_EQ(m.GetAdminName(centre, text), 1u);
    EXPECT_EQ(u"서울 " + std::u16string(text), address);
    ASSERT_EQ(m.GetAdminLastName(centre, text), 1u);
    EXPECT_EQ(address.substr(address.rfind(u' ') + 1), text);
    // The code of the position names the same district in the address database.
    char16_t full[64];
    ASSERT_EQ(m.GetAddressText(m.GetAdminCode(centre), full), 1u);
    EXPECT_EQ(std::u16string(full), u"서울특별시" + address.substr(2));
    EXPECT_EQ(m.GetAddressText(12345, full), 0u);
    EXPECT_EQ(m.GetAdminName({1, 1}, text), 0u);
    EXPECT_EQ(std::u16string(text), u"행정계");
    EXPECT_EQ(m.IsNearHighway({1, 1}), 0u);
}

TEST_F(OpenStandIns, CameraUpdateIsMergedIntoANewGuidanceFile)
{
    ITpeg* tpeg = m.Tpeg();
    IRouteGuide* rg = m.RouteGuide();
    const std::u16string source = tpeg->GetDataPath(11);
    EXPECT_EQ(fs::path(ToHostPath(source)).filename(), "CAMERA.BIN");
    DWORD count = 7;
    EXPECT_EQ(tpeg->GetCameraData(1, &count, u""), nullptr); // nothing received yet
    EXPECT_EQ(count, 0u);

    // The received update: the demo's cameras moved to new limits, and one more.
    std::vector<DemoFeature> cameras;
    for (const DemoFeature& f : GgiFeatures(root.Data("Korea.ggi")))
        if (f.kind == FEATURE_CAMERA)
            cameras.push_back({f.lon, f.lat, f.link, FEATURE_CAMERA, 50, {}});
    ASSERT_EQ(cameras.size(), 5u);
    cameras.push_back({45705000, 13512000, 7, FEATURE_CAMERA, 30, {}});
    DemoWriter update("TCM1", 20261212);
    update.Add("CAM_", cameras);
    WriteBytes(ToHostPath(source), update.Finish());

    const void* data = tpeg->GetCameraData(1, &count, u"");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(count, 6u);
    const std::u16string ggi = std::u16string(g_Profile.DataFolder()) + u"\\Korea.ggi";
    const std::u16string out = std::u16string(g_Profile.DataFolder()) + u"\\Korea_TPEG.ggi";
    ASSERT_EQ(rg->BuildCameraFile(source.c_str(), u"", ggi.c_str(), data, count, out.c_str()), CAMERA_FILE_BUILT);
    const std::vector<DemoFeature> merged = GgiFeatures(root.Data("Korea_TPEG.ggi"));
    int lights = 0, sections = 0, newCameras = 0;
    for (const DemoFeature& f : merged) {
        lights += f.kind == FEATURE_LIGHT;
        sections += f.kind == FEATURE_SECTION_START || f.kind == FEATURE_SECTION_END;
        newCameras += f.kind == FEATURE_CAMERA && (f.speed == 50 || f.speed == 30);
    }
    EXPECT_GT(lights, 0); // the traffic lights stay
    EXPECT_EQ(newCameras, 6);
    EXPECT_EQ(sections, 2) << "the section enforcement stays";
    EXPECT_EQ(merged.size(), static_cast<std::size_t>(lights + sections + 6));

    // Once the new file is in place, the engine reads it again.
    fs::rename(root.Data("Korea_TPEG.ggi"), root.Data("Korea.ggi"));
    rg->ReloadCameras();
    BYTE version[3];
    rg->GetDataVersion(version);
    EXPECT_EQ(version[2], 6);

    // A record that is no camera makes the update invalid; nothing received is nothing usable.
    DemoFeature bad = cameras[0];
    bad.kind = FEATURE_LIGHT;
    EXPECT_EQ(rg->BuildCameraFile(source.c_str(), u"", ggi.c_str(), &bad, 1, out.c_str()), CAMERA_FILE_INVALID);
    EXPECT_EQ(rg->BuildCameraFile(source.c_str(), u"", ggi.c_str(), nullptr, 0, out.c_str()), CAMERA_FILE_NOTHING);
    EXPECT_FALSE(fs::exists(root.Data("Korea_TPEG.ggi")));
}

// A route file keeps the points, the table and the names; loading gives them back and asks for a new
// search (-99). Files that are damaged or absent are refused.
// The user points of the MyPoint folder: the three registered places and a camera added through
// the engine are kept in its group files, listed by group and all together, and read again by the
// next opening.
TEST_F(OpenStandIns, UserPointsAreKeptByGroup)
{
    ISearch* s = m.Search();
    ASSERT_NE(m.m_hUserData, 0u);
    auto record = [](BYTE kind, LONG lon, const char16_t* name) {
        SearchItemRecord r{};
        InitSearchItem(&r);
        r.bytes[12] = kind;
        std::memcpy(r.bytes + 4, &lon, 4);
        std::memcpy(r.bytes + 44, name, std::char_traits<char16_t>::length(name) * 2);
        return r;
    };
    const SearchItemRecord home = record(0, 45600000, u"우리집"), office = record(1, 45700000, u"회사"),
                           liked = record(2, 45800000, u"관심지"), camera = record(38, 45900000, u"카메라");
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &home), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &office), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"기본", &liked), 1);
    ASSERT_EQ(s->UserPointAdd(m.m_hUserData, u"사용자카메라", &camera), 1);
    EXPECT_EQ(s->UserPointAdd(m.m_hUserData, u"", &camera), 0) << "a point needs a group";

    const std::u16string folder = std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint";
    const DWORD again = s->OpenUserPointDb(folder.c_str());
    ASSERT_NE(again, 0u);
    ASSERT_EQ(s->UserPointOpenSpecial(again, u"회사", 1, 255), 1);
    ASSERT_EQ(s->UserPointListCount(again), 1);
    SearchItemRecord read{};
    ASSERT_EQ(s->UserPointListGetItem(again, &read), 1);
    EXPECT_EQ(read.bytes[12], 1);
    EXPECT_EQ(std::memcmp(read.bytes + 44, u"회사", 4), 0);
    s->UserPointListClose(again);
    ASSERT_EQ(s->UserPointOpenList(again, 0), 4); // the number of points
    std::vector<int> kinds;
    for (int i = 0; i < s->UserPointListCount(again); ++i) {
        ASSERT_EQ(s->UserPointListGetItem(again, &read), 1);
        kinds.push_back(read.bytes[12]);
        s->UserPointListNext(again);
    }
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 38}));
    EXPECT_EQ(s->UserPointListGetItem(again, &read), 0) << "past the last point";
    s->CloseUserPointDb(again);

    // An older store file that claims more points than it holds is not read past its end and is
    // left as it is; the points of the group files stay.
    const fs::path file = fs::path(root.UserData("MyPoint")) / "UserPoint.mgf";
    std::vector<std::uint8_t> bytes = {'U', 'P', 'T', '1', 9, 0, 0, 0};
    bytes.resize(8 + 140, 0);
    WriteBytes(file, bytes);
    const DWORD damaged = s->OpenUserPointDb(folder.c_str());
    ASSERT_NE(damaged, 0u);
    s->UserPointOpenList(damaged, 0);
    EXPECT_EQ(s->UserPointListCount(damaged), 4);
    s->CloseUserPointDb(damaged);
    EXPECT_TRUE(fs::exists(file));

    // A damaged group file: its group opens empty and the file is kept aside whole; the other
    // groups keep their points.
    const fs::path basic = fs::path(root.UserData("MyPoint")) / "기본.mgf";
    std::ifstream in(basic, std::ios::binary);
    std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    WriteBytes(basic, cut);
    ASSERT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 1) << "the camera alone";
    s->UserPointListClose(m.m_hUserData);
    EXPECT_TRUE(fs::exists(fs::path(basic.string() + ".bad")));
}

TEST_F(OpenStandIns, RouteFilesKeepThePointsOfARoute)
{
    IRoutePlanner* rp = m.RoutePlanner();
    constexpr int kPoints = 4;
    std::vector<std::uint8_t> points(24 * 196, 0);
    for (int i = 0; i < kPoints; ++i)
        for (int b = 0; b < 196; ++b)
            points[i * 196 + b] = static_cast<std::uint8_t>(i * 31 + b);
    std::uint32_t table[22];
    for (int i = 0; i < 22; ++i)
        table[i] = 1000 + i;
    const std::u16string path = std::u16string(g_Profile.UserDataFolder()) + u"\\Route\\집.rp";
    const auto* asPoints = reinterpret_cast<const RoutePlanPoint*>(points.data());
    ASSERT_EQ(rp->SaveRoute(path.c_str(), asPoints, table, kPoints, nullptr, nullptr, 0, u"출발", u"도착", 4), 1);
    EXPECT_EQ(rp->SaveRoute(path.c_str(), asPoints, table, 25, nullptr, nullptr, 0, u"", u"", 4), 0);
    EXPECT_EQ(rp->SaveRoute(path.c_str(), asPoints, table, 1, nullptr, nullptr, 0, u"", u"", 4), 0);

    std::vector<std::uint8_t> back(24 * 196, 0xEE);
    std::uint32_t tableBack[22] = {};
    int count = 0;
    DWORD value = 7, links = 7;
    char16_t start[50], goal[50];
    BYTE flag = 7;
    auto load = [&] {
        return rp->LoadRoute(path.c_str(), reinterpret_cast<RoutePlanPoint*>(back.data()), tableBack, &count, &value,
                             nullptr, nullptr, &links, start, 50, goal, 50, &flag);
    };
    ASSERT_EQ(load(), -99);
    EXPECT_EQ(count, kPoints);
    EXPECT_TRUE(std::equal(points.begin(), points.begin() + kPoints * 196, back.begin()));
    EXPECT_EQ(back[kPoints * 196], 0xEE); // nothing written past the points read
    EXPECT_EQ(std::memcmp(table, tableBack, sizeof table), 0);
    EXPECT_EQ(std::u16string(start), u"출발");
    EXPECT_EQ(std::u16string(goal), u"도착");
    EXPECT_EQ(links, 0u);

    // One byte changed, the file cut short, or no file: refused, nothing taken from it.
    const fs::path host = ToHostPath(path);
    std::vector<std::uint8_t> bytes(fs::file_size(host));
    std::ifstream(host, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    for (const auto& damaged : {std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 5),
                                [&] { auto b = bytes; b[100] ^= 1; return b; }()}) {
        WriteBytes(host, damaged);
        count = 0;
        EXPECT_EQ(load(), -2);
        EXPECT_EQ(count, 0);
    }
    fs::remove(host);
    EXPECT_EQ(load(), -1);
}

}  // namespace

namespace {

// The search stand-in keeps recent places: newest first, a place chosen again moves up instead of
// being repeated, the list lives in RecentData.bin across an opening; a damaged file is set aside.
TEST_F(OpenStandIns, RecentPlacesAreKeptNewestFirstInTheirFile)
{
    m.OpenRecentData();
    ASSERT_NE(m.m_hRecentDb, 0u);
    ISearch* ms = m.Search();
    EXPECT_EQ(ms->RecentAdd(m.m_hRecentDb, u"02) 1", 45700000, 13510000, 1, 11, 3, u"서울역", 100, 0), 1);
    EXPECT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 45700500, 13510500, 2, 12, 4, u"시청", 200, 0), 1);
    EXPECT_EQ(ms->RecentAdd(m.m_hRecentDb, u"02) 1", 45700000, 13510000, 1, 11, 3, u"서울역", 300, 0), 1);
    EXPECT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 0, 0, 0, 0, 0, u"no place", 0, 0), 0);
    m.CloseRecentData();
    const fs::path file = root.UserData("RecentData.bin");
    DemoFile f;
    ASSERT_EQ(f.Load(file.string(), "RCN1"), DEMO_OK);
    ASSERT_EQ(f.Count("RECN", 204), 2u);
    auto name = [&](std::uint32_t i) {
        char16_t text[64];
        std::memcpy(text, f.Record("RECN", i) + 76, sizeof text);
        return std::u16string(text);
    };
    EXPECT_EQ(name(0), u"서울역");
    EXPECT_EQ(name(1), u"시청");

    // Opened again, the list goes on from the file.
    m.OpenRecentData();
    EXPECT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 45701000, 13511000, 0, 0, 4, u"남산", 400, 0), 1);
    m.CloseRecentData();
    ASSERT_EQ(f.Load(file.string(), "RCN1"), DEMO_OK);
    EXPECT_EQ(f.Count("RECN", 204), 3u);

    // A damaged file is set aside, and the places chosen afterwards are saved again.
    WriteBytes(file, {'b', 'a', 'd'});
    m.OpenRecentData();
    ASSERT_NE(m.m_hRecentDb, 0u);
    EXPECT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 45701000, 13511000, 0, 0, 4, u"남산", 500, 0), 1);
    m.CloseRecentData();
    EXPECT_EQ(fs::file_size(root.UserData("RecentData_err.bin")), 3u);
    ASSERT_EQ(f.Load(file.string(), "RCN1"), DEMO_OK);
    ASSERT_EQ(f.Count("RECN", 204), 1u);
    EXPECT_EQ(name(0), u"남산");
}

// The list keeps the newest 100 places: the 101st pushes the oldest out, a place chosen again
// (same position and name) comes to the front from anywhere in the list without growing it, and
// the same name at another position is another place.
TEST_F(OpenStandIns, RecentPlacesKeepTheNewestHundred)
{
    m.OpenRecentData();
    ASSERT_NE(m.m_hRecentDb, 0u);
    ISearch* ms = m.Search();
    auto name = [](int i) { return u"곳" + std::u16string(Utf8ToUtf16(std::to_string(i))); };
    for (int i = 0; i < 105; ++i)
        ASSERT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 45700000 + i, 13510000, 0, 0, 4, name(i).c_str(), i, 0), 1);
    auto names = [&] {
        std::vector<std::u16string> out;
        m.CloseRecentData();
        DemoFile f;
        EXPECT_EQ(f.Load(root.UserData("RecentData.bin").string(), "RCN1"), DEMO_OK);
        for (std::uint32_t i = 0; i < f.Count("RECN", 204); ++i) {
            char16_t text[64];
            std::memcpy(text, f.Record("RECN", i) + 76, sizeof text);
            out.emplace_back(text);
        }
        m.OpenRecentData();
        return out;
    };
    std::vector<std::u16string> kept = names();
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front(), name(104));
    EXPECT_EQ(kept.back(), name(5)) << "places 0..4 dropped out, oldest first";

    ASSERT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 45700000 + 5, 13510000, 0, 0, 2, name(5).c_str(), 200, 0), 1);
    ASSERT_EQ(ms->RecentAdd(m.m_hRecentDb, u"", 45700000 + 6, 13510001, 0, 0, 2, name(6).c_str(), 201, 0), 1);
    kept = names();
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept[0], name(6)) << "another position: a new place";
    EXPECT_EQ(kept[1], name(5)) << "chosen again: moved to the front";
    EXPECT_EQ(kept[2], name(104));
    EXPECT_EQ(std::count(kept.begin(), kept.end(), name(5)), 1);
    EXPECT_EQ(kept.back(), name(7)) << "the oldest, place 6 at its first position, dropped out";
    EXPECT_EQ(std::count(kept.begin(), kept.end(), name(6)), 1);
    m.CloseRecentData();
}

} // namespace
