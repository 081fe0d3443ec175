#pragma once
// The owner-draw dispatcher's rows: for a group and an object range of "MENU_COMMON_CONTROL" or
// "MapMenu", how the object's text is drawn (its colours, size, flags, font kind and whether it
// is shortened first) or which painter draws the object. Rows are looked up in order; the first
// whose group and range hold the object wins.

#include "platform/Types.h"

#include <cstddef>

class CMainFrame;

// What the stage hands the owner-draw callback, with the size that suits the rectangle's height.
struct OwnerDrawItem {
    const char16_t* scene;
    int group;
    int object;
    RECT rc;
    const char16_t* text;
    const char16_t* subText;
    COLORREF color;  // the object's text colour
    DWORD state;     // 0x01 pressed, 0x10 disabled, 0x40 selected
    int defaultSize;
};

inline constexpr DWORD kStatePressed = 0x01;
inline constexpr DWORD kStateDisabled = 0x10;
inline constexpr DWORD kStateSelected = 0x40;

// How the text colour (and the outline with it, where a rule says so) follows the object's state.
enum class ColourRule : BYTE {
    Fixed,           // the row's colours
    ButtonLook,      // 0xAEAEAE disabled, else 0 pressed, else 0xFFFFFF; outline the same
    PressedDark,     // 0 pressed or selected, else 0xAEAEAE disabled, else 0xFFFFFF; outline the same
    PressedOnly,     // 0 pressed or selected, else 0xFFFFFF; outline the same
    SelectedOnly,    // 0 selected, else 0xFFFFFF; outline the same
    DisabledGrey,    // 0xBCBCBC disabled, else 0x313131; outline the same
    DisabledOnBlack, // 0xAEAEAE disabled, else 0; outline the same
    ObjectColour,    // the object's own text colour
};

// Shortening before drawing: none, to the box (".."), or into a working copy of 48 or 64
// characters shortened at the row's size.
enum class FitRule : BYTE { None, Fit, Fit48, Fit64 };

inline constexpr int kDefaultSize = -1; // the size that suits the rectangle's height

struct TextStyle {
    COLORREF color;
    COLORREF outline;
    int size;
    COLORREF back;
    UINT flags;
    int font;
};

using OwnerDrawPainter = void (*)(CMainFrame& frame, const OwnerDrawItem& item);

struct OwnerDrawRow {
    BYTE group;
    BYTE first, last, step; // objects first, first + step, ... up to last
    FitRule fit;
    ColourRule colour;
    TextStyle style;
    OwnerDrawPainter paint; // when set, draws the object instead of the style
};

// The row of an object of "MENU_COMMON_CONTROL" (common) or "MapMenu"; null when no row names it.
const OwnerDrawRow* FindOwnerDrawRow(bool common, int group, int object);
// Draws the item's text by the row's rules.
void DrawOwnerDrawText(CMainFrame& frame, const OwnerDrawItem& item, const OwnerDrawRow& row);
// Draws text by a style, shortened by the fit rule.
void DrawStyledBox(CMainFrame& frame, const char16_t* text, const RECT& rc, const TextStyle& style, FitRule fit);
