// The turn list (MapMenu group 3): up to four rows of the next manoeuvres, nearest lowest, with
// congestion per stretch and the route's progress marker.
#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "guidance/GuideSettings.h"
#include "modules/CModules.h"
#include "platform/Text.h"

namespace {

constexpr std::size_t LIST_TOTAL = 2416;    // u16 guidance points
constexpr std::size_t LIST_CURRENT = 2418;  // u16 the next one
constexpr std::size_t LIST_PROGRESS = 2444; // u8 percent

// Fields of a turn-list row.
struct Row {
    int code;
    char16_t name[22], dir1[21], dir2[22];
    DWORD distance, toll, link;
};

Row TurnListDecode(const TbtListRow& r)
{
    Row row{};
    WORD code;
    std::memcpy(&code, r.bytes, 2);
    row.code = code;
    std::memcpy(row.name, r.bytes + 2, 42);
    std::memcpy(row.dir1, r.bytes + 50, 40);
    std::memcpy(row.dir2, r.bytes + 90, 42);
    std::memcpy(&row.distance, r.bytes + 44, 4);
    std::memcpy(&row.toll, r.bytes + 132, 4);
    std::memcpy(&row.link, r.bytes + 144, 4);
    return row;
}

void DistanceText(DWORD metres, char16_t* out, std::size_t cap)
{
    char16_t number[24];
    FormatGuideDistance(metres, metres <= 100000, number, 24);
    u16snprintf(out, cap, u"%s%s", number, metres < 1000 ? u"m" : u"Km");
}

void TollText(DWORD toll, char16_t* out, std::size_t cap)
{
    if (toll == 1)
        u16cpy(out, cap, u"무료 시간대");
    else if (toll < 1000)
        u16snprintf(out, cap, u"%d원", static_cast<int>(toll));
    else
        u16snprintf(out, cap, u"%d,%03d원", static_cast<int>(toll / 1000), static_cast<int>(toll % 1000));
}

int Congestion(BYTE roadClass, BYTE speed)
{
    const DWORD level = CModules::SpeedToCongestion(roadClass, speed);
    return level >= 1 && level <= 3 ? static_cast<int>(level) : 0;
}

} // namespace

void RGDataViewer::ToggleTbtMode()
{
    if (m_bListToggling)
        return;
    CMainFrame* f = g_pFrame;
    m_bListToggling = 1;
    // With no main window there is nobody to toggle for: nothing is posted.
    if (!f || !f->m_hWnd || !PostMessage(f->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_TOGGLE_TBT_MODE), 0)) {
        DebugLog(u"RGDataViewer : ToggleTbtMode() Create Thread Error!");
        m_bListToggling = 0;
    }
}

void RGDataViewer::ApplyTbtModeToggle()
{
    // Posted behind the running update, so it never meets one half done.
    if (g_pFrame)
        g_pFrame->ApplyTurnListSetting(0);
    m_bListToggling = 0;
}

void RGDataViewer::ShiftTbtPanel(int in)
{
    const int dx = in ? m_nListX : -m_nListX;
    g_MugStage.MoveObjectPosEx2(guide::kScene, 3, 0, 45, dx, 0);
    g_MugStage.MoveObjectPosEx2(guide::kScene, 1, 4, 5, in ? 753 : -753, 0);
}

void RGDataViewer::UpdateTbtList()
{
    if (m_bListUpdating)
        return;
    m_bListUpdating = 1;
    struct Clear {
        int& flag;
        ~Clear() { flag = 0; }
    } clear{m_bListUpdating};
    CMainFrame* f = g_pFrame;
    if (!f || f->IsMapMoving())
        return;
    const int total = rgblock::Read<WORD>(m_block, LIST_TOTAL), current = rgblock::Read<WORD>(m_block, LIST_CURRENT);
    const int rows = std::min(std::max(total - current, 0), 4);
    if (rows == 0) {
        if (f->m_bTbtList)
            f->HideTbtList(0);
        return;
    }
    // The list button and the list.
    if ((m_nListRows == 0 || f->m_bTbtListPinned) && !f->m_bGuideImageShown) {
        const bool buttonHidden = !guide::Visible(4, 43);
        if (buttonHidden && f->m_bTbtListPinned) {
            g_MugStage.SetGroupVisible(guide::kScene, 3, 1);
            f->m_bTbtList = f->m_bTbtListPinned = 1;
        } else if (buttonHidden || !f->m_bTbtListPinned || f->m_bTbtListAuto) {
            guide::Show(4, 43, true);
            if (!f->m_bTbtListInPane)
                f->m_bTbtList = f->m_bTbtListPinned = 0;
        } else {
            guide::Show(4, 43, false);
            g_MugStage.SetGroupVisible(guide::kScene, 3, 1);
            f->m_bTbtList = f->m_bTbtListPinned = 1;
        }
    }
    const bool split = f->m_nScreenState == 3 || f->m_nScreenState == 4;
    if (!f->m_bTbtList) {
        if (!split)
            guide::Show(4, 43, true);
        return;
    }
    if (!split) {
        RECT view{};
        if (IMapDisplay* d = g_Modules.Display())
            d->GetViewRect(0, &view);
        if (f->m_nViewLayout != 7 || view.right - view.left == 800) {
            f->CloseActiveMenu(1, 1);
            f->SetMapViewLayout(7);
        }
    }
    if (rows != m_nListRows) {
        m_nListRows = static_cast<WORD>(rows);
        guide::ShowRange(3, 0, 45, false);
        guide::Show(3, 0, true);
        guide::ShowRange(3, 33, 39, true);
        guide::Show(3, 1, true);
        guide::ShowRange(3, 30, 32, true);
        guide::Show(3, 44, true);
        for (int r = 0; r < rows; ++r) {
            guide::ShowRange(3, 23 - 7 * r, 26 - 7 * r, true);
            guide::Show(3, 43 - r, true);
        }
    }
    guide::Show(3, 1, false);
    guide::ShowRange(3, 30, 32, false);
    guide::ShowRange(3, 39, 43, false);
    const int lon = rgblock::Read<int>(m_block, rgblock::TURN_POS), lat = rgblock::Read<int>(m_block, rgblock::TURN_POS + 4);
    if (lon != m_nListPosKey[0] || lat != m_nListPosKey[1]) {
        m_nUpdatePending = 0;
        f->m_bTbtListDirty = 1;
    }
    const bool changed = m_nUpdatePending <= 0 || lon != m_nListPosKey[0] || lat != m_nListPosKey[1] ||
                         m_bDistanceBase != m_nListBaseKey || f->m_bTbtListDirty || m_nListKey[0] != total ||
                         m_nListKey[1] != current;
    const bool congestion = m_nUpdatePending <= 0;
    IRouteGuide* rg = g_Modules.RouteGuide();
    DWORD previousDistance = 0, previousLink = 0;
    char16_t text[64];
    for (int r = 0; r < rows; ++r) {
        const int b = (3 - r) * 7;
        TbtListRow raw{};
        if (rg)
            rg->GetTbtList(&raw, current + r);
        const Row row = TurnListDecode(raw);
        if ((r == 3 && row.code >= 102 && row.code <= 104) || rows < 4) {
            guide::Show(3, 39, false);
            guide::Show(3, 1, false);
        }
        if (r == 0) {
            const RECT bar = guide::Rect(3, 33);
            RECT marker = guide::Rect(3, 44);
            const LONG h = marker.bottom - marker.top;
            marker.top = bar.bottom - static_cast<LONG>((bar.bottom - bar.top - h) * m_block[LIST_PROGRESS] * 0.01) - 24;
            marker.bottom = marker.top + h;
            guide::SetRect(3, 44, marker);
        }
        if (!m_bDistanceBase || r == 0) {
            DistanceText(row.distance, text, 64);
            guide::SetText(3, b + 5, text);
        }
        if (row.toll) {
            guide::Show(3, b + 6, true);
            guide::Show(3, b + 7, true);
            guide::Show(3, b + 8, false);
            TollText(row.toll, text, 64);
            guide::SetText(3, b + 7, text);
        }
        const bool second = (row.code >= 23 && row.code <= 53) || (row.code >= 102 && row.code <= 104);
        guide::Show(3, b + 4, row.code < 23);
        guide::Show(3, b + 3, second);
        if (changed) {
            if (congestion) {
                guide::ShowRange(3, 34 + r, 38, true);
                for (int o = 34 + r; o <= 38; ++o)
                    guide::Frame(3, o, 0);
                if (rg && f->CanDrawGuidePane()) {
                    BYTE roadClass = 0;
                    const BYTE speed = rg->GetTbtItem(r == 0 ? 0 : previousLink, row.link, &roadClass);
                    guide::Frame(3, 34 + r, Congestion(roadClass, speed));
                    if (r == 3 && !(row.code >= 102 && row.code <= 104)) {
                        const BYTE after = rg->GetTbtItem(row.link, static_cast<DWORD>(-1), &roadClass);
                        guide::Frame(3, 38, Congestion(roadClass, after));
                    }
                }
            }
            if (m_bDistanceBase && r > 0) {
                DistanceText(row.distance > previousDistance ? row.distance - previousDistance : 0, text, 64);
                guide::SetText(3, b + 5, text);
            }
            if (row.code < 23)
                guide::Frame(3, b + 4, row.code);
            else if (row.code <= 53)
                guide::Frame(3, b + 3, row.code - 23);
            else if (second)
                guide::Frame(3, b + 3, row.code - 72);
            if (!row.toll) {
                const char16_t* direction = row.dir1[0] ? row.dir1 : row.dir2;
                if (!direction[0]) {
                    guide::Show(3, b + 6, false);
                    guide::Show(3, b + 7, false);
                    guide::Show(3, b + 8, true);
                    guide::SetText(3, b + 8, row.name);
                } else {
                    guide::Show(3, b + 6, true);
                    guide::Show(3, b + 7, true);
                    guide::Show(3, b + 8, false);
                    guide::SetText(3, b + 6, row.name);
                    guide::SetText(3, b + 7, direction);
                }
            } else {
                guide::SetText(3, b + 6, row.name[0] ? row.name : u"톨게이트");
            }
            if (congestion && r == rows - 1) {
                m_nUpdatePending = 300;
                f->m_bTbtListDirty = 0;
            }
        }
        previousDistance = row.distance;
        previousLink = row.link;
    }
    m_nListKey[0] = static_cast<WORD>(total);
    m_nListKey[1] = static_cast<WORD>(current);
    m_nListPosKey[0] = lon;
    m_nListPosKey[1] = lat;
    m_nListBaseKey = m_bDistanceBase;
    --m_nUpdatePending;
    if (guide::GroupVisible(3))
        g_MugStage.SetGroupVisible(guide::kScene, 11, 0);
}
