// The pane's highway list: rebuild, passing times, summary lines, list commands and pages.
#include "guidance/HighwayList.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "modules/CModules.h"
#include "platform/Text.h"

namespace {

constexpr BYTE kKindRestArea = 2;
constexpr BYTE kKindTollGate = 3;

int BlockCount(const BYTE* block)
{
    return block[HighwayList::kCountAt];
}

int BlockCurrent(const BYTE* block)
{
    return block[HighwayList::kCurrentAt];
}

bool SameName(const HighwayItem& a, const HighwayItem& b)
{
    for (std::size_t i = 0; i < std::size(a.szName); ++i) {
        if (a.szName[i] != b.szName[i])
            return false;
        if (a.szName[i] == 0)
            return true;
    }
    return true;
}

// The name as a terminated string (the engine's field may fill all 20 units).
std::u16string NameOf(const HighwayItem& item)
{
    std::size_t n = 0;
    while (n < std::size(item.szName) && item.szName[n])
        ++n;
    return std::u16string(item.szName, n);
}

}  // namespace

void HighwayList::SetLine(int n, const char16_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    char16_t buffer[256];
    u16vsnprintf(buffer, std::size(buffer), fmt, args);
    va_end(args);
    // Lines hold 49 characters: longer texts (goal names, joined brands) are cut.
    std::size_t len = 0;
    while (len < kLineUnits - 1 && buffer[len])
        ++len;
    std::memcpy(m_szLines[n], buffer, len * sizeof(char16_t));
    m_szLines[n][len] = 0;
}

void HighwayList::LineFromTag20(const BYTE* block)
{
    char16_t text[kTextUnits + 1]{};
    std::memcpy(text, block + kTextAt, kTextUnits * sizeof(char16_t));
    SetLine(0, u"%s", text);
}

void HighwayList::LineExit()
{
    if (!m_items.empty())
        SetLine(1, u"진출 : %s", NameOf(m_items.back().item).c_str());
    else
        SetLine(1, u"진출");
}

bool HighwayList::Refresh(IRouteGuide* rg, const BYTE* block, bool force)
{
    if (!rg || !block)
        return false;
    HighwayItem first{};
    const bool haveFirst = rg->GetHighwayItem(&first, 0) != 0;
    const int count = BlockCount(block);
    {
        std::lock_guard lock(m_lock);
        if (!force && m_bValid && !m_items.empty() && haveFirst && static_cast<int>(m_items.size()) == count &&
            SameName(m_items[0].item, first) && m_items[0].item.dwId == first.dwId)
            return false;
    }
    // Read the engine outside the lock; readers keep the old array meanwhile.
    std::vector<HighwayEntry> fresh(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        HighwayEntry& e = fresh[static_cast<std::size_t>(i)];
        std::memset(&e, 0, sizeof e);
        rg->GetHighwayItem(&e.item, static_cast<BYTE>(i));
        e.byHour = kNotPassed;
        e.byMinute = kNotPassed;
    }
    std::lock_guard lock(m_lock);
    m_items.swap(fresh);
    m_bRefresh = true;
    LineFromTag20(block);
    LineExit();
    m_nPageFirst = 0;
    m_nPageLast = kPageItems - 1;
    m_nPassCursor = m_nRestCursor = m_nTollCursor = -1;
    m_bValid = true;
    return true;
}

void HighwayList::UpdateSummary(IRouteGuide* rg, const BYTE* block, const Clock& clock, const char16_t* goal)
{
    if (!rg || !block)
        return;
    std::lock_guard lock(m_lock);
    if (m_items.empty() || BlockCount(block) == 0)
        return;
    LineFromTag20(block);
    const int count = static_cast<int>(m_items.size());
    const int c = BlockCurrent(block);
    if (c > count)
        return;  // an index past the list: nothing to record against
    if (m_bRefresh || m_nPassCursor != c) {
        if (m_nPassCursor != c) {
            HighwayEntry& passed = m_items[static_cast<std::size_t>(c == 0 ? 0 : c - 1)];
            if (!clock.simulating) {
                passed.byHour = clock.hour;
                passed.byMinute = clock.minute;
            }
            m_nPassCursor = c;
            SetPageForItem(c);
        }
        int restAreas = 0;
        bool tollFound = false;
        m_nTollCursor = -1;
        for (int i = c; i < count; ++i) {
            HighwayItem it{};
            if (!rg->GetHighwayItem(&it, static_cast<BYTE>(i)))
                continue;
            if (it.byKind == kKindRestArea) {
                if (restAreas++ == 0)
                    RestAreaLines(it, i);
            } else if (it.byKind == kKindTollGate && it.dwToll != 0 && !tollFound) {
                tollFound = true;
                SetLine(7, u"다음 요금소 : %s", NameOf(it).c_str());
                FormatFee(m_szLines[8], kLineUnits, u"요금 : ", it.dwToll);
                SetLine(9, u"요금소 : %0.1fkm", it.wDistance * 0.1);
                m_nTollCursor = i;
            }
        }
        if (restAreas > 0) {
            SetLine(6, u"남은 휴게소 : %d개", restAreas);
        } else {
            for (int n = 3; n <= 6; ++n)
                ClearLine(n);
            m_nRestCursor = -1;
        }
        if (!tollFound)
            for (int n = 7; n <= 9; ++n)
                ClearLine(n);
        SetLine(10, u"목적지 : %s", goal ? goal : u"");
        m_bRefresh = false;
    }
    RefreshPageAndRestArea(rg, c, count);
    HighwayItem it{};
    if (m_nTollCursor >= 0 && rg->GetHighwayItem(&it, static_cast<BYTE>(m_nTollCursor))) {
        SetLine(9, u"요금소 : %0.1fkm", it.wDistance * 0.1);
    } else {
        for (int n = 7; n <= 9; ++n)
            ClearLine(n);
    }
    if (rg->GetHighwayItem(&it, static_cast<BYTE>(count - 1)))
        SetLine(2, u"진출 : %0.1fkm", it.wDistance * 0.1);
    TripStatsRecord stats{};
    BYTE average = 0;
    BYTE maximum = 0;
    DWORD metres = 0;
    if (rg->GetTripStats(&stats, &average, &maximum, &metres, 0))
        SetLine(11, u"평균속도 : %dkm/h", static_cast<int>(average));
}

void HighwayList::UpdateHighwayModeSummary(IRouteGuide* rg, const BYTE* block)
{
    if (!rg || !block)
        return;
    std::lock_guard lock(m_lock);
    const int count = static_cast<int>(m_items.size());
    const int c = BlockCurrent(block);
    if (count == 0 || c > count)
        return;
    int restAreas = 0;
    for (int i = c; i < count; ++i) {
        HighwayItem it{};
        if (rg->GetHighwayItem(&it, static_cast<BYTE>(i)) && it.byKind == kKindRestArea && restAreas++ == 0)
            RestAreaLines(it, i);
    }
    if (restAreas == 0) {
        for (int n = 3; n <= 5; ++n)
            ClearLine(n);
        m_nRestCursor = -1;
    }
    ClearLine(6);
    m_nTollCursor = -1;
    RefreshPageAndRestArea(rg, c, count);
    for (int n : {2, 7, 8})
        ClearLine(n);
    TripStatsRecord stats{};
    BYTE average = 0;
    BYTE maximum = 0;
    DWORD metres = 0;
    if (rg->GetTripStats(&stats, &average, &maximum, &metres, 0)) {
        SetLine(9, u"주행거리 : %0.1fkm", metres * 0.001);
        SetLine(10, u"최고속도 : %dkm/h", static_cast<int>(maximum));
        SetLine(11, u"평균속도 : %dkm/h", static_cast<int>(average));
    }
}

void HighwayList::RestAreaLines(const HighwayItem& it, int index)
{
    SetLine(3, u"다음 휴게소 : %s", NameOf(it).c_str());
    std::u16string brands;
    for (WORD code : it.wFacility) {
        if (code == 0)
            break;
        if (const char16_t* b = BrandName(code)) {
            if (!brands.empty())
                brands += u",";
            brands += b;
        }
    }
    if (brands.empty())
        ClearLine(4);
    else
        SetLine(4, u"휴게소 : %s", brands.c_str());
    SetLine(5, u"휴게소 : %0.1fkm", it.wDistance * 0.1);
    m_nRestCursor = index;
}

void HighwayList::RefreshPageAndRestArea(IRouteGuide* rg, int c, int count)
{
    // The entries of the page from the current item on, keeping passing times.
    for (int i = std::max(c, m_nPageFirst); i <= m_nPageLast && i < count; ++i) {
        HighwayItem it{};
        if (rg->GetHighwayItem(&it, static_cast<BYTE>(i)))
            m_items[static_cast<std::size_t>(i)].item = it;
    }
    // The next rest area's distance again, or no rest-area lines when it is gone.
    HighwayItem it{};
    if (m_nRestCursor >= 0 && m_szLines[3][0] && rg->GetHighwayItem(&it, static_cast<BYTE>(m_nRestCursor))) {
        SetLine(5, u"휴게소 : %0.1fkm", it.wDistance * 0.1);
    } else {
        ClearLine(3);
        ClearLine(4);
        ClearLine(5);
    }
}

int HighwayList::CountRestAreasAhead(IRouteGuide* rg, const BYTE* block)
{
    if (!rg || !block)
        return 0;
    int n = 0;
    for (int i = BlockCurrent(block); i < BlockCount(block); ++i) {
        HighwayItem it{};
        if (rg->GetHighwayItem(&it, static_cast<BYTE>(i)) && it.byKind == kKindRestArea)
            ++n;
    }
    return n;
}

HighwayCommandResult HighwayList::Command(int command, IRouteGuide* rg, const BYTE* block, int rowsShown)
{
    std::lock_guard lock(m_lock);
    switch (command) {
    case 0:
        if (m_bAllItems) {
            const int count = static_cast<int>(m_items.size());
            if (count - BlockCurrent(block) - m_nOffset > 3 && rowsShown == 4)
                ++m_nOffset;
        } else if (CountRestAreasAhead(rg, block) > m_nOffset + 1) {
            ++m_nOffset;
        }
        break;
    case 1:
        m_nOffset = 0;
        break;
    case 2:
        if (m_nOffset > 0)
            --m_nOffset;
        break;
    case 3:
        if (CountRestAreasAhead(rg, block) < 1)
            return HWCMD_NO_REST_AREAS;
        m_nOffset = 0;
        m_bAllItems = false;
        break;
    case 4:
        m_bAllItems = true;
        break;
    default:
        break;
    }
    return HWCMD_DONE;
}

void HighwayList::SetPageForItem(int index)
{
    std::lock_guard lock(m_lock);
    m_nPageFirst = index < 3 ? 0 : 3 * (index / 3);
    m_nPageLast = m_nPageFirst + kPageItems - 1;
}

bool HighwayList::PageDown()
{
    std::lock_guard lock(m_lock);
    if (m_nPageLast >= static_cast<int>(m_items.size()) - 1)
        return false;
    m_nPageFirst = m_nPageLast + 1;
    m_nPageLast += kPageItems;
    return true;
}

bool HighwayList::PageUp()
{
    std::lock_guard lock(m_lock);
    if (m_nPageFirst <= 0)
        return false;  // already the first page
    m_nPageLast = m_nPageFirst - 1;
    m_nPageFirst = m_nPageFirst < 3 ? 0 : std::max(m_nPageFirst - kPageItems, 0);
    return true;
}

void HighwayList::Clear()
{
    std::vector<HighwayEntry> old;
    std::lock_guard lock(m_lock);
    m_items.swap(old);
    m_bValid = false;
    m_bRefresh = true;
}

void HighwayList::ResetView()
{
    std::lock_guard lock(m_lock);
    m_nOffset = 0;
    m_bRefresh = true;
    m_nPassCursor = m_nRestCursor = m_nTollCursor = -1;
}

void HighwayList::FormatFee(char16_t* out, std::size_t cap, const char16_t* prefix, DWORD fee)
{
    const DWORD k = fee / 1000;
    const DWORD r = fee % 1000;
    if (k == 0)
        u16snprintf(out, cap, u"%s%u원", prefix, fee);
    else
        u16snprintf(out, cap, u"%s%u,%03u원", prefix, k, r);
}

void HighwayList::FormatDistance(char16_t* out, std::size_t cap, WORD distance)
{
    if (distance < 1000)
        u16snprintf(out, cap, u"%0.1f", distance * 0.1);
    else
        u16snprintf(out, cap, u"%d", distance / 10);
}

void HighwayList::FormatMinutes(char16_t* out, std::size_t cap, DWORD minutes)
{
    if (minutes >= 60)
        u16snprintf(out, cap, u"%u:%02u분", minutes / 60, minutes % 60);
    else if (minutes >= 1)
        u16snprintf(out, cap, u"%u분", minutes);
    else
        u16snprintf(out, cap, u"1분이내");
}

int HighwayList::IconFrame(BYTE kind)
{
    switch (kind) {
    case 1:
    case 7:
    case 8:
    case 9:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        return 0;
    }
}

BYTE HighwayList::SectionSpeed(const std::function<bool()>& allowed, IRouteGuide* rg, DWORD previous, DWORD item,
                               BYTE* roadClass)
{
    *roadClass = 0;
    if (!rg || !allowed || !allowed())
        return 0;
    return rg->GetTbtItem(previous, item, roadClass);
}

int HighwayList::CongestionFrame(BYTE roadClass, BYTE speed)
{
    const DWORD level = CModules::SpeedToCongestion(roadClass, speed);
    return level >= 1 && level <= 3 ? static_cast<int>(level) : 0;
}

const char16_t* HighwayList::BrandName(WORD code)
{
    struct Brand {
        WORD code;
        const char16_t* text;
    };
    static constexpr Brand kBrands[] = {
        {16513, u"SK주유소"}, {16514, u"GS주유소"}, {16515, u"SOIL주유소"}, {16516, u"OilBank주유소"},
        {17921, u"SK충전소"}, {17922, u"GS충전소"}, {17923, u"SOIL충전소"}, {17924, u"OilBank"},
    };
    for (const Brand& b : kBrands)
        if (b.code == code)
            return b.text;
    return nullptr;
}

int HighwayList::Count() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_items.size());
}

bool HighwayList::Valid() const
{
    std::lock_guard lock(m_lock);
    return m_bValid;
}

bool HighwayList::Entry(int index, HighwayEntry* out) const
{
    std::lock_guard lock(m_lock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    *out = m_items[static_cast<std::size_t>(index)];
    return true;
}

void HighwayList::Line(int n, char16_t* out, std::size_t cap) const
{
    if (!out || cap == 0)
        return;
    out[0] = 0;
    std::lock_guard lock(m_lock);
    if (n < 0 || n >= kLines)
        return;
    u16snprintf(out, cap, u"%s", m_szLines[n]);
}

int HighwayList::PassCursor() const
{
    std::lock_guard lock(m_lock);
    return m_nPassCursor;
}

int HighwayList::RestCursor() const
{
    std::lock_guard lock(m_lock);
    return m_nRestCursor;
}

int HighwayList::TollCursor() const
{
    std::lock_guard lock(m_lock);
    return m_nTollCursor;
}

int HighwayList::Offset() const
{
    std::lock_guard lock(m_lock);
    return m_nOffset;
}

bool HighwayList::AllItemsView() const
{
    std::lock_guard lock(m_lock);
    return m_bAllItems;
}

void HighwayList::Page(int* first, int* last) const
{
    std::lock_guard lock(m_lock);
    *first = m_nPageFirst;
    *last = m_nPageLast;
}

bool HighwayList::RefreshPending() const
{
    std::lock_guard lock(m_lock);
    return m_bRefresh;
}

bool HighwayList::SetSpeed(int index, BYTE speed)
{
    std::lock_guard lock(m_lock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    m_items[static_cast<std::size_t>(index)].item.bySpeed = speed;
    return true;
}

void HighwayList::PageName(const HighwayItem& item, char16_t* out, std::size_t cap)
{
    if (!out || cap == 0)
        return;
    const std::u16string name = NameOf(item);
    std::u16string text;
    if (name.size() <= 4) {
        text = name;
    } else {
        std::u16string rest;
        for (std::size_t i = 4; i < name.size(); ++i)
            if (name[i] != u' ')
                rest += name[i];
        const std::size_t solid = static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char16_t c) { return c != u' '; }));
        // Characters after the "..." are left out: the second line keeps the width of six.
        if (solid > 8 && rest.size() > 3)
            rest = rest.substr(0, 3) + u"...";
        text = name.substr(0, 4) + u"\n" + rest;
    }
    u16snprintf(out, cap, u"%s", text.c_str());
}
