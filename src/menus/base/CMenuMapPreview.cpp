#include "menus/base/CMenuMapPreview.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/Geometry.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/TrafficRecords.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstring>

namespace {

constexpr int kPreviewView = 2;
constexpr int kMapPreviewScreenW = 800;
constexpr int kMapPreviewScreenH = 480;
constexpr int kNorthUp = 2;
constexpr int kCentreMovesCar = 16;
constexpr int kLevelClosest = 10;
constexpr int kLevelWidest = 1;
constexpr int kNoArea = 65535;

// The display options the preview switches off, and the byte of the Screen section each goes
// back to afterwards (option 27 has no setting: it goes back to 1).
struct OptionRow {
    int option;
    DWORD screenOffset;
};
constexpr OptionRow kRestoredOptions[] = {{7, 64}, {8, 46}, {3, 48}, {4, 49}};
constexpr int kOffOptions[] = {7, 27, 8, 3, 4};
constexpr int kAlwaysOnOption = 27;

// What each info mode shows besides the zoom controls; modes 1 and 6 add to modes 0 and 3.
struct InfoModeRow {
    int mode;
    int base; // -1 none
    int objects[3];
};
constexpr InfoModeRow kInfoModes[] = {
    {0, -1, {14, 19, -1}}, {1, 0, {20, -1, -1}},  {2, -1, {19, -1, -1}}, {3, -1, {19, 20, -1}},
    {4, -1, {19, 22, -1}}, {5, -1, {19, 20, 21}}, {6, 3, {14, -1, -1}},
};

void ShowInfoModeObjects(const char16_t* scene, int mode)
{
    for (const InfoModeRow& row : kInfoModes) {
        if (row.mode != mode)
            continue;
        if (row.base >= 0)
            ShowInfoModeObjects(scene, row.base);
        for (int object : row.objects)
            if (object >= 0)
                g_MugStage.SetObjectVisible(scene, CMenuMapPreview::kGroup, object, TRUE);
    }
}

WORD ReadWord(const BYTE* record, std::size_t offset)
{
    WORD value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

LONG ReadLong(const BYTE* record, std::size_t offset)
{
    LONG value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

} // namespace

void FormatPhoneNumber(const BYTE* record, char16_t* text, std::size_t cap)
{
    if (!record || !text || cap == 0)
        return;
    const int area = ReadWord(record, 18);
    const WORD exchangeWord = ReadWord(record, 20);
    const int exchange = exchangeWord & 0x3FFF;
    const int width = exchangeWord >> 14;
    const int line = ReadWord(record, 22);
    if (area == kNoArea)
        return;
    if (area != 0)
        u16snprintf(text, cap, width == 3 ? u"0%d) %04d-%04d" : u"0%d) %03d-%04d", area, exchange, line);
    else if (exchangeWord != 0)
        u16snprintf(text, cap, u"%d-%04d", exchange, line);
    else
        text[0] = 0;
}

CMenuMapPreview::CMenuMapPreview()
{
    u16cpy(m_szScene, 32, kScene);
}

void CMenuMapPreview::SetPreviewViewRect()
{
    if (IMapDisplay* display = g_Modules.Display())
        display->SetViewRect(kPreviewView, m_rcFree.left, m_rcFree.top, kMapPreviewScreenW - m_rcFree.left,
                             kMapPreviewScreenH - m_rcFree.top);
}

void CMenuMapPreview::EnterPreviewMap(bool save)
{
    IMapDisplay* display = g_Modules.Display();
    if (save && g_pFrame) {
        m_bSavedCarSync = g_pFrame->m_bCarSync;
        m_nSavedLevel = display ? display->GetLevel(0, nullptr) : 0;
    }
    if (display)
        for (int option : kOffOptions)
            display->SetDrawOption(0, option, 0);
    if (g_pFrame)
        g_pFrame->SetMapViewMode(kNorthUp, 0, 1);
    if (display)
        display->SetLevel(0, m_nPreviewLevel, 0);
}

void CMenuMapPreview::LeavePreviewMap()
{
    IMapDisplay* display = g_Modules.Display();
    if (display) {
        display->SetDrawOption(0, kAlwaysOnOption, 1);
        for (const OptionRow& row : kRestoredOptions)
            display->SetDrawOption(0, row.option, g_Profile.Byte(PS_SCREEN, row.screenOffset) != 0);
        if (m_nSavedLevel != 0)
            display->SetLevel(0, m_nSavedLevel, 0);
    }
    if (m_ptSaved.x > 0 && m_ptSaved.y > 0 && g_pFrame) {
        const POINT cursor = g_pFrame->m_ptMapCursor;
        if (display)
            display->SetCenter(0, cursor.x, cursor.y, kCentreMovesCar);
        if (m_ptSaved.x == cursor.x && m_ptSaved.y == cursor.y)
            g_pFrame->SetCarSync(m_bSavedCarSync ? 1 : 0);
        else
            g_pFrame->SetCarSync(0);
    }
}

void CMenuMapPreview::ClearSaved()
{
    std::memset(m_anExtra, 0, sizeof m_anExtra);
    m_nSavedLevel = 0;
    m_nPreviewLevel = 0;
    m_ptSaved = POINT{};
    m_bSavedCarSync = 0;
}

void CMenuMapPreview::Show(const char16_t* title, DWORD param, int kind)
{
    const bool fromMap = m_nState == 8;
    if (!fromMap)
        m_nPreviewLevel = kDefaultPreviewLevel;
    m_nState = 1;
    m_nKind = kind;
    m_nInfoMode = 0;
    u16cpy(m_szTitle, 32, title ? title : u"");
    m_nParam = param;

    g_MugStage.SetGroupVisible(m_szScene, kGroup, TRUE);
    g_MugStage.SetObjectRangeVisible(m_szScene, kGroup, 0, 22, FALSE);
    g_MugStage.GetObjectRect(m_szScene, kGroup, 4 + (kind & 3), &m_rcFree);
    RECT centre{};
    if (g_MugStage.GetObjectRect(m_szScene, kGroup, 8, &centre))
        g_MugStage.SetObjectCenter(m_szScene, kGroup, 8, (centre.left + centre.right) / 2,
                                   (m_rcFree.top + m_rcFree.bottom) / 2);
    SetPreviewViewRect();
    EnterPreviewMap(!fromMap);
    if (IMapDisplay* display = g_Modules.Display()) {
        LonLat car{};
        display->GetCarPosition(0, &car);
        m_ptSaved = POINT{car.lon, car.lat};
    }
    // The zoom controls follow the free area's top.
    RECT r{};
    if (g_MugStage.GetObjectRect(m_szScene, kGroup, 20, &r))
        g_MugStage.MoveObjectPos(m_szScene, kGroup, 20, 0, m_rcFree.top + 5 - r.top);
    if (g_MugStage.GetObjectRect(m_szScene, kGroup, 10, &r)) {
        const int dy = m_rcFree.top - r.top;
        for (int object : {10, 11, 12})
            g_MugStage.MoveObjectPos(m_szScene, kGroup, object, 0, dy);
    }
    m_bViewSet = 1;
}

void CMenuMapPreview::SendPlace()
{
    SendMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_PREVIEW_PLACE), reinterpret_cast<LPARAM>(&m_Place));
}

void CMenuMapPreview::SetPlace(const PlaceRecord* place)
{
    if (!place)
        return;
    m_Place = *place;
    SendPlace();
}

void CMenuMapPreview::SetPlaceFromUserPoint(const BYTE* record)
{
    if (!record)
        return;
    ClearPlace();
    m_Place.lon = ReadLong(record, 4);
    m_Place.lat = ReadLong(record, 8);
    for (int i = 0; i < PlaceRecord::NAME_UNITS - 1; ++i) {
        char16_t ch;
        std::memcpy(&ch, record + 44 + 2 * i, sizeof ch);
        if (ch == 0)
            break;
        m_Place.szName[i] = ch;
    }
    FormatPhoneNumber(record, m_Place.szTel, PlaceRecord::TEL_UNITS);
    SendPlace();
}

void CMenuMapPreview::SetPlaceFromRtm(const RtmRecord* record)
{
    if (!record)
        return;
    ClearPlace();
    u16cpy(m_Place.szName, PlaceRecord::NAME_UNITS, record->title ? record->title : u"");
    m_Place.lon = record->lon;
    m_Place.lat = record->lat;
    SendPlace();
}

void CMenuMapPreview::ClearPlace()
{
    m_Place = PlaceRecord{};
}

bool CMenuMapPreview::ShowInfo()
{
    if (m_Place.lon == 0 || m_Place.lat == 0)
        return false;
    g_MugStage.SetGroupVisible(m_szScene, kGroup, FALSE);
    if (!m_bViewSet)
        SetPreviewViewRect();
    if (m_nState == 8)
        EnterPreviewMap(true);
    m_nState = 2;
    g_MugStage.SetGroupVisible(m_szScene, kGroup, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, kGroup, 4 + (m_nKind & 3), TRUE);
    if (g_pFrame)
        g_pFrame->m_bMenuMapView = 1;
    DrawInfo(m_nInfoMode);
    return true;
}

void CMenuMapPreview::DrawInfo(int mode)
{
    if (m_nState != 2)
        return;
    RECT r{};
    if (g_MugStage.GetObjectRect(m_szScene, kGroup, 19, &r)) {
        const int left = mode == 2 || mode == 3 ? 543 : 625;
        g_MugStage.MoveObjectPos(m_szScene, kGroup, 19, left - r.left, 0);
    }
    g_MugStage.SetObjectRangeVisible(m_szScene, kGroup, 9, 22, FALSE);
    g_MugStage.SetObjectRangeVisible(m_szScene, kGroup, 10, 13, TRUE);
    IMapDisplay* display = g_Modules.Display();
    const int level = display ? display->GetLevel(0, nullptr) : 0;
    g_MugStage.SetObjectEnable(m_szScene, kGroup, 10, level != kLevelClosest);
    g_MugStage.SetObjectEnable(m_szScene, kGroup, 12, level != kLevelWidest);
    char16_t scale[32] = {};
    CMainFrame::GetScaleLabel(level, scale);
    g_MugStage.SetObjectText(m_szScene, kGroup, 11, scale);
    g_MugStage.SetObjectVisible(m_szScene, kGroup, 8, TRUE);
    ShowInfoModeObjects(m_szScene, mode);
}

void CMenuMapPreview::GoToPlace(int go)
{
    if (g_pFrame)
        g_pFrame->m_bMenuMapView = 0;
    if (go == 0) {
        m_nState = 4;
        g_MugStage.SetGroupVisible(m_szScene, kGroup, FALSE);
        return;
    }
    m_nState = 8;
    m_bViewSet = 0;
    IMapDisplay* display = g_Modules.Display();
    if (display && m_nSavedLevel != 0)
        display->SetLevel(0, m_nSavedLevel, 0);
    m_ptSaved = POINT{m_Place.lon, m_Place.lat};
    m_bSavedCarSync = 0;
    if (display)
        display->SetViewRect(0, 0, 0, kMapPreviewScreenW, kMapPreviewScreenH);
    LeavePreviewMap();
    g_MugStage.SetGroupVisible(m_szScene, kGroup, FALSE);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MAP_SHOW_PLACE), reinterpret_cast<LPARAM>(&m_Place));
}

void CMenuMapPreview::Hide()
{
    if (m_nState == 0)
        return;
    m_nState = 0;
    if (g_pFrame)
        g_pFrame->m_bMenuMapView = 0;
    LeavePreviewMap();
    ClearSaved();
    g_MugStage.SetGroupVisible(m_szScene, kGroup, FALSE);
    if (g_pFrame)
        g_pFrame->SetMapViewLayout(g_pFrame->m_nViewLayout);
    m_bViewSet = 0;
    ClearPlace();
}
