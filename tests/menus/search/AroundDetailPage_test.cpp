// The detail page of the around searches with the search and voice engines' fakes: the badge line
// of each kind, the photos counted up to the first missing one, the place built from the record
// alone (name and phone cut to the place's fields), the audio guide only in tour mode, and the
// record read for a row.
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/AroundDetailPage.h"
#include "menus/search/CMenuSearchAround.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace around_detail_page_test {

namespace {

class AroundDetailTest : public SettingsMenuTest {
protected:
    AroundDetailTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_VOICE);
        g_Modules.m_hAroundDb = 102;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        static const std::vector<int> ok(8, MSGBOX_BTN_CONFIRM);
        MsgBoxScriptAnswers(ok.data(), static_cast<int>(ok.size()));
        menu.SetOwner(m_owner.hwnd);
    }
    ~AroundDetailTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hAroundDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static void TourMode(bool on)
    {
        const int mode = static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE));
        g_Profile.VoiceBlock(mode)[VOICE_TOURIST_MODE] = on ? 1 : 0;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchAround menu;
    AroundDetailPage page;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(AroundDetailTest, BadgeLineByKind)
{
    struct Case {
        BYTE kind, rate;
        std::u16string line;
    };
    const Case cases[] = {
        {1, 15, u"★ 할인가맹점(15 % 할인)"}, // one percent sign after the number
        {2, 15, u"★ 추천! 축제정보"},
        {0, 15, u""},
        {7, 15, u""},
    };
    for (const Case& c : cases) {
        page.m_Info.flag365 = c.kind;
        page.m_Info.flag364 = c.rate;
        EXPECT_EQ(AroundDetailPage::BadgeLine(page.m_Info), c.line) << static_cast<int>(c.kind);
    }
}

TEST_F(AroundDetailTest, PhotosEndAtTheFirstMissingOne)
{
    struct Case {
        DWORD sizes[4];
        int count;
    };
    const Case cases[] = {
        {{900, 0, 700, 0}, 1}, {{900, 800, 700, 600}, 4}, {{0, 800, 0, 0}, 0}, {{900, 800, 0, 600}, 2},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.sizes), std::end(c.sizes), page.m_adwPhotoSize);
        EXPECT_EQ(page.PhotoCount(), c.count);
    }
    // Selecting a photo that is not there leaves the large picture alone.
    std::copy(std::begin(cases[0].sizes), std::end(cases[0].sizes), page.m_adwPhotoSize);
    page.SelectPhoto(2);
    page.SelectPhoto(7);
}

TEST_F(AroundDetailTest, RecordOfARowAndThePlaceBuiltFromIt)
{
    fakes.ms.placeInfo4 = [](PlaceInfoRecord* r) {
        for (int i = 0; i < 63; ++i)
            r->text0[i] = static_cast<char16_t>(u'가' + i); // a name of 63 characters
        const std::u16string phone = u"02-1234-5678-9012-3456-7890-12"; // 30 units, the field full
        std::copy(phone.begin(), phone.begin() + 29, reinterpret_cast<char16_t*>(r->block256));
        r->field316 = 11170;
        r->field320 = 10205;
        r->field328 = 45701234;
        r->field332 = 13512345;
        r->limit336 = 0xFFFFFFFF;
    };
    fakes.ms.photoSizes = {900, 0, 700, 0}; // the photos end at the first missing one
    fakes.ms.photoOffsets = {4096, 0, 8192, 0};
    ASSERT_TRUE(page.Load(3));
    EXPECT_EQ(fakes.ms.CallsOf("GetPlaceInfo4").back(), "Ms.GetPlaceInfo4(102,ptr,3,ptr,ptr,0)");
    EXPECT_EQ(page.PhotoCount(), 1);
    EXPECT_EQ(page.m_adwPhotoOffset[0], 4096u);
    EXPECT_FALSE(page.HasAudio());
    PlaceRecord place{};
    std::fill(std::begin(place.szAddr), std::end(place.szAddr), u'x');
    place.dwDistance = 77;
    page.FillPlace(&place);
    EXPECT_EQ(std::u16string(place.szName).size(), static_cast<std::size_t>(PlaceRecord::NAME_UNITS - 1));
    EXPECT_EQ(std::u16string(place.szTel), u"02-1234-5678-9012-3456-") << "cut to the field, terminated";
    EXPECT_EQ(place.szAddr[0], 0) << "no address text";
    EXPECT_EQ(place.dwDistance, 0u);
    EXPECT_EQ(place.lon, 45701234);
    EXPECT_EQ(place.dwCategory, 10205u);
    EXPECT_EQ(place.dwAddrCode, 11170u);

    // A record without a name opens no page.
    fakes.ms.placeInfo4 = [](PlaceInfoRecord*) {};
    EXPECT_FALSE(page.Load(4));
}

TEST_F(AroundDetailTest, AudioGuideOnlyInTourMode)
{
    ASSERT_TRUE(m_stageOk);
    page.m_Info.limit336 = 321;
    TourMode(false);
    page.ToggleAudio(menu, 0);
    EXPECT_EQ(m_box->m_strText, u"관광모드에서만 청취 가능합니다.\n(안내설정에서 변경 가능합니다.)");
    EXPECT_EQ(page.m_bAudio, 0u);
    EXPECT_TRUE(fakes.voice.CallsOf("PlayPoiAudio").empty());
    TourMode(true);
    page.ToggleAudio(menu, 0);
    EXPECT_EQ(page.m_bAudio, 1u);
    EXPECT_EQ(fakes.voice.CallsOf("PlayPoiAudio").back(), "Voice.PlayPoiAudio(321,1,0)");
    page.ToggleAudio(menu, 0);
    EXPECT_EQ(page.m_bAudio, 0u);
    EXPECT_FALSE(fakes.voice.CallsOf("StopPoiAudio").empty());
    // Going back to the list stops a playing guide.
    page.ToggleAudio(menu, 0);
    page.StopAudio();
    EXPECT_EQ(page.m_bAudio, 0u);
    EXPECT_EQ(fakes.voice.CallsOf("StopPoiAudio").back(), "Voice.StopPoiAudio(1,4)");
}

} // namespace

} // namespace around_detail_page_test
