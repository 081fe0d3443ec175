#pragma once
// Text fitting and note boxes drawn through the drawing engine: shortening a text with ".." to fit
// a width, choosing a font size for a row height, and lowering a font size until a text fits.
// UI thread only: they change the engine's text settings.

#include <cstddef>
#include <string>

#include "modules/IGraphics.h"

// The smallest font size FitFontSize goes down to.
inline constexpr int kMinFontSize = 6;

// Sets back colour, font kind and size, then fits text into right - left: 0 when it fits (out
// untouched) or text is null, 1 when the shortened text ("%s..", strictly narrower than the range)
// was written to out (capacity outCap units), -1 when not even ".." fits (out untouched).
int FitTextInRange(IGraphics* g, int fontSize, COLORREF backColor, int left, int right, char16_t* out,
                   std::size_t outCap, const char16_t* text, int fontKind);
// The same for a width, where a shortened text exactly as wide as width fits.
int EllipsizeText(IGraphics* g, int fontSize, COLORREF backColor, int width, char16_t* out, std::size_t outCap,
                  const char16_t* text, int fontKind);
// The ".." rule in the engine's current font and size: the text itself when it is no wider than
// width, else its longest head (blanks and dots at its end dropped) followed by ".." that is; empty when not
// even ".." fits.
std::u16string ShortenWithDots(IGraphics* g, const std::u16string& text, int width);
// Font size for a rectangle's height: <20 13, <26 14, <30 16, <34 18, <36 20, else 22.
int GetFontSizeForHeight(int left, int top, int right, int bottom);
// Lowers *fontSize until text fits the rectangle's width, stopping at kMinFontSize. Returns the
// last width measured.
int FitFontSize(IGraphics* g, const RECT* rect, int* fontSize, const char16_t* text);
// A translucent yellow note box with a dark outline, drawn through the engine.
void DrawNoteBox(IGraphics* g, const RECT* rect);
