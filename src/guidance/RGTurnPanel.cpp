// The turn panel's five states: hidden, junction name, compact, full and turn mode.
#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "guidance/GuideSettings.h"
#include "guidance/RGPaneViewer.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "nav/GuideRoute.h"
#include "platform/Text.h"

namespace {

constexpr std::size_t kTextCap = 128;

// Vertical extents of 11:2..5 in the compact panel.
constexpr int kCompactTop[4] = {2, 4, 62, 64};
constexpr int kCompactBottom[4] = {56, 58, 81, 79};

// The small arrow and the distance (11:2..5) take the compact state's heights where they stand:
// on the panel's side, or where the split screen put them.
void CompactExtents()
{
    for (int i = 0; i < 4; ++i) {
        const RECT r = guide::Rect(11, 2 + i);
        guide::SetRect(11, 2 + i, RECT{r.left, kCompactTop[i], r.right, kCompactBottom[i]});
    }
}

int TurnPanelActiveRoute()
{
    IGuideRoute* route = GuideRoute::Get();
    return route ? route->ActiveRoute() : 255;
}

bool SplitScreen()
{
    return g_pFrame && (g_pFrame->m_nScreenState == 3 || g_pFrame->m_nScreenState == 4);
}

int TurnPanelWidth(const RECT& r)
{
    return r.right - r.left;
}

// Fits text into the box's width with the engine's font settings already made.
void Fit(IGraphics* g, int fontSize, const RECT& box, const char16_t* text, char16_t* out, std::size_t cap)
{
    if (g && g->GetTextWidth(text) > TurnPanelWidth(box) &&
        FitTextInRange(g, fontSize, 0, box.left, box.right, out, cap, text, 1) == 1)
        return;
    u16cpy(out, cap, text);
}

} // namespace

void RGDataViewer::SetMugTurnIcon(int code)
{
    char16_t name[16];
    u16snprintf(name, 16, u"r%d", code);
    const int object = code <= 22 ? 18 : 19;
    g_MugStage.SetObjectResBitmap(guide::kScene, 11, object, name);
    guide::Show(11, object, true);
    guide::Show(11, object == 18 ? 19 : 18, false);
    DebugLog(u"{RGDataViewer} SetMugTurnIcon : %s\n", name);
}

void RGDataViewer::SetSmallTurnIcon(int code, int object)
{
    if (code < 0)
        return;
    if (code <= 22) {
        g_MugStage.SetObjectResBitmapIndex(guide::kScene, 11, object, u"rg_image_s_0", static_cast<BYTE>(code));
        guide::Show(11, object, true);
        guide::Show(11, object + 1, false);
    } else if (code <= 53 || (code >= 102 && code <= 104)) {
        const int frame = code <= 53 ? code - 23 : code - 72;
        g_MugStage.SetObjectResBitmapIndex(guide::kScene, 11, object + 1, u"rg_image_s_1", static_cast<BYTE>(frame));
        guide::Show(11, object + 1, true);
        guide::Show(11, object, false);
    } else {
        guide::Frame(11, object, 0);
    }
}

void RGDataViewer::SetDistance(int textObject, DWORD metres, bool decimal)
{
    char16_t text[32];
    FormatGuideDistance(metres, decimal, text, 32);
    guide::SetText(11, textObject, text);
    guide::Frame(11, textObject + 1, metres < 1000 ? 1 : 0);
}

void RGDataViewer::NameText(const RECT& box, char16_t* out, std::size_t cap)
{
    out[0] = 0;
    char16_t name[rgblock::TEXT_UNITS + 1], dir1[rgblock::TEXT_UNITS + 1], dir2[rgblock::TEXT_UNITS + 1];
    rgblock::Text(m_block, rgblock::TURN_NAME, name);
    rgblock::Text(m_block, rgblock::DIRECTION_1, dir1);
    rgblock::Text(m_block, rgblock::DIRECTION_2, dir2);
    const char16_t* text = name[0] ? name : dir2[0] ? dir2 : dir1;
    if (!text[0])
        return;
    const int fontSize = GetFontSizeForHeight(box.left, box.top, box.right, box.bottom);
    if (g_pFrame)
        g_pFrame->m_bGoalNameShown = 0;
    guide::Show(11, 7, false);
    IGraphics* g = g_Modules.Graphics();
    if (g)
        g->SetFontSize(fontSize);
    Fit(g, fontSize, box, text, out, cap);
}

void RGDataViewer::DirectionText(const RECT& box, char16_t* out, std::size_t cap)
{
    out[0] = 0;
    IGraphics* g = g_Modules.Graphics();
    const int fontSize = GetFontSizeForHeight(box.left, box.top, box.right, box.bottom);
    if (g) {
        g->SetFontSize(fontSize);
        g->SetTextBackColor(0);
        g->SetFont(1);
    }
    if (g_pFrame)
        g_pFrame->m_bGoalNameShown = 0;
    char16_t dir1[rgblock::TEXT_UNITS + 1], dir2[rgblock::TEXT_UNITS + 1];
    rgblock::Text(m_block, rgblock::DIRECTION_1, dir1);
    rgblock::Text(m_block, rgblock::DIRECTION_2, dir2);
    char16_t text[kTextCap];
    auto fits = [&](const char16_t* t) { return !g || g->GetTextWidth(t) <= TurnPanelWidth(box); };
    if (dir1[0] || dir2[0]) {
        guide::Frame(11, 17, 4);
        u16snprintf(text, kTextCap, u"%s 방면", dir1[0] ? dir1 : dir2);
        if (fits(text) && dir1[0] && dir2[0])
            u16snprintf(text, kTextCap, u"%s, %s 방면", dir1, dir2);
        Fit(g, fontSize, box, text, out, cap);
        return;
    }
    RoutePoint* goal = g_RP.GetGoal();
    if (!goal || !goal->byValid)
        return;
    guide::Frame(11, 17, 4);
    IRouteGuide* rg = g_Modules.RouteGuide();
    const DWORD toll = rg ? rg->GetTollInfo() : 0;
    if (toll == 0) {
        if (g_pFrame)
            g_pFrame->m_bGoalNameShown = 1;
        guide::Frame(11, 17, 0);
        guide::Show(11, 17, true);
        char16_t name[51] = {}, addr[51] = {};
        std::memcpy(name, goal->szName, sizeof goal->szName);
        std::memcpy(addr, goal->szAddr, sizeof goal->szAddr);
        Fit(g, fontSize, box, name[0] ? name : addr[0] ? addr : u"목적지", out, cap);
    } else if (toll == 1) {
        u16cpy(out, cap, u"[요금] 무료 시간대");
    } else if (toll < 1000) {
        u16snprintf(out, cap, u"[요금] %d원", static_cast<int>(toll));
    } else {
        u16snprintf(out, cap, u"[요금] %d,%03d원", static_cast<int>(toll / 1000), static_cast<int>(toll % 1000));
    }
}

int RGDataViewer::SetBoxText(int object, const RECT& box, const char16_t* text)
{
    if (!text[0])
        return 0;
    RECT r = box;
    const bool goalShown = g_pFrame && g_pFrame->m_bGoalNameShown;
    // With the panels on the right the direction mark stands at the box's right (the scene is
    // mirrored): the box grows and shrinks at that edge, so that it stays on the panel's ground.
    LONG& edge = g_pFrame && g_pFrame->m_nGuideSide ? r.right : r.left;
    const int toMark = g_pFrame && g_pFrame->m_nGuideSide ? 1 : -1;
    if (!goalShown && TurnPanelWidth(box) == 210)
        edge += 32 * toMark;
    else if (goalShown && TurnPanelWidth(box) > 210)
        edge -= 32 * toMark;
    guide::SetRect(11, object, r);
    guide::SetText(11, object, text);
    return 1;
}

void RGDataViewer::TryJunctionName()
{
    CMainFrame* f = g_pFrame;
    IGuideRoute* route = GuideRoute::Get();
    const bool pending = route && route->IsSearching();
    if (guide::AlwaysRealPicture() && f && f->m_bCarSync && f->m_bRgPaneRequested &&
        rgblock::Read<DWORD>(m_block, rgblock::PICTURE) != 0 && TurnPanelActiveRoute() == 255 && !pending) {
        char16_t text[kTextCap];
        NameText(m_rcDirection, text, kTextCap);
        guide::Show(11, 25, true);
        guide::Show(11, 27, true);
        SetBoxText(27, m_rcDirection, text);
        m_nPanelState = RGPANEL_JUNCTION;
        return;
    }
    if (m_nPanelState != RGPANEL_HIDDEN) {
        guide::Show(11, 25, false);
        guide::Show(11, 27, false);
        m_nPanelState = RGPANEL_HIDDEN;
    }
}

void RGDataViewer::ShowCompact(int force)
{
    if (m_nPanelState == RGPANEL_FULL) {
        guide::ShowRange(11, 0, 8, false);
    } else if (m_nPanelState == RGPANEL_COMPACT) {
        guide::ShowRange(11, 18, 21, false);
    } else {
        guide::Show(11, 0, false);
        guide::ShowRange(11, 1, 5, true);
        CompactExtents();
    }
    const BYTE code = m_block[rgblock::TURN_CODE];
    if (code != m_nLastSmallIcon || force) {
        SetSmallTurnIcon(code, 2);
        m_nLastSmallIcon = code;
    }
    const DWORD d = rgblock::Read<DWORD>(m_block, rgblock::TURN_DISTANCE);
    SetDistance(4, d, d <= 100000);
    m_nPanelState = RGPANEL_COMPACT;
}

void RGDataViewer::ShowFull(int force)
{
    if (m_nPanelState != RGPANEL_FULL) {
        m_nLastSmallIcon = 255;
        guide::ShowRange(11, 0, 8, true);
    }
    const BYTE code = m_block[rgblock::TURN_CODE];
    const bool split = SplitScreen();
    if (split) {
        guide::Show(11, 1, true);
        CompactExtents();
    } else {
        guide::Show(11, 1, false);
        for (int i = 0; i < 4; ++i)
            guide::SetRect(11, 2 + i, m_rcSaved[i]);
        guide::Show(11, 7, false);
        guide::Frame(11, 7, 1);
    }
    guide::ShowRange(11, 18, 21, false);
    if (split || code != m_nLastSmallIcon || force) {
        SetSmallTurnIcon(code, 2);
        m_nLastSmallIcon = code;
    }
    SetDistance(4, rgblock::Read<DWORD>(m_block, rgblock::TURN_DISTANCE), true);
    const int lon = rgblock::Read<int>(m_block, rgblock::TURN_POS), lat = rgblock::Read<int>(m_block, rgblock::TURN_POS + 4);
    if (lon != m_nNameKey[0] || lat != m_nNameKey[1]) {
        char16_t text[kTextCap];
        NameText(m_rcName, text, kTextCap);
        SetBoxText(8, m_rcName, text);
        guide::Show(11, 7, false);
        m_nNameKey[0] = lon;
        m_nNameKey[1] = lat;
    }
    m_nPanelState = RGPANEL_FULL;
}

void RGDataViewer::ShowTurnMode(int force)
{
    const BYTE code = m_block[rgblock::TURN_CODE];
    const BYTE code2 = m_block[rgblock::TURN_CODE_2];
    CMainFrame* f = g_pFrame;
    const bool split = SplitScreen();
    if (m_nPanelState != RGPANEL_TURN) {
        // The highway facilities of the newest snapshot, read from a copy taken under its lock.
        static BYTE current[CRGData::kBlockSize];
        const int index = g_Navi.CurRGIndex();
        bool copied = index >= 0 && g_Navi.RGData(index).CopyOut(current) == 1;
        RGPaneViewer* pane = f ? f->m_pRGPaneViewer : nullptr;
        TurnModeEntry e{};
        e.highwayAhead = (copied && current[rgblock::HIGHWAY_FLAG]) || (pane && pane->HasHighwayItemsAhead());
        e.tbtMode = guide::TbtMode();
        e.activeRoute = TurnPanelActiveRoute() != 255;
        e.turnCode = code;
        e.itemCount = copied ? current[rgblock::ITEM_COUNT] : 0;
        e.itemCurrent = copied ? current[rgblock::ITEM_CURRENT] : 0;
        e.paneMode = f && f->m_bHighwayPaneMode;
        e.autoPane = f && f->m_bHighwayAutoPane;
        e.simulating = f && f->m_bSimulationStart;
        e.byUser = f && f->m_bHighwayByUser;
        if (f && TurnModeClosesHighwayPane(e)) {
            guide::Show(4, 16, true);
            f->HideRgPane(0);
        }
        g_MugStage.SetGroupVisible(guide::kScene, 11, 1);
        guide::ShowRange(11, 0, 8, false);
        guide::ShowRange(11, 9, 22, true);
        guide::Show(11, 18, code <= 22);
        guide::Show(11, 19, code > 22);
        guide::Show(11, 10, code2 <= 22);
        guide::Show(11, 11, code2 > 22);
        guide::Show(11, 15, false);
        guide::Show(11, 17, true);
    }
    if (split) {
        guide::Show(11, 15, true);
        guide::Show(11, 14, false);
        SetMugTurnIcon(code);
    } else {
        guide::Show(11, 14, true);
        guide::Show(11, 15, false);
    }
    if (code != m_nLastBigIcon || force) {
        SetMugTurnIcon(code);
        m_nLastBigIcon = code;
    }
    if (code2 == 255) {
        guide::ShowRange(11, 9, 13, false);
    } else if (code2 != m_nLastSecondIcon || force || split) {
        guide::ShowRange(11, 9, 13, true);
        SetSmallTurnIcon(code2, 10);
    }
    m_nLastSecondIcon = code2;
    const DWORD d = rgblock::Read<DWORD>(m_block, rgblock::TURN_DISTANCE);
    SetDistance(20, d, true);
    // The distance bar fills from empty at 300 m to full at 0 m.
    RECT bar = guide::Rect(1, 4);
    RECT marker = guide::Rect(1, 5);
    const bool near = d < 301;
    guide::ShowRange(1, 3, 5, near);
    bar.top = near ? bar.bottom - static_cast<LONG>((1.0f - static_cast<float>(d) * (1.0f / 300)) * m_fBarHeight)
                   : bar.bottom;
    const LONG markerHeight = marker.bottom - marker.top;
    marker.top = bar.top - markerHeight / 2;
    marker.bottom = marker.top + markerHeight;
    guide::SetRect(1, 4, bar);
    guide::SetRect(1, 5, marker);
    DWORD d2 = rgblock::Read<DWORD>(m_block, rgblock::DISTANCE_2);
    if (m_bDistanceBase)
        d2 = d2 > d ? d2 - d : 0; // never below zero when the second turn is reported nearer
    SetDistance(12, d2, true);
    const int lon = rgblock::Read<int>(m_block, rgblock::TURN_POS), lat = rgblock::Read<int>(m_block, rgblock::TURN_POS + 4);
    if (lon != m_nDirectionKey[0] || lat != m_nDirectionKey[1] || (f && f->m_bCarSync && f->m_nScreenState == 0)) {
        char16_t text[kTextCap];
        DirectionText(m_rcDirection, text, kTextCap);
        if (!SetBoxText(22, m_rcDirection, text))
            guide::SetText(11, 22, u"");
        char16_t name[rgblock::TEXT_UNITS + 1];
        rgblock::Text(m_block, rgblock::TURN_NAME, name);
        guide::Show(11, 23, name[0] != 0);
        guide::Show(11, 24, name[0] != 0);
        if (name[0])
            guide::SetText(11, 24, name);
        m_nDirectionKey[0] = lon;
        m_nDirectionKey[1] = lat;
    }
    m_nPanelState = RGPANEL_TURN;
}

void RGDataViewer::UpdateTurnPanel(int force)
{
    const BYTE status = m_block[rgblock::STATUS];
    const BYTE code = m_block[rgblock::TURN_CODE];
    if (status == 1) {
        if (code == 255) {
            DebugLog(u"######회전모드 상태인데 TurnIcon 인덱스가 없다\n");
            return;
        }
        ShowTurnMode(force);
        return;
    }
    if (m_nPanelState == RGPANEL_HIDDEN) {
        g_MugStage.SetGroupVisible(guide::kScene, 11, 1);
        guide::ShowRange(11, 0, 24, false);
    } else if (m_nPanelState == RGPANEL_TURN) {
        m_nDirectionKey[0] = m_nDirectionKey[1] = -1;
        m_nListPosKey[0] = m_nListPosKey[1] = -1;
        guide::ShowRange(11, 9, 24, false);
    }
    if (code == 255) {
        TryJunctionName();
        return;
    }
    if (m_nPanelState == RGPANEL_JUNCTION) {
        guide::Show(11, 25, false);
        guide::Show(11, 27, false);
    }
    char16_t name[rgblock::TEXT_UNITS + 1], dir1[rgblock::TEXT_UNITS + 1], dir2[rgblock::TEXT_UNITS + 1];
    rgblock::Text(m_block, rgblock::TURN_NAME, name);
    rgblock::Text(m_block, rgblock::DIRECTION_1, dir1);
    rgblock::Text(m_block, rgblock::DIRECTION_2, dir2);
    if (!name[0] && !dir1[0] && !dir2[0])
        ShowCompact(force);
    else
        ShowFull(force);
}
