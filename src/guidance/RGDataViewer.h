#pragma once
// RGDataViewer: the turn-by-turn panel of the map screen (MapMenu group 11) and the turn list
// (group 3), refreshed from a copy of the newest guidance snapshot. It only sets stage objects
// and the map display's marks; the stage draws them.

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CRGData;

// Panel states.
enum : BYTE {
    RGPANEL_TURN = 1,     // status 1: big turn image, distance bar, second turn, direction text
    RGPANEL_FULL = 2,     // a turn code and a name
    RGPANEL_COMPACT = 3,  // a turn code without any name
    RGPANEL_JUNCTION = 4, // no turn code, a real-picture junction to name
    RGPANEL_HIDDEN = 255,
};

// Offsets of the guidance block the viewers read.
namespace rgblock {
inline constexpr std::size_t STATUS = 2;           // u8, 7 bits
inline constexpr std::size_t ITEM_COUNT = 2260;    // u8, highway items ahead
inline constexpr std::size_t ITEM_CURRENT = 2261;  // u8, the next item's index
inline constexpr std::size_t HIGHWAY_FLAG = 2387;  // u8, highway facilities ahead
inline constexpr std::size_t PICTURE = 1272;       // u32, real-picture junction id (0 none)
inline constexpr std::size_t TURN_DISTANCE = 1296; // u32 metres
inline constexpr std::size_t TURN_NAME = 1302;     // UTF-16, 96 bytes
inline constexpr std::size_t DIRECTION_2 = 1398;   // UTF-16, 96 bytes
inline constexpr std::size_t DIRECTION_1 = 1494;   // UTF-16, 96 bytes
inline constexpr std::size_t TURN_CODE = 1590;     // u8, 255 none
inline constexpr std::size_t TURN_CODE_2 = 1591;   // u8, 255 none
inline constexpr std::size_t TURN_POS = 1592;      // i32 lon, i32 lat
inline constexpr std::size_t DISTANCE_2 = 1612;    // u32 metres to the second turn
inline constexpr std::size_t JUNCTION_VIEW = 1720; // u32, 0 none
inline constexpr std::size_t SIMULATED = 2422;     // u8
inline constexpr std::size_t TEXT_UNITS = 48;

template <typename T>
T Read(const BYTE* block, std::size_t offset)
{
    T v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}
// The zero-terminated copy of a 96-byte text field (out holds TEXT_UNITS + 1 units).
void Text(const BYTE* block, std::size_t offset, char16_t* out);
} // namespace rgblock

// The distance text of the guidance displays: below 1000 m the metres rounded down to a multiple
// of 5; from 1000 m the kilometres with one decimal (single precision), or whole kilometres when
// decimal is false.
void FormatGuideDistance(DWORD metres, bool decimal, char16_t* out, std::size_t cap);

// What decides whether entering turn mode closes the highway pane first.
struct TurnModeEntry {
    bool highwayAhead;  // the snapshot's highway flag, or the pane reports items ahead
    bool tbtMode;       // the guide set's turn-list mode
    bool activeRoute;
    int turnCode;
    int itemCount;      // highway items
    int itemCurrent;    // index of the next one
    bool paneMode;      // highway-pane mode is on
    bool autoPane;      // the main window's highway-pane flag
    bool simulating;
    bool byUser;        // the user opened the highway view by its button
};
bool TurnModeClosesHighwayPane(const TurnModeEntry& e);

class RGDataViewer {
public:
    static constexpr std::size_t kBlockSize = 2916;

    RGDataViewer();
    virtual ~RGDataViewer() = default;

    // Keeps the turn-panel rectangles and sets the number and turn images (once, at start-up).
    void Init();
    // Keeps again the rectangles of the direction and name texts and of the list panel.
    void StorePanelRects();
    // Keeps the rectangles of the turn panel's small arrow and distance (11:2..5) that the full
    // state gives back: as loaded, and again once the guidance panels changed sides.
    void KeepSavedRects();
    // Cached icon codes and keys forgotten, panel state hidden, the distance setting reloaded.
    void Reset();
    // Hides the panel and the alert and event objects, then resets.
    void ClearPanel();
    // Zeroes the snapshot copy, hides the turn list, clears guidance marks 1 and 2, resets.
    void ClearRGData();
    // Sets the pending-update word and asks the main window for a redraw.
    void SetUpdatePending(int value);
    // The traffic-summary picture drawn over the map; 0 none.
    void SetOverlayImage(int imageId);
    // Copies the picture into the rectangle of the map; 1 when drawn, 0 when there is none or the
    // traffic features are off.
    int DrawOverlayImage(HDC dc, int left, int top, int right, int bottom);
    // Refreshes the panel from the block copy; force reloads icons whose code did not change.
    void UpdateTurnPanel(int force);
    // The turn list from the engine's rows; congestion is asked again every 300 updates or when
    // the list changed.
    void UpdateTbtList();
    // The turn-list button: asks the main window to toggle the turn-list mode (one toggle at a
    // time). The toggle runs on the UI thread after the update that may be running.
    void ToggleTbtMode();
    // The toggle itself, on the UI thread: the guide set's turn-list setting, layout and cue.
    void ApplyTbtModeToggle();
    // Moves the turn list and the distance bar across when the guidance panels change sides.
    void ShiftTbtPanel(int in);
    // The safety alert of the snapshot on MapMenu group 0 objects 10-18 and its marks on the map.
    void UpdateAlertPanel();
    // 1 when the guidance engine's options switch the alert kind of code on.
    static int IsAlertEnabled(int code);
    // The alert's map mark: placed when the alert is on, else removed.
    void UpdateAlertMark();
    // The traffic-event label of the on-route traffic message (objects 19-22); also its owner draw.
    void UpdateTrafficEvents();
    // Frame of object 19 and the label drawn at the event for a message kind (kinds outside 1-3:
    // the "other" frame and "ETC").
    static int TrafficEventFrame(int kind);
    static const char16_t* TrafficEventLabel(int kind);

    // The big turn image "r<code>" on 11:18 (codes up to 22) or 11:19.
    void SetMugTurnIcon(int code);
    // A small turn icon from the two strips on object or object + 1.
    void SetSmallTurnIcon(int code, int object);

    const BYTE* Block() const { return m_block; }
    BYTE* Block() { return m_block; }

    RECT m_rcSaved[4]{}; // 11:2..5 of the full state on the current side
    BYTE m_block[kBlockSize]{};
    float m_fBarHeight = 0;
    RECT m_rcListPanel{};
    int m_bAlertShown = 0;
    BYTE m_nLastStatus = 255;
    BYTE m_nLastBigIcon = 255;
    BYTE m_nLastSmallIcon = 255;
    BYTE m_nLastSecondIcon = 255;
    BYTE m_nPanelState = RGPANEL_HIDDEN;
    BYTE m_nLastAlert = 255;
    BYTE m_bListMode = 0;
    WORD m_nListRows = 0;
    WORD m_nListKey[2] = {};
    int m_nAlertKey[2] = {-1, -1};
    int m_nDirectionKey[2] = {-1, -1};
    int m_nAlertSectionKey[2] = {-1, -1};
    int m_nNameKey[2] = {-1, -1};
    RECT m_rcDirection{};
    RECT m_rcName{};
    int m_nListX = 0;
    int m_anAlertFlags[3] = {};
    int m_nAlertTime = -1;
    int m_bUpdating = 0;     // an update runs
    int m_bListUpdating = 0; // the turn list is being refreshed
    int m_bListToggling = 0; // the list-mode toggle runs
    BYTE m_bDistanceBase = 0; // distances counted from the previous turn
    int m_nUpdatePending = 0; // list refresh count
    int m_nOverlayImage = 0;
    int m_nListPosKey[2] = {-1, -1};
    DWORD m_nListBaseKey = 0;

private:
    void LeaveTurnMode();
    void ShowCompact(int force);
    void ShowFull(int force);
    void ShowTurnMode(int force);
    void TryJunctionName();
    void SetDistance(int textObject, DWORD metres, bool decimal);
    void SetAlertTexts(const BYTE* fresh);
    // Fits the name or direction text, sets it with its adjusted rectangle on the object. Returns
    // 1 when a text was set.
    int SetBoxText(int object, const RECT& box, const char16_t* text);
    void NameText(const RECT& box, char16_t* out, std::size_t cap);
    void DirectionText(const RECT& box, char16_t* out, std::size_t cap);
};

// Copies the newest snapshot and refreshes the panel, the list, the alerts and the event labels;
// refused while an update runs ("Previous RG is Updating...").
void UpdateRGData(RGDataViewer* viewer, const CRGData* snapshot);
