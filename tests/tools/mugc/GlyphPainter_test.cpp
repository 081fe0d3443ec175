// The icons and captions mugc draws through FreeType: a known icon lands on its pixels, and the
// design's captions reach their contrast in every frame of both palettes; a face with a caption
// per state frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Design.h"
#include "GlyphPainter.h"
#include "IconSet.h"
#include "PictureMaker.h"
#include "mug/MugFormat.h"

namespace {

// The box of the pixels that differ from the ground colour.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box InkOf(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    Box box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[(y * width + x) * 3] != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

TEST(GlyphPainter, TheStopIconFillsTheMiddleHalfOfItsSize)
{
    // The icon "stop" is the square (6, 6)-(18, 18) of its 24-unit design grid: at 48 px it covers
    // 24 x 24 pixels, drawn here with its top-left ink pixel at (12, 12).
    std::string error;
    const char32_t stop = IconSet::Find("stop", &error);
    ASSERT_NE(stop, 0u) << error;
    InkBox ink;
    ASSERT_TRUE(GlyphPainter::Icons().Measure(std::u32string(1, stop), 48, &ink, &error)) << error;
    EXPECT_EQ(ink.width(), 24);
    EXPECT_EQ(ink.height(), 24);

    std::vector<std::uint8_t> pixels(48 * 48 * 3, 0);
    GlyphSurface surface{pixels.data(), 48 * 3, 48, 48};
    ASSERT_TRUE(GlyphPainter::Icons().Draw(surface, std::u32string(1, stop), 48, 12, 12, RGB(255, 255, 255), &error));
    const Box box = InkOf(pixels, 48, 48);
    EXPECT_EQ(box.left, 12);
    EXPECT_EQ(box.top, 12);
    EXPECT_EQ(box.right, 36);
    EXPECT_EQ(box.bottom, 36);
    // A square of straight edges: full coverage inside, nothing blended at its corners' outside.
    EXPECT_EQ(pixels[(24 * 48 + 24) * 3], 255);
}

TEST(GlyphPainter, UnknownIconsAndMissingGlyphsAreRefused)
{
    std::string error;
    EXPECT_EQ(IconSet::Find("no_such_icon", &error), 0u);
    EXPECT_NE(error.find("no_such_icon"), std::string::npos);
    InkBox ink;
    error.clear();
    // The caption typeface has no glyphs in the icon font's private-use area.
    EXPECT_FALSE(GlyphPainter::Caption().Measure(U"\ue047", 20, &ink, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Design, EveryCaptionReachesTheContrastOfItsFaceInBothPalettes)
{
    static const char* const kFrames[] = {"normal", "pressed", "disabled", "selected"};
    for (bool night : {false, true})
        for (const RoleLook& look : Design::Roles(night))
            for (int f = 0; f < 4; ++f)
                EXPECT_GE(Design::Contrast(look.caption[f], look.face[f]), 4.5)
                    << (night ? "night " : "day ") << look.role << " " << kFrames[f];
}

// A role that shows states tells each of them from its normal face at a glance (a colour
// difference of at least 10), by day and by night: a pressed, disabled or chosen button never looks
// like a plain one (the night option keys' pressed and disabled faces were 4 apart). Roles of one
// face in every frame (pages, grounds, texts) show no states.
TEST(Design, EveryStateFaceIsToldApartFromTheNormalFace)
{
    static const char* const kFrames[] = {"normal", "pressed", "disabled", "selected"};
    EXPECT_NEAR(Design::Difference(RGB(0, 0, 0), RGB(255, 255, 255)), 100.0, 0.01);
    EXPECT_NEAR(Design::Difference(RGB(0x9A, 0xA6, 0xB2), RGB(0x98, 0x9F, 0xA6)), 4.0, 0.1);
    for (bool night : {false, true})
        for (const RoleLook& look : Design::Roles(night)) {
            if (look.face[1] == look.face[0] && look.face[2] == look.face[0] && look.face[3] == look.face[0])
                continue;
            for (int f = 1; f < 4; ++f)
                EXPECT_GE(Design::Difference(look.face[f], look.face[0]), 10.0)
                    << (night ? "night " : "day ") << look.role << " " << kFrames[f];
        }
}

// The texts the program writes itself on a role's faces, in the colour it gives each frame's state
// (normal, pressed, disabled, selected): the dark grey on the light keys and cells (the theme
// search's featured themes, the route summary's cells) and on the option page, the option keys'
// and labels' light greys while disabled, the choice buttons' state colours (white, black
// while pressed or chosen, grey while disabled), those of the keys that lighten while pressed, the
// telephone field's prompt grey and the detail pages' green. Each reads at 4.5:1 on its frame, by
// day and by night.
TEST(Design, TheProgramsOwnTextsReadOnEveryFrameOfTheirRoles)
{
    static const char* const kFrames[] = {"normal", "pressed", "disabled", "selected"};
    const COLORREF grey = RGB(0x31, 0x31, 0x31), white = RGB(0xFF, 0xFF, 0xFF), black = RGB(0, 0, 0),
                   greyed = RGB(0xAE, 0xAE, 0xAE);
    struct Case {
        const char* role;
        COLORREF text[4];
    };
    const Case kCases[] = {
        {"key", {grey, grey, grey, grey}},
        {"keycell", {grey, grey, grey, grey}},
        {"page", {grey, grey, grey, grey}},
        // The option pages' keys: the light greys of a disabled item on the dark disabled face.
        {"greykey", {grey, grey, RGB(0x92, 0x92, 0x92), grey}},
        {"greykey", {grey, grey, RGB(0xDB, 0xDB, 0xDB), grey}},
        {"greykey", {grey, grey, greyed, grey}},
        {"optlabel", {grey, grey, RGB(0x92, 0x92, 0x92), grey}},
        {"optlabel", {grey, grey, RGB(0xDB, 0xDB, 0xDB), grey}},
        {"choice", {white, black, greyed, black}},
        // The theme panel's area name: white, grey while disabled.
        {"cell", {white, white, greyed, white}},
        // The route summary's departure time: dark grey, black while pressed, grey while disabled.
        {"greycell", {grey, black, greyed, grey}},
        // The telephone field: the number in dark grey, the prompt in a mid grey, in every state.
        {"telfield", {grey, grey, grey, grey}},
        {"telfield", {RGB(0x50, 0x50, 0x50), RGB(0x50, 0x50, 0x50), RGB(0x50, 0x50, 0x50), RGB(0x50, 0x50, 0x50)}},
        // The detail pages: the dark grey and the fuel station name's green.
        {"sheet", {grey, grey, grey, grey}},
        {"sheet", {RGB(0x38, 0x5D, 0x2E), RGB(0x38, 0x5D, 0x2E), RGB(0x38, 0x5D, 0x2E), RGB(0x38, 0x5D, 0x2E)}},
        // Dark keys light while pressed: white (the unified search's scope key a pale blue), black
        // while pressed, grey while disabled.
        {"lightpress", {white, black, greyed, white}},
        {"lightpress", {RGB(0xCC, 0xE8, 0xF4), black, greyed, RGB(0xCC, 0xE8, 0xF4)}},
    };
    for (bool night : {false, true})
        for (const Case& c : kCases) {
            const RoleLook* look = Design::Find(c.role, night);
            if (!look) {
                ADD_FAILURE() << "no role " << c.role;
                continue;
            }
            for (int f = 0; f < 4; ++f)
                EXPECT_GE(Design::Contrast(c.text[f], look->face[f]), 4.5)
                    << (night ? "night " : "day ") << c.role << " " << kFrames[f];
        }
}

TEST(Design, ContrastFollowsTheWcagFormula)
{
    EXPECT_NEAR(Design::Contrast(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(Design::Contrast(RGB(255, 255, 255), RGB(255, 255, 255)), 1.0, 1e-9);
    // #767676 on white is the grey that just passes 4.5:1.
    EXPECT_NEAR(Design::Contrast(RGB(0x76, 0x76, 0x76), RGB(255, 255, 255)), 4.54, 0.01);
}

TEST(Design, BothPalettesNameTheSameRoles)
{
    ASSERT_EQ(Design::Roles(false).size(), Design::Roles(true).size());
    for (const RoleLook& day : Design::Roles(false))
        EXPECT_NE(Design::Find(day.role, true), nullptr) << day.role;
}

// A face with a caption per state frame (a toggle): the normal frame reads "OFF", the disabled one
// nothing, the selected one "ON"; each caption's ink lies centred in its own frame.
TEST(PictureMaker, CaptionsPerStateFrameKeepTheFramesStates)
{
    PictureSpec spec;
    spec.kind = "face";
    spec.width = 90;
    spec.height = 48;
    spec.frames = 4;
    spec.role = "key";
    spec.frameCaptions = {u"OFF", u"OFF", u"", u"ON"};
    std::string error;
    const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
    ASSERT_FALSE(bmp.empty()) << error;
    // A 24-bit bottom-up BMP of the four frames side by side.
    const std::uint32_t offset = bmp[10] | bmp[11] << 8 | bmp[12] << 16, width = 4 * 90;
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const RoleLook* look = Design::Find("key", false);
    ASSERT_NE(look, nullptr);
    int widths[4] = {};
    for (int f = 0; f < 4; ++f) {
        Box ink;
        for (int y = 6; y < 42; ++y)
            for (int x = 6; x < 84; ++x) {
                const std::uint8_t* p = &bmp[offset + (47 - y) * stride + (f * 90 + x) * 3];
                if (Design::Contrast(RGB(p[2], p[1], p[0]), look->face[f]) >= 3.0) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x + 1);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
            }
        if (f == 2) {
            EXPECT_EQ(ink.right, -1) << "no caption on the disabled frame";
            continue;
        }
        ASSERT_GT(ink.right, 0) << "frame " << f;
        EXPECT_NEAR(ink.left + ink.right, 90, 3) << "centred across, frame " << f;
        EXPECT_NEAR(ink.top + ink.bottom, 48, 3) << "centred down, frame " << f;
        widths[f] = ink.right - ink.left;
    }
    EXPECT_EQ(widths[0], widths[1]) << "the pressed frame reads as the normal one";
    EXPECT_GT(widths[0], widths[3] + 4) << "\"OFF\" is wider than \"ON\"";
}

// A light list row (the program writes dark text on it) is drawn dimmer at night, with the text's
// dark grey still at the design's contrast; a dark row keeps its colour.
TEST(PictureMaker, LightRowsAreDimmedAtNightAndDarkOnesKept)
{
    const auto face = [](COLORREF color, bool night) {
        PictureSpec spec;
        spec.kind = "row";
        spec.width = 40;
        spec.height = 20;
        spec.color = color;
        spec.border = color;
        spec.night = night;
        std::string error;
        const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
        EXPECT_FALSE(bmp.empty()) << error;
        if (bmp.empty())
            return COLORREF{0};
        const std::uint32_t offset = bmp[10] | bmp[11] << 8 | bmp[12] << 16;
        const std::uint8_t* p = &bmp[offset + 10 * ((40 * 3 + 3) & ~3u) + 20 * 3];
        return RGB(p[2], p[1], p[0]);
    };
    const COLORREF light = RGB(0xEE, 0xF2, 0xF6), dark = RGB(0x24, 0x36, 0x4A);
    EXPECT_EQ(face(light, false), light);
    const COLORREF night = face(light, true);
    EXPECT_LT(GetRValue(night) + GetGValue(night) + GetBValue(night), 0xEE + 0xF2 + 0xF6 - 150) << "dimmer";
    EXPECT_GE(Design::Contrast(night, RGB(0x31, 0x31, 0x31)), 4.5) << "the program's dark grey text";
    EXPECT_EQ(face(dark, true), dark);
}

// The pixel (x, y) of frame f of a 24-bit bottom-up BMP of frames of w x h side by side.
COLORREF PixelOf(const std::vector<std::uint8_t>& bmp, int frames, int w, int h, int f, int x, int y)
{
    const std::uint32_t offset = bmp[10] | bmp[11] << 8 | bmp[12] << 16;
    const std::uint32_t stride = (static_cast<std::uint32_t>(frames * w) * 3 + 3) & ~3u;
    const std::uint8_t* p = &bmp[offset + (h - 1 - y) * stride + (f * w + x) * 3];
    return RGB(p[2], p[1], p[0]);
}

// A list row's state frames, by day and by night: pressed a little darker, disabled as normal (the
// program greys its own text), selected (the focused row) tinted towards the selection green and
// ringed in it; the program's dark grey text readable on every face.
TEST(PictureMaker, ListRowsShowTheirPressedAndSelectedFrames)
{
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        PictureSpec spec;
        spec.kind = "row";
        spec.width = 60;
        spec.height = 40;
        spec.frames = 4;
        spec.color = RGB(0xEE, 0xF2, 0xF6);
        spec.border = RGB(0xB4, 0xC0, 0xCD);
        spec.night = night;
        std::string error;
        const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
        ASSERT_FALSE(bmp.empty()) << error;
        const auto face = [&](int f) { return PixelOf(bmp, 4, 60, 40, f, 30, 20); };
        const auto distance = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b));
        };
        EXPECT_EQ(face(2), face(0)) << "disabled as normal";
        EXPECT_LT(GetGValue(face(1)), GetGValue(face(0))) << "pressed darker";
        EXPECT_GE(distance(face(1), face(0)), 30);
        EXPECT_GE(distance(face(3), face(0)), 60) << "the selected row stands out";
        EXPECT_GT(GetGValue(face(3)), GetRValue(face(3))) << "towards the green";
        const RoleLook* look = Design::Find("row", night);
        ASSERT_NE(look, nullptr);
        for (int x : {0, 1, 2, 59})
            EXPECT_EQ(PixelOf(bmp, 4, 60, 40, 3, x, 20), look->face[3]) << "the ring at " << x;
        EXPECT_EQ(PixelOf(bmp, 4, 60, 40, 3, 30, 1), look->face[3]) << "the ring along the top";
        EXPECT_NE(PixelOf(bmp, 4, 60, 40, 0, 1, 20), look->face[3]) << "no ring unselected";
        for (int f = 0; f < 4; ++f)
            EXPECT_GE(Design::Contrast(face(f), RGB(0x31, 0x31, 0x31)), 4.5) << "frame " << f;
    }
}

// A mark with one icon per frame: each frame a disc of the border colour, keyed outside it, with
// its own icon in its own colour; the icons differ from frame to frame.
TEST(PictureMaker, MarksDrawTheirFramesIconOnADisc)
{
    PictureSpec spec;
    spec.kind = "icon";
    spec.width = 40;
    spec.height = 40;
    spec.frames = 2;
    spec.border = RGB(255, 255, 255);
    spec.colors = {RGB(0xD0, 0x30, 0x20), RGB(0x20, 0x60, 0xC0)};
    spec.frameIcons = {"stop", "info"};
    std::string error;
    const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
    ASSERT_FALSE(bmp.empty()) << error;
    const COLORREF key = 0xFF0099; // the key colour, as mugc writes it
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(PixelOf(bmp, 2, 40, 40, f, 0, 0), key) << "keyed outside the disc, frame " << f;
        EXPECT_EQ(PixelOf(bmp, 2, 40, 40, f, 20, 2), spec.border) << "the disc's top, frame " << f;
        long inColour = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                inColour += PixelOf(bmp, 2, 40, 40, f, x, y) == spec.colors[f];
        EXPECT_GT(inColour, 100) << "the icon in the frame's colour, frame " << f;
    }
    // "stop" is a square: its middle is filled; "info" is a disc with an "i" cut out of its middle.
    EXPECT_EQ(PixelOf(bmp, 2, 40, 40, 0, 20, 20), spec.colors[0]);
    EXPECT_NE(PixelOf(bmp, 2, 40, 40, 1, 20, 22), spec.colors[1]);

    spec.frameIcons = {"stop", "no_such_icon"};
    EXPECT_TRUE(PictureMaker::Draw(spec, &error).empty());
    EXPECT_NE(error.find("no_such_icon"), std::string::npos);
}

// The turning mark: one lead dot in the colour per frame, running clockwise from the top.
TEST(PictureMaker, TheSpinnersLeadDotRunsClockwise)
{
    PictureSpec spec;
    spec.kind = "spinner";
    spec.width = 48;
    spec.height = 48;
    spec.frames = 8;
    spec.color = RGB(255, 255, 255);
    spec.border = RGB(0x4A, 0x60, 0x78);
    std::string error;
    const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
    ASSERT_FALSE(bmp.empty()) << error;
    // The dots' centres: top, top right, right, ... on the ring.
    const int centres[8][2] = {{24, 5}, {37, 10}, {43, 24}, {37, 37}, {24, 43}, {10, 37}, {5, 24}, {10, 10}};
    for (int f = 0; f < 8; ++f)
        for (int k = 0; k < 8; ++k) {
            const COLORREF c = PixelOf(bmp, 8, 48, 48, f, centres[k][0], centres[k][1]);
            const int behind = (f - k + 8) % 8;
            if (behind == 0) {
                EXPECT_EQ(c, spec.color) << "the lead dot " << k << " of frame " << f;
            } else if (behind > 2) {
                EXPECT_EQ(c, spec.border) << "dot " << k << " of frame " << f;
            }
        }
}

// A notice's lines (lines=) lie inside their box, white on the picture, centred across it; a block
// taller than its box, or a line too wide for it at the smallest size, is refused.
TEST(PictureMaker, NoticeLinesLieCentredInTheirBoxOrAreRefused)
{
    PictureSpec spec;
    spec.kind = "panel";
    spec.width = 400;
    spec.height = 300;
    spec.color = RGB(0x1E, 0x30, 0x48);
    spec.border = RGB(0xC8, 0xD0, 0xD8);
    spec.lines = {u"안전 운전 안내", u"운전 중에는 조작하지 마십시오.", u"화면을 누르면 닫힙니다."};
    spec.lineLeft = 0, spec.lineTop = 40, spec.lineRight = 200, spec.lineBottom = 300;
    std::string error;
    const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
    ASSERT_FALSE(bmp.empty()) << error;
    const std::uint32_t offset = bmp[10] | bmp[11] << 8 | bmp[12] << 16, stride = (400 * 3 + 3) & ~3u;
    Box white;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const std::uint8_t* p = &bmp[offset + (299 - y) * stride + x * 3];
            if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF) {
                white.left = std::min(white.left, x);
                white.right = std::max(white.right, x + 1);
                white.top = std::min(white.top, y);
                white.bottom = std::max(white.bottom, y + 1);
            }
        }
    ASSERT_GT(white.right, 0) << "no words";
    EXPECT_GE(white.left, 3);
    EXPECT_LE(white.right, 197) << "inside the box's width";
    EXPECT_NEAR(white.left + white.right, 200, 6) << "centred across the box";
    EXPECT_GT(white.top, 40);
    EXPECT_NEAR(white.top + white.bottom, 340, 30) << "centred down the box";

    const struct {
        int right, bottom;
        std::vector<std::u16string> lines;
    } kRefused[] = {
        {200, 140, spec.lines},                                        // three rows in 100 px
        {60, 300, {u"안전 운전 안내", u"운전 중에는 조작하지 마십시오."}}, // too wide at 13 px
    };
    for (const auto& c : kRefused) {
        PictureSpec bad = spec;
        bad.lineRight = c.right, bad.lineBottom = c.bottom, bad.lines = c.lines;
        error.clear();
        EXPECT_TRUE(PictureMaker::Draw(bad, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

namespace {

// A face's frames by their options: turns= turns the icon counter-clockwise by a step a frame (a
// compass needle: frame 2 of 8 points left, frame 4 down), upright past the turned frames; looks=
// gives each frame its state's face (here the last frame pressed, every other normal).
TEST(PictureMaker, TurnedIconsAndFrameLooks)
{
    PictureSpec spec;
    spec.kind = "face";
    spec.width = 56;
    spec.height = 48;
    spec.frames = 9;
    spec.role = "map";
    spec.icon = "north";
    spec.turns = 8;
    spec.looks = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    std::string error;
    const std::vector<std::uint8_t> bmp = PictureMaker::Draw(spec, &error);
    ASSERT_FALSE(bmp.empty()) << error;
    const RoleLook* look = Design::Find("map", false);
    ASSERT_NE(look, nullptr);
    // The icon's ink (near its white) in each half of the frame: the arrow's head outweighs its tail.
    struct Halves {
        int top = 0, bottom = 0, left = 0, right = 0;
    };
    const auto halves = [&](int f) {
        Halves h;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 56; ++x)
                if (Design::Contrast(PixelOf(bmp, 9, 56, 48, f, x, y), look->face[0]) > 8.0) {
                    (y < 24 ? h.top : h.bottom) += 1;
                    (x < 28 ? h.left : h.right) += 1;
                }
        return h;
    };
    const Halves up = halves(0), left = halves(2), down = halves(4), upright = halves(8);
    EXPECT_GT(up.top, up.bottom + 20);
    EXPECT_GT(left.left, left.right + 20);
    EXPECT_GT(down.bottom, down.top + 20);
    EXPECT_NEAR(upright.top, up.top, 2);
    EXPECT_NEAR(upright.bottom, up.bottom, 2);
    // The faces: frame 7 normal (it would be selected by frame % 4), frame 8 pressed.
    EXPECT_EQ(PixelOf(bmp, 9, 56, 48, 7, 5, 1), look->face[0]);
    EXPECT_EQ(PixelOf(bmp, 9, 56, 48, 8, 5, 1), look->face[1]);
}

} // namespace
