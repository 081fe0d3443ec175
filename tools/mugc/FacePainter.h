#pragma once
// Draws the faces of the design's roles (rounded, in the palette's frame colours) and the content
// of any captioned picture: its caption and icon centred in the frame, the caption shrunk step by
// step where it is too wide, never clipped or shortened: a caption that does not fit at the
// smallest size is an error.

#include <string>

#include "Design.h"
#include "GlyphPainter.h"
#include "PictureMaker.h"

class FacePainter {
public:
    // Frame f of a role picture at x0: the face, then its caption and icon.
    static bool DrawFrame(GlyphSurface& s, const PictureSpec& spec, const RoleLook& look, int f, int x0,
                          std::string* error);
    // The caption (may be empty) and the icon (a code point, 0 for none) centred in the box: an icon
    // above its caption where the box is tall enough, else beside it.
    static bool DrawContent(GlyphSurface& s, int x, int y, int w, int h, const std::u16string& caption, char32_t icon,
                            int captionSize, int minCaptionSize, int iconSize, COLORREF colour, std::string* error);
    // The picture's block of text lines (lines=) in frame f at x0, in the colour: the heading
    // larger, the lines below it, the last one set apart; each line centred and shrunk to fit the
    // box's width, never clipped. An error when a line does not fit or the block is too tall.
    static bool DrawLines(GlyphSurface& s, const PictureSpec& spec, int x0, COLORREF colour, std::string* error);
    // The start-up screen: the product's logo, the track of the progress bar and the loading text.
    static bool DrawSplash(GlyphSurface& s, const PictureSpec& spec, std::string* error);
};
