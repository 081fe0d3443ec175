#pragma once
// LaneInfoViewer: the lane strip of the map screen, rendered off-screen from a copy of the
// guidance snapshot and copied onto the map, keyed, where MapMenu 4:24 is drawn.

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <cstddef>
#include <map>

class CRGData;

class LaneInfoViewer {
public:
    static constexpr int kMaxLanes = 12;
    static constexpr int kMaxEntries = 10; // further arrow entries the block has room for
    static constexpr int kSlot = 37;       // width of a lane slot
    static constexpr int kHeight = 50;
    static constexpr COLORREF kKey = 0xFF0099;

    // Offsets of the lane record in the guidance block.
    static constexpr std::size_t LANE_DISTANCE = 140;  // u32 metres
    static constexpr std::size_t LANE_WORD = 144;      // u32
    static constexpr std::size_t LANE_DIRS = 148;      // 12 x u8
    static constexpr std::size_t LANE_SECONDARY = 160; // u16 mask, u16 kind
    static constexpr std::size_t LANE_PRIMARY = 164;   // u16 mask, u16 kind
    static constexpr std::size_t LANE_COUNT = 168;     // u8 further entries
    static constexpr std::size_t LANE_ENTRIES = 170;   // count x {u16 mask, u16 kind}
    static constexpr std::size_t LANE_MARKER = 210;    // u8 marker code
    static constexpr std::size_t LANE_MARKER_ENTRY = 2382;

    LaneInfoViewer();
    virtual ~LaneInfoViewer();
    LaneInfoViewer(const LaneInfoViewer&) = delete;
    LaneInfoViewer& operator=(const LaneInfoViewer&) = delete;

    // Makes the strip's DC and bitmap (x 68, y 376, 453 x 50 at start-up).
    void Init(HDC hdc, int x, int y, int width, int height, int flags);
    // Copies the snapshot, lays out the lanes and renders the strip; an invalid snapshot leaves
    // the strip as it was.
    void Update(const CRGData* snapshot);
    // Lays out and renders the strip from the block copy.
    void Render();
    // Copies the strip onto the map screen, keyed; returns the x it was drawn at.
    int Draw(int x, int y, int side);
    // The distance to the lane point of the newest snapshot; false when there is none.
    static bool CurrentDistance(DWORD* metres);
    // Forgets the copy of the guidance snapshot (guidance was reset).
    void Clear();

    static bool IsLaneSet(WORD mask, int lane) { return lane >= 0 && lane < kMaxLanes && ((mask >> (11 - lane)) & 1); }
    static int GetArrowFrame(int kind, int direction);
    // Slot count of a lane word; lowers its main lanes until the strip fits 453 pixels.
    static int LaneCount(DWORD* laneWord);

    HDC Dc() const { return m_dc; }
    BYTE* Block() { return m_block; }

    BYTE m_block[2916]{};
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    int m_x = 0, m_y = 0;
    int m_nFlag = 0;
    int m_nWidth = 0;  // of the drawn strip
    int m_nCount = 0;  // lane slots drawn
    int m_nLastPrimary = 0, m_nLastSecondary = 0;
    BYTE m_abPocket[kMaxLanes]{};
    int m_nHighlight = 0;
    int m_bConflict = 0;
    BYTE m_bSecondLeftPocket = 0;
    RECT m_rcStrip{};

private:
    std::map<UINT, HBITMAP> m_programBitmaps;
    struct Entry {
        WORD mask, kind;
    };
    Entry EntryAt(std::size_t offset) const;
    int EntryCount() const;
    // The arrow pass; with paint false nothing is drawn and noted[lane] tells the lanes that would
    // get an arrow or a marker.
    void Arrows(DWORD word, bool paint, bool* noted);
    void Bitmap(UINT id, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc);
};
