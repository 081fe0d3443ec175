// The traffic stand-in's summary: section lists of the demo road network by road-class key, the
// sub-sections of a road, and the summary picture drawn into the caller's memory DC and released.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "modules/CModules.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

struct Entry {
    std::int32_t id;
    std::string name;
};

class TrafficSummary : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        tpeg = m.Tpeg();
        ASSERT_NE(tpeg, nullptr);
    }
    // The list the engine built last, walked to its end.
    std::vector<Entry> List()
    {
        std::vector<Entry> out;
        for (const TrafficRegionNode* n = tpeg->GetSectionList(); n && out.size() < 1000; n = n->pNext)
            out.push_back({static_cast<std::int32_t>(n->dwSectionId), Utf16ToUtf8(Cp949ToUtf16(n->szName))});
        return out;
    }
    ITpeg* tpeg = nullptr;
};

TEST_F(TrafficSummary, RoadClassesListTheirSectionsAndRoadsTheirSubSections)
{
    const struct {
        int key;
        bool built;
        std::int32_t firstId; // 0: a section of the road network, < 0: a road with sub-sections
        std::string first;
    } kKeys[] = {
        {101, true, 1, "한강주변 전체"},                            // the picture first (type 0's id)
        {404, true, 0, "경부고속도로 한남IC→양재IC"},               // the expressways' sections
        {103, true, -1, "서빙고로"},                                // Seoul: national roads east-west
        {104, true, -1, "원효로"},                                  // and north-south
        {105, true, 0, "강변북로고속도로 끝→마포IC"},                // between the interchanges
        {201, true, -1, "경인로"},                                  // the capital area's own roads
        {301, true, 5001, "부산 교량 전체"},                        // Busan's
        {302, true, 5002, "부산 도시고속 전체"},
        {304, true, 5018, "부산 터널 전체"},
        {303, true, -1, "중앙대로"},
        {401, true, 8001, "고속도로 전체"},
        {402, true, -1, "경부고속도로"},
        {403, true, -1, "국도1호선"},
        {501, true, -1, "무진대로"},                                // 광주, 대구, 대전, 울산
        {502, true, -1, "신천대로"},
        {503, true, -1, "계룡로"},
        {504, true, -1, "삼산로"},
        {999, false, 0, ""},
    };
    for (const auto& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(tpeg->LoadSectionList(k.key) != 0, k.built);
        const std::vector<Entry> list = List();
        if (!k.built) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0].name, k.first);
        if (k.firstId > 0) {
            EXPECT_EQ(list[0].id, k.firstId);
        }
        for (std::size_t i = k.firstId > 0 ? 1 : 0; i < list.size(); ++i) {
            if (k.firstId < 0) {
                EXPECT_LT(list[i].id, 0) << list[i].name;
            } else {
                EXPECT_GE(list[i].id, 100000) << list[i].name;
            }
        }
    }

    // A road's sub-sections follow it from one crossing road to the next.
    ASSERT_NE(tpeg->LoadSectionList(103), 0);
    const Entry road = List()[0];
    ASSERT_NE(tpeg->LoadSectionList(road.id), 0);
    const std::vector<Entry> sections = List();
    ASSERT_GE(sections.size(), 3u);
    std::string previousEnd;
    for (const Entry& s : sections) {
        EXPECT_GE(s.id, 100000);
        ASSERT_EQ(s.name.rfind(road.name + " ", 0), 0u) << s.name;
        const std::string span = s.name.substr(road.name.size() + 1);
        const std::size_t arrow = span.find("→");
        ASSERT_NE(arrow, std::string::npos) << s.name;
        if (!previousEnd.empty()) {
            EXPECT_EQ(span.substr(0, arrow), previousEnd) << "sections join";
        }
        previousEnd = span.substr(arrow + std::string("→").size());
    }
    // Every road class of the summary's tabs lists sections; 505 exactly one leaf section. Only
    // Seoul's list the demo city's roads: every other region lists roads of its own.
    std::set<std::string> seoul;
    for (int key : {101, 102, 103, 104, 105, 106}) {
        ASSERT_NE(tpeg->LoadSectionList(key), 0) << key;
        for (const Entry& e : List())
            seoul.insert(e.name.substr(0, e.name.find(' ')));
    }
    for (int key : {201, 301, 302, 303, 304, 401, 402, 403, 404, 501, 502, 503, 504, 505}) {
        EXPECT_NE(tpeg->LoadSectionList(key), 0) << key;
        const std::vector<Entry> list = List();
        EXPECT_FALSE(list.empty()) << key;
        for (const Entry& e : list)
            EXPECT_EQ(seoul.count(e.name.substr(0, e.name.find(' '))), 0u) << key << " lists Seoul's " << e.name;
    }
    ASSERT_NE(tpeg->LoadSectionList(505), 0);
    const std::vector<Entry> one = List();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GE(one[0].id, 100000);
    // A road of another region has its sections too, each from the place the one before ended.
    ASSERT_NE(tpeg->LoadSectionList(502), 0);
    const Entry daegu = List()[0];
    ASSERT_NE(tpeg->LoadSectionList(daegu.id), 0);
    const std::vector<Entry> daeguSections = List();
    ASSERT_EQ(daeguSections.size(), 3u);
    EXPECT_EQ(daeguSections[0].name, "신천대로 상동교→중동교");
    EXPECT_EQ(daeguSections[1].name, "신천대로 중동교→대봉교");
    EXPECT_EQ(tpeg->LoadSectionList(-5), 0) << "no road of that id";
    EXPECT_EQ(tpeg->GetSectionList(), nullptr);
}

// The picture is drawn into the caller's memory DC (its own bitmap selected in), coloured by the
// traffic at the time asked for, and released: the DC holds its own bitmap again.
TEST_F(TrafficSummary, PictureIsDrawnIntoTheCallersDcAndReleased)
{
    HDC window = CreateCompatibleDC(nullptr);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP own = CreateCompatibleBitmap(window, 4, 4);
    SelectObject(memory, own);
    int width = -1, height = -1;
    EXPECT_EQ(tpeg->DrawSummaryImage(12345, window, memory, "", &width, &height), 0) << "no such section";
    EXPECT_EQ(width, 0);
    EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 0) << "nothing to release";

    // One colour per row at night (every road free), others in the morning rush.
    const auto rowColours = [&](const char* time) {
        EXPECT_EQ(tpeg->DrawSummaryImage(401, window, memory, time, &width, &height), 1);
        EXPECT_NE(GetCurrentObject(memory, OBJ_BITMAP), static_cast<HGDIOBJ>(own));
        // The bar column of the first row (under the title).
        std::vector<COLORREF> colours;
        for (int x = 370; x < 576; x += 5)
            colours.push_back(GetPixel(memory, x, 114));
        EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 1);
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), static_cast<HGDIOBJ>(own)) << "the DC's own bitmap";
        return colours;
    };
    const std::vector<COLORREF> night = rowColours("202612010300");
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 360);
    const COLORREF green = RGB(0x30, 0xC0, 0x50);
    int free = 0;
    for (COLORREF c : night)
        free += c == green;
    EXPECT_GT(free, static_cast<int>(night.size()) * 3 / 4) << "gaps between links aside, all free";
    const std::vector<COLORREF> rush = rowColours("202612010800");
    EXPECT_NE(rush, night);
    EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 0) << "released once";

    // Every picture of the summary's road classes, under the ids of every broadcast type, fills the
    // screen's box above the road classes (800 x 360) and leaves the places of the screen's overlay
    // bare: the time label above its top left, the time button in its top right corner, the
    // favourite button in its lower right corner. A list picture has its title, its first row's
    // name and speed, and the legend's three colours below the rows.
    const auto count = [&](int left, int top, int right, int bottom, COLORREF colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += GetPixel(memory, x, y) == colour;
        return n;
    };
    const COLORREF white = RGB(0xFF, 0xFF, 0xFF), panel = RGB(0x14, 0x2A, 0x40), frame = RGB(0xE0, 0xE8, 0xF0);
    const auto bare = [&](int left, int top, int right, int bottom) {
        return count(left, top, right, bottom, panel) + count(left, top, right, bottom, frame) ==
               (right - left) * (bottom - top);
    };
    for (int id : {401, 1, 402, 999, 5321, 5001, 5319, 5002, 5322, 5018, 8324, 8001, 100080, 200400}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(tpeg->DrawSummaryImage(id, window, memory, "", &width, &height), 1);
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 360);
        EXPECT_TRUE(bare(0, 0, 400, 18)) << "the time label's place";
        EXPECT_TRUE(bare(676, 0, 800, 54)) << "the time button's place";
        EXPECT_TRUE(bare(650, 302, 766, 360)) << "the favourite button's place";
        if (id != 5001 && id != 5002 && id != 8001) {
            EXPECT_GT(count(56, 56, 540, 90, white), 100) << "the title";
            EXPECT_GT(count(56, 98, 358, 130, white), 60) << "the first row's name";
            EXPECT_GT(count(592, 98, 744, 130, white), 40) << "its speed";
            for (COLORREF band : {RGB(0x30, 0xC0, 0x50), RGB(0xF0, 0xC0, 0x20), RGB(0xE0, 0x30, 0x30)})
                EXPECT_GT(count(56, 130, 340, 360, band), 150) << "the legend";
        }
        EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 1);
    }

    DeleteDC(memory); // the DC goes first: its own bitmap is selected in it
    DeleteObject(own);
    DeleteDC(window);
}

// The pictures over which the summary screen lays its zoom keys (type 0: Busan's bridges and urban
// expressways, the expressways) stand each key on its own row's tile: under the key the tile's bare
// face, beside it on one side the row's texts and state, and no other key's text in reach; the
// rows are the list's entries after the picture's own, in the keys' order.
TEST_F(TrafficSummary, ZoomKeysStandOnTheirOwnRows)
{
    // The keys' top left corners in the picture (the screen's places less the box's top, 118).
    const struct {
        int id;
        std::vector<POINT> keys;
    } kPictures[] = {
        {5001, {{625, 62}, {410, 292}, {205, 117}}},
        {5002, {{396, 50}, {148, 240}, {137, 61}, {622, 18}}},
        {8001, {{220, 23}}},
    };
    HDC memory = CreateCompatibleDC(nullptr);
    const COLORREF white = RGB(0xFF, 0xFF, 0xFF), face = RGB(0x08, 0x16, 0x24);
    const auto count = [&](int left, int top, int right, int bottom, COLORREF colour) {
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, 360); ++y)
            for (int x = std::max(left, 0); x < std::min(right, 800); ++x)
                n += GetPixel(memory, x, y) == colour;
        return n;
    };
    for (const auto& p : kPictures) {
        SCOPED_TRACE(p.id);
        int width = 0, height = 0;
        ASSERT_EQ(tpeg->DrawSummaryImage(p.id, nullptr, memory, "", &width, &height), 1);
        for (std::size_t k = 0; k < p.keys.size(); ++k) {
            SCOPED_TRACE(k);
            const POINT at = p.keys[k];
            EXPECT_EQ(count(at.x, at.y, at.x + 48, at.y + 48, face), 48 * 48) << "the key on its tile's bare face";
            // The row's texts beside the key, on its left or its right within the key's height; on
            // the other side the tile's margin and the gap to anything else (16 px) hold no text.
            const int left = count(at.x - 200, at.y - 4, at.x - 4, at.y + 52, white);
            const int right = count(at.x + 52, at.y - 4, at.x + 252, at.y + 52, white);
            EXPECT_GT(std::max(left, right), 150) << "the row's name beside the key";
            const int margin = left > right ? count(at.x + 48, at.y - 8, at.x + 64, at.y + 56, white)
                                            : count(at.x - 16, at.y - 8, at.x, at.y + 56, white);
            EXPECT_EQ(margin, 0) << "no text on the key's other side";
        }
        EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, nullptr, memory, 0), 1);
    }
    DeleteDC(memory);
    // The rows are the sections the keys open: entries 1.. of the road class's list.
    ASSERT_NE(tpeg->LoadSectionList(302), 0);
    const std::vector<Entry> list = List();
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0].id, 5002);
    EXPECT_EQ(list[1].name, "번영로 서면→문현");
    EXPECT_EQ(list[4].name, "동서고가로 주례→가야");
}

// The demo's favourite sections are sections of the roads the summary lists, under the names it
// lists them by, and each has its picture.
TEST_F(TrafficSummary, TheDemosFavouritesAreSectionsOfItsRoads)
{
    std::ifstream in(std::string(NAV_DEMO_SET_DIR) + "/UserData/SOI.bin", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 16u);
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    std::map<std::int32_t, std::string> sections; // every leaf section listed, by id
    std::vector<std::int32_t> pending = {101, 102, 103, 104, 105, 106, 201, 301, 302, 303, 304, 401, 402, 403, 404, 501, 502, 503, 504, 505};
    while (!pending.empty()) {
        const std::int32_t key = pending.back();
        pending.pop_back();
        if (!tpeg->LoadSectionList(key))
            continue;
        for (const Entry& e : List()) {
            if (e.id < 0 && key >= 0)
                pending.push_back(e.id);
            else if (e.id >= 100000)
                sections[e.id] = e.name;
        }
    }
    const std::uint32_t n = le32(8);
    ASSERT_GE(n, 1u);
    HDC memory = CreateCompatibleDC(nullptr);
    for (std::uint32_t i = 0; i < n && 16 + (i + 1) * 104 <= bytes.size(); ++i) {
        const std::size_t at = 16 + i * 104;
        const auto id = static_cast<std::int32_t>(le32(at));
        std::u16string name;
        for (std::size_t k = at + 4; k + 1 < at + 104 && (bytes[k] | bytes[k + 1]); k += 2)
            name += static_cast<char16_t>(bytes[k] | bytes[k + 1] << 8);
        ASSERT_TRUE(sections.count(id)) << id << " " << Utf16ToUtf8(name);
        EXPECT_EQ(sections[id], Utf16ToUtf8(name)) << id;
        int width = 0, height = 0;
        EXPECT_EQ(tpeg->DrawSummaryImage(id, nullptr, memory, "", &width, &height), 1) << id;
        tpeg->ReleaseSummaryImage(-1, nullptr, memory, 0);
    }
    DeleteDC(memory);
}

} // namespace
