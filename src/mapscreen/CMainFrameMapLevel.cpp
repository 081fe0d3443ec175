// The map level and the view that goes with it. The display keeps the level; the map screen
// decides when it changes and which orientation and perspective each level allows: levels 1-3 are
// always north-up, 4-6 heading-up unless the setting is north-up, 7-10 as set (bird view is drawn
// as 3D). A zoom step applies the view change of the level it leaves before the step; the ends
// (1 and 10) refuse a step outright.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

namespace {

BYTE ViewSetting()
{
    return g_Profile.Byte(PS_SCREEN, kScreenViewMode);
}

// Search results that come from the quick panel's database of places in view.
constexpr int kSearchDbInView = 1008;

} // namespace

// The view implied by a level: rotation flag and engine rotation, car offset when the car is
// followed, perspective on or off, and the category icon.
void CMainFrame::ApplyLevelView(int rotate, int view3d)
{
    m_bRotateMap = rotate ? 1 : 0;
    if (IMapDisplay* display = g_Modules.Display())
        display->SetRotation(0, rotate ? 1 : 0, 0);
    if (m_bCarSync)
        ApplyCarOffset(rotate);
    Apply3DView(view3d);
    SelectCategoryIcon();
}

void CMainFrame::RefreshSearchForLevel()
{
    if (m_nMapLevel >= 5 && m_nSearchMode == 0 && m_nSearchKind >= 0) {
        ReselectSearchResult();
        return;
    }
    m_bSearchMarkersAnyLevel = 0;
    if (m_nMapLevel >= 5 && m_nSearchKind >= 0 && m_nSearchDb == kSearchDbInView)
        SearchPoisInView();
}

void CMainFrame::SetMapLevel(int level, int flag)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || display->GetLevel(0, nullptr) == level)
        return;
    display->SetLevel(0, level, flag);
    const int now = display->GetLevel(0, nullptr);
    const int view = GetViewModeForLevel(now);
    const int setting = ViewSetting();
    const int rotate = now >= 11 ? (setting == 0 || setting == 1) : (view == 0 || view == 1);
    m_bRotateMap = rotate ? 1 : 0;
    display->SetRotation(0, rotate, 0);
    if (m_bCarSync)
        ApplyCarOffset(view == 0 || view == 1 ? 1 : 0);
    Apply3DView(view == 1 ? 1 : 0);
    SelectCategoryIcon();
    m_nMapLevel = static_cast<std::int16_t>(now);
    RefreshSearchForLevel();
    g_MugStage.SetObjectRangeSelect(kMapMenu, 15, 23, 33, FALSE);
    g_MugStage.SetObjectSelect(kMapMenu, 15, 22 + now, TRUE);
    UpdateZoomControls();
    if (m_bViewPopup && setting == 1 && now >= 7) {
        const BYTE angle = g_Profile.Byte(PS_SCREEN, kScreenViewAngle);
        g_MugStage.SetObjectRangeVisible(kMapMenu, 4, 26, 28, TRUE);
        g_MugStage.SetObjectEnable(kMapMenu, 4, 27, angle != 4 ? TRUE : FALSE);
        g_MugStage.SetObjectEnable(kMapMenu, 4, 28, angle != 0 ? TRUE : FALSE);
    } else {
        g_MugStage.SetObjectRangeVisible(kMapMenu, 4, 26, 28, FALSE);
    }
    // The device's display announced a new level with a map refresh of its own; the stand-in does
    // not post, so the frame asks for the paint.
    RedrawScreen(FALSE);
}

void CMainFrame::ZoomStep(int dir, int flag)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    const int level = display->GetLevel(0, nullptr);
    if ((level >= 10 && dir == 1) || (level <= 1 && dir == -1))
        return;
    m_nTurnOutTicks = 0;
    m_nSpeedOutTicks = 0;
    BeginBusy();
    if (!m_bCarSync)
        display->SetCarOffset(0, 0);
    const int setting = ViewSetting();
    if (m_bMapBrowse) {
        m_bRotateMap = 0;
        display->SetRotation(0, 0, 0);
        if (m_bCarSync)
            ApplyCarOffset(0);
        Apply3DView(0);
        SelectCategoryIcon();
    } else if (!m_bOverView) {
        struct StepView {
            int dir, level;
            int setting; // -1 any; -2 "not 2"; 13 "1 or 3"
            int rotate, view3d;
        };
        static constexpr StepView kSteps[] = {
            {-1, 4, -1, 0, 0}, {-1, 7, 13, 1, 0}, {-1, 11, 3, 1, 1}, {1, 3, -2, 1, 0}, {1, 6, 13, 1, 1},
        };
        for (const StepView& s : kSteps) {
            const bool match = s.setting == -1 || (s.setting == -2 && setting != 2) ||
                               (s.setting == 13 && (setting == 1 || setting == 3)) || s.setting == setting;
            if (s.dir == dir && s.level == level && match) {
                ApplyLevelView(s.rotate, s.view3d);
                break;
            }
        }
        if (dir == 1 && level == 8 && setting == 2)
            SetBuilding3D(0);
    }
    display->ZoomStep(0, dir, flag);
    m_nMapLevel = static_cast<std::int16_t>(display->GetLevel(0, nullptr));
    RefreshSearchForLevel();
    ShowStatusIcon(m_nQuickPanelPage);
    UpdateZoomControls();
    EndBusy();
    RedrawScreen(FALSE);
}

void CMainFrame::ApplyViewSettings(int save, int buildings, int mode)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    const int level = display->GetLevel(0, nullptr);
    if (level <= 2)
        return;
    const BYTE before = ViewSetting();
    if (level <= 6) {
        if (mode == 0 || mode == 2) {
            SetBuilding3D(buildings);
            SetMapViewMode(mode, save, 1);
        }
    } else if (level == 7) {
        if (mode == 1 || mode == 2) {
            SetBuilding3D(buildings);
            SetMapViewMode(mode, save, 1);
        } else if (mode == 0) {
            SetMapViewMode(mode, save, 1);
        }
    } else {
        SetBuilding3D(buildings);
        SetMapViewMode(mode, save, 1);
    }
    if (before != 2 && display->IsOverview(0))
        ApplyCarOffset(1);
    RedrawScreen(FALSE);
}

void CMainFrame::CycleViewMode()
{
    IMapDisplay* display = g_Modules.Display();
    BeginBusy();
    PlaySoundCueDirect(0);
    const int level = display ? display->GetLevel(0, nullptr) : 0;
    if (!display || level < 4) {
        EndBusy();
        return;
    }
    const int setting = ViewSetting();
    const bool buildings = g_Profile.Byte(PS_SCREEN, kScreenBuildings3D) != 0;
    // North-up (view 2) or 3D (view 1), stored and saved.
    auto apply = [&](int view) {
        g_Profile.Byte(PS_SCREEN, kScreenViewMode) = static_cast<BYTE>(view);
        const int rotate = view == 1 ? 1 : 0;
        m_bRotateMap = rotate;
        display->SetRotation(0, rotate, 0);
        if (m_bCarSync)
            ApplyCarOffset(rotate);
        Apply3DView(rotate);
        ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
        SelectCategoryIcon();
    };
    if (setting == 2) {
        SetMapViewMode(0, 1, 1);
    } else if (setting == 0) {
        if (level <= 6)
            apply(2);
        else if (level <= 8)
            apply(1);
        else if (!buildings)
            SetBuilding3D(1);
        else {
            SetMapViewMode(1, 1, 1);
            SetBuilding3D(0);
        }
    } else if (setting == 1) {
        if (level <= 8)
            apply(2);
        else if (!buildings)
            SetBuilding3D(1);
        else {
            apply(2);
            SetBuilding3D(0);
        }
    }
    if (display->IsOverview(0))
        ApplyCarOffset(ViewSetting() != 2 ? 1 : 0);
    EndBusy();
    RedrawScreen(FALSE);
}
