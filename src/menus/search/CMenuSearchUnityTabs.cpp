// CMenuSearchUnity: the searches and pages of the telephone (1), theme (3), address (4) and
// registered-point (5) tabs, the ordering of every tab's database, and a row handed on to the
// around or the address search.
#include "menus/search/CMenuSearchUnity.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/CResImage.h"
#include "base/PoiFormat.h"
#include "base/SearchRows.h"
#include "menus/base/CMenuMapPreview.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

namespace {

using In = CMenuSearchUnityInput;

ISearch* UnityTabsEngine() { return g_Modules.Search(); }

// Byte offsets of a registered point's record (the engine's user-point list).
constexpr std::size_t kUnityTabsPointLon = 4, kUnityTabsPointLat = 8, kPointIcon = 12, kPointDistance = 14,
                      kPointDetailLength = 35, kPointSecondSize = 36, kUnityTabsPointName = 44,
                      kUnityTabsPointNameUnits = 32;
constexpr int kPointIcons = 19;

// A text field that may fill its units without a terminator, copied terminated.
template <std::size_t N>
void UnityTabsCopyField(char16_t* dst, std::size_t cap, const char16_t (&src)[N])
{
    u16cpy(dst, cap, std::u16string(src, u16nlen(src, N)).c_str());
}

DWORD UnityTabsReadU32(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// ---- Searches ----

int CMenuSearchUnity::PlainNameSearch()
{
    ISearch* s = UnityTabsEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    s->PoiCancelSearch(poi);
    s->PoiClearCategories(poi);
    s->PoiUnitySetFilter(poi, 1, m_szKeyword);
    m_bCombinedPending = 0;
    SortTab(0);
    return s->PoiGetCount(poi, 0);
}

int CMenuSearchUnity::SearchPhoneTab()
{
    ISearch* s = UnityTabsEngine();
    const DWORD tel = g_Modules.m_hTelDb;
    if (!tel)
        return 0;
    s->TelUnityFirst(tel);
    s->TelUnityNext(tel);
    if (m_bNumeric)
        return SearchPhoneNumber();
    SelectPhoneRegion(1);
    SetPhoneFilters(tel);
    s->TelUnityGetCount(tel, m_szKeyword);
    s->TelSortByNumber(tel, 0);
    return OrderPhoneResult(tel);
}

void CMenuSearchUnity::SetPhoneFilters(DWORD tel)
{
    ISearch* s = UnityTabsEngine();
    // The handle's region of an earlier search goes first: the my-zone region is added to it.
    s->TelSetRegion(tel, 0);
    ApplyRegionFilter(1);
    if (m_adwGenreCode[1])
        s->TelAddCategory(tel, m_adwGenreCode[1]);
}

int CMenuSearchUnity::OrderPhoneResult(DWORD tel)
{
    ISearch* s = UnityTabsEngine();
    SortTab(1);
    const int count = s->TelBeginSearch(tel);
    s->TelRunSearch(tel);
    return count;
}

int CMenuSearchUnity::SearchPhoneNumber()
{
    ISearch* s = UnityTabsEngine();
    const DWORD tel = g_Modules.m_hTelDb;
    const PhoneDigits& phone = m_pInput->m_Phone;
    if (m_bFilterMode) {
        m_nTelProvince = static_cast<int>(g_Modules.SelectTelAreaByAdminCode(m_adwRegionCode[1], 1));
    } else if (phone.areaCode) {
        const int province = g_Modules.SelectTelAreaByAreaCode(static_cast<DWORD>(phone.areaCode));
        if (province >= 0) {
            m_nTelProvince = province;
            m_dwTelCode = CModules::GetTelAreaAdminCode(static_cast<DWORD>(province), m_szTelProvince, kNameUnits);
        }
    } else {
        SelectPhoneRegion(1);
    }
    SetPhoneFilters(tel);
    char16_t local[20] = {};
    u16cpy(local, std::size(local), phone.local.c_str());
    char16_t scratch[64] = {};
    s->TelCountNumber(tel, local, scratch);
    s->TelSortByName(tel, 0);
    return OrderPhoneResult(tel);
}

int CMenuSearchUnity::SearchThemeTab()
{
    ISearch* s = UnityTabsEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    if (!around)
        return 0;
    s->AroundBegin(around);
    s->AroundReset(around);
    const DWORD* parse = m_pInput->m_anParse;
    int count = m_anCount[3];
    if (parse[In::PARSE_ADDRESS]) {
        ApplyRegionFilter(3);
        if (s->PoiSearchAll(g_Modules.m_hPoiDb, g_Modules.m_hAddressDb, around, m_szKeyword) != -1) {
            SortTab(3);
            count = s->AroundSetPageSize(around, 0);
        }
    } else if (m_nViewState == 0 || m_nViewState == 3 || m_bResearch) {
        ApplyRegionFilter(3);
        if (m_adwGenreCode[3])
            s->AroundSetCategory(around, m_adwGenreCode[3]);
        count = s->AroundUnityGetTotal(around, static_cast<int>(m_bAltFlag), m_szKeyword);
        if (m_nViewState == 0 || m_nViewState == 3 || m_nAltButton == 1) {
            SortTab(3);
            count = s->AroundSetPageSize(around, 0);
            s->AroundEndSearch(around, 0);
        }
    }
    return count;
}

int CMenuSearchUnity::SearchAddressTab()
{
    ISearch* s = UnityTabsEngine();
    DWORD* parse = m_pInput->m_anParse;
    if (!parse[In::PARSE_ADDRESS])
        return 0;
    const DWORD poi = g_Modules.m_hPoiDb;
    s->PoiCancelSearch(poi);
    s->PoiClearCategories(poi);
    if (m_adwGenreCode[4])
        s->PoiAddCategory(poi, m_adwGenreCode[4]);
    int count = 0;
    if (parse[In::PARSE_LOT] && g_Modules.m_hAddressDb) {
        count = s->AddrGetNameCount(g_Modules.m_hAddressDb, m_pInput->m_Address.szArea, 0);
        if (count == 0)
            parse[In::PARSE_LOT] = 0;
        else
            s->AddrEndNameSearch(g_Modules.m_hAddressDb);
    }
    // Nothing found while a combined search waits: tab 0 takes the plain name search, this tab
    // stays empty.
    if (count == 0 && m_bCombinedPending && !m_bFilterMode)
        m_anCount[0] = PlainNameSearch();
    return count;
}

int CMenuSearchUnity::SearchPointTab()
{
    ISearch* s = UnityTabsEngine();
    const DWORD db = g_Modules.m_hUserData;
    m_Points.clear();
    if (!db)
        return 0;
    SortTab(5);
    s->UserPointListClose(db);
    constexpr int kNearest = 1, kByName = 3;
    if (!s->UserPointSearchName(db, m_szKeyword, m_nSortOrder == 2 ? kByName : kNearest))
        return 0;
    const int count = s->UserPointListCount(db);
    for (int i = 0; i < count; ++i) {
        UserPointRecord point{};
        if (!s->UserPointListGetItem(db, &point))
            break;
        // The copy keeps the record's bytes only: the blocks stay the engine's. (The record is
        // byte-packed: its pointers are cleared as bytes.)
        std::memset(reinterpret_cast<BYTE*>(&point) + offsetof(SearchItemRecord, owned), 0, sizeof point.owned);
        m_Points.push_back(point);
        if (!s->UserPointListNext(db))
            break;
    }
    s->UserPointListClose(db);
    return static_cast<int>(m_Points.size());
}

void CMenuSearchUnity::ReadReference()
{
    m_Ref = LonLat{};
    if (IMapDisplay* d = g_Modules.Display())
        d->GetCursorPos(0, &m_Ref);
}

void CMenuSearchUnity::SortTab(int tab)
{
    ISearch* s = UnityTabsEngine();
    if (!s)
        return;
    const bool byName = m_nSortOrder == 2;
    const LONG lon = m_Ref.lon, lat = m_Ref.lat;
    switch (tab) {
    case 0:
    case 2: {
        const int set = tab == 2 ? 2 : 0;
        if (byName)
            s->PoiSortByNameAt(g_Modules.m_hPoiDb, lon, lat, set);
        else
            s->PoiSortByDistanceAt(g_Modules.m_hPoiDb, lon, lat, set);
        break;
    }
    case 1:
        if (!g_Modules.m_hTelDb)
            break;
        if (byName)
            s->TelSortByNameAt(g_Modules.m_hTelDb, lon, lat);
        else
            s->TelSetPosition(g_Modules.m_hTelDb, lon, lat);
        break;
    case 3:
        if (!g_Modules.m_hAroundDb)
            break;
        if (byName)
            s->AroundSortByNameAt(g_Modules.m_hAroundDb, lon, lat);
        else
            s->AroundSortByDistanceAt(g_Modules.m_hAroundDb, lon, lat);
        break;
    case 5:
        if (g_Modules.m_hUserData)
            s->UserPointSetPosition(g_Modules.m_hUserData, lon, lat);
        break;
    default:
        break;
    }
}

void CMenuSearchUnity::SortResults(int all)
{
    if (!UnityTabsEngine())
        return;
    BeginFrameWait();
    ReadReference();
    if (all) {
        for (int tab : {0, 2, 1, 3})
            SortTab(tab);
        // The points are listed again in the new order.
        if (m_abSearched[5]) {
            m_anCount[5] = SearchPointTab();
            m_anTop[5] = 0;
        }
        RecountTab(m_nCurTab, 1);
    } else {
        SortTab(m_nCurTab);
    }
    EndFrameWait();
}

// ---- Pages ----

void CMenuSearchUnity::ReadOtherPage(int tab)
{
    ISearch* s = UnityTabsEngine();
    std::vector<PlaceRecord>& rows = m_aRows[tab];
    const int top = m_anTop[tab];
    const int want = std::min(kRowsPerPage, m_anCount[tab] - top);
    if (tab == 4)
        m_AddrRows.clear();
    if (!s || want <= 0)
        return;
    switch (tab) {
    case 1: {
        const DWORD tel = g_Modules.m_hTelDb;
        if (!tel || !s->TelSeek(tel, top))
            break;
        const int areaCode = CModules::GetProvinceAreaCode(static_cast<DWORD>(m_nTelProvince));
        while (static_cast<int>(rows.size()) < want) {
            TelRecord record{};
            if (!s->TelGetRecord(tel, &record))
                break;
            PlaceRecord place{};
            if (areaCode > 0)
                u16snprintf(place.szTel, std::size(place.szTel), u"0%d", areaCode);
            FormatTelRecord(&place, &record, 1);
            rows.push_back(place);
            if (!s->TelMoveNext(tel))
                break;
        }
        break;
    }
    case 3: {
        const DWORD around = g_Modules.m_hAroundDb;
        if (!around || !s->AroundSeek(around, top, 0))
            break;
        while (static_cast<int>(rows.size()) < want) {
            PoiSearchRecord record{};
            record.byAddrKind = 2;
            if (!s->AroundGetItem(around, &record, 0))
                break;
            PlaceRecord place{};
            FormatPoiRecord(&place, &record);
            FormatPoiPhone(&place, &record);
            char16_t admin[64] = {};
            g_Modules.GetAddressText(place.dwAddrCode, admin, std::size(admin));
            u16snprintf(place.szAddr, std::size(place.szAddr), u"[%s]", admin);
            rows.push_back(place);
            if (!s->AroundMoveNext(around, 0))
                break;
        }
        break;
    }
    case 4: {
        const DWORD addr = g_Modules.m_hAddressDb;
        if (!addr || !s->AddrSeekNameResult(addr, static_cast<WORD>(top)))
            break;
        while (static_cast<int>(rows.size()) < want) {
            AddressNameRecord record{};
            if (!s->AddrGetNameResult(addr, &record))
                break;
            PlaceRecord place{};
            place.lon = record.lon;
            place.lat = record.lat;
            UnityTabsCopyField(place.szName, std::size(place.szName), record.szName);
            rows.push_back(place);
            m_AddrRows.push_back(record);
            if (!s->AddrNextNameResult(addr))
                break;
        }
        break;
    }
    case 5:
        for (int i = top; i < top + want && i < static_cast<int>(m_Points.size()); ++i) {
            const BYTE* p = m_Points[static_cast<std::size_t>(i)].bytes;
            PlaceRecord place{};
            place.lon = static_cast<LONG>(UnityTabsReadU32(p + kUnityTabsPointLon));
            place.lat = static_cast<LONG>(UnityTabsReadU32(p + kUnityTabsPointLat));
            place.dwDistance = UnityTabsReadU32(p + kPointDistance);
            char16_t name[kUnityTabsPointNameUnits] = {};
            std::memcpy(name, p + kUnityTabsPointName, sizeof name);
            UnityTabsCopyField(place.szName, std::size(place.szName), name);
            FormatPhoneNumber(p, place.szTel, std::size(place.szTel));
            char16_t admin[64] = {};
            g_Modules.GetAddressOfPos(LonLat{place.lon, place.lat}, admin, std::size(admin));
            u16snprintf(place.szAddr, std::size(place.szAddr), u"[%s]", admin);
            rows.push_back(place);
        }
        break;
    default:
        break;
    }
}

void CMenuSearchUnity::RowLook(int tab, const PlaceRecord& place, int row, MugListRowDesc& desc,
                               MugListRowRecord& record) const
{
    desc.imageColumnCount = 1;
    desc.columnImageIsIcon[0] = 0;
    switch (tab) {
    case 1: {
        const BYTE kind = place.byTelRecord;
        desc.columnImage[0] = kind >= '0' && kind <= '2' ? kind - '0' : kOtherTelKind;
        break;
    }
    case 4:
        desc.columnImage[0] = kAddressIcon;
        desc.columnImageIsIcon[0] = 1;
        break;
    case 5: {
        const BYTE* p = m_Points.size() > static_cast<std::size_t>(m_anTop[5] + row)
                            ? m_Points[static_cast<std::size_t>(m_anTop[5] + row)].bytes
                            : nullptr;
        desc.columnImage[0] = p ? std::min<int>(p[kPointIcon], kPointIcons) : kPointIcons;
        desc.columnImageIsIcon[0] = 1;
        if (p && (p[kPointDetailLength] || UnityTabsReadU32(p + kPointSecondSize)))
            record.buttons[1] = kInfoCell;
        break;
    }
    default: {
        const int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                                    (place.dwFlags & 16) ? 1 : 0)
                                     : -1;
        desc.columnImage[0] = icon == -1 ? kAddressIcon : icon;
        desc.columnImageIsIcon[0] = 1;
        const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
        if (tab == 3 && !place.byPlainPoint)
            record.buttons[1] = kInfoCell;
        else if (tab != 3 && !m_bEasyRoute && !(parse && parse[In::PARSE_STATION]))
            RowBadges(place, &record.buttons[1]);
        break;
    }
    }
}

// ---- Hand-over of a row ----

void CMenuSearchUnity::HidePanel(bool hide)
{
    if (!hide)
        return;
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
}

bool CMenuSearchUnity::HandOnRow(int row, bool hidePanel)
{
    DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
    if (!parse || row < 0 || row >= static_cast<int>(rows.size()) || m_nCurTab == 3 || m_nCurTab == 5)
        return false;
    if (parse[In::PARSE_STATION]) {
        m_pInput->m_Around.lon = rows[static_cast<std::size_t>(row)].lon;
        m_pInput->m_Around.lat = rows[static_cast<std::size_t>(row)].lat;
        HidePanel(hidePanel);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_AROUND),
                    reinterpret_cast<LPARAM>(&m_pInput->m_Around));
        return true;
    }
    if (parse[In::PARSE_LOT] && m_nCurTab == 4 && row < static_cast<int>(m_AddrRows.size())) {
        const AddressNameRecord& item = m_AddrRows[static_cast<std::size_t>(row)];
        AddressKeyword& keyword = m_pInput->m_Address;
        UnityTabsCopyField(keyword.szArea, std::size(keyword.szArea), item.szName);
        keyword.dwLevelKey = item.dwLevelKey;
        keyword.dwCode2 = item.dwAreaCode;
        keyword.dwValid = 1;
        HidePanel(hidePanel);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_ADDR),
                    reinterpret_cast<LPARAM>(&keyword));
        return true;
    }
    return false;
}
