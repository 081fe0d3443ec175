// The map screen's own searches: the result rows of a search in the map area or along the route,
// their markers from map level 5 with the hit tests, the count label, the reselection after a
// level change, the place information with its photo, and the clearing operations.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kPlacesMarkerLevel = 5; // markers are drawn and hit from this map level
constexpr int kIconRaise = 25;        // the icon is drawn this far above its point
constexpr int kResultBar = 18;        // the result popup's group
constexpr int kQuickPanel = 15;
// The decoded photo may take at most what a notice picture may (3 MB of pixels).
constexpr std::int64_t kPhotoPixelLimit = 3145728;
// A photo in Korea.gti is never larger than this; a descriptor that says more is refused.
constexpr std::uint32_t kPhotoMaxBytes = 1u << 20;
// The corridor of an along-route search, metres either side of the route.
constexpr DWORD kRouteCorridor = 500;

bool PlacesTrafficModeOff(int mode)
{
    return mode == 99 || mode == 90 || mode == 91;
}

constexpr int kMapKeys = 4; // the keys over the map (the right column and the traffic key)

// True when a key over the map now covers part of box: a marker there would be hidden under it.
bool UnderMapKeys(const RECT& box)
{
    if (g_MugStage.IsGroupVisible(kMapMenu, kMapKeys) != 1)
        return false;
    for (int o = 0;; ++o) {
        MugObject* key = g_MugStage.GetObject(kMapMenu, kMapKeys, o);
        if (!key)
            return false;
        if (g_MugStage.IsObjectVisible(kMapMenu, kMapKeys, o) != 1 || (key->GetFlags() & MUG_FLAG_MASKED))
            continue;
        RECT r{};
        g_MugStage.GetObjectRect(kMapMenu, kMapKeys, o, &r);
        if (r.right - r.left > 1 && box.left < r.right && r.left < box.right && box.top < r.bottom && r.top < box.bottom)
            return true;
    }
}


} // namespace

// ---- Result rows ----

namespace {

// A fresh array of n rows, each zeroed with its source byte 2; null when n is 0 or memory is out.
PoiSearchRecord* NewRows(int n)
{
    if (n <= 0)
        return nullptr;
    auto* rows = new (std::nothrow) PoiSearchRecord[static_cast<std::size_t>(n)];
    if (!rows)
        return nullptr;
    std::memset(static_cast<void*>(rows), 0, sizeof(PoiSearchRecord) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rows[i].byAddrKind = 2;
    return rows;
}

} // namespace

void CMainFrame::SetSearchKind(int kind, const char16_t* title)
{
    m_nSearchKind = kind;
    if (title)
        u16cpy(m_szSearchTitle, std::size(m_szSearchTitle), title);
    if (ISearch* search = g_Modules.Search())
        search->PoiGetById(g_Modules.m_hPoiDb);
}

void CMainFrame::SearchPoisInView()
{
    IMapDisplay* display = g_Modules.Display();
    ISearch* search = g_Modules.Search();
    if (!m_bSearchOnMap || GetMapLevel() < kPlacesMarkerLevel || !display || !search || m_nSearchKind < 0)
        return;
    RECT area{};
    display->GetMapArea(0, &area);
    m_nMarkersDrawn = 0;
    // Reads count rows through a row reader into a fresh array; an array that cannot be had
    // leaves no rows (the drawing and the hit tests index the array for every counted row).
    auto readRows = [this](int count, auto read) {
        delete[] m_pSearchResults;
        m_pSearchResults = NewRows(count);
        m_nSearchCount = m_pSearchResults ? count : 0;
        for (int i = 0; i < m_nSearchCount; ++i)
            read(i, &m_pSearchResults[i]);
    };
    if (m_nSearchKind == 4) {
        g_Modules.OpenAroundSearchData();
        const DWORD db = g_Modules.m_hAroundDb;
        if (search->AroundCountInRect(db, &area) != 0) {
            search->AroundFreeResult(db);
            search->AroundReset(db);
            search->AroundSearchInRect(db, &area, static_cast<int>(m_bSearchKeepLevel));
            readRows(search->AroundSetPageSize(db, 1), [search, db](int i, PoiSearchRecord* row) {
                search->AroundGetItem(db, i, row);
                row->byAddrKind = 2;
                search->AroundMoveNext(db, 1);
            });
        }
    } else {
        DWORD codes[kPoiCodesPerGroup] = {};
        int count = 0;
        if (m_nSearchKind <= 3) {
            // Every non-zero code of the group, whatever its count names (fuel: five of 13).
            BYTE n = 0;
            g_Modules.GetPoiCodeGroup(static_cast<DWORD>(m_nSearchKind), codes, &n);
            count = kPoiCodesPerGroup;
        } else if (m_nSearchKind - 5 < 6) {
            codes[0] = static_cast<DWORD>(g_Profile.GetI32(PS_SEARCHAROUND, 4 * (m_nSearchKind - 5)));
            count = 1;
        }
        const DWORD db = g_Modules.m_hPoiDb;
        if (search->PoiCountInRect(db, &area) != 0) {
            search->PoiResetFilter(db);
            search->PoiClearCategories(db);
            for (int i = 0; i < count; ++i)
                if (codes[i] != 0 && codes[i] != 0xFFFFFFFFu)
                    search->PoiAddCategory(db, codes[i]);
            search->PoiSearchInRect(db, &area);
            readRows(search->PoiGetCount(db, 0), [search, db](int i, PoiSearchRecord* row) {
                search->PoiGetItem(db, i, row);
                row->byAddrKind = 2;
                search->PoiMoveNext(db, 1);
            });
        }
    }
    m_nSearchMode = m_bSearchKeepLevel ? 3 : 0;
    DebugLog(u"{Places} kind %d: %d places in view (%d,%d)-(%d,%d)\n", m_nSearchKind, m_nSearchCount, area.left, area.top,
             area.right, area.bottom);
}

bool CMainFrame::GuidedCarPosition(LonLat* car) const
{
    BYTE block[CRGData::kBlockSize] = {};
    const int index = g_Navi.CurRGIndex();
    if (!car || index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return false;
    const BYTE state = block[CRGData::RG_EVENT_KIND];
    if (state == 9 || state == 11)
        return false;
    std::memcpy(car, block + CRGData::RG_CAR_POS, sizeof *car);
    return true;
}

void CMainFrame::SearchPoisAlongRoute()
{
    ISearch* search = g_Modules.Search();
    if (!search)
        return;
    delete[] m_pSearchResults;
    m_pSearchResults = nullptr;
    m_nSearchCount = 0;
    m_nSearchButton = -1;
    search->PoiCloseResult(g_Modules.m_hPoiDb);
    const int kind = m_nAlongRouteCategory;
    m_nSearchKind = kind == 4 ? 4 : -1;
    BYTE block[CRGData::kBlockSize] = {};
    const int index = g_Navi.CurRGIndex();
    const bool valid = index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
    // A car that guidance reports off the route has no place on it to search from.
    if (valid && block[CRGData::RG_EVENT_KIND] == 11 && block[CRGData::RG_OFF_ROUTE] != 0) {
        DebugLog(u"{Places} along the route refused: the car is off the route\n");
        AskMsgBox(u"차량이 경로상에 존재하지 않습니다.", MSGBOX_BTN_CONFIRM, 0);
        return;
    }
    // The start: the matched car while guidance runs, else the frame's car.
    LonLat from{};
    if (!GuidedCarPosition(&from))
        if (IMapDisplay* display = g_Modules.Display())
            display->GetCarPosition(0, &from);
    const auto* shape = reinterpret_cast<const LonLat*>(g_RP.m_pRouteShape);
    const DWORD points = shape ? static_cast<DWORD>(g_RP.m_nRouteShapeCount) : 0;
    int count = 0;
    if (kind == 4) {
        g_Modules.OpenAroundSearchData();
        const DWORD db = g_Modules.m_hAroundDb;
        search->AroundSearchOnRoute(db, from.lon, from.lat, shape, points, kRouteCorridor);
        search->AroundBegin(db);
        search->AroundReset(db);
        search->AroundSetCategory(db, 0);
        count = search->AroundSetPageSize(db, 0);
    } else {
        DWORD codes[kPoiCodesPerGroup] = {};
        int n = 0;
        if (kind == 0 || kind == 1) {
            // Every non-zero code of the group, whatever its count names (fuel: five of 13).
            BYTE c = 0;
            g_Modules.GetPoiCodeGroup(static_cast<DWORD>(kind), codes, &c);
            n = kPoiCodesPerGroup;
        } else {
            codes[0] = static_cast<DWORD>(kind);
            n = 1;
        }
        const DWORD db = g_Modules.m_hPoiDb;
        search->PoiClearCategories(db);
        for (int i = 0; i < n; ++i)
            if (codes[i] != 0)
                search->PoiAddCategory(db, codes[i]);
        search->PoiSearchOnRoute(db, from.lon, from.lat, shape, points, kRouteCorridor);
        count = search->PoiGetCount(db, 0);
    }
    g_Modules.GetPoiKindName(m_szSearchTitle, kind, std::size(m_szSearchTitle));
    m_pSearchResults = NewRows(count);
    m_nSearchCount = m_pSearchResults ? count : 0;
    for (int i = 0; i < m_nSearchCount; ++i) {
        if (kind == 4) {
            search->AroundGetItem(g_Modules.m_hAroundDb, i, &m_pSearchResults[i]);
            search->AroundMoveNext(g_Modules.m_hAroundDb, 0);
        } else {
            search->PoiGetItem(g_Modules.m_hPoiDb, i, &m_pSearchResults[i]);
            search->PoiMoveNext(g_Modules.m_hPoiDb, 0);
        }
        m_pSearchResults[i].byAddrKind = 2;
    }
    m_nSearchMode = 1;
}

// ---- Markers ----

bool CMainFrame::MarkerBoxHit(int mx, int my, int x, int y)
{
    return std::abs(x - mx) < 22 && std::abs(y + kIconRaise - my) < 26;
}

int CMainFrame::MarkerIconFrame(int kind, DWORD code)
{
    if (kind == 0 || kind == 1) {
        static constexpr struct {
            DWORD codes[3];
            int frame;
        } kBrands[] = {{{50301, 50302, 50321}, 0}, {{50303, 50304, 50325}, 1}, {{50305, 50306, 50323}, 2},
                       {{50307, 50308, 50324}, 3}, {{50309, 50319, 50320}, 4}, {{50340, 50340, 50340}, 5},
                       {{50322, 50322, 50322}, 6}};
        for (const auto& b : kBrands)
            for (DWORD c : b.codes)
                if (c == code)
                    return b.frame;
        return 7;
    }
    if (kind == 4) {
        if ((code / 10000) % 10 == 1)
            return 9;
        switch (code) {
        case 30301: return 10;
        case 40101: return 11;
        case 40103: return 12;
        case 40301: return 13;
        case 40603: case 40605: case 40608: case 40611: case 40612: case 40806: return 14;
        case 40614: return 15;
        case 40707: case 40708: return 16;
        default: return 8;
        }
    }
    return 7;
}

int CMainFrame::DrawSearchMarker(int kind, LONG lon, LONG lat, DWORD category, int tallArea, int row)
{
    IMapDisplay* display = g_Modules.Display();
    const int selected = m_nSearchMode == 1 ? m_nSearchListSel : m_nSearchMarkerSel;
    auto notDrawn = [&] {
        if (row == selected)
            g_MugStage.SetObjectVisible(kMapMenu, 0, 25, FALSE);
        return 0;
    };
    if (m_pCurMenu) {
        g_MugStage.SetObjectVisible(kMapMenu, 0, 25, FALSE);
        const int id = m_pCurMenu->GetMenuId();
        if (id == MENUID_TPEG_OIL || id == MENUID_SEARCH_THEME)
            return 0;
    }
    if (m_nSearchMode == 3 && !m_bSearchMarkersAnyLevel) {
        g_MugStage.SetObjectVisible(kMapMenu, 0, 25, FALSE);
        return 0;
    }
    if (!display)
        return notDrawn();
    const LonLat at{lon, lat};
    POINT pt{};
    if (display->MapToScreen(0, &at, &pt) != 1)
        return notDrawn();
    const int limit = tallArea ? (IsActiveMenuOpen() ? 398 : 480) : 398;
    if (pt.x < 1 || pt.x > 799 || pt.y < 1 || pt.y >= limit)
        return notDrawn();
    // A marker the map keys would cover is neither drawn nor counted: the count says what shows.
    {
        RECT icon{};
        g_MugStage.GetObjectRect(kMapMenu, 0, 1, &icon);
        const int w = icon.right - icon.left, h = icon.bottom - icon.top;
        const RECT box{pt.x - w / 2, pt.y - h / 2 - kIconRaise, pt.x - w / 2 + w, pt.y - h / 2 - kIconRaise + h};
        if (UnderMapKeys(box))
            return notDrawn();
    }
    if (m_nSearchMode == 2 && row == selected)
        g_MugStage.SetObjectVisible(kMapMenu, 0, 25, TRUE);
    IGraphics* g = g_Modules.Graphics();
    HDC hdc = g ? g->GetDrawDC() : nullptr;
    HDC memdc = hdc ? CreateCompatibleDC(hdc) : nullptr;
    auto place = [&](int object) {
        RECT r{};
        g_MugStage.GetObjectRect(kMapMenu, 0, object, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int left = pt.x - w / 2, top = pt.y - h / 2 - kIconRaise;
        g_MugStage.SetObjectRect(kMapMenu, 0, object, left, top, left + w, top + h);
    };
    if (row == selected) {
        place(2);
        if (hdc)
            g_MugStage.DrawObjectEx(hdc, memdc, kMapMenu, 0, 2, 0);
    }
    place(1);
    g_MugStage.SetObjectImageIndex(kMapMenu, 0, 1, static_cast<BYTE>(MarkerIconFrame(kind, category)));
    if (hdc)
        g_MugStage.DrawObjectEx(hdc, memdc, kMapMenu, 0, 1, 0);
    if (memdc)
        DeleteDC(memdc);
    return 1;
}

void CMainFrame::DrawSearchResultMarkers()
{
    m_nMarkersDrawn = 0;
    if (!m_pSearchResults || m_nSearchCount <= 0 || GetMapLevel() < kPlacesMarkerLevel)
        return;
    const int kind = m_nSearchKind != -1 ? m_nSearchKind : m_nAlongRouteCategory;
    g_MugStage.SetObjectVisible(kMapMenu, 0, 1, TRUE);
    g_MugStage.SetObjectVisible(kMapMenu, 0, 2, TRUE);
    for (int i = 0; i < m_nSearchCount; ++i) {
        const PoiSearchRecord& r = m_pSearchResults[i];
        if (DrawSearchMarker(kind, r.lon, r.lat, r.dwCategory, 0, i))
            ++m_nMarkersDrawn;
    }
    g_MugStage.SetObjectVisible(kMapMenu, 0, 1, FALSE);
    g_MugStage.SetObjectVisible(kMapMenu, 0, 2, FALSE);
}

void CMainFrame::UpdateSearchCountText()
{
    if (!m_szSearchTitle[0])
        return;
    char16_t text[32] = {};
    if (m_nSearchMode == 1) {
        if (m_nSearchListSel == -1) {
            u16snprintf(text, std::size(text), u"총 %d건 검색", m_nSearchCount);
            g_MugStage.SetObjectText(kMapMenu, kQuickPanel, 56, text);
        }
        return;
    }
    if (GetMapLevel() >= kPlacesMarkerLevel && m_nSearchMarkerSel == -1 && m_nSearchCount >= 0) {
        u16snprintf(text, std::size(text), u"총 %d건 검색", m_nMarkersDrawn);
        char16_t shown[32] = {};
        g_MugStage.GetObjectText(kMapMenu, kQuickPanel, 9, shown, std::size(shown));
        if (std::u16string(shown) != text)
            DebugLog(u"{Places} %s\n", text);
        g_MugStage.SetObjectText(kMapMenu, kQuickPanel, 9, text);
    }
}

// ---- Hit tests ----

int CMainFrame::IsSearchMarkerHit(int row, int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (display && m_pSearchResults && row >= 0 && row < m_nSearchCount) {
        const LonLat at{m_pSearchResults[row].lon, m_pSearchResults[row].lat};
        POINT pt{};
        if (display->MapToScreen(0, &at, &pt) == 1 && MarkerBoxHit(pt.x, pt.y, x, y))
            return 1;
    }
    ClearSearchMarkers();
    return 0;
}

int CMainFrame::HitSearchMarker(int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || m_bMenuMapView)
        return 0;
    const bool bar = g_MugStage.IsGroupVisible(kMapMenu, kQuickPanel) == 1;
    if (!bar && !IsRtmSelected() && !g_Profile.Byte(PS_SCREEN, 68)) {
        const int mode = m_nTrafficMode;
        if (!(mode == 0 || mode == 2 || mode == 3) || !m_bOilOnMap)
            return 0;
    }
    ClearSearchMarkers();
    if (m_bSearchOnMap ? GetMapLevel() < kPlacesMarkerLevel : !m_bSearchMarkersAnyLevel)
        return 0;
    if (!m_pSearchResults)
        return 0;
    for (int i = 0; i < m_nSearchCount; ++i) {
        const LonLat at{m_pSearchResults[i].lon, m_pSearchResults[i].lat};
        POINT pt{};
        if (display->MapToScreen(0, &at, &pt) == 1 && MarkerBoxHit(pt.x, pt.y, x, y)) {
            m_nSearchMarkerSel = i;
            if (m_nSearchMode == 1)
                m_nSearchListSel = i;
            return 1;
        }
    }
    return 0;
}

// ---- Reselection after a level change ----

void CMainFrame::ReselectSearchResult()
{
    PoiSearchRecord kept{};
    const bool had = m_pSearchResults && m_nSearchMarkerSel >= 0 && m_nSearchMarkerSel < m_nSearchCount;
    if (had)
        kept = m_pSearchResults[m_nSearchMarkerSel];
    ClearSearchMarkers();
    SearchPoisInView();
    if (!had || !m_pSearchResults)
        return;
    for (int i = 0; i < m_nSearchCount; ++i) {
        const PoiSearchRecord& r = m_pSearchResults[i];
        if (r.lon == kept.lon && r.lat == kept.lat && std::memcmp(r.szName, kept.szName, sizeof r.szName) == 0) {
            m_nSearchMarkerSel = i;
            if (!PlacesTrafficModeOff(m_nTrafficMode))
                GetSelectedResultOilPrice();
            UpdateMapMenu(32);
            if (m_nSearchKind == 4)
                LookupPlaceInfo(0);
            return;
        }
    }
}

// ---- Place information ----

void CMainFrame::FreePlacePhoto()
{
    std::free(m_pPlacePhoto);
    m_pPlacePhoto = nullptr;
    m_PlacePhotoHeader = BITMAPINFOHEADER{};
}

int CMainFrame::LookupPlaceInfo(int byCarLink)
{
    ISearch* search = g_Modules.Search();
    ResetSearchRequest(&m_PlaceInfo);
    m_PlacePhotoBlock[0] = PlacePhotoBlock{};
    m_PlacePhotoBlock[1] = PlacePhotoBlock{};
    FreePlacePhoto();
    if (!search)
        return 0;
    const DWORD which = byCarLink == 1 ? m_nCarPlaceId : static_cast<DWORD>(m_nSearchMarkerSel);
    search->GetPlaceInfo(g_Modules.m_hAroundDb, &m_PlaceInfo, which, &m_PlacePhotoBlock[0], &m_PlacePhotoBlock[1],
                         byCarLink);
    if (m_PlaceInfo.flag340 != 0) {
        g_MugStage.SetObjectEnable(kMapMenu, kResultBar, 4, FALSE);
        return 0;
    }
    g_MugStage.SetObjectEnable(kMapMenu, kResultBar, 4, TRUE);
    // The engine's blocks are read as given: an offset and size that reach past Korea.gti or a size
    // beyond any photo read nothing (ReadGtiData checks the range against the file).
    const std::uint32_t size = m_PlacePhotoBlock[0].dwSize;
    if (size == 0 || size > kPhotoMaxBytes || !g_pResImage)
        return 1;
    std::uint8_t* bytes = g_pResImage->ReadGtiData(m_PlacePhotoBlock[1].dwOffset, size, nullptr);
    if (!bytes) {
        DebugLog(u"[place] photo %u+%u not in Korea.gti\n", m_PlacePhotoBlock[1].dwOffset, size);
        return 1;
    }
    m_pPlacePhoto = JpegDecodeDib(bytes, size, &m_PlacePhotoHeader, 24, false, kPhotoPixelLimit);
    std::free(bytes);
    if (!m_pPlacePhoto)
        m_PlacePhotoHeader = BITMAPINFOHEADER{};
    return 1;
}

void CMainFrame::GetPlaceInfo(PlaceInfoRecord* out, char16_t* caption, std::size_t captionUnits,
                              PlacePhotoBlock* first, PlacePhotoBlock* second)
{
    if (!out)
        return;
    u16ncpy(out->text0, 64, m_PlaceInfo.text0, 64);
    u16ncpy(out->text128, 64, m_PlaceInfo.text128, 64);
    std::memcpy(out->block256, m_PlaceInfo.block256, 30 * sizeof(char16_t));
    out->field316 = m_PlaceInfo.field316;
    out->field320 = m_PlaceInfo.field320;
    out->field324 = m_PlaceInfo.field324;
    out->field328 = m_PlaceInfo.field328;
    out->field332 = m_PlaceInfo.field332;
    out->limit336 = m_PlaceInfo.limit336;
    std::uint8_t* source = nullptr;
    std::memcpy(&source, &m_PlaceInfo.buffer, sizeof source);
    if (caption && captionUnits > 0) {
        caption[0] = 0;
        if (source) {
            // The caption is read within the record's own buffer and cut to the caller's room.
            const auto* text = reinterpret_cast<const char16_t*>(source);
            u16ncpy(caption, captionUnits, text, SEARCH_REQUEST_BUFFER_BYTES / sizeof(char16_t));
        }
    }
    if (first)
        *first = m_PlacePhotoBlock[0];
    if (second)
        *second = m_PlacePhotoBlock[1];
}

// The theme screen's form: the two photo blocks as entries 0 and 1 of the size and offset tables.
void CMainFrame::GetPlaceInfo(PlaceInfoRecord* out, DWORD sizes[4], DWORD offsets[4])
{
    PlacePhotoBlock blocks[2]{};
    GetPlaceInfo(out, nullptr, 0, &blocks[0], &blocks[1]);
    for (int k = 0; k < 4; ++k) {
        if (sizes)
            sizes[k] = k < 2 ? blocks[k].dwSize : 0;
        if (offsets)
            offsets[k] = k < 2 ? blocks[k].dwOffset : 0;
    }
}

// ---- Leader line and nearest facility rows ----

void CMainFrame::DrawLeaderLine(int x, int y)
{
    IGraphics* g = g_Modules.Graphics();
    IMapDisplay* display = g_Modules.Display();
    if (!g || !display || GetMapLevel() < 6)
        return;
    POINT from{};
    if (m_nSearchMarkerSel == -1 && m_nSearchListSel == -1) {
        RtmRecord rtm{};
        if (!GetSearchRtmRecord(&rtm))
            return;
        const LonLat at{rtm.lon, rtm.lat};
        if (display->MapToScreen(0, &at, &from) != 1)
            return;
        from.y -= kIconRaise;
    } else {
        RECT r{};
        g_MugStage.GetObjectRect(kMapMenu, 0, 2, &r);
        from = POINT{r.left, r.top};
    }
    g->SetDrawColor(0.73f, 0.73f, 0.73f, 1.0f);
    const GPoint16 line[2] = {{static_cast<std::int16_t>(from.x), static_cast<std::int16_t>(from.y)},
                              {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}};
    g->DrawLines(line, 2);
}

void CMainFrame::FormatRowPhone(const PoiSearchRecord& row, char16_t* out, std::size_t units)
{
    if (!out || units == 0)
        return;
    out[0] = 0;
    const unsigned exchange = row.wTelExchange & 0x3FFF;
    if (row.wTelArea == 0xFFFF) {
        if (exchange != 0)
            u16snprintf(out, units, u"%d-%04d", exchange, row.wTelLine);
    } else if (row.wTelArea != 0) {
        const bool four = (row.wTelExchange >> 14) == 3;
        u16snprintf(out, units, four ? u"0%d-%04d-%04d" : u"0%d-%03d-%04d", row.wTelArea, exchange, row.wTelLine);
    }
}

int CMainFrame::FillNearestFacilityRows(LONG lon, LONG lat, DWORD radius, DWORD category, int first)
{
    ISearch* search = g_Modules.Search();
    if (!search)
        return 0;
    const DWORD db = g_Modules.m_hPoiDb;
    search->PoiClearCategories(db);
    search->PoiAddCategory(db, category);
    const int found = search->PoiSearchAround(db, lon, lat, radius & 0xFFFF, 1, 1);
    for (int n = 0; n < found && n < 2; ++n) {
        PoiSearchRecord row{};
        search->PoiGetItem(db, n, &row);
        search->PoiMoveNext(db, 0);
        if (m_pNearbyResults && first + n < 6)
            std::memcpy(m_pNearbyResults + static_cast<std::size_t>(first + n) * sizeof row, &row, sizeof row);
        char16_t name[33] = {};
        u16ncpy(name, std::size(name), row.szName, 32);
        char16_t phone[24] = {};
        FormatRowPhone(row, phone, std::size(phone));
        char16_t text[96] = {};
        if (row.dwDistance >= 1000)
            u16snprintf(text, std::size(text), u"  %s\n  [%.2fkm] %s", name, row.dwDistance / 1000.0, phone);
        else
            u16snprintf(text, std::size(text), u"  %s\n  [%dm] %s", name, static_cast<int>(row.dwDistance), phone);
        g_MugStage.SetObjectText(kMapMenu, 28, first + 2 + n, text);
    }
    return found;
}

// ---- Clearing ----

void CMainFrame::ClearSearchMarkers()
{
    g_MugStage.SetObjectRangeVisible(kMapMenu, kResultBar, 0, 46, FALSE);
    g_MugStage.SetObjectVisible(kMapMenu, 0, 25, FALSE);
    m_nSearchMarkerSel = -1;
    FreePlacePhoto();
    if (!PlacesTrafficModeOff(m_nTrafficMode)) {
        m_SelectedOil = SelectedOilState{};
        m_bOilShown = 0;
    }
}

void CMainFrame::ClearSearchResultList()
{
    m_nSearchCount = 0;
    m_nSearchListSel = -1;
    m_nSearchMode = -1;
    m_nSearchButton = -1;
    g_MugStage.SetObjectText(kMapMenu, kQuickPanel, 56, u"");
    if (!PlacesTrafficModeOff(m_nTrafficMode)) {
        m_SelectedOil = SelectedOilState{};
        m_bOilShown = 0;
        for (int k = 0; k < 5; ++k)
            m_anCheapestOil[k] = m_anCheapestOilAll[k] = -1;
    }
    delete[] m_pSearchResults;
    m_pSearchResults = nullptr;
    if (ISearch* search = g_Modules.Search())
        search->PoiCloseResult(g_Modules.m_hPoiDb);
    g_Modules.OpenAroundSearchData();
    m_szSearchTitle[0] = 0;
}

void CMainFrame::ResetSearchState()
{
    m_nSearchKind = -1;
    m_nSearchCount = 0;
    m_nSearchMode = -1;
    m_bSearchKeepLevel = 0;
    m_nSearchListSel = -1;
    g_MugStage.SetObjectText(kMapMenu, kQuickPanel, 9, u"");
    if (m_nTrafficMode != 99)
        for (int k = 0; k < 5; ++k)
            m_anCheapestOil[k] = m_anCheapestOilAll[k] = -1;
    delete[] m_pSearchResults;
    m_pSearchResults = nullptr;
    if (ISearch* search = g_Modules.Search()) {
        search->PoiGetById(g_Modules.m_hPoiDb);
        search->AroundGetById(g_Modules.m_hAroundDb);
        search->PoiResetFilter(g_Modules.m_hPoiDb);
    }
    ClearSearchMarkers();
    m_szSearchTitle[0] = 0;
}
