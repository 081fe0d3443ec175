#pragma once
// Draws the flat pictures of the user interface (button faces, icons, digit strips, list parts)
// with the platform's drawing layer and returns them as 24-bit BMP file images, or 8-bit ones with
// a palette of the picture's colours when asked. Pixels of the key colour 0xFF0099 are
// transparent where the toolkit draws keyed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

struct PictureSpec {
    std::string kind;  // face, icon, digits, row, bar, panel, fill, groove, arrow, lane (a lane slot's arrow), car, label, splash, spinner
    int width = 0;     // of one frame
    int height = 0;
    int frames = 1;
    COLORREF color = 0x808080;
    COLORREF border = 0xFFFFFF;
    // A caption per frame (UTF-16), drawn centred in white; frames without one have none. A
    // captioned strip alternates normal and pressed frames.
    std::vector<std::u16string> labels;
    int first = 0;     // arrow: the turn code of frame 0 (frame f shows code first + f)
    int bits = 24;     // 24, or 8: a palette of the picture's own colours (at most 256)
    // A colour per frame (colors=#..,#..): frame f is drawn in colors[f] as it is, without the
    // shades of the frame states; frames past the list take color.
    std::vector<COLORREF> colors;
    // The design's role (ui/DESIGN.md): the face, frame colours, radius and caption sizes come from
    // the palette; empty for a picture drawn in its own colours.
    std::string role;
    std::string icon;        // a Material Design icon by name, drawn with the caption
    std::vector<std::string> frameIcons; // icons=a|b|c: an icon picture's own icon per frame
    std::u16string caption;  // the caption of every frame (labels give frames their own)
    // captions=a|b|c|d: a face's own caption per state frame (normal, pressed, disabled,
    // selected), the frames keeping their states (a toggle reads "OFF" and, selected, "ON"); an
    // empty entry leaves that frame without caption.
    std::vector<std::u16string> frameCaptions;
    // looks=s0,s1,...: a face's state look per frame (0 normal, 1 pressed, 2 disabled, 3 selected),
    // for strips whose frames do not follow the four states in turn; frames past the list take
    // frame % 4 (or, labelled, frame % 2).
    std::vector<int> looks;
    // turns=N: frames 0 to N - 1 show the face's icon turned counter-clockwise by frame x 360 / N
    // degrees (a compass needle by the map's angle); the other frames show it upright.
    int turns = 0;
    bool night = false;      // drawn from the night palette
    // splash: the rectangle of the progress bar the program fills over the picture.
    int trackLeft = 0, trackTop = 0, trackRight = 0, trackBottom = 0;
    // lines=a|b|c: a block of text written on the picture (a notice), the first line its heading
    // and the last set apart; centred in the box linebox=l,t,r,b of each frame (the whole frame
    // when not given), in white.
    std::vector<std::u16string> lines;
    int lineLeft = 0, lineTop = 0, lineRight = 0, lineBottom = 0;
    // A row's disabled frame (`disabled=#RRGGBB`), where it is not the row's colour; -1 none.
    long disabled = -1;
};

class PictureMaker {
public:
    // The BMP file bytes; empty with a message for an unknown kind or a bad size.
    static std::vector<std::uint8_t> Draw(const PictureSpec& spec, std::string* error);
};
