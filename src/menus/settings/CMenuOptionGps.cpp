#include "menus/settings/CMenuOptionGps.h"
#include "menus/settings/GroupTextLook.h"
#include "menus/settings/MenuOptionBase2.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char16_t* kOptionGpsScene = u"MENU_OPTION_GPS";
constexpr int kSkyGroup = 1;
constexpr int kLogButton = 9;
constexpr const char16_t* kLogStart = u"GPS 로그기록 시작";
constexpr const char16_t* kLogStop = u"GPS 로그기록 종료";
constexpr const char16_t* kLogLimit =
    u"GPS파일은 100개까지 저장\n가능합니다. MyLog 폴더의 파일을\n삭제 후 저장 가능합니다.";

// Object of group 0, placeholder shown on entry.
struct Placeholder {
    int object;
    const char16_t* text;
};
const Placeholder kPlaceholders[] = {
    {2, u"2006.01.01"}, {3, u"00:00:00"}, {4, u"0m"}, {5, u"0km/h"}, {6, u"0"}, {7, u"0"}, {8, u"0"},
};

} // namespace

CMenuOptionGps::CMenuOptionGps()
{
    m_nMenuId = 43;
    u16cpy(m_szScene, 32, kOptionGpsScene);
}

POINT CMenuOptionGps::SkyPlotPosition(int elevation, int azimuth)
{
    const double r = (1.0 - elevation / 90.0) * kSkyRadius;
    const double a = azimuth * 3.14159265358979323846 / 180.0;
    const int dx = static_cast<int>(std::sin(a) * r);
    const int dy = static_cast<int>(std::cos(a) * r);
    return POINT{kSkyCentreX + dx - kIconHalf, kSkyCentreY - dy - kIconHalf};
}

int CMenuOptionGps::CountGpsLogFiles(const char16_t* userDataFolder)
{
    const std::u16string pattern = u16format(u"%s\\MyLog\\*.txt", userDataFolder);
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++count;
    } while (FindNextFile(find, &data));
    FindClose(find);
    return count;
}

void CMenuOptionGps::SetLogButtonText()
{
    g_MugStage.SetObjectText(m_szScene, 0, kLogButton, g_Gps.m_dwLogging.load() ? kLogStop : kLogStart);
}

void CMenuOptionGps::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    m_bActive = 1;
    m_nInView = m_nUsed = 0;
    for (const Placeholder& p : kPlaceholders)
        g_MugStage.SetObjectText(m_szScene, 0, p.object, p.text);
    StoreTabTexts(u"설정", u"GPS정보", nullptr, nullptr);
    g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kSkyGroup, FALSE);
    SetLogButtonText();
    Redraw();
}

void CMenuOptionGps::Leave()
{
    MenuBase::Leave();
    m_bActive = 0;
}

void CMenuOptionGps::OnGpsUpdate(const void* fix)
{
    if (!m_bActive || !fix)
        return;
    GpsSatellite sats[kGpsSatellites] = {};
    g_Gps.GetSatellites(sats, kGpsSatellites);
    SYSTEMTIME local{};
    g_Gps.GetLocalTime(&local);
    SetLogButtonText(); // the log stops by itself when its writes fail
    ShowFix(*static_cast<const GpsFix*>(fix), sats, local);
}

void CMenuOptionGps::ShowFix(const GpsFix& fix, const GpsSatellite* sats, const SYSTEMTIME& local)
{
    char16_t text[7][32];
    u16snprintf(text[0], 32, u"%02d.%02d.%02d", local.wYear, local.wMonth, local.wDay);
    u16snprintf(text[1], 32, u"%02d:%02d:%02d", local.wHour, local.wMinute, local.wSecond);
    u16snprintf(text[2], 32, u"%dm", g_Gps.GetAltitude());
    u16snprintf(text[3], 32, u"%dkm/h", fix.speed / 10);
    u16snprintf(text[4], 32, u"%0.1f", fix.hdop * 0.1);
    u16snprintf(text[5], 32, u"%d", fix.satUsed);
    u16snprintf(text[6], 32, u"%d", fix.satInView);
    for (int i = 0; i < 7; ++i)
        g_MugStage.SetObjectText(m_szScene, 0, 2 + i, text[i]);
    DebugLog(u"{MenuOptionGps} read-outs %s %s %s %s %s used %s in view %s\n", text[0], text[1], text[2], text[3],
             text[4], text[5], text[6]);

    m_nInView = std::min<WORD>(fix.satInView, kGpsSatellites); // the receiver keeps at most 32
    m_nUsed = fix.satUsed;
    std::copy(sats, sats + m_nInView, m_Sats);
    if (m_nInView == 0 && m_nUsed == 0) {
        g_MugStage.SetGroupVisible(m_szScene, kSkyGroup, FALSE);
        Redraw();
        return;
    }
    g_MugStage.SetGroupVisible(m_szScene, kSkyGroup, TRUE);
    g_MugStage.SetObjectRangeVisible(m_szScene, kSkyGroup, 0, kGpsSatellites - 1, FALSE);
    for (int i = 0; i < m_nInView; ++i) {
        const POINT at = SkyPlotPosition(m_Sats[i].elevation, m_Sats[i].azimuth);
        RECT rc{};
        g_MugStage.GetObjectRect(m_szScene, kSkyGroup, i, &rc);
        g_MugStage.SetObjectRect(m_szScene, kSkyGroup, i, at.x, at.y, at.x + (rc.right - rc.left),
                                 at.y + (rc.bottom - rc.top));
        g_MugStage.SetObjectVisible(m_szScene, kSkyGroup, i, TRUE);
    }
    Redraw();
}

int CMenuOptionGps::WidgetEvent(int group, int param, int object)
{
    MenuBase::WidgetEvent(group, param, object);
    if (object == 0) {
        MenuOptionBase2::SettingsTitleBar(*this, group);
        return 0;
    }
    if (group != 0)
        return -1;
    if (!g_Gps.m_dwLogging.load()) {
        const int files = CountGpsLogFiles(g_Profile.UserDataFolder());
        if (MayStartLog(files)) {
            g_MugStage.SetObjectText(m_szScene, 0, kLogButton, kLogStop);
            DebugLog(u"Start Log\r\n");
            g_Gps.StartGpsLog();
        } else if (g_pMsgBox) {
            MsgBoxDoModal(g_pMsgBox, kLogLimit, nullptr, 3, 0);
        } else {
            DebugLog(u"{MenuOptionGps} %d log files, logging refused\n", files);
        }
    } else {
        g_MugStage.SetObjectText(m_szScene, 0, kLogButton, kLogStart);
        DebugLog(u"Stop Log\r\n");
        g_Gps.StopGpsLog();
    }
    Redraw();
    return 0;
}

namespace {

// The read-outs of group 0.
constexpr COLORREF kDarkGrey = 0x313131;
constexpr COLORREF kOptionGpsWhite = 0xFFFFFF;
constexpr GroupTextLook kReadoutLooks[] = {
    {2, 6, kDarkGrey, 20, 16, false},       {15, 19, kDarkGrey, 20, 16, false},
    {10, 11, kDarkGrey, 24, 16, false},     {12, 12, kOptionGpsWhite, 22, 17, false},
    {7, 8, kOptionGpsWhite, 22, 18, false}, {13, 14, kOptionGpsWhite, 22, 18, false},
    {9, 9, kDarkGrey, 17, 16, true},
};

} // namespace

void CMenuOptionGps::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                  int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                  DWORD state, int reserved)
{
    // The read-outs are painted here alone: the default look of the list group would lay a second,
    // larger text under them.
    if (group == 0 && scene && u16cmp(scene, m_szScene) == 0 &&
        PaintGroupText(kReadoutLooks, std::size(kReadoutLooks), object, text, RECT{left, top, right, bottom}, state,
                       true))
        return;
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
}
