// The result cursor every family of the search stand-in reads its results through: seek, get and
// next over the filtered result beside reads by index, a new result replacing the old, the
// 16-bit count limit, and the stable name and distance orders.
#include "ResultCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/SearchRows.h"
#include "platform/Text.h"

namespace {

using Cursor = ResultCursor<PoiSearchRecord>;

PoiSearchRecord Place(const std::u16string& name, DWORD category, LONG lon = 0, LONG lat = 0, DWORD metres = 0)
{
    PoiSearchRecord r{};
    std::memcpy(r.szName, name.data(), std::min(name.size(), std::size(r.szName)) * 2);
    r.dwCategory = category;
    r.lon = lon;
    r.lat = lat;
    r.dwDistance = metres;
    return r;
}

std::u16string NameOf(const PoiSearchRecord& r)
{
    return std::u16string(r.szName, u16nlen(r.szName, std::size(r.szName)));
}

// Every row of the result read through the cursor from row first on.
std::vector<std::u16string> ReadFrom(Cursor& c, int first)
{
    std::vector<std::u16string> names;
    if (!c.Seek(first))
        return names;
    PoiSearchRecord r{};
    do {
        EXPECT_EQ(c.Get(&r), 1);
        names.push_back(NameOf(r));
    } while (c.MoveNext());
    return names;
}

// Seek, get and next over a result of three: a page read stops on the last row because next
// answers 0 there and after it; seeking outside the result answers 0 and leaves nothing to get;
// reading by index never moves the cursor.
TEST(ResultCursor, SeekGetNextReadAPageAndStopAtTheEnd)
{
    Cursor c;
    PoiSearchRecord r{};
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Seek(0), 0) << "an empty result has no first row";
    EXPECT_EQ(c.Get(&r), 0);
    EXPECT_EQ(c.MoveNext(), 0);

    c.Replace({Place(u"가", 1), Place(u"나", 1), Place(u"다", 1)}, {10, 11, 12});
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Get(&r), 1) << "a new result puts the cursor on its first row";
    EXPECT_EQ(NameOf(r), u"가");
    EXPECT_EQ(ReadFrom(c, 1), (std::vector<std::u16string>{u"나", u"다"}));
    EXPECT_EQ(c.MoveNext(), 0) << "next past the end still answers 0";
    EXPECT_EQ(c.Get(&r), 0);

    for (int outside : {3, 4, -1, 65535}) {
        ASSERT_EQ(c.Seek(1), 1);
        EXPECT_EQ(c.Seek(outside), 0) << outside;
        EXPECT_EQ(c.Get(&r), 0) << outside << ": a seek outside leaves the cursor past the end";
        EXPECT_EQ(c.MoveNext(), 0) << outside;
    }

    ASSERT_EQ(c.Seek(2), 1);
    EXPECT_EQ(c.Row(0, &r), 1);
    EXPECT_EQ(NameOf(r), u"가");
    EXPECT_EQ(c.Row(3, &r), 0);
    std::uint32_t source = 0;
    EXPECT_EQ(c.Source(1, &source), 1);
    EXPECT_EQ(source, 11u);
    EXPECT_EQ(c.Get(&r), 1);
    EXPECT_EQ(NameOf(r), u"다") << "reads by index leave the cursor where it was";

    // A new result replaces the old whole, the cursor back on its first row.
    c.Replace({Place(u"라", 1)}, {20});
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Get(&r), 1);
    EXPECT_EQ(NameOf(r), u"라");
    EXPECT_EQ(c.Row(1, &r), 0);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Get(&r), 0);
}

// A filter narrows the rows held, in their order and up to the search's limit, and can widen them
// again (a search along the route serves every category tab); the cursor stays put when the
// filter changes nothing, and goes to the first row when it does.
TEST(ResultCursor, FiltersNarrowAndWidenTheHeldRowsUpToTheLimit)
{
    Cursor c;
    c.Replace({Place(u"a", 1), Place(u"b", 2), Place(u"c", 1), Place(u"d", 2), Place(u"e", 1)}, {0, 1, 2, 3, 4}, 2);
    EXPECT_EQ(c.Count(), 2) << "the limit";
    auto only = [](DWORD category) {
        return [category](const PoiSearchRecord& r, std::uint32_t) { return r.dwCategory == category; };
    };
    c.Filter(only(2));
    EXPECT_EQ(ReadFrom(c, 0), (std::vector<std::u16string>{u"b", u"d"}));
    c.Filter(only(1));
    EXPECT_EQ(ReadFrom(c, 0), (std::vector<std::u16string>{u"a", u"c"})) << "the limit applies after the filter";
    std::uint32_t source = 0;
    ASSERT_EQ(c.Source(1, &source), 1);
    EXPECT_EQ(source, 2u);
    c.Filter([](const PoiSearchRecord&, std::uint32_t source) { return source >= 3; });
    EXPECT_EQ(ReadFrom(c, 0), (std::vector<std::u16string>{u"d", u"e"}));

    PoiSearchRecord r{};
    ASSERT_EQ(c.Seek(1), 1);
    c.Filter([](const PoiSearchRecord&, std::uint32_t source) { return source >= 3; });
    ASSERT_EQ(c.Get(&r), 1);
    EXPECT_EQ(NameOf(r), u"e") << "the same result: the cursor stays";
    c.Filter(only(3));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Get(&r), 0);
}

// Callers read counts as 16 bits: a result of more rows keeps the first 65535.
TEST(ResultCursor, AResultNeverHoldsMoreRowsThanSixteenBitsCount)
{
    Cursor c;
    c.Replace(std::vector<PoiSearchRecord>(70000, Place(u"x", 1)), {});
    EXPECT_EQ(c.Count(), 65535);
    EXPECT_EQ(c.Seek(65534), 1);
    EXPECT_EQ(c.MoveNext(), 0);
}

// Name order is the names' UTF-16 code-unit order over the whole 32-unit field (terminated or
// not); distance order is nearest first, measured from a reference when one is given. Both are
// stable (equal keys keep the search's order), keep the filtered-out rows out, and put the
// cursor on the first row.
TEST(ResultCursor, SortsReorderTheHeldRowsStably)
{
    const std::u16string full32(32, u'하');
    Cursor c;
    c.Replace({Place(u"나", 1, 300, 0, 3), Place(u"가#1", 1, 100, 0, 9), Place(full32, 1, 0, 0, 1),
               Place(u"가", 1, 200, 0, 3), Place(u"가#1", 1, 400, 0, 2), Place(u"Z", 2, 500, 0, 3)},
              {0, 1, 2, 3, 4, 5});
    c.Filter([](const PoiSearchRecord& r, std::uint32_t) { return r.dwCategory == 1; });
    ASSERT_EQ(c.Seek(3), 1);

    c.SortByName();
    PoiSearchRecord r{};
    ASSERT_EQ(c.Get(&r), 1);
    EXPECT_EQ(NameOf(r), u"가");
    std::vector<std::u16string> names = ReadFrom(c, 0);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"가", u"가#1", u"가#1", u"나", full32}));
    // The two equal names keep the search's order (sources 1, then 4).
    std::uint32_t a = 0, b = 0;
    c.Source(1, &a);
    c.Source(2, &b);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 4u);

    c.SortByDistance(); // by the distances the rows carry: 1, 2, 3 (나 before 가 by name order), 9
    names = ReadFrom(c, 0);
    EXPECT_EQ(names, (std::vector<std::u16string>{full32, u"가#1", u"가", u"나", u"가#1"}));

    // From a reference at lon 250: 200 and 300 lie 50 units away alike and keep their order.
    c.MeasureFrom(250, 0);
    c.SortByDistance();
    std::vector<DWORD> metres;
    ASSERT_EQ(c.Seek(0), 1);
    do {
        c.Get(&r);
        metres.push_back(r.dwDistance);
    } while (c.MoveNext());
    EXPECT_EQ(ReadFrom(c, 0), (std::vector<std::u16string>{u"가", u"나", u"가#1", u"가#1", full32}));
    const DWORD unit = static_cast<DWORD>(std::lround(std::sqrt(6.0) * 50 / 10)); // 50 units of longitude
    EXPECT_EQ(metres.front(), unit);
    EXPECT_EQ(metres[1], unit);
    EXPECT_TRUE(std::is_sorted(metres.begin(), metres.end()));

    c.Filter([](const PoiSearchRecord&, std::uint32_t) { return true; });
    EXPECT_EQ(c.Count(), 6) << "the row filtered out is still held, in the sorted order";
}

} // namespace
