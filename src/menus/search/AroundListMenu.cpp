#include "menus/search/AroundListMenu.h"

#include "app/FrameMessages.h"
#include "base/CResImage.h"
#include "app/MenuTable.h"
#include "menus/search/AroundMenuParts.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

AroundListMenu::AroundListMenu(int menuId, const char16_t* scene, const char16_t* title, int titleGroup,
                               int groundGroup, int rowGroup, int pageGroup)
    : m_pszTitle(title), m_nGroundGroup(groundGroup), m_nRowGroup(rowGroup), m_nPageGroup(pageGroup)
{
    m_List.SetRowsPerPage(kRowsPerPage);
    m_nMenuId = menuId;
    u16cpy(m_szScene, std::size(m_szScene), scene);
    m_nListGroup = titleGroup;
    m_pMapPreview = &m_MapPreview;
}

void AroundListMenu::EnterList(LPARAM param)
{
    m_pRequest = reinterpret_cast<const AroundKeywordRequest*>(param);
    m_nEntryMode = m_nCurTab = m_nTabCount = m_nView = 0;
    m_bDetailMode = 0;
    m_nPreviewFlags = kPreviewOpen | kPreviewFirstRow;
    ResetEntry();
    SetListHeader(u"검색", m_pszTitle, u"", u"");
    const aroundmenu::Entry entry = aroundmenu::ReadEntry(m_pRequest);
    m_nEntryMode = entry.mode;
    m_bSingle = entry.single;
    m_lCenterLon = entry.lon;
    m_lCenterLat = entry.lat;
    m_nHeading = 0;
    BuildTabs(m_bSingle);
    UpdateView(1);
    StartPreSearch();
    ShowListPage(m_nCurTab, 0, 0);
    ShowTabs(1);
    DrawGetvars();
    m_anEntryState[0] = 4;
}

void AroundListMenu::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"검색", m_pszTitle, u"", u"");
    if (m_nEntryMode == 1 && result == 1) {
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 1);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 1);
        return;
    }
    if (m_nView == 2) {
        // Back from the category choice: the tabs again from the profile (the around search keeps
        // its radius and sort).
        const bool keepDetail = m_nTabCount > 0 && KeepsDetailMode(0);
        m_nView = m_nCurTab = m_nTabCount = 0;
        if (!keepDetail)
            m_bDetailMode = 0;
        BuildTabs(m_bSingle);
        StartPreSearch();
        UpdateView(1);
        ShowListPage(m_nCurTab, 0, 0);
        ShowTabs(1);
        m_nPreviewFlags = kPreviewOpen | kPreviewFirstRow;
        DrawGetvars();
        return;
    }
    if (m_nView == 1) {
        UpdateView(1);
        SetCommonButtonState(m_Detail.m_bAudio ? TRUE : FALSE);
        ShowDetailAgain();
        return;
    }
    m_nPreviewFlags = kPreviewKept;
    UpdateView(1);
    ShowListPage(m_nCurTab, 0, 0);
    ShowTabs(1);
    DrawGetvars();
}

void AroundListMenu::Release()
{
    aroundmenu::EndSearches();
    ClearRows();
}

void AroundListMenu::LeaveList(DWORD closeMask)
{
    ClearRows();
    m_pRequest = nullptr;
    aroundmenu::ReleaseSearches();
    FreeCommonThumbs();
    m_Detail.FreePhotos();
    m_nView = 0;
    CloseUserData(closeMask);
    MenuBase::Leave();
    m_MapPreview.Hide();
}

void AroundListMenu::DrawGetvars()
{
    g_MugStage.SetGroupVisible(m_szScene, m_nGroundGroup, TRUE);
    if (m_nPreviewFlags & kPreviewOpen)
        m_MapPreview.Show(m_szScene, 0, 0);
    ShowCurrentPlace();
}

void AroundListMenu::BackToList()
{
    m_nView = 0;
    m_nPreviewFlags = kPreviewKept;
    m_Detail.StopAudio();
    UpdateView(1);
    ShowListPage(m_nCurTab, 0, 0);
    ShowTabs(1);
    ShowCurrentPlace();
}

void AroundListMenu::Back() { PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); }

void AroundListMenu::FrameEvent(int index)
{
    ResetCommonList();
    switch (index) {
    case 0:
        if (m_nView == 1)
            BackToList();
        else
            Back();
        break;
    case 1: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
    case 2: GoMenu(MENUID_MAIN, 0); break;
    case 3: GoMenu(MENUID_SEARCH_MAIN, 1005); break;
    default: break;
    }
}

void AroundListMenu::ChooseTab(int tab)
{
    if (tab < 0 || tab >= m_nTabCount)
        return;
    m_nCurTab = tab;
    StartSearch();
    ShowListPage(tab, 0, 0);
    if (!KeepsDetailMode(tab))
        m_bDetailMode = 0;
    ShowTabs(1);
    UpdateView(0);
    m_nPreviewFlags = kPreviewFirstRow;
    ShowCurrentPlace();
}

void AroundListMenu::BeginListPage(int count, int top, const std::vector<const char16_t*>& names, int focus)
{
    BindListPage(&m_List, m_nRowGroup, m_nPageGroup, kPageThumb, count, top, names);
    FocusListItem(m_nRowGroup, focus);
}

void AroundListMenu::EndListPage(int written, int redraw)
{
    ClearListRows(m_szScene, m_nRowGroup, written);
    ShowBoundListPage(m_nRowGroup, kPageText);
    if (redraw)
        Redraw();
}

MugListRowDesc AroundListMenu::PlaceRowDesc(const PlaceRecord& place, int noIcon, int sector) const
{
    MugListRowDesc desc;
    desc.group = m_nRowGroup;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    desc.imageColumnCount = 2;
    const int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                                (place.dwFlags & PlaceRecord::FLAG_SECOND_ICON) ? 1 : 0)
                                 : 0;
    desc.columnImage[0] = icon > 0 ? icon : noIcon;
    desc.columnImageIsIcon[0] = 1;
    desc.columnImage[1] = sector;
    return desc;
}

bool AroundListMenu::PageEvent(int index, int param)
{
    if (!IsPageEvent(index))
        return false;
    if (const int top = PageBoundList(m_nRowGroup, index, param); top >= 0)
        GoToIndex(top);
    return true;
}
