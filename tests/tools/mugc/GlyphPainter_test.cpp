// The icons and captions mugc draws through FreeType: a known icon lands on its pixels, and the
// design's captions reach their contrast in every frame of both palettes.
#include <gtest/gtest.h>

#include <vector>

#include "Design.h"
#include "GlyphPainter.h"
#include "IconSet.h"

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

} // namespace
