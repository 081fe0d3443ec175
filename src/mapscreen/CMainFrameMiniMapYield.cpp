// What gives way as the map is composed, so that no panel is drawn half over another. The overview
// mini-map (group 16) gives way to the panels that open over its corner of the map: the
// traffic-summary popup (group 26), the simulated-driving bar (group 10), the lane strip (4:24) and
// the turn panel (group 11, whose turn mode reaches down to the mini-map's place). The clock (group
// 17), which the driver may drag anywhere, gives way to the turn panel. The turn panel gives way to
// the driving-information panel, which is drawn over the stage and would otherwise cut its arrow
// and distance in two. While the other is drawn where it stands, the group is hidden, so neither
// lies over the other's text; once the other has gone (or moved off) the group is shown again with
// its objects as the map menu left them. The check runs as the map is composed, so it holds
// whichever path showed the panel, on either guidance side and at any place the driver dragged the
// widget to.
#include "app/CMainFrame.h"
#include "mug/MugStage.h"

#include <span>

namespace {

constexpr const char16_t* kYieldScene = u"MapMenu";
constexpr int kYieldMiniMapGroup = 16, kYieldMiniMapLast = 9;
constexpr int kYieldClockGroup = 17, kYieldClockLast = 11;
constexpr int kYieldTurnPanelGroup = 11, kYieldTurnPanelLast = 28;

struct YieldPanel {
    int group, first, last;
};

// The traffic-summary popup, the simulated-driving bar, the lane strip and the turn panel.
constexpr YieldPanel kMiniMapYields[] = {{26, 0, 2}, {10, 0, 18}, {4, 24, 24}, {kYieldTurnPanelGroup, 0, kYieldTurnPanelLast}};
// The turn panel.
constexpr YieldPanel kClockYields[] = {{kYieldTurnPanelGroup, 0, kYieldTurnPanelLast}};

// The object's rectangle when it is shown and larger than a point; the group's own visibility is
// the caller's to check.
bool ShownRect(int group, int object, RECT* out)
{
    if (g_MugStage.IsObjectVisible(kYieldScene, group, object) != 1 ||
        !g_MugStage.GetObjectRect(kYieldScene, group, object, out))
        return false;
    return out->right - out->left > 1 && out->bottom - out->top > 1;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool PanelOver(const RECT& widget, std::span<const YieldPanel> panels)
{
    for (const YieldPanel& p : panels) {
        if (g_MugStage.IsGroupVisible(kYieldScene, p.group) != 1)
            continue;
        for (int o = p.first; o <= p.last; ++o) {
            RECT r{};
            if (ShownRect(p.group, o, &r) && Overlap(widget, r))
                return true;
        }
    }
    return false;
}

// The group hidden while it must give way (gaveWay set), shown again once it need not.
void GiveWay(int group, bool mustGiveWay, int& gaveWay)
{
    const bool shown = g_MugStage.IsGroupVisible(kYieldScene, group) == 1;
    if (mustGiveWay && shown) {
        g_MugStage.SetGroupVisible(kYieldScene, group, FALSE);
        gaveWay = 1;
    } else if (!mustGiveWay && gaveWay) {
        g_MugStage.SetGroupVisible(kYieldScene, group, TRUE);
        gaveWay = 0;
    }
}

// A widget's group gives way while one of its shown objects lies under one of the panels.
void WidgetGiveWay(int group, int last, std::span<const YieldPanel> panels, int& gaveWay)
{
    if (g_MugStage.IsGroupVisible(kYieldScene, group) != 1 && !gaveWay)
        return;
    bool covered = false;
    for (int o = 0; o <= last && !covered; ++o) {
        RECT r{};
        covered = ShownRect(group, o, &r) && PanelOver(r, panels);
    }
    GiveWay(group, covered, gaveWay);
}

} // namespace

void CMainFrame::GiveWayOverTheMap()
{
    // The turn panel first: once it has given way, nothing gives way to it.
    if (DriveInfoPanelDrawn() || m_bTurnPanelGaveWay)
        GiveWay(kYieldTurnPanelGroup, DriveInfoPanelDrawn(), m_bTurnPanelGaveWay);
    WidgetGiveWay(kYieldMiniMapGroup, kYieldMiniMapLast, kMiniMapYields, m_bMiniMapGaveWay);
    WidgetGiveWay(kYieldClockGroup, kYieldClockLast, kClockYields, m_bClockGaveWay);
}
