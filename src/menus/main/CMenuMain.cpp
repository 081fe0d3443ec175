#include "menus/main/CMenuMain.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "app/VolumeRules.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "base/RegConfig.h"
#include "base/RunProgram.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

constexpr int kMainTrafficNoService = 99;
constexpr int kMainTrafficSmart = 1;
constexpr int kMainTitleGroup = 0, kEntryGroup = 1, kVolumeGroup = 2, kMainLastGroup = 7;
constexpr int kEntryTraffic = 2, kEntryGap = 4;
constexpr int kMapShortcut = 5, kMuteButton = 6, kVolumeButton = 7, kPowerButton = 8;
constexpr int kEntryX[3] = {81, 304, 527}; // the three entries left without traffic
constexpr DWORD kVolumeTypeFixed = 1, kVolumeTypeBroadcast = 4;
constexpr DWORD kScreenMiniMap = 57;
constexpr DWORD kMainStatePressed = 1, kMainStateDisabled = 16;
constexpr const char16_t* kNoRouteText = u"경로가 존재하지\n않습니다.";
constexpr const char16_t* kNoFavouriteSections = u"등록된 관심구간이 없습니다.";
constexpr const char16_t* kNoCompanion =
    u"차계부 프로그램이 없습니다.\n홈페이지에서 내려받아 설치하십시오.\nwww.quorvanel.example";

// Map actions of the second-level rows (the map screen's CMD_MENU_EXIT codes).
constexpr LPARAM kActMapBrowse3 = 100, kMainActMapBrowse0 = 101, kMainActWholeRoute = 102, kMainActRouteSearch = 103,
                 kMainActDetour = 104, kMainActSimulation = 105, kMainActRouteCancel = 106;

struct Target {
    int id;       // menu id; -1 a map action
    LPARAM param; // -1: the event's param
};

//   search rows (kind 6), by index
constexpr Target kSearchRows[10] = {
    {MENUID_SEARCH_UNITY_INPUT, -1}, {MENUID_SEARCH_RECENT, -1}, {MENUID_MAN_POINT, -1},    {MENUID_SEARCH_AROUND, -1},
    {-1, kMainActMapBrowse0},        {-1, kActMapBrowse3},       {MENUID_SEARCH_CLASS, -1}, {MENUID_SEARCH_ADDR, -1},
    {MENUID_SEARCH_TELNUM, -1},      {MENUID_SEARCH_THEME, -1}};
//   route rows (kind 7)
constexpr Target kRouteRows[9] = {{MENUID_ROUTE_SUMMARY, -1}, {MENUID_ROUTE_EDIT, -1}, {-1, kMainActWholeRoute},
                                  {-1, kMainActRouteSearch},      {-1, kMainActDetour},        {-1, kMainActSimulation},
                                  {MENUID_MAN_ROUTE, -1},     {MENUID_SAVE_ROUTE, -1}, {-1, kMainActRouteCancel}};
//   traffic rows (kind 8)
constexpr Target kTrafficRows[13] = {{MENUID_TPEG_SUM, 0}, {MENUID_TPEG_SUM, 1}, {MENUID_TPEG_SUM, 2}, {MENUID_TPEG_SUM, 4},
                                     {MENUID_TPEG_SUM, 3}, {MENUID_TPEG_SUM, 5}, {MENUID_TPEG_RTM, 0}, {MENUID_TPEG_RTM, 1},
                                     {MENUID_TPEG_POI, 1}, {MENUID_TPEG_POI, 0}, {MENUID_TPEG_POI, 2}, {MENUID_TPEG_POI, 3},
                                     {MENUID_TPEG_OIL, 0}};
//   settings rows (kind 10) 0..5
constexpr int kSetupRows[6] = {MENUID_OPTION_GUIDE, MENUID_OPTION_DISPLAY, MENUID_OPTION_ROUTE,
                               MENUID_OPTION_ETC,   MENUID_OPTION_GPS,     MENUID_OPTION_SYS};
//   first-level entries (kind 2)
constexpr int kEntries[4] = {MENUID_SEARCH_MAIN, MENUID_ROUTE_MAIN, MENUID_SETUP_MAIN, MENUID_TRAFFIC_MAIN};

int MainTrafficMode()
{
    return g_pFrame ? g_pFrame->m_nTrafficMode : g_Modules.TrafficMode();
}

BYTE& VolumeLevel()
{
    return g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL);
}

void Notice(const char16_t* text)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, MSGBOX_BTN_CONFIRM, 0);
}

} // namespace

CMenuMain::CMenuMain()
{
    m_nMenuId = MENUID_MAIN;
    m_nMode = 0;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
}

int CMenuMain::LevelOfWaveVolume(DWORD volume)
{
    return LevelFromDeviceVolume(volume);
}

// ---- Life ----

void CMenuMain::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    if (MainTrafficMode() != kMainTrafficNoService)
        if (ITpeg* tpeg = g_Modules.Tpeg())
            tpeg->SetPoiAccess(1);
    m_bVolumePopup = 0;
    m_bMuted = 0;
    UpdateView();
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueEnter);
}

void CMenuMain::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    m_bVolumePopup = 0;
    UpdateView();
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueEnter);
}

void CMenuMain::Leave()
{
    if (MainTrafficMode() != kMainTrafficNoService)
        if (ITpeg* tpeg = g_Modules.Tpeg())
            tpeg->SetPoiAccess(0);
    MenuBase::Leave();
}

// ---- The view ----

void CMenuMain::UpdateView()
{
    for (int g = 0; g <= kMainLastGroup; ++g)
        g_MugStage.SetGroupVisible(kScene, g, FALSE);
    g_MugStage.SetGroupVisible(kScene, kMainTitleGroup, TRUE);
    g_MugStage.SetGroupVisible(kScene, kEntryGroup, TRUE);
    g_MugStage.SetObjectVisible(kScene, kMainTitleGroup, 2, FALSE);
    const int mode = MainTrafficMode();
    if (mode != kMainTrafficNoService) {
        g_MugStage.SetObjectVisible(kScene, kEntryGroup, kEntryTraffic, TRUE);
        g_MugStage.SetObjectVisible(kScene, kEntryGroup, 3, TRUE);
        g_MugStage.SetObjectVisible(kScene, kEntryGroup, kEntryGap, FALSE);
        g_MugStage.SetObjectResBitmap(kScene, kEntryGroup, kEntryTraffic,
                                      mode == kMainTrafficSmart ? kSmartTrafficImage : u"btn_1depth");
    } else {
        g_MugStage.SetObjectVisible(kScene, kEntryGroup, kEntryTraffic, FALSE);
        const int moved[3] = {0, 1, 3};
        for (int i = 0; i < 3; ++i) {
            RECT rc{};
            if (g_MugStage.GetObjectRect(kScene, kEntryGroup, moved[i], &rc))
                g_MugStage.SetObjectRect(kScene, kEntryGroup, moved[i], kEntryX[i], rc.top, kEntryX[i] + (rc.right - rc.left),
                                         rc.bottom);
        }
    }
    PlaceDeviceButtons();
    Redraw();
}

// The optional device buttons close the gaps the hidden ones leave by taking their places.
// Combinations without a row here keep the places the scene gives.
void CMenuMain::PlaceDeviceButtons()
{
    const bool power = g_RegConfig.PowerBtnType != 0;
    const bool mute = g_RegConfig.MuteBtnType != 0;
    const bool volume = g_RegConfig.VolumeType != kVolumeTypeFixed;
    g_MugStage.SetObjectVisible(kScene, kEntryGroup, kPowerButton, power);
    g_MugStage.SetObjectVisible(kScene, kEntryGroup, kMuteButton, mute);
    g_MugStage.SetObjectSelect(kScene, kEntryGroup, kMuteButton, mute && m_bMuted);
    g_MugStage.SetObjectVisible(kScene, kEntryGroup, kVolumeButton, volume);
    const int n = (power ? 4 : 3) - (volume ? 0 : 1) - (mute ? 0 : 1);
    // The places the scene gives, kept from the first time it is shown: each view starts from them.
    if (!m_bHomeKept) {
        bool read = true;
        for (int o = kMapShortcut; o <= kPowerButton; ++o)
            read = g_MugStage.GetObjectRect(kScene, kEntryGroup, o, &m_rcHome[o - kMapShortcut]) && read;
        m_bHomeKept = read ? 1 : 0;
    }
    const auto place = [&](int object) { return m_rcHome[object - kMapShortcut]; };
    const auto take = [&](int object, int placeOf) {
        const RECT rc = place(placeOf);
        g_MugStage.SetObjectRect(kScene, kEntryGroup, object, rc.left, rc.top, rc.right, rc.bottom);
    };
    for (int o = kMapShortcut; o <= kPowerButton; ++o)
        take(o, o);
    if (n == 3 && !power) {
        take(kMapShortcut, kPowerButton);
        take(kVolumeButton, kMapShortcut);
        take(kMuteButton, kVolumeButton);
    } else if (n == 3 && power && !volume) {
        take(kMuteButton, kVolumeButton);
    } else if (n == 2 && !power) {
        take(kMapShortcut, kPowerButton);
        take(volume ? kVolumeButton : kMuteButton, kMapShortcut);
    } else if (n == 1) {
        take(kMapShortcut, kPowerButton);
    }
}

void CMenuMain::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                             const char16_t* text, const char16_t*, COLORREF, DWORD state, int)
{
    if (group != kVolumeGroup || object < 1 || object > 6 || !g_pFrame)
        return;
    const COLORREF colour = (state & (kMainStatePressed | kMainStateDisabled)) ? 0x000000 : 0x313131;
    g_pFrame->DrawTextBox(text, left, top, right, bottom, colour, colour, 30, 0, 17, 0);
}

// ---- Events ----

void CMenuMain::GoMenu(int id, LPARAM param)
{
    if (m_bVolumePopup && VolumeLevel() != m_nVolumeAtOpen)
        ProfileSave(g_Profile, PROFILE_SAVE_FUNCTION);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(id)), param);
}

int CMenuMain::PlayClickSound(int kind, int index)
{
    if (kind == KIND_ENTRY)
        return 1;
    if (kind == 5 && index == 5) {
        if (g_pFrame)
            g_pFrame->PlaySoundCueDirect(kCueCompanion);
        return 1;
    }
    return MenuBase::PlayClickSound(kind, index);
}

void CMenuMain::ExitTo(LPARAM action)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), action);
}

int CMenuMain::WidgetEvent(int index, int param, int kind)
{
    if (kind != KIND_VOLUME_STEP)
        PlayClickSound(kind, index);
    const bool volumeButton = kind == KIND_DEVICE && index == 2;
    if (!volumeButton && kind != KIND_VOLUME_STEP && m_bVolumePopup)
        CloseVolumePopup();
    switch (kind) {
    case KIND_MAP:
        ExitTo(0);
        return 1;
    case KIND_DEVICE:
        switch (index) {
        case 0:
            GoMenu(MENUID_EASYMODE, 0);
            break;
        case 2:
            if (m_bVolumePopup)
                CloseVolumePopup();
            else
                OpenVolumePopup();
            break;
        case 3:
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), 0);
            break;
        case 4:
            OnMute();
            break;
        case 5:
            OnCompanion();
            break;
        default:
            return -1;
        }
        return 1;
    case KIND_ENTRY:
        if (index < 0 || index > 3)
            return -1;
        if (index == 3)
            PostBroadcast(BM_NOTIFY_1012, 0);
        GoMenu(kEntries[index], 0);
        return 1;
    case KIND_VOLUME_STEP:
        if (index < 0 || index > kVolumeTopLevel)
            return -1;
        OnVolumeStep(index);
        return 1;
    case KIND_SEARCH:
    case KIND_ROUTE:
    case KIND_TRAFFIC:
    case KIND_OTHER:
    case KIND_SETUP:
        OnSecondLevel(kind, index, param);
        return 1;
    default:
        return -1;
    }
}

void CMenuMain::OnSecondLevel(int kind, int index, int param)
{
    const auto open = [&](const Target& t) {
        if (t.id < 0)
            ExitTo(t.param);
        else
            GoMenu(t.id, t.param < 0 ? param : t.param);
    };
    switch (kind) {
    case KIND_SEARCH:
        if (index < 0 || index >= static_cast<int>(std::size(kSearchRows)))
            return;
        if (index == 5 && g_RP.m_nActiveRoute == kNoRoute) {
            Notice(kNoRouteText);
            Redraw();
            return;
        }
        open(kSearchRows[index]);
        return;
    case KIND_ROUTE:
        if (index < 0 || index >= static_cast<int>(std::size(kRouteRows)))
            return;
        if (index == 3 && g_pFrame)
            g_pFrame->m_bCustomRouteTypes = 0;
        open(kRouteRows[index]);
        return;
    case KIND_TRAFFIC:
        if (MainTrafficMode() == kMainTrafficNoService || index < 0 ||
            index >= static_cast<int>(std::size(kTrafficRows)))
            return;
        if (index == 5 && g_Profile.SoiCount() == 0) {
            Notice(kNoFavouriteSections);
            Redraw();
            return;
        }
        open(kTrafficRows[index]);
        return;
    case KIND_OTHER:
        // Photo navigation; the other indices name menus the program has no screen for.
        if (index == 1)
            GoMenu(MENUID_DIDAZAZ, param);
        return;
    case KIND_SETUP:
        if (index >= 0 && index < 6) {
            GoMenu(kSetupRows[index], param);
        } else if (index == 6 || index == 7) {
            ExitTo(0);
            if (g_pFrame)
                g_pFrame->SetPoiDisplayMode(1, index - 5);
        } else if (index == 8) {
            ExitTo(0);
            BYTE& flag = g_Profile.Byte(PS_SCREEN, kScreenMiniMap);
            flag = flag ? 0 : 1;
            if (g_pFrame)
                g_pFrame->ShowMiniMap(flag, 0);
        }
        return;
    default:
        return;
    }
}

// ---- Volume ----

void CMenuMain::UpdateVolumeSteps(int level)
{
    g_MugStage.SetObjectRangeEnable(kScene, kVolumeGroup, 1, 6, TRUE);
    g_MugStage.SetObjectEnable(kScene, kVolumeGroup, level + 1, FALSE);
}

void CMenuMain::OpenVolumePopup()
{
    const DWORD type = g_RegConfig.VolumeType;
    DebugLog(u"VolType:%d, profile.vol:%d\n", static_cast<int>(type), static_cast<int>(VolumeLevel()));
    if (type == kVolumeTypeFixed)
        return;
    if (!m_bMuted && (type == 0 || type == 3) && g_pFrame) {
        g_pFrame->GetVolume();
        VolumeLevel() = static_cast<BYTE>(LevelOfWaveVolume(g_pFrame->GetSysVolume()));
    }
    const int level = VolumeLevel() <= kVolumeTopLevel ? VolumeLevel() : kVolumeTopLevel;
    m_nVolumeAtOpen = static_cast<DWORD>(level);
    m_bVolumePopup = 1;
    DebugLog(u"SetVolumeValue(%d)\n", level);
    g_MugStage.SetGroupVisible(kScene, kVolumeGroup, TRUE);
    UpdateVolumeSteps(level);
    Redraw();
}

void CMenuMain::CloseVolumePopup()
{
    if (VolumeLevel() != m_nVolumeAtOpen)
        ProfileSave(g_Profile, PROFILE_SAVE_FUNCTION);
    m_bVolumePopup = 0;
    g_MugStage.SetGroupVisible(kScene, kVolumeGroup, FALSE);
    Redraw();
}

// The device's volume for a level: announced to the head unit with VolumeType 4, left alone with
// VolumeType 1, otherwise set on the wave-out device.
void CMenuMain::ApplyVolumeLevel(int level, bool mute)
{
    const DWORD type = g_RegConfig.VolumeType;
    if (type == kVolumeTypeBroadcast) {
        PostBroadcast(BM_NOTIFY_VOLUME, level);
    } else if ((mute || type != kVolumeTypeFixed) && g_pFrame) {
        // A fixed volume is not stepped from the menu, but a mute silences it all the same.
        g_pFrame->GetVolume();
        g_pFrame->SetVolume(level, 0);
    }
}

void CMenuMain::OnVolumeStep(int level)
{
    VolumeLevel() = static_cast<BYTE>(level);
    ApplyVolumeLevel(level);
    if (m_bMuted) {
        m_bMuted = 0;
        if (g_RegConfig.MuteBtnType == 1)
            g_MugStage.SetObjectSelect(kScene, kEntryGroup, kMuteButton, FALSE);
    }
    if (g_pFrame)
        g_pFrame->SetSoftVolume();
    UpdateVolumeSteps(level);
    MenuBase::PlayClickSound(KIND_VOLUME_STEP, level);
    Redraw();
}

void CMenuMain::OnMute()
{
    m_bMuted = m_bMuted ? 0 : 1;
    ApplyVolumeLevel(m_bMuted ? 0 : VolumeLevel(), true);
    g_MugStage.SetObjectSelect(kScene, kEntryGroup, kMuteButton, m_bMuted ? TRUE : FALSE);
    Redraw();
}

// ---- The companion program ----

void CMenuMain::OnCompanion()
{
    if (HWND window = FindWindow(nullptr, kCompanionWindow)) {
        DebugLog(u"Be KSTesmok\n");
        SetForegroundWindow(window);
        return;
    }
    DebugLog(u"Be not KSTesmok\n");
    const std::u16string path = u16format(kCompanionProgram, g_Profile.UserDataFolder());
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Notice(kNoCompanion);
        Redraw();
        return;
    }
    RunProgram(path.c_str(), g_Gps.m_bClockSet.load() ? u"/V" : u"/N");
}
