// Panels the owner-draw dispatcher draws whole: the route-choice panel (MapMenu group 8), with two
// or three alternatives in columns ten objects apart, and the texts of at most two lines (group 28).
#include "app/CMainFrame.h"
#include "mapscreen/OwnerDrawTable.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <iterator>

namespace {

constexpr COLORREF kBestColour = 0xFF; // red: the smallest figure of the alternatives
constexpr std::size_t kChoiceNameUnits = 64;
constexpr std::size_t kLineUnits = 260;

// The two column layouts of the panel: first object and number of alternatives.
struct ChoiceColumns {
    int first, count;
};
constexpr ChoiceColumns kLayouts[] = {{9, 2}, {31, 3}};

// One name shortened at size 17 into its own buffer.
void FitName(const char16_t* name, const RECT& rc, char16_t (&out)[kChoiceNameUnits])
{
    char16_t copy[kChoiceNameUnits] = {};
    CMainFrame::CopyBounded(copy, kChoiceNameUnits, name);
    char16_t shortened[CMainFrame::kFitUnits] = {};
    const int r = FitTextInRange(g_Modules.Graphics(), 17, 0, rc.left, rc.right, shortened, std::size(shortened), copy,
                                 1);
    CMainFrame::CopyBounded(out, kChoiceNameUnits, r == 0 ? copy : shortened);
}

} // namespace

void CMainFrame::DrawRouteChoiceItem(const OwnerDrawItem& item)
{
    const RECT& rc = item.rc;
    auto box = [&](const char16_t* text, COLORREF colour, COLORREF outline, int size, UINT flags, int font) {
        DrawTextBox(text, rc.left, rc.top, rc.right, rc.bottom, colour, outline, size, 0, flags, font);
    };
    switch (item.object) {
    case 3:
        box(item.text, 0xFFFFFF, 0xFFFFFF, item.defaultSize, 0x111, 1);
        return;
    case 8:
    case 30:
        box(item.text, 0xFFFFFF, 0xFFFFFF, 28, 0, 0);
        return;
    case 4: {
        // The current route's "start ~ goal", at the first of 20, 18 and 16 that fits, else
        // shortened at 16.
        char16_t start[kChoiceNameUnits] = {}, goal[kChoiceNameUnits] = {};
        g_RP.GetRouteSummary(g_RP.m_nActiveRoute, nullptr, nullptr, nullptr, start, goal, nullptr, nullptr, nullptr);
        const std::u16string title = RouteTitleText(start, goal);
        char16_t shortened[kFitUnits] = {};
        int size = 16;
        const char16_t* shown = shortened;
        for (int s : {20, 18, 16}) {
            size = s;
            if (FitTextInRange(g_Modules.Graphics(), s, 0, rc.left, rc.right, shortened, std::size(shortened),
                               title.c_str(), 1) == 0) {
                shown = title.c_str();
                break;
            }
        }
        box(shown, 0xFFFFFF, 0, size, 0x110, 1);
        return;
    }
    default:
        break;
    }
    for (const ChoiceColumns& layout : kLayouts) {
        const int offset = item.object - layout.first;
        if (offset < 0 || offset >= layout.count * 10)
            continue;
        const RouteAltInfo& alt = m_RouteAltInfo[offset / 10];
        switch (offset % 10) {
        case 0:
            box(alt.type, 0xFFFFFF, 0, 24, 0x11, 1);
            return;
        case 2:
            box(alt.distance, alt.bestDistance ? kBestColour : 0, 0xFFFFFF, 21, 0x11, 1);
            return;
        case 3:
            box(alt.time, alt.bestTime ? kBestColour : 0, 0xFFFFFF, 24, 0x11, 1);
            return;
        case 4: {
            int size = 24;
            if (IGraphics* g = g_Modules.Graphics()) {
                g->SetFont(1);
                g->SetFontSize(24);
                if (g->GetTextWidth(alt.toll) >= rc.right - rc.left)
                    size = 22;
            }
            box(alt.toll, alt.bestToll ? kBestColour : 0, 0xFFFFFF, size, 0x11, 1);
            return;
        }
        case 5: {
            char16_t start[kChoiceNameUnits] = {}, goal[kChoiceNameUnits] = {};
            FitName(alt.start, rc, start);
            FitName(alt.goal, rc, goal);
            char16_t text[3 * kChoiceNameUnits] = {};
            if (goal[0])
                u16snprintf(text, std::size(text), u"%s\n~\n%s", start, goal);
            else
                CopyBounded(text, std::size(text), start);
            box(text, 0, 0xFFFFFF, 17, 0x111, 1);
            return;
        }
        case 6:
            box(alt.entryIc, 0, 0xFFFFFF, 20, 0x10, 1);
            return;
        case 7:
            box(alt.exitIc, 0, 0xFFFFFF, 20, 0x10, 1);
            return;
        default:
            return;
        }
    }
}

// A text of at most two lines: the first line is shortened at size 18 when it is too wide, the
// second drawn as it is; lines after the second are dropped.
void CMainFrame::DrawTwoLineItem(const OwnerDrawItem& item)
{
    if (!item.text)
        return;
    IGraphics* g = g_Modules.Graphics();
    const RECT& rc = item.rc;
    char16_t copy[kLineUnits] = {};
    CopyBounded(copy, kLineUnits, item.text);
    // Only two lines are kept.
    for (int breaks = 0, i = 0; copy[i]; ++i)
        if (copy[i] == u'\n' && ++breaks == 2) {
            copy[i] = 0;
            break;
        }
    char16_t lines[2][kLineUnits] = {};
    int count = 0;
    for (const char16_t* p = copy; *p && count < 2;) {
        const char16_t* end = p;
        while (*end && *end != u'\n')
            ++end;
        std::size_t n = static_cast<std::size_t>(end - p);
        if (n >= kLineUnits)
            n = kLineUnits - 1;
        std::copy(p, p + n, lines[count]);
        lines[count][n] = 0;
        ++count;
        p = *end ? end + 1 : end;
    }
    char16_t shortened[kFitUnits] = {};
    char16_t text[kFitUnits + kLineUnits + 2] = {};
    const char16_t* shown = copy;
    if (count == 0) {
        if (FitTextInRange(g, 18, 0, rc.left, rc.right, shortened, std::size(shortened), copy, 1) != 0)
            shown = shortened;
    } else if (FitTextInRange(g, 18, 0, rc.left, rc.right, shortened, std::size(shortened), lines[0], 1) != 0) {
        u16snprintf(text, std::size(text), u"%s\n%s", shortened, lines[1]);
        shown = text;
    }
    DrawTextBox(shown, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 18, 0, 0x110, 1);
}
