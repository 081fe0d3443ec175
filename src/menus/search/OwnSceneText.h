#pragma once
// The texts a search screen paints over the base painter's items (DrawListItem): only items of the
// screen's own scene that carry a text, and only while there is a frame to draw with; the colour
// follows the item's state (disabled before pressed before normal).

#include "platform/Gdi.h"
#include "platform/Types.h"

bool IsOwnSceneText(const char16_t* scene, const char16_t* ownScene, const char16_t* text);
COLORREF StateTextColour(DWORD state, COLORREF normal, COLORREF pressed, COLORREF disabled);
