// The traffic stand-in's summary: section lists of the demo road network by road-class key, the
// sub-sections of a road, and the summary picture drawn into the caller's memory DC and released.
#include <gtest/gtest.h>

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
        {101, true, 401, "한강주변 전체"},                          // the picture first
        {401, true, 8324, "고속도로 전체"},
        {404, true, 0, "강변북로고속도로 끝→마포IC"},                // between the interchanges
        {103, true, -1, "서빙고로"},                                // national roads east-west
        {104, true, -1, "원효로"},                                  // and north-south
        {105, true, 0, "강변북로고속도로 끝→마포IC"},                // the other keys stand in with
        {301, true, 5321, "교량 전체"},                             // the demo city's roads
        {302, true, 5319, "도시고속 전체"},
        {304, true, 5322, "터널 전체"},
        {303, true, -1, "서빙고로"},
        {502, true, -1, "원효로"},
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
    // Every road class of the summary's tabs lists sections; 505 exactly one leaf section.
    for (int key : {101, 102, 103, 104, 105, 106, 201, 301, 302, 303, 304, 401, 402, 403, 404, 501, 502, 503, 504}) {
        EXPECT_NE(tpeg->LoadSectionList(key), 0) << key;
        EXPECT_FALSE(List().empty()) << key;
    }
    ASSERT_NE(tpeg->LoadSectionList(505), 0);
    const std::vector<Entry> one = List();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GE(one[0].id, 100000);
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
        std::vector<COLORREF> colours;
        for (int x = 20; x < width - 20; x += 7)
            colours.push_back(GetPixel(memory, x, 16 + 15));
        EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 1);
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), static_cast<HGDIOBJ>(own)) << "the DC's own bitmap";
        return colours;
    };
    const std::vector<COLORREF> night = rowColours("202612010300");
    EXPECT_EQ(width, 720);
    EXPECT_GT(height, 40);
    EXPECT_LE(height, 426);
    const COLORREF green = RGB(0x30, 0xC0, 0x50);
    int free = 0;
    for (COLORREF c : night)
        free += c == green;
    EXPECT_GT(free, static_cast<int>(night.size()) * 3 / 4) << "gaps between links aside, all free";
    const std::vector<COLORREF> rush = rowColours("202612010800");
    EXPECT_NE(rush, night);
    EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 0) << "released once";

    // Every picture of the summary's road classes, under the ids of every broadcast type.
    for (int id : {401, 1, 402, 999, 5321, 5001, 5319, 5002, 5322, 5018, 8324, 8001}) {
        EXPECT_EQ(tpeg->DrawSummaryImage(id, window, memory, "", &width, &height), 1) << id;
        EXPECT_EQ(width, 720) << id;
        EXPECT_GT(height, 40) << id;
        EXPECT_EQ(tpeg->ReleaseSummaryImage(-1, window, memory, 0), 1) << id;
    }

    DeleteDC(memory); // the DC goes first: its own bitmap is selected in it
    DeleteObject(own);
    DeleteDC(window);
}

} // namespace
