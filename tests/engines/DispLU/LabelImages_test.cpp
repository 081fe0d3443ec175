// The map labels' kept pictures: the halo's widening of the glyphs' coverage, the halo against the
// round-joined stroke it stands for, and pictures that stay the same when dropped and drawn again.
#include "LabelImages.h"
#include "CairoFontFace.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

TEST(LabelImages, WideningSpreadsCoverageOverADiscFallingOffAtItsEdge)
{
    struct Case {
        double radius;
        int dx, dy;
        int expected; // what one full pixel in the middle gives at (dx, dy) from it
    };
    const Case kCases[] = {
        {1.5, 0, 0, 255}, {1.5, 1, 0, 255}, {1.5, 1, 1, 255}, {1.5, 2, 0, 128}, {1.5, 2, 1, 68},
        {1.5, 2, 2, 0},   {1.5, 3, 0, 0},   {2.0, 2, 0, 255}, {2.0, 2, 1, 195}, {2.0, 2, 2, 44},
        {2.0, 3, 0, 0},   {2.0, -2, -1, 195},
    };
    constexpr int kSide = 9, kStride = 12;
    for (const Case& c : kCases) {
        std::vector<std::uint8_t> glyphs(kSide * kStride, 0), halo(kSide * kStride, 7);
        glyphs[4 * kStride + 4] = 255;
        LabelImages::Widen(glyphs.data(), halo.data(), kSide, kSide, kStride, c.radius);
        EXPECT_EQ(halo[(4 + c.dy) * kStride + 4 + c.dx], c.expected)
            << "radius " << c.radius << " at " << c.dx << ", " << c.dy;
        EXPECT_EQ(halo[kSide], 7) << "bytes past the row's width stay";
    }
    // A half-covered pixel beside a full one: each output pixel takes the most it is given.
    std::vector<std::uint8_t> glyphs(kSide * kStride, 0), halo(kSide * kStride, 0);
    glyphs[4 * kStride + 3] = 100;
    glyphs[4 * kStride + 5] = 255;
    LabelImages::Widen(glyphs.data(), halo.data(), kSide, kSide, kStride, 1.5);
    EXPECT_EQ(halo[4 * kStride + 4], 255);
    EXPECT_EQ(halo[4 * kStride + 3], 128);
    EXPECT_EQ(halo[4 * kStride + 1], 50);
}

// White labels on black, centred in a surface of w x h.
struct Canvas {
    Canvas(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(surface))
    {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    ~Canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The green channel of (x, y).
    int At(int x, int y)
    {
        cairo_surface_flush(surface);
        const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return row[x * 4 + 1];
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

class LabelImagesDrawn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kLabelFont)) << "the Debian package fonts-nanum";
        m_face = std::make_unique<CairoFontFace>(kLabelFont);
        font = m_face->get();
        ASSERT_NE(font, nullptr);
    }
    double Advance(const char* text, double size)
    {
        Canvas probe(1, 1);
        cairo_set_font_face(probe.cr, font);
        cairo_set_font_size(probe.cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(probe.cr, text, &e);
        return e.x_advance;
    }

    std::unique_ptr<CairoFontFace> m_face;
    cairo_font_face_t* font = nullptr;
};

// The halo covers about what the glyph outlines stroked with round joins and filled cover: few
// levels apart on average, and nearly every pixel inside such a stroke at least half covered.
TEST_F(LabelImagesDrawn, HaloCoversWhatARoundJoinedStrokeOfTheGlyphsCovers)
{
    struct Case {
        const char* text;
        double size, angle, width;
    };
    const Case kCases[] = {
        {"용산로8길", 12, 0, 3}, {"용산로8길", 12, 0.7, 3}, {"한강대로", 13, -1.2, 4}, {"용문동", 16, 0, 4},
    };
    constexpr int kW = 160, kH = 120;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.angle));
        LabelImages labels;
        labels.SetFace(font);
        Canvas mine(kW, kH), stroked(kW, kH);
        const double advance = Advance(c.text, c.size);
        labels.Paint(mine.cr, c.text, advance, kW / 2.0, kH / 2.0, c.angle, c.size, c.width, 0xFFFFFF, 0xFFFFFF);
        cairo_set_font_face(stroked.cr, font);
        cairo_set_font_size(stroked.cr, c.size);
        cairo_translate(stroked.cr, kW / 2.0, kH / 2.0);
        cairo_rotate(stroked.cr, c.angle);
        cairo_move_to(stroked.cr, -advance / 2, c.size * 0.36);
        cairo_text_path(stroked.cr, c.text);
        cairo_set_source_rgb(stroked.cr, 1, 1, 1);
        cairo_set_line_width(stroked.cr, c.width);
        cairo_set_line_join(stroked.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(stroked.cr);
        cairo_fill(stroked.cr);
        long difference = 0, inside = 0, thin = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int a = mine.At(x, y), b = stroked.At(x, y);
                difference += std::abs(a - b);
                if (b == 255) {
                    ++inside;
                    thin += a < 128;
                }
            }
        ASSERT_GT(inside, 100) << "the label was drawn";
        // (The glyphs sit on whole pixels and the halo reaches about half a pixel further than the
        // stroke: measured 30-64 levels per covered pixel, up to 4.5% of it under half covered.)
        EXPECT_LT(static_cast<double>(difference) / inside, 80.0) << "levels apart per covered pixel";
        EXPECT_LE(thin * 100, inside * 6) << "pixels inside the stroke that the halo leaves under half covered";
    }
}

// A label dropped from the kept pictures (past the capacity) comes back the same, and the kept
// pictures never pass the capacity.
TEST_F(LabelImagesDrawn, PicturesDroppedPastTheCapacityComeBackTheSame)
{
    LabelImages labels(4);
    labels.SetFace(font);
    const char* kTexts[] = {"서울역", "시청", "광화문", "종로3가", "을지로입구", "명동", "남대문시장", "서대문"};
    Canvas first(120, 60), again(120, 60);
    labels.Paint(first.cr, kTexts[0], Advance(kTexts[0], 12), 60.4, 30.6, 0.3, 12, 3, 0x202020, 0xFFFFFF);
    Canvas scratch(120, 60);
    for (const char* t : kTexts) {
        labels.Paint(scratch.cr, t, Advance(t, 12), 60, 30, 0.1, 12, 3, 0x202020, 0xFFFFFF);
        EXPECT_LE(labels.Kept(), 4u);
    }
    labels.Paint(again.cr, kTexts[0], Advance(kTexts[0], 12), 60.4, 30.6, 0.3, 12, 3, 0x202020, 0xFFFFFF);
    cairo_surface_flush(first.surface);
    cairo_surface_flush(again.surface);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(first.surface), cairo_image_surface_get_data(again.surface),
                          static_cast<std::size_t>(cairo_image_surface_get_stride(first.surface)) * 60),
              0);
    // Kept: the same label one pixel on is the same picture one pixel on.
    Canvas moved(120, 60);
    labels.Paint(moved.cr, kTexts[0], Advance(kTexts[0], 12), 61.4, 30.6, 0.3, 12, 3, 0x202020, 0xFFFFFF);
    long differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x + 1 < 120; ++x)
            differing += moved.At(x + 1, y) != first.At(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
