// The traffic summary: entry and leaving, the road-class, favourite and section lists and the
// levels of the section hierarchy. The favourites and the messages are in
// CMenuTpegSumFavourites.cpp; the picture, the views, the time label and the date/time popup in
// CMenuTpegSumView.cpp.
#include "menus/traffic/CMenuTpegSum.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileSideFiles.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/base/MenuTrafficEngine.h"
#include "menus/traffic/TrafficSectionName.h"
#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>
#include <memory>

namespace {

constexpr const char16_t* kTpegSumTabNames[CMenuTpegSum::kTabs] = {u"서 울",     u"수도권",     u"부 산",
                                                             u"고속도로", u"기타광역시", u"관심구간"};
constexpr int kTpegSumRowPitch = 47, kTpegSumRowGap = 4;
constexpr int kTpegSumVertical = 2, kTpegSumThumbObject = 4;
constexpr int kTpegSumTrafficSmart = 1;
constexpr int kNodeNameBytes = sizeof(TrafficRegionNode::szName);
constexpr LPARAM kHubReturn = 1005;

} // namespace

CMenuTpegSum::CMenuTpegSum()
{
    m_nMenuId = MENUID_TPEG_SUM;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = GROUP_TITLE;
}

CMenuTpegSum::~CMenuTpegSum() = default;

void CMenuTpegSum::Post(int command, LPARAM lParam)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(command), lParam);
}

int CMenuTpegSum::BroadcastType() const
{
    return g_Modules.m_byBSType;
}

CCtrlList* CMenuTpegSum::LevelList() const
{
    return m_nLevel == 1 ? m_pListC : m_pListB;
}

void CMenuTpegSum::CreateWidgets()
{
    if (m_pListA)
        return;
    CCtrlList* lists[3] = {};
    const int rows[3] = {kClassRows, kSectionRows, kSectionRows};
    for (int i = 0; i < 3; ++i) {
        lists[i] = new CCtrlList(kTpegSumRowPitch, kTpegSumRowGap, nullptr);
        lists[i]->Create(0, 0, 0, rows[i], 1, 0);
        lists[i]->SetRowsPerPage(static_cast<DWORD>(rows[i]));
        if (AddWidget(lists[i]) < 0) {
            delete lists[i];
            lists[i] = nullptr;
        }
    }
    m_pListA = lists[0];
    m_pListB = lists[1];
    m_pListC = lists[2];
    m_pShown = m_pListA;
}

void CMenuTpegSum::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    m_bForcedLive = 0;
    if (BroadcastType() == 1 && g_pFrame && g_pFrame->m_bTrafficNow == 0) {
        g_pFrame->m_bTrafficNow = 1;
        m_bForcedLive = 1;
    }
    m_nTab = param >= 0 && param < kTabs ? static_cast<DWORD>(param) : 0;
    const char16_t* tabName = kTpegSumTabNames[m_nTab];
    u16snprintf(m_szCaption, std::size(m_szCaption),
                g_Modules.TrafficMode() == kTpegSumTrafficSmart ? u"Smart Traffic,%s" : u"TPEG,%s", tabName);
    SetListHeader(u"TPEG", tabName, u"", u"");
    g_MugStage.SetGroupRangeVisible(m_szScene, GROUP_HEAD, GROUP_OVERLAY, TRUE);
    if (BroadcastType() == 1)
        g_MugStage.SetObjectRect(m_szScene, GROUP_OVERLAY, OBJ_FAVOURITE, 650, 400, 766, 452);

    m_szSectionName[0] = 0;
    m_anSavedImageKind[0] = m_anSavedImageKind[1] = 0;
    m_nLevel = 0;
    m_nCursor = 0;
    m_nTop = 0;
    m_bTimePopup = 0;
    m_bFavouritesChanged = 0;
    m_pShown = m_pListA;
    m_nLoggedSection = -1;
    m_nLoggedImage = -1;

    m_nImageKind = m_nTab < kFavouritesTab ? FillRoadClassList(static_cast<int>(m_nTab)) : FillFavouriteList();
    Redraw();
    if (m_nTab < kFavouritesTab) {
        if (m_pListA)
            m_pListA->m_nCursor = 0;
        LoadSections(ClassKeyAt(0), m_pListB, m_nImageKind != IMAGE_NONE, 0);
    } else {
        SetFavouriteMark(FAV_ASK);
        SetViewMode(VIEW_IMAGE);
    }
}

void CMenuTpegSum::Leave()
{
    for (CCtrlList* list : {m_pListA, m_pListB, m_pListC})
        if (list)
            list->ResetContent();
    MenuBase::Leave();
    m_pListA = m_pListB = m_pListC = m_pShown = nullptr;
    if (m_bForcedLive && g_pFrame)
        g_pFrame->m_bTrafficNow = 0;
    m_bForcedLive = 0;
    if (g_pFrame) {
        g_pFrame->SetTrafficLayer(0, 1);
        g_pFrame->ResetTpegMenuRefresh();
    }
    // The time objects go back to where the scene has them, so that the next entry starts there.
    if (m_nViewMode == VIEW_FULL)
        MoveTimeObjects(kFullViewLift, BroadcastType() == 1);
    g_MugStage.SetGroupVisible(m_szScene, GROUP_TIME, FALSE);
    m_bTimePopup = 0;
    m_nViewMode = 0;
}

// ---- Lists ----

int CMenuTpegSum::RoadClasses(int tab, int broadcastType, const RoadClass** out)
{
    static constexpr RoadClass kSeoul[] = {{u"한강주변", 101}, {u"도시고속", 102}, {u"시도연결", 103},
                                           {u"주요도로", 104}, {u"터널", 105},     {u"구간비교", 106}};
    static constexpr RoadClass kCapital[] = {{u"주요도로", 201}};
    static constexpr RoadClass kBusan[] = {{u"교량", 301}, {u"도시고속", 302}, {u"주요도로", 303}, {u"터널", 304}};
    static constexpr RoadClass kHighway[] = {{u"전체", 401}, {u"노선별", 402}, {u"우회국도", 403}, {u"구간정보", 404}};
    static constexpr RoadClass kCities[] = {{u"광주", 501}, {u"대구", 502}, {u"대전", 503}, {u"울산", 504}, {u"기타", 505}};
    static constexpr RoadClass kOtherCities[] = {{u"기타광역시", 501}};
    const bool one = broadcastType == 1;
    const RoadClass* rows = nullptr;
    int count = 0;
    switch (tab) {
    case 0: rows = kSeoul, count = one ? 4 : 6; break;
    case 1: rows = kCapital, count = 1; break;
    case 2: rows = kBusan, count = 4; break;
    case 3: rows = kHighway, count = one ? 3 : 4; break;
    case 4: rows = one ? kCities : kOtherCities, count = one ? 5 : 1; break;
    default: break;
    }
    if (out)
        *out = rows;
    return count;
}

int CMenuTpegSum::ClassKeyAt(int index)
{
    if (!m_pListA || index < 0 || index >= m_pListA->GetItemCount())
        return 0;
    return static_cast<int>(m_pListA->GetItemData(index));
}

int CMenuTpegSum::FillRoadClassList(int tab)
{
    if (!m_pListA)
        return IMAGE_NONE;
    m_pListA->ResetContent();
    g_MugStage.BindListControl(m_pListA, m_szScene, GROUP_CLASSES, GROUP_CLASSES, 0, 0);
    const RoadClass* rows = nullptr;
    const int count = RoadClasses(tab, BroadcastType(), &rows);
    for (int i = 0; i < count; ++i)
        m_pListA->AddItem(rows[i].label, static_cast<DWORD_PTR>(rows[i].key));
    g_MugStage.SetListItemCount(m_szScene, m_pListA, count);
    g_MugStage.FillList(m_szScene, GROUP_CLASSES, 0);
    g_MugStage.SetListCursor(m_szScene, GROUP_CLASSES, 0);
    const int image = count > 0 ? FindSummaryImage(rows[0].key, BroadcastType()) : 0;
    if (!image)
        return IMAGE_NONE;
    m_nSectionId = image;
    return IMAGE_WITH_CLASSES;
}

int CMenuTpegSum::FillFavouriteList()
{
    if (!m_pListA)
        return IMAGE_WITH_CLASSES;
    m_pListA->ResetContent();
    g_MugStage.BindListControl(m_pListA, m_szScene, GROUP_CLASSES, GROUP_CLASSES, 0, 0);
    const DWORD count = std::min<DWORD>(g_Profile.SoiCount(), kSoiMaxRecords);
    for (DWORD i = 0; i < count; ++i) {
        const SoiRecord* record = g_Profile.SoiAt(i);
        if (!record)
            continue;
        char16_t name[kNameUnits] = {};
        SoiRecordName(record->data(), kNameUnits, name, std::size(name));
        m_pListA->AddItem(name, GetLE32(record->data()));
    }
    g_MugStage.SetListItemCount(m_szScene, m_pListA, m_pListA->GetItemCount());
    g_MugStage.FillList(m_szScene, GROUP_CLASSES, 0);
    g_MugStage.SetListCursor(m_szScene, GROUP_CLASSES, 0);
    if (m_pListA->GetItemCount() > 0) {
        char16_t name[kNameUnits] = {};
        m_pListA->GetItemText(0, name, std::size(name));
        m_nSectionId = static_cast<int>(static_cast<DWORD>(m_pListA->GetItemData(0)));
        SetSectionName(name);
    }
    return IMAGE_WITH_CLASSES;
}

void CMenuTpegSum::SetSectionName(const char16_t* name)
{
    u16cpy(m_szSectionName, std::size(m_szSectionName), name ? name : u"");
}

void CMenuTpegSum::AddNodes(CCtrlList* list)
{
    ITpeg* tpeg = MenuTrafficEngine();
    if (!tpeg || !list)
        return;
    int guard = 0;
    for (const TrafficRegionNode* n = tpeg->GetSectionList(); n && guard < kMaxNodes; n = n->pNext, ++guard) {
        char16_t name[kNodeNameBytes] = {};
        SectionNameFromField(n->szName, kNodeNameBytes, name, std::size(name));
        list->AddItem(name, static_cast<DWORD_PTR>(n->dwSectionId));
    }
}

int CMenuTpegSum::LoadSections(int key, CCtrlList* list, BOOL withImage, int focusRow)
{
    if (!list)
        return 0;
    g_MugStage.BindListControl(list, m_szScene, GROUP_SECTIONS, GROUP_SCROLL, kTpegSumThumbObject, kTpegSumVertical);
    m_pShown = list;
    ITpeg* tpeg = MenuTrafficEngine();
    if (!tpeg || !tpeg->LoadSectionList(key)) {
        ClearListRows(m_szScene, GROUP_SECTIONS, 0);
        return 0;
    }
    list->ResetContent();
    AddNodes(list);
    const int count = list->GetItemCount();
    DebugLog(u"{MenuTpegSum} sections of %d: %d\n", key, count);
    if (withImage) {
        SetViewMode(m_nImageKind == IMAGE_FULL ? VIEW_FULL : VIEW_IMAGE);
        char16_t name[kNodeNameBytes] = {};
        list->GetItemText(0, name, std::size(name));
        SetSectionName(name);
        if (count > 0)
            m_nSectionId = static_cast<int>(static_cast<DWORD>(list->GetItemData(0)));
        LayoutSectionButtons(key);
        MarkFavouriteOfSection();
        SetListItemCount(list, count, nullptr);
        return 1;
    }
    SetViewMode(VIEW_LISTS);
    SetFocusListObject(m_szScene, GROUP_SECTIONS, -1);
    list->SetTopIndex(0);
    list->m_nCursor = focusRow;
    SetListItemCount(list, count, nullptr);
    DrawSectionRows(list);
    if (count == 1) {
        // The one section is the current one without a further choice.
        char16_t name[kNodeNameBytes] = {};
        list->GetItemText(0, name, std::size(name));
        SetSectionName(name);
        m_nSectionId = static_cast<int>(static_cast<DWORD>(list->GetItemData(0)));
    }
    g_MugStage.SetListPage(m_szScene, GROUP_SECTIONS, 0, 1);
    g_MugStage.UpdateListScrollButtons(m_szScene, GROUP_SCROLL);
    return 1;
}

void CMenuTpegSum::DrawSectionRows(CCtrlList* list)
{
    if (!list)
        return;
    g_MugStage.BindListControl(list, m_szScene, GROUP_SECTIONS, GROUP_SCROLL, kTpegSumThumbObject, kTpegSumVertical);
    m_pShown = list;
    if (m_nImageKind != IMAGE_NONE) {
        // Behind a picture no rows are shown: the list's first section is the current one.
        if (list->GetItemCount() > 0) {
            char16_t name[kNodeNameBytes] = {};
            list->GetItemText(0, name, std::size(name));
            SetSectionName(name);
            m_nSectionId = static_cast<int>(static_cast<DWORD>(list->GetItemData(0)));
        }
        return;
    }
    const int count = list->GetItemCount();
    const int top = static_cast<int>(list->GetTopIndex());
    // One text a row: the section's name.
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.group = GROUP_SECTIONS;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    int written = 0;
    for (; written < kSectionRows && top + written < count; ++written) {
        char16_t name[kNodeNameBytes] = {};
        list->GetItemText(top + written, name, std::size(name));
        const char16_t* texts[1] = {name};
        MugListRowRecord record;
        record.row = written;
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(m_szScene, GROUP_SECTIONS, written);
    const int focus = list->m_nCursor - top;
    if (focus >= 0 && focus < written)
        SetFocusListObject(m_szScene, GROUP_SECTIONS, focus);
}

void CMenuTpegSum::RedrawSectionPage(CCtrlList* list)
{
    DrawSectionRows(list);
    g_MugStage.RedrawList(m_szScene, GROUP_SECTIONS, 0, kSectionRows - 1, 0);
    Redraw();
    Redraw();
}

// ---- Events ----

int CMenuTpegSum::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        switch (index) {
        case 0: OnBack(); break;
        case 1: SaveFavourites(); Post(CMD_MENU_EXIT, 0); break;
        case 2: SaveFavourites(); MenuBase::GoMenu(MENUID_MAIN, 0); break;
        case 3: SaveFavourites(); MenuBase::GoMenu(MENUID_TRAFFIC_MAIN, kHubReturn); break;
        default: break;
        }
        return 0;
    case CODE_CLASSES:
        if (m_nTab == kFavouritesTab)
            OnFavouriteRow(index, param);
        else
            OnRoadClass(index, param);
        return 0;
    case CODE_OVERLAY:
        if (index == 0)
            OnFavouriteButton(param);
        else if (index == 1)
            OnTimeButton();
        return 0;
    case CODE_ROWS:
    case CODE_SECTIONS:
        OnSection(index, param);
        return 0;
    case CODE_TIME:
        if (CDateTimeSetter* setter = Setter())
            setter->Command(index);
        OnTimePopupCommand(index);
        return 0;
    default:
        return -1;
    }
}

// The line list's own scroll items (10001 one line back, 10000 one line on, 10002 the page
// number); true when the item was one of them.
static bool ScrollClassLine(const char16_t* scene, int group, int item)
{
    if (item == 10001) {
        g_MugStage.ScrollListLineUp(scene, group, 0);
        return true;
    }
    if (item == 10000) {
        g_MugStage.ScrollListLineDown(scene, group, 0);
        return true;
    }
    return item == CTRL_CMD_GO_TO_PAGE;
}

void CMenuTpegSum::OnRoadClass(int item, int)
{
    if (!m_pListA)
        return;
    m_nLevel = 0;
    if (!ScrollClassLine(m_szScene, GROUP_CLASSES, item))
        g_MugStage.SetListCursor(m_szScene, GROUP_CLASSES, item);
    m_nCursor = m_pListA->m_nCursor;
    m_nTop = m_pListA->GetTopIndex();
    const int key = ClassKeyAt(m_nCursor);
    LayoutSectionButtons(key);
    if (const int image = FindSummaryImage(key, BroadcastType())) {
        m_nImageKind = IMAGE_WITH_CLASSES;
        m_nSectionId = image;
        LoadSections(key, m_pListB, TRUE, 0);
        MarkFavouriteOfSection();
    } else {
        m_nImageKind = IMAGE_NONE;
        LoadSections(key, m_pListB, FALSE, 0);
    }
    if (m_pListB)
        m_pListB->m_nCursor = 0;
    g_MugStage.UpdateListScrollButtons(m_szScene, GROUP_SCROLL);
    Redraw();
}

void CMenuTpegSum::OnFavouriteRow(int item, int param)
{
    if (!m_pListA)
        return;
    if (item == CTRL_CMD_GO_TO_PAGE)
        m_pListA->SetTopIndex(param);
    else if (!ScrollClassLine(m_szScene, GROUP_CLASSES, item))
        g_MugStage.SetListCursor(m_szScene, GROUP_CLASSES, item);
    m_nCursor = m_pListA->m_nCursor;
    m_nTop = m_pListA->GetTopIndex();
    if (param == 0 && m_nCursor >= 0 && m_nCursor < m_pListA->GetItemCount()) {
        char16_t name[kNameUnits] = {};
        m_pListA->GetItemText(m_nCursor, name, std::size(name));
        SetSectionName(name);
        m_nSectionId = static_cast<int>(static_cast<DWORD>(m_pListA->GetItemData(m_nCursor)));
        m_pShown = m_pListA;
        SetFavouriteMark(FAV_ASK);
    }
    Redraw();
}

void CMenuTpegSum::OnSection(int item, int param)
{
    CCtrlList* list = LevelList();
    if (!list)
        return;
    if (item == CTRL_CMD_PAGE_DOWN || item == CTRL_CMD_PAGE_UP) {
        const int top = item == CTRL_CMD_PAGE_DOWN ? g_MugStage.PageDown(m_szScene, GROUP_SECTIONS)
                                                   : g_MugStage.PageUp(m_szScene, GROUP_SECTIONS);
        if (top >= 0)
            list->SetTopIndex(top);
        RedrawSectionPage(list);
        return;
    }
    if (item == CTRL_CMD_GO_TO_PAGE) {
        list->SetTopIndex((param - 1) * kSectionRows);
        RedrawSectionPage(list);
        return;
    }
    const int selected = static_cast<int>(list->GetTopIndex()) + item;
    if (item < 0 || selected >= list->GetItemCount())
        return;
    list->SetCurSel(selected);
    const int id = static_cast<int>(static_cast<DWORD>(list->GetItemData(selected)));
    m_nSectionId = id;
    ShowTimePopup(FALSE);
    if (m_nLevel < 2)
        m_anSavedImageKind[m_nLevel] = m_nImageKind;
    ++m_nLevel;
    if (id < 0) {
        m_nImageKind = IMAGE_NONE;
        if (m_pListC)
            m_pListC->m_nCursor = 0;
        if (m_nLevel == 1) {
            LoadSections(id, m_pListC, FALSE, m_pListB ? m_pListB->GetCurSel() : 0);
        } else {
            // The sub-sections of a sub-section take list B: the road class's sections are read
            // again when the user climbs back to them.
            m_bListBReused = 1;
            LoadSections(id, m_pListB, FALSE, m_pListA ? m_pListA->m_nCursor : 0);
        }
        Redraw();
        return;
    }
    char16_t name[kNodeNameBytes] = {};
    list->GetItemText(selected, name, std::size(name));
    SetSectionName(name);
    m_nImageKind = IMAGE_FULL;
    SetViewMode(VIEW_FULL);
    g_MugStage.SetObjectRangeVisible(m_szScene, GROUP_OVERLAY, OBJ_SECTION_FIRST, OBJ_SECTION_LAST, FALSE);
    MarkFavouriteOfSection();
    Redraw();
}

void CMenuTpegSum::ReloadRoadClassSections()
{
    m_bListBReused = 0;
    ITpeg* tpeg = MenuTrafficEngine();
    if (!m_pListB || !tpeg)
        return;
    m_pListB->ResetContent();
    if (tpeg->LoadSectionList(ClassKeyAt(m_pListA ? m_pListA->m_nCursor : 0)))
        AddNodes(m_pListB);
    SetListItemCount(m_pListB, m_pListB->GetItemCount(), nullptr);
}

void CMenuTpegSum::OnBack()
{
    if (m_nLevel == 0) {
        SaveFavourites();
        Post(CMD_MENU_BACK, 0);
        Redraw();
        Redraw();
        return;
    }
    if (m_nLevel == 1) {
        m_nLevel = 0;
        if (m_nImageKind == IMAGE_NONE && m_pListC)
            m_pListC->ResetContent();
        if (m_bListBReused)
            ReloadRoadClassSections();
        const DWORD saved = m_anSavedImageKind[0];
        m_nImageKind = saved;
        if (m_pListB)
            DrawSectionRows(m_pListB);
        m_pShown = m_pListA;
        if (saved == IMAGE_NONE) {
            SetViewMode(VIEW_LISTS);
        } else {
            ShowTimePopup(FALSE);
            MarkFavouriteOfSection();
            SetViewMode(VIEW_IMAGE);
            LayoutSectionButtons(ClassKeyAt(m_pListA ? m_pListA->m_nCursor : 0));
        }
        Redraw();
        return;
    }
    // Level 2 climbs to the sub-sections in list C; a picture shown over the sub-sections of a
    // sub-section (level 3) climbs to them in list B.
    const bool fromPicture = m_nLevel > 2;
    m_nLevel = fromPicture ? 2 : 1;
    SetViewMode(VIEW_LISTS);
    m_nImageKind = fromPicture ? DWORD{IMAGE_NONE} : m_anSavedImageKind[1];
    CCtrlList* list = fromPicture ? m_pListB : m_pListC;
    DrawSectionRows(list);
    g_MugStage.RedrawList(m_szScene, GROUP_SECTIONS, 0, kSectionRows - 1, 0);
    MarkFavouriteOfSection();
    Redraw();
}
