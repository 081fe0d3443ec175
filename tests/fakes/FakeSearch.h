#pragma once
// A recording fake of the search engine (ISearch): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/ISearch.h"

#include <cstring>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeSearch : public ISearch, public FakeEngine {
public:
    FakeSearch() : FakeEngine("Ms") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD OpenPoiDb(const char16_t* path) override { return Call<DWORD>("OpenPoiDb", 101, path); }
    void ClosePoiDb(DWORD db) override { Call("ClosePoiDb", 0, db); }
    int PoiOpenKeywordIndex(DWORD db, const char16_t* path) override {
        return Call<int>("PoiOpenKeywordIndex", 1, db, path);
    }
    DWORD PoiGetDataVersion(DWORD db) override { return Call<DWORD>("PoiGetDataVersion", 0, db); }
    // The name every category answers with (copied whole, as an engine that fills the buffer may).
    std::u16string categoryName;
    int PoiGetCategoryName(DWORD db, PoiCategoryRecord* record, DWORD capacity, DWORD category) override {
        if (record && !categoryName.empty())
            for (std::size_t i = 0; i < capacity && i < categoryName.size(); ++i)
                record->szName[i] = categoryName[i];
        return Call<int>("PoiGetCategoryName", 0, db, record, capacity, category);
    }
    void PoiClearCategories(DWORD db) override { Call("PoiClearCategories", 0, db); }
    void PoiAddCategory(DWORD db, DWORD category) override { Call("PoiAddCategory", 0, db, category); }
    int PoiSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page) override {
        return Call<int>("PoiSearchAround", 0, db, lon, lat, radius, sortByDistance, page);
    }
    // The rows every search answers with (PoiGetItem, AroundGetItem and the route items copy them).
    std::vector<PoiSearchRecord> rows;
    int Row(int index, PoiSearchRecord* row) const
    {
        if (!row || index < 0 || index >= static_cast<int>(rows.size()))
            return 0;
        *row = rows[static_cast<std::size_t>(index)];
        return 1;
    }
    int PoiGetItem(DWORD db, int index, PoiSearchRecord* row) override {
        const int r = Call<int>("PoiGetItem", 1, db, index, row);
        Row(index, row);
        return r;
    }
    // The cursor over rows: the seeks put it, the moves step it, the cursor reads copy its row
    // (defaults: 1 while it is on a row).
    int cursorRow = 0;
    bool OnRow() const { return cursorRow >= 0 && cursorRow < static_cast<int>(rows.size()); }
    int PoiSeek(DWORD db, int index, int set) override {
        cursorRow = index;
        return Call<int>("PoiSeek", OnRow() ? 1 : 0, db, index, set);
    }
    int PoiGetItem(DWORD db, PoiSearchRecord* record, int set) override {
        const int r = Call<int>("PoiGetItem", OnRow() ? 1 : 0, db, record, set);
        Row(cursorRow, record);
        return r;
    }
    DWORD OpenAddressDb(const char16_t* path) override { return Call<DWORD>("OpenAddressDb", 102, path); }
    void CloseAddressDb(DWORD db) override { Call("CloseAddressDb", 0, db); }
    // The names of administrative codes the address database knows (none unless a test gives them).
    std::map<DWORD, std::u16string> adminNames;
    int AddrGetNameByPos(DWORD db, AddressTextRecord* record, DWORD adminCode, int reserved) override {
        const auto named = adminNames.find(adminCode);
        if (named != adminNames.end())
            std::copy_n(named->second.c_str(), std::min<std::size_t>(named->second.size() + 1, 63), record->szText);
        return Call<int>("AddrGetNameByPos", named != adminNames.end() ? 1 : 0, db, record, adminCode, reserved);
    }
    void CloseAddressIndexDb(DWORD db) override { Call("CloseAddressIndexDb", 0, db); }
    void CloseAdminHistoryDb(DWORD db) override { Call("CloseAdminHistoryDb", 0, db); }
    void CloseRoadAddressDb(DWORD db) override { Call("CloseRoadAddressDb", 0, db); }
    void CloseRoadAddressIndexDb(DWORD db) override { Call("CloseRoadAddressIndexDb", 0, db); }
    DWORD OpenUserPointDb(const char16_t* folder) override { return Call<DWORD>("OpenUserPointDb", 103, folder); }
    void CloseUserPointDb(DWORD db) override { Call("CloseUserPointDb", 0, db); }
    DWORD OpenRecentDb(const char16_t* path) override { return Call<DWORD>("OpenRecentDb", 104, path); }
    void CloseRecentDb(DWORD db) override { Call("CloseRecentDb", 0, db); }
    int RecentAdd(DWORD db, const char16_t* phone, LONG lon, LONG lat, DWORD category, DWORD adminCode, BYTE kind,
                  const char16_t* name, DWORD seconds, DWORD flags) override {
        return Call<int>("RecentAdd", 0, db, phone, lon, lat, category, adminCode, kind, name, seconds, flags);
    }
    void CloseTelDb(DWORD db) override { Call("CloseTelDb", 0, db); }
    void TelSetCategory(DWORD db, BYTE region) override { Call("TelSetCategory", 0, db, region); }
    void CloseInputHistoryDb(DWORD db) override { Call("CloseInputHistoryDb", 0, db); }
    DWORD OpenAroundDb(const char16_t* path) override { return Call<DWORD>("OpenAroundDb", 105, path); }
    void CloseAroundDb(DWORD db) override { Call("CloseAroundDb", 0, db); }
    void AroundCameraOp(DWORD db, void* items) override { Call("AroundCameraOp", 0, db, items); }
    DWORD OpenThemeDb(const char16_t* path, DWORD poiDb) override {
        return Call<DWORD>("OpenThemeDb", 106, path, poiDb);
    }
    void CloseThemeDb(DWORD db) override { Call("CloseThemeDb", 0, db); }
    void CloseTpegPoiDb(DWORD db) override { Call("CloseTpegPoiDb", 0, db); }
    void CloseUserTpegPoiDb(DWORD db) override { Call("CloseUserTpegPoiDb", 0, db); }
    void CloseOilPriceDb(DWORD db) override { Call("CloseOilPriceDb", 0, db); }

    // User points the list operations read (group name, record); UserPointAdd appends when it
    // answers non-zero.
    struct UserPoint {
        std::u16string group;
        SearchItemRecord item;
    };
    std::vector<UserPoint> userPoints;
    std::vector<SearchItemRecord> userList; // the open list
    std::size_t userAt = 0;
    int UserPointOpenList(DWORD db, int group) override {
        userList.clear();
        userAt = 0;
        for (const UserPoint& p : userPoints)
            userList.push_back(p.item);
        for (const Point& p : points) {
            SearchItemRecord item{};
            std::memcpy(&item.bytes[4], &p.lon, 4);
            std::memcpy(&item.bytes[8], &p.lat, 4);
            item.bytes[12] = p.kind;
            std::memcpy(&item.bytes[44], p.name.data(), std::min<std::size_t>(p.name.size(), 32) * 2);
            userList.push_back(item);
        }
        return Call<int>("UserPointOpenList", static_cast<int>(userList.size()), db, group);
    }
    int UserPointOpenSpecial(DWORD db, const char16_t* groupName, int open, int kind) override {
        userList.clear();
        userAt = 0;
        for (const UserPoint& p : userPoints)
            if (groupName && p.group == groupName)
                userList.push_back(p.item);
        return Call<int>("UserPointOpenSpecial", 1, db, groupName, open, kind);
    }
    int UserPointListCount(DWORD db) override {
        Call("UserPointListCount", 0, db);
        return static_cast<int>(userList.size());
    }
    int UserPointListGetItem(DWORD db, SearchItemRecord* item) override {
        Call("UserPointListGetItem", 0, db, item);
        if (!item || userAt >= userList.size())
            return 0;
        std::memcpy(item->bytes, userList[userAt].bytes, sizeof item->bytes);
        return 1;
    }
    int UserPointListNext(DWORD db) override {
        Call("UserPointListNext", 0, db);
        return ++userAt < userList.size() ? 1 : 0;
    }
    void UserPointListClose(DWORD db) override {
        Call("UserPointListClose", 0, db);
        userList.clear();
    }
    int UserPointAdd(DWORD db, const char16_t* groupName, const SearchItemRecord* item) override {
        const int r = Call<int>("UserPointAdd", 1, db, groupName, item);
        if (r && item) {
            UserPoint p{groupName ? groupName : u"", {}};
            std::memcpy(p.item.bytes, item->bytes, sizeof p.item.bytes);
            userPoints.push_back(p);
        }
        return r;
    }
    // A move answers its scripted id (default 1) and, when non-zero, holds the point in its new
    // group only.
    DWORD UserPointMovePoint(DWORD db, const char16_t* fromGroup, DWORD id, const char16_t* toGroup,
                             const SearchItemRecord* item) override {
        const DWORD r = Call<DWORD>("UserPointMovePoint", 1, db, fromGroup, id, toGroup, item);
        if (r && item) {
            std::erase_if(userPoints, [&](const UserPoint& q) {
                DWORD held = 0;
                std::memcpy(&held, q.item.bytes, 4);
                return fromGroup && q.group == fromGroup && held == id;
            });
            UserPoint p{toGroup ? toGroup : u"", {}};
            std::memcpy(p.item.bytes, item->bytes, sizeof p.item.bytes);
            userPoints.push_back(p);
        }
        return r;
    }
    // Group operations answer their scripted results (default 1) and change nothing held.
    int UserPointAddGroup(DWORD db, const char16_t* name) override { return Call<int>("UserPointAddGroup", 1, db, name); }
    int UserPointRenameGroup(DWORD db, const char16_t* oldName, const char16_t* newName) override {
        return Call<int>("UserPointRenameGroup", 1, db, oldName, newName);
    }
    int UserPointDeleteGroup(DWORD db, const char16_t* name) override {
        return Call<int>("UserPointDeleteGroup", 1, db, name);
    }
    // The open list: the held points of a group, or those of "기본" with a special symbol.
    template <class Wanted>
    void ListWhere(Wanted wanted) {
        userList.clear();
        userAt = 0;
        for (const UserPoint& p : userPoints)
            if (wanted(p))
                userList.push_back(p.item);
    }
    int UserPointOpenGroup(DWORD db, const char16_t* groupName, int open) override {
        ListWhere([&](const UserPoint& p) { return groupName && p.group == groupName; });
        return Call<int>("UserPointOpenGroup", 1, db, groupName, open);
    }
    int UserPointOpenListByKind(DWORD db, int symbol, int open) override {
        ListWhere([&](const UserPoint& p) { return p.group == u"기본" && p.item.bytes[12] == symbol; });
        return Call<int>("UserPointOpenListByKind", 1, db, symbol, open);
    }
    // Updates the held point of the group and id (its bytes from offset 4) when it answers 1.
    int UserPointUpdatePoint(DWORD db, const char16_t* groupName, DWORD id, const SearchItemRecord* item) override {
        const int r = Call<int>("UserPointUpdatePoint", 1, db, groupName, id, item);
        for (UserPoint& p : userPoints)
            if (r && item && groupName && p.group == groupName && std::memcmp(p.item.bytes, &id, 4) == 0)
                std::memcpy(p.item.bytes + 4, item->bytes + 4, sizeof p.item.bytes - 4);
        return r;
    }
    int UserPointDeletePoint(DWORD db, const char16_t* groupName, DWORD id) override {
        return Call<int>("UserPointDeletePoint", 1, db, groupName, id);
    }
    int UserPointSaveGroup(DWORD db, const char16_t* groupName) override {
        return Call<int>("UserPointSaveGroup", 1, db, groupName);
    }
    void UserPointCloseGroup(DWORD db, const char16_t* groupName) override {
        Call("UserPointCloseGroup", 0, db, groupName);
    }
    // Fills the item's allocated buffers with the byte 'x' (the memo with 'x' units, terminated).
    int UserPointLoadExtras(DWORD db, const char16_t* groupName, SearchItemRecord* item) override {
        const int r = Call<int>("UserPointLoadExtras", 1, db, groupName, item);
        if (r && item) {
            if (auto* memo = static_cast<char16_t*>(GetSearchItemBuffer(item, 0))) {
                std::fill(memo, memo + item->bytes[35], u'x');
                memo[item->bytes[35]] = 0;
            }
        }
        return r;
    }
    DWORD OpenTelDb(const char16_t* path) override { return Call<DWORD>("OpenTelDb", 111, path); }
    DWORD OpenAddressIndexDb(const char16_t* path) override { return Call<DWORD>("OpenAddressIndexDb", 112, path); }
    DWORD OpenAdminHistoryDb(const char16_t* path) override { return Call<DWORD>("OpenAdminHistoryDb", 113, path); }
    DWORD OpenInputHistoryDb(const char16_t* path) override { return Call<DWORD>("OpenInputHistoryDb", 114, path); }
    DWORD OpenRoadAddressDb(const char16_t* path) override { return Call<DWORD>("OpenRoadAddressDb", 115, path); }
    DWORD OpenRoadAddressIndexDb(const char16_t* path) override {
        return Call<DWORD>("OpenRoadAddressIndexDb", 116, path);
    }
    DWORD OpenTpegPoiDb(const char16_t* path, DWORD tpegOpen) override {
        return Call<DWORD>("OpenTpegPoiDb", 117, path, tpegOpen);
    }
    DWORD OpenUserTpegPoiDb(const char16_t* path) override { return Call<DWORD>("OpenUserTpegPoiDb", 118, path); }

    int Count() const { return static_cast<int>(rows.size()); }
    int PoiCountInRect(DWORD db, const RECT* area) override { return Call<int>("PoiCountInRect", Count(), db, area); }
    void PoiResetFilter(DWORD db) override { Call("PoiResetFilter", 0, db); }
    int PoiSearchInRect(DWORD db, const RECT* area) override { return Call<int>("PoiSearchInRect", Count(), db, area); }
    int PoiSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) override {
        return Call<int>("PoiSearchOnRoute", Count(), db, lon, lat, shape, count, width);
    }
    int PoiGetCount(DWORD db, int page) override { return Call<int>("PoiGetCount", Count(), db, page); }
    int PoiMoveNext(DWORD db, int set) override {
        ++cursorRow;
        return Call<int>("PoiMoveNext", OnRow() ? 1 : 0, db, set);
    }
    void PoiCloseResult(DWORD db) override { Call("PoiCloseResult", 0, db); }
    void PoiGetById(DWORD db) override { Call("PoiGetById", 0, db); }
    int PoiGetRouteItem(DWORD db, int index, PoiSearchRecord* row) override {
        Row(index, row);
        return Call<int>("PoiGetRouteItem", 1, db, index, row);
    }
    int AroundCountInRect(DWORD db, const RECT* area) override {
        return Call<int>("AroundCountInRect", Count(), db, area);
    }
    void AroundFreeResult(DWORD db) override { Call("AroundFreeResult", 0, db); }
    void AroundReset(DWORD db) override { Call("AroundReset", 0, db); }
    int AroundSearchInRect(DWORD db, const RECT* area, int keepLevel) override {
        return Call<int>("AroundSearchInRect", Count(), db, area, keepLevel);
    }
    int AroundSearchOnRoute(DWORD db, LONG lon, LONG lat, const LonLat* shape, DWORD count, DWORD width) override {
        return Call<int>("AroundSearchOnRoute", Count(), db, lon, lat, shape, count, width);
    }
    void AroundBegin(DWORD db) override { Call("AroundBegin", 0, db); }
    void AroundSetCategory(DWORD db, DWORD category) override { Call("AroundSetCategory", 0, db, category); }
    int AroundSetPageSize(DWORD db, int page) override { return Call<int>("AroundSetPageSize", Count(), db, page); }
    int AroundGetItem(DWORD db, int index, PoiSearchRecord* row) override {
        Row(index, row);
        return Call<int>("AroundGetItem", 1, db, index, row);
    }
    int AroundGetItem(DWORD db, PoiSearchRecord* record, int set) override {
        const int r = Call<int>("AroundGetItem", OnRow() ? 1 : 0, db, record, set);
        Row(cursorRow, record);
        return r;
    }
    int AroundMoveNext(DWORD db, int set) override {
        ++cursorRow;
        return Call<int>("AroundMoveNext", OnRow() ? 1 : 0, db, set);
    }
    void AroundGetById(DWORD db) override { Call("AroundGetById", 0, db); }
    int AroundGetRouteItem(DWORD db, int index, PoiSearchRecord* row) override {
        Row(index, row);
        return Call<int>("AroundGetRouteItem", 1, db, index, row);
    }
    int AroundSearch(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page, int kind) override {
        return Call<int>("AroundSearch", 0, db, lon, lat, radius, sortByDistance, page, kind);
    }
    int AroundSeek(DWORD db, int index, int page) override {
        cursorRow = index;
        return Call<int>("AroundSeek", 1, db, index, page);
    }
    // What AroundFindCamera writes into the entry.
    PartnerEntryRecord partner{};
    int AroundFindCamera(DWORD db, PartnerEntryRecord* entry, const char16_t* path, DWORD placeId) override {
        if (entry)
            *entry = partner;
        return Call<int>("AroundFindCamera", 0, db, entry, path, placeId);
    }
    // What GetPlaceInfo writes (the record's texts and flags, and the two blocks).
    std::function<void(PlaceInfoRecord*, PlacePhotoBlock*, PlacePhotoBlock*)> placeInfo;
    int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, PlacePhotoBlock* first, PlacePhotoBlock* second,
                     int byPlaceId) override {
        if (placeInfo)
            placeInfo(record, first, second);
        return Call<int>("GetPlaceInfo", 1, db, record, rowOrId, first, second, byPlaceId);
    }
    // What the four-photo GetPlaceInfo writes: the record, and the photo sizes and offsets
    // (copied into the caller's tables when both are given).
    std::function<void(PlaceInfoRecord*)> placeInfo4;
    std::array<DWORD, 4> photoSizes{};
    std::array<DWORD, 4> photoOffsets{};
    int GetPlaceInfo(DWORD db, PlaceInfoRecord* record, DWORD rowOrId, DWORD sizes[4], DWORD offsets[4],
                     int byPlaceId) override {
        if (placeInfo4)
            placeInfo4(record);
        if (sizes)
            std::copy(photoSizes.begin(), photoSizes.end(), sizes);
        if (offsets)
            std::copy(photoOffsets.begin(), photoOffsets.end(), offsets);
        return Call<int>("GetPlaceInfo4", 1, db, record, rowOrId, sizes, offsets, byPlaceId);
    }
    DWORD OpenOilPriceDb(const char16_t* path, int mode) override { return Call<DWORD>("OpenOilPriceDb", 107, path, mode); }
    // Station keys by row (SearchAlongRoute), the station record and the cheapest rows answered.
    std::vector<DWORD> stationKeys;
    OilStationRecord station{};
    int cheapest[kOilKinds] = {-1, -1, -1, -1, -1};
    int SearchAlongRoute(DWORD db, DWORD* stations, int kind, const PoiSearchRecord* rowsIn, int count) override {
        for (int i = 0; stations && i < count; ++i)
            stations[i] = i < static_cast<int>(stationKeys.size()) ? stationKeys[static_cast<std::size_t>(i)] : 0;
        return Call<int>("SearchAlongRoute", 1, db, stations, kind, rowsIn, count);
    }
    int OilSearchAlongRoute(DWORD oilDb, OilStationRecord* record, LONG lon, LONG lat, const DWORD* stations,
                            int count) override {
        const int r = Call<int>("OilSearchAlongRoute", 1, oilDb, record, lon, lat, stations, count);
        if (r && record)
            *record = station;
        return r;
    }
    int OilGetRouteItem(DWORD oilDb, int out[kOilKinds], const DWORD* codes, int codeCount, const DWORD* stations,
                        int count) override {
        if (out)
            std::memcpy(out, cheapest, sizeof cheapest);
        return Call<int>("OilGetRouteItem", 1, oilDb, out, codes, codeCount, stations, count);
    }
    // ---- Unified keyword search ----
    int PoiMatchCategoryName(DWORD db, const char16_t* text) override {
        return Call<int>("PoiMatchCategoryName", -1, db, text);
    }
    int PoiSearchKeyword(DWORD db, int set, const char16_t* keyword, signed char below) override {
        return Call<int>("PoiSearchKeyword", 0, db, set, keyword, static_cast<int>(below));
    }
    DWORD PoiGetState(DWORD db) override { return Call<DWORD>("PoiGetState", 0, db); }
    // The replacement keyword PoiGetAltKeyword answers (cut to the capacity).
    std::u16string altKeyword;
    int PoiGetAltKeyword(DWORD db, const char16_t* keyword, char16_t* out, DWORD capacity) override {
        if (out && capacity)
            u16cpy(out, capacity, altKeyword.c_str());
        Call("PoiGetAltKeyword", 0, db, keyword, out, capacity);
        return static_cast<int>(altKeyword.size());
    }
    void PoiCancelSearch(DWORD db) override { Call("PoiCancelSearch", 0, db); }
    void PoiEndSearch(DWORD db) override { Call("PoiEndSearch", 0, db); }
    int PoiUnitySearch(DWORD db, int alternative, const char16_t* keyword) override {
        return Call<int>("PoiUnitySearch", static_cast<int>(rows.size()), db, alternative, keyword);
    }
    int PoiUnityGetCount(DWORD db, const char16_t* keyword) override {
        return Call<int>("PoiUnityGetCount", 0, db, keyword);
    }
    int PoiUnityGetTotal(DWORD db, const char16_t* keyword) override {
        return Call<int>("PoiUnityGetTotal", 0, db, keyword);
    }
    void PoiSortByNameAt(DWORD db, LONG lon, LONG lat, int set) override { Call("PoiSortByNameAt", 0, db, lon, lat, set); }
    void PoiSortByDistanceAt(DWORD db, LONG lon, LONG lat, int set) override {
        Call("PoiSortByDistanceAt", 0, db, lon, lat, set);
    }
    int TelSearchKeyword(DWORD db, const char16_t* keyword) override { return Call<int>("TelSearchKeyword", 0, db, keyword); }
    // When set, the telephone counts answer (and fill the next-key bytes of the scratch record)
    // through it; a scripted result still wins.
    std::function<int(const char16_t* local, char16_t* scratch)> telCounter;
    int TelCountShortNumber(DWORD db, const char16_t* local, char16_t* scratch) override {
        return Call<int>("TelCountShortNumber", telCounter ? telCounter(local, scratch) : 0, db, local, scratch);
    }
    int TelCountNumber(DWORD db, const char16_t* local, char16_t* scratch) override {
        return Call<int>("TelCountNumber", telCounter ? telCounter(local, scratch) : 0, db, local, scratch);
    }
    // The input history the cursor reads (newest first).
    std::vector<std::u16string> history;
    std::size_t historyAt = 0;
    int InputHistoryAdd(DWORD db, int r1, int r2, const char16_t* keyword, int found, DWORD seconds) override {
        return Call<int>("InputHistoryAdd", 1, db, r1, r2, keyword, found, seconds);
    }
    void InputHistoryMoveFirst(DWORD db) override {
        historyAt = 0;
        Call("InputHistoryMoveFirst", 0, db);
    }
    int InputHistoryGetCount(DWORD db) override {
        return Call<int>("InputHistoryGetCount", static_cast<int>(history.size()), db);
    }
    int InputHistoryGetItem(DWORD db, InputHistoryEntry* entry) override {
        const bool on = historyAt < history.size();
        if (on && entry)
            u16cpy(entry->szKeyword, std::size(entry->szKeyword), history[historyAt].c_str());
        return Call<int>("InputHistoryGetItem", on ? 1 : 0, db, entry);
    }
    int InputHistoryMoveNext(DWORD db) override {
        ++historyAt;
        return Call<int>("InputHistoryMoveNext", historyAt < history.size() ? 1 : 0, db);
    }
    int InputHistoryDelete(DWORD db, int index) override {
        if (index >= 0 && index < static_cast<int>(history.size()))
            history.erase(history.begin() + index);
        return Call<int>("InputHistoryDelete", 1, db, index);
    }
    int InputHistoryClear(DWORD db) override {
        history.clear();
        return Call<int>("InputHistoryClear", 1, db);
    }
    // ---- Address search: one scripted level, number result and name result serve both schemes;
    // calls are recorded under their scheme's names ----
    std::vector<AdminLevelRecord> levelItems;
    std::size_t levelAt = 0;
    DWORD levelKey = 0;
    int enterResult = 1; // EnterByIndex / EnterByNumber
    std::vector<AddressNumberRecord> numberRows;
    std::size_t numberAt = 0;
    BYTE numberStatus = ADDR_STATUS_EXACT;
    // Called at each number search (what the caller's state is then).
    std::function<void()> onNumberSearch;
    int openIndexResult = 1;
    std::vector<AddressNameRecord> nameRows;
    std::size_t nameAt = 0;
    std::vector<AddressHistoryRecord> adminHistory;
    std::size_t adminHistoryAt = 0;

    int AddrGoRoot(DWORD db) override { return Walk("AddrGoRoot", db); }
    int AddrEnterByIndex(DWORD db, WORD index) override { return Call<int>("AddrEnterByIndex", enterResult, db, index); }
    int AddrEnterByNumber(DWORD db, DWORD number) override { return Call<int>("AddrEnterByNumber", enterResult, db, number); }
    int AddrGoUp(DWORD db) override { return Walk("AddrGoUp", db); }
    int AddrSetInitialFilter(DWORD db, BYTE initial) override { return Filter("AddrSetInitialFilter", db, initial); }
    DWORD AddrGetLevelCount(DWORD db) override { return Call<DWORD>("AddrGetLevelCount", LevelCount(), db); }
    int AddrReadItem(DWORD db, AdminLevelRecord* record) override { return ReadLevel("AddrReadItem", db, record); }
    int AddrMoveNext(DWORD db) override { return NextLevel("AddrMoveNext", db); }
    int AddrSeekItem(DWORD db, WORD index) override { return SeekLevel("AddrSeekItem", db, index); }
    int AddrMoveFirst(DWORD db) override { return SeekLevel("AddrMoveFirst", db, 0); }
    int AddrGetInitialTable(DWORD db, DWORD* table) override { return Initials("AddrGetInitialTable", db, table); }
    DWORD AddrGetLevelKey(DWORD db) override { return Call<DWORD>("AddrGetLevelKey", levelKey, db); }
    int AddrOpenIndexFile(DWORD db, DWORD file) override { return Call<int>("AddrOpenIndexFile", openIndexResult, db, file); }
    int AddrSearchNumber(DWORD db, DWORD key, int kind, WORD main, WORD sub, BYTE* status) override {
        return Number("AddrSearchNumber", db, key, kind, main, sub, status);
    }
    int AddrGetNumberResult(DWORD db, AddressNumberRecord* r) override { return GetNumber("AddrGetNumberResult", db, r); }
    int AddrNextNumberResult(DWORD db) override { return Step("AddrNextNumberResult", db, numberAt, numberRows.size()); }
    int AddrSeekNumberResult(DWORD db, WORD index) override {
        return Seek("AddrSeekNumberResult", db, numberAt, numberRows.size(), index);
    }
    void AddrEndNumberSearch(DWORD db) override { Call("AddrEndNumberSearch", 0, db); }
    int AddrSearchName(DWORD db, const char16_t* text) override { return NameSearch("AddrSearchName", db, text); }
    int AddrGetNameCount(DWORD db, const char16_t* text, int r) override {
        return Call<int>("AddrGetNameCount", static_cast<int>(nameRows.size()), db, text, r);
    }
    void AddrEndNameSearch(DWORD db) override { Call("AddrEndNameSearch", 0, db); }
    int AddrGetNameResult(DWORD db, AddressNameRecord* r) override { return GetName("AddrGetNameResult", db, r); }
    int AddrNextNameResult(DWORD db) override { return Step("AddrNextNameResult", db, nameAt, nameRows.size()); }
    int AddrSeekNameResult(DWORD db, WORD index) override {
        return Seek("AddrSeekNameResult", db, nameAt, nameRows.size(), index);
    }
    int RoadAddrGoRoot(DWORD db) override { return Walk("RoadAddrGoRoot", db); }
    int RoadAddrEnterByIndex(DWORD db, WORD index) override {
        return Call<int>("RoadAddrEnterByIndex", enterResult, db, index);
    }
    int RoadAddrEnterByNumber(DWORD db, DWORD number) override {
        return Call<int>("RoadAddrEnterByNumber", enterResult, db, number);
    }
    int RoadAddrGoUp(DWORD db) override { return Walk("RoadAddrGoUp", db); }
    int RoadAddrSetInitialFilter(DWORD db, BYTE initial) override { return Filter("RoadAddrSetInitialFilter", db, initial); }
    DWORD RoadAddrGetLevelCount(DWORD db) override { return Call<DWORD>("RoadAddrGetLevelCount", LevelCount(), db); }
    int RoadAddrReadItem(DWORD db, AdminLevelRecord* record) override { return ReadLevel("RoadAddrReadItem", db, record); }
    int RoadAddrMoveNext(DWORD db) override { return NextLevel("RoadAddrMoveNext", db); }
    int RoadAddrSeekItem(DWORD db, WORD index) override { return SeekLevel("RoadAddrSeekItem", db, index); }
    int RoadAddrRewind(DWORD db) override { return SeekLevel("RoadAddrRewind", db, 0); }
    int RoadAddrGetInitialTable(DWORD db, DWORD* table) override { return Initials("RoadAddrGetInitialTable", db, table); }
    DWORD RoadAddrGetLevelKey(DWORD db) override { return Call<DWORD>("RoadAddrGetLevelKey", levelKey, db); }
    int RoadAddrOpenIndexFile(DWORD db, DWORD file) override {
        return Call<int>("RoadAddrOpenIndexFile", openIndexResult, db, file);
    }
    int RoadAddrSearchNumber(DWORD db, DWORD key, int kind, WORD main, WORD sub, BYTE* status) override {
        return Number("RoadAddrSearchNumber", db, key, kind, main, sub, status);
    }
    int RoadAddrGetNumberResult(DWORD db, AddressNumberRecord* r) override {
        return GetNumber("RoadAddrGetNumberResult", db, r);
    }
    int RoadAddrNextNumberResult(DWORD db) override {
        return Step("RoadAddrNextNumberResult", db, numberAt, numberRows.size());
    }
    int RoadAddrSeekNumberResult(DWORD db, WORD index) override {
        return Seek("RoadAddrSeekNumberResult", db, numberAt, numberRows.size(), index);
    }
    void RoadAddrEndNumberSearch(DWORD db) override { Call("RoadAddrEndNumberSearch", 0, db); }
    int RoadAddrSearchName(DWORD db, const char16_t* text) override { return NameSearch("RoadAddrSearchName", db, text); }
    int RoadAddrGetNameCount(DWORD db, const char16_t* text, int r) override {
        return Call<int>("RoadAddrGetNameCount", static_cast<int>(nameRows.size()), db, text, r);
    }
    void RoadAddrEndNameSearch(DWORD db) override { Call("RoadAddrEndNameSearch", 0, db); }
    int RoadAddrGetNameResult(DWORD db, AddressNameRecord* r) override { return GetName("RoadAddrGetNameResult", db, r); }
    int RoadAddrNextNameResult(DWORD db) override { return Step("RoadAddrNextNameResult", db, nameAt, nameRows.size()); }
    int RoadAddrSeekNameResult(DWORD db, WORD index) override {
        return Seek("RoadAddrSeekNameResult", db, nameAt, nameRows.size(), index);
    }
    int AdminHistoryGetCount(DWORD db) override {
        return Call<int>("AdminHistoryGetCount", static_cast<int>(adminHistory.size()), db);
    }
    void AdminHistoryRewind(DWORD db) override {
        adminHistoryAt = 0;
        Call("AdminHistoryRewind", 0, db);
    }
    int AdminHistoryNext(DWORD db) override {
        return Step("AdminHistoryNext", db, adminHistoryAt, adminHistory.size());
    }
    int AdminHistoryGetItem(DWORD db, AddressHistoryRecord* r) override {
        const bool on = adminHistoryAt < adminHistory.size();
        if (on && r)
            *r = adminHistory[adminHistoryAt];
        return Call<int>("AdminHistoryGetItem", on ? 1 : 0, db, r);
    }
    int AdminHistoryAdd(DWORD db, LONG lon, LONG lat, DWORD key, DWORD upper, DWORD lower, const char16_t* name,
                        BYTE scheme) override {
        AddressHistoryRecord r{};
        if (name)
            u16cpy(r.szName, std::size(r.szName), name);
        r.lon = lon;
        r.lat = lat;
        r.dwLevelKey = key;
        r.dwUpper = upper;
        r.dwLower = lower;
        r.byScheme = scheme;
        adminHistory.insert(adminHistory.begin(), r);
        return Call<int>("AdminHistoryAdd", 1, db, lon, lat, key, upper, lower, name, scheme);
    }
    int AdminHistoryDelete(DWORD db, int index) override {
        if (index >= 0 && index < static_cast<int>(adminHistory.size()))
            adminHistory.erase(adminHistory.begin() + index);
        return Call<int>("AdminHistoryDelete", 1, db, index);
    }
    int AdminHistoryDeleteAll(DWORD db) override {
        adminHistory.clear();
        return Call<int>("AdminHistoryDeleteAll", 1, db);
    }
    int PoiSearchCategoryInArea(DWORD db, DWORD category, DWORD area) override {
        cursorRow = 0;
        return Call<int>("PoiSearchCategoryInArea", static_cast<int>(rows.size()), db, category, area);
    }

private:
    DWORD LevelCount() const { return static_cast<DWORD>(levelItems.size()); }
    int Walk(const char* name, DWORD db) { return Call<int>(name, 1, db); }
    int Filter(const char* name, DWORD db, BYTE initial) {
        levelAt = 0;
        return Call<int>(name, 1, db, initial);
    }
    int ReadLevel(const char* name, DWORD db, AdminLevelRecord* r) {
        const bool on = levelAt < levelItems.size();
        if (on && r)
            *r = levelItems[levelAt];
        return Call<int>(name, on ? 1 : 0, db, r);
    }
    int NextLevel(const char* name, DWORD db) { return Step(name, db, levelAt, levelItems.size()); }
    int SeekLevel(const char* name, DWORD db, WORD index) { return Seek(name, db, levelAt, levelItems.size(), index); }
    int Initials(const char* name, DWORD db, DWORD* table) {
        if (table)
            for (int i = 0; i < kAddrInitials; ++i)
                table[i] = i == 0 ? LevelCount() << 16 : 0;
        return Call<int>(name, 1, db, table);
    }
    int Step(const char* name, DWORD db, std::size_t& at, std::size_t size) {
        ++at;
        return Call<int>(name, at < size ? 1 : 0, db);
    }
    int Seek(const char* name, DWORD db, std::size_t& at, std::size_t size, WORD index) {
        at = index;
        return Call<int>(name, at < size ? 1 : 0, db, index);
    }
    int Number(const char* name, DWORD db, DWORD key, int kind, WORD main, WORD sub, BYTE* status) {
        numberAt = 0;
        if (onNumberSearch)
            onNumberSearch();
        if (status)
            *status = numberStatus;
        return Call<int>(name, static_cast<int>(numberRows.size()), db, key, kind, main, sub, status);
    }
    int GetNumber(const char* name, DWORD db, AddressNumberRecord* r) {
        const bool on = numberAt < numberRows.size();
        if (on && r)
            *r = numberRows[numberAt];
        return Call<int>(name, on ? 1 : 0, db, r);
    }
    int NameSearch(const char* name, DWORD db, const char16_t* text) {
        nameAt = 0;
        return Call<int>(name, static_cast<int>(nameRows.size()), db, text);
    }
    int GetName(const char* name, DWORD db, AddressNameRecord* r) {
        const bool on = nameAt < nameRows.size();
        if (on && r)
            *r = nameRows[nameAt];
        return Call<int>(name, on ? 1 : 0, db, r);
    }

public:
    // User points given by kind, name and position (listed after userPoints, in no group).
    struct Point {
        BYTE kind;
        std::u16string name;
        LONG lon, lat;
    };
    std::vector<Point> points;

    // ---- Unified search scope and filters ----
    void PoiSetRegion(DWORD db, DWORD code) override { Call("PoiSetRegion", 0, db, code); }
    void PoiAddRegion(DWORD db, DWORD code, int add) override { Call("PoiAddRegion", 0, db, code, add); }
    int PoiUnitySetFilter(DWORD db, int on, const char16_t* keyword) override {
        return Call<int>("PoiUnitySetFilter", static_cast<int>(rows.size()), db, on, keyword);
    }
    int PoiUnitySetRegion(DWORD db, int on, const char16_t* keyword) override {
        return Call<int>("PoiUnitySetRegion", static_cast<int>(rows.size()), db, on, keyword);
    }
    void TelSetRegion(DWORD db, DWORD code) override { Call("TelSetRegion", 0, db, code); }
    void TelAddRegion(DWORD db, DWORD code, int add) override { Call("TelAddRegion", 0, db, code, add); }
    // ---- The result tabs' telephone genre and theme-tab regions ----
    void TelAddCategory(DWORD db, DWORD category) override { Call("TelAddCategory", 0, db, category); }
    void AroundSetRegion(DWORD db, DWORD code) override { Call("AroundSetRegion", 0, db, code); }
    void AroundAddRegion(DWORD db, DWORD code, int add) override { Call("AroundAddRegion", 0, db, code, add); }
    // ---- Unified search: telephone cursor, theme tab, stations, combined and single-list
    // searches, banners, registered points by name ----
    // The telephone result the telephone cursor reads (the counts answer its size by default).
    std::vector<TelRecord> telRows;
    int telRow = 0;
    bool OnTelRow() const { return telRow >= 0 && telRow < static_cast<int>(telRows.size()); }
    void TelUnityFirst(DWORD db) override { Call("TelUnityFirst", 0, db); }
    void TelUnityNext(DWORD db) override { telRow = 0; Call("TelUnityNext", 0, db); }
    int TelUnityGetCount(DWORD db, const char16_t* keyword) override {
        return Call<int>("TelUnityGetCount", static_cast<int>(telRows.size()), db, keyword);
    }
    void TelSortByName(DWORD db, int reserved) override { Call("TelSortByName", 0, db, reserved); }
    void TelSortByNumber(DWORD db, int reserved) override { Call("TelSortByNumber", 0, db, reserved); }
    void TelSortByNameAt(DWORD db, LONG lon, LONG lat) override { Call("TelSortByNameAt", 0, db, lon, lat); }
    void TelSetPosition(DWORD db, LONG lon, LONG lat) override { Call("TelSetPosition", 0, db, lon, lat); }
    int TelBeginSearch(DWORD db) override { return Call<int>("TelBeginSearch", static_cast<int>(telRows.size()), db); }
    int TelRunSearch(DWORD db) override {
        telRow = 0;
        return Call<int>("TelRunSearch", static_cast<int>(telRows.size()), db);
    }
    int TelGetRecord(DWORD db, TelRecord* record) override {
        const bool on = OnTelRow();
        if (on && record)
            *record = telRows[static_cast<std::size_t>(telRow)];
        return Call<int>("TelGetRecord", on ? 1 : 0, db, record);
    }
    int TelMoveNext(DWORD db) override {
        if (OnTelRow())
            ++telRow;
        return Call<int>("TelMoveNext", OnTelRow() ? 1 : 0, db);
    }
    int TelSeek(DWORD db, int index) override {
        telRow = index;
        return Call<int>("TelSeek", OnTelRow() ? 1 : 0, db, index);
    }
    void TelEndSearch(DWORD db) override { Call("TelEndSearch", 0, db); }
    int AroundUnityGetTotal(DWORD db, int alternative, const char16_t* keyword) override {
        return Call<int>("AroundUnityGetTotal", 0, db, alternative, keyword);
    }
    void AroundEndSearch(DWORD db, int reserved) override { Call("AroundEndSearch", 0, db, reserved); }
    void AroundCancel(DWORD db) override { Call("AroundCancel", 0, db); }
    void AroundSortByNameAt(DWORD db, LONG lon, LONG lat) override { Call("AroundSortByNameAt", 0, db, lon, lat); }
    void AroundSortByDistanceAt(DWORD db, LONG lon, LONG lat) override {
        Call("AroundSortByDistanceAt", 0, db, lon, lat);
    }
    int PoiUnityNext(DWORD db, const char16_t* keyword) override { return Call<int>("PoiUnityNext", 0, db, keyword); }
    int PoiSearchAll(DWORD db, DWORD addressDb, DWORD aroundDb, const char16_t* keyword) override {
        return Call<int>("PoiSearchAll", 0, db, addressDb, aroundDb, keyword);
    }
    int PoiSearchByName(DWORD db, int kind, int reserved, const char16_t* keyword) override {
        return Call<int>("PoiSearchByName", 0, db, kind, reserved, keyword);
    }
    // The banners: each one's bytes (served for both variants) and id.
    struct Banner {
        std::vector<BYTE> bytes;
        DWORD id;
    };
    std::vector<Banner> banners;
    const Banner* BannerAt(int index) const {
        return index >= 0 && index < static_cast<int>(banners.size()) ? &banners[static_cast<std::size_t>(index)] : nullptr;
    }
    int OpenBannerImages(DWORD db, const char16_t* path) override {
        return Call<int>("OpenBannerImages", static_cast<int>(banners.size()), db, path);
    }
    int GetBannerImageSize(DWORD db, int index, int variant) override {
        const Banner* b = BannerAt(index);
        return Call<int>("GetBannerImageSize", b ? static_cast<int>(b->bytes.size()) : 0, db, index, variant);
    }
    int GetBannerImage(DWORD db, int index, int variant, BYTE* buffer, DWORD* bannerId) override {
        const Banner* b = BannerAt(index);
        if (b && buffer)
            std::memcpy(buffer, b->bytes.data(), b->bytes.size());
        if (b && bannerId)
            *bannerId = b->id;
        return Call<int>("GetBannerImage", b ? 1 : 0, db, index, variant, buffer, bannerId);
    }
    int UserPointSearchName(DWORD db, const char16_t* keyword, int mode) override {
        // Every point is listed (the engine's tests check the names).
        userList.clear();
        userAt = 0;
        for (const UserPoint& p : userPoints)
            userList.push_back(p.item);
        return Call<int>("UserPointSearchName", 1, db, keyword, mode);
    }
    void UserPointSetPosition(DWORD db, LONG lon, LONG lat) override { Call("UserPointSetPosition", 0, db, lon, lat); }
    // The around search's re-ordering and its user points (the list answers userList).
    void PoiSortByName(DWORD db) override { Call("PoiSortByName", 0, db); }
    void PoiSortByDistance(DWORD db) override { Call("PoiSortByDistance", 0, db); }
    void AroundSortByName(DWORD db) override { Call("AroundSortByName", 0, db); }
    void AroundSortByDistance(DWORD db) override { Call("AroundSortByDistance", 0, db); }
    int PoiSetFilter(DWORD db, int set) override { return Call<int>("PoiSetFilter", Count(), db, set); }
    DWORD UserPointSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance) override {
        userAt = 0;
        return Call<DWORD>("UserPointSearchAround", db, db, lon, lat, radius, sortByDistance);
    }

    // ---- Category levels, theme places and courses of the unified results ----
    // The category lists: the top list, and the lists under each top or sub code.
    std::vector<PoiCategoryEntry> topCategories;
    std::map<DWORD, std::vector<PoiCategoryEntry>> subCategories;
    static int CopyCategories(const std::vector<PoiCategoryEntry>& from, PoiCategoryEntry* out, int capacity) {
        const int n = std::min(capacity, static_cast<int>(from.size()));
        for (int i = 0; out && i < n; ++i)
            out[i] = from[static_cast<std::size_t>(i)];
        return out ? n : 0;
    }
    const std::vector<PoiCategoryEntry>& Under(DWORD code) {
        static const std::vector<PoiCategoryEntry> none;
        auto it = subCategories.find(code);
        return it == subCategories.end() ? none : it->second;
    }
    int PoiGetTopCategoryCount(DWORD db) override {
        return Call<int>("PoiGetTopCategoryCount", static_cast<int>(topCategories.size()), db);
    }
    int PoiGetTopCategories(DWORD db, PoiCategoryEntry* out, int capacity) override {
        return Call<int>("PoiGetTopCategories", CopyCategories(topCategories, out, capacity), db, capacity);
    }
    int PoiGetSubCategoryCount(DWORD db, DWORD top) override {
        return Call<int>("PoiGetSubCategoryCount", static_cast<int>(Under(top).size()), db, top);
    }
    int PoiGetSubCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD top) override {
        return Call<int>("PoiGetSubCategories", CopyCategories(Under(top), out, capacity), db, capacity, top);
    }
    int PoiGetDetailCategoryCount(DWORD db, DWORD sub) override {
        return Call<int>("PoiGetDetailCategoryCount", static_cast<int>(Under(sub).size()), db, sub);
    }
    int PoiGetDetailCategories(DWORD db, PoiCategoryEntry* out, int capacity, DWORD sub) override {
        return Call<int>("PoiGetDetailCategories", CopyCategories(Under(sub), out, capacity), db, capacity, sub);
    }
    // The records the theme and course loads copy (at most the capacity); Script the answer 0 to
    // make a load fail.
    std::vector<PoiSearchRecord> themePlaces, coursePoints;
    int PoiLoadThemePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int reserved) override {
        const int r = Call<int>("PoiLoadThemePlaces", 1, db, capacity, rowIndex, reserved);
        for (int i = 0; r && out && i < capacity && i < static_cast<int>(themePlaces.size()); ++i)
            out[i] = themePlaces[static_cast<std::size_t>(i)];
        return r;
    }
    int PoiLoadCourse(DWORD db, PoiSearchRecord* out, int capacity, DWORD rowIndex, int reserved) override {
        const int r = Call<int>("PoiLoadCourse", 1, db, capacity, rowIndex, reserved);
        for (int i = 0; r && out && i < capacity && i < static_cast<int>(coursePoints.size()); ++i)
            out[i] = coursePoints[static_cast<std::size_t>(i)];
        return r;
    }
    // The place texts the three text calls write (an empty text answers 0 and writes nothing) and
    // the picture id PoiGetPictureId answers.
    std::u16string businessInfo, parkingInfo, busNumbers;
    DWORD pictureId = 0xFFFFFFFF;
    static int CopyText(const std::u16string& text, char16_t* out, int capacity) {
        if (text.empty() || !out || capacity <= 0)
            return 0;
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
        out[n] = 0;
        return 1;
    }
    int PoiGetBusinessInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) override {
        return Call<int>("PoiGetBusinessInfo", CopyText(businessInfo, out, capacity), db, capacity, rowIndex, reserved);
    }
    int PoiGetParkingInfo(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) override {
        return Call<int>("PoiGetParkingInfo", CopyText(parkingInfo, out, capacity), db, capacity, rowIndex, reserved);
    }
    int PoiGetBusNumbers(DWORD db, char16_t* out, int capacity, DWORD rowIndex, int reserved) override {
        return Call<int>("PoiGetBusNumbers", CopyText(busNumbers, out, capacity), db, capacity, rowIndex, reserved);
    }
    int PoiGetPictureId(DWORD db, DWORD* id, DWORD rowIndex, int reserved) override {
        if (id)
            *id = pictureId;
        return Call<int>("PoiGetPictureId", 1, db, id, rowIndex, reserved);
    }

    // ---- Category search, telephone provinces and the recent places' cursor ----
    // The name index (the entries of the filter in force; SetCategoryInitialFilter answers their
    // number) with its cursor, and its initial table.
    std::vector<PoiCategoryEntry> indexedCategories;
    int indexedAt = 0;
    DWORD categoryInitials[kAddrInitials] = {};
    int PoiSetCategoryInitialFilter(DWORD db, BYTE initial) override {
        indexedAt = 0;
        return Call<int>("PoiSetCategoryInitialFilter", static_cast<int>(indexedCategories.size()), db, initial);
    }
    int PoiGetCategoryInitialTable(DWORD db, DWORD* table) override {
        for (int i = 0; table && i < kAddrInitials; ++i)
            table[i] = categoryInitials[i];
        return Call<int>("PoiGetCategoryInitialTable", 1, db);
    }
    int PoiRewindIndexedCategory(DWORD db) override {
        indexedAt = 0;
        return Call<int>("PoiRewindIndexedCategory", 1, db);
    }
    int PoiReadIndexedCategory(DWORD db, PoiCategoryEntry* entry) override {
        const bool on = indexedAt >= 0 && indexedAt < static_cast<int>(indexedCategories.size());
        if (on && entry)
            *entry = indexedCategories[static_cast<std::size_t>(indexedAt)];
        return Call<int>("PoiReadIndexedCategory", on ? 1 : 0, db);
    }
    int PoiNextIndexedCategory(DWORD db) override {
        ++indexedAt;
        return Call<int>("PoiNextIndexedCategory", indexedAt < static_cast<int>(indexedCategories.size()) ? 1 : 0, db);
    }
    int PoiSeekIndexedCategory(DWORD db, int index) override {
        indexedAt = index;
        return Call<int>("PoiSeekIndexedCategory", index >= 0 && index < static_cast<int>(indexedCategories.size()),
                         db, index);
    }
    // Provinces without telephone data (every other one has some).
    std::vector<int> telProvincesWithoutData;
    int TelHasProvince(DWORD db, BYTE province) override {
        const bool has = std::find(telProvincesWithoutData.begin(), telProvincesWithoutData.end(), province) ==
                         telProvincesWithoutData.end();
        return Call<int>("TelHasProvince", has ? 1 : 0, db, province);
    }
    // The recent places (newest first) the cursor reads; deletions remove them (DeleteAt marks).
    std::vector<PoiSearchRecord> recent;
    std::vector<int> recentMarked;
    int recentAt = 0;
    int RecentGetCount(DWORD db) override { return Call<int>("RecentGetCount", static_cast<int>(recent.size()), db); }
    int RecentMoveFirst(DWORD db) override {
        recentAt = 0;
        return Call<int>("RecentMoveFirst", 1, db);
    }
    int RecentGetItem(DWORD db, PoiSearchRecord* record) override {
        const bool on = recentAt >= 0 && recentAt < static_cast<int>(recent.size());
        if (on && record)
            *record = recent[static_cast<std::size_t>(recentAt)];
        return Call<int>("RecentGetItem", on ? 1 : 0, db);
    }
    int RecentMoveNext(DWORD db) override {
        ++recentAt;
        return Call<int>("RecentMoveNext", recentAt < static_cast<int>(recent.size()) ? 1 : 0, db);
    }
    void RemoveRecent(std::vector<int> indexes) {
        std::sort(indexes.rbegin(), indexes.rend());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        for (int i : indexes)
            if (i >= 0 && i < static_cast<int>(recent.size()))
                recent.erase(recent.begin() + i);
    }
    int RecentDeleteList(DWORD db, const WORD* indexes, int count) override {
        std::string list;
        std::vector<int> gone;
        for (int i = 0; indexes && i < count; ++i) {
            list += (i ? " " : "") + std::to_string(indexes[i]);
            gone.push_back(indexes[i]);
        }
        RemoveRecent(gone);
        return Call<int>("RecentDeleteList", 1, db, list.c_str(), count);
    }
    int RecentDeleteAt(DWORD db, int index) override {
        recentMarked.push_back(index);
        return Call<int>("RecentDeleteAt", 1, db, index);
    }
    int RecentRaise(DWORD db, int index, LONG lon, LONG lat, const char16_t* rowName, DWORD seconds) override {
        const bool on = index >= 0 && index < static_cast<int>(recent.size()) &&
                        recent[static_cast<std::size_t>(index)].lon == lon &&
                        recent[static_cast<std::size_t>(index)].lat == lat;
        if (on)
            std::rotate(recent.begin(), recent.begin() + index, recent.begin() + index + 1);
        return Call<int>("RecentRaise", on ? 1 : 0, db, index, lon, lat, rowName, seconds);
    }
    int RecentEndDelete(DWORD db) override {
        RemoveRecent(recentMarked);
        recentMarked.clear();
        return Call<int>("RecentEndDelete", 1, db);
    }

    // ---- Theme search ----
    // The theme categories, festival and course lists (by code), the linked places and course
    // points, the items of the open file and the drive course that the theme operations copy.
    std::vector<ThemeListRecord> themeList;
    std::map<DWORD, std::vector<ThemeListRecord>> festivalLists, courseLists;
    std::vector<PoiSearchRecord> linkedPlaces, courseStops;
    std::vector<ThemeItemRecord> themeItems;
    ThemeDetailRecord themeHeader{};
    ThemeDetailRecord themeItemDetail{};
    DWORD themePhotoSizes[4] = {}, themePhotoOffsets[4] = {};
    DriveCourseRecord driveCourse{};
    int themeAt = 0;
    static int CopyThemeList(const std::vector<ThemeListRecord>& from, ThemeListRecord* out) {
        for (std::size_t i = 0; out && i < from.size(); ++i)
            out[i] = from[i];
        return static_cast<int>(from.size());
    }
    static int CopyPlaces(const std::vector<PoiSearchRecord>& from, PoiSearchRecord* out, int capacity) {
        int n = 0;
        for (; out && n < capacity && n < static_cast<int>(from.size()); ++n)
            out[n] = from[static_cast<std::size_t>(n)];
        return n;
    }
    static const std::vector<ThemeListRecord>& ListOf(const std::map<DWORD, std::vector<ThemeListRecord>>& lists,
                                                      DWORD code) {
        static const std::vector<ThemeListRecord> none;
        const auto it = lists.find(code);
        return it == lists.end() ? none : it->second;
    }
    int AroundGetThemeList(DWORD db) override {
        return Call<int>("AroundGetThemeList", static_cast<int>(themeList.size()), db);
    }
    int AroundGetThemeItem(DWORD db, ThemeListRecord* records) override {
        return Call<int>("AroundGetThemeItem", CopyThemeList(themeList, records), db);
    }
    int AroundGetFestivalCount(DWORD db, DWORD code) override {
        return Call<int>("AroundGetFestivalCount", static_cast<int>(ListOf(festivalLists, code).size()), db, code);
    }
    int AroundGetFestivalItem(DWORD db, ThemeListRecord* records, DWORD code) override {
        return Call<int>("AroundGetFestivalItem", CopyThemeList(ListOf(festivalLists, code), records), db, code);
    }
    int AroundGetCourseCount(DWORD db, DWORD code) override {
        return Call<int>("AroundGetCourseCount", static_cast<int>(ListOf(courseLists, code).size()), db, code);
    }
    int AroundGetCourseItem(DWORD db, ThemeListRecord* records, DWORD code) override {
        return Call<int>("AroundGetCourseItem", CopyThemeList(ListOf(courseLists, code), records), db, code);
    }
    int AroundGetTheme(DWORD db, DWORD code, DWORD region, int festival) override {
        return Call<int>("AroundGetTheme", Count(), db, code, region, festival);
    }
    int AroundGetLinkedPlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row) override {
        return Call<int>("AroundGetLinkedPlaces", CopyPlaces(linkedPlaces, out, capacity), db, capacity, row);
    }
    int AroundGetCoursePlaces(DWORD db, PoiSearchRecord* out, int capacity, DWORD row) override {
        return Call<int>("AroundGetCoursePlaces", CopyPlaces(courseStops, out, capacity), db, capacity, row);
    }
    int AroundStartCourse(DWORD db, DriveCourseRecord* course, DWORD row) override {
        if (course)
            *course = driveCourse;
        return Call<int>("AroundStartCourse", 1, db, row);
    }
    int ThemeReadHeader(DWORD db, ThemeDetailRecord* detail) override {
        if (detail) {
            std::memcpy(detail->szSecond, themeHeader.szSecond, sizeof detail->szSecond);
            std::memcpy(detail->szThird, themeHeader.szThird, sizeof detail->szThird);
            detail->lon = themeHeader.lon;
            detail->lat = themeHeader.lat;
        }
        return Call<int>("ThemeReadHeader", 1, db);
    }
    void ThemeReset(DWORD db) override { Call("ThemeReset", 0, db); }
    void ThemeSetPath(DWORD db, const char16_t* path) override { Call("ThemeSetPath", 0, db, path); }
    int ThemeGetItemCount(DWORD db) override {
        return Call<int>("ThemeGetItemCount", static_cast<int>(themeItems.size()), db);
    }
    int ThemeMoveFirst(DWORD db) override {
        themeAt = 0;
        return Call<int>("ThemeMoveFirst", themeItems.empty() ? 0 : 1, db);
    }
    int ThemeGetRecord(DWORD db, ThemeItemRecord* record) override {
        const bool on = themeAt >= 0 && themeAt < static_cast<int>(themeItems.size());
        if (on && record)
            *record = themeItems[static_cast<std::size_t>(themeAt)];
        return Call<int>("ThemeGetRecord", on ? 1 : 0, db);
    }
    int ThemeMoveNext(DWORD db) override {
        ++themeAt;
        return Call<int>("ThemeMoveNext", themeAt < static_cast<int>(themeItems.size()) ? 1 : 0, db);
    }
    int ThemeSeek(DWORD db, WORD index) override {
        themeAt = index;
        return Call<int>("ThemeSeek", index < themeItems.size() ? 1 : 0, db, index);
    }
    int ThemeGetItem(DWORD db, ThemeDetailRecord* detail, WORD index, DWORD sizes[4], DWORD offsets[4]) override {
        if (detail) {
            char16_t* keep = detail->pText;
            *detail = themeItemDetail;
            detail->pText = keep;
        }
        for (int k = 0; k < 4; ++k) {
            if (sizes)
                sizes[k] = themePhotoSizes[k];
            if (offsets)
                offsets[k] = themePhotoOffsets[k];
        }
        return Call<int>("ThemeGetItem", index < themeItems.size() ? 1 : -1, db, index);
    }
    int ThemeStartCourse(DWORD db, DriveCourseRecord* course) override {
        if (course)
            *course = driveCourse;
        return Call<int>("ThemeStartCourse", 1, db);
    }

    // ---- Traffic POI and MyBox ----
    // The entries of each category and of MyBox, with what their details hand out: texts A and B
    // are copied by their lengths without terminators, as the engine may hand them.
    struct TpegPoiEntry {
        TpegPoiRecord record{};
        std::u16string line1, line2, textA, textB;
        std::vector<BYTE> picture;
    };
    static TpegPoiEntry MakeTpegPoi(const std::u16string& name, LONG lon, LONG lat, DWORD icon = 0) {
        TpegPoiEntry e;
        u16cpy(e.record.szName, TpegPoiRecord::NAME_UNITS, name.c_str());
        e.record.lon = lon;
        e.record.lat = lat;
        e.record.dwIcon = icon;
        return e;
    }
    std::map<int, std::vector<TpegPoiEntry>> tpegPois;
    std::vector<TpegPoiEntry> myBox;
    int tpegCategory = 0, tpegAt = 0, myBoxAt = 0;
    const std::vector<TpegPoiEntry>& TpegList() {
        static const std::vector<TpegPoiEntry> none;
        const auto it = tpegPois.find(tpegCategory);
        return it == tpegPois.end() ? none : it->second;
    }
    static int TpegRead(const std::vector<TpegPoiEntry>& list, int at, TpegPoiRecord* record) {
        const bool on = at >= 0 && at < static_cast<int>(list.size());
        if (on && record)
            *record = list[static_cast<std::size_t>(at)].record;
        return on ? 1 : 0;
    }
    static int TpegDetail(const std::vector<TpegPoiEntry>& list, int index, TpegPoiDetail* d) {
        if (index < 0 || index >= static_cast<int>(list.size()) || !d)
            return -1;
        const TpegPoiEntry& e = list[static_cast<std::size_t>(index)];
        u16cpy(d->szName, TpegPoiDetail::NAME_UNITS, e.record.szName);
        u16cpy(d->szLine1, TpegPoiDetail::LINE1_UNITS, e.line1.c_str());
        u16cpy(d->szLine2, TpegPoiDetail::LINE2_UNITS, e.line2.c_str());
        d->lon = e.record.lon;
        d->lat = e.record.lat;
        d->wTextALength = static_cast<WORD>(e.textA.size());
        d->pTextA = e.textA.empty() ? nullptr : new char16_t[e.textA.size()];
        std::copy(e.textA.begin(), e.textA.end(), d->pTextA);
        d->dwTextBLength = static_cast<DWORD>(e.textB.size());
        d->pTextB = e.textB.empty() ? nullptr : new char16_t[e.textB.size()];
        std::copy(e.textB.begin(), e.textB.end(), d->pTextB);
        d->dwPictureSize = static_cast<DWORD>(e.picture.size());
        d->pPicture = e.picture.empty() ? nullptr : new BYTE[e.picture.size()];
        std::copy(e.picture.begin(), e.picture.end(), d->pPicture);
        return index;
    }
    int TpegPoiGetCount(DWORD db, int category) override {
        tpegCategory = category;
        tpegAt = 0;
        return Call<int>("TpegPoiGetCount", static_cast<int>(TpegList().size()), db, category);
    }
    int TpegPoiGetInfo(DWORD db, TpegPoiRecord* record) override {
        return Call<int>("TpegPoiGetInfo", TpegRead(TpegList(), tpegAt, record), db);
    }
    int TpegPoiNext(DWORD db) override {
        ++tpegAt;
        return Call<int>("TpegPoiNext", tpegAt < static_cast<int>(TpegList().size()) ? 1 : 0, db);
    }
    void TpegPoiEndQuery(DWORD db) override { Call("TpegPoiEndQuery", 0, db); }
    int TpegPoiSeek(DWORD db, int index) override {
        tpegAt = index;
        return Call<int>("TpegPoiSeek", index >= 0 && index < static_cast<int>(TpegList().size()), db, index);
    }
    int TpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index) override {
        return Call<int>("TpegPoiGetDetail", TpegDetail(TpegList(), index, detail), db, index);
    }
    int UserTpegPoiGetCount(DWORD db, int reserved) override {
        myBoxAt = 0;
        return Call<int>("UserTpegPoiGetCount", static_cast<int>(myBox.size()), db, reserved);
    }
    int UserTpegPoiGetItem(DWORD db, TpegPoiRecord* record) override {
        return Call<int>("UserTpegPoiGetItem", TpegRead(myBox, myBoxAt, record), db);
    }
    int UserTpegPoiNext(DWORD db) override {
        ++myBoxAt;
        return Call<int>("UserTpegPoiNext", myBoxAt < static_cast<int>(myBox.size()) ? 1 : 0, db);
    }
    int UserTpegPoiSeek(DWORD db, int index) override {
        myBoxAt = index;
        return Call<int>("UserTpegPoiSeek", index >= 0 && index < static_cast<int>(myBox.size()), db, index);
    }
    int UserTpegPoiGetDetail(DWORD db, TpegPoiDetail* detail, int index) override {
        return Call<int>("UserTpegPoiGetDetail", TpegDetail(myBox, index, detail), db, index);
    }
    // Full at kUserTpegPoiMax, present by name, else kept (a scripted answer overrides; only an
    // answer of USER_TPEG_POI_ADDED keeps the entry).
    int UserTpegPoiAdd(DWORD db, const TpegPoiDetail* detail) override {
        int fallback = USER_TPEG_POI_ADDED;
        if (!detail)
            fallback = USER_TPEG_POI_FULL;
        else if (static_cast<int>(myBox.size()) >= kUserTpegPoiMax)
            fallback = USER_TPEG_POI_FULL;
        else
            for (const TpegPoiEntry& e : myBox)
                if (std::u16string(e.record.szName) == detail->szName)
                    fallback = USER_TPEG_POI_PRESENT;
        const int r = Call<int>("UserTpegPoiAdd", fallback, db, detail ? detail->szName : u"");
        if (r == USER_TPEG_POI_ADDED && detail)
            myBox.push_back(MakeTpegPoi(detail->szName, detail->lon, detail->lat));
        return r;
    }
    int UserTpegPoiDelete(DWORD db, const WORD* indexes, int count) override {
        std::string list;
        std::vector<int> gone;
        for (int i = 0; indexes && i < count; ++i) {
            list += (i ? " " : "") + std::to_string(indexes[i]);
            gone.push_back(indexes[i]);
        }
        std::sort(gone.rbegin(), gone.rend());
        for (int i : gone)
            if (i >= 0 && i < static_cast<int>(myBox.size()))
                myBox.erase(myBox.begin() + i);
        return Call<int>("UserTpegPoiDelete", gone.empty() ? 0 : 1, db, list.c_str(), count);
    }

    // ---- Fuel prices around a position ----
    // The stations OilGetItem reads one after another, and the counts OilGetFuelCounts answers
    // (kept apart from the stations, so that a test can make them disagree).
    std::vector<OilStationRecord> oilStations;
    std::array<WORD, kOilKinds> oilCounts{};
    std::size_t oilAt = 0;
    std::vector<DWORD> oilCodes; // the codes of the last OilSearch
    int OilSearch(DWORD oilDb, const DWORD* codes, LONG lon, LONG lat, WORD radius, int codeCount) override {
        oilCodes.clear();
        for (int i = 0; codes && i < codeCount; ++i)
            oilCodes.push_back(codes[i]);
        oilAt = 0;
        return Call<int>("OilSearch", static_cast<int>(oilStations.size()), oilDb, codes, lon, lat,
                         static_cast<int>(radius), codeCount);
    }
    int OilMoveFirst(DWORD oilDb) override {
        oilAt = 0;
        return Call<int>("OilMoveFirst", oilStations.empty() ? 0 : 1, oilDb);
    }
    int OilGetFuelCounts(DWORD oilDb, WORD counts[kOilKinds]) override {
        if (counts)
            std::copy(oilCounts.begin(), oilCounts.end(), counts);
        return Call<int>("OilGetFuelCounts", 1, oilDb);
    }
    int OilGetItem(DWORD oilDb, OilStationRecord* record) override {
        const bool on = oilAt < oilStations.size();
        if (on && record)
            *record = oilStations[oilAt];
        return Call<int>("OilGetItem", on ? 1 : 0, oilDb);
    }
    int OilNext(DWORD oilDb) override {
        if (oilAt < oilStations.size())
            ++oilAt;
        return Call<int>("OilNext", oilAt < oilStations.size() ? 1 : 0, oilDb);
    }
};
