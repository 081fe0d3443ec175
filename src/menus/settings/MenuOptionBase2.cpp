#include "menus/settings/MenuOptionBase2.h"

#include "mug/MugTextFit.h"
#include "menus/settings/GroupTextLook.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "modules/CModules.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>

namespace {

constexpr int kTitleBarCode = 0;
constexpr int kTabCode = 1;
constexpr int kPagerCode = 2;
constexpr int kRadioChoiceCode = 20;
constexpr int kToggleChoiceCode = 21;
constexpr int kPagePrevious = 10000;
constexpr int kTabButtons = 3;
constexpr int kOptionBaseFirstTabObject = 2;
constexpr int kTabGroup = 1;
constexpr int kPagerGroup = 2;
// Neither list has a thumb: the tab list is its rows alone, the scroller its two buttons.
constexpr int kOptionBaseNoThumb = 9;
constexpr int kOptionBaseVertical = 2;
constexpr int kPageNext = 10001;
constexpr int kPageJump1 = 10002;
constexpr int kPageJump2 = 10003;
constexpr int kSettingsHub = 37;
constexpr LPARAM kOptionBaseHubParam = 1005;

} // namespace

MenuOptionBase2::~MenuOptionBase2()
{
    FreeOptionItems();
    CloseOptionLists();
}

void MenuOptionBase2::CloseOptionLists()
{
    for (int group : {kTabGroup, kPagerGroup})
        if (MugGroup* g = m_szScene[0] ? g_MugStage.GetGroup(m_szScene, group) : nullptr)
            if (g->m_pList == &m_TabList || g->m_pList == &m_PageScroller)
                g->m_pList = nullptr;
    m_TabList.ResetContent();
    m_PageScroller.ResetContent();
}

BYTE MenuOptionBase2::GuideSetInUse()
{
    const BYTE mode = g_Profile.Byte(PS_GUIDE, GUIDE_MODE);
    return mode < 2 ? mode : 0;
}

int MenuOptionBase2::AddItem(BYTE widget, const char16_t* label, DWORD command, DWORD param, BYTE nBound,
                             BYTE* field0, BYTE* field1)
{
    if (m_nCount >= kMaxItems)
        return -1;
    auto* item = new OptionItem();
    item->nWidget = widget;
    item->nBound = nBound;
    u16cpy(item->szLabel, OptionItem::kLabelUnits, label ? label : u"");
    item->nCommand = command;
    item->nParam = param;
    item->apField[0] = field0;
    item->apField[1] = field1;
    // Until a choice matches, the stored byte is foreign to the item.
    item->abUnmatched[0] = 1;
    item->abUnmatched[1] = nBound == 2 ? 1 : 0;
    m_apItems[m_nCount] = item;
    return m_nCount++;
}

int MenuOptionBase2::AddOptionItem(BYTE widget, const char16_t* label, DWORD command, DWORD param, BYTE* field)
{
    return AddItem(widget, label, command, param, 1, field, nullptr);
}

int MenuOptionBase2::AddDualOptionItem(BYTE widget, const char16_t* label, DWORD command, DWORD param, BYTE* field0,
                                       BYTE* field1)
{
    return AddItem(widget, label, command, param, 2, field0, field1);
}

void MenuOptionBase2::AddOptionValue(int nItem, DWORD value, const char16_t* label)
{
    if (nItem < 0 || nItem >= m_nCount || nItem >= kMaxItems) {
        DebugLog(u"{MenuOptionBase2} AddOptionValue nItem is Wrong Item _%d, m_nCount _%d\n", nItem, m_nCount);
        return;
    }
    OptionItem& item = *m_apItems[nItem];
    if (item.nChoices >= OptionItem::kMaxChoices) {
        DebugLog(u"{MenuOptionBase2} AddOptionValue item %d holds %d choices already\n", nItem, item.nChoices);
        return;
    }
    item.anValue[item.nChoices] = value;
    u16cpy(item.aszChoice[item.nChoices], OptionItem::kChoiceUnits, label ? label : u"");
    for (int j = 0; j < item.nBound; ++j)
        if (item.apField[j] && *item.apField[j] == static_cast<BYTE>(value)) {
            item.anCurrent[j] = static_cast<BYTE>(item.nChoices);
            item.abUnmatched[j] = 0;
        }
    ++item.nChoices;
}

void MenuOptionBase2::AddOptionValues(int nItem, std::initializer_list<OptionChoice> choices)
{
    for (const OptionChoice& c : choices)
        AddOptionValue(nItem, c.value, c.label);
}

int MenuOptionBase2::SelectOptionByValue(int nItem, DWORD value)
{
    OptionItem* item = Item(nItem);
    if (!item)
        return nItem + 1;
    const int j = item->nBound == 2 ? m_nSet : 0;
    for (DWORD i = 0; i < item->nChoices; ++i)
        if (item->anValue[i] == value) {
            item->anCurrent[j] = static_cast<BYTE>(i);
            item->abUnmatched[j] = 0;
            break;
        }
    return nItem + 1;
}

void MenuOptionBase2::SetOptionChoice(int nItem, int index)
{
    OptionItem* item = Item(nItem);
    if (!item || index < 0 || index >= static_cast<int>(item->nChoices))
        return;
    if (nItem == kDualBothSetsItem) {
        item->anCurrent[0] = item->anCurrent[1] = static_cast<BYTE>(index);
        item->abUnmatched[0] = item->abUnmatched[1] = 0;
    } else {
        const int j = item->nBound == 2 ? m_nSet : 0;
        item->anCurrent[j] = static_cast<BYTE>(index);
        item->abUnmatched[j] = 0;
    }
}

int MenuOptionBase2::CurrentIndex(int nItem) const
{
    const OptionItem* item = Item(nItem);
    if (!item)
        return 0;
    return item->anCurrent[item->nBound == 2 ? m_nSet : 0];
}

DWORD MenuOptionBase2::CurrentValue(int nItem) const
{
    const OptionItem* item = Item(nItem);
    return item ? item->anValue[CurrentIndex(nItem)] : 0;
}

bool MenuOptionBase2::Differs(const OptionItem& item, int j) const
{
    if (!item.apField[j] || item.nChoices == 0 || item.abUnmatched[j])
        return false;
    return *item.apField[j] != static_cast<BYTE>(item.anValue[item.anCurrent[j]]);
}

int MenuOptionBase2::ApplyOptions(DWORD mask, BOOL force)
{
    bool changed = false;
    for (int i = 0; i < m_nCount; ++i) {
        OptionItem& item = *m_apItems[i];
        for (int j = 0; j < item.nBound; ++j) {
            if (!Differs(item, j))
                continue;
            *item.apField[j] = static_cast<BYTE>(item.anValue[item.anCurrent[j]]);
            changed = true;
            if (item.nCommand != 0)
                PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(static_cast<WORD>(item.nCommand)),
                            static_cast<LPARAM>(item.nParam));
        }
    }
    if (!changed && !force)
        return 0;
    if (ProfileSave(g_Profile, mask) != 1) {
        DebugLog(u"{MenuOptionBase2} ApplyOptions ProfileSave(%d) failed\n", mask);
        return -1;
    }
    return 1;
}

int MenuOptionBase2::IsOptionChanged() const
{
    for (int i = 0; i < m_nCount; ++i)
        for (int j = 0; j < m_apItems[i]->nBound; ++j)
            if (Differs(*m_apItems[i], j))
                return 1;
    return 0;
}

void MenuOptionBase2::FreeOptionItems()
{
    for (int i = 0; i < kMaxItems; ++i) {
        delete m_apItems[i];
        m_apItems[i] = nullptr;
    }
    m_nCount = 0;
}

void MenuOptionBase2::PlayOptionSound(int order, int sel)
{
    if (order >= m_nCount)
        return;
    MenuBase::PlayClickSound(0, sel);
}

int MenuOptionBase2::OnOptionSelect(int type, int order, int sel)
{
    PlayOptionSound(order, sel);
    int stored = 0;
    if (type != 2) {
        OptionItem* item = Item(order);
        if (!item || sel < 0 || sel >= static_cast<int>(item->nChoices)) {
            DebugLog(u"{MenuOptionBase2} OnOptionSelect ignores order %d sel %d\n", order, sel);
        } else {
            SetOptionChoice(order, sel);
            stored = 1;
        }
    }
    DebugLog(u"%sType(%d), Order(%d), Sel(%d)\n", SelectLogTag(), type, order, sel);
    return stored;
}

void MenuOptionBase2::DrawStateText(const char16_t* text, const RECT& box, DWORD state, int size)
{
    const GroupTextLook look{0, 0, 0, size, 17, true};
    PaintGroupText(&look, 1, 0, text, box, state, true);
}

// The frame's texts (the title and the tab headers, with a tab's page count) centred in their bar
// and tabs, where a driver looks for them; a text too wide for its box is made smaller a step at a
// time rather than shortened.
void MenuOptionBase2::DrawFrameText(const char16_t* text, const RECT& box, DWORD state)
{
    constexpr DWORD kPressed = 1;
    constexpr int kLargest = 24, kSmallest = 16, kPadding = 6;
    if (!g_pFrame || !g_Modules.Graphics())
        return;
    const int size = textfit::FittingSize(text, box.right - box.left - 2 * kPadding, kLargest, kSmallest);
    const COLORREF colour = state & kPressed ? COLORREF{0x3EC6AB} : COLORREF{0xFFFFFF};
    g_pFrame->DrawTextBoxFit(text, box.left + kPadding, box.top, box.right - kPadding, box.bottom, colour, colour,
                             size, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0);
}

void MenuOptionBase2::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                   int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                   DWORD state, int reserved)
{
    MugGroup* g = scene ? g_MugStage.GetGroup(scene, group) : nullptr;
    if (g && g->m_nKind == 0 && group == m_nListGroup && text && text[0] && u16cmp(scene, m_szScene) == 0) {
        DrawFrameText(text, RECT{left, top, right, bottom}, state);
        return;
    }
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    MugObject* o = g_MugStage.GetObject(scene, group, object);
    if (!g || !o)
        return;
    const bool own = group == OwnTextGroup() && !dynamic_cast<MugImageObject*>(o);
    const bool plain = g->m_nKind == 0 && group != m_nListGroup;
    if (own || plain)
        DrawStateText(text, RECT{left, top, right, bottom}, state, own ? OwnTextSize() : 22);
}

int MenuOptionBase2::OnPointerUp(const POINT* pt)
{
    const int answer = MenuBase::OnPointerUp(pt);
    if (answer != -2)
        return answer;
    Redraw();
    return 0;
}

void MenuOptionBase2::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    m_nSet = 0;
    FreeOptionItems();
    m_nTab = 0;
    m_nPage = 1;
    CreateWidgets();
}

void MenuOptionBase2::Leave()
{
    CloseOptionLists();
    MenuBase::Leave();
    FreeOptionItems();
    g_Profile.ResetNoticeFile();
}

void MenuOptionBase2::BindItems()
{
    MugScene* scene = g_MugStage.FindScene(m_szScene);
    if (!scene)
        return;
    // Radio items, then toggle items, each over the scene's groups of their kind in group order.
    int group = 0;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_apItems[i]->nWidget != 9)
            continue;
        MugGroup* g = nullptr;
        for (; group < scene->m_nGroupCount; ++group)
            if ((g = scene->GetGroup(group)) && g->m_nKind == MUG_GROUP_RADIO)
                break;
        if (group >= scene->m_nGroupCount)
            break;
        const int first = g->m_nObjectCount - g->m_nRadioCount;
        for (int o = 0; o < g->m_nRadioCount; ++o) {
            g_MugStage.SetObjectValues(m_szScene, group, first + o, kRadioChoiceCode, static_cast<WORD>(i));
            g_MugStage.SetObjectValue2(m_szScene, group, first + o, static_cast<WORD>(o));
        }
        g_MugStage.SetRadioSelection(m_szScene, group, CurrentIndex(i));
        ++group;
    }
    group = 0;
    int object = 0; // the next toggle object of the current group
    for (int i = 0; i < m_nCount; ++i) {
        if (m_apItems[i]->nWidget != 4)
            continue;
        MugGroup* g = nullptr;
        for (; group < scene->m_nGroupCount; ++group, object = 0) {
            g = scene->GetGroup(group);
            if (g && g->m_nKind == MUG_GROUP_TOGGLE && object < g->m_nRadioCount)
                break;
        }
        if (group >= scene->m_nGroupCount)
            break;
        const int o = g->m_nObjectCount - g->m_nRadioCount + object;
        const BOOL on = CurrentIndex(i) != 0;
        g_MugStage.SetObjectValues(m_szScene, group, o, kToggleChoiceCode, static_cast<WORD>(i));
        g_MugStage.SetObjectValue2(m_szScene, group, o, on ? 1 : 0);
        g_MugStage.SetObjectCheck(m_szScene, group, o, on);
        ++object;
    }
}

void MenuOptionBase2::SettingsTitleBar(MenuBase& menu, int group)
{
    switch (group) {
    case 0: PostMessage(menu.m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); break;
    case 1: PostMessage(menu.m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
    case 2: menu.GoMenu(0, 0); break;
    case 3: menu.GoMenu(kSettingsHub, kOptionBaseHubParam); break;
    default: break;
    }
}

int MenuOptionBase2::SaveAndClick(int object, int group, DWORD mask, BOOL force)
{
    if (IsOptionChanged() || force) {
        const int saved = ApplyOptions(mask, force);
        if (saved == 1) {
            if (g_pFrame)
                g_pFrame->PlaySoundCueDirect(kSavedCue);
            return 1;
        }
        if (saved < 0)
            DebugLog(u"{MenuOptionBase2} settings not saved, object %d\n", object);
    }
    return MenuBase::PlayClickSound(object, group);
}

void MenuOptionBase2::CreateWidgets()
{
    m_TabList.SetRowsPerPage(static_cast<DWORD>(kTabButtons));
    m_PageScroller.SetRowsPerPage(1);
    g_MugStage.BindListControl(&m_TabList, m_szScene, kTabGroup, kTabGroup, kOptionBaseNoThumb, kOptionBaseVertical);
    g_MugStage.BindListControl(&m_PageScroller, m_szScene, kPagerGroup, kPagerGroup, kOptionBaseNoThumb,
                               kOptionBaseVertical);
}

void MenuOptionBase2::FillTabList(const char16_t* t1, const char16_t* t2, const char16_t* t3)
{
    m_TabList.ResetContent();
    for (const char16_t* name : {t1, t2, t3})
        if (name)
            m_TabList.AddItem(name, static_cast<DWORD>(m_TabList.GetItemCount()));
    m_TabList.SetPagingCount(m_TabList.GetItemCount());
}

void MenuOptionBase2::GoPage(int tab, int page)
{
    const int pages = PageCount(tab);
    if (page < 1 || page > pages)
        return;
    m_nTab = tab;
    m_nPage = page;
    ShowPage(tab, page);
    ShowTabsAndPager();
    Redraw();
}

void MenuOptionBase2::ShowTabsAndPager()
{
    // The tab list: its cursor and the marked tab button.
    m_TabList.m_nCursor = m_nTab;
    for (int t = 0; t < kTabButtons; ++t)
        if (MugObject* o = g_MugStage.GetObject(m_szScene, 0, kOptionBaseFirstTabObject + t))
            o->SetSelect(t == m_nTab ? 1 : 0);
    // The page scroller: one row per page of the shown tab.
    const int pages = PageCount(m_nTab);
    m_PageScroller.ResetContent();
    for (int p = 1; p <= pages; ++p) {
        char16_t number[16];
        u16snprintf(number, 16, u"%d", p);
        m_PageScroller.AddItem(number, static_cast<DWORD>(p));
    }
    g_MugStage.SetListItemCount(m_szScene, &m_PageScroller, pages);
    g_MugStage.SetListTopIndex(m_szScene, kPagerGroup, m_nPage - 1);
    g_MugStage.UpdateListScrollButtons(m_szScene, kPagerGroup);
}

void MenuOptionBase2::SetHeaderTexts(const char16_t* t1, const char16_t* t2, const char16_t* t3)
{
    const char16_t* texts[3] = {t1, t2, t3};
    for (int i = 0; i < 3; ++i)
        if (texts[i])
            g_MugStage.SetObjectText(m_szScene, 0, 2 + i, texts[i]);
}

const OptionPage* MenuOptionBase2::ShowPageRow(std::span<const OptionPage> pages, int lastGroup, int tab, int page)
{
    g_MugStage.SetGroupRangeVisible(m_szScene, 0, 2, TRUE);
    g_MugStage.SetGroupRangeVisible(m_szScene, 3, lastGroup, FALSE);
    for (const OptionPage& row : pages)
        if (row.tab == tab && row.page == page) {
            g_MugStage.SetGroupRangeVisible(m_szScene, row.first, row.last, TRUE);
            SetHeaderTexts(row.headers[0], row.headers[1], row.headers[2]);
            return &row;
        }
    return nullptr;
}

int MenuOptionBase2::WidgetEvent(int group, int param, int object)
{
    MenuBase::WidgetEvent(group, param, object);
    switch (object) {
    case kTitleBarCode: TitleBarAction(group); return 0;
    case kTabCode: GoPage(group, 1); return 0;
    case kPagerCode: {
        // The scroller pages its list; the page shown follows the list's top.
        if (group == kPagePrevious)
            g_MugStage.PageUp(m_szScene, kPagerGroup);
        else if (group == kPageNext)
            g_MugStage.PageDown(m_szScene, kPagerGroup);
        else if ((group == kPageJump1 || group == kPageJump2) && param >= 1 && param <= PageCount(m_nTab))
            g_MugStage.SetListTopIndex(m_szScene, kPagerGroup, param - 1);
        GoPage(m_nTab, static_cast<int>(m_PageScroller.GetTopIndex()) + 1);
        return 0;
    }
    case kRadioChoiceCode:
    case kToggleChoiceCode:
        OnOptionSelect(object - kRadioChoiceCode, group, param);
        Redraw();
        return 0;
    default: return -1;
    }
}

int MenuOptionBase2::PlayClickSound(int object, int group)
{
    if (object == kRadioChoiceCode || object == kToggleChoiceCode)
        return 1;
    return MenuBase::PlayClickSound(object, group);
}
