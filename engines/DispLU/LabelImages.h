#pragma once
// The pictures of the map's labels: a text's glyph coverage and its halo's (8-bit planes), drawn
// once for a text, size, angle and halo width and kept for the next frames. A road's name comes
// back every frame at the same angle (the angle is the road's, not the view's place), so a frame
// mostly lays kept planes onto the map; the halo is the glyphs' coverage widened by a disc of half
// the halo's width (coverage falling off over the disc's last pixel), which draws like a round-
// joined stroke around the glyphs at a small part of its cost. Bounded: past its capacity the
// pictures are dropped and drawn again as they come.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <cairo.h>

class LabelImages {
public:
    explicit LabelImages(std::size_t capacity = 256);
    ~LabelImages();
    LabelImages(const LabelImages&) = delete;
    LabelImages& operator=(const LabelImages&) = delete;

    // The typeface of every picture; the kept pictures go with the old one.
    void SetFace(cairo_font_face_t* face);
    // Paints utf8 (advance: its width at size) centred at (x, y) rounded to whole pixels, turned by
    // angle (radians), in labelBgr over a halo of haloWidth pixels in haloBgr (theme colours,
    // 0x00BBGGRR). cr draws in pixels (no transformation).
    void Paint(cairo_t* cr, const std::string& utf8, double advance, double x, double y, double angle, double size,
               double haloWidth, std::uint32_t haloBgr, std::uint32_t labelBgr);
    std::size_t Kept() const { return m_images.size(); }

    // The halo's plane from the glyphs' (both w x h, rows of stride bytes): each pixel the most
    // coverage within radius of it, a pixel at distance d from it counting (radius + 1 - d) of its
    // own, at most whole. Exposed for its test.
    static void Widen(const std::uint8_t* glyphs, std::uint8_t* halo, int w, int h, int stride, double radius);

private:
    struct Image {
        cairo_surface_t* glyphs = nullptr; // A8
        cairo_surface_t* halo = nullptr;   // A8
        int originX = 0, originY = 0;      // the label's centre in the planes
        ~Image();
    };
    std::unique_ptr<Image> Make(const std::string& utf8, double advance, double angle, double size, double haloWidth);

    cairo_font_face_t* m_pFace = nullptr;
    std::size_t m_nCapacity;
    std::unordered_map<std::string, std::unique_ptr<Image>> m_images;
    std::string m_key; // scratch
};
