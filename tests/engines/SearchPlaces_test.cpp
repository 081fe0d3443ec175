// The search stand-in's map-screen answers over the demo data: places of a category group in a map
// area (nearest the centre first), theme places with their photos in Korea.gti, along-route
// searches in route order, fuel prices with the cheapest station per fuel and the brand filter,
// and the user-point lists of MyPoint.dat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/JpegGlue.h"
#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace search_places_test {

namespace {

constexpr LONG kLon = 45703412, kLat = 13510565; // the demo city's centre

class SearchPlaces : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
    }
    std::vector<PoiSearchRecord> Rows(DWORD db, int n)
    {
        std::vector<PoiSearchRecord> rows(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(s->PoiGetItem(db, i, &rows[static_cast<std::size_t>(i)]), 1);
        return rows;
    }
    static double Metres(const PoiSearchRecord& r, LONG lon, LONG lat)
    {
        const double dx = r.lon - lon, dy = r.lat - lat;
        return std::sqrt(9 * dy * dy + 6 * dx * dx) / 10;
    }

    ISearch* s = nullptr;
};

TEST_F(SearchPlaces, AnAreaSearchFindsTheGroupsPlacesNearestTheCentreFirst)
{
    const RECT area{kLon - 8000, kLat - 8000, kLon + 8000, kLat + 8000};
    EXPECT_GT(s->PoiCountInRect(m.m_hPoiDb, &area), 0);
    DWORD codes[kPoiCodesPerGroup] = {};
    BYTE count = 0;
    m.GetPoiCodeGroup(0, codes, &count);
    s->PoiClearCategories(m.m_hPoiDb);
    for (int i = 0; i < count; ++i)
        s->PoiAddCategory(m.m_hPoiDb, codes[i]);
    const int n = s->PoiSearchInRect(m.m_hPoiDb, &area);
    ASSERT_GT(n, 0);
    EXPECT_EQ(s->PoiGetCount(m.m_hPoiDb, 0), n);
    const auto rows = Rows(m.m_hPoiDb, n);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].dwCategory, 50301u);
        EXPECT_LE(rows[i].dwCategory, 50305u);
        EXPECT_TRUE(rows[i].lon >= area.left && rows[i].lon <= area.right && rows[i].lat >= area.top &&
                    rows[i].lat <= area.bottom);
        if (i > 0) {
            EXPECT_LE(Metres(rows[i - 1], kLon, kLat), Metres(rows[i], kLon, kLat) + 1);
        }
    }
    // An area with no place leaves nothing to count; a closed result has no rows.
    const RECT empty{kLon + 900000, kLat, kLon + 900010, kLat + 10};
    EXPECT_EQ(s->PoiCountInRect(m.m_hPoiDb, &empty), 0);
    s->PoiCloseResult(m.m_hPoiDb);
    EXPECT_EQ(s->PoiGetCount(m.m_hPoiDb, 0), 0);
}

TEST_F(SearchPlaces, ThemePlacesCarryTheirPhotoInKoreaGti)
{
    const RECT area{kLon - 30000, kLat - 30000, kLon + 30000, kLat + 30000};
    const int n = s->AroundSearchInRect(m.m_hAroundDb, &area, 0);
    ASSERT_GT(n, 0);
    int photos = 0;
    for (int i = 0; i < n; ++i) {
        PlaceInfoRecord info{};
        InitSearchRequest(&info);
        PlacePhotoBlock first{}, second{};
        ASSERT_EQ(s->GetPlaceInfo(m.m_hAroundDb, &info, static_cast<DWORD>(i), &first, &second, 0), 1);
        EXPECT_NE(info.text0[0], 0);
        if (info.flag340 == 0) {
            ++photos;
            // The bytes the blocks name decode as a JPEG picture.
            std::ifstream gti(root.Data("Korea.gti"), std::ios::binary);
            std::vector<std::uint8_t> bytes(first.dwSize);
            gti.seekg(second.dwOffset);
            gti.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            BITMAPINFOHEADER header{};
            std::uint8_t* bits = JpegDecodeDib(bytes.data(), bytes.size(), &header, 24, false, 3145728);
            EXPECT_NE(bits, nullptr);
            EXPECT_EQ(header.biWidth, static_cast<LONG>(first.dwWidth));
            std::free(bits);
        }
        FreeSearchRequest(&info);
    }
    EXPECT_GT(photos, 0);
    EXPECT_LT(photos, n) << "some places have no photo";
}

// The four-photo form over the same rows: the photos first (size 0 after the last), each a JPEG of
// Korea.gti, the first the one the two-block form names; the texts and position equal the two-block
// form's, and the place identifier answers as the row does. Demo places have one or four photos; a row past
// the result or identifier 0 finds nothing.
TEST_F(SearchPlaces, PlaceInformationListsUpToFourPhotos)
{
    const RECT area{kLon - 30000, kLat - 30000, kLon + 30000, kLat + 30000};
    const DWORD db = m.m_hAroundDb;
    const int n = s->AroundSearchInRect(db, &area, 0);
    ASSERT_GT(n, 0);
    std::ifstream gti(root.Data("Korea.gti"), std::ios::binary);
    int byCount[5] = {};
    for (int i = 0; i < n; ++i) {
        PlaceInfoRecord two{}, four{}, byId{};
        InitSearchRequest(&two);
        InitSearchRequest(&four);
        InitSearchRequest(&byId);
        PlacePhotoBlock first{}, second{};
        ASSERT_EQ(s->GetPlaceInfo(db, &two, static_cast<DWORD>(i), &first, &second, 0), 1);
        DWORD sizes[4] = {9, 9, 9, 9}, offsets[4] = {9, 9, 9, 9};
        ASSERT_EQ(s->GetPlaceInfo(db, &four, static_cast<DWORD>(i), sizes, offsets, 0), 1);
        EXPECT_EQ(std::memcmp(&two, &four, offsetof(PlaceInfoRecord, limit336)), 0) << "row " << i;
        int photos = 0;
        while (photos < 4 && sizes[photos] != 0)
            ++photos;
        for (int k = photos; k < 4; ++k)
            EXPECT_EQ(sizes[k], 0u) << "row " << i << " slot " << k << " after the last photo";
        ++byCount[photos];
        EXPECT_EQ(four.flag340, photos == 0 ? 1 : 0);
        // The demo's page of the place: an audio guide and a festival badge with four photos, a
        // discount badge with one; a description always.
        EXPECT_EQ(four.limit336 != 0xFFFFFFFFu, photos == 4) << "row " << i;
        EXPECT_EQ(four.flag365, photos == 4 ? 2 : photos == 1 ? 1 : 0) << "row " << i;
        if (photos == 1) {
            EXPECT_GE(four.flag364, 5);
        }
        std::uint8_t* text = nullptr;
        std::memcpy(&text, reinterpret_cast<std::uint8_t*>(&four) + offsetof(PlaceInfoRecord, buffer), sizeof text);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(reinterpret_cast<char16_t*>(text)[0], 0) << "a description";
        if (photos > 0) {
            EXPECT_EQ(sizes[0], first.dwSize);
            EXPECT_EQ(offsets[0], first.dwOffset);
        }
        for (int k = 0; k < photos; ++k) {
            std::vector<std::uint8_t> bytes(sizes[k]);
            gti.seekg(offsets[k]);
            gti.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            BITMAPINFOHEADER header{};
            std::uint8_t* bits = JpegDecodeDib(bytes.data(), bytes.size(), &header, 32, false, 0x300000);
            EXPECT_NE(bits, nullptr) << "row " << i << " photo " << k;
            std::free(bits);
        }
        PoiSearchRecord row{};
        ASSERT_EQ(s->AroundGetItem(db, i, &row), 1);
        DWORD idSizes[4] = {}, idOffsets[4] = {};
        ASSERT_EQ(s->GetPlaceInfo(db, &byId, row.dwDetailIndex, idSizes, idOffsets, 1), 1);
        EXPECT_EQ(std::memcmp(idSizes, sizes, sizeof sizes), 0);
        EXPECT_EQ(std::memcmp(idOffsets, offsets, sizeof offsets), 0);
        EXPECT_EQ(std::u16string(byId.text0), std::u16string(four.text0));
        FreeSearchRequest(&two);
        FreeSearchRequest(&four);
        FreeSearchRequest(&byId);
    }
    EXPECT_GT(byCount[0], 0) << "places without a photo";
    EXPECT_GT(byCount[1], 0) << "places with one photo";
    EXPECT_GT(byCount[4], 0) << "places with four photos";
    PlaceInfoRecord none{};
    InitSearchRequest(&none);
    DWORD sizes[4] = {}, offsets[4] = {};
    EXPECT_EQ(s->GetPlaceInfo(db, &none, static_cast<DWORD>(n), sizes, offsets, 0), 0);
    EXPECT_EQ(s->GetPlaceInfo(db, &none, 0u, sizes, offsets, 1), 0);
    DWORD* noTable = nullptr;
    EXPECT_EQ(s->GetPlaceInfo(db, &none, 1u, noTable, noTable, 1), 1) << "the tables are optional";
    FreeSearchRequest(&none);
}

// The around search by distance gives the theme places nearest first with their place identifier
// in dwDetailIndex; Korea.gpu opens the one partner entry of the demo (id, notice) for its place
// only, which kind 3 finds alone; a missing file and a far position find none.
TEST_F(SearchPlaces, AroundSearchFindsThePartnerPlaceAndKoreaGpuOpensItsEntry)
{
    const DWORD db = m.m_hAroundDb;
    const std::u16string gpu = std::u16string(g_Profile.DataFolder()) + u"\\Korea.gpu";
    // Every theme place of the city, nearest first, each within the radius.
    const int n = s->AroundSearch(db, kLon, kLat, 50000, 1, 1, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(s->AroundSetPageSize(db, 3), n);
    EXPECT_EQ(s->AroundSeek(db, n - 1, 0), 1);
    EXPECT_EQ(s->AroundSeek(db, n, 0), 0);
    int entries = 0;
    for (int i = 0; i < n; ++i) {
        PoiSearchRecord row{};
        ASSERT_EQ(s->AroundGetItem(db, i, &row), 1);
        EXPECT_LE(Metres(row, kLon, kLat), 50001.0);
        if (i > 0) {
            PoiSearchRecord before{};
            s->AroundGetItem(db, i - 1, &before);
            EXPECT_LE(Metres(before, kLon, kLat), Metres(row, kLon, kLat) + 1);
        }
        EXPECT_NE(row.dwDetailIndex, 0u);
        PartnerEntryRecord entry{};
        if (!s->AroundFindCamera(db, &entry, gpu.c_str(), row.dwDetailIndex)) {
            EXPECT_EQ(entry.hEntry, 0u);
            continue;
        }
        ++entries;
        EXPECT_NE(entry.hEntry, 0u);
        EXPECT_EQ(entry.dwId, 7001u);
        EXPECT_EQ(entry.audio[0] | entry.audio[1] << 8, u'가');
        // The place information of the same row is the partner's, with its photo.
        PlaceInfoRecord info{};
        InitSearchRequest(&info);
        PlacePhotoBlock first{}, second{};
        EXPECT_EQ(s->GetPlaceInfo(db, &info, static_cast<DWORD>(i), &first, &second, 0), 1);
        EXPECT_EQ(info.flag340, 0) << "the partner place has a photo";
        EXPECT_GT(first.dwSize, 0u);
        FreeSearchRequest(&info);
        s->AroundCameraOp(db, reinterpret_cast<void*>(static_cast<std::uintptr_t>(entry.hEntry)));
        PartnerEntryRecord none{};
        const std::u16string missing = std::u16string(g_Profile.DataFolder()) + u"\\None.gpu";
        EXPECT_EQ(s->AroundFindCamera(db, &none, missing.c_str(), row.dwDetailIndex), 0);
    }
    EXPECT_EQ(entries, 1) << "one partner entry in the demo";
    // Kind 3 keeps the partner places only: the one place whose entry opens.
    ASSERT_EQ(s->AroundSearch(db, kLon, kLat, 50000, 1, 1, 3), 1);
    PoiSearchRecord partner{};
    ASSERT_EQ(s->AroundGetItem(db, 0, &partner), 1);
    PartnerEntryRecord entry{};
    EXPECT_EQ(s->AroundFindCamera(db, &entry, gpu.c_str(), partner.dwDetailIndex), 1);
    s->AroundCameraOp(db, reinterpret_cast<void*>(static_cast<std::uintptr_t>(entry.hEntry)));
    EXPECT_EQ(s->AroundSearch(db, kLon + 900000, kLat, 2500, 1, 1, 3), 0);
    EXPECT_EQ(s->AroundSetPageSize(db, 3), 0);
}

TEST_F(SearchPlaces, CheapestStationsAlongTheRouteFollowTheBrandFilter)
{
    // A route along the whole city from west to east, 40 km wide, finds every station in order.
    const LonLat shape[2] = {{kLon - 20000, kLat}, {kLon + 20000, kLat}};
    s->PoiClearCategories(m.m_hPoiDb);
    for (DWORD c : {50301u, 50302u, 50303u, 50305u})
        s->PoiAddCategory(m.m_hPoiDb, c);
    const int n = s->PoiSearchOnRoute(m.m_hPoiDb, shape[0].lon, shape[0].lat, shape, 2, 40000);
    ASSERT_EQ(n, 12);
    const auto rows = Rows(m.m_hPoiDb, n);
    for (int i = 1; i < n; ++i) {
        EXPECT_LE(rows[static_cast<std::size_t>(i - 1)].lon, rows[static_cast<std::size_t>(i)].lon + 1);
    }
    std::vector<DWORD> stations(static_cast<std::size_t>(n));
    EXPECT_EQ(s->SearchAlongRoute(m.m_hPoiDb, stations.data(), 1, rows.data(), n), n);
    const char16_t* path = m.Tpeg()->GetDataPath(21);
    ASSERT_NE(path, nullptr);
    const DWORD oil = s->OpenOilPriceDb(path, 0);
    ASSERT_NE(oil, 0u);
    int all[kOilKinds], brand[kOilKinds];
    ASSERT_EQ(s->OilGetRouteItem(oil, all, nullptr, 1, stations.data(), n), 1);
    EXPECT_EQ(all[4], -1) << "no fuel station sells LPG";
    const DWORD codes[] = {50305, 50306, 50323};
    ASSERT_EQ(s->OilGetRouteItem(oil, brand, codes, 3, stations.data(), n), 1);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(brand[k], -1);
        EXPECT_EQ(rows[static_cast<std::size_t>(brand[k])].dwCategory, 50305u);
        OilStationRecord a{}, b{};
        ASSERT_EQ(s->OilSearchAlongRoute(oil, &a, kLon, kLat, &stations[static_cast<std::size_t>(all[k])], 1), 1);
        ASSERT_EQ(s->OilSearchAlongRoute(oil, &b, kLon, kLat, &stations[static_cast<std::size_t>(brand[k])], 1), 1);
        EXPECT_LE(a.wPrice[k], b.wPrice[k]) << k;
        // The price date as the station record holds it: day, month, then the 16-bit year (the
        // demo receiver's day).
        EXPECT_EQ(a.byDate[0], 31) << k;
        EXPECT_EQ(a.byDate[1], 12) << k;
        EXPECT_EQ(a.byDate[2] | a.byDate[3] << 8, 2014) << k;
    }
    s->CloseOilPriceDb(oil);
}

TEST_F(SearchPlaces, UserPointListsReadMyPointDat)
{
    DemoWriter w("UPT1", kDemoDataVersion);
    std::vector<DemoUserPoint> points(3);
    const char16_t* groups[] = {u"우리집", u"회사", u"사용자카메라"};
    for (int i = 0; i < 3; ++i) {
        std::memcpy(points[i].group, groups[i], u16len(groups[i]) * 2);
        points[i].kind = static_cast<std::uint8_t>(i);
        points[i].lon = kLon + i;
        points[i].lat = kLat;
        for (int c = 0; c < 32; ++c)
            points[i].name[c] = static_cast<char16_t>(u'가' + c); // a full 32-unit name
    }
    w.Add("UPNT", points);
    const auto bytes = w.Finish();
    std::ofstream(root.UserData("MyPoint/MyPoint.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 3);
    SearchItemRecord item{};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(s->UserPointListGetItem(m.m_hUserData, &item), 1);
        EXPECT_EQ(item.bytes[12], i);
        s->UserPointListNext(m.m_hUserData);
    }
    EXPECT_EQ(s->UserPointListGetItem(m.m_hUserData, &item), 0);
    s->UserPointListClose(m.m_hUserData);
    EXPECT_EQ(s->UserPointOpenSpecial(m.m_hUserData, u"회사", 1, 255), 1);
    EXPECT_EQ(s->UserPointOpenSpecial(m.m_hUserData, u"관심지", 1, 255), 0);
    s->UserPointListClose(m.m_hUserData);
}

} // namespace

} // namespace search_places_test
