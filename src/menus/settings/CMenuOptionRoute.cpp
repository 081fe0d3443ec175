#include "menus/settings/CMenuOptionRoute.h"

#include "menus/settings/OptionRanges.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <string>
#include <vector>

namespace {

constexpr const char16_t* kOptionRouteScene = u"MENU_OPTION_ROUTE";
constexpr DWORD kOptionRouteSaveCode = PROFILE_SAVE_ROUTEOPT;
constexpr int kLearnedRouteMenu = 26;
constexpr int kComboEvent[3] = {10008, 10010, 10012};
constexpr int kWeightRowLift = 71;
constexpr DWORD kOptionRouteClickCue = 0;

struct OptionRouteItemRow {
    const char16_t* label;
    BYTE widget;
    DWORD field;
    bool command;
    std::initializer_list<OptionChoice> choices;
};
const std::initializer_list<OptionChoice> kOptionRouteOffOn = {{0, u"OFF"}, {1, u"ON"}};
const std::initializer_list<OptionChoice> kWeights = {{1, u"회피 1"}, {2, u"2"}, {3, u"3"}, {4, u"4"},
                                                {5, u"5"},      {6, u"6"}, {7, u"선호 7"}};
// The route types of the combos in list order: the base types, then "교통" (with traffic) and
// "없음" (no alternative).
const OptionChoice kBaseRouteTypes[] = {{1, u"추천"}, {6, u"추천2"}, {2, u"고속"},
                                        {3, u"무료"}, {4, u"최단"}, {5, u"My"}};
constexpr OptionChoice kTrafficRouteType = {7, u"교통"};
constexpr OptionChoice kNoRouteType = {0, u"없음"};
constexpr DWORD kRecommend2RouteType = 6;
const OptionRouteItemRow kOptionRouteItems[] = {
    {u"탐색결과확인", 9, 4, false, {{1, u"OFF"}, {30, u"30초"}, {60, u"1분"}, {0, u"지속"}}},
    {u"교통재탐색", 9, 6, true, {{0, u"OFF"}, {6, u"5분"}, {18, u"15분"}, {36, u"30분"}, {72, u"1시간"}}},
    {u"교통정보 반영비율", 0, 7, false, {{1, u"1"}, {2, u"2"}, {3, u"3"}, {4, u"4"}, {5, u"5"}, {6, u"6"}, {7, u"7"}}},
    {u"일반경로 유고반영", 9, 8, false, {{0, u"안함"}, {1, u"함"}}},
    {u"학습경로 저장방법", 9, 11, false, {{0, u"학습안함"}, {1, u"자동학습"}, {2, u"확인학습"}}},
    {u"차량진행성고려", 9, 22, false, kOptionRouteOffOn},
    {u"학습경로 사용", 9, 10, false, kOptionRouteOffOn},
    {u"시간제통제 반영", 9, 9, false, kOptionRouteOffOn},
    {u"고의이탈 반영", 9, 12, false, kOptionRouteOffOn},
    {u"목적지방향고려", 9, 13, false, kOptionRouteOffOn},
    {u"요금소회피", 9, 23, false, kOptionRouteOffOn},
    {u"자동차전용도로회피", 9, 24, false, kOptionRouteOffOn},
    {u"고속도로", 5, 14, false, kWeights},
    {u"도시고속도로", 5, 15, false, kWeights},
    {u"국도", 5, 16, false, kWeights},
    {u"지방도", 5, 17, false, kWeights},
    {u"직진", 5, 20, false, kWeights},
    {u"우회전", 5, 19, false, kWeights},
    {u"좌회전", 5, 18, false, kWeights},
    {u"유턴", 5, 21, false, kWeights},
};
static_assert(sizeof(kOptionRouteItems) / sizeof(kOptionRouteItems[0]) == CMenuOptionRoute::kItemCount);
constexpr int kWeightGroups[8] = {24, 25, 26, 27, 29, 30, 31, 32};
// The items of the level rows: the traffic weight, then the eight preference rows in order.
constexpr int kTrafficWeightItem = 2;
constexpr int kFirstWeightItem = 12;
constexpr int kTrafficWeightGroup = 6;

const OptionPage kOptionRoutePages[] = {
    {0, 1, 3, 13, {u"일반 (1/1)", u"지능형 경로", u"My경로"}},
    {1, 1, 14, 19, {u"일반", u"지능형 경로 (1/2)", u"My경로"}},
    {1, 2, 20, 22, {u"일반", u"지능형 경로 (2/2)", u"My경로"}},
    {2, 1, 23, 27, {u"일반", u"지능형 경로", u"My경로 (1/2)"}},
    {2, 2, 28, 32, {u"일반", u"지능형 경로", u"My경로 (2/2)"}},
};

} // namespace

CMenuOptionRoute::CMenuOptionRoute()
{
    m_nMenuId = 40;
    u16cpy(m_szScene, 32, kOptionRouteScene);
}

void CMenuOptionRoute::AddOptionRanges(OptionRangeTable& table)
{
    BYTE* opt = g_Profile.Section(PS_ROUTEOPT);
    for (const OptionRouteItemRow& row : kOptionRouteItems)
        table.Add(row.label, opt + row.field, row.choices);
    // The route-type combos: the first never offers "추천2" nor "없음"; "교통" only with traffic,
    // which a setting made under another traffic mode may hold all the same.
    const char16_t* labels[3] = {u"경로1", u"경로2", u"경로3"};
    for (int combo = 0; combo < 3; ++combo) {
        BYTE* field = opt + ROUTEOPT_TYPE1 + combo;
        for (const OptionChoice& t : kBaseRouteTypes)
            if (combo != 0 || t.value != kRecommend2RouteType)
                table.Add(labels[combo], field, {t});
        table.Add(labels[combo], field, {kTrafficRouteType});
        if (combo != 0)
            table.Add(labels[combo], field, {kNoRouteType});
    }
}

void CMenuOptionRoute::AddItems()
{
    BYTE* opt = g_Profile.Section(PS_ROUTEOPT);
    for (const OptionRouteItemRow& row : kOptionRouteItems) {
        const int item = AddOptionItem(row.widget, row.label, row.command ? CMD_OPTION_ROUTE_CHANGED : 0, 0,
                                       opt + row.field);
        AddOptionValues(item, row.choices);
    }
}

void CMenuOptionRoute::BuildRouteTypes(int trafficMode)
{
    const bool traffic = trafficMode != kTrafficModeNone;
    m_nTypes = 0;
    for (const OptionChoice& t : kBaseRouteTypes)
        m_aTypes[m_nTypes++] = {t.label, static_cast<BYTE>(t.value)};
    if (traffic)
        m_aTypes[m_nTypes++] = {kTrafficRouteType.label, static_cast<BYTE>(kTrafficRouteType.value)};
    m_aTypes[m_nTypes++] = {kNoRouteType.label, static_cast<BYTE>(kNoRouteType.value)};
    for (int c = 0; c < 3; ++c)
        for (int e = 0; e < kMaxTypes; ++e)
            m_anState[c][e] = 0;
    // Combo 1 never offers "추천2" nor "없음".
    m_anState[0][1] = -2;
    m_anState[0][m_nTypes - 1] = -2;
}

int CMenuOptionRoute::EntryOf(BYTE code) const
{
    for (int e = 0; e < m_nTypes; ++e)
        if (m_aTypes[e].code == code)
            return e;
    return -1;
}

void CMenuOptionRoute::UpdateRouteTypeChoices()
{
    for (int c = 0; c < 3; ++c)
        for (int e = 0; e < m_nTypes; ++e)
            if (m_anState[c][e] != -2)
                m_anState[c][e] = 0;
    const int last = m_nTypes - 1;
    auto take = [this](int combo, int entry) {
        if (entry >= 0 && m_anState[combo][entry] != -2)
            m_anState[combo][entry] = -1;
    };
    int entry[3];
    for (int c = 0; c < 3; ++c) {
        entry[c] = EntryOf(m_anChosen[c]);
        if (entry[c] >= 0) {
            m_anState[c][entry[c]] = 1;
            DebugLog(u"Combo%d(%s),(%d)(%d) \n", c + 1, m_aTypes[entry[c]].name, m_aTypes[entry[c]].code, entry[c]);
        }
    }
    take(1, entry[0]);
    take(2, entry[0]);
    take(0, entry[1]);
    if (entry[1] != last)
        take(2, entry[1]);
    take(0, entry[2]);
    if (entry[2] != last)
        take(1, entry[2]);
    constexpr int kRecommend2 = 1;
    if (m_anChosen[0] == 1) {
        for (int c = 1; c < 3; ++c)
            if (m_anState[c][kRecommend2] != 1)
                m_anState[c][kRecommend2] = 0;
        if (m_anChosen[1] == 6)
            m_anState[2][kRecommend2] = -1;
    } else if (m_anChosen[1] == 1) {
        if (m_anState[2][kRecommend2] != 1)
            m_anState[2][kRecommend2] = 0;
    } else {
        for (int c = 1; c < 3; ++c) {
            if (m_anChosen[c] == 6) {
                m_anChosen[c] = 0; // switched to its last entry, "없음"
                m_anState[c][kRecommend2] = -1;
                m_anState[c][last] = 1;
            }
            m_anState[c][kRecommend2] = -1;
        }
    }
}

int CMenuOptionRoute::ComboEntries(int combo, int* entries) const
{
    int n = 0;
    for (int e = 0; e < m_nTypes; ++e)
        if (m_anState[combo][e] == 0 || m_anState[combo][e] == 1)
            entries[n++] = e;
    return n;
}

void CMenuOptionRoute::ChooseComboRow(int combo, int row)
{
    int entries[kMaxTypes];
    const int n = ComboEntries(combo, entries);
    if (combo < 0 || combo > 2 || row < 0 || row >= n)
        return;
    m_anChosen[combo] = m_aTypes[entries[row]].code;
    UpdateRouteTypeChoices();
    for (int c = 0; c < 3; ++c)
        FillCombo(c);
}

void CMenuOptionRoute::FillCombo(int combo)
{
    int entries[kMaxTypes];
    const int n = ComboEntries(combo, entries);
    std::vector<std::u16string> rows;
    int selected = -1;
    for (int i = 0; i < n; ++i) {
        rows.emplace_back(m_aTypes[entries[i]].name);
        if (m_aTypes[entries[i]].code == m_anChosen[combo])
            selected = i;
    }
    m_Combos[combo].SetRows(rows, selected);
}

void CMenuOptionRoute::CloseCombos(int except)
{
    for (int c = 0; c < 3; ++c)
        if (c != except && m_Combos[c].IsOpen())
            m_Combos[c].Close();
}

void CMenuOptionRoute::Prepare(int tab)
{
    g_MugStage.SetObjectEnable(m_szScene, 17, 0, FALSE);
    m_bLearned = 0;
    const DWORD learned = g_RP.m_nLearnedCount < kMaxLearnedRoutes ? g_RP.m_nLearnedCount : kMaxLearnedRoutes;
    for (DWORD i = 0; i < learned; ++i)
        if (g_RP.m_LearnedRoute[i].bySaved & 1) {
            m_bLearned = 1;
            g_MugStage.SetObjectEnable(m_szScene, 17, 0, TRUE);
            break;
        }
    // The button stays grey without a learned route: the note beside it says why.
    g_MugStage.SetObjectText(m_szScene, 17, 1, m_bLearned ? u"" : u"저장된 학습경로가 없습니다.");
    BindItems();
    ShowLevelRow(kTrafficWeightItem);
    for (int i = 0; i < 8; ++i)
        ShowLevelRow(kFirstWeightItem + i);
    BuildRouteTypes(g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone);
    for (int c = 0; c < 3; ++c)
        m_anChosen[c] = m_anAtEntry[c] = g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + c);
    UpdateRouteTypeChoices();
    for (int c = 0; c < 3; ++c) {
        m_Combos[c].Bind(m_szScene, kComboEvent[c] - 10000, kComboEvent[c] - 10000 + 1);
        FillCombo(c);
    }
    CreateWidgets();
    FillTabList(u"일반", u"지능형 경로", u"My경로");
    AdjustLayout();
    GoPage(tab, 1);
}

void CMenuOptionRoute::Enter(LPARAM param)
{
    MenuOptionBase2::Enter(param);
    m_nSet = GuideSetInUse();
    StoreTabTexts(u"설정", u"경로설정", nullptr, nullptr);
    AddItems();
    Prepare(0);
}

void CMenuOptionRoute::OnReturn(LPARAM param)
{
    MenuOptionBase2::OnReturn(param);
    Prepare(1);
}

void CMenuOptionRoute::Release()
{
    CloseCombos(-1);
    MenuOptionBase2::Release();
}

void CMenuOptionRoute::Leave()
{
    CloseCombos(-1);
    MenuOptionBase2::Leave();
}

void CMenuOptionRoute::ShowLevelRow(int item)
{
    // The level buttons of a row, all enabled but the current level's.
    if (item == kTrafficWeightItem) {
        g_MugStage.SetObjectRangeEnable(m_szScene, kTrafficWeightGroup, 3, 10, TRUE);
        g_MugStage.SetObjectEnable(m_szScene, kTrafficWeightGroup, 3 + CurrentIndex(item), FALSE);
    } else if (item >= kFirstWeightItem && item < kFirstWeightItem + 8) {
        const int group = kWeightGroups[item - kFirstWeightItem];
        g_MugStage.SetObjectRangeEnable(m_szScene, group, 2, 9, TRUE);
        g_MugStage.SetObjectEnable(m_szScene, group, 2 + CurrentIndex(item), FALSE);
    }
}

int CMenuOptionRoute::PageCount(int tab)
{
    return tab == 0 ? 1 : tab == 1 || tab == 2 ? 2 : 0;
}

void CMenuOptionRoute::ShowPage(int tab, int page)
{
    ShowPageRow(kOptionRoutePages, 32, tab, page);
    if (tab == 0) {
        for (int g : {9, 11, 13})
            g_MugStage.SetGroupVisible(m_szScene, g, FALSE);
        // The traffic rows: re-search (5), the traffic weight (6), incidents (7).
        static const std::vector<int> kHidden[4] = {{5, 6, 7}, {7}, {5, 7}, {}};
        for (int g : kHidden[m_nVariant])
            g_MugStage.SetGroupVisible(m_szScene, g, FALSE);
    }
}

void CMenuOptionRoute::AdjustLayout()
{
    const int mode = g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone;
    if (mode != 0 && mode != 2 && mode != 3)
        m_nVariant = mode == 1 ? 2 : 0;
    else
        m_nVariant = g_Modules.m_nRtmState == 0 && g_Modules.m_nNwsState == 0 ? 1 : 3;
    // Variant 2 leaves out the re-search row: the traffic weight takes its place. The move is
    // applied as a difference so that entering again never moves the row twice.
    const int shift = m_nVariant == 2 ? -kWeightRowLift : 0;
    if (shift != m_nWeightRowShift && g_MugStage.MoveGroupPos(m_szScene, kTrafficWeightGroup, 0, shift - m_nWeightRowShift))
        m_nWeightRowShift = shift;
}

int CMenuOptionRoute::OnOptionSelect(int type, int order, int sel)
{
    const int result = MenuOptionBase2::OnOptionSelect(type, order, sel);
    if (type == 2 && sel == 100 && order >= 0 && order < 3)
        FillCombo(order);
    if (type == 2 && sel != 100 && sel != 10000 && sel != 10001 && sel != 10002) {
        ChooseComboRow(order, sel);
        DebugLog(u"type(%d), Order(%d), Sel(%d)\n", type, order, sel);
    }
    return result;
}

int CMenuOptionRoute::PlayClickSound(int object, int group)
{
    BOOL force = FALSE;
    if (m_anChosen[0] != m_anAtEntry[0] || m_anChosen[1] != m_anAtEntry[1] || m_anChosen[2] != m_anAtEntry[2]) {
        for (int c = 0; c < 3; ++c)
            g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + c) = m_anChosen[c];
        force = TRUE;
    }
    if (object != 1 && object != 2)
        return SaveAndClick(object, group, kOptionRouteSaveCode, force);
    return MenuOptionBase2::PlayClickSound(object, group);
}

int CMenuOptionRoute::WidgetEvent(int group, int param, int object)
{
    // An event on a combo closes the other open combos; any other event closes them all.
    int combo = -1;
    for (int c = 0; c < 3; ++c)
        if (object == kComboEvent[c])
            combo = c;
    CloseCombos(combo);
    if (combo >= 0) {
        OptionDropList& list = m_Combos[combo];
        MenuBase::WidgetEvent(group, param, object);
        if (group == OptionDropList::kToggle) {
            if (list.IsOpen()) {
                list.Close();
            } else {
                OnOptionSelect(2, combo, 100);
                list.Open();
            }
        } else if (group == OptionDropList::kPageUp || group == OptionDropList::kPageDown) {
            // A page button with no page that way clicks once more.
            const bool paged = group == OptionDropList::kPageUp ? list.PageUp() : list.PageDown();
            if (!paged && g_pFrame)
                g_pFrame->PlaySoundCueDirect(kOptionRouteClickCue);
        } else if (group == OptionDropList::kGoToPage || group == OptionDropList::kGoToPage2) {
            list.GoToPage(param);
        } else {
            const int entry = list.EntryAtRow(group);
            if (entry >= 0)
                OnOptionSelect(2, combo, entry); // takes the entry and refills the combos closed
        }
        Redraw();
        return 0;
    }
    if (object == 24 || object == 25) {
        MenuBase::WidgetEvent(group, param, object);
        const int item = group;
        const int button = param % 10;
        int level = CurrentIndex(item);
        if (button == 8)
            level = level > 0 ? level - 1 : 0;
        else if (button == 9)
            level = level < 6 ? level + 1 : 6;
        else
            level = button - 1;
        if (level >= 0 && level <= 6)
            OnOptionSelect(0, item, level);
        // Only the row changes: the page stays, and so do the route types kept at entry.
        ShowLevelRow(item);
        Redraw();
        return 0;
    }
    if (object == 3 && group == 0) {
        MenuBase::WidgetEvent(group, param, object);
        if (!g_pFrame || !g_pFrame->GetMenu(kLearnedRouteMenu)) {
            DebugLog(u"{OptionRoute} no menu screen %d\n", kLearnedRouteMenu);
            return 0;
        }
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, kLearnedRouteMenu),
                    reinterpret_cast<LPARAM>(this));
        return 0;
    }
    return MenuOptionBase2::WidgetEvent(group, param, object);
}
