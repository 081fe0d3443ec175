// The search stand-in's category name index, telephone next keys and provinces, and the recent
// places' cursor and removals over the demo data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace search_category_tel_recent_test {

namespace {

class SearchCategoryTelRecent : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        poi = m.m_hPoiDb;
    }
    void TearDown() override
    {
        if (tel)
            s->CloseTelDb(tel);
        StandInModules::TearDown();
    }
    // The name index under the filter, read page by page (seek, then read and next).
    std::vector<PoiCategoryEntry> Index(BYTE filter, int pageSize = 5)
    {
        const int n = s->PoiSetCategoryInitialFilter(poi, filter);
        std::vector<PoiCategoryEntry> out;
        for (int top = 0; top < n; top += pageSize) {
            EXPECT_EQ(s->PoiSeekIndexedCategory(poi, top), 1);
            for (int row = 0; row < pageSize; ++row) {
                PoiCategoryEntry e{};
                if (!s->PoiReadIndexedCategory(poi, &e))
                    break;
                out.push_back(e);
                if (!s->PoiNextIndexedCategory(poi))
                    break;
            }
        }
        EXPECT_EQ(static_cast<int>(out.size()), n);
        return out;
    }
    // The digits a caller types for every number of the province's data.
    std::vector<std::u16string> Numbers()
    {
        std::vector<std::u16string> out;
        s->TelCountShortNumber(tel, u"", nullptr);
        for (char16_t d = u'0'; d <= u'9'; ++d) {
            const std::u16string first(1, d);
            char16_t scratch[64] = {};
            if (s->TelCountShortNumber(tel, first.c_str(), scratch) <= 0 || !s->TelSeek(tel, 0))
                continue;
            do {
                TelRecord r{};
                if (!s->TelGetRecord(tel, &r))
                    break;
                WORD exchange, line;
                std::memcpy(&exchange, reinterpret_cast<const std::uint8_t*>(&r) + 64, 2);
                std::memcpy(&line, reinterpret_cast<const std::uint8_t*>(&r) + 66, 2);
                std::u16string l = Utf8ToUtf16(std::to_string(line));
                l.insert(0, 4 - std::min<std::size_t>(4, l.size()), u'0');
                out.push_back(Utf8ToUtf16(std::to_string(exchange)) + l);
            } while (s->TelMoveNext(tel));
        }
        return out;
    }
    static std::set<int> Keys(const char16_t* scratch)
    {
        std::uint8_t bytes[2];
        std::memcpy(bytes, scratch, 2);
        std::set<int> keys;
        for (int k = 0; k <= 9; ++k)
            if (k <= 1 ? bytes[0] & (k == 0 ? 2 : 1) : bytes[1] & (0x80 >> (k - 2)))
                keys.insert(k);
        return keys;
    }

    ISearch* s = nullptr;
    DWORD poi = 0, tel = 0;
};

TEST_F(SearchCategoryTelRecent, NameIndexByInitialWithPagesAndTable)
{
    const std::vector<PoiCategoryEntry> all = Index(0);
    ASSERT_FALSE(all.empty());
    DWORD table[kAddrInitials] = {};
    ASSERT_EQ(s->PoiGetCategoryInitialTable(poi, table), 1);
    EXPECT_EQ(table[0] >> 16, all.size());
    std::size_t byInitials = 0;
    for (BYTE f = 1; f < kAddrInitials; ++f) {
        const std::vector<PoiCategoryEntry> some = Index(f, 3);
        EXPECT_EQ(table[f] >> 16, some.size()) << int(f);
        byInitials += some.size();
    }
    EXPECT_EQ(byInitials, all.size());

    // 주유소 1 (a detail category of the fuel group, named with its brand) stands under ㅈ with its
    // places counted.
    const std::vector<PoiCategoryEntry> j = Index(9);
    const auto fuel = std::find_if(j.begin(), j.end(), [](const PoiCategoryEntry& e) { return e.dwCode == 50301; });
    ASSERT_NE(fuel, j.end());
    EXPECT_EQ(Utf16ToUtf8(fuel->szName), "주유소 1");
    EXPECT_GT(fuel->dwPlaces, 0u);
    EXPECT_EQ(table[9] & 0xFFFF, 0x3148u);
    // A seek outside leaves the cursor past the end.
    EXPECT_EQ(s->PoiSeekIndexedCategory(poi, static_cast<int>(j.size())), 0);
    PoiCategoryEntry e{};
    EXPECT_EQ(s->PoiReadIndexedCategory(poi, &e), 0);
}

TEST_F(SearchCategoryTelRecent, NextKeysFollowTheNumbersOfTheProvince)
{
    tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
    ASSERT_NE(tel, 0u);
    EXPECT_EQ(s->TelHasProvince(tel, 9), 1);  // 서울
    EXPECT_EQ(s->TelHasProvince(tel, 16), 0); // 충남: no numbers in the demo data
    EXPECT_EQ(s->TelHasProvince(tel, 0), 0);
    s->TelSetProvince(tel, 9);
    const std::vector<std::u16string> numbers = Numbers();
    ASSERT_GT(numbers.size(), 3u);
    // Every prefix of up to five digits (short count) and a six-digit infix (long count).
    std::set<std::u16string> prefixes;
    for (const std::u16string& n : numbers)
        for (std::size_t len = 1; len <= 5 && len < n.size(); ++len)
            prefixes.insert(n.substr(0, len));
    for (const std::u16string& p : prefixes) {
        std::set<int> expected;
        int count = 0;
        for (const std::u16string& n : numbers)
            if (n.starts_with(p)) {
                ++count;
                if (n.size() > p.size())
                    expected.insert(n[p.size()] - u'0');
            }
        char16_t scratch[64] = {};
        EXPECT_EQ(s->TelCountShortNumber(tel, p.c_str(), scratch), count) << Utf16ToUtf8(p);
        EXPECT_EQ(Keys(scratch), expected) << Utf16ToUtf8(p);
    }
    const std::u16string whole = numbers.front();
    char16_t scratch[64] = {};
    EXPECT_GE(s->TelCountNumber(tel, whole.c_str(), scratch), 1);
    EXPECT_TRUE(Keys(scratch).empty()); // nothing follows a whole number
}

TEST_F(SearchCategoryTelRecent, RecentCursorMarksAndRemovalsReopenedFromTheFile)
{
    m.OpenRecentData();
    ASSERT_NE(m.m_hRecentDb, 0u);
    const auto names = [&] {
        const DWORD db = m.m_hRecentDb;
        std::vector<std::string> out;
        std::vector<int> kinds;
        if (s->RecentMoveFirst(db))
            do {
                PoiSearchRecord r{};
                r.byAddrKind = 2;
                if (!s->RecentGetItem(db, &r))
                    break;
                EXPECT_EQ(r.byAddrKind, 2); // the caller's address-text kind is kept
                out.push_back(Utf16ToUtf8(std::u16string(r.szName, u16nlen(r.szName, 32))) + "/" +
                              std::to_string(r.byAttr147));
            } while (s->RecentMoveNext(db));
        EXPECT_EQ(static_cast<int>(out.size()), s->RecentGetCount(db));
        return out;
    };
    const auto reopen = [&] {
        m.CloseRecentData();
        m.OpenRecentData();
        return m.m_hRecentDb;
    };
    ASSERT_TRUE(names().empty());
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(s->RecentAdd(m.m_hRecentDb, u"02-123-4567", 45700000 + i * 100, 13510000, 0, 0, static_cast<BYTE>(i + 1),
                               (u"곳" + Utf8ToUtf16(std::to_string(i))).c_str(), 100, 0),
                  1);
    EXPECT_EQ(names(), (std::vector<std::string>{"곳4/5", "곳3/4", "곳2/3", "곳1/2", "곳0/1"}));

    // Marks keep the indexes while a caller walks them; the end removes the marked ones.
    EXPECT_EQ(s->RecentDeleteAt(m.m_hRecentDb, 0), 1);
    EXPECT_EQ(s->RecentDeleteAt(m.m_hRecentDb, 2), 1);
    EXPECT_EQ(s->RecentDeleteAt(m.m_hRecentDb, 5), 0);
    EXPECT_EQ(names().size(), 5u);
    EXPECT_EQ(s->RecentEndDelete(m.m_hRecentDb), 1);
    ASSERT_NE(reopen(), 0u);
    EXPECT_EQ(names(), (std::vector<std::string>{"곳3/4", "곳1/2", "곳0/1"}));

    const WORD list[] = {2, 0, 9};
    EXPECT_EQ(s->RecentDeleteList(m.m_hRecentDb, list, 3), 1);
    EXPECT_EQ(s->RecentEndDelete(m.m_hRecentDb), 0); // nothing marked
    ASSERT_NE(reopen(), 0u);
    EXPECT_EQ(names(), (std::vector<std::string>{"곳1/2"}));

    // Stored again without its phone (a screen writing back what it listed), it keeps the phone.
    ASSERT_EQ(s->RecentAdd(m.m_hRecentDb, u"", 45700100, 13510000, 0, 0, 2, u"곳1", 200, 0), 1);
    DemoFile f;
    ASSERT_EQ(f.Load(root.UserData("RecentData.bin").string(), "RCN1"), DEMO_OK);
    ASSERT_EQ(f.Count("RECN", 204), 1u);
    char16_t phone[24] = {};
    std::memcpy(phone, f.Record("RECN", 0) + 28, sizeof phone);
    EXPECT_EQ(Utf16ToUtf8(phone), "02-123-4567");
}

// A place whose name is longer than a row's 32 units (the map's popups store "name : number"),
// used from the recent list as the goal: the screen hands back the name its row held, cut and
// without the phone. The place moves up and stays one entry with its whole name and its phone,
// also in the file opened again.
TEST_F(SearchCategoryTelRecent, ARecentNameLongerThanARowStaysOneWholeEntryWhenUsed)
{
    m.OpenRecentData();
    ASSERT_NE(m.m_hRecentDb, 0u);
    const std::u16string whole = u"남산 서울타워 전망대 레스토랑 한쿡 본점 : 02-3455-9297";
    ASSERT_EQ(whole.size(), 37u);
    ASSERT_EQ(s->RecentAdd(m.m_hRecentDb, u"02-3455-9297", 45700100, 13510000, 0, 0, 2, whole.c_str(), 100, 0), 1);
    ASSERT_EQ(s->RecentAdd(m.m_hRecentDb, u"", 45700200, 13510000, 0, 0, 2, u"다른 곳", 110, 0), 1);
    // The row as the list reads it: the second entry.
    ASSERT_TRUE(s->RecentMoveFirst(m.m_hRecentDb));
    ASSERT_TRUE(s->RecentMoveNext(m.m_hRecentDb));
    PoiSearchRecord row{};
    row.byAddrKind = 2;
    ASSERT_EQ(s->RecentGetItem(m.m_hRecentDb, &row), 1);
    const std::u16string cut(row.szName, u16nlen(row.szName, 32));
    ASSERT_EQ(cut, whole.substr(0, 32));
    ASSERT_EQ(s->RecentAdd(m.m_hRecentDb, u"", row.lon, row.lat, row.dwCategory, row.dwAddrCode, row.byAttr147,
                           cut.c_str(), 200, row.dwFlags),
              1);
    for (int opened = 0; opened < 2; ++opened) {
        SCOPED_TRACE(opened);
        DemoFile f;
        ASSERT_EQ(f.Load(root.UserData("RecentData.bin").string(), "RCN1"), DEMO_OK);
        ASSERT_EQ(f.Count("RECN", 204), 2u);
        char16_t phone[24] = {}, name[64] = {};
        std::memcpy(phone, f.Record("RECN", 0) + 28, sizeof phone);
        std::memcpy(name, f.Record("RECN", 0) + 76, sizeof name);
        EXPECT_EQ(Utf16ToUtf8(name), Utf16ToUtf8(whole)) << "the used place is the newest, named whole";
        EXPECT_EQ(Utf16ToUtf8(phone), "02-3455-9297");
        m.CloseRecentData();
        m.OpenRecentData();
        ASSERT_EQ(s->RecentGetCount(m.m_hRecentDb), 2);
    }
    // A place of its own whose name only begins like it (another position) stays apart.
    ASSERT_EQ(s->RecentAdd(m.m_hRecentDb, u"", 45700300, 13510000, 0, 0, 2, cut.c_str(), 300, 0), 1);
    EXPECT_EQ(s->RecentGetCount(m.m_hRecentDb), 3);
}

} // namespace

} // namespace search_category_tel_recent_test
