#pragma once
// The texts a search screen paints over the base painter's items (DrawListItem): only items of the
// screen's own scene that carry a text, and only while there is a frame to draw with; the look of
// each text comes from the screen's table of looks by group and object, its colour from the item's
// state (disabled before pressed before normal).

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <cstddef>

struct OwnTextLook {
    int group, first, last; // scene group and its objects first..last
    COLORREF normal, pressed, disabled;
    int size;  // font size
    int flags; // alignment flags of CMainFrame::DrawTextBox
};

bool IsOwnSceneText(const char16_t* scene, const char16_t* ownScene, const char16_t* text);
COLORREF StateTextColour(DWORD state, COLORREF normal, COLORREF pressed, COLORREF disabled);
// The first look of the table for the group's object, or null.
const OwnTextLook* FindOwnTextLook(const OwnTextLook* looks, std::size_t count, int group, int object);
// The two text rectangles of an object given two lines (MugStage::SetObjectTwoLineText): the
// object's own, or the upper and lower halves of the drawn rectangle where it has none. False
// without such an object.
bool TwoLineTextRects(const char16_t* scene, int group, int object, const RECT& drawn, RECT* upper, RECT* lower);
// Draws the text in the rectangle in the look's colour for the state, at the given size; a centred
// one on a single line in the middle, made smaller while it does not fit.
void DrawOwnText(const OwnTextLook& look, int size, const char16_t* text, const RECT& rect, DWORD state);
