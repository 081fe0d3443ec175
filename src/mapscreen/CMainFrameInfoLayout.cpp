// Small map-screen services: the highlighted arrow of a long-press scroll, the information
// objects (MapMenu group 0 objects 10..22) placed for the side of the split screen, and the
// forwarders of the painters and handlers that other screens own.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "guidance/LaneInfoViewer.h"
#include "guidance/RGDataViewer.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char16_t* kMapScene = u"MapMenu";
constexpr int kArrowGroup = 13;
constexpr int kInfoGroup = 0;
constexpr int kFirstInfo = 10;
constexpr int kInfoCount = 13;
constexpr int kScreenWidth = 800;
// The map buttons' column (MapMenu group 4) starts at x 736 on the right (mirrored: ends at 64 on
// the left); the alert and event objects keep 4 px clear of it.
constexpr int kButtonsEdge = 732;

} // namespace

// Eight 45-degree sectors clockwise from north; north spans 337..359 and 0..21.
int CMainFrame::ScrollArrowSector(int degrees)
{
    const int a = ((degrees % 360) + 360) % 360;
    if (a >= 337 || a < 22)
        return 0;
    return (a - 22) / 45 + 1;
}

void CMainFrame::ShowScrollArrow(int degrees)
{
    int arrow = ScrollArrowSector(degrees);
    IMapDisplay* display = g_Modules.Display();
    if (display && display->IsAnimating(0) == 1)
        arrow += 8;
    g_MugStage.SetObjectRangeSelect(kMapScene, kArrowGroup, 0, 15, FALSE);
    g_MugStage.SetObjectSelect(kMapScene, kArrowGroup, arrow, TRUE);
}

void CMainFrame::KeepInfoObjectsHome()
{
    if (m_bInfoHomeRead)
        return;
    for (int i = 0; i < kInfoCount; ++i)
        g_MugStage.GetObjectRect(kMapScene, kInfoGroup, kFirstInfo + i, &m_rcInfoHome[i]);
    m_bInfoHomeRead = 1;
}

void CMainFrame::LayoutInfoObjects(int)
{
    KeepInfoObjectsHome();
    RECT view{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetViewRect(0, &view);
    // The view rectangle as x, y, width and height.
    const LONG viewX = view.left;
    const LONG viewWidth = view.right - view.left;
    auto place = [](int i, const RECT& r) {
        g_MugStage.SetObjectRect(kMapScene, kInfoGroup, kFirstInfo + i, r.left, r.top, r.right, r.bottom);
    };
    if (m_nGuideSide == 0) {
        if (m_nInfoPairMode == 1) {
            g_MugStage.SetObjectVisible(kMapScene, kInfoGroup, 10, FALSE);
            g_MugStage.SetObjectVisible(kMapScene, kInfoGroup, 11, TRUE);
        }
        // The map starts right of the pane: the objects move right with it, all by the same amount
        // and never into the map buttons' column on the right (the camera's distance would lie
        // under the buttons).
        LONG shift = viewX;
        for (int i = 0; i < kInfoCount; ++i)
            shift = std::min<LONG>(shift, kButtonsEdge - m_rcInfoHome[i].right);
        shift = std::max<LONG>(shift, 0);
        for (int i = 0; i < kInfoCount; ++i) {
            RECT r = m_rcInfoHome[i];
            OffsetRect(&r, shift, 0);
            place(i, r);
        }
    } else {
        if (m_nInfoPairMode == 1) {
            g_MugStage.SetObjectVisible(kMapScene, kInfoGroup, 10, TRUE);
            g_MugStage.SetObjectVisible(kMapScene, kInfoGroup, 11, FALSE);
        }
        if (m_bTurnPanelHomeKept) {
            for (int i = 0; i < kInfoCount; ++i)
                place(i, m_rcInfoRight[i]);
        } else {
            for (int i = 0; i < kInfoCount; ++i)
                place(i, m_rcInfoHome[i]);
            // Objects 12..22 mirrored about the screen width; 17 and 18 beside object 10.
            for (int object = 12; object <= 22; ++object) {
                const int i = object - kFirstInfo;
                const LONG left = object == 17 || object == 18 ? m_rcInfoHome[0].left + 50
                                                               : kScreenWidth - m_rcInfoHome[i].right;
                g_MugStage.MoveObjectEdgeTo(kMapScene, kInfoGroup, object, 0, left);
            }
            for (int i = 0; i < kInfoCount; ++i)
                g_MugStage.GetObjectRect(kMapScene, kInfoGroup, kFirstInfo + i, &m_rcInfoRight[i]);
        }
        // The map ends left of the pane: the objects move left with its right edge, all by the
        // same amount and never into the mirrored map buttons' column on the left.
        if (viewWidth != kScreenWidth) {
            LONG shift = viewWidth - kScreenWidth;
            for (int i = 0; i < kInfoCount; ++i) {
                RECT r{};
                g_MugStage.GetObjectRect(kMapScene, kInfoGroup, kFirstInfo + i, &r);
                shift = std::max<LONG>(shift, (kScreenWidth - kButtonsEdge) - r.left);
            }
            shift = std::min<LONG>(shift, 0);
            for (int i = 0; i < kInfoCount; ++i)
                g_MugStage.MoveObjectPos(kMapScene, kInfoGroup, kFirstInfo + i, shift, 0);
        }
    }
    g_MugStage.DragObjectRangeWith(kMapScene, kInfoGroup, 13, 14, 15);
    g_MugStage.DragObjectRangeWith(kMapScene, kInfoGroup, 19, 20, 22);
}

// The message box's text (MENU_COMMON_CONTROL 4:5) is painted by the box itself.
void CMainFrame::DrawMsgBoxText(const char16_t* text, const RECT& rc)
{
    MsgBoxDrawText(text, rc.left, rc.top, rc.right, rc.bottom);
}

// ---- Least forms until their screens arrive ----

namespace {
// The face of the design's map cells (#1A2230), under texts the program writes over the map.
constexpr float kMapCellRed = 0x1A / 255.0f, kMapCellGreen = 0x22 / 255.0f, kMapCellBlue = 0x30 / 255.0f;
} // namespace

// The lane strip, then the distance to the lane point beside it (the unit after the number).
void CMainFrame::DrawLaneInfo(const RECT& rc)
{
    if (!m_pLaneInfoViewer)
        return;
    const int x = m_pLaneInfoViewer->Draw(rc.left, rc.top, m_nGuideSide);
    // The distance is written on the strip's left cap: without lanes there is no strip under it,
    // and white on the light map would not be read.
    DWORD metres = 0;
    if (m_pLaneInfoViewer->m_nCount <= 0 || !LaneInfoViewer::CurrentDistance(&metres))
        return;
    char16_t text[32];
    FormatGuideDistance(metres, true, text, 32);
    const int down = m_nScreenState == 3 ? 50 : 0;
    const bool near = metres < 1000;
    const int left = near ? x : x - 6, right = left + 48;
    // The number and its unit on a dark plate (the map cells' face, ui/DESIGN.md): read by day over
    // the light map as well as over the strip's cap.
    if (IGraphics* g = g_Modules.Graphics()) {
        g->SetColor(kMapCellRed, kMapCellGreen, kMapCellBlue, 1.0f);
        g->FillRect(left, 383 + down, right + (near ? 17 : 23), 421 + down, 1);
    }
    DrawTextBoxFit(text, left, 381 + down, right, 421 + down, 0xFFFFFF, 0xFFFFFF, 24, 0, 18, 1);
    DrawTextBoxFit(near ? u"m" : u"km", right, 387 + down, right + (near ? 17 : 23), 427 + down, 0xFFFFFF, 0xFFFFFF,
                   16, 0, 18, 1);
}
void CMainFrame::DrawGuideOverlayImage(const RECT& rc)
{
    if (!m_pRGDataViewer)
        return;
    HDC dc = GetDC(m_hWnd);
    m_pRGDataViewer->DrawOverlayImage(dc, rc.left, rc.top, rc.right, rc.bottom);
    ReleaseDC(m_hWnd, dc);
}
// The decoded picture (a rest area's, a guidance image) stretched over its object, through the
// drawing engine the stage draws with (loaded after the image service was made).
void CMainFrame::DrawOverlayResImage(const RECT& rc)
{
    if (!g_pResImage)
        return;
    g_pResImage->SetGraphics(g_Modules.Graphics());
    g_pResImage->DrawImage(rc.left, rc.top, rc.right, rc.bottom);
}
void CMainFrame::DrawTrafficEventLabels(const RECT&)
{
    if (m_pRGDataViewer)
        m_pRGDataViewer->UpdateTrafficEvents();
}
