#include "menus/settings/CMenuSysInfo.h"

#include "app/PopupWindows.h"
#include "menus/settings/GroupTextLook.h"
#include "menus/settings/MenuOptionBase2.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "menus/settings/SysInfoTexts.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

#include <cstring>

namespace {

constexpr const char16_t* kSysInfoScene = u"MENU_OPTION_SYS";

} // namespace

CMenuSysInfo::CMenuSysInfo()
{
    m_nMenuId = 42;
    u16cpy(m_szScene, 32, kSysInfoScene);
}

std::u16string CMenuSysInfo::CameraDataLine(int kind, const BYTE version[3])
{
    if (kind == 0)
        return u16format(u"카메라데이터 버전: %04d.%d/%d회", version[0] + 2000, version[1], version[2]);
    if (kind == 1)
        return u16format(u"카메라데이터 버전: %04d.%d/%d", version[0] + 2000, version[1], version[2]);
    return u"";
}

void CMenuSysInfo::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    m_nCameraKind = -1;
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        m_nCameraKind = rg->GetDataVersion(g_Modules.m_byGuideDataVersion);
    StoreTabTexts(u"설정", u"제품정보", nullptr, nullptr);
    g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
    SetVersionInfo();
    Redraw();
}

void CMenuSysInfo::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    Enter(0);
    Redraw();
}

void CMenuSysInfo::SetVersionInfo()
{
    const int major = g_pFrame ? static_cast<int>(g_pFrame->m_nVerMajor) : 0;
    const int mode = g_pFrame ? g_pFrame->m_nTrafficMode : g_Modules.TrafficMode();
    const std::u16string version = FormatVersionString(major, VersionTrafficDigit(mode, g_Modules.m_byBSType));
    g_MugStage.SetObjectText(m_szScene, 0, 2, version.c_str());
    DebugLog(u"{MenuSysInfo} version %s\n", version.c_str());
    const DWORD m = g_Modules.m_dwMapDataVersion;
    g_MugStage.SetObjectText(
        m_szScene, 0, 3,
        u16format(u"표시지도 버전: %d.%d.%d", m / 1000000u, m / 10000u % 100u, m / 100u % 100u).c_str());
    const DWORD s = g_Modules.m_dwPoiDataVersion;
    g_MugStage.SetObjectText(
        m_szScene, 0, 4,
        u16format(u"검색데이터 버전: %04d.%d.%d", s / 10000u + 2000u, s / 100u % 100u, s % 100u).c_str());
    g_MugStage.SetObjectText(m_szScene, 0, 5, CameraDataLine(m_nCameraKind, g_Modules.m_byGuideDataVersion).c_str());
    const DWORD r = g_Modules.m_dwRoadDataVersion;
    g_MugStage.SetObjectText(
        m_szScene, 0, 6,
        u16format(u"경로검색데이터 버전: %d.%d.%d", r / 1000000u, r / 10000u % 100u, r / 100u % 100u).c_str());
    for (int object = 3; object <= 6; ++object) {
        char16_t line[64] = {};
        g_MugStage.GetObjectText(m_szScene, 0, object, line, 64);
        DebugLog(u"{MenuSysInfo} data %s\n", line);
    }

    IMapData* map = g_Modules.MapData();
    const char* notice = map ? map->GetMapNoticeText() : nullptr;
    const std::u16string text = notice ? Cp949ToUtf16(std::string_view(notice, std::strlen(notice))) : u"";
    if (text.empty()) {
        DebugLog(u"{MenuSysInfo} SetVersionInfo MultiByteToWideChar is Wrong\n");
        return;
    }
    const NoticeLines lines = SplitMapNotice(text, kNoticeMarker1, kNoticeMarker2);
    g_MugStage.SetObjectText(m_szScene, 0, 8, lines.first.c_str());
    g_MugStage.SetObjectText(m_szScene, 0, 9, lines.second.c_str());
}

void CMenuSysInfo::ShowMessage(int, int, int button1, int button2, const char16_t* text, int timeout)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout != 0 ? static_cast<DWORD>(timeout) : 0);
    Redraw();
}

int CMenuSysInfo::WidgetEvent(int group, int param, int object)
{
    MenuBase::WidgetEvent(group, param, object);
    if (object != 0)
        return -1;
    MenuOptionBase2::SettingsTitleBar(*this, group);
    return 0;
}

namespace {

constexpr GroupTextLook kInfoLooks[] = {
    {2, 6, 0x313131, 20, 16, false},
    {7, 9, 0x4A4A4A, 16, 16, false},
    {10, 10, 0x313131, 24, 16, false},
};

} // namespace

void CMenuSysInfo::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                                const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                                int reserved)
{
    // The information texts are painted here alone (the default look of the list group would lay a
    // second text under them).
    if (group == 0 && scene && u16cmp(scene, m_szScene) == 0 &&
        PaintGroupText(kInfoLooks, std::size(kInfoLooks), object, text, RECT{left, top, right, bottom}, state, true))
        return;
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
}
