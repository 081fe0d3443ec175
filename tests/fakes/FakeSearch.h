#pragma once
// A recording fake of the search engine (ISearch): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/ISearch.h"

#include <string>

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
