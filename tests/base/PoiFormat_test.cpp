#include "base/PoiFormat.h"

#include "base/SearchRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

PlaceRecord EmptyPlace()
{
    PlaceRecord p;
    std::memset(&p, 0, sizeof p);
    return p;
}

PoiSearchRecord Poi(int area, int exchangeClass, int exchange, int line)
{
    PoiSearchRecord r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.szName, u"서울역", 6);
    std::memcpy(r.szAddr, u"중구 봉래동2가", 16);
    r.wTelArea = WORD(area);
    r.wTelExchange = WORD(exchangeClass << 14 | exchange);
    r.wTelLine = WORD(line);
    r.wMainLot = 122;
    r.byAddrKind = 0;
    return r;
}

std::u16string Str(const char16_t* s) { return s; }

TEST(PoiFormat, PoiTelephoneTexts)
{
    struct Case {
        int area, cls, exchange, line;
        const char16_t* tel;
    } cases[] = {
        {2, 1, 123, 4567, u"02) 123-4567"},
        {0, 1, 123, 4567, u"123-4567"},
        {31, 3, 1234, 5678, u"031) 1234-5678"},
        {31, 0, 12, 5, u"031) 012-0005"},
        {0, 0, 0, 1234, u"keep"},       // no exchange: nothing written
        {65535, 1, 123, 4567, u"keep"}, // no telephone
    };
    for (const Case& c : cases) {
        PlaceRecord p = EmptyPlace();
        std::memcpy(p.szTel, u"keep", 10);
        PoiSearchRecord poi = Poi(c.area, c.cls, c.exchange, c.line);
        FormatPoiRecord(&p, &poi);
        EXPECT_EQ(Str(p.szTel), c.tel) << c.area << " " << c.exchange;
    }
}

TEST(PoiFormat, PoiPhoneThroughThePrefixTable)
{
    struct Case {
        int area, cls, exchange, line;
        const char16_t* tel;
    } cases[] = {
        {1, 2, 123, 4567, u"02) 123-4567"},
        {(26 << 2) | 1, 3, 1234, 5678, u"0502) 1234-5678"},
        {(16 << 2) | 1, 0, 5, 1, u"010) 5-0001"},
        {(16383 << 2) | 1, 1, 12, 3456, u"12-3456"},
        {(27 << 2) | 1, 1, 12, 3456, u"12-3456"},
        {2, 1, 123, 4567, u""},
    };
    for (const Case& c : cases) {
        PlaceRecord p = EmptyPlace();
        std::memcpy(p.szTel, u"old", 8);
        PoiSearchRecord poi = Poi(c.area, c.cls, c.exchange, c.line);
        FormatPoiPhone(&p, &poi);
        EXPECT_EQ(Str(p.szTel), c.tel) << c.area;
        EXPECT_EQ(Str(p.szName), u"");   // only the telephone changes
    }
}

TEST(PoiFormat, AddressTexts)
{
    struct Case {
        int kind, main, sub;
        const char16_t* text;
        const char16_t* addr;
    } cases[] = {
        {0, 122, 3, u"중구", u"[중구 122-3]"},
        {0, 122, 0, u"중구", u"[중구 122]"},
        {1, 12, 0, u"중구", u"[중구 (산)12]"},
        {1, 12, 4, u"중구", u"[중구 (산)12-4]"},
        {2, 12, 4, u"중구", u"[중구]"},
        {2, 12, 4, u"", u"unchanged"},
    };
    for (const Case& c : cases) {
        PlaceRecord p = EmptyPlace();
        std::memcpy(p.szAddr, u"unchanged", 20);
        PoiSearchRecord poi = Poi(2, 1, 1, 1);
        std::memset(poi.szAddr, 0, sizeof poi.szAddr);
        std::memcpy(poi.szAddr, c.text, std::char_traits<char16_t>::length(c.text) * 2);
        poi.byAddrKind = BYTE(c.kind);
        poi.wMainLot = WORD(c.main);
        poi.wSubLot = WORD(c.sub);
        FormatPoiRecord(&p, &poi);
        EXPECT_EQ(Str(p.szAddr), c.addr);
    }
}

TEST(PoiFormat, PoiFieldsAndUnterminatedTexts)
{
    PoiSearchRecord poi = Poi(2, 1, 123, 4567);
    for (int i = 0; i < 32; ++i) {
        poi.szName[i] = u'가';   // a full name field without a terminator
    }
    for (int i = 0; i < 20; ++i) {
        poi.szAddr[i] = u'나';
    }
    poi.dwCategory = 50102;
    poi.dwFlags = 1u << 16;
    poi.lon = 45720000;
    poi.lat = 13500000;
    poi.dwAddrCode = 1114010100;
    poi.dwDistance = 1234;
    poi.byAttr139 = 1;
    poi.byAttr140 = 2;
    poi.byAttr143 = 3;
    poi.byAttr144 = 4;
    poi.byAttr145 = 5;
    poi.byAttr147 = 6;
    poi.byAttr188 = 7;
    poi.byAttr189 = 8;
    poi.byAttr190 = 9;
    poi.dwDetailIndex = 77;

    PlaceRecord p = EmptyPlace();
    p.nDirection = 17;
    p.dwRowIndex = 3;
    p.byRecentEntryKind = 4;
    FormatPoiRecord(&p, &poi);
    EXPECT_EQ(Str(p.szName), std::u16string(32, u'가'));
    EXPECT_EQ(Str(p.szAddr), u"[" + std::u16string(20, u'나') + u" 122]");
    EXPECT_EQ(p.dwCategory, 50102u);
    EXPECT_EQ(p.dwFlags, 1u << 16);
    EXPECT_EQ(p.lon, 45720000);
    EXPECT_EQ(p.lat, 13500000);
    EXPECT_EQ(p.dwAddrCode, 1114010100u);
    EXPECT_EQ(p.dwDistance, 1234u);
    const BYTE attr[8] = {1, 2, 3, 4, 0, 5, 8, 9};
    EXPECT_EQ(std::memcmp(p.byAttr, attr, 8), 0);
    EXPECT_EQ(p.byRecentKind, 6);
    EXPECT_EQ(p.byPlainPoint, 7);
    EXPECT_EQ(p.dwDetailIndex, 77u);
    EXPECT_EQ(p.nDirection, 17);   // the caller's fields stay
    EXPECT_EQ(p.dwRowIndex, 3u);
    EXPECT_EQ(p.byRecentEntryKind, 4);
}

TelRecord Tel(const std::u16string& name)
{
    TelRecord t;
    std::memset(&t, 0, sizeof t);
    std::memcpy(t.szName, name.data(), std::min<std::size_t>(name.size(), 32) * 2);
    std::memcpy(t.szAddr, u"종로구", 6);
    t.wExchange = 123;
    t.wLine = 45;
    t.dwDistance = 900;
    t.lon = 1;
    t.lat = 2;
    t.dwCategory = 3;
    t.dwAddrCode = 4;
    t.wMainLot = 5;
    t.wSubLot = 6;
    t.byAddrKind = 1;
    t.byRecord = 9;
    return t;
}

TEST(PoiFormat, TelephoneRecords)
{
    struct Case {
        const char16_t* prefix;
        BOOL nameOnly;
        const char16_t* label;
        const char16_t* tel;
        const char16_t* name;
    } cases[] = {
        {u"", FALSE, nullptr, u"123-0045", u"123-0045 : 약국"},
        {u"", TRUE, nullptr, u"123-0045", u"약국"},
        {u"02", FALSE, nullptr, u"02) 123-0045", u"02) 123-0045 : 약국"},
        {u"02", FALSE, u"3", u"02) 123-0045", u"3) 02) 123-0045 : 약국"},
    };
    for (const Case& c : cases) {
        PlaceRecord p = EmptyPlace();
        std::memcpy(p.szTel, c.prefix, (std::char_traits<char16_t>::length(c.prefix) + 1) * 2);
        TelRecord t = Tel(u"약국");
        if (c.label) {
            FormatTelRecordEx(&p, &t, c.nameOnly, c.label);
        } else {
            FormatTelRecord(&p, &t, c.nameOnly);
        }
        EXPECT_EQ(Str(p.szTel), c.tel);
        EXPECT_EQ(Str(p.szName), c.name);
        EXPECT_EQ(Str(p.szAddr), u"[종로구 (산)5-6]");
        EXPECT_EQ(p.lon, 1);
        EXPECT_EQ(p.lat, 2);
        EXPECT_EQ(p.dwCategory, 3u);
        EXPECT_EQ(p.dwAddrCode, 4u);
        EXPECT_EQ(p.dwDistance, 900u);
        EXPECT_EQ(p.byTelRecord, 9);
    }
}

TEST(PoiFormat, ComposedTelephoneNamesAreCutToTheField)
{
    PlaceRecord p = EmptyPlace();
    std::memcpy(p.szTel, u"0505", 10);
    std::u16string longName(32, u'가');   // fills the row's field without a terminator
    TelRecord t = Tel(longName);
    t.wExchange = 9999;
    t.wLine = 9999;
    FormatTelRecordEx(&p, &t, FALSE, u"label");
    std::u16string expected = u"label) 0505) 9999-9999 : " + longName;
    EXPECT_EQ(Str(p.szName), expected.substr(0, PlaceRecord::NAME_UNITS - 1));
    EXPECT_EQ(p.szName[PlaceRecord::NAME_UNITS - 1], 0);

    // A full prefix in the place is read within its field.
    PlaceRecord q = EmptyPlace();
    for (char16_t& c : q.szTel) {
        c = u'1';
    }
    FormatTelRecord(&q, &t, TRUE);
    EXPECT_EQ(q.szTel[PlaceRecord::TEL_UNITS - 1], 0);
    EXPECT_EQ(Str(q.szName), longName);
}

} // namespace
