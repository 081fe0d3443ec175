#pragma once
// The search engine stand-in (MsU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/ISearch.h"

class SearchEngine final : public ISearch {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD OpenPoiDb(const char16_t* path) override;
    void ClosePoiDb(DWORD db) override;
    int PoiOpenKeywordIndex(DWORD db, const char16_t* path) override;
    DWORD PoiGetDataVersion(DWORD db) override;
    int PoiGetCategoryName(DWORD db, PoiCategoryRecord* record, DWORD capacity, DWORD category) override;
    void PoiClearCategories(DWORD db) override {}
    void PoiAddCategory(DWORD db, DWORD category) override {}
    int PoiSearchAround(DWORD db, LONG lon, LONG lat, DWORD radius, int sortByDistance, int page) override { return 0; }
    int PoiGetItem(DWORD db, int index, PoiSearchRecord* row) override { return 0; }
    DWORD OpenAddressDb(const char16_t* path) override;
    void CloseAddressDb(DWORD db) override;
    // The full name ("시 구 동") of a district code of Korea.gad (SearchAddress.cpp).
    int AddrGetNameByPos(DWORD db, AddressTextRecord* record, DWORD adminCode, int reserved) override;
    void CloseAddressIndexDb(DWORD db) override { CloseSide(db, "AIDX"); }
    void CloseAdminHistoryDb(DWORD db) override { CloseSide(db, "ADMH"); }
    void CloseRoadAddressDb(DWORD db) override { CloseSide(db, "GADN"); }
    void CloseRoadAddressIndexDb(DWORD db) override { CloseSide(db, "RIDX"); }
    DWORD OpenUserPointDb(const char16_t* folder) override;
    void CloseUserPointDb(DWORD db) override;
    DWORD OpenRecentDb(const char16_t* path) override;
    void CloseRecentDb(DWORD db) override;
    int RecentAdd(DWORD db, const char16_t* phone, LONG lon, LONG lat, DWORD category, DWORD adminCode, BYTE kind,
                  const char16_t* name, DWORD seconds, DWORD flags) override {
        return 0;
    }
    void CloseTelDb(DWORD db) override { CloseSide(db, "TEL_"); }
    // The region of later telephone and keyword searches (0: every region) (SearchAddress.cpp).
    void TelSetCategory(DWORD db, BYTE region) override;
    BYTE TelCategory() const { return m_byTelRegion; }
    void CloseInputHistoryDb(DWORD db) override { CloseSide(db, "INPH"); }
    DWORD OpenAroundDb(const char16_t* path) override;
    void CloseAroundDb(DWORD db) override;
    void AroundCameraOp(DWORD db, void* items) override {}
    DWORD OpenThemeDb(const char16_t* path, DWORD poiDb) override;
    void CloseThemeDb(DWORD db) override;
    void CloseTpegPoiDb(DWORD db) override { CloseSide(db, "TPOI"); }
    void CloseUserTpegPoiDb(DWORD db) override { CloseSide(db, "UPOI"); }
    void CloseOilPriceDb(DWORD db) override { CloseSide(db, "OILP"); }
    // The side databases (SearchSideDb.cpp): a handle while the file's folder exists; the stand-in
    // keeps no records in them yet.
    DWORD OpenTelDb(const char16_t* path) override { return OpenSide(path, "TEL_"); }
    DWORD OpenAddressIndexDb(const char16_t* path) override { return OpenSide(path, "AIDX"); }
    DWORD OpenAdminHistoryDb(const char16_t* path) override { return OpenSide(path, "ADMH"); }
    DWORD OpenInputHistoryDb(const char16_t* path) override { return OpenSide(path, "INPH"); }
    DWORD OpenRoadAddressDb(const char16_t* path) override { return OpenSide(path, "GADN"); }
    DWORD OpenRoadAddressIndexDb(const char16_t* path) override { return OpenSide(path, "RIDX"); }
    DWORD OpenTpegPoiDb(const char16_t* path, DWORD) override { return OpenSide(path, "TPOI"); }
    DWORD OpenUserTpegPoiDb(const char16_t* path) override { return OpenSide(path, "UPOI"); }
    DWORD OpenOilPriceDb(const char16_t* path, DWORD) override { return OpenSide(path, "OILP"); }

private:
    // One open database: its kind and what it was opened from.
    struct Db {
        char kind[5];
        DemoFile file;
        std::u16string path;
    };
    DWORD Add(std::unique_ptr<Db> db);
    Db* Get(DWORD handle, const char* kind);
    void Drop(DWORD handle, const char* kind);
    DWORD OpenFile(const char16_t* path, const char* kind);
    DWORD OpenSide(const char16_t* path, const char* kind);
    void CloseSide(DWORD handle, const char* kind);

    std::mutex m_lock;
    std::map<DWORD, std::unique_ptr<Db>> m_dbs;
    DWORD m_dwNext = 1;
    BYTE m_byTelRegion = 0;
};
