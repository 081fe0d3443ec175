// Places on the map over recording fakes: the marker box and icon frames, the area search's states
// by level and mode, drawing and counting markers, reselection after a zoom, the place
// information with Korea.gti fixtures, favourite categories, price rows and brand codes, the row
// painters' texts, user points and the user camera's checks, external markers' kinds.
#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/JpegGlue.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/base/MenuBase.h"
#include "mug/MugObject.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Display.h"
#include "support/ClockWaits.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

DWORD MapSceneFlags(int g, int o)
{
    MugObject* obj = g_MugStage.GetObject(u"MapMenu", g, o);
    return obj ? obj->GetFlags() : 0;
}

TEST(PlaceMarkers, BoxEdgesAroundTheIconAboveThePoint)
{
    // The marker's point is (400, 300); its icon is drawn 25 px higher.
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{400, 275, true}, {421, 275, true}, {379, 275, true}, {422, 275, false}, {378, 275, false},
                 {400, 300, true}, {400, 301, false}, {400, 250, true}, {400, 249, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::MarkerBoxHit(400, 300, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(PlaceMarkers, IconFramesByBrandAndThemeCode)
{
    const struct {
        int kind;
        DWORD code;
        int frame;
    } cases[] = {{0, 50301, 0}, {0, 50321, 0}, {1, 50325, 1}, {0, 50323, 2}, {0, 50308, 3}, {1, 50320, 4},
                 {1, 50340, 5}, {1, 50322, 6}, {0, 50401, 7}, {4, 10101, 9},  {4, 30301, 10}, {4, 40101, 11},
                 {4, 40103, 12}, {4, 40301, 13}, {4, 40806, 14}, {4, 40614, 15}, {4, 40708, 16}, {4, 40999, 8},
                 {2, 50301, 7}, {5, 40101, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::MarkerIconFrame(c.kind, c.code), c.frame) << c.kind << " " << c.code;
}

TEST(PlaceMarkers, PhoneFormsOfASearchRow)
{
    const struct {
        WORD area, exchange, line;
        const char16_t* text;
    } cases[] = {{0xFFFF, 123, 4567, u"123-4567"},       {0xFFFF, 0, 4567, u""},
                 {0, 711, 1407, u""},                    {2, 711, 1407, u"02-711-1407"},
                 {31, 0xC000 | 1234, 5678, u"031-1234-5678"}, {2, 0x4000 | 55, 9, u"02-055-0009"}};
    for (const auto& c : cases) {
        PoiSearchRecord row{};
        row.wTelArea = c.area;
        row.wTelExchange = c.exchange;
        row.wTelLine = c.line;
        char16_t text[24] = {u'x'};
        CMainFrame::FormatRowPhone(row, text, std::size(text));
        EXPECT_EQ(std::u16string(text), c.text) << c.area << " " << c.exchange;
    }
}

PoiSearchRecord Row(const char16_t* name, LONG lon, LONG lat, DWORD category)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, 32, name);
    r.lon = lon;
    r.lat = lat;
    r.dwCategory = category;
    r.wTelArea = 2;
    r.wTelExchange = 711;
    r.wTelLine = 1407;
    return r;
}

// A guidance snapshot published as the navigation thread's current one: the state item (its top
// bit marks the car off the route), the car's place identifier (tag 59) and the metres to the route
// POI of interest (tag 61).
void PublishSnapshot(BYTE stateItem, DWORD placeId, DWORD target)
{
    std::vector<BYTE> record(CRGData::kRecordSize, 0);
    std::memcpy(&record[1], "RG DATA", 7);
    std::vector<BYTE> items = {1, 2, stateItem, 59, 9, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        items.push_back(static_cast<BYTE>(placeId >> (8 * i)));
    items.insert(items.end(), {61, 14, 1});
    for (int i = 0; i < 4; ++i)
        items.push_back(static_cast<BYTE>(target >> (8 * i)));
    items.insert(items.end(), 8, 0);
    record[23] = 3;
    std::memcpy(&record[24], items.data(), items.size());
    g_Navi.PublishRGData(record.data());
}

class PlacesTest : public ::testing::Test {
protected:
    PlacesTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DISP | MODULE_MS | MODULE_MGDI | MODULE_RG);
        g_Modules.m_hPoiDb = 7;
        g_Modules.m_hAroundDb = 9;
        // A row's screen point: x = lon - 1000, y = lat - 1000 (on the screen when inside it).
        fakes.disp.project = [](const LonLat& p, POINT* pt) {
            pt->x = p.lon - 1000;
            pt->y = p.lat - 1000;
            return pt->x >= 0 && pt->x < 800 && pt->y >= 0 && pt->y < 480 ? 1 : 0;
        };
        fakes.disp.area = RECT{1000, 1000, 1800, 1480};
        frame.m_bSearchOnMap = 1;
    }
    ~PlacesTest() override
    {
        g_Navi.ResetGuidance();
        g_Modules.m_hPoiDb = g_Modules.m_hAroundDb = g_Modules.m_hUserData = 0;
        frame.m_bSearchOnMap = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::u16string Text(int g, int o)
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(u"MapMenu", g, o, text, 64);
        return text;
    }
    // Fuel prices on the map in traffic mode 2: three stations along the route, each with a
    // gasoline and a diesel price.
    void PricesOnTheMap()
    {
        g_Modules.m_nOilState = 1;
        frame.m_bOilOnMap = frame.m_bFuelPriceService = 1;
        frame.m_nTrafficMode = 2;
        g_Modules.m_hOilPriceDb = 0;
        g_Modules.LoadModules(MODULE_TPEG);
        fakes.tpeg.dataPath = u"\\Storage Card\\Data\\TPEG\\OIL.BIN";
        fakes.ms.stationKeys = {11, 12, 13};
        fakes.ms.station.wPrice[1] = 1700;
        fakes.ms.station.wPrice[2] = 1500;
    }

    FakeEngineSet fakes{g_Modules};
    OwnerDrawStage stage;
    CMainFrame frame;
};

TEST_F(PlacesTest, AreaSearchStatesByLevelAndMode)
{
    fakes.ms.rows = {Row(u"가", 1100, 1200, 50301), Row(u"나", 1300, 1397, 50303), Row(u"다", 1500, 1398, 50305)};
    frame.SetSearchKind(0, u"주유소");
    // Below level 5 the map area is not searched.
    fakes.disp.level = 4;
    frame.SearchPoisInView();
    EXPECT_EQ(frame.m_nSearchCount, 0);
    EXPECT_TRUE(fakes.ms.CallsOf("PoiSearchInRect").empty());
    fakes.disp.level = 5;
    frame.SearchPoisInView();
    ASSERT_EQ(frame.m_nSearchCount, 3);
    EXPECT_EQ(frame.m_nSearchMode, 0);
    EXPECT_EQ(fakes.ms.CallsOf("PoiAddCategory").size(), 13u) << "every code of group 0, not only the five its count names";
    EXPECT_EQ(frame.m_pSearchResults[1].byAddrKind, 2);
    // Markers: the row at y 398 (lat 1398) lies below the map area and is not drawn.
    frame.DrawSearchResultMarkers();
    EXPECT_EQ(frame.m_nMarkersDrawn, 2);
    frame.UpdateSearchCountText();
    EXPECT_EQ(Text(15, 9), u"총 2건 검색");
    // At level 4 nothing is drawn and the label is left alone.
    fakes.disp.level = 4;
    frame.DrawSearchResultMarkers();
    EXPECT_EQ(frame.m_nMarkersDrawn, 0);
    frame.UpdateSearchCountText();
    EXPECT_EQ(Text(15, 9), u"총 2건 검색");
    // A repeated search that finds nothing keeps the rows; the kept-level flag gives mode 3.
    fakes.disp.level = 5;
    fakes.ms.Script("PoiCountInRect", 0);
    frame.m_bSearchKeepLevel = 1;
    frame.SearchPoisInView();
    EXPECT_EQ(frame.m_nSearchCount, 3);
    EXPECT_EQ(frame.m_nSearchMode, 3);
    frame.DrawSearchResultMarkers();
    EXPECT_EQ(frame.m_nMarkersDrawn, 0) << "mode 3 draws at no level until asked to";
}

TEST_F(PlacesTest, ATapSelectsTheFirstMarkerHitAndAZoomFindsItAgain)
{
    fakes.ms.rows = {Row(u"가", 1100, 1200, 50301), Row(u"나", 1300, 1300, 50303)};
    frame.SetSearchKind(0, u"주유소");
    fakes.disp.level = 6;
    frame.SearchPoisInView();
    g_MugStage.SetGroupVisible(u"MapMenu", 15, TRUE);
    EXPECT_EQ(frame.HitSearchMarker(300 + 21, 300 - 25), 1);
    EXPECT_EQ(frame.m_nSearchMarkerSel, 1);
    EXPECT_EQ(frame.HitSearchMarker(300 + 22, 300 - 25), 0);
    EXPECT_EQ(frame.m_nSearchMarkerSel, -1);
    EXPECT_EQ(frame.HitSearchMarker(100, 175), 1);
    EXPECT_EQ(frame.m_nSearchMarkerSel, 0);
    // After the zoom the same place comes back at another row and is selected again.
    fakes.ms.rows = {Row(u"다", 1400, 1400, 50305), Row(u"가", 1100, 1200, 50301)};
    frame.ReselectSearchResult();
    EXPECT_EQ(frame.m_nSearchMarkerSel, 1);
    // A place that is gone leaves nothing selected.
    fakes.ms.rows = {Row(u"다", 1400, 1400, 50305)};
    frame.ReselectSearchResult();
    EXPECT_EQ(frame.m_nSearchMarkerSel, -1);
}

TEST_F(PlacesTest, PlaceInformationReadsItsPhotoOnlyInsideKoreaGti)
{
    TempDir dir;
    ProgramFolderScope scope(dir.path() / "App");
    fs::create_directories(dir.path() / "Data");
    g_Profile.Init();
    ProfileDefaults(g_Profile);
    CResImage images;
    images.SetDataFolder(g_Profile.DataFolder());
    CResImage* const framesImages = g_pResImage; // the frame's own, given back at the end
    g_pResImage = &images;
    // Korea.gti: 16 bytes of head, then one 32 x 24 JPEG picture.
    std::vector<std::uint8_t> pixels(32 * 24 * 3, 0x80);
    BITMAPINFOHEADER header{40, 32, -24, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, pixels.data(), &size, 80);
    ASSERT_NE(jpeg, nullptr);
    {
        std::ofstream gti(dir.path() / "Data" / "Korea.gti", std::ios::binary);
        gti.write("0123456789abcdef", 16);
        gti.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    }
    std::free(jpeg);
    const DWORD fileSize = static_cast<DWORD>(16 + size);
    const struct {
        const char* what;
        BYTE noPhoto;
        DWORD offset, bytes;
        int answer;
        bool button, decoded;
    } cases[] = {{"good", 0, 16, static_cast<DWORD>(size), 1, true, true},
                 {"past the end", 0, 16, fileSize, 1, true, false},
                 {"huge size", 0, 16, 0xFFFFFF00u, 1, true, false},
                 {"offset past the end", 0, fileSize, 8, 1, true, false},
                 {"no photo", 1, 16, static_cast<DWORD>(size), 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.ms.placeInfo = [&c](PlaceInfoRecord* r, PlacePhotoBlock* first, PlacePhotoBlock* second) {
            u16cpy(r->text0, 64, u"효창공원");
            r->flag340 = c.noPhoto;
            *first = {0, c.bytes, 32, 24};
            *second = {c.offset, 0, 32, 24};
        };
        EXPECT_EQ(frame.LookupPlaceInfo(0), c.answer);
        EXPECT_EQ(frame.m_pPlacePhoto != nullptr, c.decoded);
        EXPECT_EQ(!(MapSceneFlags(18, 4) & MUG_FLAG_DISABLED), c.button);
        if (c.decoded) {
            EXPECT_EQ(frame.m_PlacePhotoHeader.biWidth, 32);
        }
    }
    // The theme menu's copy: the caption is cut to the room it is given.
    std::uint8_t* buffer = nullptr;
    std::memcpy(&buffer, &frame.m_PlaceInfo.buffer, sizeof buffer);
    ASSERT_NE(buffer, nullptr);
    u16cpy(reinterpret_cast<char16_t*>(buffer), 64, u"아주 긴 사진 설명입니다");
    PlaceInfoRecord out{};
    char16_t caption[5] = {};
    frame.GetPlaceInfo(&out, caption, std::size(caption), nullptr, nullptr);
    EXPECT_EQ(std::u16string(caption), u"아주 긴");
    EXPECT_EQ(std::u16string(out.text0), u"효창공원");
    g_pResImage = framesImages;
}

TEST_F(PlacesTest, FavouriteCategoriesFullRemoveAndCompact)
{
    frame.m_anFavCategory[0] = 50301;
    frame.m_anFavCategory[1] = 60306;
    frame.m_anFavCategory[2] = 70200;
    EXPECT_EQ(frame.AddFavPoiCategory(50600), -1) << "full";
    EXPECT_EQ(frame.AddFavPoiCategory(60306), 0) << "already there";
    EXPECT_EQ(frame.RemoveFavPoiCategory(50301), 1);
    EXPECT_EQ(frame.m_anFavCategory[0], 60306);
    EXPECT_EQ(frame.m_anFavCategory[1], 70200);
    EXPECT_EQ(frame.m_anFavCategory[2], -1);
    EXPECT_EQ(frame.RemoveFavPoiCategory(50301), 0);
    EXPECT_EQ(frame.AddFavPoiCategory(50600), 1);
    EXPECT_EQ(frame.m_anFavCategory[2], 50600);
    EXPECT_EQ(CMainFrame::GetPoiCategoryButton(60306), 14);
    EXPECT_EQ(CMainFrame::GetPoiCategoryButton(4), 18);
    EXPECT_EQ(CMainFrame::GetPoiCategoryButton(12345), 255);
}

TEST_F(PlacesTest, PriceRowsAndBrandCodes)
{
    // Only the rows of fuels with a price exist: premium 0 puts gasoline on row 42.
    frame.m_SelectedOil.price[0] = 0;
    frame.m_SelectedOil.price[1] = 1650;
    frame.m_SelectedOil.price[2] = 1500;
    frame.m_SelectedOil.price[4] = 900;
    const int cheapest[5] = {-1, 3, 3, -1, 3};
    std::memcpy(frame.m_anCheapestOil, cheapest, sizeof cheapest);
    EXPECT_EQ(frame.SelectOilMarker(3), 1);
    EXPECT_TRUE(MapSceneFlags(18, 42) & MUG_FLAG_SELECTED);
    EXPECT_TRUE(MapSceneFlags(18, 43) & MUG_FLAG_SELECTED);
    EXPECT_TRUE(MapSceneFlags(18, 44) & MUG_FLAG_SELECTED) << "LPG is the third row";
    EXPECT_FALSE(MapSceneFlags(18, 45) & MUG_FLAG_SELECTED);
    EXPECT_EQ(frame.SelectOilMarker(-1), 0);
    DWORD codes[14] = {};
    EXPECT_EQ(CMainFrame::CollectBrandCodes(codes), 0);
    g_Profile.Byte(PS_FUNCTION, 13) = 1;
    ASSERT_EQ(CMainFrame::CollectBrandCodes(codes), 1);
    EXPECT_EQ(codes[0], 50322u);
    g_Profile.Byte(PS_FUNCTION, 11) = 1;
    g_Profile.Byte(PS_FUNCTION, 12) = 1;
    ASSERT_EQ(CMainFrame::CollectBrandCodes(codes), 7);
    EXPECT_EQ(codes[0], 50307u) << "offset 12 comes before 11";
    EXPECT_EQ(codes[3], 50305u);
}

TEST_F(PlacesTest, RowTitleIsCutAndTerminated)
{
    // A name filling all 32 units, no terminator, in the along-route list of 12 rows.
    PoiSearchRecord r = Row(u"", 1100, 1200, 50301);
    for (int i = 0; i < 32; ++i)
        r.szName[i] = u'가';
    fakes.ms.rows.assign(12, r);
    g_Profile.SetU32(PS_MISC, 0, 0);
    frame.m_nAlongRouteCategory = 0;
    frame.SearchPoisAlongRoute();
    ASSERT_EQ(frame.m_nSearchCount, 12);
    EXPECT_EQ(frame.m_nSearchMode, 1);
    frame.m_nSearchListSel = 10;
    fakes.mgdi.ClearCalls();
    frame.DrawPlaceRow(19, 0, 0, 2000, 30, 18);
    frame.DrawPlaceRow(20, 0, 40, 2000, 70, 18);
    const auto texts = DrawnTexts(fakes.mgdi.calls());
    ASSERT_EQ(texts.size(), 2u);
    // "[11/12] " and 31 of the 32 units: the 40-unit title with its terminator.
    EXPECT_NE(texts[0].find("[11/12] " + Utf16ToUtf8(std::u16string(31, u'가')) + "@"), std::string::npos)
        << texts[0];
    EXPECT_NE(texts[1].find("02-711-1407 ["), std::string::npos) << texts[1];
}

TEST_F(PlacesTest, UserPointsAndTheUserCamerasChecks)
{
    g_Modules.m_hUserData = 3;
    fakes.ms.points = {{0, u"우리집", 1100, 1200}, {1, std::u16string(32, u'나'), 1300, 1300}};
    EXPECT_EQ(frame.LoadMyPoint(), 1);
    EXPECT_EQ(frame.LoadMyPoint(), 1);
    ASSERT_EQ(frame.m_lstUserPoint.size(), 2u) << "loaded twice, kept once";
    EXPECT_EQ(std::u16string(frame.m_lstUserPoint.back()->name), std::u16string(31, u'나'));
    // At 2000 points the limit message comes first, even without a fix, and the list is closed.
    fakes.ms.Script("UserPointListCount", 2000);
    fakes.ms.ClearCalls();
    frame.m_nGpsLevel = 6;
    frame.RegisterUserCamera(0);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointListClose").size(), 1u);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(u"MapMenu", 25));
    // Below the limit with a fix but the map moved away from the car: no popup either.
    fakes.ms.Script("UserPointListCount", 5);
    frame.m_nGpsLevel = 2;
    frame.m_bCarSync = 0;
    frame.RegisterUserCamera(0);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(u"MapMenu", 25));
    frame.m_bCarSync = 1;
    frame.RegisterUserCamera(0);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(u"MapMenu", 25));
    EXPECT_TRUE(MapSceneFlags(25, 3) & MUG_FLAG_SELECTED);
    EXPECT_TRUE(MapSceneFlags(25, 16) & MUG_FLAG_SELECTED);
    frame.ClearMyPoint();
}

TEST_F(PlacesTest, ExternalMarkersOfUnknownKindsAreNeitherDrawnNorTapped)
{
    frame.m_nMenuImage = 3;
    frame.m_nScreenState = 0;
    fakes.disp.level = 6;
    // The drawn marker is the first record: its label starts at an odd byte of the array.
    auto* markers = new PoliceMarkerRecord[2];
    markers[0].id = 12;
    markers[0].kind = 1;
    markers[0].lon = 1200;
    markers[0].lat = 1300;
    for (std::size_t i = 0; i < 16; ++i) // sixteen units without a terminator
        std::memcpy(reinterpret_cast<BYTE*>(&markers[0]) + offsetof(PoliceMarkerRecord, label) + 2 * i, u"검", 2);
    markers[1].id = 11;
    markers[1].kind = 3; // unknown
    markers[1].lon = 1400;
    markers[1].lat = 1300;
    frame.m_pPoliceMarkers = markers;
    frame.m_nPoliceMarkers = 2;
    fakes.mgdi.ClearCalls();
    HDC dc = CreateCompatibleDC(nullptr);
    frame.DrawPoliceMarkers(dc);
    DeleteDC(dc);
    std::vector<std::string> labels;
    for (const std::string& c : fakes.mgdi.calls())
        if (c.rfind("DrawTextAt(", 0) == 0)
            labels.push_back(c);
    ASSERT_EQ(labels.size(), 1u) << "only the kind-1 marker has a label";
    EXPECT_EQ(labels[0].rfind("DrawTextAt(" + Utf16ToUtf8(std::u16string(16, u'검')) + ",", 0), 0u) << labels[0];
    EXPECT_EQ(frame.HitTestPoliceMarker(400, 275), 1);
    frame.m_nSelPoliceMarker = 1; // a press that chose the unknown kind
    EXPECT_EQ(frame.OnPoliceMarkerTap(400, 275), 0);
}

TEST_F(PlacesTest, QuickPlaceShortcutsAreCaptionedByTheirCommands)
{
    ASSERT_NE(frame.m_pActiveMenu, nullptr);
    ActiveMenu& bar = *frame.m_pActiveMenu;
    bar.Init();
    const struct {
        int command; // -1: an empty shortcut word
        const char16_t* caption;
    } cases[] = {{33, u"PHOTO\nGO"}, {1009, u"전체경로"}, {-1, u""}};
    for (int n = 0; n < 3; ++n) {
        const int position = cases[n].command == -1 ? -1 : bar.FindCommand(cases[n].command);
        ASSERT_TRUE(cases[n].command == -1 || position >= 0) << cases[n].command;
        g_Profile.SetU32(PS_MISC, 4 + 4 * n, static_cast<DWORD>(position));
    }
    g_MugStage.SetObjectText(u"MapMenu", 20, 6, u"old");
    frame.ShowQuickPlaces(1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Text(20, 4 + n), cases[n].caption) << n;
        EXPECT_EQ(MapSceneFlags(20, 4 + n) & MUG_FLAG_DISABLED ? 0 : 1, cases[n].command == -1 ? 0 : 1) << n;
    }
    EXPECT_EQ(CMainFrame::QuickPlaceCaption(36), u"지하철\n노선도");
    EXPECT_EQ(CMainFrame::QuickPlaceCaption(35), u"라디오\n주파수");
    EXPECT_EQ(CMainFrame::QuickPlaceCaption(294), u"기타\n광역시");
    frame.ShowQuickPlaces(0);
}

TEST_F(PlacesTest, LongPressPansByTheHeldPointsOffsetFromTheCentre)
{
    const struct {
        POINT at;
        const char* scroll;
    } cases[] = {{{400, 240}, "Disp.ScrollBy(0,0,0,0)"}, {{700, 240}, "Disp.ScrollBy(0,300,0,0)"},
                 {{400, 40}, "Disp.ScrollBy(0,0,-200,0)"}, {{100, 440}, "Disp.ScrollBy(0,-300,200,0)"}};
    for (const auto& c : cases) {
        fakes.disp.ClearCalls();
        g_ptPointer = c.at;
        frame.m_bMapPress = 1;
        frame.m_bCarSync = 0;
        frame.OnMapAutoScroll(0, 0);
        EXPECT_EQ(fakes.disp.CallsOf("ScrollBy"), std::vector<std::string>{c.scroll});
        EXPECT_EQ(frame.m_bAutoScrolling, 1u);
        EXPECT_EQ(fakes.disp.CallsOf("SetCarSync").size(), 0u);
    }
    // The first step while the map follows the car frees it.
    fakes.disp.ClearCalls();
    frame.m_bCarSync = 1;
    frame.OnMapAutoScroll(0, 0);
    EXPECT_EQ(frame.m_bCarSync, 0u);
    // Over the highway view of the guidance pane: the pane closes and the view is left with its
    // mirror flag; the map button brings it back.
    frame.m_bRgPane = 1;
    frame.m_bHighwayPaneMode = 1;
    frame.m_bHighwayView = 1;
    frame.m_bHighwayMode = 1;
    g_MugStage.SetObjectVisible(u"MapMenu", 4, 16, FALSE);
    frame.OnMapAutoScroll(0, 0);
    EXPECT_EQ(frame.m_bHighwayView, 0u);
    EXPECT_EQ(frame.m_bHighwayMode, 0u);
    EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 4, 16), 1);
    frame.m_bHighwayPaneMode = 0;
    frame.m_bRgPane = 0;
    // Without a press on the bare map nothing moves.
    fakes.disp.ClearCalls();
    frame.m_bMapPress = 0;
    frame.OnMapAutoScroll(0, 0);
    EXPECT_TRUE(fakes.disp.CallsOf("ScrollBy").empty());
}

TEST_F(PlacesTest, QuickPanelPagesAndTheirObjects)
{
    // Opening twice does nothing the second time; closing resets the search and the page.
    frame.m_bSearchOnMap = 0;
    frame.SetPoiDisplayMode(1, 1);
    EXPECT_EQ(frame.m_nQuickPanelPage, 1);
    EXPECT_EQ(frame.m_bMapBrowse, 1u) << "the panel is the commands' map browse";
    frame.SetPoiDisplayMode(1, 2);
    EXPECT_EQ(frame.m_nQuickPanelPage, 1);
    // Brightness at 5 does not rise, saturation at -5 does not fall; the texts still refresh.
    g_Profile.Byte(PS_SCREEN, 41) = 0;
    g_Profile.SetU32(PS_SCREEN, 8, 5);
    g_Profile.SetU32(PS_SCREEN, 24, static_cast<DWORD>(-5));
    frame.OnQuickPanelButton(37);
    frame.OnQuickPanelButton(35);
    EXPECT_EQ(g_Profile.GetI32(PS_SCREEN, 8), 5);
    EXPECT_EQ(g_Profile.GetI32(PS_SCREEN, 24), -5);
    EXPECT_EQ(Text(15, 36), u"채도-5");
    EXPECT_EQ(Text(15, 39), u"명도 5");
    frame.OnQuickPanelButton(38);
    EXPECT_EQ(g_Profile.GetI32(PS_SCREEN, 8), 4);
    EXPECT_EQ(fakes.disp.CallsOf("SetPalette").back(), "Disp.SetPalette(4,4294967291)");
    // Night colours while the setting is already night: nothing.
    g_Profile.Byte(PS_SCREEN, 42) = 2;
    fakes.disp.ClearCalls();
    frame.OnQuickPanelButton(43);
    EXPECT_TRUE(fakes.disp.CallsOf("SetPalette").empty());
    // A favourite slot of -1 only redraws.
    g_Profile.SetU32(PS_SEARCHAROUND, 40, static_cast<DWORD>(-1));
    fakes.ms.ClearCalls();
    frame.OnQuickPanelButton(49);
    EXPECT_TRUE(fakes.ms.CallsOf("PoiSearchOnRoute").empty());
    frame.SetPoiDisplayMode(0, 0);
    EXPECT_EQ(frame.m_nQuickPanelPage, -1);
    EXPECT_EQ(frame.m_bMapBrowse, 0u);
}

// The category page shows a user's category on its key, enabled, with the name the search engine
// gives it (none for a category it does not name); an unset slot hides its key.
TEST_F(PlacesTest, TheCategoryPageShowsEveryUserCategoryWithItsEnginesName)
{
    for (int i = 0; i < 6; ++i)
        g_Profile.SetU32(PS_SEARCHAROUND, 4 * i, static_cast<DWORD>(-1));
    g_Profile.SetU32(PS_SEARCHAROUND, 0, 7);
    for (const char16_t* name : {u"약국", u""}) {
        fakes.ms.categoryName = name;
        frame.m_bSearchOnMap = 0;
        frame.SetPoiDisplayMode(1, 0);
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 15, 16), 1) << "named " << (name[0] ? 1 : 0);
        EXPECT_FALSE(MapSceneFlags(15, 16) & MUG_FLAG_DISABLED) << "named " << (name[0] ? 1 : 0);
        EXPECT_EQ(Text(15, 16), name);
        for (int object = 17; object <= 21; ++object)
            EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 15, object), 0) << object;
        for (int object = 11; object <= 15; ++object)
            EXPECT_FALSE(Text(15, object).empty()) << object;
        frame.SetPoiDisplayMode(0, 0);
    }
}

// A map-colour button turns the night setting into the day setting; in daytime automatic
// day/night stays automatic (only at night does it become the day setting).
TEST_F(PlacesTest, AMapColourLeavesAutomaticDayNightAloneByDay)
{
    frame.m_bDayNightOverride = 1; // by day
    struct Case {
        BYTE setting, after;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 1}, Case{1, 1}}) {
        g_Profile.Byte(PS_SCREEN, 42) = c.setting;
        g_Profile.Byte(PS_SCREEN, 41) = 0;
        frame.OnQuickPanelButton(41);
        EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 42), c.after) << int(c.setting);
        EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 41), 1) << "the colour is taken in every case";
    }
    frame.m_bDayNightOverride = 0;
}

TEST_F(PlacesTest, AnAlongRouteSearchIsRefusedOnlyForACarGuidanceReportsOffTheRoute)
{
    fakes.ms.rows = {Row(u"가", 1100, 1200, 50301)};
    frame.m_nAlongRouteCategory = 0;
    const struct {
        BYTE stateItem;
        bool searched;
    } cases[] = {{11 | 0x80, false}, {11, true}, {5 | 0x80, true}, {0, true}};
    for (const auto& c : cases) {
        PublishSnapshot(c.stateItem, 0, 0);
        fakes.ms.ClearCalls();
        frame.m_nSearchCount = 1;
        frame.SearchPoisAlongRoute();
        EXPECT_EQ(fakes.ms.CallsOf("PoiSearchOnRoute").size(), c.searched ? 1u : 0u) << int(c.stateItem);
        EXPECT_EQ(frame.m_nSearchCount, c.searched ? 1 : 0) << "no rows are kept";
    }
}

// A tap on a result's marker grows an outline from the tap towards the result popup in ten steps
// of 20 ms; the car's place grows its outline towards the popup in ten steps of 30 ms.
TEST_F(PlacesTest, AMarkerTapAndTheCarsPlaceAnimateTheirOutlines)
{
    auto display = Display::CreateHeadless();
    RecordingWindow screen;
    display->SetMainWindow(screen.hwnd);
    VirtualClock clock;
    fakes.ms.rows = {Row(u"가", 1100, 1200, 50301), Row(u"나", 1300, 1300, 50303)};
    frame.SetSearchKind(0, u"주유소");
    fakes.disp.level = 6;
    frame.SearchPoisInView();
    g_MugStage.SetGroupVisible(u"MapMenu", 15, TRUE); // the quick panel that asked for them
    frame.m_nSearchMode = 0;
    ClockWaits waits;
    ASSERT_EQ(frame.OnSearchMarkerClick(100, 175), 1);
    EXPECT_EQ(frame.m_nSearchMarkerSel, 0);
    EXPECT_EQ(waits.Take(), std::vector<DWORD>(10, 20)) << "the marker tap";
    frame.ShowCarPlaceInfo();
    EXPECT_EQ(waits.Take(), std::vector<DWORD>(10, 30)) << "the car's place";
}

TEST_F(PlacesTest, TheCarsPlaceIsLookedUpByTheSnapshotsPlaceIdentifier)
{
    PublishSnapshot(0, 4711, 0);
    frame.ShowCarPlaceInfo();
    EXPECT_EQ(frame.m_nCarPlaceId, 4711u);
    const auto looked = fakes.ms.CallsOf("GetPlaceInfo");
    ASSERT_FALSE(looked.empty());
    EXPECT_NE(looked.back().find("4711"), std::string::npos) << looked.back();
    // Without a snapshot no place is named.
    g_Navi.ResetGuidance();
    frame.ShowCarPlaceInfo();
    EXPECT_EQ(frame.m_nCarPlaceId, 0u);
}

TEST_F(PlacesTest, TheRoutePoiDistanceLabel)
{
    frame.m_nScreenState = 0;
    frame.m_aOnRouteSearch.set = 1;
    frame.m_aOnRouteSearch.lon = 1400;
    frame.m_aOnRouteSearch.lat = 1300;
    const struct {
        DWORD metres;
        const char* text; // nullptr: no label, its box hidden
        bool marker;
    } cases[] = {{999, "999m", true},           {1000, "1.0km", true},       {15250, "15.2km", true},
                 {999999, "1000.0km", true},    {1000000, "1000km", true},   {0, nullptr, true},
                 {0xFFFFFFFFu, nullptr, false}};
    for (const auto& c : cases) {
        PublishSnapshot(0, 0, c.metres);
        fakes.mgdi.ClearCalls();
        fakes.disp.ClearCalls();
        frame.DrawOnRouteTargetDistance(10, 20, 110, 40);
        const auto texts = fakes.mgdi.CallsOf("DrawTextInRect");
        if (c.text)
            EXPECT_EQ(texts, std::vector<std::string>{"DrawTextInRect(" + std::string(c.text) + ",10,20,110,40,0x11)"});
        else
            EXPECT_TRUE(texts.empty()) << c.metres;
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 0, 26), c.text ? 1 : 0) << c.metres;
        EXPECT_EQ(fakes.disp.CallsOf("MapToScreen").size(), c.marker ? 1u : 0u) << c.metres;
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 0, 1), 0) << "the marker objects are given back";
    }
    // A press on the bare map leaves the label alone; without a snapshot its box is hidden.
    PublishSnapshot(0, 0, 500);
    frame.m_bMapPress = 1;
    fakes.mgdi.ClearCalls();
    frame.DrawOnRouteTargetDistance(10, 20, 110, 40);
    EXPECT_TRUE(fakes.mgdi.CallsOf("DrawTextInRect").empty());
    frame.m_bMapPress = 0;
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 26, TRUE);
    g_Navi.ResetGuidance();
    frame.DrawOnRouteTargetDistance(10, 20, 110, 40);
    EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 0, 26), 0);
}

TEST_F(PlacesTest, AlongRouteStepsWrapAndTheCheapestStationIsChosen)
{
    fakes.ms.rows = {Row(u"가", 1100, 1200, 50301), Row(u"나", 1300, 1300, 50303), Row(u"다", 1500, 1300, 50305)};
    frame.m_nAlongRouteCategory = 0;
    frame.SearchPoisAlongRoute();
    ASSERT_EQ(frame.m_nSearchCount, 3);
    frame.m_nSearchListSel = 2;
    frame.StepRouteResult(53);
    EXPECT_EQ(frame.m_nSearchListSel, 0) << "next after the last is the first";
    frame.StepRouteResult(52);
    EXPECT_EQ(frame.m_nSearchListSel, 2) << "previous before the first is the last";
    frame.StepRouteResult(51);
    EXPECT_EQ(frame.m_nSearchListSel, 0);
    frame.StepRouteResult(54);
    EXPECT_EQ(frame.m_nSearchListSel, 2);
    EXPECT_EQ(fakes.disp.CallsOf("SetCenter").back(), "Disp.SetCenter(0,1500,1300,16)");
    // Fuel prices on the map: the cheapest diesel station is row 1.
    PricesOnTheMap();
    const int cheapest[5] = {-1, 0, 1, -1, -1};
    std::memcpy(frame.m_anCheapestOil, cheapest, sizeof cheapest);
    frame.GotoCheapestStation(2);
    EXPECT_EQ(frame.m_nSearchListSel, 1);
    EXPECT_EQ(frame.m_SelectedOil.price[2], 1500);
    EXPECT_EQ(fakes.disp.CallsOf("SetCenter").back(), "Disp.SetCenter(0,1300,1300,16)");
    EXPECT_EQ(g_Modules.m_hOilPriceDb, 0u) << "closed again";
    EXPECT_EQ(fakes.ms.CallsOf("OpenOilPriceDb").front(), "Ms.OpenOilPriceDb(\\Storage Card\\Data\\TPEG\\OIL.BIN,0)");
    // A path that does not fit 260 units opens nothing.
    fakes.tpeg.dataPath = std::u16string(300, u'a');
    fakes.ms.ClearCalls();
    EXPECT_EQ(frame.OpenOilPriceData(), 0);
    EXPECT_TRUE(fakes.ms.CallsOf("OpenOilPriceDb").empty());
    // In traffic mode 1 no price is fetched.
    frame.m_nTrafficMode = 1;
    fakes.ms.ClearCalls();
    EXPECT_EQ(frame.GetSelectedResultOilPrice(), 0);
    EXPECT_TRUE(fakes.ms.CallsOf("OpenOilPriceDb").empty());
    g_Modules.m_nOilState = 0;
}

// Fuel prices along the route with three stations: the popup shows the selected station's
// gasoline and diesel rows; the cheapest gasoline station is row 2, the cheapest diesel one row 1.
class FuelRowsTest : public PlacesTest {
protected:
    FuelRowsTest()
    {
        fakes.ms.rows = {Row(u"가", 1100, 1200, 50301), Row(u"나", 1300, 1300, 50303), Row(u"다", 1500, 1300, 50305)};
        frame.m_nAlongRouteCategory = 0;
        frame.SearchPoisAlongRoute();
        PricesOnTheMap();
        frame.m_nSearchListSel = 0;
        frame.GetSelectedResultOilPrice();
        frame.UpdateMapMenu(32);
    }
    ~FuelRowsTest() override
    {
        g_Modules.m_nOilState = 0;
        g_Modules.m_hOilPriceDb = 0;
        g_RP.ClearAll(0);
    }
    bool Selected(int object) { return MapSceneFlags(18, object) & MUG_FLAG_SELECTED; }
};

TEST_F(FuelRowsTest, ABrandRowMovesToTheCheapestStationOfItsFuel)
{
    ASSERT_EQ(frame.m_SelectedOil.count, 2);
    const int cheapest[5] = {-1, 2, 1, -1, -1};
    const struct {
        int object;
        int row;
        LONG lon;
    } cases[] = {{28, 1, 1300}, {43, 1, 1300}, {25, 2, 1500}, {42, 2, 1500}, {27, 2, 1500}};
    for (const auto& c : cases) {
        std::memcpy(frame.m_anCheapestOil, cheapest, sizeof cheapest);
        frame.m_nSearchListSel = 0;
        frame.OnSearchResultBar(c.object, 0, 0);
        EXPECT_EQ(frame.m_nSearchListSel, c.row) << c.object;
        EXPECT_EQ(fakes.disp.CallsOf("SetCenter").back(), "Disp.SetCenter(0," + std::to_string(c.lon) + ",1300,16)")
            << c.object;
        EXPECT_EQ(frame.m_bCarSync, 0u);
        EXPECT_TRUE(Selected(c.row == 2 ? 42 : 43)) << c.object;
        EXPECT_FALSE(Selected(c.row == 2 ? 43 : 42)) << c.object;
    }
    // No cheapest station with the brand filter: the list without it is asked for.
    const int none[5] = {-1, -1, -1, -1, -1};
    std::memcpy(frame.m_anCheapestOil, none, sizeof none);
    fakes.ms.ClearCalls();
    frame.OnSearchResultBar(28, 0, 0);
    EXPECT_FALSE(fakes.ms.CallsOf("OilGetRouteItem").empty());
    // A row the popup does not show, or traffic without fuel prices, leaves the selection.
    frame.m_nSearchListSel = 0;
    frame.OnSearchResultBar(31, 0, 0);
    EXPECT_EQ(frame.m_nSearchListSel, 0);
    frame.m_nTrafficMode = 1;
    std::memcpy(frame.m_anCheapestOil, cheapest, sizeof cheapest);
    frame.OnSearchResultBar(28, 0, 0);
    EXPECT_EQ(frame.m_nSearchListSel, 0);
}

TEST_F(FuelRowsTest, TheGoalButtonsTakeTheResultSteppedTo)
{
    // Stepping through the along-route results moves the list selection; the highlighted marker
    // stays where a tap left it. The popup's buttons set the result the popup shows.
    frame.m_nSearchMarkerSel = 0;
    frame.StepRouteResult(53);
    frame.StepRouteResult(53);
    ASSERT_EQ(frame.m_nSearchListSel, 2);
    frame.OnSearchResultBar(6, 0, 0);
    LonLat goal{};
    ASSERT_EQ(g_RP.GetGoalPos(&goal), 1);
    EXPECT_EQ(goal.lon, 1500);
    EXPECT_EQ(frame.m_ptSelected.lon, 0) << "cleared after the request";
    // Outside the list mode the highlighted marker is the result.
    frame.m_nSearchMode = 0;
    frame.m_nSearchListSel = 2;
    frame.m_nSearchMarkerSel = 1;
    frame.OnSearchResultBar(6, 0, 0);
    ASSERT_EQ(g_RP.GetGoalPos(&goal), 1);
    EXPECT_EQ(goal.lon, 1300);
    // The fuel popup's goal button takes the fuel station shown while prices are on the map.
    frame.m_nSearchMode = 1;
    frame.m_nSearchListSel = 0;
    frame.GetSelectedResultOilPrice();
    frame.m_SelectedOil.lon = 4321;
    frame.OnSearchResultBar(40, 0, 0);
    ASSERT_EQ(g_RP.GetGoalPos(&goal), 1);
    EXPECT_EQ(goal.lon, 4321);
    // Without fuel prices on the map it is the selected result.
    frame.m_bOilOnMap = 0;
    frame.m_nSearchListSel = 1;
    frame.OnSearchResultBar(40, 0, 0);
    ASSERT_EQ(g_RP.GetGoalPos(&goal), 1);
    EXPECT_EQ(goal.lon, 1300);
}

// The fuel popup's goal and waypoint buttons leave a menu that is current once the station is
// routed to; the result's buttons, and the fuel buttons without prices on the map, leave it alone.
TEST_F(FuelRowsTest, TheStationsButtonsLeaveTheMenus)
{
    struct Case {
        int object;
        DWORD oilOnMap;
        bool left;
    };
    for (const Case& c : {Case{40, 1, true}, Case{41, 1, true}, Case{6, 1, false}, Case{40, 0, false}}) {
        SCOPED_TRACE(c.object);
        MenuBase menu;
        frame.m_pCurMenu = &menu;
        frame.m_nScreenState = 1;
        frame.m_nSearchMode = 1;
        frame.m_nSearchListSel = 0;
        frame.m_bOilOnMap = 1;
        frame.GetSelectedResultOilPrice();
        frame.m_bOilOnMap = c.oilOnMap;
        frame.OnSearchResultBar(c.object, 0, 0);
        EXPECT_EQ(frame.m_pCurMenu == nullptr, c.left);
        frame.m_pCurMenu = nullptr;
        frame.m_nScreenState = 0;
        g_RP.ClearAll(0);
    }
}

} // namespace
