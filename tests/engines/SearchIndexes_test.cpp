// The search stand-in's indexes (Korea.gpx, Tel\<nn>.tlx) against the scans they replace: every
// indexed search gives the same rows in the same order as the places and numbers scanned, over the
// demo data and over a set of 20000 places (mkdemo --scale). The same table of searches runs with
// the indexes and again once they are removed and the files reopened. A telephone index that cannot
// be used is refused with a log line, and the numbers are scanned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace search_indexes_test {

namespace fs = std::filesystem;

// Keywords: initials, mixed syllables and initials, several words, Latin letters, a single
// syllable found everywhere, words no place has, lone initials alone and beside words (from the
// initials' bitmaps), a word found nowhere beside initials; the last place's name is added by the
// test.
const char16_t* const kKeywords[] = {u"ㄱㄴ",     u"ㅎㄱ 공원", u"용산역",  u"역 공덕", u"강ㄴ",    u"식당",
                                     u"ㅅㄷ",     u"국수 용산", u"ㅇㅅㅇ",  u"kt",      u"동",      u"점 ㄱ",
                                     u"없는곳ㅋ", u"ㅋㅋㅋㅋ",   u"가나다",  u"ㅁㅌ",    u"산 1",    u"1호점",
                                     u"ㅇ",       u"ㄱ ㅇ",     u"카페 ㅇ", u"ㅇㅇ 점", u"뷁 ㅅㄷ", u"ㅅㄷ ㅇ 식"};
// Digits of the telephone counts: prefixes and numbers found anywhere, none found.
const char16_t* const kDigits[] = {u"2", u"82", u"0", u"123", u"9999", u"7", u"8201", u"00000000"};

class SearchIndexes : public StandInModules {
protected:
    explicit SearchIndexes(std::size_t scale = 0) : StandInModules(true, scale) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        poi = m.m_hPoiDb;
        tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
        ASSERT_NE(tel, 0u);
        // The last place's name, and its first two syllables.
        DemoFile gpi;
        ASSERT_EQ(gpi.Load(root.Data("Korea.gpi").string(), "GPI1"), DEMO_OK);
        const std::uint32_t n = gpi.Count("POI_", sizeof(DemoPoi));
        DemoPoi last;
        std::memcpy(&last, gpi.Record("POI_", n - 1), sizeof last);
        places = n;
        lastName = std::u16string(last.name, u16nlen(last.name, std::size(last.name)));
        lastLon = last.lon;
        lastLat = last.lat;
    }
    void TearDown() override
    {
        if (s && tel)
            s->CloseTelDb(tel);
        StandInModules::TearDown();
    }

    // The rows of a POI set, read through its cursor.
    std::string PoiRows(int set)
    {
        std::ostringstream out;
        if (s->PoiSeek(poi, 0, set))
            do {
                PoiSearchRecord r{};
                r.byAddrKind = 2;
                if (!s->PoiGetItem(poi, &r, set))
                    break;
                out << Utf16ToUtf8(std::u16string(r.szName, u16nlen(r.szName, std::size(r.szName)))) << '@' << r.lon
                    << ',' << r.lat << ',' << r.dwDistance << ';';
            } while (s->PoiMoveNext(poi, set));
        return out.str();
    }
    std::string TelRows()
    {
        std::ostringstream out;
        if (s->TelSeek(tel, 0))
            do {
                TelRecord r{};
                if (!s->TelGetRecord(tel, &r))
                    break;
                char16_t name[std::size(r.szName)];
                std::memcpy(name, r.szName, sizeof name);
                out << Utf16ToUtf8(std::u16string(name, u16nlen(name, std::size(name)))) << ';';
            } while (s->TelMoveNext(tel));
        return out.str();
    }

    // Every search of the table, its counts and rows as text, one line each.
    std::vector<std::string> Searches()
    {
        std::vector<std::string> lines;
        std::vector<std::u16string> keywords(std::begin(kKeywords), std::end(kKeywords));
        keywords.push_back(lastName);
        keywords.push_back(lastName.substr(0, 2));
        for (const std::u16string& k : keywords) {
            std::ostringstream out;
            out << Utf16ToUtf8(k) << ": count " << s->PoiSearchKeyword(poi, 0, k.c_str(), 0);
            for (int alternative : {0, 1}) {
                out << " | unity " << s->PoiUnitySearch(poi, alternative, k.c_str()) << " state " << s->PoiGetState(poi)
                    << ' ' << PoiRows(0);
                char16_t alt[32] = {};
                out << " alt " << s->PoiGetAltKeyword(poi, k.c_str(), alt, std::size(alt)) << Utf16ToUtf8(alt);
            }
            out << " | fallback " << s->PoiUnityGetCount(poi, k.c_str()) << ' ' << PoiRows(0);
            out << " | keywords " << s->PoiUnityGetTotal(poi, k.c_str()) << ' ' << PoiRows(2);
            out << " | tel " << s->TelSearchKeyword(tel, k.c_str()) << ' ' << s->TelUnityGetCount(tel, k.c_str()) << ' '
                << TelRows();
            lines.push_back(out.str());
        }
        for (BYTE province : {9, 2, 15})
            for (const char16_t* d : kDigits) {
                s->TelSetCategory(tel, province);
                std::ostringstream out;
                char16_t keys[2] = {};
                out << province << ' ' << Utf16ToUtf8(d) << ": short " << s->TelCountShortNumber(tel, d, keys);
                std::uint8_t bytes[2];
                std::memcpy(bytes, keys, 2);
                out << " keys " << int{bytes[0]} << ',' << int{bytes[1]} << ' ' << TelRows();
                out << " | any " << s->TelCountNumber(tel, d, keys);
                std::memcpy(bytes, keys, 2);
                out << " keys " << int{bytes[0]} << ',' << int{bytes[1]} << ' ' << TelRows();
                lines.push_back(out.str());
            }
        s->TelSetCategory(tel, 0);
        // Around searches at the last place, in the demo city and in an empty sea; radii from a
        // street to a county.
        const struct {
            LONG lon, lat;
        } kCentres[] = {{lastLon, lastLat}, {45703412, 13510565}, {45000000, 11000000}};
        for (const auto& c : kCentres)
            for (DWORD radius : {300u, 2000u, 20000u}) {
                std::ostringstream out;
                out << "around " << c.lon << ',' << c.lat << ' ' << radius << ": "
                    << s->PoiSearchAround(poi, c.lon, c.lat, radius, 1, 0) << ' ' << PoiRows(0);
                lines.push_back(out.str());
            }
        for (DWORD category : {40101u, 60306u, 20100u})
            for (DWORD area : {11000000u, 11170000u, 41000000u, 50000000u}) {
                std::ostringstream out;
                out << "category " << category << " in " << area << ": "
                    << s->PoiSearchCategoryInArea(poi, category, area) << ' ' << PoiRows(0);
                lines.push_back(out.str());
            }
        return lines;
    }

    // The same table without the indexes: they are removed and the files opened again.
    std::vector<std::string> ScannedSearches()
    {
        fs::remove(root.Data("Korea.gpx"));
        for (const auto& e : fs::directory_iterator(root.Data("Tel")))
            if (e.path().extension() == ".tlx")
                fs::remove(e.path());
        const std::u16string data = g_Profile.DataFolder();
        s->ClosePoiDb(poi);
        s->CloseTelDb(tel);
        poi = m.m_hPoiDb = s->OpenPoiDb((data + u"\\Korea.gpi").c_str());
        tel = s->OpenTelDb((data + u"\\Tel").c_str());
        EXPECT_NE(poi, 0u);
        return Searches();
    }

    void ExpectSameAsScans()
    {
        ASSERT_TRUE(fs::exists(root.Data("Korea.gpx")));
        const std::vector<std::string> indexed = Searches();
        const std::vector<std::string> scanned = ScannedSearches();
        ASSERT_EQ(indexed.size(), scanned.size());
        int found = 0;
        for (std::size_t i = 0; i < indexed.size(); ++i) {
            EXPECT_EQ(indexed[i], scanned[i]);
            found += indexed[i].find(';') != std::string::npos ? 1 : 0;
        }
        // The table finds rows (it is not a comparison of empty results).
        EXPECT_GT(found, static_cast<int>(indexed.size()) / 2);
    }

    ISearch* s = nullptr;
    DWORD poi = 0, tel = 0;
    std::uint32_t places = 0;
    std::u16string lastName;
    LONG lastLon = 0, lastLat = 0;
};

TEST_F(SearchIndexes, DemoDataGivesTheScansRows)
{
    ExpectSameAsScans();
}

class SearchIndexesAtScale : public SearchIndexes {
protected:
    SearchIndexesAtScale() : SearchIndexes(20000) {}
};

TEST_F(SearchIndexesAtScale, TwentyThousandPlacesGiveTheScansRows)
{
    EXPECT_EQ(places, 20000u);
    ExpectSameAsScans();
}

// A telephone index that cannot be used (damaged, another province's, empty, unreadable) is
// refused with a log line naming it, and the numbers are scanned: the same counts and rows.
class TelIndexRefused : public SearchIndexes {
protected:
    // Set before the engines are loaded: each reads it at its first line.
    TelIndexRefused() { ::setenv("NAV_DEBUG_STDERR", "1", 1); }
    ~TelIndexRefused() override
    {
        ::unsetenv("NAV_DEBUG_STDERR");
        DebugLogConfig::ReloadEnvironment();
    }
    // The counts and rows of province 9's numbers, read through a telephone handle opened anew.
    std::string Numbers()
    {
        s->CloseTelDb(tel);
        tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
        EXPECT_NE(tel, 0u);
        std::ostringstream out;
        s->TelSetCategory(tel, 9);
        for (const char16_t* d : kDigits) {
            char16_t keys[2] = {};
            out << s->TelCountNumber(tel, d, keys) << ' ' << TelRows() << '|';
        }
        out << s->TelSearchKeyword(tel, u"식당") << ' ' << TelRows();
        s->TelSetCategory(tel, 0);
        return out.str();
    }
};

TEST_F(TelIndexRefused, TheNumbersAreScannedAndTheLogSaysWhy)
{
    const fs::path index = root.Data("Tel/09.tlx"), other = root.Data("Tel/02.tlx");
    ASSERT_TRUE(fs::exists(index));
    ASSERT_TRUE(fs::exists(other));
    const auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good = bytes(index);
    ::testing::internal::CaptureStderr();
    const std::string indexed = Numbers();
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("no usable index"), std::string::npos);
    ASSERT_NE(indexed.find(';'), std::string::npos) << "numbers are found";
    const struct {
        const char* what;
        std::function<void()> lay; // lays the index file in place of the good one (removed)
    } kCases[] = {
        {"damaged", [&] {
             std::string b = good;
             for (std::size_t i = b.size() / 2; i < b.size() / 2 + 64 && i < b.size(); ++i)
                 b[i] = static_cast<char>(~b[i]);
             std::ofstream(index, std::ios::binary) << b;
         }},
        {"another province's", [&] { fs::copy_file(other, index); }},
        {"empty", [&] { std::ofstream(index, std::ios::binary).flush(); }},
        {"unreadable (a folder)", [&] { fs::create_directory(index); }},
        {"missing", [] {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(index);
        c.lay();
        ::testing::internal::CaptureStderr();
        const std::string scanned = Numbers();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(scanned, indexed);
        EXPECT_NE(log.find("MsU: no usable index "), std::string::npos) << log;
        EXPECT_NE(log.find("09.tlx for the telephone numbers"), std::string::npos) << log;
    }
    fs::remove_all(index);
    std::ofstream(index, std::ios::binary) << good;
}

} // namespace search_indexes_test
