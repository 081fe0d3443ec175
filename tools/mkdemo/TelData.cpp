// The telephone numbers by province: every place of the city under 서울 (province 9), and a few
// numbers of 경기 (2), 부산 (8) and 제주 (15), with the next-digit records of every digit prefix.
#include "TelData.h"

#include <algorithm>
#include <string>

#include <cstdio>
#include <map>

#include "DemoFile.h"
#include "DemoSearchRecords.h"
#include "ScalePlaces.h"
#include "SearchIndexes.h"
#include "UserData.h"

namespace {

// The digits a caller types for a row: the exchange, then the line as four digits.
std::u16string Digits(const DemoTelRow& r)
{
    std::u16string line = Utf16Number(r.line);
    while (line.size() < 4)
        line.insert(line.begin(), u'0');
    return Utf16Number(r.exchange) + line;
}

// Bit of a key in the two mask bytes: key 0 bit 1 and key 1 bit 0 of byte 0, keys 2..9 bits 7..0
// of byte 1.
void SetKey(std::uint8_t keys[2], int digit)
{
    if (digit <= 1)
        keys[0] |= static_cast<std::uint8_t>(digit == 0 ? 2 : 1);
    else
        keys[1] |= static_cast<std::uint8_t>(0x80 >> (digit - 2));
}

std::vector<std::uint8_t> TelFile(const std::vector<DemoTelRow>& rows)
{
    std::map<std::u16string, DemoTelNext> next;
    for (const DemoTelRow& r : rows) {
        const std::u16string digits = Digits(r);
        for (std::size_t n = 1; n <= digits.size() && n < 8; ++n) {
            DemoTelNext& e = next[digits.substr(0, n)];
            SetText(e.digits, digits.substr(0, n));
            ++e.count;
            if (n < digits.size())
                SetKey(e.keys, digits[n] - u'0');
        }
    }
    std::vector<DemoTelNext> records;
    for (const auto& [digits, e] : next)
        records.push_back(e);
    DemoWriter w("TEL1", kDemoDataVersion);
    w.Add("TELR", rows);
    w.Add("NEXT", records);
    return w.Finish();
}

DemoTelRow Row(const char16_t* name, std::uint16_t exchange, std::uint16_t line, std::int32_t lon, std::int32_t lat,
               std::uint32_t category, std::uint32_t adminCode, const char16_t* address)
{
    DemoTelRow r{};
    SetText(r.name, name);
    r.exchange = exchange;
    r.line = line;
    r.lon = lon;
    r.lat = lat;
    r.category = category;
    r.adminCode = adminCode;
    SetText(r.address, address);
    // The address text holds its lot number already: no lot numbers of their own (kind 2).
    r.lotKind = 2;
    r.icon = static_cast<std::uint8_t>(u'0' + (category >= 50301 && category <= 50345 ? 1 : category == 40101 ? 2 : 0));
    return r;
}

} // namespace

NamedFiles TelFiles(const City& c, const std::vector<DemoPoi>& more)
{
    std::map<int, std::vector<DemoTelRow>> provinces;
    for (const DemoPoi& p : c.pois) {
        DemoTelRow r = Row(p.name, p.telExchange, p.telLine, p.lon, p.lat, p.category, p.adminCode, p.address);
        provinces[9].push_back(r);
    }
    const struct {
        int province;
        const char16_t* name;
        std::uint16_t exchange, line;
        double lon, lat;
        const char16_t* address;
    } kOthers[] = {
        {2, u"수원역 안내센터", 228, 1234, 127.000, 37.266, u"수원시 매산로1가"},
        {2, u"양평군청", 770, 2114, 127.488, 37.492, u"양평군 양평읍"},
        {2, u"용인 에버랜드", 320, 5000, 127.202, 37.294, u"용인시 포곡읍"},
        {2, u"일산 호수공원", 8075, 4347, 126.769, 37.656, u"고양시 장항동"},
        {8, u"해운대 해수욕장", 749, 7611, 129.160, 35.159, u"해운대구 우동"},
        {8, u"부산역", 440, 2516, 129.041, 35.115, u"동구 초량동"},
        {8, u"자갈치시장", 245, 2594, 129.030, 35.097, u"중구 남포동"},
        {15, u"제주공항", 797, 2114, 126.493, 33.507, u"제주시 용담이동"},
        {15, u"성산일출봉", 783, 959, 126.942, 33.458, u"서귀포시 성산읍"},
        {15, u"한라산 국립공원", 713, 9950, 126.533, 33.362, u"제주시 해안동"},
    };
    for (const auto& o : kOthers)
        provinces[o.province].push_back(Row(o.name, o.exchange, o.line, static_cast<std::int32_t>(o.lon * 360000),
                                             static_cast<std::int32_t>(o.lat * 360000), 40301, 0, o.address));
    // A larger set's numbers follow each province's own, in the order of their digits as they
    // are dialled (a directory's order): the numbers beginning with some digits lie side by side.
    std::map<int, std::size_t> own;
    for (const auto& [province, rows] : provinces)
        own[province] = rows.size();
    for (const DemoPoi& p : more)
        provinces[ScaleTelProvince(p.adminCode)].push_back(
            Row(p.name, p.telExchange, p.telLine, p.lon, p.lat, p.category, p.adminCode, p.address));
    for (auto& [province, rows] : provinces) {
        const auto dialled = [](const DemoTelRow& r) {
            char number[16];
            std::snprintf(number, sizeof number, "%u%04u", unsigned{r.exchange}, unsigned{r.line});
            return std::string(number);
        };
        std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(own[province]), rows.end(),
                         [&](const DemoTelRow& a, const DemoTelRow& b) { return dialled(a) < dialled(b); });
    }
    NamedFiles out;
    for (const auto& [province, rows] : provinces) {
        char name[32];
        std::snprintf(name, sizeof name, "Tel/%02d.tel", province);
        out.push_back({name, TelFile(rows)});
        std::snprintf(name, sizeof name, "Tel/%02d.tlx", province);
        out.push_back({name, TelIndexFile(rows, out.back().bytes)});
    }
    return out;
}
