#pragma once
// Fitting a text to the box it is drawn into. Every text the program draws into an object's
// rectangle at run time (scene texts, list rows, owner-drawn texts, message boxes) is laid out here
// from the font's line height (its ascent and descent) and the box: a line stands whole inside the
// box's height, each line inside its width. A text too large is drawn smaller, down to a floor the
// caller gives, and what still does not fit is shortened with ".." (the text utilities' rule,
// EllipsizeText); nothing is cut at an edge. Lines break between words, and a word wider than a
// line between its characters, nothing lost. UI thread only: it changes the engine's text state.

#include "modules/IGraphics.h"

#include <string>
#include <vector>

namespace textfit {

// No text is drawn smaller than this to fit its width (it is shortened instead); only a box too
// low for it lowers the size further.
inline constexpr int kSmallestLegible = 14;
// The smallest size a box's height can force.
inline constexpr int kSmallestSize = 6;

struct Layout {
    int size = 0;                       // the font size the text is drawn at
    int lineHeight = 0;                 // the font's ascent and descent at that size
    std::vector<std::u16string> lines;  // the lines as drawn, top to bottom
    bool shortened = false;             // the text was shortened with ".."
};

// The floor a text drawn at size shrinks to for its width: a few steps, not below
// kSmallestLegible (nor above the size itself); a text of one word (a key's or a button's caption)
// down to kSmallestLegible, since a word shortened with ".." no longer reads as itself.
int ShrinkFloor(int size);
int ShrinkFloor(const char16_t* text, int size);
// The text is one word (no blank, no line break): a caption, which is drawn smaller rather than
// shortened, whatever the caller's rule.
bool OneWord(const char16_t* text);

// Lines of text for the width: at each "\n"; with wrap, also between words where a line would be
// wider, and between the characters of a word wider than the width. A blank at a break is dropped.
std::vector<std::u16string> BreakLines(IGraphics* g, const std::u16string& text, int width, bool wrap);

// The layout of text in box with DrawText format flags (DT_SINGLELINE one line, DT_WORDBREAK
// wrapped lines) in font kind font at size at most, shrunk for the width no lower than smallest.
// Sizes are tried from size down; the first at which every line fits the box whole is taken.
// When none does, the largest size whose lines fit the height (never above smallest, unless the
// height forces less) is taken, and the last line that fits is shortened with "..". Leaves the
// engine at the font and the size of the layout.
Layout Fit(IGraphics* g, const char16_t* text, const RECT& box, UINT format, int size, int smallest, int font);

// Fits text to the box (as Fit) and draws it there through the engine, whose text colours and
// back colour the caller set. DT_VCENTER centres the lines in the box's height, wrapped or not. Leaves the font and the size drawn at set. Returns the size drawn
// at (0 when nothing was drawn).
int DrawInBox(IGraphics* g, const char16_t* text, const RECT& box, UINT format, int size, int smallest, int font);

// The largest size from largest down to smallest (both included) at which the text in font 0
// measures no more than width; smallest when none does or no graphics engine is loaded.
int FittingSize(const char16_t* text, int width, int largest, int smallest);

} // namespace textfit
