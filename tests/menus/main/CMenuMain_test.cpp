// The main menu over the scene the build compiles (ui/MENU_MAIN.ui): the entries and the device
// buttons by the traffic service and the registry, the volume popup and its steps by VolumeType,
// the single settings save, and the menus it pushes over itself.
#include "support/BuildPaths.h"
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/RegConfig.h"
#include "fakes/FakeEngineSet.h"
#include "menus/main/CMenuMain.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/WaveOut.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_main_test {

namespace {

constexpr const char16_t* kScene = u"MENU_MAIN";

class CMenuMainTest : public ::testing::Test {
protected:
    CMenuMainTest() : fakes(g_Modules)
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_VOICE | MODULE_TPEG);
        mFile* file = mug.OpenExisting(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug");
        loaded = file && g_MugStage.LoadMug(file) == 1;
        frame.m_hWnd = owner.hwnd;
        frame.m_nTrafficMode = 2;
        g_pFrame = &frame;
        menu.SetOwner(owner.hwnd);
        listener.SetHook([this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == GetBroadcastMessage())
                broadcasts.push_back({static_cast<int>(w), static_cast<int>(l)});
            return std::nullopt;
        });
    }
    ~CMenuMainTest() override
    {
        g_pFrame = nullptr;
        frame.m_hWnd = nullptr;
        g_MugStage.ReleaseAll();
        g_Modules.UnloadModules(MODULE_ALL);
    }
    RECT Rect(int group, int object)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(kScene, group, object, &rc);
        return rc;
    }
    bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
    // Menu commands the menu posted to the main window: (code, argument, lParam).
    std::vector<std::tuple<int, int, long>> Commands()
    {
        WindowTesting::PumpUntilIdle();
        std::vector<std::tuple<int, int, long>> out;
        for (const Received& r : owner.Of(WM_USER_COMMAND))
            out.push_back({CommandCode(r.wParam), CommandArg(r.wParam), static_cast<long>(r.lParam)});
        owner.Clear();
        return out;
    }
    void Press(int kind, int index, int param = 0) { menu.WidgetEvent(index, param, kind); }

    IsolatedRuntime runtime;
    ProfileSandbox sandbox;
    FakeEngineSet fakes;
    MugTestFile mug;
    bool loaded = false;
    RecordingWindow owner{0, nullptr, u"frame"};
    RecordingWindow listener{WS_VISIBLE, nullptr, u"listener"};
    std::vector<std::pair<int, int>> broadcasts;
    CMainFrame frame;
    CMenuMain menu;
};

TEST_F(CMenuMainTest, WithoutTrafficTheThreeEntriesMoveAndDeviceButtonsCloseTheirGaps)
{
    ASSERT_TRUE(loaded);
    constexpr int home5 = 150, home7 = 280, home8 = 20; // ui/MENU_MAIN.ui
    frame.m_nTrafficMode = 99;
    g_RegConfig.PowerBtnType = 0;
    g_RegConfig.MuteBtnType = 1;
    g_RegConfig.VolumeType = 0;
    menu.Enter(0);
    EXPECT_FALSE(Visible(1, 2)) << "no traffic entry";
    EXPECT_EQ(Rect(1, 0).left, 81);
    EXPECT_EQ(Rect(1, 1).left, 304);
    EXPECT_EQ(Rect(1, 3).left, 527);
    EXPECT_EQ(Rect(1, 0).right - Rect(1, 0).left, 188) << "the size is kept";
    // n = 3 without the power button: 5 to 8's place, 7 to 5's, 6 to 7's.
    EXPECT_FALSE(Visible(1, 8));
    for (int view = 0; view < 2; ++view) { // a second view starts from the scene's places again
        EXPECT_EQ(Rect(1, 5).left, home8);
        EXPECT_EQ(Rect(1, 7).left, home5);
        EXPECT_EQ(Rect(1, 6).left, home7);
        menu.UpdateView();
    }
    EXPECT_TRUE(fakes.tpeg.CallsOf("SetPoiAccess").empty()) << "no traffic engine to hold";
    // Kind 8 buttons do nothing without a traffic service.
    Press(8, 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(CMenuMainTest, TrafficServiceHoldsThePoiAccessAndTheSmartVariantTakesItsImage)
{
    ASSERT_TRUE(loaded);
    frame.m_nTrafficMode = 1;
    menu.Enter(0);
    EXPECT_TRUE(Visible(1, 2));
    EXPECT_FALSE(Visible(1, 4));
    EXPECT_EQ(fakes.tpeg.CallsOf("SetPoiAccess"), std::vector<std::string>{"Tpeg.SetPoiAccess(1)"});
    EXPECT_EQ(fakes.voice.CallsOf("PlayEffect").back(), "Voice.PlayEffect(209)");
    menu.Leave();
    EXPECT_EQ(fakes.tpeg.CallsOf("SetPoiAccess").back(), "Tpeg.SetPoiAccess(0)");
}

TEST_F(CMenuMainTest, TheVolumePopupStartsAtTheDeviceLevelAndStepsSetItOrAnnounceIt)
{
    ASSERT_TRUE(loaded);
    g_RegConfig.VolumeType = 0;
    menu.Enter(0);
    waveOutSetVolume(nullptr, 26214 | 26214u << 16);
    Press(1, 2);
    EXPECT_EQ(menu.m_bVolumePopup, 1u);
    EXPECT_EQ(g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL), 2);
    EXPECT_EQ(menu.m_nVolumeAtOpen, 2u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 2));

    // VolumeType 4: the head unit sets its volume from the broadcast; the device is left alone.
    g_RegConfig.VolumeType = 4;
    broadcasts.clear();
    Press(3, 4);
    WindowTesting::PumpUntilIdle();
    DWORD device = 0;
    waveOutGetVolume(nullptr, &device);
    EXPECT_EQ(device, 26214 | 26214u << 16);
    EXPECT_EQ(broadcasts, (std::vector<std::pair<int, int>>{{BM_NOTIFY_VOLUME, 4}}));
    EXPECT_EQ(g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL), 4);

    // VolumeType 0: the step sets the wave-out volume, level x 13107.
    g_RegConfig.VolumeType = 0;
    Press(3, 1);
    waveOutGetVolume(nullptr, &device);
    EXPECT_EQ(device & 0xFFFF, 13107u);

    // Leaving through a second-level button saves the Function section with the new level.
    Press(6, 1, 7);
    EXPECT_EQ(menu.m_bVolumePopup, 0u);
    const auto file = ProfileSandbox::Read(sandbox.UserData("Pelu_config2.bin"));
    ASSERT_GE(file.size(), kProfileFileSize);
    EXPECT_EQ(file[SectionOffset(PS_FUNCTION) + FUNCTION_VOLUME_LEVEL], 1);
    EXPECT_EQ(Commands(), (std::vector<std::tuple<int, int, long>>{{CMD_MENU_ENTER, MENUID_SEARCH_RECENT, 7}}))
        << "pushed over the main menu, no exit first";
}

TEST_F(CMenuMainTest, MuteAndTheMenusItOpens)
{
    ASSERT_TRUE(loaded);
    g_RegConfig.MuteBtnType = 1;
    g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL) = 3;
    menu.Enter(0);
    // Every volume type but the broadcast one silences the wave-out volume, a fixed one (1) too,
    // and unmuting restores the profile's level.
    for (DWORD type : {0u, 1u, 2u, 3u}) {
        g_RegConfig.VolumeType = type;
        waveOutSetVolume(nullptr, 0x1234);
        Press(1, 4);
        DWORD device = 1;
        waveOutGetVolume(nullptr, &device);
        EXPECT_EQ(device, 0u) << "type " << type;
        Press(1, 4);
        waveOutGetVolume(nullptr, &device);
        EXPECT_EQ(device & 0xFFFF, 3u * 13107u) << "type " << type;
    }
    Commands();

    struct Case {
        int kind, index;
        std::tuple<int, int, long> command;
    };
    const Case cases[] = {
        {0, 0, {CMD_MENU_EXIT, 0, 0}},
        {2, 1, {CMD_MENU_ENTER, MENUID_ROUTE_MAIN, 0}},
        {2, 2, {CMD_MENU_ENTER, MENUID_SETUP_MAIN, 0}},
        {7, 2, {CMD_MENU_EXIT, 0, 102}},
        {7, 0, {CMD_MENU_ENTER, MENUID_ROUTE_SUMMARY, 0}},
        {8, 12, {CMD_MENU_ENTER, MENUID_TPEG_OIL, 0}},
        {10, 4, {CMD_MENU_ENTER, MENUID_OPTION_GPS, 0}},
        {1, 3, {CMD_EXIT_PROGRAM, 0, 0}},
    };
    for (const Case& c : cases) {
        Press(c.kind, c.index);
        const std::vector<std::tuple<int, int, long>> expected{c.command};
        EXPECT_EQ(Commands(), expected) << c.kind << ":" << c.index;
    }
    // The route-map browse needs a route: without one only the message, and the menu stays.
    Press(6, 5);
    EXPECT_TRUE(Commands().empty());
}

} // namespace

} // namespace cmenu_main_test
