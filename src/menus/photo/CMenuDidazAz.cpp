// CMenuDidazAz: entering and leaving, the scan's report, the grid's events, paging, ticks,
// deleting and a photo's place.
#include "menus/photo/CMenuDidazAz.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "mug/MugGroup.h"
#include "menus/photo/ManDidazAz.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kDidazAzScene = CMenuDidazAz::kScene;
constexpr int kDidazAzGrid = CMenuDidazAz::kGridGroup;

// Event groups of the scene's objects (user value 0).
enum : int { EV_TITLE = 0, EV_GRID = 1, EV_ACTION = 3, EV_FULL = 4, EV_INTERVAL = 5 };

} // namespace

CMenuDidazAz::CMenuDidazAz()
{
    m_nMenuId = MENUID_DIDAZAZ;
    u16cpy(m_szScene, std::size(m_szScene), kDidazAzScene);
    m_nListGroup = kTitleGroup;
}

CMenuDidazAz::~CMenuDidazAz()
{
    FreeManager();
    ReleaseFullImage();
}

void CMenuDidazAz::FreeManager()
{
    if (!m_pManager)
        return;
    m_pManager->Stop();
    m_pManager->FreeRecords();
    delete m_pManager;
    m_pManager = nullptr;
}

void CMenuDidazAz::CreateWidgets()
{
    m_List.SetRowsPerPage(8);
}

void CMenuDidazAz::ClearList()
{
    if (MugGroup* g = g_MugStage.GetGroup(kDidazAzScene, kPagerGroup))
        if (g->m_pList == &m_List)
            g->m_pList = nullptr;
    if (m_List.GetItemCount() > 0)
        m_List.ResetContent();
}

void CMenuDidazAz::BindList()
{
    g_MugStage.BindListControl(&m_List, kDidazAzScene, kPagerGroup, kPagerGroup, 4, 1);
}

void CMenuDidazAz::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    FreeManager();
    m_pManager = new ManDidazAz();
    m_bFullView = 0;
    m_nPhotoCount = 0;
    m_nSelected = 0;
    m_nFullIndex = 0;
    m_bSlideRunning = 0;
    m_bPanelShown = 0;
    m_bPaused = 0;
    m_bAllTicked = 0;
    m_Place = PlaceRecord{};
    u16snprintf(m_szPhotoFolder, 260, u"%s\\MyPhoto", g_Profile.UserDataFolder());
    u16snprintf(m_szThumbFolder, 260, u"%s\\MyPhoto\\thumb", g_Profile.UserDataFolder());
    SetListHeader(u"검색", u"포토내비", nullptr, nullptr);
    g_MugStage.SetGroupVisible(kDidazAzScene, kDidazAzGrid, TRUE);
    g_MugStage.SetObjectRangeVisible(kDidazAzScene, kDidazAzGrid, 9, 16, FALSE);
    g_MugStage.SetGroupVisible(kDidazAzScene, kFullGroup, FALSE);
    g_MugStage.SetGroupVisible(kDidazAzScene, kPanelGroup, FALSE);
    Redraw();
    g_MugStage.SetGroupVisible(kDidazAzScene, kPagerGroup, TRUE);
    m_List.ResetContent();
    SetListItemCount(&m_List, 1, kDidazAzScene);
    BindList();
    g_MugStage.UpdateListScrollButtons(kDidazAzScene, kPagerGroup);
    m_pManager->StartScan(m_szPhotoFolder, m_szThumbFolder);
}

bool CMenuDidazAz::RecordsBusy() const
{
    return !m_pManager || m_pManager->IsWorking();
}

void CMenuDidazAz::OnScanDone(LPARAM result)
{
    if (RecordsBusy())
        return; // a report of an earlier worker while another one writes
    if (result == 1) {
        FillPage();
        return;
    }
    m_nPhotoCount = m_pManager->Count();
    DebugLog(u"{MenuDidazAz} photos %d\n", m_nPhotoCount);
    const int large = m_pManager->LargeSkips(), percent = m_pManager->PercentSkips();
    const int noRoom = m_pManager->NoRoomSkips();
    char16_t text[256] = {};
    if (noRoom > 0)
        u16snprintf(text, 256, u"저장공간이 부족하여\n이미지 파일(%d개)을\n생성할 수 없습니다.", noRoom);
    else if (large > 0 && percent > 0)
        u16snprintf(text, 256, u"512KB보다 크거나(%d개),\n'％'가 포함된 파일명(%d개)은\n생성할 수 없습니다.", large, percent);
    else if (percent > 0)
        u16snprintf(text, 256, u"'％'가 포함된 파일명(%d개)은 생성할 수 없습니다.", percent);
    else if (large > 0)
        u16snprintf(text, 256, u"512KB보다 큰 파일(%d개)은\n 생성할 수 없습니다.", large);
    else if (m_nPhotoCount == 0)
        u16cpy(text, 256, u"JPG 이미지가\n존재하지 않습니다.");
    if (text[0])
        ShowMessage(0, 0, 3, 0, text, 0);
    SetListItemCount(&m_List, m_nPhotoCount > 0 ? m_nPhotoCount : 1, kDidazAzScene);
    BindList();
    g_MugStage.UpdateListScrollButtons(kDidazAzScene, kPagerGroup);
    g_MugStage.UpdateListThumb(kDidazAzScene, kPagerGroup);
    FillPage();
    g_MugStage.SetObjectRangeEnable(kDidazAzScene, kDidazAzGrid, kFirstAction, kLastAction, m_nPhotoCount > 0);
}

void CMenuDidazAz::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"검색", u"포토내비", nullptr, nullptr);
    m_bPaused = 0;
    BindList();
    g_MugStage.UpdateListThumb(kDidazAzScene, kPagerGroup);
    if (m_bFullView) {
        g_MugStage.SetGroupVisible(kDidazAzScene, kFullGroup, TRUE);
        if (m_bPanelShown)
            g_MugStage.SetGroupVisible(kDidazAzScene, kPanelGroup, TRUE);
        SelectIntervalObject();
        ShowFullCurrent();
    } else {
        // The scene was loaded afresh (the map showed meanwhile): its objects are as the file has
        // them, every position mark shown. As on entering, the marks wait for their photos.
        g_MugStage.SetGroupRangeVisible(kDidazAzScene, kDidazAzGrid, kPagerGroup, TRUE);
        g_MugStage.SetObjectRangeVisible(kDidazAzScene, kDidazAzGrid, 9, 16, FALSE);
        g_MugStage.SetObjectRangeEnable(kDidazAzScene, kDidazAzGrid, kFirstAction, kLastAction, m_nPhotoCount > 0);
        FillPage();
    }
    Redraw();
}

void CMenuDidazAz::Leave()
{
    StopSlideTimer();
    MenuBase::Leave();
    ClearList();
    ReleasePictures();
    FreeManager();
}

void CMenuDidazAz::Release()
{
    StopSlideTimer();
    ClearList();
    ReleasePictures();
    FreeManager();
}

void CMenuDidazAz::ShowMessage(int, int, int button1, int button2, const char16_t* text, int timeout)
{
    if (MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout != 0 ? static_cast<DWORD>(timeout) : 0) == 1 && m_pManager) {
        WaitPopupSetText(g_pWaitPopup, u"전체 이미지 파일을\n삭제 중입니다.");
        WaitPopupShow(g_pWaitPopup);
        m_pManager->StartDeleteAll(m_szPhotoFolder, m_szThumbFolder);
    }
    Redraw();
}

void CMenuDidazAz::SetSlotFrames(int selectedSlot)
{
    for (int k = 0; k < 8; ++k)
        g_MugStage.SetObjectImageIndex(kDidazAzScene, kDidazAzGrid, 1 + k, k == selectedSlot ? 1 : 0);
}

void CMenuDidazAz::PageDown()
{
    TurnPage(true);
}

void CMenuDidazAz::PageUp()
{
    TurnPage(false);
}

void CMenuDidazAz::TurnPage(bool down)
{
    const int top = down ? m_pManager->NextPage() : m_pManager->PrevPage();
    if (top != -1) {
        if (down)
            g_MugStage.PageDown(kDidazAzScene, kPagerGroup);
        else
            g_MugStage.PageUp(kDidazAzScene, kPagerGroup);
        m_nSelected = top;
        FillPage();
    }
    SetSlotFrames(0);
    g_MugStage.RedrawList(kDidazAzScene, kPagerGroup, kPagerGroup, 4, 0);
    Redraw();
}

void CMenuDidazAz::GoToPage(int index)
{
    if (m_pManager->SetTopIndex(index) == 1) {
        m_List.SetTopIndex(index);
        m_nSelected = index;
        FillPage();
    }
    g_MugStage.RedrawList(kDidazAzScene, kPagerGroup, kPagerGroup, 4, 0);
}

void CMenuDidazAz::ShowPlace(int index, bool fromFullView)
{
    const PhotoRecord* r = m_pManager->GetRecord(index);
    if (!r)
        return;
    MapCoordinateInfo bounds{};
    if (IMapData* map = g_Modules.MapData())
        map->GetCoordinateInfo(&bounds);
    if (bounds.minLon < r->lon && r->lon < bounds.maxLon && bounds.minLat < r->lat && r->lat < bounds.maxLat) {
        m_Place = PlaceRecord{};
        m_Place.lon = r->lon;
        m_Place.lat = r->lat;
        u16ncpy(m_Place.szName, PlaceRecord::NAME_UNITS, r->name, 49);
        if (fromFullView) {
            ISearch* search = g_Modules.Search();
            if (search && g_Modules.m_hRecentDb) {
                SYSTEMTIME clock{};
                g_Gps.GetLocalTime(&clock);
                search->RecentAdd(g_Modules.m_hRecentDb, m_Place.szTel, m_Place.lon, m_Place.lat, m_Place.dwCategory,
                                  m_Place.dwAddrCode, 0, m_Place.szName,
                                  static_cast<DWORD>(SystemTimeToSeconds(clock)), m_Place.dwFlags);
            }
        }
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MAP_SHOW_PLACE), reinterpret_cast<LPARAM>(&m_Place));
        return;
    }
    if (r->lon == 0 && r->lat == 0)
        ShowMessage(0, 0, 3, 0, u"경위도 좌표가 없습니다.", 0);
    else
        ShowMessage(0, 0, 3, 0, u"범위를 벗어난\n경위도 좌표입니다.", 0);
}

void CMenuDidazAz::DeleteChecked()
{
    for (int index = 0; index < m_pManager->Count();) {
        PhotoRecord* r = m_pManager->GetRecord(index);
        if (!r || !r->check) {
            ++index;
            continue;
        }
        ManDidazAz::DeletePhotoFile(m_szPhotoFolder, r);
        ManDidazAz::DeletePhotoFile(m_szThumbFolder, r);
        char16_t path[MAX_PATH];
        u16snprintf(path, MAX_PATH, u"%s\\%s", m_szPhotoFolder, r->name);
        if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
            DebugLog(u"{MenuDidazAz} photo not deleted: %s\n", r->name);
            ++index; // still there: it stays listed
            continue;
        }
        DebugLog(u"{MenuDidazAz} deleted %s\n", r->name);
        if (m_pManager->RemoveRecord(index) == 1)
            m_nSelected -= 8;
    }
    if (m_nSelected < 0)
        m_nSelected = 0;
    SetListItemCount(&m_List, m_pManager->Count(), kDidazAzScene);
    m_List.SetTopIndex(m_pManager->Top());
    BindList();
    FillPage();
    if (m_pManager->Count() == 0) {
        g_MugStage.SetObjectRangeEnable(kDidazAzScene, kDidazAzGrid, kFirstAction, kLastAction, FALSE);
        g_MugStage.SetObjectCheck(kDidazAzScene, kDidazAzGrid, kTickAll, FALSE);
    }
    Redraw();
}

void CMenuDidazAz::TickAll()
{
    m_bAllTicked = !m_bAllTicked;
    if (m_pManager->Count() > 0) {
        for (int k = 0; k < m_pManager->Count(); ++k)
            m_pManager->SetCheck(k, m_bAllTicked);
        for (int k = 0; k < 8; ++k)
            if (m_pManager->GetRecord(m_pManager->Top() + k))
                g_MugStage.SetObjectImageIndex(kDidazAzScene, kDidazAzGrid, 17 + k, m_bAllTicked ? 1 : 0);
        g_MugStage.SetObjectCheck(kDidazAzScene, kDidazAzGrid, kTickAll, m_bAllTicked);
    }
    Redraw();
}

void CMenuDidazAz::CloseFullView()
{
    StopSlideTimer();
    m_bFullView = 0;
    m_bPaused = 0;
    m_bPanelShown = 0;
    g_MugStage.SetGroupVisible(kDidazAzScene, kFullGroup, FALSE);
    g_MugStage.SetGroupVisible(kDidazAzScene, kPanelGroup, FALSE);
    g_MugStage.SetGroupRangeVisible(kDidazAzScene, kDidazAzGrid, kTitleGroup, TRUE);
    FillPage();
    Redraw();
}

int CMenuDidazAz::WidgetEvent(int index, int param, int kind)
{
    MenuBase::WidgetEvent(index, param, kind);
    DebugLog(u"{MenuDidazAz} event %d %d %d\n", kind, index, param);
    if (kind == EV_TITLE) {
        ReleasePictures();
        switch (index) {
        case 0:
            if (m_bFullView)
                CloseFullView();
            else
                PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
            break;
        case 1: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
        case 2: GoMenu(MENUID_MAIN, 0); break;
        case 3: GoMenu(MENUID_SEARCH_MAIN, 1005); break;
        default: break;
        }
        return -1;
    }
    if (RecordsBusy())
        return -1;
    if (kind == EV_GRID) {
        if (index == 10001) {
            PageDown();
        } else if (index == 10000) {
            PageUp();
        } else if (index == 10002 || index == 10003) {
            GoToPage((param - 1) * 8);
        } else if (index >= 0 && index < 8) {
            m_nSelected = m_pManager->Top() + index;
            if (param == 0) {
                SetSlotFrames(index);
            } else if (param == 1) {
                if (PhotoRecord* r = m_pManager->GetRecord(m_nSelected)) {
                    r->check = r->check ? 0 : 1;
                    g_MugStage.SetObjectImageIndex(kDidazAzScene, kDidazAzGrid, 17 + index, r->check ? 1 : 0);
                }
                if (m_bAllTicked) {
                    m_bAllTicked = 0;
                    g_MugStage.SetObjectCheck(kDidazAzScene, kDidazAzGrid, kTickAll, FALSE);
                }
            }
            Redraw();
        }
        return -1;
    }
    if (kind == EV_ACTION) {
        switch (index) {
        case 0:
            if (m_nSelected < m_pManager->Count())
                ShowPlace(m_nSelected, false);
            break;
        case 1:
            m_nFullIndex = m_nSelected;
            if (ShowFullCurrent()) {
                if (SlideInterval() != 0)
                    StartSlideTimer();
                g_MugStage.SetGroupRangeVisible(kDidazAzScene, kDidazAzGrid, kTitleGroup, FALSE);
                SelectIntervalObject();
            }
            break;
        case 2: DeleteChecked(); break;
        case 3: TickAll(); break;
        default: break;
        }
        return -1;
    }
    const int count = m_pManager->Count();
    if (kind == EV_FULL && count > 0) {
        switch (index) {
        case 0:
        case 1:
            m_nFullIndex = index == 0 ? (m_nFullIndex <= 0 ? count - 1 : m_nFullIndex - 1)
                                      : (m_nFullIndex >= count - 1 ? 0 : m_nFullIndex + 1);
            ShowFullCurrent();
            if (SlideInterval() != 0 && m_bSlideRunning)
                StartSlideTimer();
            break;
        case 2:
            m_bPaused = 1;
            ShowPlace(m_nFullIndex, true);
            break;
        case 3: CloseFullView(); break;
        case 4:
            m_bPanelShown = !m_bPanelShown;
            m_bPaused = m_bPanelShown;
            g_MugStage.SetGroupVisible(kDidazAzScene, kPanelGroup, m_bPanelShown);
            Redraw();
            break;
        default: break;
        }
        return -1;
    }
    if (kind == EV_INTERVAL)
        ChooseInterval(index);
    return -1;
}

void CMenuDidazAz::ChooseInterval(int index)
{
    m_bPanelShown = 0;
    m_bPaused = 0;
    g_MugStage.SetObjectRangeSelect(kDidazAzScene, kPanelGroup, 0, 4, FALSE);
    g_MugStage.SetObjectSelect(kDidazAzScene, kPanelGroup, index, TRUE);
    if (index >= 0 && index < 5)
        g_Profile.SetU32(PS_MISC, MISC_SLIDE_INTERVAL, static_cast<std::uint32_t>(kIntervals[index]));
    g_MugStage.SetGroupVisible(kDidazAzScene, kPanelGroup, FALSE);
    if (SlideInterval() != 0)
        StartSlideTimer();
    else
        StopSlideTimer();
    if (ProfileSave(g_Profile, PROFILE_SAVE_MISC) != 1)
        DebugLog(u"{MenuDidazAz} slide interval not saved\n");
    Redraw();
}
