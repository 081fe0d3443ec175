// The overview mini-map (group 16) gives way to the panels that open over its corner of the map:
// the traffic-summary popup (group 26), the simulated-driving bar (group 10) and the lane strip
// (4:24). While one of them is drawn where the mini-map stands, the mini-map's group is hidden, so
// neither lies over the other's text; once the panel has gone (or moved off) the group is shown
// again with its objects as the map menu left them. The check runs as the map is composed, so it
// holds whichever path showed the panel, on either guidance side and at any place the driver
// dragged the mini-map to.
#include "app/CMainFrame.h"
#include "mug/MugStage.h"

namespace {

constexpr const char16_t* kYieldScene = u"MapMenu";
constexpr int kMiniMapGroup = 16;
constexpr int kMiniMapLast = 9;

struct YieldPanel {
    int group, first, last;
};

// The traffic-summary popup, the simulated-driving bar and the lane strip.
constexpr YieldPanel kYieldPanels[] = {{26, 0, 2}, {10, 0, 18}, {4, 24, 24}};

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

bool PanelOver(const RECT& mini)
{
    for (const YieldPanel& p : kYieldPanels) {
        if (g_MugStage.IsGroupVisible(kYieldScene, p.group) != 1)
            continue;
        for (int o = p.first; o <= p.last; ++o) {
            RECT r{};
            if (ShownRect(p.group, o, &r) && Overlap(mini, r))
                return true;
        }
    }
    return false;
}

} // namespace

void CMainFrame::MiniMapGiveWay()
{
    const bool shown = g_MugStage.IsGroupVisible(kYieldScene, kMiniMapGroup) == 1;
    if (!shown && !m_bMiniMapGaveWay)
        return;
    bool covered = false;
    for (int o = 0; o <= kMiniMapLast && !covered; ++o) {
        RECT r{};
        covered = ShownRect(kMiniMapGroup, o, &r) && PanelOver(r);
    }
    if (covered && shown) {
        g_MugStage.SetGroupVisible(kYieldScene, kMiniMapGroup, FALSE);
        m_bMiniMapGaveWay = 1;
    } else if (!covered && m_bMiniMapGaveWay) {
        g_MugStage.SetGroupVisible(kYieldScene, kMiniMapGroup, TRUE);
        m_bMiniMapGaveWay = 0;
    }
}
