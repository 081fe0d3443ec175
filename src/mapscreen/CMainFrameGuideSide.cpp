// The side of the guidance panels: the scene "MapMenu" is built for panels on the left; the other
// side mirrors the whole scene and puts back what must not simply be mirrored (the turn panel's
// texts and the bottom information panel take rectangles of group 23, which the scene lays out for
// the mirrored side and keeps in place). The turn panel's texts are placed before the panel is
// drawn again on the new side, so that its first picture there reads as the later ones. The
// shortcut bar's open panel moves across whole, its keys in their reading order.
#include "app/CMainFrame.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

namespace {

// Turn-panel objects and their group-23 partners for side 1.
constexpr int kTurnObjects[6] = {4, 5, 12, 13, 20, 21};
constexpr int kTurnPartners[6] = {10, 11, 14, 15, 18, 19};
// Info-panel (group 9) objects and their group-23 partners.
constexpr int kInfoObjects[10] = {10, 5, 11, 6, 8, 3, 2, 9, 12, 13};
constexpr int kInfoPartners[10] = {1, 2, 3, 4, 5, 6, 0, 24, 22, 23};
// The shortcut bar's open panel: its frame, close, mode, tabs and commands (MapMenu 14:12-33).
constexpr int kShortcutPanelGroup = 14, kShortcutPanelFirst = 12, kShortcutPanelLast = 33;

void GuideSideSetRect(int group, int object, const RECT& r)
{
    g_MugStage.SetObjectRect(kMapMenu, group, object, r.left, r.top, r.right, r.bottom);
}

} // namespace

void CMainFrame::ApplyGuidePanelLayout()
{
    // 1. What cannot move closes first.
    if (m_bHighwayPaneMode && m_bHighwayView) {
        LeaveHighwayView();
        m_bJctPane = 0;
        HideRgPane(0);
    }
    if (m_bRgPaneRequested) {
        m_bRgPaneRequested = 0;
        m_bJctPane = 0;
        HideRgPane(0);
    }
    if (m_bTbtList)
        HideTbtList(1);

    // 2, 3. The loaded rectangles are kept before the scene is first mirrored, so that side 0
    // gets them back as loaded.
    if (!m_bTurnPanelRectsKept) {
        const int kept[8] = {4, 5, 12, 13, 20, 21, 2, 3};
        for (int i = 0; i < 8; ++i)
            g_MugStage.GetObjectRect(kMapMenu, 11, kept[i], &m_rcTurnPanelHome[i]);
        // The compact state shortens the small arrow and the distance: the panel's own copy holds
        // them as loaded.
        if (m_pRGDataViewer && !IsRectEmpty(&m_pRGDataViewer->m_rcSaved[0])) {
            const RECT* saved = m_pRGDataViewer->m_rcSaved; // 11:2..5
            m_rcTurnPanelHome[6] = saved[0];
            m_rcTurnPanelHome[7] = saved[1];
            m_rcTurnPanelHome[0] = saved[2];
            m_rcTurnPanelHome[1] = saved[3];
        }
    }
    // The info panel's loaded rectangles likewise, before the first mirror.
    if (!m_bInfoPanelHomeKept && m_nGuideSide == 0) {
        for (int i = 0; i < 10; ++i)
            g_MugStage.GetObjectRect(kMapMenu, 9, kInfoObjects[i], &m_rcInfoPanelHome[i]);
        m_bInfoPanelHomeKept = 1;
    }
    // The information objects' home too: the side the scene is loaded for is the one they are laid
    // out from.
    if (m_nGuideSide == 0)
        KeepInfoObjectsHome();
    m_nGuideSide = m_nGuideSide ? 0 : 1;
    g_MugStage.MirrorScene(kMapMenu);
    // The shortcut bar's open panel goes across whole, its keys in their reading order.
    RECT shortcutPanel{};
    if (g_MugStage.GetObjectRect(kMapMenu, kShortcutPanelGroup, kShortcutPanelFirst, &shortcutPanel))
        g_MugStage.MoveObjectPosEx2(kMapMenu, kShortcutPanelGroup, kShortcutPanelFirst, kShortcutPanelLast,
                                    kScreenW - shortcutPanel.right - shortcutPanel.left, 0);
    if (m_pActiveMenu)
        m_pActiveMenu->KeepPanelPlaces();

    // 4, 5.
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->SetPaneSide(m_nGuideSide);
    if (m_pRGDataViewer)
        m_pRGDataViewer->ShiftTbtPanel(m_nGuideSide);
    SetInfoPanelLayout(m_nGuideSide ? 1 : 0, 0);
    IMapDisplay* display = g_Modules.Display();
    RECT view{0, 0, kScreenW, kScreenH};
    if (display)
        display->GetViewRect(0, &view);
    if (m_nGuideSide)
        g_MugStage.MoveObjectEdgeTo(kMapMenu, 0, 8, 2, view.right - 20);
    else
        g_MugStage.MoveObjectEdgeTo(kMapMenu, 0, 8, 0, view.left + 20);
    LayoutInfoObjects(2);
    g_MugStage.DragObjectRangeWith(kMapMenu, 21, 0, 1, 15);

    // 6.
    if (display)
        display->SetGuideSide(m_nGuideSide);

    // 9, before the panels are drawn again: the turn panel's texts take their rectangles for the
    // side (the mirror would put each unit before its figures), the small arrow its full-state
    // rectangle (the mirror keeps the extents of the state it was in), and the panel keeps them as
    // the ones its full state gives back.
    for (int i = 0; i < 6; ++i) {
        if (m_nGuideSide == 0) {
            GuideSideSetRect(11, kTurnObjects[i], m_rcTurnPanelHome[i]);
        } else {
            RECT r{};
            if (g_MugStage.GetObjectRect(kMapMenu, 23, kTurnPartners[i], &r))
                GuideSideSetRect(11, kTurnObjects[i], r);
        }
    }
    for (int i = 6; i < 8; ++i) {
        RECT r = m_rcTurnPanelHome[i];
        if (m_nGuideSide)
            r = RECT{kScreenW - r.right, r.top, kScreenW - r.left, r.bottom};
        GuideSideSetRect(11, i - 4, r);
    }
    m_bTurnPanelRectsKept = 1;
    if (m_pRGDataViewer)
        m_pRGDataViewer->KeepSavedRects();

    // 8, before the panels are drawn again, so that they are drawn from the new side's rectangles.
    if (m_pRGDataViewer)
        m_pRGDataViewer->StorePanelRects();
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->StorePaneRects();
    StoreLayoutRects();

    // 7.
    RestoreGuidePanels();
}

void CMainFrame::SetInfoPanelLayout(int mirrored, int keepNot)
{
    if (!mirrored) {
        // Nothing was moved yet: the loaded rectangles are still in place.
        if (!m_bInfoPanelHomeKept)
            return;
        for (int i = 0; i < 10; ++i)
            GuideSideSetRect(9, kInfoObjects[i], m_rcInfoPanelHome[i]);
        g_MugStage.ClearObjectResBitmap(kMapMenu, 9, 1);
        return;
    }
    for (int i = 0; i < 10; ++i) {
        RECT partner{};
        if (!g_MugStage.GetObjectRect(kMapMenu, 23, kInfoPartners[i], &partner))
            continue;
        if (!keepNot && !m_bInfoPanelHomeKept)
            g_MugStage.GetObjectRect(kMapMenu, 9, kInfoObjects[i], &m_rcInfoPanelHome[i]);
        GuideSideSetRect(9, kInfoObjects[i], partner);
    }
    if (!keepNot)
        m_bInfoPanelHomeKept = 1;
    g_MugStage.SetObjectResBitmap(kMapMenu, 9, 1, u"bg_info_simulmode_l");
}

void CMainFrame::MirrorTurnPanelTexts()
{
    for (int object : {15, 23, 24})
        g_MugStage.MirrorObject(kMapMenu, 11, object);
    g_MugStage.MirrorObjectRange(kMapMenu, 11, 18, 21);
    g_MugStage.MirrorObjectRange(kMapMenu, 11, 1, 5);
}
