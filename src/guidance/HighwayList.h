#pragma once
// HighwayList: the guidance pane's copy of the facilities ahead on the highway (rest areas, toll
// gates, the exit), the cursor of the item just passed with its passing time, the scroll offset and
// rest-area view of the small list, the page window of the large list and the twelve summary lines
// of the strip.
//
// Locking: every member is guarded by m_lock. A rebuild reads the engine into a new array and swaps
// it in under the lock, so a reader on another thread never sees a freed or half-filled array.
// Readers outside take copies through the accessors.

#include <functional>
#include <mutex>
#include <vector>

#include "modules/IRouteGuide.h"
#include "platform/Types.h"

// One entry of the pane's array: the engine's record and the time the vehicle passed the item
// (255/255 until then).
#pragma pack(push, 1)
struct HighwayEntry {
    HighwayItem item;
    BYTE byHour;
    BYTE byMinute;
    BYTE byReserved[2];
};
#pragma pack(pop)
static_assert(sizeof(HighwayEntry) == 92);

// Result of a list command.
enum HighwayCommandResult { HWCMD_DONE, HWCMD_NO_REST_AREAS };

class HighwayList {
public:
    static constexpr int kLines = 12;
    static constexpr int kLineUnits = 50;  // room of a summary line (49 characters) with its terminator
    static constexpr int kPageItems = 8;
    static constexpr BYTE kNotPassed = 255;
    // Tag 51 in the guidance block: item count, index of the current item (the next one ahead).
    static constexpr std::size_t kCountAt = 2260;
    static constexpr std::size_t kCurrentAt = 2261;
    // Share (0-100) of the way from the item passed to the current item already driven.
    static constexpr std::size_t kSectionPercentAt = 2392;
    // Tag 20: the first summary line, UTF-16 of up to 48 units.
    static constexpr std::size_t kTextAt = 32;
    static constexpr std::size_t kTextUnits = 48;

    // What the summary needs besides the engine and the block.
    struct Clock {
        bool simulating = false;  // no passing times while simulated driving runs
        BYTE hour = 0;
        BYTE minute = 0;
    };

    // Rebuilds the array from the engine unless item 0 keeps its name and identifier and the count
    // is unchanged (force: always). True when rebuilt.
    bool Refresh(IRouteGuide* rg, const BYTE* block, bool force);
    // Passing times, cursors and the summary lines for a new block (the pane's copy).
    void UpdateSummary(IRouteGuide* rg, const BYTE* block, const Clock& clock, const char16_t* goal);
    // The summary lines of the highway-mode picture: the next rest area (lines 3-5) counted again,
    // the remaining count (6), the exit (2) and the next toll gate (7, 8) cleared, and the trip so
    // far from the engine: distance driven (9), top speed (10), average speed (11).
    void UpdateHighwayModeSummary(IRouteGuide* rg, const BYTE* block);
    // Commands 0 next, 1 first, 2 previous, 3 rest areas only, 4 all items. rowsShown: rows of the
    // small list now drawn.
    HighwayCommandResult Command(int command, IRouteGuide* rg, const BYTE* block, int rowsShown);
    // Rest areas (kind 2) from the current item to the end of the list, by the engine.
    static int CountRestAreasAhead(IRouteGuide* rg, const BYTE* block);

    void SetPageForItem(int index);
    bool PageDown();
    bool PageUp();
    void PageToCurrent() { SetPageForItem(PassCursor()); }

    // The summary lines are worked out anew at the next update.
    void RequestRefresh()
    {
        std::lock_guard lock(m_lock);
        m_bRefresh = true;
    }
    // Frees the array: count 0, invalid, refresh flags set.
    void Clear();
    // Scroll offset 0, refresh flags set, cursors unset (route end, simulation start and stop).
    void ResetView();

    // Fee texts: "%d원", "%d,00%d원", "%d,0%d원", "%d,%d원" after the prefix; the remainder always
    // has three digits.
    static void FormatFee(char16_t* out, std::size_t cap, const char16_t* prefix, DWORD fee);
    // Distance text of d x 100 m ("%0.1f" below 100 km, else whole km) and driving-time text.
    static void FormatDistance(char16_t* out, std::size_t cap, WORD distance);
    static void FormatMinutes(char16_t* out, std::size_t cap, DWORD minutes);
    // Icon frame of an item kind.
    static int IconFrame(BYTE kind);
    // Section speed from item `previous` (0: the vehicle) to `item` with its road class, asked of
    // the engine only while `allowed` says so (else 0, road class 0); the congestion frame of a
    // road class and speed (1-3 as the congestion levels, 0 without one).
    static BYTE SectionSpeed(const std::function<bool()>& allowed, IRouteGuide* rg, DWORD previous, DWORD item,
                             BYTE* roadClass);
    static int CongestionFrame(BYTE roadClass, BYTE speed);
    // Brand text of a station facility code; null when the code names no brand.
    static const char16_t* BrandName(WORD code);
    // A name of the large list on two lines: its first four characters, a line break, then the
    // rest without spaces; past eight characters (spaces not counted) the second line ends in
    // "..." after its third character. Names of four characters or fewer stay on one line.
    static void PageName(const HighwayItem& item, char16_t* out, std::size_t cap);

    // ---- Reading (copies under the lock) ----
    int Count() const;
    bool Valid() const;
    bool Entry(int index, HighwayEntry* out) const;
    void Line(int n, char16_t* out, std::size_t cap) const;
    int PassCursor() const;
    int RestCursor() const;
    int TollCursor() const;
    int Offset() const;
    bool AllItemsView() const;
    void Page(int* first, int* last) const;
    bool RefreshPending() const;
    // Stores the section speed the large list asked for an entry (false outside the list).
    bool SetSpeed(int index, BYTE speed);

    void ClearLine(int n)
    {
        std::lock_guard lock(m_lock);
        if (n >= 0 && n < kLines)
            m_szLines[n][0] = 0;
    }

    mutable std::recursive_mutex m_lock;

private:
    void SetLine(int n, const char16_t* fmt, ...);
    // Lines 3-5 from a rest area, which becomes the next-rest-area cursor.
    void RestAreaLines(const HighwayItem& it, int index);
    // The page's entries from c on read again; line 5 again from the next rest area.
    void RefreshPageAndRestArea(IRouteGuide* rg, int c, int count);
    void LineFromTag20(const BYTE* block);
    void LineExit();

    std::vector<HighwayEntry> m_items;
    bool m_bValid = false;
    int m_nPassCursor = -1;
    int m_nRestCursor = -1;
    int m_nTollCursor = -1;
    int m_nPageFirst = 0;
    int m_nPageLast = kPageItems - 1;
    int m_nOffset = 0;
    bool m_bAllItems = true;
    bool m_bRefresh = true;
    char16_t m_szLines[kLines][kLineUnits]{};
};
