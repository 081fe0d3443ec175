// The read-outs that follow the map's level and rotation: the scale bar with its label image, the
// scale label of the zoom buttons, the zoom buttons' states with the level-dependent overlays, the
// compass, and the distance from the car to the map cursor while the map is free.
#include "app/CMainFrame.h"
#include "base/Geometry.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <cstring>
#include <vector>

namespace {

// Ten wide characters a slot, one label a level (1 widest .. 10 closest); there is no 3.2 km step.
constexpr char16_t kScaleLabels[10][10] = {
    u"100km", u"12.8km", u"6.4km", u"1.6km", u"800m", u"400m", u"200m", u"100m", u"50m", u"25m",
};

RECT ObjectRect(int group, int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kMapMenu, group, object, &r);
    return r;
}

} // namespace

void CMainFrame::GetScaleLabel(int level, char16_t* text)
{
    if (!text || level < 1 || level > 10)
        return;
    std::memcpy(text, kScaleLabels[level - 1], sizeof kScaleLabels[0]);
}

void CMainFrame::UpdateScaleBar()
{
    if (m_nScreenState == 1)
        return;
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    display->GetScaleBarLength(m_nMapLevel, &m_nScaleBarValue, &m_nScaleBarLength);
    // The parts at their tops in the scene (the bar may stand shifted from there now).
    const auto home = [this](int object) {
        RECT r = ObjectRect(0, object);
        OffsetRect(&r, 0, -m_nScaleBarShift);
        return r;
    };
    const RECT leftCap = home(29);
    const RECT rightCap = home(30);
    const RECT body = home(31);
    const RECT line = home(32);
    const RECT label = home(33);
    RECT view{};
    display->GetViewRect(0, &view);
    const int length = m_nScaleBarLength;
    const int capWidth = leftCap.right - leftCap.left;
    const int rightWidth = rightCap.right - rightCap.left;
    const int L = m_nGuideSide ? view.right - 45 - length : view.left + 30;
    const int R = L + capWidth;
    const int labelWidth = label.right - label.left;
    const int centre = (R - 1 + R + length + 1) / 2;
    RECT parts[5] = {
        {L, leftCap.top, R, leftCap.bottom},                                        // 29
        {R + length, leftCap.top, R + length + rightWidth, leftCap.bottom},         // 30
        {R, body.top, R + length, body.bottom},                                     // 31
        {R - 1, line.top, R + length + 1, line.bottom},                             // 32
        {centre - labelWidth / 2, label.top, centre - labelWidth / 2 + labelWidth, label.bottom}, // 33
    };
    RECT box = parts[0];
    for (const RECT& part : parts)
        UnionRect(&box, &box, &part);
    m_nScaleBarShift = ScaleBarShift(box, view);
    for (int i = 0; i < 5; ++i) {
        const RECT& r = parts[i];
        g_MugStage.SetObjectRect(kMapMenu, 0, 29 + i, r.left, r.top + m_nScaleBarShift, r.right, r.bottom + m_nScaleBarShift);
    }
    g_MugStage.SetObjectImageIndex(kMapMenu, 0, 33, static_cast<BYTE>(10 - m_nMapLevel));
}

// The bar stands where no panel of the current view lies (a traffic summary, the route view's keys,
// the quick panel, the turn panel, the keys): from its place in the scene it moves up or down, the
// nearest free place within the view first, a little apart from what it passes. Where the view has
// no free place it stays in its own.
int CMainFrame::ScaleBarShift(const RECT& box, const RECT& view) const
{
    constexpr int kGap = 2, kStep = 2;
    const std::vector<RECT> panels = PanelsOverMap(false);
    const auto clear = [&](int dy) {
        RECT at = box;
        OffsetRect(&at, 0, dy);
        if (at.top < view.top || at.bottom > view.bottom)
            return false;
        InflateRect(&at, kGap, kGap);
        RECT both{};
        for (const RECT& panel : panels)
            if (IntersectRect(&both, &at, &panel))
                return false;
        return true;
    };
    if (clear(0))
        return 0;
    for (int d = kStep; d < view.bottom - view.top; d += kStep)
        for (const int dy : {-d, d})
            if (clear(dy))
                return dy;
    return 0;
}

void CMainFrame::UpdateZoomControls()
{
    IMapDisplay* display = g_Modules.Display();
    const int level = m_nMapLevel;
    char16_t label[10] = {};
    GetScaleLabel(level, label);
    g_MugStage.SetObjectText(kMapMenu, 4, 7, label);
    if (m_bOverView) {
        g_MugStage.SetObjectText(kMapMenu, 7, 34, label);
        g_MugStage.SetObjectText(kMapMenu, 7, 28, label);
        g_MugStage.SetObjectText(kMapMenu, 6, 30, label);
    }
    if (m_nCoverKind)
        g_MugStage.SetObjectText(kMapMenu, 6, 30, label);

    if (m_bMapButtons) {
        g_MugStage.SetObjectVisible(kMapMenu, 4, 3, display && display->IsOptionOn(0) ? TRUE : FALSE);
        const BYTE buildings = g_Profile.Byte(PS_SCREEN, kScreenBuildings3D);
        if (buildings && level > 7 && !m_bMapBrowse) {
            g_MugStage.SetObjectVisible(kMapMenu, 4, 2, TRUE);
            if (display)
                display->SetDrawOption(0, 8, buildings);
        } else {
            g_MugStage.SetObjectVisible(kMapMenu, 4, 2, FALSE);
        }
    }
    // Search markers from level 6 (or at any level in search mode 3).
    if (m_nSearchMarkerSel != -1 || m_nSearchKind >= 0 || m_bFuelMarkerShown) {
        const BOOL visible = level > 5 || (m_nSearchMode == 3 && m_bSearchMarkersAnyLevel) ? TRUE : FALSE;
        if ((g_MugStage.IsGroupVisible(kMapMenu, 18) == 1) != (visible == TRUE))
            g_MugStage.SetGroupVisible(kMapMenu, 18, visible);
    }
    // The traffic popup from level 5.
    if (m_nTrafficMode != 99 && m_nTrafficMode != 90 && m_nTrafficMode != 91 && IsRtmSelected())
        g_MugStage.SetGroupVisible(kMapMenu, 19, level >= 5 ? TRUE : FALSE);

    g_MugStage.SetObjectEnable(kMapMenu, 4, 5, level != 10 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(kMapMenu, 4, 6, level != 1 ? TRUE : FALSE);
    if (m_bOverView) {
        for (int object : {32, 26})
            g_MugStage.SetObjectEnable(kMapMenu, 7, object, level != 10 ? TRUE : FALSE);
        for (int object : {33, 27})
            g_MugStage.SetObjectEnable(kMapMenu, 7, object, level != 1 ? TRUE : FALSE);
    }
    g_MugStage.SetObjectEnable(kMapMenu, 6, 28, level != 10 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(kMapMenu, 6, 29, level != 1 ? TRUE : FALSE);
}

int CMainFrame::CompassFrame(int degrees)
{
    const int a = ((degrees % 360) + 360) % 360;
    const int q = a / 90;
    const int r = a - 90 * q;
    static constexpr int kBounds[] = {12, 24, 35, 46, 57, 69, 80};
    int s = 7;
    for (int i = 0; i < 7; ++i)
        if (r < kBounds[i]) {
            s = i;
            break;
        }
    return 8 * q + s;
}

void CMainFrame::UpdateCompass()
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    int frame = 32;
    if (display->IsLayerShown(0)) {
        int angle = 0;
        display->GetMapAngle(0, &angle);
        frame = CompassFrame(angle);
    } else {
        const int level = display->GetLevel(0, nullptr);
        if (level > 3 && g_Profile.Byte(PS_SCREEN, kScreenViewMode) != 2 && !m_bMapBrowse)
            frame = 0;
    }
    g_MugStage.SetObjectImageIndex(kMapMenu, 4, 1, static_cast<BYTE>(frame));
}

int CMainFrame::CursorDistanceText(std::int32_t d, char16_t* text, std::size_t units)
{
    if (d < 1)
        return 0;
    if (d < 1000) {
        u16snprintf(text, units, u" %dm", d);
        return 1;
    }
    if (d < 100000) {
        const float km = static_cast<float>(d) * 0.001f;
        u16snprintf(text, units, u"%.1fkm", static_cast<double>(km));
        return d < 10000 ? 1 : 2;
    }
    u16snprintf(text, units, u"%dkm", d / 1000);
    return 2;
}

void CMainFrame::UpdateCursorDistance()
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    LonLat cursor{};
    display->GetCursorPos(0, &cursor);
    const LonLat mapCursor{m_ptMapCursor.x, m_ptMapCursor.y};
    const std::int32_t d = UtilGetDistance(&cursor, &mapCursor) / 1000;
    char16_t text[32] = {};
    const int box = CursorDistanceText(d, text, 32);
    if (box == 0) {
        g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 34, 36, FALSE);
        return;
    }
    g_MugStage.SetObjectVisible(kMapMenu, 0, 34, box == 1 ? TRUE : FALSE);
    g_MugStage.SetObjectVisible(kMapMenu, 0, 35, box == 2 ? TRUE : FALSE);
    g_MugStage.SetObjectText(kMapMenu, 0, 36, text);
}
