#pragma once
// CMainFrame: the navigator's one main window and the owner of everything that is shown: the back
// buffer every screen is composed in, the guidance viewers, the map-screen widgets, the menu table
// and stack, the start-up and shutdown state and most of the run-time state the screens share.
//
// This header is the one place that lists the class's members. Its member functions are defined
// by concern in several folders: the core (construction, window procedure, message map, command
// dispatcher, menu stack) in src/app, the map-screen handlers and operations in src/mapscreen.
// Members whose types live in higher folders (guidance viewers, map widgets, menu screens) are held
// by pointer, so this header stays at the level of src/app.
//
// All of it runs on the UI thread. Other threads reach the frame only by posting or sending
// messages to its window (FrameMessages.h).

#include "app/FrameMessages.h"
#include "app/CShutdownPainter.h"
#include "app/CopyDataRecords.h"
#include "app/IMenuScreen.h"
#include "app/MenuTable.h"
#include "base/DateTimeSetter.h"
#include "base/Geometry.h"
#include "base/PlaceRecord.h"
#include "base/SearchRecords.h"
#include "base/SearchRows.h"
#include "base/Geometry.h"
#include "modules/IModulesHost.h"
#include "modules/IRouteGuide.h"
#include "modules/ISearch.h"
#include "modules/TrafficRecords.h"
#include "mug/IMugOwner.h"
#include "nav/IRouteHost.h"
#include "platform/Gdi.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class ActiveMenu;
struct OwnerDrawItem;
class CCtrlList;
class MugGroup;
class CKoreaMapWidget;
class CMainFrame;
class CMapTicker;
class CMapWidget;
class CMsgBoxWnd;
class CResImage;
class CTpegSignalWidget;
class CTrailRing;
class CWaitPopupWnd;
class LaneInfoViewer;
class RGDataViewer;
class RGPaneViewer;

// ---- Globals that belong to the frame ----
extern CMainFrame* g_pFrame;           // set by CMD_STARTUP; cleared when the frame is deleted
extern CMsgBoxWnd* g_pMsgBox;          // the shared message box (created by CMD_STARTUP)
extern CWaitPopupWnd* g_pWaitPopup;    // the shared wait popup (created by CMD_STARTUP)
extern CResImage* g_pResImage;         // the one resource-image object
extern std::atomic<UINT> g_uVkdMsgBroadcast; // the registered broadcast message number
extern DWORD g_bLongPress;             // a long press on the map is held (map screen)
extern BYTE g_nLongPressTicks;         // timer-12 ticks since the press
extern POINT g_ptPressDown;            // point of the last press
extern POINT g_ptPointer;              // last pointer position
extern DWORD g_dwLastMapRefreshTick;   // tick of the last redraw made by OnMapRefresh

// The camera-data conversion thread (CMainFrameCamData.cpp); parameter: the frame (null: g_pFrame).
DWORD ConvertCamDataThreadFunc(LPVOID parameter);

// A user point of the map: 76 bytes as the search engine's user-point database gives them.
struct UserPointItem {
    std::int32_t icon;    // +0
    char16_t name[32];    // +4
    std::int32_t lon;     // +68
    std::int32_t lat;     // +72
};
static_assert(sizeof(UserPointItem) == 76);

// The car's road when a route search failed: its position, link identifier and direction.
struct RouteFailRoad {
    LONG lon;
    LONG lat;
    DWORD linkId;
    BYTE direction;
};

// The fuel station selected in the search-result popup: its name, five prices (premium, gasoline,
// diesel, kerosene, LPG; 0 none) and brand bits, then the shown count and the order of the shown
// prices (255 unused).
struct SelectedOilState {
    char16_t name[32];
    WORD price[5];
    DWORD brands;
    BYTE count;
    BYTE order[5];
    BYTE spare[4];
    // The station's position, its distance in metres and its phone (area, exchange, number).
    std::int32_t lon;
    std::int32_t lat;
    DWORD distance;
    std::int16_t telArea;
    WORD telExchange;
    WORD telLine;
};

// One route alternative as the route-choice panel shows it (filled when the route-choice view
// opens): its label and texts, and whether its distance, time and toll are the smallest of all
// alternatives (several may share a best value).
struct RouteAltInfo {
    char16_t type[10];
    char16_t distance[10];
    char16_t time[10];
    char16_t toll[10];      // "무료" without a toll
    char16_t start[16];
    char16_t goal[16];
    char16_t entryIc[20];
    char16_t exitIc[20];
    DWORD bestDistance;
    DWORD bestTime;
    DWORD bestToll;
};

// The placeholder search object: create and destroy only succeed.
struct CSearchPlaceholder {
    virtual ~CSearchPlaceholder() = default;
    virtual int Create() { return 1; }
    virtual int Destroy() { return 1; }
};

// Entry rules of a command-table row (CommandTable.h).
enum class CommandRule : BYTE;
struct CommandEntry;
// A copy-data request as its handler sees it (CopyDataTable.h).
struct CopyDataRequest;

class CMainFrame : public IMugOwner, public IModulesHost {
public:
    CMainFrame();
    virtual ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // ---- Window ----
    // Creates the window (class registered once, title "PeLu"); WM_CREATE posts CMD_STARTUP.
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, HWND parent);
    static constexpr const char16_t* kWindowTitle = u"PeLu";
    static constexpr const char16_t* kWindowClass = u"PeLuMainFrame";

    // Frame-window operations that differ from the framework's, in slot order.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void BeginModalState();
    virtual void EndModalState();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy();
    // Added by the frame: the click sound of the map widgets, and two that only answer.
    virtual void PlayWidgetSound(int type, int state);
    virtual int ReturnsOne() { return 1; }
    virtual int ReturnsZero() { return 0; }

    // IMugOwner: what the stage needs of its owner window.
    HWND GetMugWindow() override { return m_hWnd; }
    int GetScreenState() override { return m_nScreenState; }
    BOOL IsWaitPopupVisible() override;
    BOOL IsMsgBoxVisible() override;

    // IModulesHost: what the module manager needs of the main window (registered by the start-up
    // command).
    HWND MainWindow() override { return m_hWnd; }
    int ShowInitProgress(int step) override;
    void SetNightFlags(int themeNight, int displayNight) override;
    // The stage's pictures follow the theme's night flag: the night set of basic6_night.mug while it
    // is night, the day set of basic6.mug else. UI thread only (the stage's bitmap cache is the
    // drawing's); a night file that does not match is closed and the day set kept.
    void SyncNightPictures();
    void SetMapLevel(int level) override;
    void ApplyGuideOptions() override;
    void SetSoftVolume() override; // the four mix volumes of the voice engine
    void RedrawJunctionView() override;
    void Broadcast(int event, int value) override;
    int AppVersionValue() override;
    bool NoticeDone() override { return m_bNoticeDone != 0; }
    void PostCommand(int command, LPARAM data) override;

    // ---- Message handlers of the core ----
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnMapRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnUserCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnReturnOne(WPARAM wParam, LPARAM lParam) { return 1; }
    LRESULT OnReturnZero(WPARAM wParam, LPARAM lParam) { return 0; }
    // The registered traffic-antenna message ("WM_DMBANTLV"): wParam non-zero = signal present.
    void OnAntennaSignal(WPARAM wParam);
    UINT m_uAntennaMessage = 0; // its number, looked up when the window is made (0: none)
    // Traffic data came in: the traffic-signal widget in state 2 goes back to 1 (mapscreen).
    void WakeTpegSignal();

    // ---- Message handlers of the map screen (src/mapscreen) ----
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnMugNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnMugMenuNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnMugPanelClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnMugRepeat(WPARAM wParam, LPARAM lParam);
    LRESULT OnMapAutoScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnTTSPlayDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnRouteSearchRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnRouteSearchResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnRouteCancel(WPARAM wParam, LPARAM lParam);

    // ---- Start-up, shutdown and frame services ----
    // Member initialisation run by the constructor.
    void InitFrameMembers();
    // Paints the start-up screen while it is shown.
    void DrawSplash(HDC hdc);
    // The start-up (CMainFrameStartup.cpp): basic6.mug into the stage and the start-up scene; the
    // start-up thread and its sequence. InitAfterSplash: 1 ready, -1 the engines failed.
    void InitMug();
    static DWORD InitThreadProc(LPVOID parameter);
    int InitAfterSplash(int showProgress);
    // Shows a failed start-up's text and takes the program down (on the UI thread).
    void OnStartupFailed();
    // The rectangle of the progress bar at step n of the start-up scene's bar object (left, top,
    // right): one 23rd of its width plus one pixel a step, never past its right edge.
    static RECT InitSceneProgressRect(const RECT& bar, int step);
    // Takes the program down; argument 0 end, 100 the window is being destroyed, 200 restart or
    // storage removed. Returns 1.
    int DestroyFrame(int argument);
    // Invalidates and updates the window unless a menu covers the map without the map preview.
    void RedrawScreen(BOOL erase);

    // ---- Volume and sound (CMainFrameVolume.cpp) ----
    // Sets the device volume of a level 0..5 and broadcasts it; cue non-zero plays the confirmation
    // sound. 1 when the device accepted it.
    int SetVolume(int level, int cue);
    // Reads the device volume into m_nSysVol; 1 when it could be read.
    int GetVolume();
    DWORD GetSysVolume() const { return m_nSysVol; }
    // The start-up volume by the registry's VolumeType.
    void ApplyStartupVolume();
    // splash.wav of the UserData folder, or the voice prompt "CT00038" without it.
    void PlaySplashSound();
    // The voice engine's play callbacks (its own thread): they only post the broadcasts 1001 and
    // 1002.
    static void OnVoicePlayStart();
    static void OnVoicePlayEnd();

    // ---- The worker threads of the navigation layer, started and stopped by the start-up and the
    // shutdown (CMainFrameWorkers.cpp) ----
    void StartRouteSearchThread();
    void StartNaviThread();
    // The start notice closed (its count-down or the Enter key): the GPS reader starts and
    // BM_NOTIFY_1015 goes out.
    void CloseStartNotice();
    void StopGps();
    void StopNaviThread(int argument);
    void StopRouteSearchThread(int argument);
    // Takes one off the navigation thread's guidance hold count (guidance waits while it is not 0).
    void ReleaseGuidanceHold();
    // The guide option menu reads the voice folders it offers (voice type 1 at start-up).
    void LoadGuideVoiceFolders();

    // ---- Camera-data conversion (CMainFrameCamData.cpp) ----
    // Starts the conversion thread (not in traffic modes 99 and 1); the map screen's camera-data
    // button runs it after the user agreed.
    void StartCamDataUpdate();
    // Non-zero while a conversion runs; guidance waits meanwhile.
    DWORD GetCamCoveterStatus() const { return m_bCamConvertBusy.load(); }

    // ---- Screen capture, status icons and route labels (CMainFrameCapture.cpp) ----
    // Writes the screen as the next free "<UserData>\Capture\capture<N>.bmp" (800x480, 16-bit
    // 5-5-5, bottom-up). 1 when the whole file was written; 0 otherwise (no partial file is left).
    int CaptureScreen();
    // Starts "<program folder>\PeLuCap.exe" when it exists.
    void RunCaptureProgram();
    // Selects one status icon of MapMenu group 15 by kind (0 search kind, 1 map level, 2 theme,
    // 3 search button) after unselecting the kind's range.
    void ShowStatusIcon(int kind);
    // The route title of an alternative on MapMenu group 7 object 4, fitted at 20, 18 or 16.
    void SetRouteInfoTitle(int alternative);
    // "A ~ B" of the two names of a route summary, or the one that is not empty; at most 264 units.
    static std::u16string RouteTitleText(const char16_t* a, const char16_t* b);
    static constexpr std::size_t kRouteTitleUnits = 264;
    // The short label of an alternative ("추천", "우회1", "회피", ...). "Any other" detour kind
    // keeps the previous label, which is why the frame remembers it.
    std::u16string GetRouteTypeLabel(int alternative);
    // The capture file numbers tried: 0 .. kCaptureFileCount - 1.
    static constexpr int kCaptureFileCount = 3000;

    // ---- Menu table and stack ----
    // Opens a menu directly; push non-zero pushes its id, zero makes it the new root.
    void ShowMenu(int menuId, LPARAM param, int push);
    // Fills the menu table with what the factory makes for the ids of this traffic mode and hands
    // each screen the window handle. Returns the number of screens made.
    int CreateMenus(MenuScreenFactory factory);
    // ---- Settings menus ----
    // The top menu leaves and the stack is lowered by one without a return to the menu below
    // (the settings hub's tab bar, which enters a sibling hub next). When a lower menu was made
    // current by CMD_MENU_GOTO_LEVEL, it stays current (the point screens remove the group menu
    // still stacked above them). False at depth 0.
    bool LeaveTopMenu();
    IMenuScreen* GetMenu(int menuId) const;
    // The calls on the current menu that make it current, current again or leave it; each is
    // logged first ("{Menu} enter %d %s", "{Menu} return %d %s", "{Menu} leave %d %s": the menu
    // id and its MENUID_ name), so that the menus' way can be followed in the debug log.
    void EnterCurrentMenu(LPARAM param);
    void ReturnToCurrentMenu(LPARAM result);
    void LeaveCurrentMenu();

    // ---- Command dispatcher ----
    // The command table's row of a code, or null outside 101..213.
    static const CommandEntry* FindCommand(WORD code);
    // Runs one row's handler; the dispatcher's last step (a test frame records here).
    virtual void RunCommandHandler(const CommandEntry& entry, WORD arg, LPARAM lParam);

    // Command handlers, one per handled code. The menu commands and the wait popup are the core's;
    // the others are filled in by the map-screen, option, guidance, route and position commands.
    void OnCmdShowWaitPopup(WORD arg, LPARAM lParam);
    void OnCmdMenuEnter(WORD arg, LPARAM lParam);
    void OnCmdMenuBack(WORD arg, LPARAM lParam);
    void OnCmdMenuCloseAll(WORD arg, LPARAM lParam);
    void OnCmdMenuExit(WORD arg, LPARAM lParam);
    void OnCmdMapAction(WORD arg, LPARAM lParam);
    void OnCmdMapGotoPoint(WORD arg, LPARAM lParam);
    void OnCmdMapShowPlace(WORD arg, LPARAM lParam);
    void OnCmdReloadUserPoints(WORD arg, LPARAM lParam);
    void OnCmdOptionGuideChanged(WORD arg, LPARAM lParam);
    void OnCmdOptionDisplayChanged(WORD arg, LPARAM lParam);
    void OnCmdOptionRouteChanged(WORD arg, LPARAM lParam);
    void OnCmdOptionEtcChanged(WORD arg, LPARAM lParam);
    void OnCmdRgUpdate(WORD arg, LPARAM lParam);
    void OnCmdRouteClear(WORD arg, LPARAM lParam);
    void OnCmdNaviPosUpdate(WORD arg, LPARAM lParam);
    void OnCmdStartup(WORD arg, LPARAM lParam);
    void OnCmdArmPeriodicResearch(WORD arg, LPARAM lParam);
    void OnCmdExitProgram(WORD arg, LPARAM lParam);
    void OnCmdFitMapToRoute(WORD arg, LPARAM lParam);
    void OnCmdOpenRouteFile(WORD arg, LPARAM lParam);
    void OnCmdLaneInfoClear(WORD arg, LPARAM lParam);
    void OnCmdLaneInfoUpdate(WORD arg, LPARAM lParam);
    void OnCmdDeviceRemoval(WORD arg, LPARAM lParam);
    void OnCmdRegisterCurrentPoint(WORD arg, LPARAM lParam);
    void OnCmdRegisterUserCamera(WORD arg, LPARAM lParam);
    void OnCmdMapGotoPointEx(WORD arg, LPARAM lParam);
    void OnCmdGuideExitHighwayMode(WORD arg, LPARAM lParam);
    void OnCmdGuideEnterRgPaneMode(WORD arg, LPARAM lParam);
    void OnCmdGuideEnterHighwayPaneMode(WORD arg, LPARAM lParam);
    void OnCmdGuideExitRgPaneMode(WORD arg, LPARAM lParam);
    void OnCmdGpsNoSignal(WORD arg, LPARAM lParam);
    void OnCmdPipMode(WORD arg, LPARAM lParam);
    void OnCmdEasyRoute(WORD arg, LPARAM lParam);
    void OnCmdGuideEnterTpegSum(WORD arg, LPARAM lParam);
    void OnCmdGuideExitTpegSum(WORD arg, LPARAM lParam);
    void OnCmdReceiveCamDataComplete(WORD arg, LPARAM lParam);
    void OnCmdCamDataUpdateResult(WORD arg, LPARAM lParam);
    void OnCmdGotoHomeFavorite(WORD arg, LPARAM lParam);
    void OnCmdMenuEnterEx(WORD arg, LPARAM lParam);
    void OnCmdTpegRtmUpdated(WORD arg, LPARAM lParam);
    void OnCmdTpegNwsUpdated(WORD arg, LPARAM lParam);
    void OnCmdTpegCttSumUpdated(WORD arg, LPARAM lParam);
    void OnCmdRefreshRtm(WORD arg, LPARAM lParam);
    void OnCmdRefreshNws(WORD arg, LPARAM lParam);
    void OnCmdGetGuideRtmOnRoute(WORD arg, LPARAM lParam);
    void OnCmdClearRtmGuideOnRoute(WORD arg, LPARAM lParam);
    void OnCmdTpegTimeRefresh(WORD arg, LPARAM lParam);
    void OnCmdTpegEvent10008(WORD arg, LPARAM lParam);
    void OnCmdTpegSetParseStatus(WORD arg, LPARAM lParam);
    void OnCmdShowSearchMarkers(WORD arg, LPARAM lParam);
    void OnCmdPhotoScanDone(WORD arg, LPARAM lParam);
    void OnCmd167(WORD arg, LPARAM lParam);
    void OnCmdClearSearchMarkers(WORD arg, LPARAM lParam);
    void OnCmd169(WORD arg, LPARAM lParam);
    void OnCmdListFlagSet(WORD arg, LPARAM lParam);
    void OnCmdListFlagClear(WORD arg, LPARAM lParam);
    void OnCmdShowGuideImage(WORD arg, LPARAM lParam);
    void OnCmdHideGuideImage(WORD arg, LPARAM lParam);
    void OnCmd178(WORD arg, LPARAM lParam);
    void OnCmdGpsReset(WORD arg, LPARAM lParam);
    void OnCmdSearchMarkerSelect(WORD arg, LPARAM lParam);
    void OnCmdMapLayout4647(WORD arg, LPARAM lParam);
    void OnCmdUpdateDayNight(WORD arg, LPARAM lParam);
    void OnCmdMenuGotoLevel(WORD arg, LPARAM lParam);
    void OnCmdMenuReturnToLevel(WORD arg, LPARAM lParam);
    void OnCmdPreviewPlace(WORD arg, LPARAM lParam);
    void OnCmdToggleCaptureProgram(WORD arg, LPARAM lParam);
    void OnCmdDiskFull(WORD arg, LPARAM lParam);
    void OnCmdGpsTimeSet(WORD arg, LPARAM lParam);
    void OnCmdSetDestination(WORD arg, LPARAM lParam);
    void OnCmdDirectRouteSearch(WORD arg, LPARAM lParam);
    void OnCmdTpegCttl3Updated(WORD arg, LPARAM lParam);
    void OnCmdTpegResetCttl3(WORD arg, LPARAM lParam);
    void OnCmdTpegResetCttSum(WORD arg, LPARAM lParam);
    void OnCmdGpsRestart(WORD arg, LPARAM lParam);
    // Turn list (guidance display): the list-mode toggle posted by RGDataViewer::ToggleTbtMode.
    void OnCmdToggleTbtMode(WORD arg, LPARAM lParam);
    void OnCmdNaviRestart(WORD arg, LPARAM lParam);

    // ---- Copy-data protocol (CMainFrameCopyData*.cpp; the table in CopyDataTable.cpp) ----
    // The guards of a request row (CopyDataGuard bits); 1 when every one holds. P, checked last,
    // stops simulated driving and leaves the whole-route view and the menus.
    int PassesCopyDataGuards(DWORD guards);
    // Traffic data for the traffic engine (request codes 0, 1, 11, 15, 20, 22, 24).
    LRESULT OnTpegCopyData(ULONG_PTR code, DWORD size, const void* data);
    // Replies and pushed records: a post to another program's window (nothing without one), and a
    // WM_COPYDATA {code, size, data} sent to it with `from` as wParam, waiting a bounded time.
    virtual void CopyDataPost(HWND to, UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT CopyDataSend(HWND to, DWORD code, const void* data, DWORD size, HWND from);
    // Request handlers: 1 when the request was acted on, 0 when refused.
    LRESULT OnCdExternalGpsPosition(const CopyDataRequest& request);
    LRESULT OnCdExitRequest(const CopyDataRequest& request);
    LRESULT OnCdPipMode(const CopyDataRequest& request);
    LRESULT OnCdSetVolume(const CopyDataRequest& request);
    LRESULT OnCdGetSpeed(const CopyDataRequest& request);
    LRESULT OnCdZoomIn(const CopyDataRequest& request);
    LRESULT OnCdZoomOut(const CopyDataRequest& request);
    LRESULT OnCdReturnToMap(const CopyDataRequest& request);
    LRESULT OnCdCarPosition(const CopyDataRequest& request);
    LRESULT OnCdRegisterCamera(const CopyDataRequest& request);
    LRESULT OnCdShowMenu(const CopyDataRequest& request);
    LRESULT OnCdDirectSearchCursor(const CopyDataRequest& request);
    LRESULT OnCd1048(const CopyDataRequest& request);
    LRESULT OnCdGuideVoiceOff(const CopyDataRequest& request);
    LRESULT OnCdGuideVoiceOn(const CopyDataRequest& request);
    LRESULT OnCdGpsData(const CopyDataRequest& request);
    LRESULT OnCd1053(const CopyDataRequest& request);
    LRESULT OnCdMenuBack(const CopyDataRequest& request);
    LRESULT OnCdGetTotalDistance(const CopyDataRequest& request);
    LRESULT OnCdGetMapPos(const CopyDataRequest& request);
    LRESULT OnCdGotoHomeFavorite(const CopyDataRequest& request);
    LRESULT OnCdCancelRoute(const CopyDataRequest& request);
    LRESULT OnCdRegisterCursorPoint(const CopyDataRequest& request);
    LRESULT OnCdRouteOverview(const CopyDataRequest& request);
    LRESULT OnCdSetTotalDistance(const CopyDataRequest& request);
    LRESULT OnCdShowWgs84Pos(const CopyDataRequest& request);
    LRESULT OnCdGetGuideLayout(const CopyDataRequest& request);
    LRESULT OnCdGetScreenState(const CopyDataRequest& request);
    LRESULT OnCdVolumeLevel(const CopyDataRequest& request);
    LRESULT OnCdShowPos(const CopyDataRequest& request);
    LRESULT OnCdDirectSearchPos(const CopyDataRequest& request);
    LRESULT OnCdGetRoutePointName(const CopyDataRequest& request);
    LRESULT OnCdGetCarAngle(const CopyDataRequest& request);
    LRESULT OnCdAddWaypoint(const CopyDataRequest& request);
    LRESULT OnCdGetAddress(const CopyDataRequest& request);
    LRESULT OnCdVoiceSwitch(const CopyDataRequest& request);
    LRESULT OnCdHideWindow(const CopyDataRequest& request);
    LRESULT OnCdShowWindow(const CopyDataRequest& request);
    LRESULT OnCdGetCursorPos(const CopyDataRequest& request);
    LRESULT OnCdGetDeviceId(const CopyDataRequest& request);
    LRESULT OnCdMenuTraffic(const CopyDataRequest& request);
    LRESULT OnCdBroadcast1042(const CopyDataRequest& request);
    LRESULT OnCdZoomBy(const CopyDataRequest& request);
    LRESULT OnCdGetRouteState(const CopyDataRequest& request);
    LRESULT OnCdRegisterReceiver(const CopyDataRequest& request);
    LRESULT OnCdGetRouteDistTime(const CopyDataRequest& request);
    LRESULT OnCdGetGuideVoice(const CopyDataRequest& request);
    LRESULT OnCdGuideVoiceRestore(const CopyDataRequest& request);
    LRESULT OnCdGuideVoiceMode2(const CopyDataRequest& request);
    LRESULT OnCdPoliceCommand(const CopyDataRequest& request);
    LRESULT OnCdNoEffect(const CopyDataRequest& request);
    LRESULT OnCdPhotoCheck(const CopyDataRequest& request);
    LRESULT OnCdSetGuideMode(const CopyDataRequest& request);
    LRESULT OnCdGpsSetPort(const CopyDataRequest& request);
    LRESULT OnCdGetAdminName(const CopyDataRequest& request);
    LRESULT OnCdSetRoutePoint(const CopyDataRequest& request);
    LRESULT OnCdSetDayNight(const CopyDataRequest& request);
    LRESULT OnCdGetDayNight(const CopyDataRequest& request);
    LRESULT OnCdForceDayNight(const CopyDataRequest& request);
    // The guidance-voice byte of the guide mode in force (Guide-section voice type).
    BYTE& GuideVoiceByte();
    // The receiver windows other programs registered, for the pushing threads; null once the
    // window has gone (LiveReceiver).
    HWND GpsTextReceiver() { return LiveReceiver(m_hGpsTextReceiver, u"GPS text"); }
    HWND RgInfoReceiver() { return LiveReceiver(m_hRgInfoReceiver, u"guidance"); }
    HWND NaviInfoReceiver() { return LiveReceiver(m_hNaviInfoReceiver, u"navigation"); }
    HWND PosReceiver() { return LiveReceiver(m_hPosReceiver, u"position"); }
    // A text table to the window that asked for it (the user-point names 2026, the address texts
    // 2028): u32 columns (UTF-16 units per text), u32 rows, rows texts of columns units. Returns
    // the receiver's result.
    LRESULT SendTextTable(DWORD code, DWORD columns, DWORD rows, const char16_t* cells);
    // A receiver's window keeps its handle while it is registered (the window layer drops the
    // handles of other senders not heard from for long): registering holds it, a receiver
    // replaced or cleared lets go of it. Any thread.
    static void SetReceiver(std::atomic<HWND>& slot, HWND to);
    // The receiver registered in slot, or null; one whose window has gone is dropped, logged.
    static HWND LiveReceiver(std::atomic<HWND>& slot, const char16_t* what);

    // ---- Route control and frame services as the protocol reaches them
    // (CMainFrameCopyDataSeams.cpp: the least behaviour until their subsystems are in place) ----
    // Text of the route's start (which 0) or goal (1): its name, else its address; into text of
    // kNameReplySize / 2 units, zero-filled. 1 when the point is set.
    int GetRoutePointText(int which, char16_t* text);
    // Route alternatives held by route control (0: none).
    int GetRouteCount();
    // A route type is set in route control.
    int HasRouteType();
    // Length (m) and travel time of route alternative 0; 0 without a route.
    int GetRouteDistTime(DWORD* metres, DWORD* time);
    // Forgets that the route was a traffic route.
    void ClearTrafficRoute();
    // A waypoint at a position (the route control's AddWaypointPos(position, 1, 0, 0)).
    int AddWaypointAt(const POINT& position);
    // Start (kind 0), waypoint (1) or goal (2) from a place, or from a bare position.
    int SetRoutePointFromPlace(int kind, const PlaceRecord& place);
    int SetRoutePointAt(int kind, const POINT& position);
    // Opens the point-registration menu for a place (mode 1: from the map cursor).
    void OpenRegPoint(int viaMenuCall, const PlaceRecord* place);
    // Stops simulated driving.
    void StopSimulation();

    // ---- Map screen: scene and layout (src/mapscreen) ----
    void InitMapMenu();
    void UpdateMapMenu(int nCase);
    void SetMapViewLayout(int layout);
    // Places the information objects for the current side (the argument is not used).
    void LayoutInfoObjects(int unused = 0);
    // Keeps the information objects' rectangles as the scene has them for panels on the left (once).
    void KeepInfoObjectsHome();
    void UpdateFunctionButton();
    void ShowMapButtons(int on);
    void SetMapCovered(int covered, int flag);
    void ShowClockWidget(int move, int show);
    void ShowMiniMap(int show, int arg);
    // What gives way as the map is composed, so that no panel is drawn half over another: the
    // mini-map to the traffic-summary popup, the simulated-driving bar, the lane strip and the turn
    // panel; the clock to the turn panel; the turn panel to the driving-information panel drawn
    // over the stage. Each is hidden while the other is drawn over its place and shown again once
    // it has gone.
    void GiveWayOverTheMap();
    // The driving-information panel is drawn over the stage at this composition.
    bool DriveInfoPanelDrawn();
    int m_bMiniMapGaveWay = 0;   // the mini-map's group is hidden by GiveWayOverTheMap
    int m_bClockGaveWay = 0;     // the clock's group likewise
    int m_bTurnPanelGaveWay = 0; // the turn panel's group likewise
    void ShowTpegSumOverlay(int on);
    // The traffic-summary popup gives way to the shortcut bar's panel, which it would cover: hidden
    // while the panel is open (1), shown again once it closes (0) when it is still to be shown.
    void YieldTpegSumToShortcutPanel(int panelOpen);
    // Puts the traffic-summary popup beside the turn list while that is shown, else in its place.
    void PlaceTrafficSummary();
    int m_nTpegSumShift = 0; // how far PlaceTrafficSummary has moved group 26 from its place

    // ---- Map screen: view, level and zoom ----
    void SetMapViewMode(int view, int save, int apply);
    int GetViewModeForLevel(int level);
    void CycleViewMode();
    void ApplyViewSettings(int save, int building3d, int view);
    void SetBuilding3D(int on);
    void Apply3DView(int on);
    void ApplyCarOffset(int on);
    void SetCarAnchor(int side);
    int GetMapLevel();
    void SetMapLevel(int level, int flag);
    void ZoomStep(int step, int arg);
    void UpdateZoomControls();
    int AutoZoom();
    int AutoZoomByDistance(int distance);
    int MapLevelForSpeed();
    void UpdateScaleBar();
    // How far up (below 0) or down the scale bar's box must move from its place in the scene to
    // stand clear of every panel over the map, within the view; 0 when it is clear or nowhere is.
    int ScaleBarShift(const RECT& box, const RECT& view) const;
    void UpdateCursorDistance();

    // ---- Map screen: car following and returning to the map ----
    void SetCarSync(int on);
    void ReturnToCarPosition();
    void ReturnToMap();
    void StartMapReturnCountdown();
    void SetMapStateOverView(int on, int fromSearch);
    void ExitOverview();

    // ---- Map screen: drawing, colours and state queries ----
    void RedrawMap(int forced);
    void DrawTextBox(const char16_t* text, int left, int top, int right, int bottom, COLORREF textColor,
                     COLORREF outlineColor, int fontSize, COLORREF backColor, UINT format, int font);
    void DrawMenuMapPin();
    void DrawTrail(HDC hdc, const RECT* viewArea);
    void DrawSelectedPointMark();
    void DrawSearchResultMarkers();
    void DrawDriveInfoPanel();
    void SetMapStyle(int dayStyle, int night);
    int IsNightTime();
    // The receiver has given the date and time (an all-zero local time is none): no clock, weekday
    // or arrival time is shown before.
    static bool IsGpsClockKnown();
    static bool IsGpsClockKnown(const SYSTEMTIME& st);
    int GetNaviState();
    DWORD GetCarSpeed();
    int PrepareExternalCommand();

    // ---- Map screen: popups and waits ----
    void ShowWaitPopup(int kind, int detail);
    void ClosePointPopup(int leave);
    void ShowPointPopup(int arg);
    void OnPointPopupCommand(int action);
    void CloseActiveMenu(int toMap, int drop);
    void CloseRtmPopup();
    void ResetRtmSelection();
    void CloseMenus();

    // ---- Map screen: search results and places ----
    void ResetSearchState();
    void ClearSearchMarkers();
    void ClearSearchResultList();
    void UpdateSearchCountText();
    void SetPoiDisplayMode(int on, int kind);
    void ComposeSearchPointName();
    int LookupPlaceInfo(int ofCarLink);
    void ShowCarPlaceInfo();
    int FindNearestFacilities();
    void SetMenuPreviewFlag(int on);

    // ---- Map screen: guidance on the map ----
    void StopGuidance(int closePopups, int endOfRoute);
    void CloseGuidePanes();
    void HideRgPane(int forced);
    // The highway view of the guidance pane is left for the map: the view flag and its mirror
    // m_bHighwayMode cleared, the map button 4:16 that brings the view back shown, the pane timer
    // stopped. The pane itself is hidden by the caller.
    void LeaveHighwayView();
    void HideTbtList(int button);
    void UpdateGuidePaneLayout(int a, int b);
    void ApplyGuidePanelLayout();
    void ApplyTurnListSetting(int keep);
    void ClearTurnPanel();
    void ClearLaneInfo();
    // The guidance viewers forget the snapshot and the lane strip is hidden (115 with lParam 0).
    void ClearGuideViewers();
    // With the current snapshot at a junction view (state 11, junction flag set), prepares the
    // guidance pane again.
    void PrepareJunctionPane();
    void ShowRouteTypeLabel();

    // ---- Map screen: traffic, status and speed objects ----
    void ShowTicker(int show);
    void UpdateTickerText(int arg);
    void UpdateTrafficClock(DWORD seconds);
    void ShowCamDataIcon(int on);
    void UpdateGpsIcon();
    void UpdateSpeedText();
    void SetTrafficLayer(int a, int b);

    // ---- Map screen: user points, last position and sounds ----
    // Returns non-zero when the points changed.
    int LoadMyPoint();
    void ClearMyPoint();
    void SendMyPointNames(HWND receiver);
    void RegisterUserCamera(int mode);
    void SaveLastPosition();

    // ---- Map screen: route requests and results ----
    // Detour around the selected route (choice 0, 1, 2: its range); 1 queued, 0 without a route.
    int OnRouteDetour(int choice);
    // A re-route from the car's place; 1 queued.
    int RerouteFromPosition();
    // The result bar's along-route buttons by the selected route and its waypoints.
    void EnableRouteSearchButtons();
    // After each result: opens the route choice once the batch is complete.
    void CheckRouteChoice();
    // The failed options of a multi-alternative batch.
    void ShowRouteFailures();
    void ShowMainMenu();
    // Request and result steps (src/mapscreen/CMainFrameRouteRequest.cpp).
    void SettleRouteStart(int kind, DWORD optionA);
    void SettleRouteWaypoints(int kind, DWORD optionA);
    // Straight length of start - valid waypoints - goal, millimetres.
    std::int64_t RouteChainDistance();
    void DropRouteGuidance();
    void SelectFirstRoute();
    void EndRouteBatch();
    void OnRouteFailure(int result);
    // Alternatives the batch asked for.
    int RoutesWanted();
    void OnRouteSearchDone(int result);
    void OnRouteFileDone(int result);
    // Each GPS fix on the map screen (src/mapscreen/CMainFrameGpsFix.cpp): the clock, the hourly
    // time signal and the GPS status menu.
    void OnGpsFixResult();
    void PlayTimeSignal(const SYSTEMTIME& now);
    int m_nTimeSignalHour = -1;     // the hour whose end was last announced; -1 none
    DWORD m_bClockColon = 0;        // phase of the clock's blinking colon (17:9)
    // Fits the whole-route view to every route, north up, flat, no car offset.
    void FitToAllRoutes();
    // Fits the routes (a box of the map) into the largest part of the map that nothing of the view
    // covers.
    bool FitRoutesInFreeMap();
    bool FitInFreeMap(const RECT& box);
    // Route panels (src/mapscreen/CMainFrameRoutePanels.cpp): groups 7, 8, 14, 16 and 20.
    void OnRoutePanelButton(int object, int userValue);
    void OnRouteChoiceButton(int object);
    void OnActivePanelButton(int object);
    void OnPlacePopupButton(int object);
    // The mini-map back at its small place, or below the guidance pane's control bar.
    void KeepMiniMapOnScreen();
    // Takes the highlighted alternative and starts guidance (from the choice panel: 1).
    void TakeHighlightedRoute(int fromChoicePanel);
    // Fits the map to the whole route (0), the next leg (1) or the rest to the goal (2).
    void FitRoutePart(int part);
    void RedecideGuidePane();
    // The easy route search of one route option to the goal set; 1 queued, 0 refused.
    int StartRouteSearch(DWORD option);
    void RouteToRegisteredPlace(int which, int arg);
    void OnMapButton(int object);
    void OnRouteButton(int object, int arg);
    void FreeRouteLinkList();
    void ResetRouteLinkList();
    void FreeRouteIdList();
    void FreeRouteLinkList2();
    // 1 when the low half of m_nRouteReqWord is 6, 2 when it is 8, else 0.
    int GetRouteRequestKind();
    void SetPendingRouteName(const char16_t* name);
    void OnRouteCleared();
    void OnRouteSet();
    // Hands the selected route's shape ((lon, lat) pairs) to the overview widget.
    void SetOverviewRoute(const LONG* points, DWORD count);
    // Reads the displayed position of the map (view 0) into m_ptMapCursor.
    void ReadMapCentre();
    // Map-screen queries the menu commands ask.
    int IsActiveMenuOpen();
    int IsRtmSelected();
    // Restores the guidance panels when a route exists (after the menus closed).
    void RestoreGuidePanels();
    // Picks the map level that shows the route start (m_bFitMapToRoute set) or restores the car
    // offset.
    void FitMapLevelToRoute();

    // ---- Simulated driving (src/mapscreen/CMainFrameSimulation.cpp) ----
    // type 0 normal, 1 fast (timer 2). The message box's answer when it cannot start, else 1.
    int SimulationStart(int type);
    void SimulationStop(int type);
    // 1 while the car moved, 0 at the end of the route.
    int SimulationStep();
    void SimulationPause();
    void SimulationSpeedUp();
    void SimulationSpeedDown();
    // Jumps to the position of the last touch on the seek bar.
    void SimulationSeek();
    void ShowSimulationPanel(int show);
    void UpdateSimSeekBar();
    void ResetSimGuidanceDisplay();
    void RefreshModeWidgets();
    // The timer's part: counts the step state down on timer 1 (normal) or 2 (fast) and steps;
    // at the route's end repeats the drive or stops.
    void SimulationTick(UINT timerId);
    // The first step distance of the current speed, millimetres.
    DWORD SimulationStepDistance();

    // The map-screen widgets and guidance viewers as the start-up and the shutdown set them up and
    // let them go (src/mapscreen/CMainFrameStartupScreen.cpp, which knows their classes).
    void ResetGuideTrafficState();
    void InitShortcutBar();
    void LoadKoreaOutline();
    // The four view values of the map display, then the pane's own set-up on the window's DC.
    void InitGuidePane(HDC windowDc, const DWORD viewValues[4]);
    // The turn-by-turn panel, then the lane display at (68, 376), 453 x 50.
    void InitGuideViewers(HDC windowDc);
    void EnableTrail(int on);
    void FreeGuidePaneIcons();

    // The map-screen widgets and guidance viewers are made and freed with the frame by the map
    // screen (src/mapscreen), which knows their classes.
    void CreateScreenMembers();
    void DeleteScreenMembers();

    // ---- Frame services (CMainFrameServices.cpp) ----
    HDC GetBackBufferDC() const { return m_dcDBuf; }
    // BitBlt of the rectangle from source to the same place of the window's DC (the screen DC
    // when window is null).
    void BlitRect(HWND window, HDC source, const RECT& rect);
    // The graphics engine renders the rectangle of the map; that band of the back buffer goes to
    // the window.
    void DrawMapRect(const RECT& rect, int mode);
    int IsMapMoving() const { return m_bMapDragged || m_bMapMoving ? 1 : 0; }
    void BeginBusy();
    void EndBusy();
    // n zero-filled buffers of m UTF-16 units and the array of their pointers.
    static char16_t** AllocTextArray(int n, int m);
    static int FreeTextArray(char16_t** array, int n);
    // The alert distances switched on in the alert block of guide mode m (0..3).
    static int CountAlertDistances(int guideMode);
    void DrawStyledText(const char16_t* text, int x, int y, int width, int height, COLORREF textColor,
                        COLORREF outlineColor, int fontSize, COLORREF backColor, UINT flags, int fontKind);
    void ArmRouteAutoSelect();
    int CanAutoReroute();
    int CanDrawGuidePane();
    void SaveBirdViewAngle();
    int AutoZoomNearTurn();
    int AutoZoomBySpeed();
    void ShowNearbyPoiPanel(int show);
    // The map level for a distance (metres) from the car to the route start.
    static int RouteLevelForDistance(std::int32_t metres);

    // ---- Map composition and drag (CMainFrameMapDraw.cpp, CMainFrameMapDrag.cpp) ----
    void DrawMapScreen(int force);
    // The outstanding paint is done (m_bPaintPending cleared); an entered menu's first picture is
    // logged ("{Menu} drawn <id>"): from then on the menu takes presses.
    void EndPaintPending();
    // The map screen's frame into the back buffer: the map, then the overlays and the stage on the
    // drawing engine's surface, handed back into the back buffer (the paint handler copies it).
    void ComposeMapFrame(int partial);
    void DrawMapOverlays(HDC hdc, int partial);
    void DrawUserPoints(HDC hdc, HDC memdc, const RECT& viewArea);
    // The plate under the traffic event's read-out (MapMenu 0:19-22) while it shows: the stage's
    // parts of the read-out then lie on one dark card that hides what the map has under it.
    void DrawTrafficEventPlate();

    // ---- Traffic on the map (CMainFrameTraffic.cpp) ----
    int GetRefreshRtmData();
    int GetRefreshNewsData();
    // At the start notice's close: the traffic the engine already holds is fetched (its
    // announcements came while the notice was up and were passed over).
    void TakeTrafficHeldAtStart();
    const RtmRecord* GetRtmData(int* count);
    const NwsRecord* GetNwsData(int* count);
    int IsCurLinkInRtmList();
    void DrawRtmIcons(HDC hdc);
    void InitTimerRefreshRtmOnRoute();
    int RtmRouteResearchOnRoute();
    int PlayRtmAheadCue();
    int PtInRtmInMapSelected(int x, int y);
    int GetGuideRtmData();
    int GetSearchRtmRecord(RtmRecord* out);
    int GetSearchTickerRtmRecord(RtmRecord* out);
    int GetSearchTickerNwsRecord(NwsRecord* out);
    void ArmPeriodicResearch();
    void ResetTpegMenuRefresh() { m_nTpegSumRefreshCount = 60; }
    // The one-second tick's refresh of the traffic-summary menu: while it is current, each time
    // the count-down runs out (re-armed with 60), its time label and the menu are drawn again when
    // it shows a summary image and the traffic shown is the live one.
    void TickTrafficSummaryMenu();
    // The traffic-summary menu is current and shows the live traffic's picture.
    bool SummaryShowsLiveData();
    int CheckTpegData(int shortcutId);
    int HitTestPoliceMarker(int x, int y);
    int IsPoliceMarkerHit(int x, int y);
    // Keeps a deep copy of an engine record in one of the selection slots (texts and link ids
    // owned by the frame), so that it stays readable after the next fetch.
    static void CopyRtmRecord(RtmRecord& to, std::u16string (&texts)[2], std::vector<std::uint32_t>& links,
                              const RtmRecord& from);

    // ================= Members =================
    HWND m_hWnd = nullptr;

    // Embedded members, in construction order (destroyed in reverse).
    HDC m_dcDBuf = nullptr;                    // back buffer: memory DC (made by the start-up)
    CDateTimeSetter m_WCalendar;               // the date and time for which traffic is shown
    CTpegSignalWidget* m_pTpegSignal = nullptr; // traffic-signal widget
    CTrailRing* m_pTrailRing = nullptr;        // driving trail
    CMapWidget* m_pMapWidget = nullptr;        // a map widget
    PlaceRecord m_ptSelected{};                // the point selected on the map
    RGDataViewer* m_pRGDataViewer = nullptr;   // turn-by-turn panel
    RGPaneViewer* m_pRGPaneViewer = nullptr;   // guidance pane
    LaneInfoViewer* m_pLaneInfoViewer = nullptr; // lane display
    CSearchPlaceholder m_Search;
    CMapTicker* m_pMapTicker = nullptr;        // traffic ticker
    HBITMAP m_bmpSplash = nullptr;             // splash.bmp
    BITMAP m_bmSplash{};                       // its description
    std::list<UserPointItem*> m_lstUserPoint;  // user points (items freed by ClearMyPoint)
    ActiveMenu* m_pActiveMenu = nullptr;       // shortcut bar
    SearchRequest m_SearchRequest{};           // owns an 8192-byte buffer
    CKoreaMapWidget* m_pKoreaMap = nullptr;    // overview widget
    DWORD m_dwMenuTick = 0;                    // tick of the last menu entry or exit

    // Start-up.
    // The start-up thread sets the flags of this block that the window's thread paints by: atomic.
    std::atomic<int> m_nStartupPhase{0}; // 0 before, 1 during, 2 after the start-up sequence
    std::atomic<DWORD> m_bSplash{1};     // the start-up picture (scene "INITMUG") is painted instead of anything else
    std::atomic<DWORD> m_bDisclaimer{0}; // the start notice screen ("bg_agree") is up
    // The start-up thread arms these two before it puts the notice up; other programs' requests
    // read them on the window's thread meanwhile.
    std::atomic<DWORD> m_bNoticeDone{0}; // the start notice has been dismissed
    std::atomic<int> m_nStartupCount{-1}; // seconds until the start notice ends and the first actions run; -1 idle
    HANDLE m_hInitThread = nullptr;
    class mFile* m_pMugFile = nullptr; // basic6.mug, open while the program runs
    // basic6_night.mug beside it: the same scenes drawn from the night palette, whose pictures the
    // stage shows while the theme is night (null when missing or not matching basic6.mug).
    class mFile* m_pNightMugFile = nullptr;
    // A volume or guide-voice request served before the engines are up is held, and the start-up
    // thread applies it once they are: the flag and what is held change together under
    // m_csModulesReady, so a request is either held and taken or applied at once, never lost
    // between the two threads (HoldUntilModulesReady).
    std::mutex m_csModulesReady;
    DWORD m_bModulesReady = 0;
    BYTE m_bPendingSoftVolume = 0;
    BYTE m_bPendingGuideWav = 0;
    bool HoldUntilModulesReady(BYTE& pending);
    std::atomic<DWORD> m_bSplashLoaded{0};
    // The start-up screen's bar: set by the start-up thread, painted by the window's thread, both
    // under m_csProgress.
    std::mutex m_csProgress;
    TRIVERTEX m_vtxProgress[2]{};
    GRADIENT_RECT m_gradProgress{};
    RECT m_rcProgress{};
    int m_nProgressStep = 0;
    SYSTEMTIME m_stStartTime{};  // local time at construction
    int m_nStartScreen = 0;      // Function setting "초기모드" taken at start-up
    int m_nVoiceType = 0;        // voice type of the active guide mode taken at start-up
    DWORD m_bAroundDbPresent = 1; // Korea.gth exists
    DWORD m_nVerMajor = 0, m_nVerMinor = 0, m_nVerBuild = 0;
    RECT m_rcTurnPanel[8]{};      // turn-panel rectangles of the map scene (group 11)
    int m_nTrafficLayerCount = -1; // the map screen's traffic-layer count-down; -1 off
    DWORD m_nSplitSide = 0;            // the map screen's split side word (low byte: car anchor)

    // Device settings copied at construction.
    DWORD m_nVolumeType = 0;
    DWORD m_nVolumeLevel = 0; // low byte of the registry's VolumeLevel; 255 none
    DWORD m_nMenuType = 0;
    DWORD m_nMenuImage = 0;
    DWORD m_bSplashSound = 0;
    int m_nTrafficMode = kTrafficModeNone; // copy of the module manager's traffic mode
    DWORD m_nSysVol = 0;

    // Shutdown.
    DWORD m_bDestroy = 0; // shutdown has begun: commands and copy-data requests are ignored
    HANDLE m_hPainterThread = nullptr; // the painter's thread while it runs
    CShutdownPainter m_ShutdownPainter;
    HBITMAP m_hShutdownScreen = nullptr;
    HANDLE m_hRouteOnThread = nullptr;

    // Screen and menus.
    // Atomic words here and below: the navigation thread reads them (FrameNavHost).
    std::atomic<BYTE> m_nScreenState{0}; // 0 map, 1 menu screen, 3 and 4 split layouts, 5 stacked menu
    IMenuScreen* m_pMenuTable[MENU_TABLE_SIZE] = {};
    int m_nMenuStack[MENU_TABLE_SIZE] = {}; // entry 0 is the root
    int m_nMenuDepth = 0;                   // index of the top entry
    int m_nMenuJumpLevel = 0;               // level chosen by CMD_MENU_GOTO_LEVEL
    IMenuScreen* m_pCurMenu = nullptr;      // receives input and paint; null: the map is shown
    DWORD m_bPaintPending = 0;              // a map-screen paint is outstanding; the map paint clears it
    DWORD m_bPointShown = 0;                // a chosen point is shown on the map
    DWORD m_bMenuMapView = 0;               // a menu shows the live map (map preview)
    DWORD m_bExtScreen = 0;                 // another process holds the screen

    // Back buffer (made by the start-up): the 800x480 24-bit DIB section in m_dcDBuf.
    void* m_pDibBits = nullptr;
    HBITMAP m_hDibBitmap = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
    BITMAPINFOHEADER m_bmiDBuf{};
    // The whole back buffer laid onto dc (the drawing engine's surface, a compatible bitmap).
    void CopyBackBufferTo(HDC dc) const;
    // The left width pixels of the back buffer copied to target (the window, a paint DC) with rop,
    // converted to the target's pixels in the one copy: no picture is made for it.
    void BlitBackBuffer(HDC target, int width, DWORD rop) const;

    // Map state shared with the lower subsystems.
    POINT m_ptMapCursor{};      // map cursor {lon, lat}: the free map's centre, the point a tap picked
    POINT m_ptMiniMapPick{};    // {lon, lat} the last tap on the overview mini-map picked
    POINT m_ptMenuMapCursor{};  // cursor {lon, lat} while a menu shows the map
    std::int16_t m_nMapLevel = 0;
    std::atomic<DWORD> m_bSimulationStart{0};
    int m_nSimStepCount = -1;   // count-down of the simulated step; -1 idle
    int m_nSimulationType = 0;  // 0 stepped by the one-second tick, 1 fast mode on timer 2
    DWORD m_bSimPanelHidden = 1;
    std::atomic<DWORD> m_nCarSpeed{0};
    DWORD m_bTrafficNow = 0;
    int m_nDeviceRemoval = 0; // storage arrival/removal counter
    std::atomic<HWND> m_hTextTableWnd{nullptr}; // the user-point names and address texts (2026, 2028)
    PoliceMarkerRecord* m_pPoliceMarkers = nullptr; // records received by copy data (1101)
    std::atomic<DWORD> m_bCamConvertBusy{0}; // a camera-data conversion runs (taken atomically)
    BYTE m_nKeptBirdViewAngle = 0; // bird-view angle last applied (Screen byte 45 at construction)
    DWORD m_bThemeNight = 0;
    DWORD m_bDisplayNight = 0;

    // Count-downs of the one-second timer (-1 off).
    int m_nTrafficResearchCount = -1; // periodic traffic re-route
    int m_nTpegSumRefreshCount = 60;  // traffic-summary time label refresh
    int m_nRtmOnRouteCount = -1;      // on-route traffic-message refresh
    int m_nRtmNwsRefreshCount = 180;  // traffic messages and news fetch

    // Map-screen state read or written by the core and the lower subsystems.
    DWORD m_bPointPopup = 0;       // the point popup is shown
    DWORD m_bMapCovered = 0;       // a panel covers the map
    DWORD m_bMapBrowse = 0;        // map-browse mode
    int m_nMapBrowseSub = -1;      // its sub-mode
    int m_nQuickStartCount = -1;   // the quick-start panel's count-down; -1 closed
    DWORD m_bFuelMarkerShown = 0;  // a fuel-station marker is shown
    DWORD m_bKeepMapOnce = 0;      // one-shot: leaving the menus keeps the map where it is
    DWORD m_bBirdViewAdjust = 0;   // the bird-view angle adjustment is on
    DWORD m_bSuppress3DBuilding = 0;
    int m_nRouteRequest = 100;     // kind of the last route request (ROUTE_REQ_*; 8 a detour)
    DWORD m_nRouteReqWord = 0;     // request word of the link-list requests
    DWORD m_bReorderWaypoints = 0;
    // A route request is being prepared or searched. The route-search thread and the route-file
    // reader set it too (SetRouteSearchBusy) while the window's thread reads it (other programs'
    // requests wait for it): an atomic word.
    std::atomic<DWORD> m_bRouteBusy{0};
    std::int16_t m_nPendingSearches = 0; // searches of the batch whose result is outstanding
    // The failed-request list: the low bytes of the request words whose search failed, in order
    // (written on the UI thread only; route control posts each entry).
    BYTE m_nFailedCount = 0;
    BYTE m_byFailedRequest[16] = {};
    // The request's link lists (malloc'd): the first list with its kind, the id list and the
    // second list.
    void* m_pRouteLinks = nullptr;
    DWORD m_nRouteLinkCount = 0;
    WORD m_nRouteLinkKind = 0;
    void* m_pRouteIds = nullptr;
    int m_nRouteIdCount = 0; // the entries AllocRouteIdList was given (the route summary's avoided sections)
    void* m_pRouteLinks2 = nullptr;
    DWORD m_nRouteLinkCount2 = 0;
    DWORD m_bHoldMap = 0;              // keeps the map on the car after route selection
    POINT m_ptMapPos{};                // the map position the frame keeps
    std::unique_ptr<IRouteHost> m_pRouteHost; // route control's view of the frame

    DWORD m_bRgPane = 0;           // the guidance pane is shown

    // Guidance display (src/mapscreen/CMainFrameGuideCommands.cpp): what the guidance commands set.
    std::atomic<DWORD> m_bRgPaneRequested{1}; // the guidance pane was asked for and may show
    DWORD m_bRgPaneMode = 0;       // guidance-pane mode is on
    std::atomic<DWORD> m_bHighwayPaneMode{0}; // highway-pane mode is on
    std::atomic<DWORD> m_bHighwayMode{0}; // the highway panel replaces MapMenu 4:16
    DWORD m_bHighwayView = 1;      // the highway view of the pane is selected (hides MapMenu 4:16)
    DWORD m_bHighwayPaneBlock = 0; // the map screen keeps the highway pane closed
    DWORD m_bHighwayListLayout = 0; // the guidance pane has laid out its highway list
    DWORD m_bPaneClosedByUser = 0; // the user closed the guidance pane on the map
    DWORD m_bPaneClosedByUser2 = 0;
    DWORD m_bTbtList = 0;          // the turn list (MapMenu group 3) replaces the turn panel
    DWORD m_bTbtListWanted = 0;    // the turn list is wanted
    DWORD m_bTbtButtonOnPane = 0;  // show the turn-list button when the pane goes away
    DWORD m_nTbtButtonState = 0;   // the turn-list button's state word
    std::atomic<DWORD> m_bGuideImageShown{0}; // the guidance picture is shown
    DWORD m_bRemainDistShown = 0;  // MapMenu 4:11, the distance widget, is shown
    DWORD m_bInTpegSum = 0;        // traffic-summary mode is on
    DWORD m_bNowDrawTpegSum = 0;   // the traffic-summary popup (MapMenu group 26) is drawn
    DWORD m_bTpegSumUnderPanel = 0; // the popup is held back while the shortcut bar's panel is open
    DWORD m_bTpegSumButton = 0;    // the traffic-summary button (MapMenu 4:42) is shown
    std::atomic<DWORD> m_bTpegSumAllowed{1}; // the traffic summary may be shown
    DWORD m_bFitMapToRoute = 0;    // the map level is chosen to show the route start
    DWORD m_bLanePresent = 0;      // lane information exists
    DWORD m_bLaneDrawn = 0;        // the lane strip is drawn
    std::atomic<DWORD> m_bSkipRgStep{0}; // the guidance step skips one position
    // While set the navigation thread posts no map refresh (it reads it on its own thread).
    std::atomic<DWORD> m_bHoldMapUpdates{0};
    DWORD m_bDeadReckoned = 0;     // the last position came from the map matcher's estimate
    int m_nLoggedTurn = -1;        // the guidance last written to the debug log: turn code and
    int m_nLoggedRemain = -1;      // remaining distance in 100 m steps

    // Simulated driving (src/mapscreen/CMainFrameSimulation.cpp).
    DWORD m_dwSimGuideWord[2] = {}; // the map-screen guidance words simulation clears
    LonLat m_ptSimCursor{};         // the map cursor kept at the start
    RECT m_rcSimBar{};              // the seek bar (MapMenu 10:8's track) and its thumb (10:14)
    RECT m_rcSimThumb{};
    int m_nSimTouchX = 0;           // x of the last touch on the seek bar
    NextTurnRecord m_NextTurn{};    // the guidance engine's next turn
    DWORD m_bRoutePoisRequested = 0; // route POIs were asked of the guidance engine
    PoiSearchRecord m_RoutePoi{};     // the record they were asked with, handed again after a simulation

    // Whole-route view and map state the copy-data protocol reads.
    std::atomic<BYTE> m_bOverView{0}; // 0 normal map, 1 whole-route view, 2 route-choice view
    DWORD m_bOverViewSearch = 0;     // the whole-route view was opened by a route search
    std::int16_t m_nOverViewSavedLevel = 0; // map level kept while the whole-route view is up
    DWORD m_bSearchEntry = 0;        // the search menu was opened by another program
    DWORD m_bReturnPending = 0;      // a return to the map is pending
    DWORD m_bMapCovered2 = 0;        // the second cover of the map (route panels)
    int m_nPipRequest = -1;          // split-screen mode asked for while the start notice runs
    int m_nFirstFixCountdown = 4;    // valid fixes still awaited before the first-fix events
    int m_nRouteAutoSelectCount = -1; // the route choice's auto-select count-down; -1 off
    // Copy-data protocol state.
    DWORD m_nVoiceSwitch = 0;        // the last voice switch another program sent
    DWORD m_bPoliceUpdating = 0;     // the police markers are being replaced: not drawn, not hit
    DirectSearchRequest m_DirectSearch{}; // the last direct-search request (CMD_DIRECT_ROUTE_SEARCH)
    POINT m_ptDirectSearch{};        // its position
    DWORD m_bPendingDirectSearch = 0; // a direct search waits for the start notice to close
    DWORD m_bExitAfterSearch = 0;    // the program ends when the running route search is over
    // A direct search's target lies in the area the maps cover.
    static bool IsDirectSearchAreaPos(const POINT& p);
    // A route file name another window sent names a file of the route folder itself.
    static bool IsSafeRouteFileName(const char16_t* name);
    // Map-screen commands (CMainFrameMapCommands.cpp).
    DWORD m_bListPreview = 0;        // a list menu previews its entries on the map
    DWORD m_bHideRouteLabel = 0;     // the route-type label stays hidden (a point shown by request)
    POINT m_ptPreview{};             // the position last centred for a menu's preview
    BYTE m_KeptOilStation[114] = {}; // the fuel station whose marker CMD_SHOW_SEARCH_MARKERS shows
    RECT m_rcSplitTurnPanel[2][6] = {}; // the six turn-panel objects in split layouts 1 and 2
    DWORD m_bPipButtons = 0;         // MapMenu 0:34-36 are shown until the next map draw
    DWORD m_bClosingPanes = 0;       // the guidance panes are being closed by a marker selection
    // Sends (post: posts) WM_USER_ROUTE_SEARCH of a kind, lParam 0, to the own window.
    virtual void RequestRouteSearch(WPARAM kind, bool post);
    // The turn panel drawn again from the last guidance data (src/mapscreen).
    void RefreshTurnPanel(int flag);
    // The four statistics counters of an on/off option (category 3 or 4): the first is 1 when the
    // option is on (1), the second when it is off (0).
    static void AddOptionStatistics(int category, BYTE value);
    // The drive course's variant to route along: 1 or 2 (0: neither has points). counts are
    // clamped to the six points a variant holds; dA/dB are the distances to their first points.
    static int ChooseDriveCourse(int countA, int countB, std::int32_t dA, std::int32_t dB);
    void RouteAlongDriveCourse();
    void GotoPoint(LPARAM placeRecord, bool popup);
    // Position and traffic reports (CMainFramePositionCommands.cpp).
    int m_nGpsLevelShown = 5;        // the level the GPS icon shows
    DWORD m_dwLastSaveTick = 0;      // tick of the last periodic save while driving
    int m_nOnRouteTraffic = 0;       // the traffic engine's on-route state last returned
    DWORD m_bRtmPending = 0, m_bNwsPending = 0;   // new traffic messages / news wait to be read
    int m_nRtmAccess = 0, m_nNwsAccess = 0;       // results of the last access calls
    DWORD m_bRtmDeferred = 0, m_bNwsDeferred = 0; // a failed refresh runs again on the next update
    DWORD m_bCttl3 = 0;              // link-level congestion data arrived
    DWORD m_bCttSum = 0;             // a congestion summary arrived
    DWORD m_dwRtmTime = 0, m_dwNwsTime = 0, m_dwSumTime = 0; // data times, seconds
    DWORD m_bFuelPriceService = 0;
    // The GPS level for the navigation thread's position quality (below 20 best: 4).
    static int GpsLevelForQuality(int quality);
    // The map display's palette: the day entry the settings chose, or the night entry.
    void ApplyMapPalette();
    // Receiver windows of other programs (0 none). Read by the pushing threads.
    std::atomic<HWND> m_hGpsTextReceiver{nullptr};  // per-fix GPS text (1181)
    std::atomic<HWND> m_hRgInfoReceiver{nullptr};   // guidance record (1198)
    std::atomic<HWND> m_hNaviInfoReceiver{nullptr}; // navigation record (1209)
    std::atomic<HWND> m_hPosReceiver{nullptr};      // position record (1206)
    // Map composition and drag.
    std::atomic<DWORD> m_bMapDragged{0}; // the map is dragged by the user
    DWORD m_bMapMoving = 0;        // the map is moved by the user (the held move buttons)
    DWORD m_bMapPress = 0;         // the press started on the bare map (tap or pan candidate)
    POINT m_ptDragStart{};         // origin of a drag: the press point, moved along after each pan
    DWORD m_bMapDrawn = 0;         // the map was drawn once
    std::atomic<DWORD> m_bCarSync{1}; // the map follows the car
    // The quick panel is open and its results are shown on the map: the map-browse mode of the
    // commands under the map screen's name.
    DWORD& m_bSearchOnMap = m_bMapBrowse;
    LonLat m_ptSearchMarker{};
    DWORD m_bRoutePointDrag = 0;   // the press landed on the start, goal or a waypoint mark
    int m_nRoutePointDragMoves = 0;
    DWORD m_bRoutePointDragLock = 0;
    RECT m_rcDragFocus{};          // the 40 x 40 focus rectangle of the route-point drag
    DWORD m_bDragFocusShown = 0;   // m_rcDragFocus is drawn (inverted) on the window
    DWORD m_bFullScreenOverlay = 0; // a full-screen overlay covers the map
    int m_nDisplayType = 0;        // the registry's DisplayType (the back buffer goes to the window alike)

    // Frame services.
    DWORD m_bBusy = 0;             // the wait state is entered
    // The photo menu's state that outlives its visits: the photos with a current thumbnail, the
    // folders compared once per run (cleared when another program sends copy data 1188), and the
    // thumbnails being made, which holds off automatic re-routing. The photo worker writes them.
    std::atomic<DWORD> m_nPhotoCount{0};
    std::atomic<DWORD> m_bPhotoCheckDone{0};
    std::atomic<DWORD> m_bPhotoBusy{0};
    std::uint16_t m_nSpeedBandLow = 10, m_nSpeedBandHigh = 0; // empty until the first choice
    std::uint16_t m_nTurnBandLow = 0, m_nTurnBandHigh = 0;
    int m_nSpeedOutTicks = 0;
    BYTE m_nTurnOutTicks = 0;
    int m_nTurnSavedLevel = 0;
    DWORD m_bTurnZoom = 0;
    DWORD m_bMenuTransition = 0;   // a menu transition is under way
    DWORD m_bManualPosition = 0;   // the car position was set by hand
    int m_nGpsLevel = 6;           // GPS quality: 0..4 fix buckets, 5 and 6 no fix
    DWORD m_bGuidanceOn = 0;       // guidance runs
    BYTE* m_pNearbyResults = nullptr; // the nearby-facility panel's results (6 x 192 bytes)

    // Traffic on the map.
    const RtmRecord* m_pRtmRecords = nullptr;
    int m_nRtmCount = 0;
    std::int16_t (*m_pRtmMarks)[2] = nullptr; // one {-1, 0} per record, made at each fetch
    const NwsRecord* m_pNwsRecords = nullptr;
    int m_nNwsCount = 0;
    RtmRecord m_rtmMapSelected{};
    int m_nRtmMapSelectedIndex = 0;
    RtmRecord m_rtmOnRoute{};
    int m_nRtmOnRouteIndex = 0;
    std::u16string m_rtmMapSelectedText[2], m_rtmOnRouteText[2]; // message, title of the copies
    std::vector<std::uint32_t> m_rtmMapSelectedLinks, m_rtmOnRouteLinks;
    DWORD m_bRtmOnRouteGuide = 0;
    int m_nCurSearchDetailByRtm = 0; // 1 the on-route record, 2 the one selected on the map
    int m_nTickerSource = 0;       // ticker source: 0 none, 1 traffic messages, 2 news
    int m_nTickerIndex = 0;        // 1-based item shown
    DWORD m_bRtmAccessBusy = 1;    // the engine's traffic messages are not to be read now
    std::uint16_t m_nPoliceMarkers = 0;
    int m_nSelPoliceMarker = -1;
    int m_nFuelPriceCount = 0;     // entries of the map screen's fuel-price list
    // Status icons and route labels (read by ShowStatusIcon and GetRouteTypeLabel; the map screen
    // writes them).
    int m_nSearchKind = -1;         // search kind shown on the map (status icon kind 0); -1 none
    int m_nSearchButton = 0;        // the map screen's second status value (status icon kind 3)
    int m_nRouteTitleFontSize = 20; // font size SetRouteInfoTitle chose
    std::u16string m_strRouteLabel; // the label GetRouteTypeLabel returned last

    // ================= Map-screen state =================
    // The map-screen state that the map screen, the guidance display and the menu base share, read
    // and written on the UI thread only. Flags are 0/1 words; count-downs are signed seconds, -1
    // idle, lowered by the one-second tick, whose expiry action runs when a count is found at 0.
    // Members of this state that the core declared earlier above keep their place there:
    // m_nScreenState, m_nStartupPhase, m_nTrafficMode, m_bSplash, m_bDisclaimer, m_bDestroy,
    // m_hShutdownScreen, m_dcDBuf, m_bPaintPending, m_pCurMenu, m_bCarSync, m_ptMapCursor,
    // m_ptMenuMapCursor, m_bMenuMapView, m_nMapLevel, m_bOverView, m_bOverViewSearch,
    // m_nOverViewSavedLevel, m_bMapCovered, m_nKeptBirdViewAngle, m_nGpsLevel, m_nCarSpeed,
    // m_bSimulationStart, m_bPointPopup, m_ptSelected, m_pNearbyResults, m_bRgPane, m_bTbtList,
    // m_bRgPaneMode, m_bHighwayPaneMode, m_bHighwayView, m_bRgPaneRequested, m_nRouteRequest,
    // m_nPendingSearches, m_nSearchKind, m_nCurSearchDetailByRtm, m_nQuickStartCount,
    // m_bMapPress, m_ptDragStart, m_bRoutePointDrag, m_rcDragFocus, m_bDragFocusShown, m_bSearchOnMap,
    // m_nTickerSource and the count-downs m_nSimStepCount, m_nStartupCount, m_nTrafficResearchCount,
    // m_nRouteAutoSelectCount, m_nTpegSumRefreshCount, m_nRtmOnRouteCount, m_nRtmNwsRefreshCount,
    // m_nTrafficLayerCount.

    // Screen and start-up.
    DWORD m_bSplashPaint = 0;           // second request to paint the splash
    DWORD m_bDisclaimerAccepted = 0;    // the notice was touched or Enter was pressed
    DWORD m_bDisclaimerImageDrawn = 0;  // the notice's picture was painted once
    int m_nDisclaimerImage = -1;        // notice picture chosen for this run; -1 not yet chosen
    DWORD m_dwMenuShowTick = 0;         // tick when a menu was opened from the map; cleared by the next paint
    DWORD m_bOverlayImageShown = 0;     // a resource image is drawn over the map; the next press only removes it

    // Map view.
    int m_nOverViewSavedMode = 0;       // view mode kept while the whole-route view is up
    DWORD m_bOverViewAlt = 0;           // the last route result brought a second alternative
    DWORD m_bOverViewSavedSync = 0;     // car-follow state kept while the whole-route view is up
    DWORD m_bDrawOptionOverview = 1;    // mirrors display option 11: 1 outside the whole-route view
    DWORD m_bRotateMap = 0;             // the map turns with the heading
    DWORD m_bMapButtons = 1;            // the map buttons are shown
    DWORD m_bQuickButtons = 0;          // the second set of map buttons is shown
    int m_nCoverKind = 0;               // 0 the cover blocks the map; 1 the map stays usable
    DWORD m_bRouteChoicePending = 0;    // the route choice was opened from the whole-route view
    int m_nViewLayout = 0;              // map view layout 0 (full screen) .. 7; split screens 3, 4, 5
    int m_nGuideSide = 0;               // split screen: 0 pane left, map right; 1 map left, pane right
    BYTE m_nAnimPhase = 0;              // phase 0..7 of the map-screen animations

    // Point popup and selection.
    int m_nCourseCount = 0;             // places of a course handed over by a search menu; 0 none
    int m_nCourseIndex = 0;             // course place shown in the point popup
    DWORD m_bMapForMenu = 0;            // the map shows a place for a menu that stays underneath
    int m_nMapBrowseMode = 0;           // 0 none, 1 browsing for route editing, 2 follow-route mode
    DWORD m_bDriveInfoPanel = 0;        // the driving-information panel is shown
    PoiSearchRecord* m_pSearchResults = nullptr; // search results shown on the map (owned)

    // Guidance panes.
    DWORD m_bHighwayByUser = 0;         // the user opened the highway view from its map button
    DWORD m_bTbtMode = 0;               // turn-list mode mirror; cleared when a tap closes the list
    DWORD m_bJctPane = 0;               // the junction pane covers the turn panel

    // Route request.
    BYTE m_bMultiRoute = 0;             // the batch asks for more than one alternative
    BYTE m_nFailedRoutes = 0;           // alternatives of the batch that failed
    BYTE m_abFailedRouteType[3] = {};   // route options of the failed alternatives
    int m_anRouteTypeWanted[7] = {};    // route options 1..7 asked for by the batch (1 = asked)
    int m_anRouteTypeShown[7] = {};     // route options 1..7 offered in the route choice
    int m_nRouteTypeCount = 0;          // number of route options asked for
    DWORD m_bKeepWaypointOrder = 0;     // the user chose to keep the waypoint order
    DWORD m_bDetourPending = 0;         // a detour search runs
    DWORD m_nRouteSetFlags = 0;         // low half: route id of the selection; high: avoid request code
    std::vector<BYTE> m_AvoidEntries;   // zeroed 20-byte avoid entries of a re-route
    DWORD m_bKeepHighwayOnce = 0;       // the next re-route keeps the highway
    int m_nCustomRouteCount[2] = {};    // the route-option panel's two counts of hand-picked routes
    std::u16string m_strPendingRouteName; // a loaded route is saved under this name once found
    SYSTEMTIME m_stRouteSetTime{};      // GPS time when the current route was taken; zero: none
    SYSTEMTIME m_stArrivalTime{};       // GPS time of arrival; zeroed when the arrival panel closes

    // Search, traffic, panels and turn list.
    int m_nSearchMode = -1;             // -1 none, 0 map-area results, 1 along-route list, 2 nearby facilities, 3 any level
    int m_nSearchCount = 0;             // rows in m_pSearchResults
    int m_nSearchMarkerSel = -1;        // row whose marker is selected
    DWORD m_bCustomRouteTypes = 0;      // the route choice's alternatives were picked by hand
    RouteFailRoad m_nRouteFailRoad{};   // the car's road when the last route search failed
    DWORD m_bTrafficButton = 0;         // the traffic layer of the map is on
    int m_nTrafficState = 0;            // traffic reception state; 2 no reception
    DWORD m_bTpegSumClosed = 0;         // the user closed the traffic-summary popup
    int m_nFunctionButtonMode = 0;      // mode of the function button 4:12 (shown in modes 1 and 3)
    // Quick panel page: 0 categories, 1 levels, 2 colours, 3 favourites; -1 closed (the map-browse
    // sub-mode of the commands).
    int& m_nQuickPanelPage = m_nMapBrowseSub;
    DWORD m_bViewPopup = 0;             // the view popup of the map buttons is open
    DWORD m_bTbtListPinned = 1;         // the user opened the turn list
    DWORD m_bTbtListAuto = 0;           // the turn list was opened automatically
    DWORD m_bTbtListDirty = 0;          // the turn list is to be refreshed

    // Pointer state.
    DWORD m_bIgnorePress = 0;           // the current press (and its release) is ignored
    DWORD m_dwLastPressTick = 0;        // tick of the last accepted press, when it was made
    POINT m_ptLastPress{-1000, -1000};   // where it was made
    DWORD m_dwLastKeyTick = 0;          // tick of the last accepted key
    POINT m_ptDragLast{};               // last pointer position (the press, then each drag step)
    POINT m_ptRelease{};                // last release handed to the stage
    BYTE m_nPressTarget = 0;            // screen state 1: 1 a stage object took the press, 2 the preview panel
    BYTE m_nCornerTaps = 0;             // releases in the top-left corner of the notice screen
    int m_nDragPoint = -1;              // route point under the press: 0 start, 1 goal, 2 + n waypoint n
    DWORD m_bDragMoved = 0;             // the pointer moved away while a waypoint was held
    int m_nWaypointMarkState = 0;       // 0 normal, 1 selected with its delete badge, 2 selected again
    DWORD m_bCarMarkPressed = 0;        // the press landed in the car-mark rectangle
    DWORD m_bAutoScrolling = 0;         // a long press scrolls the map; every release clears it
    DWORD m_bButtonRepeat = 0;          // a held map button repeats; every release clears it

    // One-second count-downs (besides those declared above).
    int m_nMapReturnCount = -1;         // free map returns to the car (Function byte 1 x 10)
    int m_nDayNightCount = 5;           // day/night check (re-armed with 60)
    int m_nHalfHourCount = 1800;        // half-hour call to the guidance engine while guided
    int m_nFlashPhase = 1;              // screen flash of a guidance warning (alternates 1 and 0)
    int m_nDriveInfoCount = -1;         // arrival panel closes (30)
    int m_nMapButtonsCount = 20;        // map buttons hide
    int m_nRouteRetryCount = -1;        // retry after a failed route search (60)
    DWORD m_nLastRouteOption = 0;       // the first route option of the last search (its retry asks again)
    int m_nBirdViewSaveCount = -1;      // a changed bird-view angle is saved
    DWORD m_bTimerTicked = 0;           // set by every tick

    // ---- Map-menu update (src/mapscreen/CMainFrameMapMenu.cpp): what its steps read and set ----
    DWORD m_bActivePanelByCommand = 0;  // the shortcut-bar panel was opened by a command
    int m_nThemeMenuParam = 0;          // parameter of the theme menu opened from the panel
    int m_nSimBarPos = -1;              // position of the simulation seek knob; -1 not yet placed
    RECT m_rcSimKnob{};                 // the seek knob 10:14 as the scene had it
    RECT m_rcPointPopupFrom{};          // where the point popup slides in from
    RECT m_rcActivePanelFrom{}, m_rcActivePanelTo{}; // the shortcut-bar panel's slide
    DWORD m_abWaypointMark[5] = {};     // waypoint i has a mark on the simulation progress bar
    BYTE m_anWaypointPercent[5] = {};   // each waypoint's place along the route, percent
    SelectedOilState m_SelectedOil{};   // the fuel station selected in the search-result popup
    DWORD m_bOilOnMap = 0;              // fuel prices are shown on the map
    DWORD m_bOilKeepOpen = 0;           // the fuel database is held open
    DWORD m_bOilShown = 0;              // a fuel record was found
    int m_nOilSearchMode = 0;           // the fuel-search mode word
    int m_nMiniMapState = 0;            // the mini-map: 0 folded, 1 small, 2 enlarged
    int m_nAlongRouteCategory = 0;      // along-route category: 0 gas stations, 1 charging stations
    // Operations the steps call of the route panels and the information layout.
    void SetInfoPanelLayout(int side, int redraw);
    void ShowRouteChoiceLabel(int alternative, int full);
    void FillRouteChoiceTexts();
    // The detour label ("우회1".."우회3", full-width digits when asked) of the guided route when it is
    // a detour taken from the route choice; null for any other route.
    const char16_t* GuidedDetourLabel(bool fullWidth) const;
    // The comparison table m_RouteAltInfo; 0 without a route.
    int FillRouteCompareTexts();
    // A tap on route-option box 21..27 of group 6; set 0 the shown options, 1 the wanted ones.
    void ToggleRouteTypeCheck(BYTE object, DWORD set);
    int m_nRouteTypeShownCount = 0;     // options ticked in m_anRouteTypeShown
    void OnQuickPanelButton(int object);
    int SelectOilMarker(int row);
    DWORD m_bSearchMarkersAnyLevel = 0; // search mode 3 shows its markers at every level
    int m_nSearchDb = 0;           // database word of the search shown on the map
    // The road the car was on when the last route search failed.
    DWORD m_bTbtListInPane = 0;    // the turn list is shown while the guidance-pane mode is on
    int m_nTbtListState = 0;       // state word of the turn list
    DWORD m_bSkipRgUpdate = 0;     // the next guidance update is skipped (outside simulated driving)
    DWORD m_bGoalNameShown = 0;    // the turn panel's direction text shows the goal's name
    DWORD m_bHighwayAutoPane = 0;  // the highway pane opens by itself

    // ---- The living map (src/mapscreen/CMainFrameRedraw.cpp, CMainFrameViewLayout.cpp,
    // CMainFrameMapLevel.cpp, CMainFrameTimer.cpp, CMainFrameScaleBar.cpp) ----
    // Redraw, car sync and automatic zoom.
    void RedrawMapPane();
    // Tells the map display what the map screen's fixed panels, keys and bars that are shown now
    // cover, so that the map's names are laid out clear of them (CMainFrameCoveredAreas.cpp).
    void TellCoveredAreas();
    // What lies over the map now: the objects above and the panels and popups of the current view
    // (the route views' panels, the quick panel, the traffic summary, ...); the scale bar among
    // them unless left out. The scale bar and the user points' names keep clear of these.
    std::vector<RECT> PanelsOverMap(bool withScaleBar) const;
    // The traffic event read-out's card (the plate over the shown parts 0:19-22); false when it
    // is not shown. The map's names and the user points' names keep a little clear of it.
    bool TrafficEventCard(RECT* card) const;
    // The car's mark on the screen of view 0 (left, top, right, bottom); false when the map shows
    // none. The icons of events on the road are left out where they would cover it.
    static bool CarMarkOnScreen(RECT* car);
    // A line of a route as the map draws it, in screen pixels of view 0.
    struct ScreenLine {
        POINT from, to;
    };
    // The lines of the routes the map shows (the route choice's alternatives, the guided route),
    // from the route store's shapes; none while a search runs.
    std::vector<ScreenLine> RouteLinesOnScreen() const;
    // A note width x height beside a mark: right of it, else left, above or below, the first place
    // inside within that overlaps none of taken and keeps off the route lines; where every place
    // free of taken meets a line, the first of those; false when none is free of taken.
    static bool PlaceNoteBeside(const RECT& mark, int width, int height, const RECT& within,
                                const std::vector<RECT>& taken, RECT* note,
                                const std::vector<ScreenLine>& lines = {});
    // The left width pixels of the back buffer to the window (SRCCOPY or NOTSRCCOPY).
    void PresentBackBuffer(int width, DWORD rop);
    void OnTurnPanelButton(int object);
    // The level for the car's speed / the distance (metres) to the next guidance point: the band
    // kept is stored, the level set and returned.
    static int SpeedBandLevel(int kmh, std::uint16_t* low, std::uint16_t* high);
    static int DistanceBandLevel(int metres, std::uint16_t* low, std::uint16_t* high);
    // The speedometer colour (edge-triggered command 187) and whether the screen flashes now.
    bool UpdateSpeedAlert();
    // The labelled point marks of group 0 objects 37-39 (external markers).
    void DrawPoliceMarkers(HDC hdc);
    // Over-speed (flag A) and second warning (flag B) of the current guidance snapshot.
    bool SnapshotFlag(std::size_t offset);
    DWORD m_bSpeedAlertPosted = 0; // the speedometer is red (command 187 last sent with 1)
    // View layout, car placement, view modes and colours.
    void StoreLayoutRects();
    bool IsBuilding3DShown();
    void ShowTbtList();
    void SetScreenState(BYTE state) { m_nScreenState = state; }
    // The car anchor's y in a view of that top and height: top + 0.8333333 x height, single
    // precision, toward zero.
    static int CarAnchorY(int top, int height);
    // The effective view of a level for a view-mode setting (levels outside 0..10: the setting).
    static int ViewModeForLevel(int level, int setting);
    // 1 when now (minutes of the day) is night by the sun table of that date: both ends count.
    static int IsNightAt(int month, int day, int minutes);
    RECT m_rcLayoutLaneStrip{};    // MapMenu 4:24 as loaded
    RECT m_rcLayoutSpeed{};        // 0:8 as loaded
    RECT m_rcLayoutPane{};         // 1:0, guidance pane frame
    RECT m_rcLayoutPaneWide{};     // 1:16, pane with the highway information
    RECT m_rcLayoutHighwayList{};  // 2:0, pane with the highway list open
    RECT m_rcLayoutPicture{};      // 1:6, real-picture junction
    RECT m_rcLayoutTbtList{};      // 3:0, turn list
    RECT m_rcLayoutPopup{};        // 5:0, point popup
    RECT m_rcLayoutSim[2]{};       // 10:8 and 10:15, simulation panel
    RECT m_rcInfoObjects[9]{};     // 0:10..0:18 in the normal info layout
    DWORD m_bDayNightOverride = 0; // IsNightTime answers 0 while set
    // Level steps and view modes.
    void ApplyLevelView(int rotate, int view3d);
    void SelectCategoryIcon();
    void RefreshSearchForLevel();
    void ReselectSearchResult();
    void SearchPoisInView();
    // Scale bar, zoom controls, compass and cursor distance.
    // Copies the label of levels 1..10 into text (10 units); other levels leave text alone.
    static void GetScaleLabel(int level, char16_t* text);
    // Compass frame of a map angle in whole degrees (0..359).
    static int CompassFrame(int degrees);
    // The GPS key's frame: twice the GPS level, or the dead-reckoning status picture (14 while it
    // runs, 16 while it does not) when the key shows that status.
    static BYTE GpsIconFrame(int level, bool statusIcon, bool deadReckoning);
    // The distance box: 0 hidden, 1 short, 2 long; the text for d metres.
    static int CursorDistanceText(std::int32_t metres, char16_t* text, std::size_t units);
    void UpdateCompass();
    // A fix for the driving trail (CTrailRing::AddPoint through its thunk).
    void AddTrailPoint(std::int32_t lon, std::int32_t lat);
    int m_nScaleBarLength = 0;     // the bar's length in pixels at the current level
    int m_nScaleBarValue = 0;      // the value the display returns beside it
    int m_nScaleBarShift = 0;      // how far down (or up, below 0) the bar stands from its place in the scene
    // The one-second tick and its steps.
    void OnStartupCountdownEnd();
    void TickSimulation();
    void TickTrafficReroute();
    void TickRouteRetry();
    void TickRouteAutoSelect();
    void TickMapButtonsHide();
    void TickVoicePoll();
    void TickTraffic();
    void TickHalfHour();
    void TickMapReturn();
    // The arrival panel shown (show 1) or hidden; the quick-start panel (group 20).
    void UpdateDriveInfoPanel(int show, int fill, int arg);
    void ShowQuickPlaces(int show);
    // The points of user-point group 0 "우리집", 1 "회사" or 2 "관심지" in the user-point database.
    static int CountQuickPlacePoints(int place);
    static std::u16string QuickPlaceCaption(int command); // a quick-place shortcut button's caption
    DWORD m_bRerouteBlocked = 0;   // automatic re-routing is blocked by the route guidance
    DWORD m_bPoiAudioPlaying = 0;  // a spoken place description is playing
    DWORD m_bRtmMenuOpened = 0, m_bNwsMenuOpened = 0; // the RTM / news menu was opened from the map
    int m_nTrafficStateShown = -1; // the reception state last drawn on the traffic clock
    int m_nSafetyTimeValue = 0;    // seconds of the safety-alert panel's time read-out

    // ---- Stage callbacks, the program's own drawing, route progress texts and small services
    // (src/mapscreen/CMainFrameStageEvents.cpp, CMainFrameTextDraw.cpp, CMainFrameOwnerDraw*.cpp,
    // CMainFrameRouteProgress.cpp, CMainFrameInfoLayout.cpp) ----
    // What the stage callbacks (mapscreen/StageCallbacks.h) do for the main window.
    void OnStagePress(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
    void OnStageClick(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
    void OnStageSound(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
    // Moves a list's thumb along its track by the pointer; 0 always (nothing reads it).
    int OnStageDragMove(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2, int x,
                        int y);
    void OnStageDragEnd(const char16_t* scene, int group, int object, int left, int top, int right, int bottom);
    void OnStageObjectEvent(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
    // A click's sound cue by group and object (0 the default click, kNoSoundCue none).
    static int ClickSoundCue(int group, int object, bool simulation);
    static constexpr int kNoSoundCue = -1;
    void RepaintListThumb(const char16_t* scene, MugGroup& scrollGroup, CCtrlList& list, int thumbIndex);
    // The map screen's drop handler of a dragged MapMenu object.
    void OnMugDragEnd(int group, int object, int left, int top, int right, int bottom);
    // One tick of timer 12 (TIMER_MAP_AUTOSCROLL) while the pointer is held.
    void OnLongPressTick();
    // The ticks of timer 12 that a press held heldMs (from when it was made to when it was let go)
    // would have had, where the window's thread was too busy to count them.
    void CountLongPressHeld(DWORD heldMs);
    static constexpr UINT_PTR TIMER_MAP_AUTOSCROLL = 12;
    static constexpr UINT kLongPressPeriod = 200;
    DWORD m_bUnityGroup7Open = 0;   // the panel of MENU_SEARCH_UNITY group 7 is open
    DWORD m_bUnityGroup18Open = 0;  // the panel of MENU_SEARCH_UNITY group 18 is open

    // Boxed texts through the drawing engine (the first argument of each is the owner, unused).
    void DrawTextBoxFit(const char16_t* text, int left, int top, int right, int bottom, COLORREF textColor,
                        COLORREF outlineColor, int fontSize, COLORREF backColor, UINT format, int font);
    void DrawTextBoxFit2(const char16_t* text, int left, int top, int right, int bottom, COLORREF textColor,
                         COLORREF outlineColor, int fontSize, COLORREF backColor, UINT format, int font);
    void DrawHighlightedText(const char16_t* text, int left, int top, int right, int bottom, COLORREF normalColor,
                             COLORREF highlightColor, COLORREF outlineColor, int fontSize, COLORREF backColor,
                             const BYTE* highlight, UINT format, int font);
    // A filled label of kind 0..2 with a black outline, 72 px above (x, y).
    void DrawLabelBox(int kind, int x, int y, const char16_t* text);
    // The car-marker object 0:37 gets the picture of colour index 0..8 and the frame.
    void SetCarIconStyle(int colour, BYTE frame);
    // The capacity the fitting routines give a shortened text: 254 characters, "..", terminator.
    static constexpr std::size_t kFitUnits = 257;

    // The owner-draw callback's work: one dispatcher on scene, group and object.
    void OwnerDraw(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                   const char16_t* text, const char16_t* subText, COLORREF textColor, DWORD state);
    // The panels the dispatcher draws whole: route choice (group 8), route progress (group 9) and
    // the two-line texts (group 28).
    void DrawRouteChoiceItem(const OwnerDrawItem& item);
    void DrawRouteProgressItem(const OwnerDrawItem& item);
    void DrawTwoLineItem(const OwnerDrawItem& item);
    // Copies text into out (units, always terminated, cut when longer); an empty text for null.
    static void CopyBounded(char16_t* out, std::size_t units, const char16_t* text);
    RouteAltInfo m_RouteAltInfo[3]{};   // the route-choice panel's alternatives
    int m_nDriveInfoRoute = 0;          // layout of the driving-information panel's rows (sizes)
    SYSTEMTIME m_stTripStart{};         // local time of the first valid fix of this run
    // Painters and viewers the dispatcher hands objects to (their screens fill them in).
    void DrawGuidePane(const RECT& rc);
    void DrawLaneInfo(const RECT& rc);
    void DrawGuideOverlayImage(const RECT& rc);
    void DrawOverlayResImage(const RECT& rc);
    void DrawTrafficEventLabels(const RECT& rc);
    void DrawKoreaMap(const RECT& rc);
    void DrawMsgBoxText(const char16_t* text, const RECT& rc);
    void DrawLeaderLine(int x, int y);
    void DrawPlaceRow(int object, int left, int top, int right, int bottom, int fontSize);
    void DrawOilPriceRow(int object, int left, int top, int right, int bottom, int fontSize);
    void DrawPhotoItem(int object, int left, int top, int right, int bottom, int fontSize, const char16_t* text);
    void DrawRtmDetailItem(int object, int left, int top, int right, int bottom, int fontSize);
    void DrawOnRouteTargetDistance(int left, int top, int right, int bottom);
    void DrawSimProgressBar(int left, int top, int right, int bottom);

    // Route progress texts of the strip (MapMenu group 9). The snapshot is one copy taken per
    // paint (null: no valid snapshot).
    int GetRemainDistanceTexts(const BYTE* snapshot, char16_t* both, char16_t* remainSlash, char16_t* remain,
                               char16_t* total, int* waypoint);
    int GetRemainTimeText(const BYTE* snapshot, char16_t* text, int waypoint);
    int GetCurrentRoadName(const BYTE* snapshot, char16_t* text);
    int AppendAdminName(char16_t* text);
    // The arrival clock m minutes after hour:minute: hour on a twelve-hour face, minute, PM.
    struct ArrivalClock {
        int hour, minute;
        bool pm;
    };
    static ArrivalClock ArrivalAt(int hour, int minute, int m);
    // "%dm", "%0.1fkm" or "%dkm" of d metres.
    static void FormatProgressDistance(DWORD metres, char16_t* text, std::size_t units);
    static constexpr std::size_t kProgressNameUnits = 50;
    static constexpr std::size_t kProgressTextUnits = 25;
    int m_nLastSpokenGoalMinutes = 0;     // remaining time last spoken for the goal
    int m_nLastSpokenWaypointMinutes = 0; // and for the next waypoint

    // Scroll arrows and the information objects (group 0 objects 10..22) by side.
    void ShowScrollArrow(int degrees);
    static int ScrollArrowSector(int degrees);
    RECT m_rcInfoHome[13]{};       // as loaded (guidance pane left)
    RECT m_rcInfoRight[13]{};      // for the map on the left
    DWORD m_bTurnPanelHomeKept = 0; // m_rcInfoRight is filled and valid
    int m_nInfoPairMode = 0;       // 1: one of objects 10 and 11 is shown by side
    DWORD m_bInfoHomeRead = 0;     // m_rcInfoHome was read from the scene

    // ---- Pointer input, stage events, sound cues, wait-popup kinds and status read-outs of the
    // map screen (src/mapscreen/CMainFramePointer.cpp, CMainFrameMapClicks.cpp,
    // CMainFrameSoundCues.cpp, CMainFrameWaitKinds.cpp, CMainFrameStatusWidgets.cpp) ----
    // Sound cues: effect ids of the voice engine; id 0 is the click sound of the setting. The
    // guarded form answers 0 during shutdown, for id -1 and while muted; the direct one plays
    // through both. 1 or the engine's answer when played.
    int PlaySoundCue(DWORD id);
    int PlaySoundCueDirect(DWORD id);
    // A tap on the turn list (MapMenu group 3 objects 2..29) speaks that row's guidance again.
    void SpeakTbtRow(int object);
    // The wait popup with the text of a kind 0..9 (0 hides it); kinds above 9 change nothing but
    // the departure flag and the map capture. useTimeObject matters only for kind 6.
    // (ShowWaitPopup is declared with the popups above.)
    // The departure-time line of a time-shifted route search into out (units with the zero).
    void FormatDepartureTime(char16_t* out, std::size_t units, DWORD useTimeObject);
    // Status read-outs.
    void UpdateClockDigits(const SYSTEMTIME& time);
    void OnSimulationPanel(int object);
    // The click on a stage object (OnMugNotify), routed by scene and group.
    void RouteMapClick(const char16_t* scene, int group, int object, int value0, int value1);
    // Handlers of the map-screen popups built with the stage events.
    void OnMapOverlayClick(int object, int value0, int value1);
    void OnRtmGuideIconClick();
    int OnRtmIconClick(int x, int y);
    int OnSearchMarkerClick(int x, int y);
    int OnCarMarkClick(int x, int y);
    void OnSearchResultBar(int object, int value0, int value1);
    void SelectSearchCategory(int n);
    int PopupResultRow() const;
    void OnRtmPopupCommand(int object, int value0, int value1);
    void OnTickerClick(int object, int value0, int value1);
    void OnUserCameraPopup(int object, int value0, int value1);
    void OnNearbyPoiClick(int object, int value0, int value1);
    void OnUserPointPopup(int object, int value0, int value1);
    void OnDriveInfoPanelClick(int object, int value0, int value1);
    // The user camera's heading for the car's heading: turned by 180 degrees, within 0..359.
    static int UserCameraHeading(int carHeading);
    // Adds a user speed camera at the map cursor with the car's heading (user-point group
    // "사용자카메라"); 1 when it was stored (CMainFrameUserPoints.cpp).
    int AddUserCamera(int kind, int speed);
    // Favourite map categories (three codes, -1 empty): 1 when the code was added / removed.
    int AddFavPoiCategory(int code);
    int RemoveFavPoiCategory(int code);
    // Handlers of the panes, the bottom bar, the mini-map, the traffic popups and the map preview.
    void OnHighwayPaneButton(int object);
    void OnRgPaneButton(int object);
    void OnBottomBarButton(int object);
    void OnMiniMapButton(int object);
    void OnTrafficCalendar(int object);
    void OnTrafficSumPopup(int object);
    void OnMapPreviewCommand(int object, int value0, int value1);
    void SetTickerStyle();
    void ZoomRectAnimation(const RECT& from, const RECT& to, DWORD stepMs);
    // What the press and the release ask of the stage, the menu map and the route flags.
    int IsMenuMapHit(int x, int y);
    int StagePressInMenu(int x, int y);
    int StageReleaseInMenu(int x, int y);
    int IsCarMarkHit(int x, int y, int press);
    int HitRoutePointMark(int x, int y);
    int HitRtmIcon(int x, int y);
    int HitSearchMarker(int x, int y);
    int OnPoliceMarkerTap(int x, int y);
    // The release of a route-point move and of a map press.
    void ReleaseRoutePointMove(int x, int y);
    void ReleaseMapPress(int x, int y);
    // The guidance panel is drawn afresh at the next snapshot.
    void ForceGuidePanelRefresh();
    // A question or notice in the shared message box: the answer (button type) or -1.
    int AskMsgBox(const char16_t* text, int first, int second);
    int m_bSoundMuted = 0;          // 1: the guarded sound cues play nothing
    DWORD m_bSoundBroadcast = 0;    // every effect is bracketed by the broadcasts 1033 and 1034
    int m_nFunctionCaption = 0;     // function button caption: 0 device menu, 1 "Function", 2 split screen, 3 picture
    DWORD m_bCamDataIcon = 0;       // the camera-data update icon is on
    DWORD m_bGpsStatusIcon = 0;     // the GPS icon shows the receiver's status bit
    int m_anFavCategory[3] = {-1, -1, -1}; // favourite map categories; -1 empty

    // ---- Places on the map: search results and markers, place information, quick panel, fuel
    // prices, user points and cameras, external markers (src/mapscreen/CMainFramePlaces*.cpp,
    // CMainFrameQuickPanel.cpp, CMainFrameFuelPrices.cpp, CMainFrameUserPlaces.cpp,
    // CMainFramePopupPainters.cpp) ----
public:
    void SetSearchKind(int kind, const char16_t* title);
    void SearchPoisAlongRoute();
    // The matched car of a valid guidance snapshot (not while guidance plans again or has lost the
    // route): false, car untouched, without one.
    bool GuidedCarPosition(LonLat* car) const;
    int DrawSearchMarker(int kind, LONG lon, LONG lat, DWORD category, int tallArea, int row);
    int IsSearchMarkerHit(int row, int x, int y);
    // A marker drawn 25 px above its point (mx, my) is hit by a press at (x, y).
    static bool MarkerBoxHit(int mx, int my, int x, int y);
    // The icon frame of a marker: fuel and charging stations by brand code, theme places by code.
    static int MarkerIconFrame(int kind, DWORD code);
    // The place information for the theme menu; the caption is copied into caption (capacity
    // units, terminated) when both are given.
    void GetPlaceInfo(PlaceInfoRecord* out, char16_t* caption, std::size_t captionUnits, PlacePhotoBlock* first,
                      PlacePhotoBlock* second);
    int FillNearestFacilityRows(LONG lon, LONG lat, DWORD radius, DWORD category, int first);
    // ---- Theme search ----
    // The four-entry form: entries 0 and 1 from the place's two photo blocks, 2 and 3 zero.
    void GetPlaceInfo(PlaceInfoRecord* out, DWORD sizes[4], DWORD offsets[4]);
    // The drive course the search engine writes and map action 110 plans through: the first 98
    // bytes of the selected place's buffer.
    DriveCourseRecord* DriveCourse() { return reinterpret_cast<DriveCourseRecord*>(&m_ptSelected); }
    // The theme screen's statistics records: a 6-byte (kind 5) and an 8-byte (kind 4) record and
    // the kind pending to be written (-1 none).
    BYTE m_abThemeStat5[6] = {};
    BYTE m_abThemeStat4[8] = {};
    int m_nThemeStatPending = -1;
    static BYTE GetPoiCategoryButton(int code);
    void CompactFavPoiCategories();
    void FreePlacePhoto();
    // Fuel prices on the map.
    int OpenOilPriceData();
    int GetSelectedResultOilPrice();
    int GetOilPricesOnRoute(DWORD keepOpen, int* record, DWORD single);
    // The brand codes of the brand bytes (Function 9..14) into codes (at least 14); their number.
    static int CollectBrandCodes(DWORD codes[14]);
    // Quick panel along-route operations.
    void SetRoutePoi(int on);
    // The along-route place of interest the map shows (object 27 of MapMenu group 0): set flag,
    // its search kind, category code, position and the first 16 bytes of the engine's record of it
    // as four words (little-endian). Every value is stored; a set place shows the object.
    void SetOnRouteSearchParams(DWORD set, DWORD kind, DWORD category, std::int32_t lon, std::int32_t lat, DWORD w0,
                                DWORD w1, DWORD w2, DWORD w3);
    void StepRouteResult(int object);
    void GotoCheapestStation(int kind);
    // The station of route row index as the selected fuel station: its prices in the result popup
    // with the row of fuel kind selected, the map centred on it; 0 when the row is not a result.
    int ShowFuelStationRow(int kind, int index);
    // The phone text of a search row ("%d-%04d", "0%d-%03d-%04d", "0%d-%04d-%04d" or empty).
    static void FormatRowPhone(const PoiSearchRecord& row, char16_t* out, std::size_t units);

    char16_t m_szSearchTitle[32] = {};  // title of the result bar; empty = no result list
    int m_nSearchListSel = -1;          // row selected in the along-route list
    DWORD m_bSearchKeepLevel = 0;       // the next map-area search keeps its markers at every level
    int m_nMarkersDrawn = 0;            // markers drawn by the last paint
    // The selected place's information (the frame's place request record) and its photo.
    PlaceInfoRecord& m_PlaceInfo = m_SearchRequest;
    PlacePhotoBlock m_PlacePhotoBlock[2] = {};
    std::uint8_t* m_pPlacePhoto = nullptr;     // decoded 24-bit pixels (owned)
    BITMAPINFOHEADER m_PlacePhotoHeader{};
    // Along-route search parameters: set flag, lon, lat, row category, along-route category word,
    // and 16 bytes of the engine's record of the route POI.
    struct OnRouteSearch {
        DWORD set;
        std::int32_t lon;
        std::int32_t lat;
        DWORD category;
        DWORD kind;
        BYTE head[16];
    } m_aOnRouteSearch{};
    DWORD m_nCarPlaceId = 0;            // place identifier of the car's position (guidance snapshot)
    int m_anCheapestOil[5] = {-1, -1, -1, -1, -1};    // cheapest row per fuel kind, brand filter
    int m_anCheapestOilAll[5] = {-1, -1, -1, -1, -1}; // the same without the brand filter
    int m_nUserCamKind = 0;         // user speed camera: kind 0 or 1
    int m_nUserCamSpeed = 0;        // and its limit, 0 none or 30..130 km/h
    DWORD m_bSearchResume = 0;      // the theme menu returns to the search results
    int m_nThemeReturn = 0;         // return code of the theme menu opened from the map
    // ---- Map buttons, hardware keys and input forwarding (src/mapscreen/CMainFrameKeys.cpp,
    // CMainFrameMapButtons.cpp, CMainFrameInputServices.cpp) ----
    // Timer 9 runs the photo menu's slide show (the menu sets it with its own procedure).
    static constexpr UINT_PTR TIMER_PHOTO_SLIDE = 9;
    // Timer 11 (200 ms) ticks the keyword-entry menu; other ids start nothing.
    void StartMenuTimer(int id);
    void KillMenuTimer(int id);
    // Timer 4 of the guidance pane: refreshes the highway panel while nothing covers it.
    static void HighwayPanelTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    // Replaces the route view's id list by n zeroed words.
    void AllocRouteIdList(int n);
    void ClearPointMark();
    // 1: a spoken place description plays; otherwise it stopped (the place menus are told).
    void SetPoiAudioPlaying(int value);
    // The guidance follows the route with the map on the car (the overview widget's trail).
    int IsGuidanceOnRoute();
    // The traffic time machine of the map buttons on or off (the calendar group 21 and the layer).
    void SetTrafficTimeMachine(int on);
    // Leaves the menus without a redraw (the keys that open a menu from anywhere).
    void LeaveMenusForKey();
    // A one-button notice (type 3) in the shared message box.
    void ShowNotice(const char16_t* text);
    POINT m_ptPointMark{};              // the point mark placed on the map; 0 none
    DWORD m_bActiveCloseBusy = 0;       // the route-type label closes the shortcut panel
    DWORD m_bRouteTypeNew = 0;          // the route menu added a route type not shown before
    int m_nPointPopupCount = -1;        // the point popup's count-down; -1 off
    // ---- Map-screen set-up and hooks (src/mapscreen/CMainFrameMapSetup.cpp) ----
    void SetQuickButtons(int on);
    void ShowMenuAtDepth(int id, int depth, LPARAM parameter);
    // The shortcut panel closes keeping its settings; the along-route results leave the map.
    void CloseShortcutPanelAndResults();
    void SetTickerStyle(int style);
    DWORD m_bClockFeature = 1;         // the head unit has the clock feature (this one has)
    DWORD m_bLongPressIndicator = 0;   // the long-press indicator (group 13) is shown
    DWORD m_dwTrafficClockWord = 0;    // the time the traffic clock 4:39 shows
    int m_nCoursePlacesGiven = 0;      // course places handed to the guidance engine
    // ---- Map-screen painting (src/mapscreen/CMainFrameMapPaint.cpp) ----
    // The start notice into the paint DC; the notice picture's JPEG bytes (caller frees), chosen
    // once per run; a menu stacked over another menu.
    void DrawStartNotice(HDC hdc);
    std::uint8_t* LoadNoticePicture(std::uint32_t* size);
    void PaintStackedMenus(HDC hdc);
    RECT m_rcShortcutPanel{}, m_rcShortcutToggles{}; // 14:0 and 14:34 as the scene has them
    RECT m_rcMarkerTarget[2]{};        // 18:0 and 18:8: targets of the marker animation
    RECT m_rcAlertPanel{};             // 0:3, the alert panel
    RECT m_rcAlertObjects[13]{};       // 0:10 .. 0:22
    POINT m_ptAlertBadgeOffset{};      // 0:24 from 0:13

    // ---- Guidance pane: layout beside the map, side of the guidance panels, pane buttons
    // (src/mapscreen/CMainFrameGuidePane.cpp, CMainFrameGuideSide.cpp) ----
    // Restarts the pane's 100 ms timer 4 (UI thread; the pane's worker posts WR_PANE_TIMER).
    void StartPaneTimer();
    // The map view beside an opened highway panel (layout 4) and the edge objects with it.
    void FitMapBesidePane();
    // For the navigation thread: 1 when the new junction pictures have the sizes of those shown
    // (the pane reads Reviv6.ovo under its own lock).
    int CheckJctPictures(DWORD a, DWORD b, DWORD c, DWORD d);
    void MirrorTurnPanelTexts();
    RECT m_rcTurnPanelHome[8]{};       // 11:4, 5, 12, 13, 20, 21, then 11:2 and 3, as loaded
    DWORD m_bTurnPanelRectsKept = 0;   // m_rcTurnPanelHome holds the loaded rectangles
    RECT m_rcInfoPanelHome[10]{};      // 9:10, 5, 11, 6, 8, 3, 2, 9, 12, 13 before mirroring
    DWORD m_bInfoPanelHomeKept = 0;    // m_rcInfoPanelHome holds them

    // ---- Point popup and map-preview panel actions (src/mapscreen/CMainFramePointPopup.cpp) ----
    // Course stepping of the point popup: 15 previous, 16 next, 17 drive the course.
    void StepCoursePoint(int command);
    // The popup's name of a course place: "item [place]" when both fit the 50-unit name, the item
    // name alone when it leaves no room. place is a local copy the caller may see cut.
    static void ComposeCourseName(const char16_t* item, const char16_t* place, char16_t* out);
    // Makes the selected point the place the preview's actions use: the shown place when the menu
    // map's cursor is on it, else the cursor's position named by its address.
    void PreparePreviewPoint();
    // A recent entry of the selected point (the recent-search menu only refreshes its order).
    void AddPreviewRecent(const char16_t* text, DWORD addrCode);
    // The preview map's zoom (view 2) one step in (+1) or out (-1); nothing at the end level.
    void ZoomPreview(int step);
    DWORD m_bMenuGoalChosen = 0;       // a goal was taken in the preview (enables its search button)
    DWORD m_bPopupActed = 0;           // the point popup's goal, waypoint, start, register or close ran

    // ---- Overlays of the map screen: mini-map and widget placement, traffic messages and the
    // ticker, traffic layer, calendar and clock, driving-information panel, shortcut names
    // (src/mapscreen/CMainFrameOverlays.cpp, CMainFrameTicker.cpp, CMainFrameTrafficLayer.cpp,
    // CMainFrameDriveInfo.cpp, CMainFrameShortcutNames.cpp) ----
    // The lowest bottom edge a dragged widget may have (top of the info bar 9:14), and the highway
    // view it must not cover while shown (paneModeOnly: only in the highway pane mode).
    int OverlayBottomLimit();
    bool ProtectedOverlayArea(RECT* out, bool paneModeOnly);
    // Drops: 0 refuses; the ticker's answer is 2 refused, 1 moved into the limits, 0 unchanged.
    int ClampClockRect(RECT* rect);
    int ClampMiniMapRect(RECT* rect);
    int ClampTickerRect(RECT* rect);
    static int TickerReferenceObject(int style);
    void GetTickerRect(RECT* out);
    void MoveTicker(int x, int y);
    void MoveMiniMap(int x, int y);
    // The ticker line of a title and a text (128 units with the terminator): " > " title " : "
    // text, a text that would fill the line cut to 62 characters with "..", an over-long title cut
    // to fit. Returns the line's length before trailing spaces are removed.
    static int ComposeTickerLine(const char16_t* title, const char16_t* text, char16_t* line);
    static constexpr int kTickerUnits = 128;
    int m_nSelectedRtm = -1;          // traffic message selected on the map; -1 none
    // Traffic layer and calendar.
    void ShowTrafficCalendar(int on);
    void ShowTrafficCalendarTime();
    void ApplyTrafficCalendarTime();
    // The date and time the traffic calendar stands for, as a copy: the present time while the
    // calendar shows the live time, else the time chosen. The calendar is not written: its fields
    // may be in the middle of a change the user has not applied.
    CLunarCalendar TrafficCalendarTime() const;
    // The map's traffic time-machine button (4:36): the calendar and the traffic layer on or off.
    void OnTrafficTimeMachineButton();
    DWORD m_bCalendarTraffic = 1;     // the calendar's apply has not forced the layer on
    DWORD m_bCalendarCurrent = 1;     // the calendar shows the live time (apply clears it, now sets it)
    DWORD m_nTrafficStamp = 0;        // seconds since 1970 of the traffic data last shown
    // Driving-information panel.
    DWORD m_bDriveInfoAd = 0;         // the partner area is shown, the panel's objects shifted left
    DWORD m_hDriveInfoAd = 0;         // partner entry opened in the around database; 0 none
    DWORD m_nDriveInfoAdId = 0;       // id of the partner entry shown
    DWORD m_bDriveInfoAdCounted = 0;  // its statistics record was written
    // The random pick of the partner place: seeded once; tests put their own in.
    int (*m_pfnDriveInfoRand)() = nullptr;
    DWORD m_bDriveInfoRandSeeded = 0;
    void CloseDriveInfoPartner();
    // Releases the partner place's entry without counting it.
    void ReleaseDriveInfoPartner();
    // The Korean name of a shortcut command id ("메뉴명없음" for ids without one); out holds 10.
    static void GetShortcutName(int id, char16_t* out);

private:
    static LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs a command on the own window and waits for it (a direct call without a window).
    void SendCommand(WORD code, LPARAM lParam);
    // Posts a broadcast event to every window (the registered broadcast message).
    void ClearDisplayCaches(const char16_t* parcelLog, const char16_t* cacheLog);
    void DestroyInstant();
    bool RefuseMenu(const char16_t* command, int menuId, bool push);
};
