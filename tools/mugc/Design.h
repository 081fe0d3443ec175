#pragma once
// The look of the user interface, as ui/DESIGN.md describes it: a palette for the day and one for
// the night, and for each role a picture can take (large menu entry, device button, map button,
// popup button, list row, tab, title bar, panel, option key, choice button, text, a dark key that
// lightens while pressed) the colours of its four frames (normal, pressed, disabled, selected), its
// corner radius and the largest sizes of its caption and icon. mugc draws every picture that names
// a role from here.

#include <string>
#include <vector>

#include "platform/Types.h"

struct RoleLook {
    const char* role;
    COLORREF face[4];    // normal, pressed, disabled, selected
    COLORREF caption[4]; // caption and icon colour of each frame
    COLORREF border;     // a one-pixel outline; kNoBorder for none
    int radius;          // corner radius in pixels
    int captionSize;     // the caption's pixel size; smaller only where the text needs it
    int iconSize;        // the icon's pixel size (em square)
    bool screenDoor;     // one pixel in four keyed: the map shows through the face
};

class Design {
public:
    static constexpr COLORREF kNoBorder = 0xFF0099; // the key colour: no outline drawn
    // The smallest caption size mugc shrinks to before it refuses a caption that does not fit.
    static constexpr int kMinCaptionSize = 13;
    // The roles of one palette; null for an unknown role.
    static const RoleLook* Find(const std::string& role, bool night);
    static const std::vector<RoleLook>& Roles(bool night);
    // The contrast ratio of two colours by the WCAG 2 formula (1 to 21).
    static double Contrast(COLORREF a, COLORREF b);
    // The CIE76 colour difference of two colours (sRGB, D65): 2.3 is the least an eye notices, 10
    // and more tell two faces apart at a glance.
    static double Difference(COLORREF a, COLORREF b);
};
