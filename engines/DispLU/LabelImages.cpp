#include "LabelImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void SetBgr(cairo_t* cr, std::uint32_t bgr)
{
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
}

void Append(std::string& key, double v)
{
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.append(bytes, sizeof v);
}

} // namespace

LabelImages::Image::~Image()
{
    if (glyphs)
        cairo_surface_destroy(glyphs);
    if (halo)
        cairo_surface_destroy(halo);
}

LabelImages::LabelImages(std::size_t capacity) : m_nCapacity(std::max<std::size_t>(capacity, 1)) {}

LabelImages::~LabelImages()
{
    m_images.clear();
    if (m_pFace)
        cairo_font_face_destroy(m_pFace);
}

void LabelImages::SetFace(cairo_font_face_t* face)
{
    m_images.clear();
    if (face)
        cairo_font_face_reference(face);
    if (m_pFace)
        cairo_font_face_destroy(m_pFace);
    m_pFace = face;
}

void LabelImages::Widen(const std::uint8_t* glyphs, std::uint8_t* halo, int w, int h, int stride, double radius)
{
    for (int y = 0; y < h; ++y)
        std::memcpy(halo + y * stride, glyphs + y * stride, static_cast<std::size_t>(w));
    const int reach = static_cast<int>(std::ceil(radius + 1)) - 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const double part = std::min(1.0, radius + 1 - std::hypot(dx, dy));
            if ((dx == 0 && dy == 0) || part <= 0)
                continue;
            const unsigned weight = static_cast<unsigned>(std::lround(part * 256));
            // halo(x, y) = max(halo, glyphs(x + dx, y + dy) * part) where both lie in the planes.
            const int x0 = std::max(0, -dx), x1 = std::min(w, w - dx);
            for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y) {
                const std::uint8_t* from = glyphs + (y + dy) * stride + dx;
                std::uint8_t* to = halo + y * stride;
                for (int x = x0; x < x1; ++x) {
                    const auto v = static_cast<std::uint8_t>((from[x] * weight + 128) >> 8);
                    to[x] = std::max(to[x], v);
                }
            }
        }
    }
}

std::unique_ptr<LabelImages::Image> LabelImages::Make(const std::string& utf8, double advance, double angle,
                                                      double size, double haloWidth)
{
    // The glyphs' ink around the label's centre, before turning: measured on a context of its own.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* measure = cairo_create(probe);
    if (m_pFace)
        cairo_set_font_face(measure, m_pFace);
    cairo_set_font_size(measure, size);
    cairo_text_extents_t ink;
    cairo_text_extents(measure, utf8.c_str(), &ink);
    cairo_destroy(measure);
    cairo_surface_destroy(probe);
    const double startX = -advance / 2, baseline = size * 0.36;
    const double ix0 = startX + ink.x_bearing, iy0 = baseline + ink.y_bearing;
    const double ix1 = ix0 + ink.width, iy1 = iy0 + ink.height;
    const double c = std::cos(angle), s = std::sin(angle);
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const double px : {ix0, ix1})
        for (const double py : {iy0, iy1}) {
            const double x = px * c - py * s, y = px * s + py * c;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // Room for the halo and for the glyphs' rounding to whole pixels.
    const int pad = static_cast<int>(std::ceil(haloWidth / 2)) + 3;
    auto image = std::make_unique<Image>();
    image->originX = static_cast<int>(std::ceil(-left)) + pad;
    image->originY = static_cast<int>(std::ceil(-top)) + pad;
    const int w = image->originX + static_cast<int>(std::ceil(right)) + pad;
    const int h = image->originY + static_cast<int>(std::ceil(bottom)) + pad;
    image->glyphs = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    image->halo = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(image->glyphs);
    if (m_pFace)
        cairo_set_font_face(cr, m_pFace);
    cairo_set_font_size(cr, size);
    cairo_translate(cr, image->originX, image->originY);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, startX, baseline);
    cairo_show_text(cr, utf8.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(image->glyphs);
    cairo_surface_flush(image->halo);
    const int stride = cairo_image_surface_get_stride(image->glyphs);
    Widen(cairo_image_surface_get_data(image->glyphs), cairo_image_surface_get_data(image->halo), w, h, stride,
          haloWidth / 2);
    cairo_surface_mark_dirty(image->halo);
    return image;
}

void LabelImages::Paint(cairo_t* cr, const std::string& utf8, double advance, double x, double y, double angle,
                        double size, double haloWidth, std::uint32_t haloBgr, std::uint32_t labelBgr)
{
    m_key = utf8;
    m_key += '\0';
    Append(m_key, size);
    Append(m_key, angle);
    Append(m_key, haloWidth);
    auto it = m_images.find(m_key);
    if (it == m_images.end()) {
        if (m_images.size() >= m_nCapacity)
            m_images.clear();
        it = m_images.emplace(m_key, Make(utf8, advance, angle, size, haloWidth)).first;
    }
    const Image& image = *it->second;
    const double left = std::lround(x) - image.originX, top = std::lround(y) - image.originY;
    SetBgr(cr, haloBgr);
    cairo_mask_surface(cr, image.halo, left, top);
    SetBgr(cr, labelBgr);
    cairo_mask_surface(cr, image.glyphs, left, top);
}
