// The summary strip of the highway pictures: the six text objects of the strip (two lines, each
// with two spare objects kept hidden), one tick of the 100 ms pane timer, and the scroll painted
// straight onto the window.
#include "guidance/RGPaneViewer.h"

#include "app/CMainFrame.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "mug/MugStage.h"

namespace {
constexpr const char16_t* kStripScene = u"MapMenu";

void Place(int group, int object, const RECT& r)
{
    g_MugStage.SetObjectRect(kStripScene, group, object, r.left, r.top, r.right, r.bottom);
}
}  // namespace

void RGPaneViewer::ChooseStripGroup()
{
    if (IsHighwayModeBlock() || !m_bLargeHighway) {
        m_nHwListGroup = 1;
        m_nHwListObject = 10;
    } else {
        m_nHwListGroup = 2;
        m_nHwListObject = 30;
    }
}

// Line 0 at tick 0; objects O, O+2 and O+3 on line A's home, O+1, O+4 and O+5 on line B's, all
// hidden until the first tick. The homes are group 1 objects 10 and 11 as the scene file has them.
void RGPaneViewer::LayoutHighwayRows()
{
    ChooseStripGroup();
    m_vms.Restart(m_rcRows[0], m_rcRows[1]);
    const int g = m_nHwListGroup;
    const int o = m_nHwListObject;
    for (int k : {0, 2, 3})
        Place(g, o + k, m_vms.m_rcHomeA);
    for (int k : {1, 4, 5})
        Place(g, o + k, m_vms.m_rcHomeB);
    g_MugStage.SetObjectRangeVisible(kStripScene, g, o, o + 5, FALSE);
}

void RGPaneViewer::PutLineAHome()
{
    Place(m_nHwListGroup, m_nHwListObject, m_vms.m_rcHomeA);
}

void RGPaneViewer::RefreshHighwayPanel()
{
    if (m_nPaneState != PANE_STATE_SHOWN)
        return;
    if (m_fnAnimationSuspended && m_fnAnimationSuspended())
        return;
    ScrollVmsText();
}

int RGPaneViewer::NextVmsLine()
{
    bool filled[VmsStrip::kLines];
    for (int n = 0; n < VmsStrip::kLines; ++n) {
        char16_t first[2];
        m_hw.Line(n, first, std::size(first));
        filled[n] = first[0] != 0;
    }
    return m_vms.NextLine(filled);
}

void RGPaneViewer::ScrollVmsText()
{
    if (m_bHighwayListOpen)
        return;
    char16_t lines[VmsStrip::kLines][HighwayList::kLineUnits];
    bool filled[VmsStrip::kLines];
    for (int n = 0; n < VmsStrip::kLines; ++n) {
        m_hw.Line(n, lines[n], HighwayList::kLineUnits);
        filled[n] = lines[n][0] != 0;
    }
    const VmsStrip::Frame f = m_vms.Tick(filled);
    const int g = m_nHwListGroup;
    const int o = m_nHwListObject;
    g_MugStage.SetObjectText(kStripScene, g, o, lines[f.line]);
    g_MugStage.SetObjectRangeVisible(kStripScene, g, o + 2, o + 3, FALSE);
    g_MugStage.SetObjectVisible(kStripScene, g, o, TRUE);
    g_MugStage.SetObjectText(kStripScene, g, o + 1, lines[f.next]);
    g_MugStage.SetObjectRangeVisible(kStripScene, g, o + 4, o + 5, FALSE);
    g_MugStage.SetObjectVisible(kStripScene, g, o + 1, TRUE);
    if (f.place) {
        Place(g, o, f.a);
        Place(g, o + 1, f.b);
    }
    if (f.paint)
        PaintVmsStrip();
}

// The scroll moves faster than the screen is composed: the strip's background, both lines and the
// layout button are drawn onto the drawing surface and the strip's rectangle is copied to the
// window at once.
void RGPaneViewer::PaintVmsStrip()
{
    IGraphics* graphics = g_Modules.Graphics();
    HWND window = m_fnStripWindow ? m_fnStripWindow() : nullptr;
    if (!graphics || !window)
        return;
    RECT strip{};
    if (!g_MugStage.GetObjectRect(kStripScene, 2, 29, &strip))
        return;
    HDC windowDc = GetDC(window);
    if (!windowDc)
        return;
    HDC memDc = CreateCompatibleDC(windowDc);
    const bool large = !IsHighwayModeBlock() && m_bLargeHighway;
    const int group = large ? 2 : 1;
    const int first = large ? 29 : 9;
    for (int k : {0, 1, 2, 8})
        g_MugStage.DrawObjectEx(windowDc, memDc, kStripScene, group, first + k, 0);
    graphics->StretchImage(windowDc, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top,
                           SRCCOPY);
    if (memDc)
        DeleteDC(memDc);
    ReleaseDC(window, windowDc);
}
