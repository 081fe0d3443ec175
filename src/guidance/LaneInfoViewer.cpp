#include "guidance/LaneInfoViewer.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/ResourceBitmap.h"
#include "guidance/RGDataViewer.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "platform/Gdi.h"
#include "platform/LastError.h"

#include <algorithm>
#include <cstring>

namespace {

// Program bitmaps of the strip.
enum : UINT {
    BMP_LEFT_CAP = 2057,
    BMP_FIRST_SLOT = 1387,
    BMP_SLOT = 2084,
    BMP_RIGHT_CAP = 2014,
    BMP_LEFT_POCKET = 2063,
    BMP_POCKET = 2062,
    BMP_RIGHT_POCKET = 2064,
    BMP_ARROWS = 2079,
    BMP_ARROWS_SECONDARY = 2078,
    BMP_ARROWS_BESIDE = 2091,
    BMP_MARKER = 2082,
    BMP_OVERLAY = 2083,
};

// Frames by arrow kind 1-9 and direction group: 0, 1-2, 3, 4-5, 6, 7-8, 9, 10, 11.
constexpr int kFrames[9][9] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 7},
    {8, 9, 9, 9, 9, 10, 13, 14, 14},
    {15, 20, 19, 16, -1, -1, -1, -1, -1},
    {21, 22, 23, 24, 25, 26, 27, 28, 28},
    {8, 9, 9, 9, 9, 10, 11, 12, 12},
    {15, 18, 17, 16, -1, -1, -1, -1, -1},
    {9, 9, 9, 9, 9, 5, -1, -1, -1},
    {20, 20, 17, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, 11, -1, 14},
};
constexpr int kDirectionGroup[12] = {0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8};

} // namespace

LaneInfoViewer::LaneInfoViewer()
{
    Clear();
}

LaneInfoViewer::~LaneInfoViewer()
{
    if (m_dc) {
        SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    for (const auto& [id, bitmap] : m_programBitmaps)
        if (bitmap)
            DeleteObject(bitmap);
}

void LaneInfoViewer::Init(HDC hdc, int x, int y, int width, int height, int flags)
{
    m_rcStrip = RECT{x, y, x + width, y + height};
    m_dc = CreateCompatibleDC(hdc);
    m_bitmap = m_dc ? CreateCompatibleBitmap(hdc ? hdc : m_dc, width, height) : nullptr;
    if (m_dc && m_bitmap)
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
    m_x = x;
    m_y = y;
    m_nFlag = flags;
    m_nLastPrimary = m_nLastSecondary = 0;
}

void LaneInfoViewer::Clear()
{
    std::memset(m_block + LANE_DISTANCE, 0, LANE_ENTRIES + 4 * kMaxEntries - LANE_DISTANCE);
    m_block[LANE_MARKER] = 0;
    std::memset(m_block + LANE_MARKER_ENTRY, 0, 4);
    m_bSecondLeftPocket = 0;
}

int LaneInfoViewer::GetArrowFrame(int kind, int direction)
{
    if (kind < 1 || kind > 9 || direction < 0 || direction >= 12)
        return -1;
    return kFrames[kind - 1][kDirectionGroup[direction]];
}

int LaneInfoViewer::LaneCount(DWORD* word)
{
    auto count = [&] {
        const int main = (*word >> 8) & 0x1F, left = (*word >> 5) & 7, right = (*word >> 2) & 7;
        return main + (left > 2 ? left - 2 : 0) + (right > 2 ? right - 2 : 0);
    };
    int n = count();
    while (((*word >> 8) & 0x1F) != 0 && std::min(n, kMaxLanes) * kSlot + 77 >= 453) {
        const DWORD main = ((*word >> 8) & 0x1F) - 1;
        *word = (*word & ~(0x1Fu << 8)) | (main << 8);
        n = count();
    }
    return n;
}

LaneInfoViewer::Entry LaneInfoViewer::EntryAt(std::size_t offset) const
{
    Entry e{};
    std::memcpy(&e.mask, m_block + offset, 2);
    std::memcpy(&e.kind, m_block + offset + 2, 2);
    return e;
}

// The decoder bounds the count by the item's length; the room of the block bounds it again here.
int LaneInfoViewer::EntryCount() const
{
    return std::min<int>(m_block[LANE_COUNT], kMaxEntries);
}

void LaneInfoViewer::Bitmap(UINT id, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc,
                            int heightSrc)
{
    // The program bitmaps are loaded once and kept for the life of the viewer.
    auto found = m_programBitmaps.find(id);
    if (found == m_programBitmaps.end()) {
        HBITMAP loaded = LoadResourceBitmap(id);
        if (!loaded)
            DebugLog(u"bmp is NULL %d[%d]\n", static_cast<int>(id), static_cast<int>(GetLastError()));
        found = m_programBitmaps.emplace(id, loaded).first;
    }
    if (found->second)
        TransparentImage(m_dc, x, y, width, height, found->second, xSrc, ySrc, widthSrc, heightSrc, kKey);
}

void LaneInfoViewer::Arrows(DWORD word, bool paint, bool* noted)
{
    const Entry primary = EntryAt(LANE_PRIMARY), secondary = EntryAt(LANE_SECONDARY);
    const Entry markerEntry = EntryAt(LANE_MARKER_ENTRY);
    const int marker = m_block[LANE_MARKER];
    const int entries = EntryCount();
    const bool highlight = (word & 1) != 0;
    const BYTE* dirs = m_block + LANE_DIRS;
    auto note = [&](int lane) {
        if (noted)
            noted[lane] = true;
    };
    auto arrow = [&](UINT strip, int frame, int lane) {
        note(lane);
        if (paint)
            Bitmap(strip, 73 + kSlot * lane, 0, kSlot, kHeight, frame * kSlot, 0, kSlot, kHeight);
    };
    auto mark = [&](int frame, int lane) {
        note(lane);
        if (paint)
            Bitmap(BMP_MARKER, 73 + kSlot * lane, 35, 35, 13, frame * 35, 0, 35, 13);
    };
    // 1. Further entries.
    for (int e = 0; e < entries; ++e) {
        const Entry en = EntryAt(LANE_ENTRIES + 4 * e);
        for (int lane = 0; lane < kMaxLanes; ++lane) {
            if (!IsLaneSet(en.mask, lane))
                continue;
            const int frame = GetArrowFrame(en.kind, dirs[lane]);
            if (frame < 0)
                continue;
            if (highlight && lane == m_nHighlight) {
                if (primary.kind == 0 || primary.kind > 5) {
                    m_bConflict = 1;
                    continue;
                }
                if (en.kind == 6)
                    continue;
            }
            arrow(primary.mask ? BMP_ARROWS_BESIDE : BMP_ARROWS, frame, lane);
            if (primary.mask && marker / 10 == e && (marker % 10 == 3 || marker % 10 == 4))
                mark(marker % 10 == 3 ? 0 : 1, lane);
        }
    }
    // 2. Markers on the lanes of an entry, without a primary arrow; a marker naming an entry that
    // does not exist is ignored.
    if (!primary.mask && marker >= 100) {
        const int e = marker < 200 ? marker - 100 : marker - 200;
        if (e < entries) {
            const Entry en = EntryAt(LANE_ENTRIES + 4 * e);
            for (int lane = 0; lane < kMaxLanes; ++lane)
                if (IsLaneSet(en.mask, lane))
                    mark(marker < 200 ? 0 : 1, lane);
        }
    }
    // 3 and 4. The primary and the secondary arrows.
    auto main = [&](const Entry& en, UINT strip, int* last) {
        for (int lane = 0; lane < kMaxLanes; ++lane) {
            if (!IsLaneSet(en.mask, lane))
                continue;
            if (highlight && lane == m_nHighlight && (primary.kind == 0 || primary.kind > 5)) {
                m_bConflict = 1;
                continue;
            }
            *last = lane + 1;
            const int frame = GetArrowFrame(en.kind, dirs[lane]);
            if (frame >= 0)
                arrow(strip, frame, lane);
            if (marker == 1 || marker == 2)
                mark(marker - 1, lane);
        }
    };
    main(primary, BMP_ARROWS, &m_nLastPrimary);
    main(secondary, BMP_ARROWS_SECONDARY, &m_nLastSecondary);
    // 5. Markers of the marker entry.
    if (marker == 7 || marker == 8)
        for (int lane = 0; lane < kMaxLanes; ++lane)
            if (IsLaneSet(markerEntry.mask, lane) && GetArrowFrame(markerEntry.kind, dirs[lane]) >= 0) {
                mark(marker == 7 ? 0 : 1, lane);
                m_nLastPrimary = lane + 1;
            }
}

void LaneInfoViewer::Update(const CRGData* snapshot)
{
    if (!snapshot || !const_cast<CRGData*>(snapshot)->CopyOut(m_block))
        return;
    Render();
}

void LaneInfoViewer::Render()
{
    DWORD word;
    std::memcpy(&word, m_block + LANE_WORD, 4);
    const int count = LaneCount(&word);
    const int left = (word >> 5) & 7, right = (word >> 2) & 7;
    m_nCount = count;
    m_bConflict = 0;
    m_bSecondLeftPocket = 0;
    m_nLastPrimary = m_nLastSecondary = 0;
    std::memset(m_abPocket, 0, sizeof m_abPocket);
    const Entry primary = EntryAt(LANE_PRIMARY);
    const int entries = EntryCount();
    // The special leftmost lane.
    if (word & 2) {
        bool kindZero = IsLaneSet(primary.mask, 0) && primary.kind == 0;
        for (int e = 0; e < entries; ++e) {
            const Entry en = EntryAt(LANE_ENTRIES + 4 * e);
            kindZero = kindZero || (IsLaneSet(en.mask, 0) && en.kind == 0);
        }
        if (kindZero)
            word &= ~2u;
    }
    // The highlighted lane.
    m_nHighlight = 0;
    if (word & 1) {
        for (int lane = (word & 2) ? 2 : 1; lane < kMaxLanes; ++lane) {
            bool six = IsLaneSet(primary.mask, lane) && primary.kind == 6;
            for (int e = 0; e < entries; ++e) {
                const Entry en = EntryAt(LANE_ENTRIES + 4 * e);
                six = six || (IsLaneSet(en.mask, lane) && en.kind == 6);
            }
            if (six)
                m_nHighlight = lane;
        }
        if (m_nHighlight == 0)
            word &= ~1u;
    }
    if (word & 2) {
        bool noted[kMaxLanes] = {};
        const int conflict = m_bConflict, lastPrimary = m_nLastPrimary, lastSecondary = m_nLastSecondary;
        Arrows(word, false, noted);
        m_bConflict = conflict;
        m_nLastPrimary = lastPrimary;
        m_nLastSecondary = lastSecondary;
        if (noted[0]) {
            word &= ~2u;
        } else {
            for (int lane = 1; lane < std::min(count, kMaxLanes); ++lane)
                if (!noted[lane])
                    m_bSecondLeftPocket = 1;
        }
    }
    if (count == 0 || !m_dc)
        return;
    HBRUSH key = CreateSolidBrush(kKey);
    RECT all{0, 0, m_rcStrip.right - m_rcStrip.left, kHeight};
    FillRect(m_dc, &all, key);
    DeleteObject(key);
    Bitmap(BMP_LEFT_CAP, 0, 0, 68, kHeight, 0, 0, 42, kHeight);
    Bitmap(BMP_FIRST_SLOT, 68, 0, 42, kHeight, 0, 0, 42, kHeight);
    int x = 110;
    for (int i = 0; i < count - 2; ++i, x += kSlot)
        Bitmap(BMP_SLOT, x, 0, kSlot, kHeight, 0, 0, kSlot, kHeight);
    Bitmap(BMP_RIGHT_CAP, x, 0, 41, kHeight, 0, 0, 41, kHeight);
    for (int i = 0; i < left - 2 && i < kMaxLanes; ++i) {
        m_abPocket[i] = 1;
        if (i == 0) {
            if (!(word & 2))
                Bitmap(BMP_LEFT_POCKET, 68, 0, 42, kHeight, 0, 0, 42, kHeight);
        } else if (m_bSecondLeftPocket) {
            Bitmap(BMP_LEFT_POCKET, 68 + 42 + kSlot * (i - 1), 0, 42, kHeight, 0, 0, 42, kHeight);
        } else {
            Bitmap(BMP_POCKET, 68 + 42 + kSlot * (i - 1), 0, kSlot, kHeight, 0, 0, kSlot, kHeight);
        }
    }
    for (int i = 0; i < right - 2 && i < kMaxLanes; ++i) {
        m_abPocket[std::max(0, std::min(count, kMaxLanes) - 1 - i)] = 1;
        const int at = count * kSlot + 36 - kSlot * i;
        if (i == 0)
            Bitmap(BMP_RIGHT_POCKET, at, 0, 41, kHeight, 0, 0, 41, kHeight);
        else
            Bitmap(BMP_POCKET, at + 1, 0, kSlot, kHeight, 0, 0, kSlot, kHeight);
    }
    Arrows(word, true, nullptr);
    if (word & 2) {
        Bitmap(BMP_OVERLAY, 71, 0, kSlot, kHeight, 0, 0, kSlot, kHeight);
        if (m_bSecondLeftPocket)
            Bitmap(BMP_OVERLAY, 108, 0, kSlot, kHeight, 0, 0, kSlot, kHeight);
    }
    if (m_bConflict)
        Bitmap(BMP_OVERLAY, 73 + kSlot * m_nHighlight, 0, kSlot, kHeight, 0, 0, kSlot, kHeight);
    m_nWidth = std::min(count * kSlot + 77, 447);
}

int LaneInfoViewer::Draw(int x, int y, int side)
{
    IGraphics* g = g_Modules.Graphics();
    if (g_pFrame && g_pFrame->m_nScreenState == 3)
        x = 2;
    else if (side)
        x = 800 - m_nWidth;
    if (g && m_dc && m_nWidth > 0)
        g->BlitImage(x, y, m_nWidth, kHeight, m_dc, 0, 0, m_nWidth, kHeight, kKey, 0);
    return x;
}

bool LaneInfoViewer::CurrentDistance(DWORD* metres)
{
    // The newest snapshot, read from a copy taken under its lock.
    static BYTE current[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || !g_Navi.RGData(index).CopyOut(current))
        return false;
    std::memcpy(metres, current + LANE_DISTANCE, 4);
    return true;
}
