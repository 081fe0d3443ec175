// Feeds the traffic screens' detail texts of any bytes through the screens' own text code. The
// first byte selects what is fed, the bytes after it are fed (read as UTF-16 where a text is meant):
//   0  an incident: kind, start and end time, then the title and the description (the
//      rest cut in two), as the incident screen files, shortens, names and dates it;
//   1  a news item: category, report time, broadcast type, a reporter flag, then the title, the
//      body and the reporter, as the news page builds its detail rows.
// Other selectors are left for the other traffic screens' texts.

#include "menus/traffic/TpegRtmText.h"
#include "modules/TrafficRecords.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    switch (data[0]) {
    case 0: Incident(data + 1, size - 1); break;
    case 1: News(data + 1, size - 1); break;
    default: break;
    }
    return 0;
}
