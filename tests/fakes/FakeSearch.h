#pragma once
// A recording fake of the search engine (ISearch): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/ISearch.h"

#include <cstring>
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
    int PoiGetItem(DWORD db, int index, PoiSearchRecord* row) override {
        return Call<int>("PoiGetItem", 0, db, index, row);
    }
    DWORD OpenAddressDb(const char16_t* path) override { return Call<DWORD>("OpenAddressDb", 102, path); }
    void CloseAddressDb(DWORD db) override { Call("CloseAddressDb", 0, db); }
    int AddrGetNameByPos(DWORD db, AddressTextRecord* record, DWORD adminCode, int reserved) override {
        return Call<int>("AddrGetNameByPos", 0, db, record, adminCode, reserved);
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
        return Call<int>("UserPointOpenList", 1, db, group);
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
    DWORD OpenOilPriceDb(const char16_t* path, DWORD reserved) override {
        return Call<DWORD>("OpenOilPriceDb", 119, path, reserved);
    }
};
