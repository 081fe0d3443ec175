#include "FacePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "IconSet.h"

namespace {

constexpr COLORREF kKey = 0xFF0099;

void Put(GlyphSurface& s, int x, int y, COLORREF c)
{
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return;
    std::uint8_t* p = s.bits + y * s.stride + x * 3;
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

COLORREF Get(const GlyphSurface& s, int x, int y)
{
    const std::uint8_t* p = s.bits + y * s.stride + x * 3;
    return RGB(p[2], p[1], p[0]);
}

// Whether (px, py) lies inside the rounded rectangle (l, t, r, b) with corner radius rad.
bool Inside(int px, int py, int l, int t, int r, int b, int rad)
{
    if (px < l || px >= r || py < t || py >= b)
        return false;
    const int cx = px < l + rad ? l + rad : px >= r - rad ? r - rad - 1 : px;
    const int cy = py < t + rad ? t + rad : py >= b - rad ? b - rad - 1 : py;
    const int dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= rad * rad;
}

void RoundedFill(GlyphSurface& s, int l, int t, int r, int b, int rad, COLORREF fill, COLORREF border)
{
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) {
            if (!Inside(x, y, l, t, r, b, rad))
                continue;
            const bool edge = border != Design::kNoBorder && !Inside(x, y, l + 1, t + 1, r - 1, b - 1, std::max(0, rad - 1));
            Put(s, x, y, edge ? border : fill);
        }
}

// The w x h pixels of the frame at x0, row by row (3 bytes a pixel).
std::vector<std::uint8_t> CopyFrame(const GlyphSurface& s, int x0, int w, int h)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        std::copy_n(s.bits + y * s.stride + x0 * 3, w * 3, out.begin() + static_cast<std::ptrdiff_t>(y) * w * 3);
    return out;
}

// Turns what was drawn over the bare frame `ground` counter-clockwise by `angle` (radians) about
// the frame's centre: each pixel takes the ground plus what the content added at the point it
// comes from (bilinear), so the content's soft edges stay soft.
void Turn(GlyphSurface& s, int x0, int w, int h, const std::vector<std::uint8_t>& ground, double angle)
{
    const std::vector<std::uint8_t> drawn = CopyFrame(s, x0, w, h);
    const double c = std::cos(angle), sn = std::sin(angle);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    auto added = [&](int x, int y, int k) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0;
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3 + k;
        return static_cast<int>(drawn[i]) - static_cast<int>(ground[i]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double sx = cx + dx * c - dy * sn, sy = cy + dx * sn + dy * c;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            const double fx = sx - ix, fy = sy - iy;
            std::uint8_t* p = s.bits + y * s.stride + (x0 + x) * 3;
            for (int k = 0; k < 3; ++k) {
                const double a = added(ix, iy, k) * (1 - fx) * (1 - fy) + added(ix + 1, iy, k) * fx * (1 - fy) +
                                 added(ix, iy + 1, k) * (1 - fx) * fy + added(ix + 1, iy + 1, k) * fx * fy;
                const double v = ground[(static_cast<std::size_t>(y) * w + x) * 3 + k] + a;
                p[k] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
}

std::u32string Wide(const std::u16string& text) { return std::u32string(text.begin(), text.end()); }

} // namespace

bool FacePainter::DrawContent(GlyphSurface& s, int x, int y, int w, int h, const std::u16string& caption, char32_t icon,
                              int captionSize, int minCaptionSize, int iconSize, COLORREF colour, std::string* error)
{
    const int pad = std::max(3, std::min(w, h) / 10);
    const std::u32string text = Wide(caption);
    GlyphPainter& font = GlyphPainter::Caption();
    GlyphPainter& icons = GlyphPainter::Icons();
    const std::u32string glyph = icon ? std::u32string(1, icon) : std::u32string();
    // The caption's size: the design's, lowered until it fits the width left beside or below the icon.
    InkBox textInk, iconInk;
    int size = captionSize;
    auto fits = [&](int iconPx, bool beside) {
        const int room = w - 2 * pad - (beside && iconPx ? iconPx + pad : 0);
        return textInk.width() <= room && textInk.height() <= h - 2 * pad;
    };
    int iconPx = icon ? std::min(iconSize, std::min(w, h) - 2 * pad) : 0;
    bool stacked = false;
    if (!text.empty()) {
        for (;; --size) {
            if (size < minCaptionSize) {
                if (error)
                    *error = "the caption does not fit its " + std::to_string(w) + "x" + std::to_string(h) + " frame";
                return false;
            }
            if (!font.Measure(text, size, &textInk, error))
                return false;
            if (icon) {
                // Stacked when the icon and the caption fit one above the other at a useful icon size.
                const int stackIcon = std::min(iconSize, h - 3 * pad - textInk.height());
                if (stackIcon >= std::min(iconSize, 24) && fits(0, false)) {
                    iconPx = stackIcon;
                    stacked = true;
                    break;
                }
                iconPx = std::min(iconSize, h - 2 * pad);
                if (fits(iconPx, true))
                    break;
            } else if (fits(0, false)) {
                break;
            }
        }
    }
    if (icon && !icons.Measure(glyph, iconPx, &iconInk, error))
        return false;
    const int cx = x + w / 2, cy = y + h / 2;
    if (icon && text.empty())
        return icons.Draw(s, glyph, iconPx, cx - iconInk.width() / 2, cy - iconInk.height() / 2, colour, error);
    if (!icon)
        return font.Draw(s, text, size, cx - textInk.width() / 2, cy - (textInk.height() + 1) / 2, colour, error);
    if (stacked) {
        const int total = iconInk.height() + pad + textInk.height();
        const int top = cy - total / 2;
        return icons.Draw(s, glyph, iconPx, cx - iconInk.width() / 2, top, colour, error) &&
               font.Draw(s, text, size, cx - textInk.width() / 2, top + iconInk.height() + pad, colour, error);
    }
    const int total = iconInk.width() + pad + textInk.width();
    const int left = cx - total / 2;
    return icons.Draw(s, glyph, iconPx, left, cy - iconInk.height() / 2, colour, error) &&
           font.Draw(s, text, size, left + iconInk.width() + pad, cy - (textInk.height() + 1) / 2, colour, error);
}

bool FacePainter::DrawFrame(GlyphSurface& s, const PictureSpec& spec, const RoleLook& look, int f, int x0,
                            std::string* error)
{
    const int w = spec.width, h = spec.height;
    // A captioned strip (labels) alternates normal and pressed frames; otherwise the frames are
    // normal, pressed, disabled and selected.
    const int state = f < static_cast<int>(spec.looks.size()) ? spec.looks[f] : !spec.labels.empty() ? f % 2 : f % 4;
    const COLORREF face = look.face[state];
    RoundedFill(s, x0, 0, x0 + w, h, std::min(look.radius, std::min(w, h) / 2), face, look.border);
    if (state == 3 && look.border != Design::kNoBorder)
        RoundedFill(s, x0 + 3, 3, x0 + w - 3, h - 3, std::max(0, std::min(look.radius, std::min(w, h) / 2) - 3), face,
                    look.caption[3]);
    std::u16string caption = spec.caption;
    if (f < static_cast<int>(spec.labels.size()))
        caption = spec.labels[f];
    else if (f < static_cast<int>(spec.frameCaptions.size()))
        caption = spec.frameCaptions[f];
    // icons=a|b|c gives a frame its own icon (a check box ticked in its selected frame).
    const std::string& iconName = f < static_cast<int>(spec.frameIcons.size()) ? spec.frameIcons[f] : spec.icon;
    char32_t icon = 0;
    if (!iconName.empty() && (icon = IconSet::Find(iconName, error)) == 0)
        return false;
    const bool turned = f < spec.turns && icon;
    std::vector<std::uint8_t> ground;
    if (turned)
        ground = CopyFrame(s, x0, w, h);
    if ((!caption.empty() || icon) &&
        !DrawContent(s, x0, 0, w, h, caption, icon, look.captionSize, Design::kMinCaptionSize, look.iconSize,
                     look.caption[state], error))
        return false;
    if (turned)
        Turn(s, x0, w, h, ground, f * 6.283185307179586 / spec.turns);
    if (look.screenDoor)
        // One pixel in four of the bare face keyed: the map shows through, the content stays solid.
        for (int y = 0; y < h; y += 2)
            for (int x = x0 + (y / 2) % 2; x < x0 + w; x += 2)
                if (Get(s, x, y) == face)
                    Put(s, x, y, kKey);
    return true;
}

bool FacePainter::DrawSplash(GlyphSurface& s, const PictureSpec& spec, std::string* error)
{
    const int w = spec.width, h = spec.height;
    RoundedFill(s, 0, 0, w, h, 0, spec.color, Design::kNoBorder);
    // The logo: a round badge with a road running to the horizon and the position arrow on it.
    const int cx = w / 2, cy = h * 2 / 5, r = std::min(w, h) / 5;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const int dx = x - cx, dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            if (d2 > r * r)
                continue;
            COLORREF c = d2 > (r - 6) * (r - 6) ? RGB(0xD2, 0xA7, 0x00) : RGB(0x1E, 0x5C, 0x9E);
            // The road: a trapezoid from the badge's foot up to a vanishing point above the centre.
            const double t = (y - (cy - r / 3.0)) / (cy + r - (cy - r / 3.0));
            if (t >= 0 && d2 <= (r - 6) * (r - 6)) {
                const double half = 4 + t * r * 0.55;
                if (std::abs(dx) <= half)
                    c = RGB(0x3A, 0x44, 0x50);
                if (std::abs(dx) <= 1 + t * 3 && static_cast<int>(t * 10) % 2 == 0)
                    c = RGB(0xFF, 0xFF, 0xFF);
            }
            Put(s, x, y, c);
        }
    // The position arrow: a chevron pointing up, white with the road showing in its notch.
    const int ay = cy + r / 6, as = r / 2;
    for (int y = ay - as; y <= ay + as / 2; ++y)
        for (int x = cx - as; x <= cx + as; ++x) {
            const double u = static_cast<double>(y - (ay - as)) / (as * 1.5); // 0 at the tip, 1 at the foot
            const int half = static_cast<int>(u * as * 0.8);
            const int notch = static_cast<int>(std::max(0.0, (u - 0.55) / 0.45) * as * 0.5);
            if (std::abs(x - cx) <= half && std::abs(x - cx) >= notch)
                Put(s, x, y, RGB(0xFF, 0xFF, 0xFF));
        }
    // The track of the progress bar the start-up sequence fills (object 3's rectangle, drawn by the
    // program over this picture) and the loading text below it.
    RoundedFill(s, spec.trackLeft - 4, spec.trackTop - 4, spec.trackRight + 4, spec.trackBottom + 4, 5,
                RGB(0xDD, 0xE4, 0xEC), RGB(0x8F, 0x99, 0xA4));
    if (!spec.caption.empty()) {
        const RoleLook* text = Design::Find("text", false);
        return DrawContent(s, 0, spec.trackBottom + 12, w, 40, spec.caption, 0, text->captionSize,
                           Design::kMinCaptionSize, 0, text->caption[0], error);
    }
    return true;
}

bool FacePainter::DrawLines(GlyphSurface& s, const PictureSpec& spec, int x0, COLORREF colour, std::string* error)
{
    constexpr int kHeadingRow = 56, kHeadingSize = 30, kRow = 40, kSize = 24, kGap = 24;
    const std::size_t n = spec.lines.size();
    if (n == 0)
        return true;
    const bool box = spec.lineRight > spec.lineLeft;
    const int left = box ? spec.lineLeft : 0, top = box ? spec.lineTop : 0;
    const int width = box ? spec.lineRight - spec.lineLeft : spec.width;
    const int height = box ? spec.lineBottom - spec.lineTop : spec.height;
    const int total = kHeadingRow + (n > 1 ? kGap + kRow * static_cast<int>(n - 1) : 0);
    if (total > height || left + width > spec.width || top + height > spec.height) {
        if (error)
            *error = "the " + std::to_string(n) + " lines do not fit their box";
        return false;
    }
    int y = top + (height - total) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const bool heading = i == 0, last = i + 1 == n && n > 1;
        if (last)
            y += kGap;
        const int row = heading ? kHeadingRow : kRow;
        if (!DrawContent(s, x0 + left, y, width, row, spec.lines[i], 0, heading ? kHeadingSize : kSize,
                         Design::kMinCaptionSize, 0, colour, error))
            return false;
        y += row;
    }
    return true;
}
