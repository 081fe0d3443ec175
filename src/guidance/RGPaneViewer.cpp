// The guidance pane: mode choice, preparation on the UI thread or the worker, showing and hiding,
// and the copy to the screen.
#include "guidance/RGPaneViewer.h"

#include <cstring>

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/mFile.h"
#include "guidance/CJctCore.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "mug/MugStage.h"
#include "nav/CRGData.h"
#include "platform/Thread.h"

namespace {

constexpr const char16_t* kViewerScene = u"MapMenu";
constexpr DWORD kWorkerWaitMs = 5000;

DWORD ViewerU32(const BYTE* b, std::size_t at)
{
    DWORD v;
    std::memcpy(&v, b + at, 4);
    return v;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

bool MakePaneDc(HDC windowDc, int width, int height, PaneDC* out)
{
    out->dc = CreateCompatibleDC(windowDc);
    out->bitmap = out->dc && width > 0 && height > 0 ? CreateCompatibleBitmap(windowDc, width, height) : nullptr;
    if (!out->dc || !out->bitmap)
        return false;
    out->old = SelectObject(out->dc, out->bitmap);
    return true;
}

void FreePaneDc(PaneDC* slot)
{
    if (slot->dc && slot->old)
        SelectObject(slot->dc, slot->old);
    if (slot->dc)
        DeleteDC(slot->dc);
    if (slot->bitmap)
        DeleteObject(slot->bitmap);
    *slot = PaneDC{};
}

}  // namespace

DWORD RGPaneThreadProc(void* pane)
{
    if (pane)
        static_cast<RGPaneViewer*>(pane)->RunWorker();
    return 0;
}

RGPaneViewer::RGPaneViewer()
{
    InitializeCriticalSection(&m_csBusy);
    m_fnStartWorker = [](RGPaneViewer* p, HANDLE* handle) {
        *handle = CreateThread(nullptr, 0, [](LPVOID arg) -> DWORD { return RGPaneThreadProc(arg); }, p, 0, nullptr);
        return *handle != nullptr;
    };
    m_fnHighwayByUser = [] { return g_pFrame && g_pFrame->m_bHighwayByUser != 0; };
    m_fnScreenState = [] { return g_pFrame ? static_cast<int>(g_pFrame->m_nScreenState) : 0; };
    m_fnNightTheme = [] { return g_pFrame ? static_cast<int>(g_pFrame->m_bThemeNight) : 0; };
    // The timer is the UI thread's: the worker asks for it by a message.
    m_fnStartPaneTimer = [] {
        if (g_pFrame)
            PostMessage(g_pFrame->m_hWnd, WM_USER_WORKER_RESULT, WR_PANE_TIMER, 0);
    };
    InitHighwayHooks();
    InitAnnounceHooks();
    Reset();
}

RGPaneViewer::~RGPaneViewer()
{
    WaitForWorker();
    if (m_hThread) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    {
        std::lock_guard lock(m_csPane);
        FreePaneDc(&m_dcDraw);
        FreePaneDc(&m_dcShow);
    }
    if (m_pGrcFile) {
        std::lock_guard lock(m_csGrc);
        mFile::Close(m_pGrcFile);
        m_pGrcFile = nullptr;
    }
    CJctCore::Destroy(m_pJctCore);
    m_pJctCore = nullptr;
    if (m_hCarBitmap)
        DeleteObject(m_hCarBitmap);
    if (m_hMarkBitmap)
        DeleteObject(m_hMarkBitmap);
    ClearHighwayItems();
    DeleteCriticalSection(&m_csBusy);
}

void RGPaneViewer::StorePaneRects()
{
    g_MugStage.GetObjectRect(kViewerScene, 1, 2, &m_rcObj2);
    m_rcObj2b = m_rcObj2;
    g_MugStage.GetObjectRect(kViewerScene, 1, 6, &m_rcObj6);
    g_MugStage.GetObjectRect(kViewerScene, 1, 8, &m_rcObj8);
    for (int i = 0; i < 6; ++i)
        g_MugStage.GetObjectRect(kViewerScene, 1, 10 + i, &m_rcRows[i]);
    g_MugStage.GetObjectRect(kViewerScene, 1, 16, &m_rcInfo);
}

void RGPaneViewer::Init(HDC windowDc)
{
    StorePaneRects();
    for (int o = 52; o <= 81; o += 4) {
        g_MugStage.SetObjectTextColor(kViewerScene, 2, o, 0);
        g_MugStage.SetObjectTextColor(kViewerScene, 2, o + 1, 0);
    }
    g_MugStage.SetObjectVisible(kViewerScene, 2, 84, FALSE);
    g_MugStage.SetObjectVisible(kViewerScene, 2, 85, FALSE);
    m_rcPane = m_rcObj6;
    m_nPaneSide = 0;
    // The pane is made before the settings file is read: the saved list layout is taken now.
    LoadHighwaySettings();
    MakePaneDcs(windowDc, Width(m_rcObj6), Height(m_rcObj6));
    InitJctCore();
    OpenPictureFile();
    m_nPictureBits = 24;
    m_nSummaryLine = 0;
    m_nListFlags = 0;
}

int RGPaneViewer::MakePaneDcs(HDC windowDc, int width, int height)
{
    std::lock_guard lock(m_csPane);
    FreePaneDc(&m_dcDraw);
    FreePaneDc(&m_dcShow);
    m_bDcReady = MakePaneDc(windowDc, width, height, &m_dcDraw) && MakePaneDc(windowDc, width, height, &m_dcShow) ? 1 : 0;
    if (!m_bDcReady) {
        // Without its two pictures the pane prepares nothing.
        DebugLog(u"{RGPaneView} pane DC %dx%d cannot be made\n", width, height);
        FreePaneDc(&m_dcDraw);
        FreePaneDc(&m_dcShow);
    }
    return m_bDcReady;
}

// ---- Busy hand-off ----

bool RGPaneViewer::TakeBusy()
{
    EnterCriticalSection(&m_csBusy);
    const bool free = m_bBusy == 0;
    if (free)
        m_bBusy = 1;
    LeaveCriticalSection(&m_csBusy);
    return free;
}

void RGPaneViewer::DropBusy()
{
    EnterCriticalSection(&m_csBusy);
    m_bBusy = 0;
    LeaveCriticalSection(&m_csBusy);
}

bool RGPaneViewer::IsBusy()
{
    EnterCriticalSection(&m_csBusy);
    const bool busy = m_bBusy != 0;
    LeaveCriticalSection(&m_csBusy);
    return busy;
}

void RGPaneViewer::WaitForWorker()
{
    if (m_hThread)
        WaitForSingleObject(m_hThread, kWorkerWaitMs);
}

// ---- Mode choice ----

int RGPaneViewer::ChooseMode(const BYTE* block, bool highwayByUser)
{
    const int kind = block[paneblock::KIND] & 0x7F;
    if (ViewerU32(block, paneblock::DAY_PICTURE) != 0 && !highwayByUser)
        return block[paneblock::PICTURE_KIND] == 1 ? PANE_MODE_PICTURE_KIND1 : PANE_MODE_PICTURE;
    if (kind == 2 || highwayByUser)
        return PANE_MODE_HIGHWAY_INFO;
    if (kind == 1)
        return PANE_MODE_JUNCTION;
    if (kind == 11)
        return block[paneblock::HIGHWAY_MODE] ? PANE_MODE_HIGHWAY_INFO : PANE_MODE_NONE;
    return PANE_MODE_NONE;
}

PaneRectChoice RGPaneViewer::ChooseRect(int previous, int next)
{
    const PaneRectChoice pane = next == PANE_MODE_PICTURE_KIND1 ? PANE_RECT_PANE_NARROW : PANE_RECT_PANE;
    switch (previous) {
    case PANE_MODE_JUNCTION:
    case PANE_MODE_PICTURE:
        if (next == PANE_MODE_HIGHWAY_INFO)
            return PANE_RECT_INFO;
        return next == PANE_MODE_PICTURE_KIND1 ? pane : PANE_RECT_KEEP;
    case PANE_MODE_HIGHWAY_INFO:
        return next == PANE_MODE_HIGHWAY_INFO ? PANE_RECT_KEEP : pane;
    case PANE_MODE_PICTURE_KIND1:
        if (next == PANE_MODE_PICTURE_KIND1)
            return PANE_RECT_KEEP;
        return next == PANE_MODE_HIGHWAY_INFO ? PANE_RECT_INFO : pane;
    case PANE_MODE_HIGHWAY:
        return next == PANE_MODE_HIGHWAY || next == PANE_MODE_HIGHWAY_INFO ? PANE_RECT_KEEP : pane;
    default:
        return next == PANE_MODE_HIGHWAY_INFO ? PANE_RECT_INFO : pane;
    }
}

// ---- Preparation ----

int PrepareRGPane(RGPaneViewer* pane, const CRGData* snapshot)
{
    return pane ? pane->Prepare(snapshot) : 0;
}

int RGPaneViewer::Prepare(const CRGData* snapshot)
{
    if (!TakeBusy()) {
        DebugLog(u"cannot prepare RGPane\n");
        return 0;
    }
    if (!m_bDcReady) {
        DebugLog(u"cannot prepare RGPane\n");
        DropBusy();
        return 0;
    }
    if (!snapshot || const_cast<CRGData*>(snapshot)->CopyOut(m_RGBlock) != 1) {
        DebugLog(u"★★[Critical]★★ RGData is already cleared\n");
        DropBusy();
        return 0;
    }
    const int previous = m_nPaneMode;
    int mode = ChooseMode(m_RGBlock, m_fnHighwayByUser && m_fnHighwayByUser());
    switch (ChooseRect(previous, mode)) {
    case PANE_RECT_INFO:
        m_rcPane = m_rcInfo;
        break;
    case PANE_RECT_PANE:
        m_rcPane = m_rcObj2;
        break;
    case PANE_RECT_PANE_NARROW:
        m_rcPane = m_rcObj2;
        m_rcPane.right = m_rcPane.left + Width(m_rcObj6);
        break;
    case PANE_RECT_KEEP:
        break;
    }
    const int kind = m_RGBlock[paneblock::KIND] & 0x7F;
    if (kind == 11 && m_RGBlock[paneblock::HIGHWAY_MODE] && ViewerU32(m_RGBlock, paneblock::DAY_PICTURE) == 0)
        mode = PANE_MODE_HIGHWAY;
    m_nPaneMode = mode;
    m_nPaneState = PANE_STATE_PREPARING;
    if (m_hThread) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (mode != PANE_MODE_JUNCTION) {
        // The flag stays set: the worker owns it until it ends.
        if (!m_fnStartWorker || !m_fnStartWorker(this, &m_hThread)) {
            DebugLog(u"cannot prepare RGPane\n");
            DropBusy();
            return 0;
        }
        return 1;
    }
    IGraphics* g = g_Modules.Graphics();
    if (g)
        g->SetTarget(0, 0);
    const DWORD distance = ViewerU32(m_RGBlock, paneblock::DISTANCE);
    if (distance > 200) {
        m_bFarView = 1;
        if (m_pJctCore)
            m_pJctCore->SetViewRange(600, 792, 0);
    }
    if (m_pJctCore)
        m_pJctCore->ResetFrame();
    Jct3d_Prepare(this);
    m_nPaneState = PANE_STATE_DRAWING;
    Jct2DrawRoute(this, distance);
    m_nPaneState = PANE_STATE_READY;
    DropBusy();
    return 1;
}

void RGPaneViewer::RunWorker()
{
    switch (m_nPaneMode) {
    case PANE_MODE_HIGHWAY_INFO:
        PrepareHighwayInfo();
        m_nPaneState = PANE_STATE_DRAWING;
        DrawHighwayInfoMode();
        m_nPaneState = PANE_STATE_READY;
        // The UI thread restarts the timer and with it the strip (LayoutHighwayRows).
        if (m_fnStartPaneTimer)
            m_fnStartPaneTimer();
        break;
    case PANE_MODE_PICTURE:
    case PANE_MODE_PICTURE_KIND1:
        // A photograph that cannot be read leaves the pane closed.
        if (!DrawJctPicture()) {
            m_nPaneState = PANE_STATE_IDLE;
            break;
        }
        m_nPaneState = PANE_STATE_DRAWING;
        CopyPaneToDisplay();
        m_nPaneState = PANE_STATE_READY;
        break;
    case PANE_MODE_HIGHWAY:
        PrepareHighwayMode();
        m_nPaneState = PANE_STATE_DRAWING;
        DrawHighwayMode(nullptr);
        m_nPaneState = PANE_STATE_READY;
        // The UI thread restarts the timer and with it the strip (LayoutHighwayRows).
        if (m_fnStartPaneTimer)
            m_fnStartPaneTimer();
        break;
    default:
        // The junction view is never prepared here; no mode draws nothing.
        break;
    }
    DropBusy();
}

void RGPaneViewer::UpdatePane(const CRGData* snapshot)
{
    if (m_nPaneState < PANE_STATE_DRAWING)
        return;
    EnterCriticalSection(&m_csBusy);
    const int busy = m_bBusy;
    LeaveCriticalSection(&m_csBusy);
    if (busy || !snapshot || const_cast<CRGData*>(snapshot)->CopyOut(m_RGBlock) != 1)
        return;
    IMapDisplay* display = g_Modules.Display();
    auto makeRoom = [&] {
        RECT view{};
        if (display && display->GetViewRect(0, &view) && Width(view) == 800 && g_pFrame)
            g_pFrame->SetMapViewLayout(g_pFrame->m_nViewLayout);
    };
    switch (m_nPaneMode) {
    case PANE_MODE_JUNCTION: {
        IGraphics* g = g_Modules.Graphics();
        if (g)
            g->SetTarget(0, 0);
        const DWORD distance = ViewerU32(m_RGBlock, paneblock::DISTANCE);
        if (m_bFarView && distance <= 180 && m_pJctCore && g) {
            m_pJctCore->SetViewRange(240, 316, 1);
            m_pJctCore->ResetFrame();
            FillBackground(m_dcDraw.dc);
            g->BlitImage(0, 0, Width(m_rcPane), Height(m_rcPane), m_dcDraw.dc, 0, 0, Width(m_rcPane),
                         Height(m_rcPane), RGB(153, 0, 255), 0);
            m_pJctCore->DrawImage(m_dcDraw.dc, g);
            SurfaceToDc(g, m_dcDraw.dc);
            m_bFarView = 0;
        }
        Jct2DrawRoute(this, distance);
        break;
    }
    case PANE_MODE_HIGHWAY_INFO:
        makeRoom();
        DrawHighwayInfoMode();
        break;
    case PANE_MODE_PICTURE:
    case PANE_MODE_PICTURE_KIND1:
        if (m_fnScreenState && m_fnScreenState() == 1)
            break;
        makeRoom();
        CopyPaneToDisplay();
        break;
    case PANE_MODE_HIGHWAY:
        DrawHighwayMode(snapshot);
        break;
    default:
        break;
    }
    if (m_nPaneMode < PANE_MODE_HIGHWAY)
        m_nHighwayPictureId = 255;
    if (m_nPaneState == PANE_STATE_DRAWING)
        m_nPaneState = PANE_STATE_READY;
}

// ---- Showing ----

void RGPaneViewer::ShowPane()
{
    m_nPaneState = PANE_STATE_SHOWN;
    m_hw.RequestRefresh();
    const bool byUser = m_fnHighwayByUser && m_fnHighwayByUser();
    const int kind = m_RGBlock[paneblock::KIND] & 0x7F;
    if (ViewerU32(m_RGBlock, paneblock::DAY_PICTURE) != 0 && !byUser) {
        SetPanelState(m_RGBlock[paneblock::PICTURE_KIND] == 1 ? 3 : 2);
    } else if (kind == 2 || byUser) {
        SetPanelState(m_bHighwayListOpen ? 4 : 1);
        g_MugStage.SetGroupVisible(kViewerScene, 11, FALSE);
        DebugLog(u"{RGPaneView} MUG_RGVIEW_GID Visible False\n");
        DrawHighwayPage();
    } else if (kind == 1) {
        SetPanelState(0);
        if (g_pFrame)
            g_pFrame->m_bJctPane = 1;
    } else if (kind == 11 && m_RGBlock[paneblock::HIGHWAY_MODE]) {
        SetPanelState(m_bHighwayListOpen ? 4 : 1);
        if (!m_bHighwayListOpen)
            DrawHighwayPage();
        g_MugStage.SetGroupVisible(kViewerScene, 11, FALSE);
    } else {
        SetPanelState(10);
    }
    if (m_nPaneMode == PANE_MODE_JUNCTION || m_nPaneMode == PANE_MODE_PICTURE ||
        m_nPaneMode == PANE_MODE_PICTURE_KIND1)
        g_MugStage.SetGroupVisible(kViewerScene, 1, TRUE);
    else if (m_nPaneMode == PANE_MODE_HIGHWAY_INFO)
        g_MugStage.SetGroupVisible(kViewerScene, m_bLargeHighway || m_bHighwayListOpen ? 2 : 1, TRUE);
}

void RGPaneViewer::Hide()
{
    m_nPaneState = PANE_STATE_IDLE;
    g_MugStage.SetGroupVisible(kViewerScene, 1, FALSE);
    g_MugStage.SetGroupVisible(kViewerScene, 2, FALSE);
}

void RGPaneViewer::Reset()
{
    WaitForWorker();
    m_nPaneState = PANE_STATE_IDLE;
    std::memset(m_RGBlock, 0, sizeof m_RGBlock);
    m_nPaneMode = PANE_MODE_NONE;
    ResetHighwayView();
    g_MugStage.SetGroupAllVisible(kViewerScene, 1, FALSE);
    g_MugStage.SetGroupAllVisible(kViewerScene, 2, FALSE);
    m_nHighwayRowLimit[0] = 300;
    m_nHighwayRowLimit[1] = 300;
    m_nHwSeenCurrent = -1;
    m_bHwRowsListOpen = -1;
    m_nHwRestReference = 0;
    m_szHwRestName[0] = 0;
    m_nHwRowCount = 0;
    m_nHwSelectedRow = -1;
    for (int& r : m_anHwRowIndex)
        r = -1;
    std::lock_guard lock(m_csLargeList);
    m_bPassMarker = 0;
    m_nLargeRefFirst = -1;
    m_nLargeRefDistance = 0;
}

void RGPaneViewer::BlitPane(int left, int top, int right, int bottom)
{
    IGraphics* g = g_Modules.Graphics();
    std::lock_guard lock(m_csPane);
    if (g && m_dcShow.dc)
        g->BlitImageKeyed(left, top, right - left, bottom - top, m_dcShow.dc, 0, 0, SRCCOPY, 0);
}

void RGPaneViewer::CopyPaneToDisplay()
{
    std::lock_guard lock(m_csPane);
    if (m_dcShow.dc && m_dcDraw.dc)
        BitBlt(m_dcShow.dc, 0, 0, Width(m_rcPane), Height(m_rcPane), m_dcDraw.dc, 0, 0, SRCCOPY);
}

void RGPaneViewer::CloseThreadHandle()
{
    if (!m_hThread)
        return;
    WaitForWorker();
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    DropBusy();
}

void RGPaneViewer::SetPaneSide(int right)
{
    m_nPaneSide = right;
    RECT info{}, list{};
    g_MugStage.GetObjectRect(kViewerScene, 1, 16, &info);
    g_MugStage.GetObjectRect(kViewerScene, 2, 0, &list);
    const int d1 = right ? 800 - Width(info) : Width(info) - 800;
    const int d2 = right ? 800 - Width(list) : Width(list) - 800;
    // The open-list key (60) moves with the list's other keys: mirrored it would lie on the
    // rest-area key.
    static const int kGroup1[][2] = {{9, 15}, {17, 18}, {20, 60}, {62, 79}};
    static const int kGroup2[][2] = {{29, 35}, {37, 38}, {39, 82}, {84, 89}, {93, 100}};
    for (const auto& r : kGroup1)
        g_MugStage.MoveObjectPosEx2(kViewerScene, 1, r[0], r[1], d1, 0);
    for (const auto& r : kGroup2)
        g_MugStage.MoveObjectPosEx2(kViewerScene, 2, r[0], r[1], d1, 0);
    g_MugStage.MoveObjectPosEx2(kViewerScene, 2, 0, 21, d2, 0);
    g_MugStage.MoveObjectPosEx2(kViewerScene, 2, 23, 28, d2, 0);
}

void RGPaneViewer::FreeIcons()
{
    if (m_wNoEntryTexture != kNoTexture)
        g_MugStage.ReleaseTexture(m_wNoEntryTexture);
    if (m_wSignalTexture != kNoTexture)
        g_MugStage.ReleaseTexture(m_wSignalTexture);
    m_wNoEntryTexture = m_wSignalTexture = kNoTexture;
}
