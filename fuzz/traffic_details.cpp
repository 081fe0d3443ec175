// Feeds the traffic screens' detail texts of any bytes through the screens' own text code. The
// first byte selects what is fed, the bytes after it are fed (read as UTF-16 where a text is meant):
//   0  an incident: kind, start and end time, then the title and the description (the
//      rest cut in two), as the incident screen files, shortens, names and dates it;
//   1  a news item: category, report time, broadcast type, a reporter flag, then the title, the
//      body and the reporter, as the news page builds its detail rows;
//   2  a section node's name field (up to 68 bytes, CP949) and a favourite's record (the rest),
//      as the traffic summary reads them;
//   3  a traffic place's detail: lengths of texts A and B (u16 and u32, cut to the units the bytes
//      give), then the name, the two lines and the texts' units, the texts without terminators,
//      as the traffic places screen joins them.

#include "menus/traffic/TpegPoiText.h"
#include "menus/traffic/TpegRtmText.h"
#include "menus/traffic/TrafficSectionName.h"
#include "modules/TrafficRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads what is left as UTF-16 texts, cut at the split units; every text ends in a terminator.
struct Texts {
    std::vector<char16_t> units;
    std::vector<std::size_t> starts;
};

Texts Split(const std::uint8_t* data, std::size_t size, std::size_t pieces)
{
    Texts t;
    const std::size_t n = size / 2;
    std::vector<char16_t> raw(n);
    if (n)
        std::memcpy(raw.data(), data, n * 2);
    const std::size_t step = pieces ? n / pieces + 1 : n;
    for (std::size_t p = 0; p < pieces; ++p) {
        t.starts.push_back(t.units.size());
        for (std::size_t i = p * step; i < n && i < (p + 1) * step; ++i)
            t.units.push_back(raw[i]);
        t.units.push_back(u'\0');
    }
    return t;
}

std::uint32_t Le32(const std::uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The record's tab lies among the page's tabs; its title fits a row and a place's name.
void CheckFiled(int tab, int tabs, const char16_t* title)
{
    if (tab < 0 || tab >= tabs)
        std::abort();
    const std::u16string row = tpegrtm::RowTitle(title);
    if (row.size() > tpegrtm::kRowTitleLimit - 1)
        std::abort();
    char16_t name[tpegrtm::kPlaceNameUnits + 4];
    std::memset(name, 0x55, sizeof name);
    tpegrtm::PlaceName(title, name, tpegrtm::kPlaceNameUnits);
    if (std::char_traits<char16_t>::length(name) > tpegrtm::kPlaceNameUnits - 1 ||
        name[tpegrtm::kPlaceNameUnits] != 0x5555)
        std::abort();
}

void Incident(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return;
    const Texts t = Split(data + 9, size - 9, 2);
    const RtmRecord r{data[0], Le32(data + 1), Le32(data + 5), t.units.data() + t.starts[1],
                      t.units.data() + t.starts[0], 0, 0, 0, nullptr};
    CheckFiled(tpegrtm::IncidentTab(r.kind), tpegrtm::kIncidentTabs, r.title);
    if (tpegrtm::StartTimeText(r.startTime).empty() || tpegrtm::EndTimeText(r.endTime).empty())
        std::abort();
    if (tpegrtm::BoundedText(r.message).size() > tpegrtm::kMaxTextUnits)
        std::abort();
}

void News(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return;
    const bool reporter = data[6] & 1;
    const Texts t = Split(data + 7, size - 7, 3);
    const NwsRecord r{data[0], Le32(data + 1), t.units.data() + t.starts[0], t.units.data() + t.starts[1],
                      reporter ? t.units.data() + t.starts[2] : nullptr};
    CheckFiled(tpegrtm::NewsTab(r.category), tpegrtm::kNewsTabs, r.title);
    const int broadcastType = data[5];
    const tpegrtm::NewsDetail detail = tpegrtm::NewsDetailText(r, broadcastType);
    const std::size_t expectedRows = (reporter ? 1u : 0u) + (r.reportTime != 0 ? 1u : 0u);
    if (detail.rows.size() != expectedRows || detail.body.size() > tpegrtm::kMaxTextUnits + 64)
        std::abort();
}

// A node's name and a favourite's name stay within the caller's capacity, terminated.
void SectionNames(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kField = 68, kCap = 50;
    const std::size_t field = std::min(size, kField);
    std::vector<char> bytes(data, data + field);
    char16_t name[kCap + 4];
    std::fill(std::begin(name), std::end(name), char16_t{0x5555});
    const std::size_t n = SectionNameFromField(bytes.data(), bytes.size(), name, kCap);
    if (n > kCap - 1 || name[n] != 0 || name[kCap] != 0x5555)
        std::abort();
    const std::size_t rest = size - field;
    if (rest < 4)
        return;
    std::vector<unsigned char> record(data + field, data + size);
    std::fill(std::begin(name), std::end(name), char16_t{0x5555});
    const std::size_t m = SoiRecordName(record.data(), (rest - 4) / 2, name, kCap);
    if (m > kCap - 1 || name[m] != 0 || name[kCap] != 0x5555)
        std::abort();
}

// A place's detail whose texts carry no terminator: joined within their lengths (each text's buffer
// ends where its units end, so a read past them faults).
void PlaceDetail(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHead = 2 + 4 + 2 * (TpegPoiDetail::NAME_UNITS + TpegPoiDetail::LINE1_UNITS +
                                                TpegPoiDetail::LINE2_UNITS);
    if (size < kHead)
        return;
    TpegPoiDetail d{};
    std::uint16_t lengthA = 0;
    std::uint32_t lengthB = 0;
    std::memcpy(&lengthA, data, 2);
    std::memcpy(&lengthB, data + 2, 4);
    std::memcpy(d.szName, data + 6, sizeof d.szName);
    std::memcpy(d.szLine1, data + 6 + sizeof d.szName, sizeof d.szLine1);
    std::memcpy(d.szLine2, data + 6 + sizeof d.szName + sizeof d.szLine1, sizeof d.szLine2);
    const Texts t = Split(data + kHead, size - kHead, 2);
    // Each text holds what the bytes give, its terminator dropped.
    const std::size_t unitsA = t.starts[1] - t.starts[0] - 1, unitsB = t.units.size() - t.starts[1] - 1;
    std::vector<char16_t> a(t.units.begin() + t.starts[0], t.units.begin() + t.starts[0] + unitsA);
    std::vector<char16_t> b(t.units.begin() + t.starts[1], t.units.begin() + t.starts[1] + unitsB);
    d.wTextALength = static_cast<WORD>(std::min<std::size_t>(lengthA, a.size()));
    d.dwTextBLength = static_cast<DWORD>(std::min<std::size_t>(lengthB, b.size()));
    d.pTextA = a.empty() ? nullptr : a.data();
    d.pTextB = b.empty() ? nullptr : b.data();
    const std::u16string text = tpegpoi::DetailText(d);
    if (text.size() > a.size() + b.size() + 1)
        std::abort();
    (void)tpegpoi::PageText(d, text);
    TpegPoiRecord entry{};
    std::memcpy(entry.szName, d.szName, sizeof entry.szName);
    const PlaceRecord place = tpegpoi::PlaceOf(entry, d.szLine1);
    if (std::char_traits<char16_t>::length(place.szName) > 49)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    switch (data[0]) {
    case 0: Incident(data + 1, size - 1); break;
    case 1: News(data + 1, size - 1); break;
    case 2: SectionNames(data + 1, size - 1); break;
    case 3: PlaceDetail(data + 1, size - 1); break;
    default: break;
    }
    return 0;
}
