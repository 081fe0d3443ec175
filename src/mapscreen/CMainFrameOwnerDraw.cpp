// The owner-draw dispatcher: the stage draws an owner-drawn object's picture and frame, then asks
// here for its content. Objects of "MENU_COMMON_CONTROL" and "MapMenu" are drawn by the rows of
// two tables (texts in their styles, or a painter); "INITMUG" draws nothing; any other scene is a
// menu screen, whose own list drawing gets the object. It only reads state and draws into the
// drawing engine's surface, and never blocks.
#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "mapscreen/OwnerDrawTable.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

#include <iterator>

namespace {

constexpr const char16_t* kOwnerDrawMapScene = u"MapMenu";
constexpr const char16_t* kOwnerDrawCommonScene = u"MENU_COMMON_CONTROL";
constexpr const char16_t* kInitScene = u"INITMUG";
constexpr std::size_t kRowUnits = 64;
constexpr std::size_t kPaneUnits = 48;

constexpr TextStyle S(COLORREF color, COLORREF outline, int size, COLORREF back, UINT flags, int font)
{
    return TextStyle{color, outline, size, back, flags, font};
}

// ---- Painters of single rows ----

void MsgBoxText(CMainFrame& f, const OwnerDrawItem& i) { f.DrawMsgBoxText(i.text, i.rc); }

// The picture attached to a picture slot, scaled into the rectangle.
void AttachedPicture(CMainFrame&, const OwnerDrawItem& i)
{
    auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kOwnerDrawCommonScene, i.group, i.object));
    IGraphics* g = g_Modules.Graphics();
    HBITMAP bitmap = o ? o->GetBitmap() : nullptr;
    DIBSECTION dib{};
    if (!g || !bitmap || !GetObject(bitmap, sizeof dib, &dib) || !dib.dsBm.bmBits)
        return;
    const int height = dib.dsBmih.biHeight < 0 ? -dib.dsBmih.biHeight : dib.dsBmih.biHeight;
    g->DrawBitmapEx(dib.dsBm.bmBits, dib.dsBmih.biBitCount, &dib.dsBmih, i.rc.left, i.rc.top, i.rc.right - i.rc.left,
                    i.rc.bottom - i.rc.top, 0, 0, dib.dsBmih.biWidth, height, 1);
}

void TrafficEvents(CMainFrame& f, const OwnerDrawItem& i) { f.DrawTrafficEventLabels(i.rc); }
void LeaderLine(CMainFrame& f, const OwnerDrawItem& i) { f.DrawLeaderLine(i.rc.left, i.rc.top); }
void TargetDistance(CMainFrame& f, const OwnerDrawItem& i)
{
    f.DrawOnRouteTargetDistance(i.rc.left, i.rc.top, i.rc.right, i.rc.bottom);
}
void GuidePane(CMainFrame& f, const OwnerDrawItem& i) { f.DrawGuidePane(i.rc); }
void LaneStrip(CMainFrame& f, const OwnerDrawItem& i) { f.DrawLaneInfo(i.rc); }
void GuideOverlayImage(CMainFrame& f, const OwnerDrawItem& i) { f.DrawGuideOverlayImage(i.rc); }
void KoreaMap(CMainFrame& f, const OwnerDrawItem& i) { f.DrawKoreaMap(i.rc); }
void SimProgressBar(CMainFrame& f, const OwnerDrawItem& i)
{
    f.DrawSimProgressBar(i.rc.left, i.rc.top, i.rc.right, i.rc.bottom);
}
void ResultRow(CMainFrame& f, const OwnerDrawItem& i)
{
    if (f.m_bOilKeepOpen)
        f.DrawOilPriceRow(i.object, i.rc.left, i.rc.top, i.rc.right, i.rc.bottom, i.defaultSize);
    else
        f.DrawPlaceRow(i.object, i.rc.left, i.rc.top, i.rc.right, i.rc.bottom, i.defaultSize);
}
void RtmDetail(CMainFrame& f, const OwnerDrawItem& i)
{
    f.DrawRtmDetailItem(i.object, i.rc.left, i.rc.top, i.rc.right, i.rc.bottom, 18);
}
void PhotoItem(CMainFrame& f, const OwnerDrawItem& i)
{
    f.DrawPhotoItem(i.object, i.rc.left, i.rc.top, i.rc.right, i.rc.bottom, 16, i.text);
}
void OverlayResImage(CMainFrame& f, const OwnerDrawItem& i)
{
    f.m_bOverlayImageShown = 1;
    f.DrawOverlayResImage(i.rc);
}
void RouteChoice(CMainFrame& f, const OwnerDrawItem& i) { f.DrawRouteChoiceItem(i); }
void RouteProgress(CMainFrame& f, const OwnerDrawItem& i) { f.DrawRouteProgressItem(i); }
void TwoLines(CMainFrame& f, const OwnerDrawItem& i) { f.DrawTwoLineItem(i); }

// The pane's name rows: the text without blanks, shortened into 64 characters.
void NameWithoutBlanks(CMainFrame& f, const OwnerDrawItem& i)
{
    if (!i.text)
        return;
    char16_t packed[kRowUnits] = {};
    std::size_t n = 0;
    for (const char16_t* p = i.text; *p && n + 1 < kRowUnits; ++p)
        if (*p != u' ')
            packed[n++] = *p;
    DrawStyledBox(f, packed, i.rc, S(0x87E4FF, 0, 24, 0, 0x10, 1), FitRule::Fit64);
}

// The function button's caption: none with menu image 3, smaller with menu image 1.
void FunctionButton(CMainFrame& f, const OwnerDrawItem& i)
{
    if (f.m_nMenuImage == 3)
        return;
    DrawStyledBox(f, i.text, i.rc, S(0xFFFFFF, 0, f.m_nMenuImage == 1 ? 17 : 20, 0, 0x111, 1), FitRule::None);
}

// The label whose top and bottom are the object's own, as the stage keeps it.
void OwnHeightLabel(CMainFrame& f, const OwnerDrawItem& i)
{
    RECT own{};
    if (!g_MugStage.GetObjectRect(kOwnerDrawMapScene, i.group, i.object, &own))
        return;
    const RECT box{i.rc.left, own.top, i.rc.right, own.bottom};
    DrawStyledBox(f, i.text, box, S(0xFFFFFF, 0xFFFFFF, 19, 0, 0x21, 1), FitRule::None);
}

void RouteTitle(CMainFrame& f, const OwnerDrawItem& i)
{
    DrawStyledBox(f, i.text, i.rc, S(0xFFFFFF, 0, f.m_nRouteTitleFontSize, 0, 0x110, 1), FitRule::None);
}

// Sizes lowered from 20 until the text fits the box.
void FittedSize(CMainFrame& f, const OwnerDrawItem& i)
{
    IGraphics* g = g_Modules.Graphics();
    if (!i.text || !g)
        return;
    int size = 20;
    FitFontSize(g, &i.rc, &size, i.text);
    DrawStyledBox(f, i.text, i.rc, S(0, 0, size, 0, 0x11, 1), FitRule::None);
}

// The turn panel's texts align to the side the pane is on.
void SideAligned(CMainFrame& f, const OwnerDrawItem& i)
{
    DrawStyledBox(f, i.text, i.rc, S(0xFFFFFF, 0, 20, 0, f.m_nGuideSide == 0 ? 0x10 : 0x12, 1), FitRule::Fit48);
}

void InsetRight(CMainFrame& f, const OwnerDrawItem& i)
{
    RECT box = i.rc;
    box.right -= 8;
    DrawStyledBox(f, i.text, box, S(0x313131, 0, 20, 0, 0x12, 1), FitRule::None);
}

void Ticker(CMainFrame& f, const OwnerDrawItem& i)
{
    DrawStyledBox(f, i.text, i.rc, S(f.m_nTickerSource == 1 ? 0xFFFF : 0xFFFFFF, 0, i.defaultSize, 1, 0x10, 1),
                  FitRule::None);
}

int DriveInfoSize(int route, int zero, int low, int mid, int other)
{
    if (route == 0)
        return zero;
    if (route >= 1 && route <= 3)
        return low;
    if (route >= 4 && route <= 5)
        return mid;
    return other;
}

// The driving-information rows: dark while their companion (five objects on) is shown.
void DriveInfoName(CMainFrame& f, const OwnerDrawItem& i)
{
    const COLORREF colour = g_MugStage.IsObjectVisible(kOwnerDrawMapScene, i.group, i.object + 5) == 1 ? 0 : 0x808080;
    DrawStyledBox(f, i.text, i.rc, S(colour, 0, DriveInfoSize(f.m_nDriveInfoRoute, 24, 22, 18, 21), 0, 0x111, 1),
                  FitRule::None);
}

void DriveInfoValue(CMainFrame& f, const OwnerDrawItem& i)
{
    DrawStyledBox(f, i.text, i.rc, S(0, 0, DriveInfoSize(f.m_nDriveInfoRoute, 24, 22, 20, 20), 0, 0x12, 1),
                  FitRule::None);
}

// ---- The tables ----
//  group, first, last, step, fit, colour rule, style (colour/outline/size/back/flags/font), painter

constexpr OwnerDrawRow kCommonRows[] = {
    {4, 0, 255, 1, FitRule::None, ColourRule::Fixed, {}, &MsgBoxText},
    {5, 0, 255, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0xFFFFFF, 20, 0, 0x111, 1), nullptr},
    {0, 1, 1, 1, FitRule::None, ColourRule::Fixed, S(0x313131, 0x313131, 26, 0, 0x10, 1), nullptr},
    {0, 14, 24, 1, FitRule::None, ColourRule::Fixed, S(0x313131, 0x313131, 21, 0, 0x10, 1), nullptr},
    {0, 3, 6, 1, FitRule::None, ColourRule::ButtonLook, S(0, 0, 23, 0, 0x11, 0), nullptr},
    {0, 9, 13, 1, FitRule::None, ColourRule::Fixed, {}, &AttachedPicture},
    {2, 0, 255, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0xFFFFFF, 24, 0, 0x10, 0), nullptr},
    {3, 11, 11, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 0, 0x11, 1), nullptr},
    {6, 0, 255, 1, FitRule::Fit, ColourRule::Fixed, S(0xFFFFFF, 0x242424, 20, 0, 0x111, 1), nullptr},
};

constexpr OwnerDrawRow kMapRows[] = {
    {0, 22, 22, 1, FitRule::None, ColourRule::Fixed, {}, &TrafficEvents},
    {0, 25, 25, 1, FitRule::None, ColourRule::Fixed, {}, &LeaderLine},
    {0, 27, 27, 1, FitRule::None, ColourRule::Fixed, {}, &TargetDistance},
    {0, 36, 36, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 19, 0, 0x11, 1), nullptr},
    {1, 2, 8, 6, FitRule::None, ColourRule::Fixed, {}, &GuidePane},
    {1, 10, 11, 1, FitRule::Fit, ColourRule::Fixed, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {1, 12, 15, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {1, 24, 56, 8, FitRule::None, ColourRule::Fixed, {}, &NameWithoutBlanks},
    {1, 27, 27, 1, FitRule::Fit64, ColourRule::Fixed, S(0xAAAAAA, 0, 19, 0, 0x10, 1), nullptr},
    {1, 59, 59, 1, FitRule::Fit64, ColourRule::Fixed, S(0xAAAAAA, 0, 22, 0, 0x10, 1), nullptr},
    {1, 35, 51, 8, FitRule::Fit64, ColourRule::Fixed, S(0xAAAAAA, 0, 19, 0, 0x10, 1), nullptr},
    {1, 25, 49, 8, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 20, 0, 0x12, 1), nullptr},
    {1, 26, 50, 8, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 20, 0, 0x12, 1), nullptr},
    {1, 57, 58, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 24, 0, 0x12, 1), nullptr},
    {2, 30, 32, 1, FitRule::Fit, ColourRule::Fixed, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {2, 34, 34, 1, FitRule::Fit, ColourRule::Fixed, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {2, 33, 35, 2, FitRule::None, ColourRule::Fixed, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {2, 52, 80, 4, FitRule::None, ColourRule::ObjectColour, S(0, 0, 19, 0, 0x101, 1), nullptr},
    {2, 53, 81, 4, FitRule::None, ColourRule::ObjectColour, S(0, 0, 17, 0, 0x11, 1), nullptr},
    {2, 9, 18, 3, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 20, 0, 0x11, 1), nullptr},
    {2, 20, 20, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 24, 0, 0x11, 1), nullptr},
    {2, 24, 27, 1, FitRule::Fit64, ColourRule::Fixed, S(0x87E4FF, 0, 20, 0, 0x11, 1), nullptr},
    {2, 28, 28, 1, FitRule::Fit64, ColourRule::Fixed, S(0x87E4FF, 0, 24, 0, 0x11, 1), nullptr},
    {2, 88, 88, 1, FitRule::Fit64, ColourRule::Fixed, S(0, 0, 19, 0, 0x11, 1), nullptr},
    {2, 89, 89, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 16, 0, 0x11, 1), nullptr},
    {3, 5, 26, 7, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 22, 0, 0x11, 1), nullptr},
    {3, 6, 20, 7, FitRule::Fit48, ColourRule::Fixed, S(0x87E4FF, 0, 24, 0, 0x10, 1), nullptr},
    {3, 8, 22, 7, FitRule::Fit48, ColourRule::Fixed, S(0x87E4FF, 0, 24, 0, 0x10, 1), nullptr},
    {3, 27, 29, 2, FitRule::Fit48, ColourRule::Fixed, S(0x87E4FF, 0, 27, 0, 0x10, 1), nullptr},
    {3, 7, 21, 7, FitRule::Fit48, ColourRule::Fixed, S(0xAAAAAA, 0, 18, 0, 0x10, 1), nullptr},
    {3, 28, 28, 1, FitRule::Fit48, ColourRule::Fixed, S(0xAAAAAA, 0, 21, 0, 0x10, 1), nullptr},
    // The scale label: one line at a size at which every level's label ("12.8km" the widest) fits
    // its 56-px face.
    {4, 7, 7, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 14, 0, 0x25, 1), nullptr},
    // The route type's name in black on its light plate (ui/MapMenu.ui, map_btn_label).
    {4, 10, 10, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {4, 11, 11, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 20, 0, 0x111, 1), nullptr},
    {4, 12, 12, 1, FitRule::None, ColourRule::Fixed, {}, &FunctionButton},
    {4, 24, 24, 1, FitRule::None, ColourRule::Fixed, {}, &LaneStrip},
    {4, 39, 39, 1, FitRule::None, ColourRule::Fixed, {}, &OwnHeightLabel},
    {5, 8, 10, 2, FitRule::None, ColourRule::Fixed, S(0xFEFEFF, 0xFEFEFF, 20, 0, 0x10, 1), nullptr},
    {6, 0, 6, 1, FitRule::None, ColourRule::Fixed, S(0, 0x787878, 20, 0, 0x11, 1), nullptr},
    {6, 30, 30, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 0, 0x11, 1), nullptr},
    {7, 3, 3, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0xFFFFFF, kDefaultSize, 0, 0x111, 1), nullptr},
    {7, 4, 4, 1, FitRule::None, ColourRule::Fixed, {}, &RouteTitle},
    {7, 8, 18, 5, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0xFFFFFF, 18, 0, 0x111, 1), nullptr},
    {7, 9, 19, 5, FitRule::None, ColourRule::Fixed, S(0x1BCBE4, 0, 16, 0, 0x111, 1), nullptr},
    {7, 10, 20, 5, FitRule::None, ColourRule::Fixed, S(0, 0, 20, 0, 0x111, 1), nullptr},
    {7, 11, 21, 5, FitRule::None, ColourRule::Fixed, S(0, 0, 20, 0, 0x111, 1), nullptr},
    {7, 23, 25, 1, FitRule::None, ColourRule::PressedDark, S(0, 0, 22, 0, 0x11, 1), nullptr},
    {7, 28, 34, 6, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 0, 0x11, 1), nullptr},
    {7, 36, 38, 1, FitRule::None, ColourRule::Fixed, {}, &FittedSize},
    {8, 0, 255, 1, FitRule::None, ColourRule::Fixed, {}, &RouteChoice},
    {9, 5, 6, 1, FitRule::None, ColourRule::Fixed, {}, &RouteProgress},
    {9, 8, 9, 1, FitRule::None, ColourRule::Fixed, {}, &RouteProgress},
    {10, 8, 8, 1, FitRule::None, ColourRule::Fixed, {}, &SimProgressBar},
    {11, 8, 8, 1, FitRule::None, ColourRule::Fixed, {}, &SideAligned},
    {11, 22, 27, 5, FitRule::None, ColourRule::Fixed, {}, &SideAligned},
    {11, 24, 24, 1, FitRule::Fit48, ColourRule::Fixed, S(0xFFFFFF, 0, 20, 0, 0x11, 1), nullptr},
    {12, 5, 5, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 6, 0x11, 1), nullptr},
    {15, 1, 1, 1, FitRule::None, ColourRule::PressedOnly, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {15, 40, 43, 1, FitRule::None, ColourRule::PressedOnly, S(0, 0, 20, 0, 0x11, 1), nullptr},
    {15, 9, 56, 47, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 0, 0x10, 1), nullptr},
    {15, 11, 21, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 18, 0, 0x11, 1), nullptr},
    {15, 36, 39, 3, FitRule::None, ColourRule::Fixed, S(0, 0, 19, 0, 0x11, 1), nullptr},
    // The favourites: white on their dark keys, black on the light face of the chosen one
    // (ui/MapMenu.ui, qp_favourite).
    {15, 48, 50, 1, FitRule::None, ColourRule::SelectedOnly, S(0, 0, 18, 0, 0x11, 1), nullptr},
    {15, 58, 59, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 0, 0x11, 1), nullptr},
    {16, 5, 5, 1, FitRule::None, ColourRule::Fixed, {}, &KoreaMap},
    {18, 0, 255, 1, FitRule::None, ColourRule::Fixed, {}, &ResultRow},
    {19, 0, 255, 1, FitRule::None, ColourRule::Fixed, {}, &RtmDetail},
    {20, 0, 255, 1, FitRule::None, ColourRule::DisabledGrey, S(0, 0, 22, 0, 0x111, 1), nullptr},
    {21, 1, 1, 1, FitRule::None, ColourRule::Fixed, {}, &InsetRight},
    {21, 5, 5, 1, FitRule::None, ColourRule::Fixed, S(0x313131, 0, 20, 0, 0x11, 1), nullptr},
    {21, 8, 9, 1, FitRule::None, ColourRule::Fixed, S(0x313131, 0, 20, 0, 0x11, 1), nullptr},
    {21, 12, 12, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 20, 0, 0x11, 1), nullptr},
    {21, 13, 15, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 18, 0, 0x11, 1), nullptr},
    {21, 0, 255, 1, FitRule::None, ColourRule::ObjectColour, S(0, 0, kDefaultSize, 0, 0x11, 1), nullptr},
    {22, 1, 1, 1, FitRule::None, ColourRule::Fixed, {}, &OverlayResImage},
    {24, 1, 4, 3, FitRule::None, ColourRule::Fixed, {}, &Ticker},
    {25, 0, 0, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0xFFFFFF, 28, 0, 0, 1), nullptr},
    {25, 1, 2, 1, FitRule::None, ColourRule::Fixed, S(0x313131, 0x313131, 19, 0, 0x10, 1), nullptr},
    {26, 1, 1, 1, FitRule::None, ColourRule::Fixed, {}, &GuideOverlayImage},
    {26, 2, 2, 1, FitRule::None, ColourRule::DisabledOnBlack, S(0, 0, 18, 0, 0x11, 1), nullptr},
    {27, 27, 34, 1, FitRule::None, ColourRule::Fixed, {}, &PhotoItem},
    {27, 3, 3, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0, 24, 0, 0x110, 1), nullptr},
    {27, 4, 10, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 15, 0, 0x10, 1), nullptr},
    {27, 11, 15, 1, FitRule::None, ColourRule::Fixed, {}, &DriveInfoName},
    {27, 16, 20, 1, FitRule::None, ColourRule::Fixed, {}, &DriveInfoValue},
    {27, 21, 21, 1, FitRule::None, ColourRule::Fixed, S(0x6EFDFF, 0, 23, 0, 0x12, 1), nullptr},
    {28, 0, 255, 1, FitRule::None, ColourRule::Fixed, {}, &TwoLines},
    {30, 0, 0, 1, FitRule::None, ColourRule::Fixed, S(0xFFFFFF, 0xFFFFFF, 28, 0, 0, 0), nullptr},
    // The editor's categories lie on light keys: dark in every state.
    {30, 2, 19, 1, FitRule::None, ColourRule::Fixed, S(0, 0, 18, 0, 0x11, 1), nullptr},
};

bool Holds(const OwnerDrawRow& row, int group, int object)
{
    return row.group == group && object >= row.first && object <= row.last && (object - row.first) % row.step == 0;
}

// The colour pair a rule gives for the state; the row's own pair for Fixed.
void ApplyColourRule(ColourRule rule, const OwnerDrawItem& item, TextStyle& style)
{
    const bool pressed = item.state & kStatePressed;
    const bool disabled = item.state & kStateDisabled;
    const bool selected = item.state & kStateSelected;
    COLORREF c = style.color;
    switch (rule) {
    case ColourRule::Fixed:
        return;
    case ColourRule::ObjectColour:
        style.color = item.color;
        return;
    case ColourRule::ButtonLook:
        c = disabled ? 0xAEAEAE : pressed ? 0 : 0xFFFFFF;
        break;
    case ColourRule::PressedDark:
        c = pressed || selected ? 0 : disabled ? 0xAEAEAE : 0xFFFFFF;
        break;
    case ColourRule::PressedOnly:
        c = pressed || selected ? 0 : 0xFFFFFF;
        break;
    case ColourRule::SelectedOnly:
        c = selected ? 0 : 0xFFFFFF;
        break;
    case ColourRule::DisabledGrey:
        c = disabled ? 0xBCBCBC : 0x313131;
        break;
    case ColourRule::DisabledOnBlack:
        c = disabled ? 0xAEAEAE : 0;
        break;
    }
    style.color = c;
    style.outline = c;
}

} // namespace

const OwnerDrawRow* FindOwnerDrawRow(bool common, int group, int object)
{
    const OwnerDrawRow* begin = common ? std::begin(kCommonRows) : std::begin(kMapRows);
    const OwnerDrawRow* end = common ? std::end(kCommonRows) : std::end(kMapRows);
    for (const OwnerDrawRow* row = begin; row != end; ++row)
        if (Holds(*row, group, object))
            return row;
    return nullptr;
}

void DrawStyledBox(CMainFrame& frame, const char16_t* text, const RECT& rc, const TextStyle& style, FitRule fit)
{
    if (!text)
        return;
    const std::size_t units = fit == FitRule::Fit48 ? kPaneUnits : kRowUnits;
    switch (fit) {
    case FitRule::None:
        frame.DrawTextBox(text, rc.left, rc.top, rc.right, rc.bottom, style.color, style.outline, style.size,
                          style.back, style.flags, style.font);
        return;
    case FitRule::Fit:
        frame.DrawTextBoxFit(text, rc.left, rc.top, rc.right, rc.bottom, style.color, style.outline, style.size,
                             style.back, style.flags, style.font);
        return;
    case FitRule::Fit48:
    case FitRule::Fit64: {
        // The working copy holds at most units - 1 characters of the object's text.
        char16_t copy[kRowUnits] = {};
        CMainFrame::CopyBounded(copy, units, text);
        char16_t shortened[CMainFrame::kFitUnits] = {};
        const int r = FitTextInRange(g_Modules.Graphics(), style.size, style.back, rc.left, rc.right, shortened,
                                     std::size(shortened), copy, style.font);
        frame.DrawTextBox(r == 0 ? copy : shortened, rc.left, rc.top, rc.right, rc.bottom, style.color, style.outline,
                          style.size, style.back, style.flags, style.font);
        return;
    }
    }
}

void DrawOwnerDrawText(CMainFrame& frame, const OwnerDrawItem& item, const OwnerDrawRow& row)
{
    TextStyle style = row.style;
    if (style.size == kDefaultSize)
        style.size = item.defaultSize;
    ApplyColourRule(row.colour, item, style);
    DrawStyledBox(frame, item.text, item.rc, style, row.fit);
}

void CMainFrame::OwnerDraw(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                           const char16_t* text, const char16_t* subText, COLORREF textColor, DWORD state)
{
    if (!scene)
        return;
    const OwnerDrawItem item{scene,   group,   object,    RECT{left, top, right, bottom},
                             text,    subText, textColor, state,
                             GetFontSizeForHeight(left, top, right, bottom)};
    const bool common = u16cmp(scene, kOwnerDrawCommonScene) == 0;
    if (common || u16cmp(scene, kOwnerDrawMapScene) == 0) {
        const OwnerDrawRow* row = FindOwnerDrawRow(common, group, object);
        if (!row)
            return;
        if (row->paint)
            row->paint(*this, item);
        else
            DrawOwnerDrawText(*this, item, *row);
        return;
    }
    if (u16cmp(scene, kInitScene) == 0)
        return;
    if (m_pCurMenu)
        m_pCurMenu->DrawListItem(scene, group, object, left, top, right, bottom, text, subText, textColor, state, 0);
}
