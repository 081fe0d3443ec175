// The searches of the address search: the number keypad, the number search under the chosen area,
// the name search, the area centre, the apartments, the result pages and the place each result row
// becomes.
#include "menus/search/CMenuSearchAddr.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/PoiFormat.h"
#include "menus/search/CMenuFilterLoc.h"
#include "modules/CModules.h"
#include "base/CResImage.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
constexpr int kAddrNumbersKeypadGroup = 8, kAddrNumbersNumberText = 1, kMaxNumber = 10000;
constexpr int kAddrNumbersResultGroup = 10;
constexpr int kAddrNumbersPageGroup = 11, kAddrNumbersPageThumb = 4;
constexpr DWORD kNoSub = 0xFFFF;
constexpr std::size_t kRowTextUnits = 40;

std::u16string Cut(const std::u16string& text, std::size_t units)
{
    return text.size() > units ? text.substr(0, units) : text;
}

// The text with every character of set removed.
std::u16string WithoutChars(const std::u16string& text, std::u16string_view set)
{
    std::u16string out;
    for (char16_t c : text)
        if (set.find(c) == std::u16string_view::npos)
            out += c;
    return out;
}
} // namespace

// ---- The keypad ----

void CMenuSearchAddr::KeypadKey(int key)
{
    if (key >= 0 && key <= 9) {
        if (!m_bSubFlag) {
            if (m_nMain < 0) {
                if (key != 0)
                    m_nMain = key;
            } else if (m_nMain * 10 + key >= kMaxNumber) {
                Notice(1, u"주번지는 네자리까지만\n입력이 가능합니다.");
            } else {
                m_nMain = m_nMain * 10 + key;
            }
        } else if (m_nSub < 0) {
            m_nSub = key;
        } else if (m_nSub * 10 + key >= kMaxNumber) {
            Notice(0, u"부번지는 네자리까지만\n입력이 가능합니다.");
        } else {
            m_nSub = m_nSub * 10 + key;
        }
        return;
    }
    switch (key) {
    case KEY_BACKSPACE:
        if (m_bSubFlag) {
            if (m_nSub < 0)
                m_bSubFlag = 0;
            else
                m_nSub = m_nSub / 10 == 0 ? -1 : m_nSub / 10;
        } else if (m_nMain >= 0) {
            m_nMain = m_nMain / 10 == 0 ? -1 : m_nMain / 10;
        }
        break;
    case KEY_MOUNTAIN:
        m_bMountain = m_bMountain ? 0 : 1;
        break;
    case KEY_DASH:
        if (m_nMain >= 0)
            m_bSubFlag = 1;
        break;
    case KEY_CLEAR:
        m_nMain = m_nSub = -1;
        m_bMountain = m_bSubFlag = 0;
        break;
    default:
        break;
    }
}

std::u16string CMenuSearchAddr::FormatLotNumber(int main, int sub, bool subFlag, bool mountain)
{
    char16_t text[32] = {};
    if (main >= 0) {
        if (sub >= 0)
            u16snprintf(text, std::size(text), u"%d-%d", main, sub);
        else if (subFlag)
            u16snprintf(text, std::size(text), u"%d-", main);
        else
            u16snprintf(text, std::size(text), u"%d", main);
    }
    if (!mountain)
        return text;
    char16_t wrapped[40] = {};
    u16snprintf(wrapped, std::size(wrapped), u"산 %s", text);
    return wrapped;
}

void CMenuSearchAddr::ShowNumber()
{
    const std::u16string text = FormatLotNumber(m_nMain, m_nSub, m_bSubFlag != 0, m_bMountain != 0);
    g_MugStage.SetObjectText(m_szScene, kAddrNumbersKeypadGroup, kAddrNumbersNumberText, text.c_str());
    Redraw();
}

// ---- Searches ----

void CMenuSearchAddr::StartSearch(int kind)
{
    if (m_nAddrMode == MODE_LEVEL) {
        if (m_nMain < 0)
            Notice(6, u"지번을 입력하여 주십시오.");
        else
            SearchNumber();
        return;
    }
    if (kind == 0) {
        CommitComposition();
        const int length = static_cast<int>(u16len(m_szInput));
        if (length == 0) {
            Notice(7, u"검색 문자열을 입력하세요.");
        } else if (length < 2) {
            Notice(8, u"두 글자 이상을 입력하세요.");
            ResumeComposition();
        } else {
            ++m_nStep;
            if (SearchAddress(0)) {
                PushStep(m_nStep, m_szInput, true);
                LogStep();
            } else {
                --m_nStep;
            }
        }
        return;
    }
    if (m_nMain < 0) {
        Notice(9, u"지번을 입력하여 주십시오.");
        return;
    }
    ++m_nStep;
    if (SearchAddress(1)) {
        const std::u16string number = FormatLotNumber(m_nMain, m_nSub, m_bSubFlag != 0, m_bMountain != 0);
        PushStep(m_nStep - 1, number.c_str(), true);
        LogStep();
    } else {
        --m_nStep;
    }
}

void CMenuSearchAddr::WriteHistory(LONG lon, LONG lat, DWORD upper, DWORD lower, const char16_t* name)
{
    ISearch* s = Engine();
    if (!s)
        return;
    std::u16string names;
    if (name)
        names = name;
    else
        AppendStepNames(names);
    s->AdminHistoryAdd(g_Modules.m_hAdminHistoryDb, lon, lat, m_dwLevelKey, upper, lower, names.c_str(),
                       static_cast<BYTE>(m_nScheme));
}

// The index file of a level key: its top 8 bits (lot numbers) or 5 bits (road names).
bool CMenuSearchAddr::OpenIndexFor(DWORD key, int messageKind, DWORD& file)
{
    file = m_nScheme == 1 ? key >> 27 : key >> 24;
    if (OpenIndexFile(file))
        return true;
    char16_t text[64];
    u16snprintf(text, std::size(text), u"해당 검색 파일이\n설치되어 있지 않습니다.[%02d]", static_cast<int>(file));
    Notice(messageKind, text);
    return false;
}

void CMenuSearchAddr::ShowResults(DWORD count)
{
    m_dwResultHandle = IndexDb();
    m_dwResultCount = count;
    FreeListData();
    ListState& l = m_aList[LIST_RESULT];
    l.top = 0;
    l.count = static_cast<int>(count);
    UpdateView();
    FillNumberResultPage();
    g_MugStage.SetObjectText(m_szScene, 9, 1, m_Similar.c_str());
    if (!m_Similar.empty())
        DebugLog(u"{MenuSearchAddr} caption %s\n", m_Similar.c_str());
}

bool CMenuSearchAddr::SearchNumber()
{
    m_dwLevelKey = m_nRecentKey != -1 ? static_cast<DWORD>(m_nRecentKey) : GetLevelKey();
    if (m_dwLevelKey == 0) {
        Notice(10, u"행정코드를 구할 수 없습니다.");
        return false;
    }
    if (m_nRecentKey == -1) {
        LONG lon = 0, lat = 0;
        GetAdminItemPos(m_wChosenItem, lon, lat);
        const int s = m_bNoLowerLevel ? 2 : 3;
        const bool road = m_nScheme == 1;
        WriteHistory(lon, lat, road ? 0 : m_adwUpper[s], road ? 0 : m_adwLower[s]);
    }
    DWORD file = 0;
    if (!OpenIndexFor(m_dwLevelKey, 11, file))
        return false;
    BYTE status = 0;
    const int count = NumberSearch(m_dwLevelKey, m_bMountain ? 2 : 1, static_cast<WORD>(m_nMain),
                                   static_cast<WORD>(m_nSub < 0 ? kNoSub : static_cast<DWORD>(m_nSub)), &status) & 0xFFFF;
    if (status == ADDR_STATUS_NONE || status == ADDR_STATUS_NO_KEY) {
        Notice(12, u"검색 결과가 없습니다.");
        return false;
    }
    m_Similar = status == ADDR_STATUS_NEAREST ? (m_nScheme == 1 ? u"유사번호" : u"유사지번") : u"";
    if (count == 0)
        return true;
    m_nStep = STEP_RESULTS;
    const std::u16string number = FormatLotNumber(m_nMain, m_nSub, m_bSubFlag != 0, m_bMountain != 0);
    PushStep(STEP_RESULTS, number.c_str(), true);
    ShowResults(static_cast<DWORD>(count));
    m_Place = PlaceRecord{};
    if (m_bApartment)
        MakeApartmentPlace(0);
    else
        MakeResultPlace(0, false);
    m_dwFocusRow = 0;
    SetFocusListObject(m_szScene, kAddrNumbersResultGroup, 0);
    g_MugStage.SetGroupVisible(m_szScene, 0, FALSE);
    m_MapPreview.SetPlace(&m_Place);
    m_MapPreview.ShowInfo();
    LogStep();
    return true;
}

bool CMenuSearchAddr::SearchAddress(int kind)
{
    // The whole search, the number search by name included, runs in the frame's wait.
    BeginFrameWait();
    const bool found = SearchAddressInWait(kind);
    EndFrameWait();
    return found;
}

bool CMenuSearchAddr::SearchAddressInWait(int kind)
{
    if (kind == 0) {
        const int count = RunNameSearch(m_szInput, true) & 0xFFFF;
        m_dwResultHandle = AddressDb();
        if (count == 0) {
            Notice(13, u"검색 결과가 없습니다.");
            return false;
        }
        m_dwResultCount = static_cast<DWORD>(count);
        FreeListData();
        ListState& l = m_aList[LIST_NAME];
        l.top = 0;
        l.count = count;
        UpdateView();
        FillNameResultPage();
        return true;
    }
    if (kind != 1)
        return true;
    if (m_dwLevelKey == 0) {
        Notice(14, u"행정코드를 구할 수 없습니다.");
        return false;
    }
    const bool direct = m_Entry.dwValid != 0;
    if (m_nRecentKey == -1 && !direct) {
        const bool road = m_nScheme == 1;
        WriteHistory(m_nNameLon, m_nNameLat, road ? 0 : m_dwAreaCode / 1000, road ? 0 : (m_dwAreaCode % 1000) * 100);
    }
    DWORD file = 0;
    if (direct) {
        UpdateView();
        FillNumberResultPage();
    }
    if (!OpenIndexFor(m_dwLevelKey, 15, file))
        return false;
    int kindOf = m_bMountain ? 2 : 1;
    WORD main = static_cast<WORD>(m_nMain), sub = static_cast<WORD>(m_nSub < 0 ? kNoSub : static_cast<DWORD>(m_nSub));
    if (direct && m_nScheme == 0) {
        kindOf = m_Entry.byKind == 2 ? 2 : 1;
        main = m_Entry.wMain;
        sub = m_Entry.wSub;
    }
    BYTE status = 0;
    const int count = NumberSearch(m_dwLevelKey, kindOf, main, sub, &status) & 0xFFFF;
    if (status == ADDR_STATUS_NONE || status == ADDR_STATUS_NO_KEY) {
        if (direct)
            UpdateView();
        ClearListRows(m_szScene, kAddrNumbersResultGroup, 0);
        Notice(16, u"검색 결과가 없습니다.");
        return false;
    }
    m_Similar = status == ADDR_STATUS_NEAREST ? (m_nScheme == 1 ? u"유사번호" : u"유사지번") : u"";
    if (count == 0) {
        Notice(17, u"검색 결과가 없습니다.");
        return false;
    }
    ShowResults(static_cast<DWORD>(count));
    MakeResultPlace(0, false);
    m_dwFocusRow = 0;
    SetFocusListObject(m_szScene, kAddrNumbersResultGroup, 0);
    m_MapPreview.SetPlace(&m_Place);
    ShowPreviewInfo();
    return true;
}

void CMenuSearchAddr::ShowAreaCentre(int index)
{
    m_adwFilter[0] = 1;
    FreeListData();
    ListState& l = m_aList[LIST_RESULT];
    l.top = 0;
    LONG lon = 0, lat = 0;
    if (m_nAddrMode == MODE_NAME) {
        m_nStep = 4;
        lon = m_nNameLon;
        lat = m_nNameLat;
    } else {
        m_nStep = STEP_RESULTS;
        if (m_nRecentKey != -1) {
            lon = m_nRecentLon;
            lat = m_nRecentLat;
        } else {
            GetAdminItemPos(index, lon, lat);
        }
    }
    AdminListItem item;
    item.b = static_cast<DWORD>(lon);
    item.c = static_cast<DWORD>(lat);
    l.items.push_back(item);
    l.texts.emplace_back(kCentreRow);
    l.count = 1;
    WriteRow(LIST_RESULT, 0, kCentreRow);
    BindResultList();
    MakeResultPlace(0, true);
}

void CMenuSearchAddr::SearchApartments()
{
    ISearch* s = Engine();
    if (!s)
        return;
    const DWORD poi = g_Modules.m_hPoiDb;
    m_bApartment = 1;
    m_nMain = m_nSub = -1;
    m_bMountain = m_bSubFlag = 0;
    s->PoiClearCategories(poi);
    s->PoiCancelSearch(poi);
    FreeListData();
    if (m_nAddrMode == MODE_LEVEL) {
        m_dwLevelKey = m_nRecentKey != -1 ? static_cast<DWORD>(m_nRecentKey) : GetLevelKey();
        if (m_nRecentKey != -1)
            m_dwAreaCode = m_dwRecentCode;
        else if (CMenuFilterLoc::IsSejongDong(m_adwUpper[1] * 1000, m_aszName[1]))
            m_dwAreaCode = m_adwUpper[1] * 1000; // a 동 of 세종 completes its area at the second level
        else
            m_dwAreaCode = m_adwUpper[2] * 1000 + m_adwLower[2] / 100;
    }
    s->PoiSearchCategoryInArea(poi, ADDR_APARTMENT_CATEGORY, m_dwAreaCode);
    const int count = s->PoiGetCount(poi, 0) & 0xFFFF;
    if (count == 0) {
        m_bApartment = 0;
        Notice(2, u"검색결과가 없습니다.");
        return;
    }
    // The history entry: a taken recent address again under its own name; in level mode the codes
    // of the chosen level, as a number search writes them.
    if (m_nRecentKey != -1) {
        WriteHistory(m_nRecentLon, m_nRecentLat, m_dwRecentCode / 1000, (m_dwRecentCode % 1000) * 100,
                     m_szRecentName);
    } else if (m_nAddrMode == MODE_LEVEL) {
        LONG lon = 0, lat = 0;
        GetAdminItemPos(m_wChosenItem, lon, lat);
        const int step = m_bNoLowerLevel ? 2 : 3;
        WriteHistory(lon, lat, m_adwUpper[step], m_adwLower[step]);
    } else {
        WriteHistory(m_nNameLon, m_nNameLat, m_dwAreaCode / 1000, (m_dwAreaCode % 1000) * 100);
    }
    ListState& l = m_aList[LIST_RESULT];
    l.top = 0;
    l.count = count;
    m_dwResultCount = static_cast<DWORD>(count);
    m_nStep = STEP_RESULTS;
    PushStep(STEP_RESULTS, u"아파트", true);
    UpdateView();
    FillApartmentPage();
    if (g_pFrame)
        g_pFrame->Broadcast(BM_NOTIFY_ADDR_1049, 0);
    SetFocusListObject(m_szScene, kAddrNumbersResultGroup, 0);
    MakeApartmentPlace(0);
    g_MugStage.SetGroupVisible(m_szScene, 0, FALSE);
    m_MapPreview.ShowInfo();
}

// ---- The place of a row ----

std::u16string CMenuSearchAddr::ResultName(const std::u16string& rowText) const
{
    const std::u16string x = Cut(rowText, kRowTextUnits);
    if (m_nRecentKey != -1) {
        if (x == kCentreRow)
            return std::u16string(m_szRecentName) + u"중심";
        return std::u16string(m_szRecentName) + WithoutChars(x, u"[일반] ");
    }
    const std::u16string n0 = m_aszName[0], n1 = m_aszName[1], n2 = m_aszName[2], n3 = m_aszName[3];
    const std::u16string y = WithoutChars(x, u"[일반] ");
    const bool centre = x == kCentreRow;
    const auto join = [](std::initializer_list<std::u16string> parts) {
        std::u16string out;
        for (const std::u16string& p : parts)
            out += (out.empty() && &p == parts.begin() ? u"" : u" ") + p;
        return out;
    };
    if (!m_bNoLowerLevel) {
        if (centre)
            return n2.empty() && n3.empty() ? join({n0, n1, u"중심"}) : join({n0, n1, n2, n3, u"중심"});
        if (n0.empty() && n1.empty())
            return join({n2, n3, y});
        return !n0.empty() ? join({n0, n1, n2, n3, y}) : join({n1, n2, n3, y});
    }
    if (centre) {
        if (n0.empty() && n1.empty())
            return join({n2, u"중심"});
        return !n0.empty() ? join({n0, n1, n2, u"중심"}) : join({n1, n2, u"중심"});
    }
    if (n0.empty() && n1.empty())
        return join({n2, y});
    return !n0.empty() ? join({n0, n1, n2, y}) : join({n1, n2, y});
}

void CMenuSearchAddr::MakeResultPlace(int row, bool show)
{
    const ListState& l = m_aList[LIST_RESULT];
    if (row < 0 || row >= static_cast<int>(l.items.size()))
        return;
    const AdminListItem& item = l.items[static_cast<std::size_t>(row)];
    const std::u16string name = ResultName(l.texts[static_cast<std::size_t>(row)]);
    m_Place = PlaceRecord{};
    m_Place.lon = static_cast<LONG>(item.b);
    m_Place.lat = static_cast<LONG>(item.c);
    m_Place.dwAddrCode = m_bNoLowerLevel ? m_adwUpper[2] : m_adwUpper[3];
    std::u16string full = name;
    if (m_Entry.dwValid)
        full = std::u16string(m_Entry.szArea) + name;
    u16cpy(m_Place.szName, PlaceRecord::NAME_UNITS, full.c_str());
    if (m_nRecentKey == -1 && m_Place.dwAddrCode == 0)
        m_Place.dwAddrCode = m_Entry.dwLevelKey;
    m_Place.byRecentEntryKind = 4;
    if (show) {
        g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
        m_MapPreview.SetPlace(&m_Place);
        m_MapPreview.GoToPlace(1);
    } else {
        m_MapPreview.SetPlace(&m_Place);
    }
}

void CMenuSearchAddr::MakeApartmentPlace(int row)
{
    if (row < 0 || row >= static_cast<int>(m_Apartments.size()))
        return;
    const PlaceRecord& from = m_Apartments[static_cast<std::size_t>(row)];
    m_Place = PlaceRecord{};
    m_Place.dwAddrCode = from.dwAddrCode;
    m_Place.lon = from.lon;
    m_Place.lat = from.lat;
    u16cpy(m_Place.szName, PlaceRecord::NAME_UNITS, Cut(from.szName, kRowTextUnits).c_str());
    m_Place.dwCategory = ADDR_APARTMENT_CATEGORY;
    m_Place.byRecentEntryKind = 0;
    m_MapPreview.SetPlace(&m_Place);
}

// ---- Result pages ----

void CMenuSearchAddr::FillNumberResultPage()
{
    ListState& l = m_aList[LIST_RESULT];
    l.items.clear();
    l.texts.clear();
    const int rows = std::min(static_cast<int>(m_dwResultCount) - l.top, kRows);
    for (int r = 0; r < rows; ++r) {
        AddressNumberRecord record{};
        if (!ReadNumber(&record))
            break;
        record.szBuilding[31] = 0;
        char16_t text[96] = {}, more[96] = {};
        if (m_nScheme == 1)
            u16snprintf(text, std::size(text), u"%d", record.wMain);
        else
            u16snprintf(text, std::size(text), record.byKind == 1 ? u"[일반] %d" : u"[산] %d", record.wMain);
        if (record.wSub) {
            u16snprintf(more, std::size(more), u"%s - %d", text, record.wSub);
            u16cpy(text, std::size(text), more);
        }
        if (m_nScheme == 1 && record.szBuilding[0]) {
            u16snprintf(more, std::size(more), u"%s (%s)", text, record.szBuilding);
            u16cpy(text, std::size(text), more);
        }
        AdminListItem item;
        item.b = static_cast<DWORD>(record.lon10 * 10);
        item.c = static_cast<DWORD>(record.lat10 * 10);
        l.items.push_back(item);
        l.texts.emplace_back(text);
        WriteRow(LIST_RESULT, r, text);
        if (!NextNumber())
            break;
    }
    ClearListRows(m_szScene, kAddrNumbersResultGroup, static_cast<int>(l.items.size()));
    BindResultList();
}

void CMenuSearchAddr::BindResultList()
{
    const ListState& l = m_aList[LIST_RESULT];
    std::vector<const char16_t*> rows;
    for (const std::u16string& text : l.texts)
        rows.push_back(text.c_str());
    const int count = std::max(l.count, static_cast<int>(rows.size()));
    // The rows and their page group: the stage marks the focused row and enables each page key only
    // where it leads to a page.
    BindListPage(&m_ResultList, kAddrNumbersResultGroup, kAddrNumbersPageGroup, kAddrNumbersPageThumb, count, l.top,
                 rows);
}

void CMenuSearchAddr::FillNameResultPage()
{
    ListState& l = m_aList[LIST_NAME];
    l.items.clear();
    l.texts.clear();
    const int rows = std::min(static_cast<int>(m_dwResultCount) - l.top, kRows);
    for (int r = 0; r < rows; ++r) {
        AddressNameRecord record{};
        if (!ReadName(&record))
            break;
        record.szName[31] = 0;
        AdminListItem item;
        item.row = static_cast<WORD>(r);
        item.a = static_cast<DWORD>(record.lon);
        item.b = static_cast<DWORD>(record.lat);
        item.c = record.dwAreaCode;
        item.d = record.dwLevelKey;
        l.items.push_back(item);
        l.texts.emplace_back(record.szName);
        WriteRow(LIST_NAME, r, record.szName);
        if (!NextName())
            break;
    }
    ClearListRows(m_szScene, ListGroup(LIST_NAME), static_cast<int>(l.items.size()));
}

void CMenuSearchAddr::FillApartmentPage()
{
    ISearch* s = Engine();
    ListState& l = m_aList[LIST_RESULT];
    l.items.clear();
    l.texts.clear();
    m_Apartments.clear();
    const DWORD poi = g_Modules.m_hPoiDb;
    const int rows = std::min(static_cast<int>(m_dwResultCount) - l.top, kRows);
    for (int r = 0; s && r < rows; ++r) {
        PoiSearchRecord record{};
        record.byAddrKind = 2;
        if (!s->PoiGetItem(poi, &record, 0))
            break;
        PlaceRecord place{};
        FormatPoiRecord(&place, &record);
        m_Apartments.push_back(place);
        l.items.push_back(AdminListItem{});
        l.texts.emplace_back(place.szName);
        WriteApartmentRow(r, place);
        if (!s->PoiMoveNext(poi, 0))
            break;
    }
    ClearListRows(m_szScene, kAddrNumbersResultGroup, static_cast<int>(l.items.size()));
    BindResultList();
}

void CMenuSearchAddr::GoToResultPage(int page, int kind)
{
    const int list = kind == 1 ? LIST_NAME : LIST_RESULT;
    ListState& l = m_aList[list];
    const int top = (page - 1) * kRows;
    if (top < 0 || top >= static_cast<int>(m_dwResultCount))
        return;
    FreeListData();
    l.top = top;
    if (kind == 0)
        SeekNumber(static_cast<WORD>(top));
    else if (kind == 1)
        SeekName(static_cast<WORD>(top));
    else if (ISearch* s = Engine())
        s->PoiSeek(g_Modules.m_hPoiDb, top, 0);
    if (kind == 0)
        FillNumberResultPage();
    else if (kind == 1)
        FillNameResultPage();
    else
        FillApartmentPage();
    if (kind != 1) {
        const int shown = static_cast<int>(m_dwFocusRow) - top;
        SetFocusListObject(m_szScene, kAddrNumbersResultGroup, shown >= 0 && shown < kRows ? shown : -1);
    }
    Redraw();
}

void CMenuSearchAddr::PrevResultPage(int kind)
{
    const ListState& l = m_aList[kind == 1 ? LIST_NAME : LIST_RESULT];
    if (l.top >= kRows)
        GoToResultPage(l.top / kRows, kind);
}

void CMenuSearchAddr::NextResultPage(int kind)
{
    const ListState& l = m_aList[kind == 1 ? LIST_NAME : LIST_RESULT];
    if (l.top + kRows < static_cast<int>(m_dwResultCount))
        GoToResultPage(l.top / kRows + 2, kind);
}

void CMenuSearchAddr::ResultListEvent(int index, int param)
{
    const bool results = (m_nAddrMode == MODE_LEVEL && m_nStep == STEP_RESULTS) ||
                         (m_nAddrMode == MODE_NAME && (m_nStep == 4 || m_nStep == STEP_RESULTS));
    const bool names = m_nAddrMode == MODE_NAME && m_nStep == 2;
    if (!results && !names)
        return;
    const int kind = names ? 1 : m_bApartment ? 2 : 0;
    if (index == EV_PAGE_UP) {
        PrevResultPage(kind);
        return;
    }
    if (index == EV_PAGE_DOWN) {
        NextResultPage(kind);
        return;
    }
    if (index == EV_PAGE) {
        GoToResultPage(param, kind);
        return;
    }
    if (names) {
        TakeNameResult(index);
        return;
    }
    const ListState& l = m_aList[LIST_RESULT];
    // A row's destination cell: the stage gives the cell its row code as the parameter (row,
    // 10005); the list event itself comes as (10005, row).
    if (param == EV_LIST_ROW && index != EV_LIST_ROW) {
        param = index;
        index = EV_LIST_ROW;
    }
    if (index == EV_LIST_ROW) {
        if (param < 0 || param >= static_cast<int>(l.items.size()))
            return;
        m_dwFocusRow = static_cast<DWORD>(l.top + param);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_NOP_190), 0);
        if (m_bApartment)
            MakeApartmentPlace(param);
        else
            MakeResultPlace(param, false);
        DebugLog(u"{MenuSearchAddr} row %d %s\n", static_cast<int>(m_dwFocusRow), m_Place.szName);
        if (g_pFrame)
            g_pFrame->PlaySoundCue(kCueDestination);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        return;
    }
    if (index < 0 || index >= static_cast<int>(l.items.size()))
        return;
    if (m_bApartment)
        MakeApartmentPlace(index);
    else
        MakeResultPlace(index, false);
    m_dwFocusRow = static_cast<DWORD>(l.top + index);
    SetFocusListObject(m_szScene, kAddrNumbersResultGroup, index);
    DebugLog(u"{MenuSearchAddr} row %d %s\n", static_cast<int>(m_dwFocusRow), m_Place.szName);
    ShowPreviewInfo();
    // The map beside the list is drawn with the screen: without a redraw it kept the lot before.
    Redraw();
}

void CMenuSearchAddr::TakeNameResult(int index)
{
    const ListState& l = m_aList[LIST_NAME];
    if (index < 0 || index >= static_cast<int>(l.items.size()))
        return;
    const AdminListItem& item = l.items[static_cast<std::size_t>(index)];
    u16cpy(m_aszName[2], 40, l.texts[static_cast<std::size_t>(index)].c_str());
    m_wChosenItem = static_cast<WORD>(index);
    m_dwLevelKey = item.d;
    m_dwAreaCode = item.c;
    m_nNameLon = static_cast<LONG>(item.a);
    m_nNameLat = static_cast<LONG>(item.b);
    m_nStep = 3;
    ResetNumber();
    PushStep(3, m_aszName[2], true);
    UpdateView();
    LogStep();
}

void CMenuSearchAddr::RefillResultRows()
{
    const ListState& l = m_aList[LIST_RESULT];
    for (std::size_t r = 0; r < l.texts.size(); ++r) {
        if (m_bApartment && r < m_Apartments.size())
            WriteApartmentRow(static_cast<int>(r), m_Apartments[r]);
        else
            WriteRow(LIST_RESULT, static_cast<int>(r), l.texts[r].c_str());
    }
    ClearListRows(m_szScene, kAddrNumbersResultGroup, static_cast<int>(l.texts.size()));
    BindResultList();
}

void CMenuSearchAddr::WriteApartmentRow(int row, const PlaceRecord& place)
{
    MugListRowDesc desc;
    desc.group = kAddrNumbersResultGroup;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    desc.imageColumnCount = 1;
    const int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory), 0) : -1;
    desc.columnImage[0] = icon < 0 ? static_cast<int>(ADDR_APARTMENT_CATEGORY) : icon;
    desc.columnImageIsIcon[0] = 1;
    desc.textCount = place.szAddr[0] ? 2 : 1;
    const char16_t* texts[2] = {place.szName, place.szAddr};
    MugListRowRecord record;
    record.row = row;
    record.buttonsShown = 1;
    record.buttons[0] = EV_LIST_ROW;
    SetListRow(&desc, texts, &record, 0);
    DebugLog(u"{MenuSearchAddr} row %d %s\n", m_aList[LIST_RESULT].top + row, place.szName);
}
