// The large highway list of MapMenu group 2: a page of eight entries of the pane's list (icons,
// names on two lines, section colours, passing times of the entries passed and distances of those
// ahead), the final item after the page, the blinking marker among the passed entries, the vehicle
// marker on the road strip, and the rows of the entries ahead while the list is open. Everything
// is drawn by setting stage objects; the stage paints them.
#include "guidance/RGPaneViewer.h"

#include <cstring>
#include <mutex>

#include "base/DebugLog.h"
#include "guidance/GuideSettings.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kLargeListScene = u"MapMenu";
constexpr int kGroup = 2;
constexpr int kSlots = 8;
constexpr COLORREF kAheadText = RGB(20, 20, 20);
constexpr COLORREF kPassedText = RGB(45, 45, 45);
// The pane's block: tag 4 bytes 0-3 (metres, u32) and tag 51 byte 2 (how far the vehicle has come
// between the item passed and the next one, in percent).
constexpr std::size_t kTag4Metres = 20;
constexpr std::size_t kSectionPercent = HighwayList::kSectionPercentAt;

void Show(int object, bool on) { g_MugStage.SetObjectVisible(kLargeListScene, kGroup, object, on ? TRUE : FALSE); }
void ShowRange(int first, int last, bool on)
{
    g_MugStage.SetObjectRangeVisible(kLargeListScene, kGroup, first, last, on ? TRUE : FALSE);
}
void Frame(int object, int frame)
{
    g_MugStage.SetObjectImageIndex(kLargeListScene, kGroup, object, static_cast<BYTE>(frame));
}
void LargeListText(int object, const char16_t* text) { g_MugStage.SetObjectText(kLargeListScene, kGroup, object, text); }
void Enable(int object, bool on) { g_MugStage.SetObjectEnable(kLargeListScene, kGroup, object, on ? TRUE : FALSE); }
void Colour(int object, COLORREF c) { g_MugStage.SetObjectTextColor(kLargeListScene, kGroup, object, c); }
RECT RectOf(int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kLargeListScene, kGroup, object, &r);
    return r;
}

int NameLength(const HighwayItem& it)
{
    int n = 0;
    while (n < static_cast<int>(std::size(it.szName)) && it.szName[n])
        ++n;
    return n;
}

void NameText(const HighwayItem& it, char16_t* out, std::size_t cap)
{
    char16_t name[std::size(HighwayItem{}.szName) + 1]{};
    std::memcpy(name, it.szName, sizeof it.szName);
    u16snprintf(out, cap, u"%s", name);
}

// Distance of d x 100 m followed by "km" ("%0.1fkm" below 100 km, else whole kilometres).
void LargeListKmText(int d, char16_t* out, std::size_t cap)
{
    char16_t number[32];
    HighwayList::FormatDistance(number, std::size(number), static_cast<WORD>(d < 0 ? 0 : d > 0xFFFF ? 0xFFFF : d));
    u16snprintf(out, cap, u"%skm", number);
}

void SetKm(int object, int d)
{
    char16_t text[40];
    LargeListKmText(d, text, std::size(text));
    LargeListText(object, text);
}

// The final item of the list: the one before the last when that one is of kinds 4 to 6.
int FinalIndex(IRouteGuide* rg, int count)
{
    HighwayItem probe{};
    if (count >= 2 && rg && rg->GetHighwayItem(&probe, static_cast<BYTE>(count - 2)) && probe.byKind >= 4 &&
        probe.byKind <= 6)
        return count - 2;
    return count - 1;
}

bool ReadItem(IRouteGuide* rg, int index, HighwayItem* out)
{
    *out = HighwayItem{};
    return rg && index >= 0 && index <= 255 && rg->GetHighwayItem(out, static_cast<BYTE>(index)) != 0;
}

// The distance text of a slot sits on the row of objects 90-92 (three slots a row), lower for
// names that take two lines.
void PlaceDistance(int slot, const HighwayItem& it)
{
    const int object = 53 + 4 * slot;
    RECT r = RectOf(object);
    const RECT row = RectOf(90 + slot / 3);
    const int lower = NameLength(it) >= 5 ? 12 : 0;
    g_MugStage.SetObjectRect(kLargeListScene, kGroup, object, r.left, row.top + lower, r.right, row.bottom + lower);
}

// What each drawing of the large list starts from: the guidance engine, the page window, the
// entry count and passing-time cursor of the pane's list, and the guidance-distance setting.
struct PageView {
    IRouteGuide* rg;
    int first;
    int last;
    int count;
    int cursor;
    BYTE base;
};

PageView ReadPage(const HighwayList& hw)
{
    PageView v{g_Modules.RouteGuide(), 0, 0, hw.Count(), hw.PassCursor(), guide::DistanceBase()};
    hw.Page(&v.first, &v.last);
    return v;
}

}  // namespace

void RGPaneViewer::DrawHighwayPage()
{
    if (!m_bLargeHighway)
        return;
    std::lock_guard lock(m_csLargeList);
    if (m_bHighwayListOpen) {
        if (!IsHighwayModeBlock())
            DrawOpenListRows();
        return;
    }
    const auto [rg, first, last, count, cursor, base] = ReadPage(m_hw);

    // 1. Paging buttons.
    ShowRange(48, 50, true);
    Enable(48, last < count - 1);
    Enable(49, first != 0);
    Enable(50, cursor < first || cursor > last);

    // 2. The final item after the page.
    if (first + kSlots < count) {
        HighwayItem fin{};
        HighwayItem pageLast{};
        ReadItem(rg, FinalIndex(rg, count), &fin);
        ReadItem(rg, first + kSlots - 1, &pageLast);
        ShowRange(87, 89, true);
        Show(39, true);
        Frame(87, HighwayList::IconFrame(fin.byKind));
        SetKm(89, base == 1 ? fin.wDistance - pageLast.wDistance : fin.wDistance);
        if (fin.szName[0]) {
            char16_t name[32];
            NameText(fin, name, std::size(name));
            LargeListText(88, name);
        }
        BYTE roadClass = 0;
        const BYTE speed = HighwayList::SectionSpeed(m_fnCanDrawGuidePane, rg, pageLast.dwId, fin.dwId, &roadClass);
        if (last >= cursor)
            Frame(39, HighwayList::CongestionFrame(roadClass, speed));
    } else {
        ShowRange(87, 89, false);
        Frame(39, 0);
    }

    // 3. and 4. Slots.
    ShowRange(93, 100, false);
    int passed = 0;
    char16_t text[64];
    const bool bottomUp = last - first + 1 <= 6 && first < cursor;
    for (int s = 0; s < kSlots; ++s) {
        const int i = bottomUp ? last - (kSlots - 1 - s) : first + s;
        HighwayEntry e{};
        if (i < first || !m_hw.Entry(i, &e)) {
            ShowRange(51 + 4 * s, 54 + 4 * s, false);
            Show(93 + s, false);
            Frame(47 - s, 0);
            continue;
        }
        const HighwayItem& it = e.item;
        const bool ahead = i >= cursor;
        ShowRange(51 + 4 * s, 54 + 4 * s, true);
        Show(47 - s, true);
        Frame(51 + 4 * s, HighwayList::IconFrame(it.byKind) * 2);
        Show(93 + s, it.byKind >= 4);
        PlaceDistance(s, it);
        if (bottomUp && ahead) {
            // Only the passed entries of this layout carry their names (and no section colour
            // is shown for the others).
            LargeListText(52 + 4 * s, u"");
            Frame(47 - s, 0);
            continue;
        }
        if (ahead) {
            for (int o = 51; o <= 53; ++o)
                Enable(o + 4 * s, true);
            Colour(52 + 4 * s, kAheadText);
            Colour(53 + 4 * s, kAheadText);
            HighwayEntry before{};
            const DWORD previous = (s == 0 && first == cursor) || !m_hw.Entry(i - 1, &before) ? 0 : before.item.dwId;
            BYTE roadClass = 0;
            const BYTE speed = HighwayList::SectionSpeed(m_fnCanDrawGuidePane, rg, previous, it.dwId, &roadClass);
            m_hw.SetSpeed(i, speed);
            Frame(47 - s, HighwayList::CongestionFrame(roadClass, speed));
            if (base == 1 && i > cursor && m_hw.Entry(i - 1, &before))
                SetKm(53 + 4 * s, it.wDistance - before.item.wDistance);
        } else {
            for (int o = 51; o <= 53; ++o)
                Enable(o + 4 * s, false);
            Colour(52 + 4 * s, kPassedText);
            Colour(53 + 4 * s, kPassedText);
            Frame(47 - s, 0);
            ++passed;
        }
        Show(52 + 4 * s, true);
        HighwayList::PageName(it, text, std::size(text));
        LargeListText(52 + 4 * s, text);
    }
    if (!bottomUp && base == 1 && first > cursor) {
        HighwayEntry e{};
        if (m_hw.Entry(first, &e)) {
            SetKm(53, e.item.wDistance);
            PlaceDistance(0, e.item);
        }
    }

    const long long key = ((static_cast<long long>(first) * 256 + (last & 0xFF)) * 256 + (count & 0xFF)) * 256 + (passed & 0xFF);
    if (key != m_nLoggedPageKey) {
        m_nLoggedPageKey = key;
        DebugLog(u"{RGPaneView} highway page %d-%d: %d entries, %d passed\n", first, last, count, passed);
    }

    // 5. The passed-position marker.
    Show(58, false);
    Show(62, false);
    if (passed == 1 || passed == 2) {
        Show(84, true);
        Frame(84, 2);
        Show(85, false);
        m_bPassMarker = 1;
        m_byPassMarkerMode = 4;
        m_byPassBlink = 2;
        m_rcPassTrack = RectOf(54 + 4 * (passed - 1));
    } else if (first == cursor) {
        Show(85, true);
        Frame(85, 2);
        Show(84, false);
        m_bPassMarker = 1;
        m_byPassMarkerMode = 2;
        m_byPassBlink = 2;
    } else {
        m_bPassMarker = 0;
        Show(84, false);
        Show(85, false);
    }
}

void RGPaneViewer::DrawOpenListRows()
{
    std::lock_guard lock(m_csLargeList);
    const auto [rg, first, last, count, cursor, base] = ReadPage(m_hw);
    const bool open = m_bHighwayListOpen != 0;

    ShowRange(2, 6, true);
    HighwayItem fin{};
    const bool haveFinal = count > 0 && ReadItem(rg, FinalIndex(rg, count), &fin);
    char16_t text[64];
    int n = 0;
    bool finalDrawn = false;
    HighwayItem previousRow{};
    m_nOpenRow4Index = -1;
    for (int i = first < 0 ? 0 : first; i < count && n < 4; ++i) {
        HighwayEntry e{};
        if (i < cursor || !m_hw.Entry(i, &e))
            continue;
        const HighwayItem& it = e.item;
        HighwayEntry before{};
        const DWORD previous = i == first || !m_hw.Entry(i - 1, &before) ? 0 : before.item.dwId;
        BYTE roadClass = 0;
        const BYTE speed = HighwayList::SectionSpeed(m_fnCanDrawGuidePane, rg, previous, it.dwId, &roadClass);
        m_hw.SetSpeed(i, speed);
        Frame(2 + n, HighwayList::CongestionFrame(roadClass, speed));
        ShowRange(3 * n + 7, 3 * n + 9, true);
        Frame(3 * n + 8, HighwayList::IconFrame(it.byKind));
        SetKm(3 * n + 9, base == 1 && n > 0 ? it.wDistance - previousRow.wDistance : it.wDistance);
        if (open) {
            Show(24 + n, true);
            NameText(it, text, std::size(text));
            LargeListText(24 + n, text);
        } else {
            Show(24 + n, false);
        }
        if (haveFinal && static_cast<std::int32_t>(fin.dwId) >= 0 && it.dwId == fin.dwId)
            finalDrawn = true;
        previousRow = it;
        if (++n == 4)
            m_nOpenRow4Index = i;
    }
    m_bOpenFinalRow = 0;
    if (n == 4 && finalDrawn) {
        ShowRange(19, 20, false);
        Show(28, false);
        Frame(6, 0);
    } else if (n == 4) {
        Show(19, true);
        Show(6, true);
        Show(20, true);
        SetKm(20, base == 1 ? fin.wDistance - previousRow.wDistance : fin.wDistance);
        if (open) {
            Show(28, true);
            NameText(fin, text, std::size(text));
            LargeListText(28, text);
        }
        BYTE roadClass = 0;
        const BYTE speed = HighwayList::SectionSpeed(m_fnCanDrawGuidePane, rg, previousRow.dwId, fin.dwId, &roadClass);
        Frame(6, HighwayList::CongestionFrame(roadClass, speed));
        m_bOpenFinalRow = 1;
        n = 5;
    } else {
        for (int k = n; k < 4; ++k)
            Frame(2 + k, 0);
        ShowRange(19, 20, false);
        Show(28, false);
        // The rows that are not there: hidden with their names (also with no row at all, so that
        // nothing of an earlier drawing stays).
        if (n <= 3) {
            ShowRange(7 + 3 * n, 19, false);
            ShowRange(24 + n, 27, false);
        }
    }
    m_nOpenRowCount = n;
}

void RGPaneViewer::DrawPassingTimes()
{
    if (!m_bLargeHighway)
        return;
    std::lock_guard lock(m_csLargeList);
    const int open = m_bHighwayListOpen ? 1 : 0;

    // 1. The list was opened or closed: the page that holds the cursor.
    if (open != m_bPassingListOpen) {
        if (!open) {
            ShowRange(24, 28, false);
            m_bOpenFinalRow = 0;
        }
        m_bPassingListOpen = open;
        m_hw.SetPageForItem(m_hw.PassCursor());
        DrawHighwayPage();
    }
    // 2. Now and then the section colours again.
    if (--m_nHighwayRowLimit[1] < 1) {
        if (open)
            DrawOpenListRows();
        DrawHighwayPage();
        m_nHighwayRowLimit[1] = 300;
    }

    const auto [rg, first, last, count, cursor, base] = ReadPage(m_hw);
    char16_t text[64];

    // 3. The final item after the page.
    Show(62, false);
    if (first + kSlots < count) {
        HighwayItem fin{};
        if (ReadItem(rg, FinalIndex(rg, count), &fin)) {
            if (fin.szName[0]) {
                NameText(fin, text, std::size(text));
                LargeListText(88, text);
            }
            if (base == 0)
                SetKm(89, fin.wDistance);
        }
    }

    // 4. The column: passing times of the entries passed, distances of those ahead.
    static constexpr int kAheadObjects[4] = {9, 12, 15, 18};
    int filled = 0;
    const bool bottomUp = last - first + 1 <= 6 && first < cursor;
    for (int s = 0; s < kSlots; ++s) {
        const int i = bottomUp ? last - (kSlots - 1 - s) : first + s;
        HighwayEntry e{};
        if (i < first || !m_hw.Entry(i, &e))
            continue;
        const HighwayItem& it = e.item;
        if (i < cursor) {
            if (e.byHour == HighwayList::kNotPassed || e.byMinute == HighwayList::kNotPassed)
                u16snprintf(text, std::size(text), u"- : -");
            else
                u16snprintf(text, std::size(text), u"%02d:%02d", e.byHour, e.byMinute);
            LargeListText(53 + 4 * s, text);
            PlaceDistance(s, it);
            continue;
        }
        if (bottomUp)
            continue;
        if (base == 0 || i == cursor) {
            SetKm(53 + 4 * s, it.wDistance);
            PlaceDistance(s, it);
        }
        if (filled < 4) {
            const int object = kAheadObjects[filled++];
            Show(object, true);
            if (base == 0) {
                LargeListKmText(it.wDistance, text, std::size(text));
                LargeListText(object, text);
            }
        }
    }
    if (!bottomUp && first > cursor) {
        HighwayEntry e{};
        if (m_hw.Entry(first, &e)) {
            SetKm(53, e.item.wDistance);
            PlaceDistance(0, e.item);
        }
    }

    // 5. The rest of the four distances from the entries after the page.
    bool wroteOne = false;
    for (int i = last < cursor ? cursor : last + 1; filled < 4 && i < count; ++i) {
        HighwayItem it{};
        if (!ReadItem(rg, i, &it))
            break;
        const int object = kAheadObjects[filled++];
        Show(object, true);
        if (base == 0 || !wroteOne) {
            LargeListKmText(it.wDistance, text, std::size(text));
            LargeListText(object, text);
            wroteOne = true;
        }
    }

    // 6. The distance under the rows: the final item's when the open rows drew it, else the
    // pane's own copy of the distance the guidance reports.
    if (base == 0) {
        if (m_bOpenFinalRow) {
            HighwayItem fin{};
            if (ReadItem(rg, FinalIndex(rg, count), &fin)) {
                Show(20, true);
                SetKm(20, fin.wDistance);
            }
        } else {
            DWORD metres = 0;
            std::memcpy(&metres, m_RGBlock + kTag4Metres, sizeof metres);
            if (metres >= 100000)
                u16snprintf(text, std::size(text), u"%ukm", metres / 1000);
            else
                u16snprintf(text, std::size(text), u"%0.1fkm", metres * 0.001);
            LargeListText(20, text);
        }
    }

    const int percent = m_RGBlock[kSectionPercent];
    // 7. The passed-position marker blinks (frames 2 and 3).
    if (m_bPassMarker && !open) {
        m_byPassBlink = m_byPassBlink % 2 == 0 ? static_cast<BYTE>(m_byPassBlink + 1) : static_cast<BYTE>(m_byPassBlink - 1);
        if (first == cursor) {
            Frame(85, m_byPassBlink);
        } else {
            Frame(84, m_byPassBlink);
            if (m_byPassMarkerMode == 4) {
                const RECT& t = m_rcPassTrack;
                g_MugStage.SetObjectCenter(kLargeListScene, kGroup, 84, t.right - (t.right - t.left) * percent / 100, t.top);
            }
        }
    }

    // 8. The vehicle marker on the road strip (object 21).
    Show(23, true);
    int p = 0;
    if (cursor >= first && cursor <= last) {
        p = percent;
        m_nLargeRefFirst = first;
    } else {
        HighwayEntry e{};
        const int distance = m_hw.Entry(first, &e) ? e.item.wDistance : 0;
        if (first != m_nLargeRefFirst || m_nLargeRefDistance == 0) {
            m_nLargeRefDistance = distance;
            m_nLargeRefFirst = first;
        }
        p = m_nLargeRefDistance == 0 ? 0 : static_cast<BYTE>((m_nLargeRefDistance - distance) * 100 / m_nLargeRefDistance);
    }
    const RECT strip = RectOf(21);
    const int y = strip.bottom + (strip.top - strip.bottom) * p / 100;
    g_MugStage.SetObjectCenter(kLargeListScene, kGroup, 23, strip.left, y);
    m_nHwMarkerY = y;
}
