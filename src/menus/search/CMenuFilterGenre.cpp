#include "menus/search/CMenuFilterGenre.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/DebugLog.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kFilterGenreHeading = 1, kListClear = 1;
constexpr int kFilterGenreThumb = 4, kFilterGenrePageText = 5;

ISearch* FilterGenreEngine() { return g_Modules.Search(); }

} // namespace

CMenuFilterGenre::CMenuFilterGenre()
{
    m_nMenuId = MENUID_FILTER_GENRE;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
    m_List.SetRowsPerPage(kRowsPerPage);
}

// ---- Path ----

void CMenuFilterGenre::PushPath(int level, const char16_t* name)
{
    if (m_nPathDepth + 1 >= kPathEntries) {
        DebugLog(u"{MenuFilterGenre} path full at level %d\n", level);
        return;
    }
    ++m_nPathDepth;
    PathEntry& e = m_Path[m_nPathDepth];
    u16cpy(e.szName, std::size(e.szName), name ? name : u"");
    e.level = level;
}

void CMenuFilterGenre::PopPathTo(int level)
{
    while (m_nPathDepth > 0 && m_Path[m_nPathDepth].level > level)
        m_Path[m_nPathDepth--] = PathEntry{};
}

void CMenuFilterGenre::ShowGenrePath()
{
    for (int i = 0; i < kCrumbs; ++i)
        g_MugStage.SetObjectText(m_szScene, kCrumbGroup, i, u"");
    g_MugStage.SetGroupVisible(m_szScene, kCrumbGroup, FALSE);
    if (m_nPathDepth < 1 || !m_Path[1].szName[0])
        return;
    for (int i = 1; i <= m_nPathDepth && i - 1 < kCrumbs; ++i)
        g_MugStage.SetObjectText(m_szScene, kCrumbGroup, i - 1, m_Path[i].szName);
    g_MugStage.SetGroupVisible(m_szScene, kCrumbGroup, TRUE);
}

// ---- Lists ----

void CMenuFilterGenre::LoadTopCategories()
{
    ISearch* s = FilterGenreEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    const int n = s ? s->PoiGetTopCategoryCount(poi) : 0;
    if (n > 0) {
        std::vector<PoiCategoryEntry> records(static_cast<std::size_t>(n));
        const int got = s->PoiGetTopCategories(poi, records.data(), n);
        // The last record closes the engine's list; the buttons take at most eight of the rest.
        int take = std::min(got, n) - 1;
        if (take > kTopButtons) {
            DebugLog(u"{MenuFilterGenre} %d top categories, %d shown\n", take, kTopButtons);
            take = kTopButtons;
        }
        for (int i = 0; i < take; ++i) {
            const PoiCategoryEntry& r = records[static_cast<std::size_t>(i)];
            if (!r.byShown)
                continue;
            const std::u16string name(r.szName, u16nlen(r.szName, std::size(r.szName)));
            u16cpy(m_Tops[i].szName, std::size(m_Tops[i].szName), name.c_str());
            m_Tops[i].dwCode = r.dwCode;
        }
    }
    for (int i = 0; i < kTopButtons; ++i) {
        g_MugStage.SetObjectText(m_szScene, kTopGroup, kFirstTopButton + i, m_Tops[i].szName);
        g_MugStage.SetObjectVisible(m_szScene, kTopGroup, kFirstTopButton + i, m_Tops[i].dwCode ? TRUE : FALSE);
    }
}

void CMenuFilterGenre::FillGenreList()
{
    if (m_nLevel == 0) {
        LoadTopCategories();
        return;
    }
    std::vector<Item>& items = Items();
    items.clear();
    Top() = 0;
    SetFocusListObject(m_szScene, kListGroup, -1);
    ISearch* s = FilterGenreEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    const DWORD parent = m_Record.dwCode[m_nLevel - 1];
    const int n = !s ? 0 : m_nLevel == 1 ? s->PoiGetSubCategoryCount(poi, parent) : s->PoiGetDetailCategoryCount(poi, parent);
    if (n > 0) {
        std::vector<PoiCategoryEntry> records(static_cast<std::size_t>(n));
        const int got = m_nLevel == 1 ? s->PoiGetSubCategories(poi, records.data(), n, parent)
                                      : s->PoiGetDetailCategories(poi, records.data(), n, parent);
        for (int i = 0; i < std::min(got, n); ++i) {
            const PoiCategoryEntry& r = records[static_cast<std::size_t>(i)];
            if (r.byShown)
                items.push_back({r.dwCode, std::u16string(r.szName, u16nlen(r.szName, std::size(r.szName)))});
        }
    }
    DebugLog(u"{MenuFilterGenre} level %d count %d\n", m_nLevel, static_cast<int>(items.size()));
    FillGenreRows();
}

void CMenuFilterGenre::FillGenreRows()
{
    const std::vector<Item>& items = Items();
    m_List.ResetContent();
    for (const Item& item : items)
        m_List.AddItem(item.name.c_str(), item.dwCode);
    BindList(&m_List, kListGroup, kScrollGroup, kFilterGenreThumb, static_cast<int>(items.size()));
    if (Top() > 0)
        g_MugStage.SetListTopIndex(m_szScene, kListGroup, Top());
    const int top = Top();
    const int shown = std::max(0, std::min(kRowsPerPage, static_cast<int>(items.size()) - top));
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.group = kListGroup;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    for (int row = 0; row < shown; ++row) {
        MugListRowRecord record;
        record.row = row;
        const char16_t* texts[1] = {items[static_cast<std::size_t>(top + row)].name.c_str()};
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(m_szScene, kListGroup, shown);
    ShowBoundListPage(kListGroup, kFilterGenrePageText);
}

void CMenuFilterGenre::TurnPage(int index, int param)
{
    if (m_nLevel == 0)
        return;
    const int top = PageBoundList(kListGroup, index, param);
    if (top < 0)
        return;
    Top() = top;
    FillGenreRows();
    Redraw();
}

// ---- Choosing ----

void CMenuFilterGenre::ChooseTop(int button)
{
    if (button < 0 || button >= kTopButtons || !m_Tops[button].dwCode)
        return;
    const TopEntry& t = m_Tops[button];
    m_Record = GenreFilterRecord{};
    m_Record.dwCode[0] = t.dwCode;
    m_Record.dwRow[0] = static_cast<DWORD>(button);
    u16cpy(m_Record.szName[0], kNameUnits, t.szName);
    SetListHeader(u"검색", u"통합검색", u"업종필터", u"");
    m_nLevel = 1;
    PopPathTo(0);
    PushPath(1, m_Record.szName[0]);
    ShowGenrePath();
    UpdateView();
    FillGenreList();
}

void CMenuFilterGenre::ChooseRow(int row)
{
    if (m_nLevel == 0)
        return;
    const int index = Top() + row;
    const std::vector<Item>& items = Items();
    if (row < 0 || row >= kRowsPerPage || index >= static_cast<int>(items.size()))
        return;
    const Item& item = items[static_cast<std::size_t>(index)];
    const int level = m_nLevel;
    m_Record.dwCode[level] = item.dwCode;
    m_Record.dwRow[level] = static_cast<DWORD>(index);
    u16cpy(m_Record.szName[level], kNameUnits, item.name.c_str());
    if (level == 2) {
        PostResult(true);
        return;
    }
    m_Record.dwCode[2] = m_Record.dwRow[2] = 0;
    m_Record.szName[2][0] = 0;
    m_nLevel = 2;
    PushPath(2, m_Record.szName[1]);
    ShowGenrePath();
    UpdateView();
    FillGenreList();
}

void CMenuFilterGenre::ClearFilter()
{
    m_nLevel = 0;
    m_nPathDepth = 0;
    std::fill(std::begin(m_Path), std::end(m_Path), PathEntry{});
    m_Record = GenreFilterRecord{};
    PostResult(true);
}

void CMenuFilterGenre::PostResult(bool withRecord)
{
    if (withRecord)
        DebugLog(u"{MenuFilterGenre} result %u %u %u\n", m_Record.dwCode[0], m_Record.dwCode[1], m_Record.dwCode[2]);
    else
        DebugLog(u"{MenuFilterGenre} result none\n");
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK),
                withRecord ? reinterpret_cast<LPARAM>(&m_Record) : 0);
}

void CMenuFilterGenre::BackLevel()
{
    if (m_nLevel <= 0) {
        PostResult(false);
        return;
    }
    const int level = std::min(m_nLevel, 2);
    m_Record.dwCode[level] = m_Record.dwRow[level] = 0;
    m_Record.szName[level][0] = 0;
    if (m_nPathDepth > 0)
        m_Path[m_nPathDepth--] = PathEntry{};
    const int back = m_nPathDepth >= 0 ? m_Path[m_nPathDepth].level : 0;
    m_Record.szName[back][0] = 0;
    GoToGenreLevel(back);
}

void CMenuFilterGenre::GoToGenreLevel(int level)
{
    if (level < 0 || level > 2)
        return;
    PopPathTo(level);
    m_nLevel = level;
    UpdateView();
    ShowGenrePath();
    FillGenreList();
}

// ---- Screen ----

void CMenuFilterGenre::Enter(LPARAM record)
{
    CreateWidgets();
    MenuBase::Enter(record);
    LoadTopCategories();
    if (record)
        m_Record = *reinterpret_cast<const GenreFilterRecord*>(record);
    else
        m_Record = GenreFilterRecord{};
    SetListHeader(u"검색", u"통합검색", u"업종필터", u"");
    if (m_Record.dwCode[0]) {
        if (m_nLevel == 0) {
            UpdateView();
            return;
        }
        const int level = std::min(m_nLevel, 2);
        m_Record.dwCode[level] = m_Record.dwRow[level] = 0;
        m_Record.szName[level][0] = 0;
        PopPathTo(level);
        // A record that comes with no path of this run (another tab's, say) opens from its top.
        if (m_nPathDepth < level) {
            m_nPathDepth = 0;
            PushPath(1, m_Record.szName[0]);
            if (level == 2)
                PushPath(2, m_Record.szName[1]);
        }
        UpdateView();
        ShowGenrePath();
        FillGenreList();
        return;
    }
    m_nLevel = 0;
    m_nPathDepth = 0;
    std::fill(std::begin(m_Path), std::end(m_Path), PathEntry{});
    UpdateView();
    ShowGenrePath();
    m_Record = GenreFilterRecord{};
    m_Record.dwCode[0] = kPresetCode;
    m_Record.dwRow[0] = 0;
    u16cpy(m_Record.szName[0], kNameUnits, kPresetName);
    FillGenreList();
}

void CMenuFilterGenre::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, kTopGroup, kCrumbGroup, FALSE);
    if (m_nLevel == 0) {
        g_MugStage.SetGroupVisible(m_szScene, kTopGroup, TRUE);
    } else {
        g_MugStage.SetGroupVisible(m_szScene, kListSideGroup, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, kListGroup, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, kScrollGroup, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, kCrumbGroup, m_nPathDepth >= 1 ? TRUE : FALSE);
    }
    g_MugStage.SetGroupVisible(m_szScene, kTitleGroup, TRUE);
    Redraw();
}

int CMenuFilterGenre::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME:
        if (index == 0)
            BackLevel();
        else if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        else if (index == 2)
            GoMenu(MENUID_MAIN, 0);
        else if (index == 3)
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        break;
    case EV_TOP:
        ChooseTop(index);
        break;
    case EV_CLEAR:
        ClearFilter();
        break;
    case EV_ROW:
        if (IsPageEvent(index))
            TurnPage(index, param);
        else
            ChooseRow(index);
        break;
    case EV_CRUMB:
        GoToGenreLevel(index);
        break;
    default:
        break;
    }
    return -1;
}

void CMenuFilterGenre::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                    int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                    DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    const COLORREF c = (state & kDisabled) ? COLORREF{0xAEAEAE} : (state & kPressed) ? COLORREF{0} : COLORREF{0xFFFFFF};
    if (group == kTopGroup && object == kFilterGenreHeading)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 26, 0, 16, 0);
    else if (group == kTopGroup && object >= kFirstTopButton && object < kClearButton) {
        // The category buttons stay dark while pressed: white on them, grey while disabled.
        const COLORREF ink = (state & kDisabled) ? COLORREF{0xAEAEAE} : COLORREF{0xFFFFFF};
        g_pFrame->DrawTextBox(text, left, top, right, bottom, ink, ink, 23, 0, 17, 0);
    } else if ((group == kTopGroup && object == kClearButton) || (group == kListSideGroup && object == kListClear))
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 23, 0, 17, 0);
    else if (group == kCrumbGroup)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17, 0);
}
