// The traffic summary's views: the summary picture and its place, the section buttons over it, the
// time labels, and the date/time popup over the frame's calendar.
#include "menus/traffic/CMenuTpegSum.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DateTimeSetter.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "menus/base/MenuTrafficEngine.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/IRouteGuide.h"
#include "modules/ITpeg.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kTpegSumViewTrafficSmart = 1;
constexpr int kTrafficLayerOption = 7;
constexpr int kGuideOptionTraffic = 32;
constexpr COLORREF kFieldText = 0x313131, kTpegSumViewWhite = 0xFFFFFF;
constexpr COLORREF kHolidayRed = 220, kSaturdayBlue = 0xDC0000;
// Text formats of the frame's boxed texts: the device's 17 (centred) and 18 (right-aligned), on one
// line in the middle of the object's height; labels from the left.
constexpr UINT kOneLine = DT_VCENTER | DT_SINGLELINE;
constexpr UINT kTpegSumViewCentred = 17 | kOneLine, kRight = 18 | kOneLine, kLeft = kOneLine;

// Top-left corners of the section buttons over the pictures.
constexpr POINT kButtonPositions[28] = {
    {279, 55},  {641, 37},  {634, 102}, {174, 229}, {625, 80},  {410, 310}, {205, 135},
    {396, 68},  {148, 258}, {137, 79},  {622, 36},  {220, 41},  {460, 356}, {460, 176},
    {262, 257}, {262, 182}, {492, 357}, {432, 192}, {98, 364},  {312, 375}, {222, 188},
    {584, 320}, {172, 208}, {255, 154}, {480, 308}, {328, 406}, {385, 110}, {540, 138},
};

int TpegSumViewTrafficMode()
{
    return g_Modules.TrafficMode();
}

DWORD LiveFlag()
{
    return g_pFrame ? g_pFrame->m_bTrafficNow : 0;
}

} // namespace

CDateTimeSetter* CMenuTpegSum::Setter()
{
    return g_pFrame ? &g_pFrame->m_WCalendar : nullptr;
}

// ---- Tables ----

int CMenuTpegSum::FindSummaryImage(int key, int broadcastType)
{
    const bool one = broadcastType == 1;
    switch (key) {
    case 101: return one ? 401 : 1;
    case 102: return one ? 402 : broadcastType == 0 || broadcastType == 2 || broadcastType == 3 ? 0 : 999;
    case 301: return one ? 5321 : 5001;
    case 302: return one ? 5319 : 5002;
    case 304: return one ? 5322 : 5018;
    case 401: return one ? 8324 : 8001;
    default: return 0;
    }
}

void CMenuTpegSum::SectionButtonRun(int key, int broadcastType, int* first, int* count)
{
    struct Run {
        int key, first1, count1, first, count;
    };
    static constexpr Run kRuns[] = {
        {101, 12, 2, 0, 0}, {102, 14, 6, 0, 4}, {301, 21, 1, 4, 3}, {302, 22, 6, 7, 4}, {401, 0, 0, 11, 1},
    };
    int f = 0, n = 0;
    for (const Run& r : kRuns)
        if (r.key == key) {
            f = broadcastType == 1 ? r.first1 : r.first;
            n = broadcastType == 1 ? r.count1 : r.count;
        }
    if (first)
        *first = f;
    if (count)
        *count = n;
}

CMenuTpegSum::Placement CMenuTpegSum::PlaceImage(int imageKind, int width, int height)
{
    Placement p{0, 54, kScreenWidth, 426, false};
    if (imageKind == IMAGE_WITH_CLASSES)
        p.y = 118, p.boxHeight = 360;
    if (width > p.boxWidth || height > p.boxHeight) {
        p.scaled = true;
        return p;
    }
    if (imageKind != IMAGE_NONE) {
        p.x = (kScreenWidth - width) / 2;
        p.y += (p.boxHeight - height) / 2;
    }
    return p;
}

// ---- Views ----

void CMenuTpegSum::LayoutSectionButtons(int key)
{
    g_MugStage.SetObjectRangeVisible(m_szScene, GROUP_OVERLAY, OBJ_SECTION_FIRST, OBJ_SECTION_LAST, FALSE);
    int first = 0, count = 0;
    SectionButtonRun(key, BroadcastType(), &first, &count);
    RECT size{};
    if (!g_MugStage.GetObjectRect(m_szScene, GROUP_OVERLAY, OBJ_SECTION_FIRST, &size))
        return;
    const int w = size.right - size.left, h = size.bottom - size.top;
    const int dy = BroadcastType() == 1 ? 15 : 100;
    for (int k = 0; k < count && k < kSectionButtons; ++k) {
        const POINT at = kButtonPositions[first + k];
        const int object = OBJ_SECTION_FIRST + k;
        g_MugStage.SetObjectVisible(m_szScene, GROUP_OVERLAY, object, TRUE);
        g_MugStage.SetObjectValue1(m_szScene, GROUP_OVERLAY, object, static_cast<WORD>(k + 1));
        g_MugStage.SetObjectRect(m_szScene, GROUP_OVERLAY, object, at.x, at.y + dy, at.x + w, at.y + dy + h);
    }
}

void CMenuTpegSum::MoveTimeObjects(int dy, BOOL favouriteToo)
{
    for (int object : {OBJ_TIME_BUTTON, OBJ_TIME_LABEL, OBJ_TIME_EMPTY})
        g_MugStage.MoveObjectPos(m_szScene, GROUP_OVERLAY, object, 0, dy);
    if (favouriteToo)
        g_MugStage.MoveObjectPos(m_szScene, GROUP_OVERLAY, OBJ_FAVOURITE, 0, dy < 0 ? -15 : 15);
}

void CMenuTpegSum::SetViewMode(int view)
{
    const char16_t* s = m_szScene;
    switch (view) {
    case VIEW_LISTS:
        g_MugStage.SetGroupRangeVisible(s, GROUP_CLASSES, GROUP_SECTIONS, TRUE);
        g_MugStage.SetObjectVisible(s, GROUP_HEAD, 1, TRUE);
        g_MugStage.SetObjectVisible(s, GROUP_HEAD, OBJ_IMAGE, FALSE);
        g_MugStage.SetObjectRangeVisible(s, GROUP_OVERLAY, 0, OBJ_SECTION_LAST, FALSE);
        break;
    case VIEW_IMAGE:
        g_MugStage.SetGroupVisible(s, GROUP_CLASSES, TRUE);
        g_MugStage.SetGroupRangeVisible(s, GROUP_SCROLL, GROUP_SECTIONS, FALSE);
        g_MugStage.SetObjectRangeVisible(s, GROUP_HEAD, 1, OBJ_IMAGE, TRUE);
        break;
    case VIEW_FULL:
        g_MugStage.SetGroupRangeVisible(s, GROUP_CLASSES, GROUP_SECTIONS, FALSE);
        g_MugStage.SetObjectVisible(s, GROUP_HEAD, 1, FALSE);
        g_MugStage.SetObjectVisible(s, GROUP_HEAD, OBJ_IMAGE, TRUE);
        break;
    default:
        return;
    }
    g_MugStage.SetGroupVisible(s, GROUP_TIME, FALSE);
    m_bTimePopup = 0;
    if (view != VIEW_LISTS) {
        g_MugStage.SetObjectRangeVisible(s, GROUP_OVERLAY, OBJ_TIME_BUTTON, OBJ_FAVOURITE, TRUE);
        g_MugStage.SetObjectRangeVisible(s, GROUP_OVERLAY, OBJ_SECTION_FIRST, OBJ_SECTION_LAST, FALSE);
        UpdateTrafficTimeLabel(0);
    }
    const BOOL typeOne = BroadcastType() == 1;
    if (view == VIEW_FULL && m_nViewMode != VIEW_FULL)
        MoveTimeObjects(-kFullViewLift, typeOne);
    else if (view != VIEW_FULL && m_nViewMode == VIEW_FULL)
        MoveTimeObjects(kFullViewLift, typeOne);
    m_nViewMode = static_cast<BYTE>(view);
    const int mode = TpegSumViewTrafficMode();
    const bool timeButton = (mode == kTpegSumViewTrafficSmart || mode == 2) && !(mode == 2 && typeOne);
    if (!timeButton)
        g_MugStage.SetObjectVisible(s, GROUP_OVERLAY, OBJ_TIME_BUTTON, FALSE);
}

int CMenuTpegSum::UpdateTrafficTimeLabel(int immediate)
{
    if (immediate)
        return 1;
    const char16_t* s = m_szScene;
    const int mode = TpegSumViewTrafficMode();
    if (mode == 0 || mode == TRAFFIC_MODE_NORMAL || (mode == 2 && BroadcastType() == 1)) {
        g_MugStage.SetObjectRangeVisible(s, GROUP_OVERLAY, OBJ_TIME_LABEL, OBJ_TIME_EMPTY, FALSE);
        return 0;
    }
    char16_t text[64] = {};
    if (mode != kTpegSumViewTrafficSmart && LiveFlag() == 1) {
        const DWORD seconds = g_pFrame ? g_pFrame->m_nTrafficStamp : 0;
        if (seconds == 0) {
            g_MugStage.SetObjectText(s, GROUP_OVERLAY, OBJ_TIME_EMPTY, u"TPEG --:--");
            g_MugStage.SetObjectVisible(s, GROUP_OVERLAY, OBJ_TIME_EMPTY, TRUE);
            g_MugStage.SetObjectVisible(s, GROUP_OVERLAY, OBJ_TIME_LABEL, FALSE);
            return 1;
        }
        KstTm tm{};
        SecondsToKstTm(&tm, seconds);
        u16snprintf(text, std::size(text), u"TPEG %04d년 %02d월 %02d일 %02d:%02d", tm.year, tm.month, tm.day, tm.hour,
                    tm.minute);
    } else if (g_pFrame) {
        // A calendar that shows the live time reads the time the clock shows now, not the time it
        // was made or opened at (before the receiver gave a time it held 2007-01-01 00:00); a time
        // the user applied stays. The popup's fields are left as they are: the user may be stepping
        // them. The picture is drawn for the same time.
        const CLunarCalendar c = g_pFrame->TrafficCalendarTime();
        u16snprintf(text, std::size(text), u"SMT %04d년 %02d월 %02d일 %02d:%02d", c.GetYear(CLunarCalendar::SOLAR),
                    c.GetMonth(CLunarCalendar::SOLAR), c.GetDay(CLunarCalendar::SOLAR), c.GetHour(1), c.GetMinute());
    }
    g_MugStage.SetObjectText(s, GROUP_OVERLAY, OBJ_TIME_LABEL, text);
    g_MugStage.SetObjectVisible(s, GROUP_OVERLAY, OBJ_TIME_LABEL, TRUE);
    g_MugStage.SetObjectVisible(s, GROUP_OVERLAY, OBJ_TIME_EMPTY, FALSE);
    return 1;
}

// ---- The picture ----

int CMenuTpegSum::DrawSummaryImage(const char16_t* imageName)
{
    if (!imageName || u16cmp(imageName, kImageName) != 0)
        return 0;
    ITpeg* tpeg = MenuTrafficEngine();
    if (!tpeg)
        return 0;
    // The time of the picture: none for the live broadcast, else the calendar's twelve digits.
    char16_t date[32] = {};
    const DWORD live = LiveFlag();
    if (!(TpegSumViewTrafficMode() != kTpegSumViewTrafficSmart && live == 1) && g_pFrame)
        g_pFrame->TrafficCalendarTime().GetDateText(date, std::size(date), CLunarCalendar::SOLAR, 0);
    char text[13] = {};
    char16_t logged[13] = {};
    int length = 0;
    for (; length < 12 && date[length]; ++length) {
        text[length] = static_cast<char>(date[length] < 0x80 ? date[length] : '?');
        logged[length] = static_cast<char16_t>(text[length]);
    }
    DebugLog(u"***TPEG:IsCurrent(%d), Cnt(%d)\n", static_cast<int>(live), length + 1);
    DebugLog(u"SetTrafficTimeByCalendar_STT_1(%s)\n", logged);

    HDC window = GetDC(m_hOwner);
    HDC memory = CreateCompatibleDC(window);
    int width = 0, height = 0;
    const int drawn = tpeg->DrawSummaryImage(m_nSectionId, window, memory, text, &width, &height);
    if (drawn && width > 0 && height > 0 && g_pMugDraw) {
        const Placement p = PlaceImage(static_cast<int>(m_nImageKind), width, height);
        if (p.scaled)
            g_pMugDraw->BlitImage(p.x, p.y, p.boxWidth, p.boxHeight, memory, 0, 0, width, height, kImageKey, 0);
        else
            g_pMugDraw->BlitImageRop(p.x, p.y, width, height, memory, 0, 0, SRCCOPY);
    }
    const int image = drawn ? static_cast<int>(m_nImageKind) : 0;
    if (m_nSectionId != m_nLoggedSection || image != m_nLoggedImage) {
        DebugLog(u"{MenuTpegSum} section %d image %d\n", m_nSectionId, image);
        m_nLoggedSection = m_nSectionId;
        m_nLoggedImage = image;
    }
    tpeg->ReleaseSummaryImage(-1, window, memory, 0);
    DeleteDC(memory);
    ReleaseDC(m_hOwner, window);
    return 1;
}

void CMenuTpegSum::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                int bottom, const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                                int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!scene || u16cmp(scene, m_szScene) != 0 || !g_pFrame)
        return;
    if (group == GROUP_HEAD && object == OBJ_IMAGE) {
        DrawSummaryImage(text);
        return;
    }
    if (!text || !text[0])
        return;
    struct Look {
        COLORREF color;
        int size;
        UINT format;
    };
    Look look{};
    if (group == GROUP_TIME) {
        if (object == 1)
            look = {kFieldText, 20, kRight};
        else if (object >= 2 && object <= 5)
            look = {color, 20, kTpegSumViewCentred};
        else if (object == 8 || object == 9)
            look = {kFieldText, 20, kTpegSumViewCentred};
        else if (object == 12)
            look = {kTpegSumViewWhite, 20, kTpegSumViewCentred};
        else if (object >= 13 && object <= 15)
            look = {kTpegSumViewWhite, 18, kTpegSumViewCentred};
        else
            return;
    } else if (group == GROUP_OVERLAY && (object == OBJ_TIME_LABEL || object == OBJ_TIME_EMPTY)) {
        look = {kTpegSumViewWhite, 16, kLeft};
    } else if (group == GROUP_CLASSES && object >= 2) {
        // The road classes and favourites of the line list.
        look = {kTpegSumViewWhite, 22, kTpegSumViewCentred};
    } else {
        return;
    }
    g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, look.color, look.color, look.size, 0, look.format, 0);
}

// ---- The date/time popup ----

void CMenuTpegSum::ShowTimePopup(BOOL show)
{
    if (show) {
        g_MugStage.SetGroupVisible(m_szScene, GROUP_TIME, TRUE);
        g_MugStage.SetObjectRangeEnable(m_szScene, GROUP_TIME, 1, 5, TRUE);
        if (CDateTimeSetter* setter = Setter())
            g_MugStage.SetObjectEnable(m_szScene, GROUP_TIME, 1 + setter->GetSelectedField(), FALSE);
        m_bTimePopup = 1;
    } else {
        g_MugStage.SetGroupVisible(m_szScene, GROUP_TIME, FALSE);
        m_bTimePopup = 0;
    }
    Redraw();
}

void CMenuTpegSum::UpdateTimeFields()
{
    CDateTimeSetter* setter = Setter();
    if (!setter)
        return;
    const CLunarCalendar& c = setter->GetCalendar();
    const int hour = c.GetHour(1);
    const int hour12 = hour % 12 == 0 && hour != 0 ? 12 : hour % 12;
    char16_t text[16];
    const struct {
        const char16_t* format;
        int value;
    } fields[5] = {{u"%04d ", c.GetYear(CLunarCalendar::SOLAR)}, {u"%02d", c.GetMonth(CLunarCalendar::SOLAR)},
                   {u"%02d", c.GetDay(CLunarCalendar::SOLAR)},   {u"%02d", hour12},
                   {u"%02d", c.GetMinute()}};
    for (int i = 0; i < 5; ++i) {
        u16snprintf(text, std::size(text), fields[i].format, fields[i].value);
        g_MugStage.SetObjectText(m_szScene, GROUP_TIME, 1 + i, text);
    }
    g_MugStage.SetObjectImageIndex(m_szScene, GROUP_TIME, 10, hour < 12 ? 0 : 2);
    const COLORREF day = c.IsHoliday() || c.GetWeekday() == 1 ? kHolidayRed
                         : c.GetWeekday() == 7                 ? kSaturdayBlue
                                                               : kFieldText;
    g_MugStage.SetObjectTextColor(m_szScene, GROUP_TIME, 3, day);
}

void CMenuTpegSum::OnTimeButton()
{
    ITpeg* tpeg = MenuTrafficEngine();
    if (!tpeg || !tpeg->HasSmtData()) {
        ShowMessage(MSG_STOP_TIMER, 0, MSGBOX_BTN_CONFIRM, 0, kNoSmtText, 5000);
        return;
    }
    if (m_bTimePopup) {
        ShowTimePopup(FALSE);
        return;
    }
    if (CDateTimeSetter* setter = Setter()) {
        // The popup opens at the time applied, else at the present time: a calendar that shows the
        // live time holds the time it was made or last opened at (2007-01-01 00:00 before the
        // receiver gave a time), whatever the live flag says.
        if (LiveFlag() == 0 && !(g_pFrame && g_pFrame->m_bCalendarCurrent))
            setter->Revert();
        else
            setter->GetCalendar().SetNow();
    }
    UpdateTimeFields();
    ShowTimePopup(TRUE);
}

void CMenuTpegSum::OnTimePopupCommand(int command)
{
    if (command >= CDateTimeSetter::CMD_SELECT_YEAR && command <= CDateTimeSetter::CMD_SELECT_MINUTE) {
        g_MugStage.SetObjectRangeEnable(m_szScene, GROUP_TIME, 1, 5, TRUE);
        g_MugStage.SetObjectEnable(m_szScene, GROUP_TIME, 1 + command, FALSE);
        Redraw();
        return;
    }
    switch (command) {
    case CDateTimeSetter::CMD_STEP_UP:
    case CDateTimeSetter::CMD_STEP_DOWN:
    case CDateTimeSetter::CMD_ADD_TWELVE_HOURS:
        UpdateTimeFields();
        Redraw();
        return;
    case 10:
        ShowTimePopup(FALSE);
        return;
    case CDateTimeSetter::CMD_SET_NOW:
        UpdateTimeFields();
        break;
    case CDateTimeSetter::CMD_COMMIT:
        break;
    default:
        return;
    }
    const bool now = command == CDateTimeSetter::CMD_SET_NOW;
    // The calendar's current flag follows "now" and "apply" in every mode, as the map's calendar
    // panel has it: in smart traffic too the time applied is kept, by the label and by the route
    // search.
    if (g_pFrame) {
        g_pFrame->m_bTrafficNow = now ? 1 : 0;
        g_pFrame->m_bCalendarCurrent = now ? 1 : 0;
    }
    UpdateTrafficTimeLabel(0);
    const int mode = TpegSumViewTrafficMode();
    if (mode == 2 || mode == 3) {
        if (g_pFrame)
            g_pFrame->ArmPeriodicResearch();
        if (IMapDisplay* display = g_Modules.Display())
            display->SetDrawOption(0, kTrafficLayerOption, now ? (g_Profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) ? 1 : 0) : 1);
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->SetGuideOption(kGuideOptionTraffic, now ? 2 : 1);
    }
    Redraw();
}

// A press that no panel takes goes to the frame's date/time setter, which takes none: its popup's
// fields are objects of the scene, reported as events of group 4.
int CMenuTpegSum::OnPointerDown(const POINT* pt)
{
    return MenuBase::OnPointerDown(pt);
}

int CMenuTpegSum::OnPointerUp(const POINT* pt)
{
    return MenuBase::OnPointerUp(pt);
}
