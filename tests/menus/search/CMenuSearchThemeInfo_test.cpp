// The theme search's information panel and detail page over the built scene: no key without a
// caption beside the panel's title, a plain point closing the panel
// of the row before, and the detail page's map button handing the place's phone to the map and the
// recent searches; the photos read inside the frame's wait.
#include "menus/search/ThemeScreenFixture.h"

#include "app/FrameMessages.h"
#include "base/CResImage.h"
#include "base/JpegGlue.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_theme_info_test {

namespace {

using namespace themescreen;
using themescreen::kScene; // before the kScene of the other files compiled with this one

constexpr int kPanel = 12;
constexpr const char16_t* kPhone = u"02-790-2000";
// The third text as the engine writes it: the label (five characters, ten bytes), then the phone.
constexpr const char16_t* kThirdText = u"전화번호 02-790-2000";

RECT ObjectRect(int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kScene, kPanel, object, &r);
    return r;
}

class ThemeInfoTest : public CMenuSearchThemeTest {
protected:
    ThemeInfoTest()
    {
        fakes.ms.placeInfo4 = [](PlaceInfoRecord* r) {
            u16cpy(r->text0, std::size(r->text0), u"용산 한식당");
            u16cpy(r->text128, std::size(r->text128), u"한식");
            std::memcpy(r->block256, kThirdText,
                        sizeof(char16_t) * (std::char_traits<char16_t>::length(kThirdText) + 1));
        };
    }
};

// The map and route area beside the title has no caption and no action of its own (the panel's
// route and map keys are below): it is never shown as a key that does nothing, and the title takes
// its width, for a place with or without a position.
TEST_F(ThemeInfoTest, ThePanelShowsNoKeyWithoutACaption)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        const char* name;
        LONG lon, lat;
    } kCases[] = {
        {"a place with a position", kLon, kLat},
        {"a place at longitude 0", 0, kLat},
        {"a place at latitude 0", kLon, 0},
    };
    for (const auto& c : kCases) {
        PoiSearchRecord row = Row(u"용산 한식당", 500);
        row.lon = c.lon;
        row.lat = c.lat;
        fakes.ms.rows = {row};
        menu.Enter(0);
        Choose(40000);
        ASSERT_NE(g_MugStage.IsGroupVisible(kScene, kPanel), 0) << c.name;
        // Every key the panel shows has its caption or its icon.
        for (int o = 1; o <= 15; ++o) {
            MugObject* key = g_MugStage.GetObject(kScene, kPanel, o);
            const char16_t* face = key ? key->GetResourceName() : nullptr;
            if (!face || !face[0] || !g_MugStage.IsObjectVisible(kScene, kPanel, o))
                continue;
            char16_t caption[32] = {};
            g_MugStage.GetObjectText(kScene, kPanel, o, caption, 32);
            const std::u16string name(face);
            const bool icon = name.find(u"_up") != std::u16string::npos || name.find(u"_down") != std::u16string::npos;
            EXPECT_TRUE(caption[0] != 0 || icon) << c.name << ", object " << o;
        }
        EXPECT_EQ(g_MugStage.IsObjectVisible(kScene, kPanel, 1), 0) << c.name;
        const RECT area = ObjectRect(1), title = ObjectRect(6);
        EXPECT_EQ(title.right, area.right) << c.name;
        EXPECT_EQ(title.left, 452) << c.name;
        EXPECT_EQ(Text(kPanel, 6), u"용산 한식당") << c.name;
        menu.Leave();
    }
}

// The first restaurant is in the panel; a plain point chosen next has no detail: the panel closes
// and the preview shows the point.
TEST_F(ThemeInfoTest, APlainPointClosesThePanelForThePreview)
{
    ASSERT_TRUE(m_stageOk);
    PoiSearchRecord plain = Row(u"용산 쉼터", 900);
    plain.byAttr188 = 1; // a plain point
    fakes.ms.rows = {Row(u"용산 한식당", 500), plain};
    menu.Enter(0);
    Choose(40000);
    ASSERT_NE(g_MugStage.IsGroupVisible(kScene, kPanel), 0);
    ASSERT_EQ(menu.m_bDetailShown, 1u);
    Press(8, 1, 0);
    EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, kPanel), 0);
    EXPECT_EQ(Text(kPanel, 6), u"");
    EXPECT_TRUE(menu.m_MapPreview.IsInfoShown());
    EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), u"용산 쉼터");
}

// The detail page's map button: the place goes to the map with its phone, and the recent searches
// keep the phone: the number alone, without the third text's label.
TEST_F(ThemeInfoTest, TheDetailPagesMapButtonHandsThePhoneOn)
{
    ASSERT_TRUE(m_stageOk);
    if (!g_Modules.m_hRecentDb)
        g_Modules.m_hRecentDb = 104;
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    menu.Enter(0);
    Choose(40000);
    Press(8, 0, 4);
    ASSERT_EQ(menu.m_dwListState, 8u);
    Commands();
    fakes.ms.ClearCalls();
    Press(101, 0);
    EXPECT_EQ(Count(CMD_MAP_SHOW_PLACE), 1);
    EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szTel), kPhone) << "the place the map shows";
    const auto recent = fakes.ms.CallsOf("RecentAdd");
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_NE(recent[0].find("Add(104,02-790-2000,"), std::string::npos) << recent[0];
    g_Modules.m_hRecentDb = 0;
}

// The photos of the places: every read one JPEG of one colour, noting whether the frame held its
// wait (the window taking no press) while the photo was read.
class PhotoStore : public CResImage {
public:
    PhotoStore()
    {
        constexpr int kW = 16, kH = 12;
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH * 3, 0x80);
        BITMAPINFOHEADER header{40, kW, -kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::size_t size = 0;
        std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, 90);
        m_jpeg.assign(jpeg, jpeg + size);
        std::free(jpeg);
    }
    std::uint8_t* ReadGtiData(std::uint32_t, std::uint32_t size, const char16_t*) override
    {
        m_waitOn.push_back(g_pFrame && g_pFrame->m_bBusy != 0);
        if (size != m_jpeg.size())
            return nullptr;
        auto* out = static_cast<std::uint8_t*>(std::malloc(size));
        std::memcpy(out, m_jpeg.data(), size);
        return out;
    }
    std::vector<std::uint8_t> m_jpeg;
    std::vector<bool> m_waitOn;
};

// The detail page reads and decodes its photos inside the frame's wait, so no press reaches a page
// whose pictures are half there: when a result's detail opens and when the page comes back after
// the place was shown on the map (where nothing else holds the wait). The wait ends with the page.
TEST_F(ThemeInfoTest, ThePhotosAreReadWhileTheFrameWaits)
{
    ASSERT_TRUE(m_stageOk);
    PhotoStore store;
    struct Given {
        CResImage* was = g_pResImage;
        ~Given() { g_pResImage = was; }
    } given;
    g_pResImage = &store;
    const auto photoShown = [] {
        auto* large = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(u"MENU_COMMON_CONTROL", 0, 9));
        return large && large->GetBitmap() != nullptr;
    };
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    const auto size = static_cast<DWORD>(store.m_jpeg.size());
    fakes.ms.photoSizes = {size, size, 0, 0};
    fakes.ms.photoOffsets = {100, 100 + size, 0, 0};
    menu.Enter(0);
    Choose(40000);

    Press(8, 0, 4);
    ASSERT_EQ(menu.m_dwListState, 8u);
    EXPECT_EQ(store.m_waitOn, (std::vector<bool>{true, true})) << "the result's detail page";
    EXPECT_TRUE(photoShown());
    EXPECT_EQ(m_frame.m_bBusy, 0u) << "the wait ends with the page";

    store.m_waitOn.clear();
    Press(101, 0);
    menu.SetMapShown(1);
    menu.OnReturn(0);
    ASSERT_EQ(menu.m_dwListState, 8u);
    EXPECT_EQ(store.m_waitOn, (std::vector<bool>{true, true})) << "the page again after the map";
    EXPECT_TRUE(photoShown());
    EXPECT_EQ(m_frame.m_bBusy, 0u);
    menu.Leave();
}

} // namespace

} // namespace cmenu_search_theme_info_test
