// The detail pages of the unified results over the built scene, with the search and voice engines'
// fakes: the business popup per detail flags and for a bus stop, its wrapping into pages, the
// place information of a theme row with its photos (a Korea.gti of the test's own), badges and
// audio guide, the picture popup, the registered point's page, and the map screen's detail button.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/JpegGlue.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "menus/search/UnityDetailInfo.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugImageObject.h"
#include "platform/DevicePath.h"
#include "support/KeyboardKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_unity_detail_test {

namespace {

constexpr const char16_t* kScene = CMenuSearchUnity::kScene;
constexpr const char16_t* kCommon = u"MENU_COMMON_CONTROL";
constexpr DWORD kPoiDb = 101, kAroundDb = 55, kUserDb = 66;
using U = CMenuSearchUnity;

PoiSearchRecord Place(const char16_t* name, DWORD category)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    u16cpy(r.szAddr, std::size(r.szAddr), u"한강로 1");
    r.lon = 45700000;
    r.lat = 13510000;
    r.dwCategory = category;
    r.byAddrKind = 2;
    return r;
}

// A 32 x 24 JPEG of one colour.
std::vector<std::uint8_t> Jpeg(BYTE r, BYTE g, BYTE b)
{
    constexpr int kW = 32, kH = 24;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH * 3);
    for (std::size_t i = 0; i < bits.size(); i += 3) {
        bits[i] = b;
        bits[i + 1] = g;
        bits[i + 2] = r;
    }
    BITMAPINFOHEADER header{40, kW, -kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, 90);
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    std::free(jpeg);
    return out;
}

// The red of the centre pixel of a picture (32 bits a pixel), or -1 without one.
int CentreRed(HBITMAP picture)
{
    DIBSECTION dib{};
    if (!picture || GetObject(picture, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits)
        return -1;
    const int w = dib.dsBmih.biWidth, h = std::abs(dib.dsBmih.biHeight);
    const auto* p = static_cast<const std::uint8_t*>(dib.dsBm.bmBits) + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
    return p[2];
}

HBITMAP PageBitmap(int object)
{
    auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommon, 0, object));
    return o ? o->GetBitmap() : nullptr;
}

class UnityDetailTest : public SettingsMenuTest {
protected:
    UnityDetailTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP | MODULE_VOICE);
        g_Modules.m_hPoiDb = kPoiDb;
        g_Modules.m_hAroundDb = kAroundDb;
        g_Modules.m_hUserData = kUserDb;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        const std::u16string data = GetProgramFolder() + u"\\Data";
        m_res.SetDataFolder(data.c_str());
        m_resWas = g_pResImage;
        g_pResImage = &m_res;
        input.SetOwner(m_owner.hwnd);
        results.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = &input;
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = &results;
        // Korea.gti: four photos of reds 40, 90, 140 and 190 behind the 8-byte head.
        std::vector<std::uint8_t> gti = {'K', 'G', 'T', 'I', 4, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const std::vector<std::uint8_t> jpeg = Jpeg(static_cast<BYTE>(40 + 50 * k), 30, 200);
            offsets[k] = static_cast<DWORD>(gti.size());
            sizes[k] = static_cast<DWORD>(jpeg.size());
            gti.insert(gti.end(), jpeg.begin(), jpeg.end());
        }
        std::filesystem::create_directories(m_dir / "App" / "Data");
        std::ofstream(m_dir / "App" / "Data" / "Korea.gti", std::ios::binary)
            .write(reinterpret_cast<const char*>(gti.data()), static_cast<std::streamsize>(gti.size()));
    }
    ~UnityDetailTest() override
    {
        results.Release();
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = nullptr;
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = nullptr;
        m_frame.m_pCurMenu = nullptr;
        g_pResImage = m_resWas;
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hPoiDb = g_Modules.m_hAroundDb = g_Modules.m_hUserData = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The keyword searched with the fake's rows on the name tab (and the theme tab when asked).
    void EnterResults(int themes = 0)
    {
        fakes.ms.Script("PoiSearchKeyword", static_cast<int>(fakes.ms.rows.size()));
        fakes.ms.Script("PoiGetCount", static_cast<int>(fakes.ms.rows.size()));
        fakes.ms.Script("AroundUnityGetTotal", themes);
        m_frame.m_nMenuDepth = 2;
        input.Enter(0);
        for (const keyboard::Key& k : keyboard::Keys(u"ㅇㅛㅇㅅㅏㄴ"))
            input.WidgetEvent(k.index, 0, k.type);
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        results.Enter(reinterpret_cast<LPARAM>(&input));
        Commands();
        fakes.ms.ClearCalls();
    }
    std::u16string Text(const char16_t* scene, int group, int object)
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(scene, group, object, text, std::size(text));
        return text;
    }
    // The popup's title, its four rows and its page text.
    std::vector<std::u16string> Popup()
    {
        std::vector<std::u16string> out;
        for (int o : {2, 3, 4, 5, 6, 13})
            out.push_back(Text(kScene, U::kDetailGroup, o));
        return out;
    }
    bool Enabled(int object)
    {
        MugObject* o = g_MugStage.GetObject(kScene, U::kDetailGroup, object);
        return o && o->IsEnabled();
    }
    std::vector<std::u16string> InfoLines()
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < results.m_InfoList.GetItemCount(); ++i) {
            char16_t line[128] = {};
            results.m_InfoList.GetItemText(i, line, std::size(line));
            out.push_back(line);
        }
        return out;
    }
    bool HasLine(const std::u16string& text)
    {
        const std::vector<std::u16string> lines = InfoLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchUnityInput input;
    CMenuSearchUnity results;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
    CResImage m_res;
    CResImage* m_resWas = nullptr;
    DWORD sizes[4] = {}, offsets[4] = {};
};

// The popup of a row's details per detail flags: the texts the engine gives, "-정보없음" for a text
// the place lacks or the engine does not give (and no call for a flag not set); a bus stop shows
// its buses alone. One page: "1/1", both page buttons off.
TEST_F(UnityDetailTest, BusinessPopupPerDetailFlags)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* what;
        DWORD category;
        BYTE hours, fee, buses;
        const char16_t *hoursText, *feeText, *busText;
        std::vector<std::u16string> rows;
        std::vector<std::string> calls;
    } cases[] = {
        {"hours and fee", 40101, 1, 1, 0, u"매일 10:00~22:00", u"2시간 무료", u"",
         {u"▶ 영업정보", u"매일 10:00~22:00", u"▶ 주차요금정보", u"2시간 무료"},
         {"Ms.PoiGetBusinessInfo(101,1024,0,0)", "Ms.PoiGetParkingInfo(101,1024,0,0)"}},
        {"no details", 40101, 0, 0, 0, u"", u"", u"", {u"▶ 영업정보", u"-정보없음", u"▶ 주차요금정보", u"-정보없음"}, {}},
        {"a flag the engine has no text for", 40101, 1, 0, 0, u"", u"", u"",
         {u"▶ 영업정보", u"-정보없음", u"▶ 주차요금정보", u"-정보없음"}, {"Ms.PoiGetBusinessInfo(101,1024,0,0)"}},
        {"a bus stop", 50108, 1, 1, 1, u"영업", u"요금", u"400, 421", {u"▶ 버스번호", u"400, 421", u"", u""},
         {"Ms.PoiGetBusNumbers(101,1024,0,0)"}},
        {"a bus stop without buses", 50108, 0, 0, 0, u"", u"", u"", {u"▶ 버스번호", u"-정보없음", u"", u""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PoiSearchRecord row = Place(u"용산식당", c.category);
        row.byAttr143 = c.hours;
        row.byAttr144 = c.fee;
        row.byAttr145 = c.buses;
        fakes.ms.rows = {row};
        fakes.ms.businessInfo = c.hoursText;
        fakes.ms.parkingInfo = c.feeText;
        fakes.ms.busNumbers = c.busText;
        EnterResults();
        results.ShowItemDetail(0);
        std::vector<std::u16string> expected = {u"용산식당"};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        expected.push_back(u"1/1");
        EXPECT_EQ(Popup(), expected);
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, U::kDetailGroup));
        EXPECT_FALSE(Enabled(10));
        EXPECT_FALSE(Enabled(11));
        std::vector<std::string> calls;
        for (const char* name : {"PoiGetBusinessInfo", "PoiGetParkingInfo", "PoiGetBusNumbers"})
            for (const std::string& call : fakes.ms.CallsOf(name))
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(results.m_bDetailShown, 1u);

        // Choosing the row again (the popup's close) hides the popup.
        results.WidgetEvent(0, 0, U::EV_INFO);
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, U::kDetailGroup));
        EXPECT_EQ(results.m_bDetailShown, 0u);
        results.Leave();
        input.Leave();
    }
}

// A long text wraps into three pages of four rows; the page buttons turn them and are off at each
// end; a row is at most 29 units; with all four texts empty the popup shows its title alone
// and the pager keeps what it showed.
TEST_F(UnityDetailTest, PopupWrapsIntoPagesAndTurnsThem)
{
    ASSERT_TRUE(m_stageOk);
    PoiSearchRecord row = Place(u"용산식당", 40101);
    row.byAttr143 = 1;
    fakes.ms.rows = {row};
    std::u16string hours;
    for (int i = 1; i <= 8; ++i)
        hours += u"월요일부터 금요일까지 " + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u"\n";
    fakes.ms.businessInfo = hours;
    EnterResults();
    results.ShowItemDetail(0);
    ASSERT_EQ(results.m_DetailList.GetItemCount(), 12) << "three pages";
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 13), u"1/3");
    EXPECT_FALSE(Enabled(10));
    EXPECT_TRUE(Enabled(11));
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 4), u"월요일부터 금요일까지 1");

    results.WidgetEvent(4, 0, U::EV_INFO);
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 13), u"2/3");
    EXPECT_TRUE(Enabled(10));
    EXPECT_TRUE(Enabled(11));
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 3), u"월요일부터 금요일까지 4");
    results.WidgetEvent(4, 0, U::EV_INFO);
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 13), u"3/3");
    EXPECT_TRUE(Enabled(10));
    EXPECT_FALSE(Enabled(11));
    results.WidgetEvent(4, 0, U::EV_INFO);
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 13), u"3/3") << "no page after the last";
    results.WidgetEvent(3, 0, U::EV_INFO);
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 13), u"2/3");

    // A row is read into its 30-unit buffer, however long the wrapped piece.
    fakes.ms.businessInfo = std::u16string(60, u'i');
    results.ShowItemDetail(0);
    for (int o = 3; o <= 6; ++o)
        EXPECT_LE(Text(kScene, U::kDetailGroup, o).size(), 29u) << "object " << o;
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 4).substr(0, 5), u"iiiii");

    UnityDetailInfo empty;
    empty.szHeading1[0] = empty.szHeading2[0] = 0;
    u16cpy(empty.szTitle, std::size(empty.szTitle), u"빈 곳");
    const std::u16string pager = Text(kScene, U::kDetailGroup, 13);
    results.ShowDetailPage(empty);
    EXPECT_EQ(Popup(), (std::vector<std::u16string>{u"빈 곳", u"", u"", u"", u"", pager}));
    results.Leave();
    input.Leave();
}

// The place information of a theme row: its photos are the leading non-zero sizes (sizes
// {s1, 0, s3, 0} show one), four sizes show four and a tap shows a slot large; the badge lines;
// the audio guide plays and stops; back returns to the theme tab and stops the guide.
TEST_F(UnityDetailTest, PlaceInformationPhotosBadgesAndAudio)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Place(u"용산가족공원", 40301)};
    EnterResults(1);
    results.WidgetEvent(3, 0, U::EV_TAB);
    ASSERT_EQ(results.m_nCurTab, 3);
    struct Case {
        const char* what;
        BYTE kind, value;
        DWORD audio;
        std::u16string badge;
        int photos;
    } cases[] = {
        {"discount, leading photo only", 1, 10, 0xFFFFFFFF, u"★ 할인가맹점(10 % 할인)", 1},
        {"festival with audio, four photos", 2, 0, 3101, u"★ 추천! 축제정보", 4},
        {"no badge", 0, 0, 0xFFFFFFFF, u"", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.ms.placeInfo4 = [&](PlaceInfoRecord* r) {
            u16cpy(r->text0, 64, u"용산가족공원");
            u16cpy(r->text128, 64, u"용산동 6가");
            r->flag365 = c.kind;
            r->flag364 = c.value;
            r->limit336 = c.audio;
        };
        for (int k = 0; k < 4; ++k) {
            fakes.ms.photoSizes[static_cast<std::size_t>(k)] = c.photos == 1 && k % 2 ? 0 : sizes[k];
            fakes.ms.photoOffsets[static_cast<std::size_t>(k)] = offsets[k];
        }
        fakes.voice.ClearCalls();
        results.WidgetEvent(0, U::kPlaceInfoCell, U::EV_ROW);
        ASSERT_EQ(results.m_nViewState, 6);
        EXPECT_EQ(fakes.ms.CallsOf("GetPlaceInfo4").back(), "Ms.GetPlaceInfo4(55,ptr,0,ptr,ptr,0)");
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kCommon, 0));
        EXPECT_EQ(results.m_Pictures.Count(), c.photos);
        EXPECT_NEAR(CentreRed(PageBitmap(10)), 40, 15) << "slot 0: the first photo";
        EXPECT_EQ(PageBitmap(9), PageBitmap(10)) << "the first photo large";
        EXPECT_EQ(PageBitmap(12) != nullptr, c.photos == 4) << "a photo after an empty size is not shown";
        results.WidgetEvent(2, 0, U::EV_LARGE_PICTURE);
        EXPECT_EQ(PageBitmap(9), c.photos == 4 ? PageBitmap(12) : PageBitmap(10));
        EXPECT_TRUE(HasLine(u"용산동 6가"));
        if (!c.badge.empty()) {
            EXPECT_TRUE(HasLine(c.badge));
        }
        EXPECT_EQ(g_MugStage.GetObject(kCommon, 0, 4)->IsVisible() != 0, c.audio != 0xFFFFFFFF) << "the audio button";
        if (c.audio != 0xFFFFFFFF) {
            results.WidgetEvent(0, 0, U::EV_DETAIL_AUDIO);
            results.WidgetEvent(0, 0, U::EV_DETAIL_AUDIO);
            EXPECT_EQ(fakes.voice.CallsOf("PlayPoiAudio"), std::vector<std::string>{"Voice.PlayPoiAudio(3101,1,0)"});
            EXPECT_EQ(fakes.voice.CallsOf("StopPoiAudio"), std::vector<std::string>{"Voice.StopPoiAudio(0,0)"});
        }
        results.WidgetEvent(0, 0, U::EV_FRAME);
        EXPECT_EQ(results.m_nViewState, 3);
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kCommon, 0));
        EXPECT_EQ(PageBitmap(9), nullptr) << "the pictures go with the page";
        EXPECT_EQ(fakes.voice.CallsOf("StopPoiAudio").back(), "Voice.StopPoiAudio(1,0)");
    }
    // A place information without a name opens no page.
    fakes.ms.placeInfo4 = nullptr;
    results.WidgetEvent(0, U::kPlaceInfoCell, U::EV_ROW);
    EXPECT_EQ(results.m_nViewState, 3);
    results.Leave();
    input.Leave();
}

// The picture badge opens the picture popup over the list; an id of -1 or 255 reads no picture;
// (11) closes it and the tab's view comes back.
TEST_F(UnityDetailTest, PicturePopupWithoutAPicture)
{
    ASSERT_TRUE(m_stageOk);
    PoiSearchRecord row = Place(u"용산식당", 40101);
    row.byAttr140 = 255;
    fakes.ms.rows = {row};
    EnterResults();
    for (DWORD id : {0xFFFFFFFFu, 255u}) {
        fakes.ms.pictureId = id;
        results.WidgetEvent(0, U::kBadgePicture, U::EV_ROW);
        EXPECT_EQ(fakes.ms.CallsOf("PoiGetPictureId").back(), "Ms.PoiGetPictureId(101,ptr,0,0)");
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, U::kPictureGroup));
        EXPECT_EQ(results.m_pPopupBits, nullptr) << id;
        results.WidgetEvent(0, 0, U::EV_PICTURE_CLOSE);
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, U::kPictureGroup));
        EXPECT_EQ(results.m_nViewState, 0);
    }
    results.Leave();
    input.Leave();
}

// The phone texts of a point's packed number.
TEST(UnityPointPhone, PackedNumbers)
{
    struct Case {
        WORD area, prefix, number;
        std::u16string text;
    } cases[] = {
        {2, 790, 1234, u"02) 790-1234"},
        {31, 0x8000 | 123, 4567, u"031) 123-4567"},
        {2, 0xC000 | 1588, 1234, u"02) 1588-1234"},
        {0, 1588, 77, u"1588-0077"},
        {0, 0, 1234, u""},
        {65535, 790, 1234, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMenuSearchUnity::PointPhoneText(c.area, c.prefix, c.number), c.text) << c.area << " " << c.prefix;
}

// A registered point's page: its name, phone and memo, its own picture (never a photo of
// Korea.gti), the blocks allocated for the record's sizes and freed before another point's; back
// returns to the points' tab.
TEST_F(UnityDetailTest, RegisteredPointPage)
{
    ASSERT_TRUE(m_stageOk);
    auto point = [](const char16_t* name, BYTE memo, DWORD picture, WORD area) {
        SearchItemRecord p{};
        const LONG lon = 45710000, lat = 13520000;
        std::memcpy(&p.bytes[4], &lon, 4);
        std::memcpy(&p.bytes[8], &lat, 4);
        std::memcpy(&p.bytes[18], &area, 2);
        const WORD prefix = 790, number = 1234;
        std::memcpy(&p.bytes[20], &prefix, 2);
        std::memcpy(&p.bytes[22], &number, 2);
        p.bytes[35] = memo;
        std::memcpy(&p.bytes[36], &picture, 4);
        std::memcpy(&p.bytes[44], name, std::char_traits<char16_t>::length(name) * 2);
        return p;
    };
    const std::vector<std::uint8_t> own = Jpeg(230, 30, 30);
    fakes.ms.userPoints = {{u"기본", point(u"용산 친구집", 3, static_cast<DWORD>(own.size()), 2)},
                           {u"기본", point(u"용산 창고", 0, 0, 65535)}};
    fakes.ms.rows = {Place(u"용산역", 40101)};
    EnterResults();
    results.WidgetEvent(5, 0, U::EV_TAB);
    ASSERT_EQ(results.m_Points.size(), 2u);

    results.WidgetEvent(0, U::kPlaceInfoCell, U::EV_ROW);
    ASSERT_EQ(results.m_nViewState, 6);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointLoadExtras").size(), 1u);
    EXPECT_TRUE(HasLine(u"02) 790-1234"));
    EXPECT_TRUE(HasLine(u"xxx")) << "the memo the engine filled";
    EXPECT_EQ(std::u16string(results.m_Place.szName), u"용산 친구집");
    EXPECT_NE(GetSearchItemBuffer(&results.m_PointDetail, 1), nullptr) << "the picture block";
    EXPECT_EQ(GetSearchItemBuffer(&results.m_PointDetail, 2), nullptr) << "no third block";
    // The picture shown is the point's own block.
    std::memcpy(GetSearchItemBuffer(&results.m_PointDetail, 1), own.data(), own.size());
    results.ShowPointDetailPage();
    EXPECT_NEAR(CentreRed(PageBitmap(10)), 230, 15);
    EXPECT_EQ(PageBitmap(9), PageBitmap(10));

    // Another point: the first one's blocks go first (the sanitizer stage sees them freed once).
    results.WidgetEvent(0, 0, U::EV_FRAME);
    EXPECT_EQ(results.m_nViewState, 5);
    results.WidgetEvent(1, U::kPlaceInfoCell, U::EV_ROW);
    ASSERT_EQ(results.m_nViewState, 6);
    EXPECT_EQ(GetSearchItemBuffer(&results.m_PointDetail, 0), nullptr) << "no memo";
    EXPECT_EQ(GetSearchItemBuffer(&results.m_PointDetail, 1), nullptr) << "no picture";
    EXPECT_EQ(PageBitmap(10), nullptr);
    EXPECT_EQ(InfoLines().front(), u"") << "no phone";
    results.WidgetEvent(0, 0, U::EV_FRAME);
    results.Leave();
    input.Leave();
}

// The map screen's detail button (the point popup's "back to the details") on a business place's
// preview opens the popup of the current row.
TEST_F(UnityDetailTest, MapDetailButtonOpensThePopup)
{
    ASSERT_TRUE(m_stageOk);
    PoiSearchRecord row = Place(u"용산식당", 40101);
    row.byAttr143 = 1;
    fakes.ms.rows = {row};
    fakes.ms.businessInfo = u"매일 10:00~22:00";
    EnterResults();
    m_frame.m_pCurMenu = &results;
    m_frame.OnMapPreviewCommand(20, 0, 0);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, U::kDetailGroup));
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 2), u"용산식당");
    EXPECT_EQ(Text(kScene, U::kDetailGroup, 4), u"매일 10:00~22:00");
    results.Leave();
    input.Leave();
}

} // namespace

} // namespace cmenu_search_unity_detail_test
