#pragma once
// RGPaneViewer: the guidance side pane of the map screen (MapMenu groups 1 and 2): a junction view
// drawn by CJctCore, a junction photograph with its arrow from Reviv6.ovo, or the highway
// pictures. The junction view is prepared on the calling (UI) thread; every other mode on a worker
// thread. Hand-off rules:
// - m_bBusy (under m_csBusy) is set by the preparation and stays set across the hand-off; the
//   worker clears it when it ends. A preparation or an update while it is set does nothing.
// - The worker draws into m_dcDraw only; the finished picture reaches m_dcShow by a copy under
//   m_csPane, and every reader of m_dcShow (BlitPane) takes that lock.
// - The worker never touches the timers (what the UI thread must do is posted) and reaches the
//   stage only through its locked object operations (the highway pictures).
// - Reset and the destructor wait for the worker.
// - The pane state (m_nPaneState) is an atomic word: the worker moves it on while the UI thread
//   reads it for each snapshot and may hide the pane meanwhile.

#include <atomic>
#include <functional>
#include <string>
#include <mutex>

#include "guidance/HighwayList.h"
#include "guidance/VmsStrip.h"
#include "platform/Gdi.h"
#include "platform/Sync.h"
#include "platform/Types.h"

class CRGData;
class CJctCore;
class IGraphics;
class mFile;

// Pane modes (m_nPaneMode).
enum : int {
    PANE_MODE_NONE = -1,
    PANE_MODE_JUNCTION = 0,
    PANE_MODE_HIGHWAY_INFO = 1,
    PANE_MODE_PICTURE = 2,
    PANE_MODE_PICTURE_KIND1 = 3,
    PANE_MODE_HIGHWAY = 4,
};

// Pane states (m_nPaneState).
enum : int {
    PANE_STATE_IDLE = 0,
    PANE_STATE_PREPARING = 1,
    PANE_STATE_DRAWING = 2,
    PANE_STATE_READY = 3,
    PANE_STATE_SHOWN = 4,
};

// Offsets of the pane's guidance block (tags of the "RG DATA" record).
namespace paneblock {
inline constexpr std::size_t KIND = 2;            // tag 1: guidance kind, 7 bits
inline constexpr std::size_t CAR_POS = 8;         // tag 3: i32 lon, i32 lat
inline constexpr std::size_t HIGHWAY_MODE = 2387; // tag 3 byte 21
inline constexpr std::size_t PICTURE_KIND = 1268; // tag 31 byte 21
inline constexpr std::size_t DAY_PICTURE = 1272;  // tag 31: u32 day, night, arrow ids
inline constexpr std::size_t NIGHT_PICTURE = 1276;
inline constexpr std::size_t ARROW_PICTURE = 1280;
inline constexpr std::size_t DISTANCE = 1296;     // tag 32: u32 metres to the guidance point
inline constexpr std::size_t JUNCTION_POS = 1592; // tag 36 bytes 2-9
inline constexpr std::size_t BACK_INDEX = 1720;   // tag 39: u32 back, u32 forward, u16 angle, u16 heading
inline constexpr std::size_t FORWARD_INDEX = 1724;
inline constexpr std::size_t ANGLE = 1728;
inline constexpr std::size_t HEADING = 1730;
inline constexpr std::size_t ENTRY_KEY = 1240;    // tag 54: key (8), word, direction, exit key (8), word
inline constexpr std::size_t ENTRY_WORD = 1248;
inline constexpr std::size_t LINK_DIRECTION = 1252;
inline constexpr std::size_t EXIT_KEY = 1254;
inline constexpr std::size_t EXIT_WORD = 1264;
} // namespace paneblock

// One memory DC with its bitmap and the bitmap it replaced.
struct PaneDC {
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    HDC dc = nullptr;
};

// Where the pane rectangle of a new mode comes from (ChooseRect).
enum PaneRectChoice { PANE_RECT_KEEP, PANE_RECT_INFO, PANE_RECT_PANE, PANE_RECT_PANE_NARROW };

class RGPaneViewer {
public:
    static constexpr std::size_t kBlockSize = 2916;

    RGPaneViewer();
    virtual ~RGPaneViewer();

    int m_nPaneMode = PANE_MODE_NONE;
    // The four view values of the map display handed over before Init.
    int m_anViewValues[4] = {};

    // ---- Life cycle ----
    void Init(HDC windowDc);
    void StorePaneRects();
    void InitJctCore();
    void FreeIcons();
    // The two memory DCs of width x height; 0 (logged) when they cannot be made.
    int MakePaneDcs(HDC windowDc, int width, int height);

    // ---- Preparation and redraw ----
    // Chooses the mode and prepares the picture: 1 done or handed to the worker, 0 refused.
    int Prepare(const CRGData* snapshot);
    void UpdatePane(const CRGData* snapshot);
    void SetFarViewRange();
    // The worker's body (the thread procedure calls it).
    void RunWorker();

    // ---- Showing ----
    void ShowPane();
    void Hide();
    // State 0, no snapshot, mode -1, highway rows forgotten, groups 1 and 2 hidden. Waits for the
    // worker first.
    void Reset();
    void BlitPane(int left, int top, int right, int bottom);
    void CopyPaneToDisplay();
    void CloseThreadHandle();
    void SetPaneSide(int right);
    bool HasWorker() const { return m_hThread != nullptr; }
    // A preparation or the worker runs.
    bool IsBusy();

    // ---- Junction pictures (RGPaneJctPicture.cpp) ----
    int GetJctPictureSize(DWORD id, int* width, int* height);
    // 1 when picture a has the size of b and c that of d (navigation thread).
    int CheckJctPictures(DWORD a, DWORD b, DWORD c, DWORD d);
    // 1 when the photograph was drawn into m_dcDraw.
    int DrawJctPicture();
    // Opens the picture file (null path: "<map data>\Reviv6.ovo"); sets option 2 of the guidance
    // engine to 0 when it cannot be opened.
    void OpenPictureFile(const char16_t* path = nullptr);

    // ---- Highway pictures (RGPaneHighway.cpp) ----
    // Passing times and summary lines for a snapshot (null: the pane's own block).
    void UpdateHighwaySummary(const CRGData* snapshot);
    bool HasRestAreasAhead(int n);
    void RefreshHighwayItems();
    bool HasHighwayItemsAhead();
    void ClearHighwayItems();
    void ResetHighwayView();
    void PrepareHighwayInfo();
    void DrawHighwayInfoMode();
    void PrepareHighwayMode();
    void DrawHighwayMode(const CRGData* snapshot);
    void DrawHighwayPage();
    void DrawHighwayInfo();
    // Fourth-column text of a row: the fee of a toll gate, else the names of its detail record.
    void FormatItemFee(const HighwayItem& row, char16_t* out, std::size_t cap);
    void LayoutHighwayRows();
    void SetPanelState(int state);
    void ToggleHighwayListView();
    void HighwayListCommand(int command);
    void SelectHighwayItem(int row);
    void OpenHighwayPanel(int large);
    void HighwayPageDown();
    void HighwayPageUp();
    void HighwayPageToCurrent();
    void DrawPassingTimes();
    // The large list's rows of the entries ahead while the list is open (RGPaneLargeList.cpp).
    void DrawOpenListRows();

    // ---- Highway announcements (RGPaneAnnounce.cpp) ----
    // Speaks a list item through the voice engine (and shows a rest area's picture over the map);
    // nothing while a prompt plays. The last engine result.
    int AnnounceHighwayItem(const HighwayItem& item);

    // ---- Summary strip (RGPaneStrip.cpp) ----
    // One tick of the 100 ms pane timer: the strip moves while the pane is shown.
    void RefreshHighwayPanel();
    void ScrollVmsText();
    int NextVmsLine();

    // Copies the surface of the drawing engine into a DC (SetDIBitsToDevice).
    static void SurfaceToDc(IGraphics* g, HDC dc);
    // The junction view's background in the theme's colour with a black frame.
    void FillBackground(HDC dc);

    // ---- Pure decisions (tests) ----
    static int ChooseMode(const BYTE* block, bool highwayByUser);
    static PaneRectChoice ChooseRect(int previousMode, int newMode);

    // ---- State ----
    PaneDC m_dcDraw;
    PaneDC m_dcShow;
    RECT m_rcInfo{};
    RECT m_rcPane{};
    RECT m_rcBackground{};
    HANDLE m_hThread = nullptr;
    // Set by the worker as it draws and by the UI thread (preparation, showing, hiding) while the
    // worker may run; read by both: an atomic word.
    std::atomic<int> m_nPaneState{PANE_STATE_IDLE};
    int m_bBusy = 0;
    BYTE m_RGBlock[kBlockSize]{};
    int m_bFarView = 0;
    int m_nPaneSide = 0;
    int m_bHighwayListOpen = 0;
    int m_bLargeHighway = 0;
    int m_nHighwayPictureId = 255;
    int m_nHighwayRowLimit[2] = {300, 300};
    int m_nSummaryLine = 0;
    int m_nListFlags = 1;  // mirrors the list's view: 1 all items, 0 rest areas only
    HighwayList m_hw;
    int m_nHwSelectedRow = -1;   // current index plus scroll offset of the drawn list, -1 unset
    int m_nHwRowCount = 0;       // rows of the small list now drawn (0-4)
    int m_nHwListGroup = 1;      // group and first object of the strip
    int m_nHwListObject = 10;
    int m_nHwRestReference = 0;  // rest-area reference distance of the vehicle marker
    char16_t m_szHwRestName[20]{};  // name of the first rest area when the reference was taken
    int m_bHwRowsListOpen = -1;  // list-open flag at the last rebuild of the small list
    // Rows of the small list: four rows and the final item (slot 4).
    int m_anHwRowIndex[5] = {-1, -1, -1, -1, -1};
    HighwayItem m_HwRows[5]{};
    int m_bHwFinalHidden = 0;
    int m_nHwSeenCurrent = -1;   // current index at the last drawing
    // ---- Large list (RGPaneLargeList.cpp), guarded by m_csLargeList: the worker's drawing of
    // mode 1 and the UI thread's snapshots both reach it ----
    std::recursive_mutex m_csLargeList;
    int m_nOpenRowCount = 0;         // rows of the open list, 5 when the final item is a fifth row
    int m_nOpenRow4Index = -1;       // entry of the fourth open-list row
    int m_bOpenFinalRow = 0;         // the open-list rows drew the final item as a fifth row
    int m_bPassMarker = 0;           // passed-position marker: flag, mode (4: object 84, 2: 85),
    BYTE m_byPassMarkerMode = 0;     // blink frame (2 and 3) and the row it runs along
    BYTE m_byPassBlink = 2;
    RECT m_rcPassTrack{};
    int m_nLargeRefFirst = -1;       // vehicle marker off the page: page first index and the
    int m_nLargeRefDistance = 0;     // first entry's distance when it was taken
    int m_nHwMarkerY = 0;            // last y of the vehicle marker
    int m_bPassingListOpen = 0;      // list-open flag at the last passing-time run
    long long m_nLoggedPageKey = -1;      // the page last named in the debug log
    // Whether section speeds may be asked of the guidance engine (the main window's
    // CanDrawGuidePane); tests replace it.
    std::function<bool()> m_fnCanDrawGuidePane;
    int m_bDcReady = 0;
    CRITICAL_SECTION m_csBusy;
    std::recursive_mutex m_csPane;  // guards m_dcShow
    std::mutex m_csGrc;             // one reader of Reviv6.ovo at a time
    mFile* m_pGrcFile = nullptr;
    int m_nPictureBits = 24;
    RECT m_rcObj2{};
    RECT m_rcObj2b{};
    RECT m_rcObj6{};
    RECT m_rcObj8{};
    RECT m_rcRows[6]{};
    CJctCore* m_pJctCore = nullptr;
    HBITMAP m_hCarBitmap = nullptr;
    HBITMAP m_hMarkBitmap = nullptr;
    WORD m_wNoEntryTexture = 0xFFFF;
    WORD m_wSignalTexture = 0xFFFF;

    // Starts the worker (RunWorker on another thread) and gives its handle (may stay null); false
    // when it cannot start. Tests put their own executor here.
    std::function<bool(RGPaneViewer*, HANDLE*)> m_fnStartWorker;
    // What the pane asks of the main window (tests replace them).
    std::function<bool()> m_fnHighwayByUser;
    std::function<int()> m_fnScreenState;
    std::function<int()> m_fnNightTheme;
    std::function<void()> m_fnStartPaneTimer;
    std::function<bool()> m_fnSimulating;
    std::function<bool()> m_fnSimulationPaused;
    // The clock of passing times (the GPS receiver's local time).
    std::function<void(BYTE*, BYTE*)> m_fnClock;
    // The goal's name, or its address when the name is empty.
    std::function<std::u16string()> m_fnGoalText;
    // Message box of a refused list command (text, milliseconds).
    std::function<void(const char16_t*, DWORD)> m_fnMessage;

    // ---- Announcements and strip ----
    VmsStrip m_vms;  // the strip's line, tick and text rectangles
    // The navigation thread has its guidance-pane or highway-pane mode on.
    std::function<bool()> m_fnNaviPaneMode;
    // Decodes a rest area's picture and shows it over the map; false when it cannot be decoded.
    std::function<bool(WORD)> m_fnShowRestAreaPicture;
    // The strip stops while the main window suspends pane animation.
    std::function<bool()> m_fnAnimationSuspended;
    // The window the scrolling strip is painted onto (null: not painted).
    std::function<HWND()> m_fnStripWindow;

private:
    void InitHighwayHooks();
    void InitAnnounceHooks();
    // The list group and first strip object of the current picture, without touching the stage
    // (the worker's preparation uses it).
    void ChooseStripGroup();
    // Paints the strip straight onto the window during its scroll.
    void PaintVmsStrip();
    // The item a tapped row names; false when it names none.
    bool PickHighwayItem(int row, HighwayItem* item);
    // The large highway layout from the Misc section of the settings.
    void LoadHighwaySettings();
    bool IsHighwayModeBlock() const;
    void RedrawPage();
    // The small list of group 1 (both pictures); highwayMode: the picture of pane mode 4.
    void DrawSmallList(bool highwayMode);
    void RebuildSmallRows(bool highwayMode);
    void RefreshSmallRows(bool highwayMode);
    // Section colours of the small list, asking the engine for fresh speeds.
    void DrawSmallSections(bool highwayMode);
    // Distance (when `distance`; also on group 2 when `groupTwoDistance`) and fee or driving-time
    // texts of row k.
    void WriteSmallRowTexts(int k, bool distance, bool groupTwoDistance);
    void PlaceVehicleMarker();
    // The strip's line A (the list group's first object) back on its home rectangle.
    void PutLineAHome();
    bool TakeBusy();
    void DropBusy();
    void WaitForWorker();
};

DWORD RGPaneThreadProc(void* pane);

// Chooses the mode and prepares the pane for the snapshot.
int PrepareRGPane(RGPaneViewer* pane, const CRGData* snapshot);
// Renders the junction layer of the pane's snapshot into m_dcDraw.
void Jct3d_Prepare(RGPaneViewer* pane);
// Composes the junction layer with the route and the car into m_dcShow.
void Jct2DrawRoute(RGPaneViewer* pane, DWORD distance);
