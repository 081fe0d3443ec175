// Facility vocabularies and the prompt texts of a tapped highway row.
#include "guidance/HighwayCue.h"

#include <algorithm>
#include <cstring>

#include "guidance/HighwayList.h"
#include "platform/Text.h"

namespace {

// Byte positions of the detail record.
constexpr std::size_t kLonAt = 0;
constexpr std::size_t kLatAt = 4;
constexpr std::size_t kListAt[2][2] = {{48, 64}, {124, 140}};  // values 1 and 2 of each list
constexpr std::size_t kCountAt[2] = {80, 156};

std::uint32_t U32(const HighwayItemDetail& d, std::size_t at)
{
    return static_cast<std::uint32_t>(d.bytes[at]) | static_cast<std::uint32_t>(d.bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(d.bytes[at + 2]) << 16 | static_cast<std::uint32_t>(d.bytes[at + 3]) << 24;
}

// Appends seven-unit codes to a text of fixed room; once one does not fit, the text is spoiled.
class CueText {
public:
    CueText(char16_t* out, std::size_t cap) : m_out(out), m_cap(cap)
    {
        if (m_out && m_cap > 0)
            m_out[0] = 0;
    }
    void Add(const char16_t* code)
    {
        if (!m_ok || !m_out || m_len + HighwayCue::kCodeUnits + 1 > m_cap) {
            m_ok = false;
            return;
        }
        std::memcpy(m_out + m_len, code, HighwayCue::kCodeUnits * sizeof(char16_t));
        m_len += HighwayCue::kCodeUnits;
        m_out[m_len] = 0;
    }
    void Number(int n)
    {
        char16_t code[HighwayCue::kCodeUnits + 1];
        u16snprintf(code, std::size(code), u"NM%5d", n);
        Add(code);
    }
    void Position(std::int64_t x, std::int64_t y)
    {
        char16_t token[HighwayCue::kCodeUnits];
        HighwayCue::PositionToken(x, y, token);
        Add(token);
    }
    // The length, or 0 with an empty text when a code did not fit.
    std::size_t Finish()
    {
        if (m_ok)
            return m_len;
        if (m_out && m_cap > 0)
            m_out[0] = 0;
        return 0;
    }

private:
    char16_t* m_out;
    std::size_t m_cap;
    std::size_t m_len = 0;
    bool m_ok = true;
};

}  // namespace

int HighwayCue::GetFacilityIndex(WORD code)
{
    struct Row {
        WORD code;
        BYTE index;
    };
    static constexpr Row kRows[] = {
        {4096, 0},   {5632, 1},   {8320, 2},   {16512, 3},  {16513, 4},  {16514, 5},  {16515, 6},
        {16516, 7},  {17536, 8},  {17920, 9},  {17921, 10}, {17922, 11}, {17927, 11}, {17923, 12},
        {17924, 13}, {42624, 14}, {16521, 15}, {16533, 15},
    };
    for (const Row& r : kRows)
        if (r.code == code)
            return r.index;
    return kNoFacility;
}

const char16_t* HighwayCue::GetFacilityCueName(int index)
{
    struct Row {
        int index;
        const char16_t* prompt;
    };
    static constexpr Row kRows[] = {
        {4, u"EC00301"},  {5, u"EC00302"},  {6, u"EC00303"},  {7, u"EC00304"}, {10, u"EC00306"},
        {11, u"EC00307"}, {12, u"EC00308"}, {13, u"EC00309"}, {15, u"EC00300"},
    };
    for (const Row& r : kRows)
        if (r.index == index)
            return r.prompt;
    return nullptr;
}

const char16_t* HighwayCue::GetStationBrandName(WORD code)
{
    return HighwayList::BrandName(code);
}

void HighwayCue::PositionToken(std::int64_t x, std::int64_t y, char16_t out[kCodeUnits])
{
    const std::int64_t numbers[5] = {x / 1000000, (x / 1000) % 1000, x % 1000, y / 10000, y % 10000};
    out[0] = u'N';
    out[1] = u'D';
    for (int i = 0; i < 5; ++i) {
        // The unit, not only the number, must not be 0: a number that is a multiple of 65536 would
        // end the text as well.
        const auto unit = static_cast<char16_t>(numbers[i]);
        out[2 + i] = unit == 0 ? char16_t(0xFFFF) : unit;
    }
}

int HighwayCue::BuildFeeCue(const HighwayItemDetail& detail, DWORD fee, char16_t* out, std::size_t cap)
{
    if (out && cap > 0)
        out[0] = 0;
    if (fee == 0 || fee > kMaxFee)
        return 0;
    CueText text(out, cap);
    const std::int32_t lon = Longitude(detail);
    const std::int32_t lat = Latitude(detail);
    if (lon != 0 && lat != 0)
        text.Position(lon, lat);
    text.Add(u"EC00120");
    if (fee == kMaxFee)
        text.Add(u"NM00051");
    // Each non-zero digit names its value: units 1-9, tens 11-19, hundreds 21-29, thousands 31-39,
    // ten thousands 41-50.
    const DWORD digits[5] = {fee / 10000, fee / 1000 % 10, fee / 100 % 10, fee / 10 % 10, fee % 10};
    for (int i = 0; i < 5; ++i)
        if (digits[i] != 0)
            text.Number(static_cast<int>(digits[i]) + 10 * (4 - i));
    text.Add(u"EC00115");
    return text.Finish() > 0 ? 1 : 0;
}

int HighwayCue::BuildPositionCue(const HighwayItemDetail& detail, char16_t* out, std::size_t cap, DWORD limit)
{
    CueText text(out, cap);
    bool any = false;
    for (int list = 0; list < 2; ++list) {
        for (int i = 0; i < ListCount(detail, list); ++i) {
            const DWORD a = ListValue(detail, list, 0, i);
            const DWORD b = ListValue(detail, list, 1, i);
            if ((a != 0 || b != 0) && a <= limit) {
                text.Position(a, b);
                any = true;
            }
        }
    }
    if (!any)
        return 0;
    text.Add(u"EC00225");
    text.Add(u"EC00227");
    return static_cast<int>(text.Finish());
}

std::int32_t HighwayCue::Longitude(const HighwayItemDetail& d)
{
    return static_cast<std::int32_t>(U32(d, kLonAt));
}

std::int32_t HighwayCue::Latitude(const HighwayItemDetail& d)
{
    return static_cast<std::int32_t>(U32(d, kLatAt));
}

int HighwayCue::ListCount(const HighwayItemDetail& d, int list)
{
    if (list < 0 || list > 1)
        return 0;
    // The engine's count byte may say up to 255; each list has room for four entries.
    return std::min<int>(d.bytes[kCountAt[list]], kListEntries);
}

DWORD HighwayCue::ListValue(const HighwayItemDetail& d, int list, int value, int i)
{
    if (list < 0 || list > 1 || value < 0 || value > 1 || i < 0 || i >= kListEntries)
        return 0;
    return U32(d, kListAt[list][value] + 4 * static_cast<std::size_t>(i));
}
