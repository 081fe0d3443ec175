#pragma once
// The captions the program writes on `choice` buttons (ui/DESIGN.md): the radii and sort keys of
// the around search and the fuel prices, the keyboards' control row. Their normal face is dark,
// under white; the frames they show while pressed and while chosen are light, under black.

#include "mug/MugFormat.h"
#include "platform/Types.h"

namespace choiceink {

// Whether the item shows its picture's selected frame: selected, marked as selected or checked
// (the stage shows the one frame for the three).
constexpr bool ShowsSelectedFrame(DWORD state)
{
    return (state & (MUG_FLAG_SELECTED | MUG_FLAG_SELECTED_LOOK | MUG_FLAG_CHECKED)) != 0;
}

// White on the dark normal face; black while pressed or showing the light selected frame.
constexpr COLORREF Caption(DWORD state)
{
    return (state & MUG_FLAG_PRESSED) || ShowsSelectedFrame(state) ? COLORREF{0x000000} : COLORREF{0xFFFFFF};
}

} // namespace choiceink
