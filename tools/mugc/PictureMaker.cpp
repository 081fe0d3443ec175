#include "PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Design.h"
#include "FacePainter.h"
#include "IconSet.h"
#include "platform/Gdi.h"

namespace {

constexpr COLORREF kPictureKey = 0xFF0099;

// Darker or lighter shade of a colour, for the pressed and disabled frames.
// A row lighter than this against black (its luminance above 0.5) is dimmed at night to this
// share of its colour.
constexpr double kLightRowContrast = 11.0;
constexpr int kNightRowPercent = 72;

COLORREF Shade(COLORREF c, int percent)
{
    auto ch = [&](int v) { return static_cast<BYTE>(std::min(255, v * percent / 100)); };
    return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

// The colour a, percent of the way towards b.
COLORREF Mix(COLORREF a, COLORREF b, int percent)
{
    auto ch = [&](int x, int y) { return static_cast<BYTE>((x * (100 - percent) + y * percent + 50) / 100); };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// A list row's state frames (ui/DESIGN.md): pressed a little darker, disabled as normal (the program
// greys what it writes), selected (the focused row) tinted towards the selection green and ringed
// in it, the program's dark text readable on every frame.
constexpr int kRowPressedPercent = 88, kRowSelectedTint = 20, kRowRing = 3;

void Fill(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    RECT rc = {l, t, r, b};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

void Box(HDC dc, int l, int t, int r, int b, COLORREF fill, COLORREF border)
{
    HPEN pen = CreatePen(PS_SOLID, 2, border);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, l, t, r, b);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// One digit as seven segments in the frame at x0 (frame 10 is the decimal point).
void Digit(HDC dc, int x0, int w, int h, int digit, COLORREF c)
{
    static const BYTE kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int t = std::max(2, w / 6);
    const int l = x0 + t, r = x0 + w - t, top = t, mid = h / 2, bottom = h - t;
    if (digit == 10) {
        Fill(dc, x0 + w / 2 - t / 2, bottom - t, x0 + w / 2 + t, bottom, c);
        return;
    }
    const BYTE s = kSegments[digit];
    if (s & 0x01) Fill(dc, l, top, r, top + t, c);
    if (s & 0x02) Fill(dc, r - t, top, r, mid, c);
    if (s & 0x04) Fill(dc, r - t, mid, r, bottom, c);
    if (s & 0x08) Fill(dc, l, bottom - t, r, bottom, c);
    if (s & 0x10) Fill(dc, l, mid, l + t, bottom, c);
    if (s & 0x20) Fill(dc, l, top, l + t, mid, c);
    if (s & 0x40) Fill(dc, l, mid - t / 2, r, mid + t / 2 + 1, c);
}

// Where a turn's arrow points, degrees clockwise from straight ahead: 0 straight, 1-3 right
// (slight, plain, sharp), 4 U-turn, 5-7 left (sharp, plain, slight), 26 highway entry, 27 exit,
// 28 junction; every other code straight on.
int TurnAngle(int code)
{
    static const int kBasic[8] = {0, 45, 90, 135, 180, -135, -90, -45};
    if (code >= 0 && code < 8)
        return kBasic[code];
    return code == 26 ? 30 : code == 27 ? 45 : code == 28 ? -30 : 0;
}

// A thick arrow: a stem up from the bottom to the bend, then a limb and a head in the turn's
// direction, keyed around it. The stem's foot, the bend, the limb's length (to the head's tip less
// t) and the half width t of the stem.
void Arrow(HDC dc, int x0, int w, int bottom, int bend, int len, int t, int code, COLORREF c, COLORREF border)
{
    const double pi = 3.14159265358979;
    const double a = TurnAngle(code) * pi / 180.0;
    const int cx = x0 + w / 2, cy = bend;
    HBRUSH brush = CreateSolidBrush(c);
    HPEN pen = CreatePen(PS_SOLID, 1, border);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    POINT stem[4] = {{cx - t, bottom}, {cx + t, bottom}, {cx + t, cy}, {cx - t, cy}};
    Polygon(dc, stem, 4);
    const double dx = std::sin(a), dy = -std::cos(a); // the direction on the screen
    const double nx = -dy, ny = dx;                      // across it
    auto pt = [&](double along, double across) {
        return POINT{static_cast<LONG>(cx + dx * along + nx * across), static_cast<LONG>(cy + dy * along + ny * across)};
    };
    POINT limb[4] = {pt(0, -t), pt(0, t), pt(len - t * 2, t), pt(len - t * 2, -t)};
    Polygon(dc, limb, 4);
    POINT head[3] = {pt(len - t * 3, -t * 3), pt(len - t * 3, t * 3), pt(len + t, 0)};
    Polygon(dc, head, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The turn panel's arrow: the stem from the bottom to the middle.
void Arrow(HDC dc, int x0, int w, int h, int code, COLORREF c, COLORREF border)
{
    Arrow(dc, x0, w, h - 3, h / 2, std::min(w, h) * 3 / 8, std::max(2, w / 10), code, c, border);
}

// A lane's arrow in a lane slot (37 x 50): as large as the slot's width allows, in its upper 34
// pixels, so that the marker laid under the lane to use (from y 35) leaves it whole.
void LaneArrow(HDC dc, int x0, int w, int h, int code, COLORREF c, COLORREF border)
{
    const int bottom = std::min(h - 3, 33);
    Arrow(dc, x0, w, bottom, bottom * 4 / 7, std::max(4, w * 2 / 5), std::max(2, w / 12), code, c, border);
}

// A filled disc of radius r around (cx, cy) (pixel centres at +0.5), row by row.
void Disc(HDC dc, double cx, double cy, double r, COLORREF c)
{
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
        const double dy = y + 0.5 - cy;
        if (dy * dy > r * r)
            continue;
        const double half = std::sqrt(r * r - dy * dy);
        const int left = static_cast<int>(std::lround(cx - half)), right = static_cast<int>(std::lround(cx + half));
        if (right > left)
            Fill(dc, left, y, right, y + 1, c);
    }
}

void Frame(HDC dc, const PictureSpec& s, int f, int x0)
{
    const int w = s.width, h = s.height;
    // Frames of faces and rows: normal, pressed, disabled, selected.
    const int shades[4] = {100, 70, 45, 130};
    const int shade = s.labels.empty() ? f : f % 2;
    const COLORREF c = f < static_cast<int>(s.colors.size()) ? s.colors[f]
                       : s.frames > 1 && shade < 4 && s.kind != "digits" && s.kind != "icon" && s.kind != "arrow" && s.kind != "lane" && s.kind != "car"
                           ? Shade(s.color, shades[shade])
                           : s.color;
    if (s.kind == "face") {
        Box(dc, x0 + 1, 1, x0 + w - 1, h - 1, c, s.border);
    } else if (s.kind == "panel") {
        Box(dc, x0, 0, x0 + w, h, c, s.border);
        Fill(dc, x0 + 2, 2, x0 + w - 2, std::min(h, 40), Shade(c, 80));
        // A track drawn into the panel (a seek bar's groove): a light tint of the border.
        if (s.trackRight > s.trackLeft && s.trackBottom > s.trackTop) {
            auto tint = [](int v) { return static_cast<BYTE>(v + (255 - v) * 3 / 5); };
            Fill(dc, x0 + s.trackLeft, s.trackTop, x0 + s.trackRight, s.trackBottom,
                 RGB(tint(GetRValue(s.border)), tint(GetGValue(s.border)), tint(GetBValue(s.border))));
        }
    } else if (s.kind == "row" && s.frames >= 4 && s.labels.empty() && f < 4 &&
               f >= static_cast<int>(s.colors.size())) {
        // A row given a disabled colour (`disabled=`) shows it in its disabled frame: the light rows
        // the program writes a light grey on while disabled.
        const RoleLook* look = Design::Find("row", s.night);
        const COLORREF select = look ? look->face[3] : RGB(0x1C, 0x7A, 0x52);
        const COLORREF face = f == 1                      ? Shade(s.color, kRowPressedPercent)
                              : f == 3                    ? Mix(s.color, select, kRowSelectedTint)
                              : f == 2 && s.disabled >= 0 ? static_cast<COLORREF>(s.disabled)
                                                          : s.color;
        Fill(dc, x0, 0, x0 + w, h, face);
        Fill(dc, x0, h - 1, x0 + w, h, s.border);
        if (f == 3) {
            Fill(dc, x0, 0, x0 + w, kRowRing, select);
            Fill(dc, x0, h - kRowRing, x0 + w, h, select);
            Fill(dc, x0, 0, x0 + kRowRing, h, select);
            Fill(dc, x0 + w - kRowRing, 0, x0 + w, h, select);
        }
    } else if (s.kind == "row") {
        Fill(dc, x0, 0, x0 + w, h, c);
        Fill(dc, x0, h - 1, x0 + w, h, s.border);
    } else if (s.kind == "bar") {
        Fill(dc, x0, 0, x0 + w, h, Shade(c, 50));
        Fill(dc, x0, 0, x0 + w * (f + 1) / s.frames, h, c);
    } else if (s.kind == "label") {
        // A caption on the ground it sits on (the border colour), so that its edges blend into it.
        Fill(dc, x0, 0, x0 + w, h, s.border);
    } else if (s.kind == "fill") {
        Fill(dc, x0, 0, x0 + w, h, c);
    } else if (s.kind == "groove") {
        // A vertical groove down the middle third, edged in the border colour, keyed beside it.
        const int l = x0 + w / 3, r = x0 + w - w / 3;
        Fill(dc, l, 0, r, h, c);
        Fill(dc, l, 0, l + 1, h, s.border);
        Fill(dc, r - 1, 0, r, h, s.border);
    } else if (s.kind == "icon" && (!s.icon.empty() || !s.frameIcons.empty())) {
        // A disc in the border colour under the named icon (drawn over it in the frame's colour),
        // keyed outside: the icon's soft edges blend into the disc, not into the key.
        const int d = std::min(w, h);
        const int left = x0 + (w - d) / 2, top = (h - d) / 2;
        Disc(dc, left + d / 2.0, top + d / 2.0, d / 2.0, s.border);
    } else if (s.kind == "spinner") {
        // Eight dots on a ring, the lead dot (frame f's) in the colour and the two behind it fading
        // into the border colour the others have: played in turn, the lead runs clockwise.
        const int d = std::min(w, h);
        const int r = std::max(2, d / 10);
        const double ring = d / 2.0 - r - 1;
        for (int k = 0; k < 8; ++k) {
            const int behind = (f - k + 8) % 8;
            const int weight = behind == 0 ? 100 : behind == 1 ? 65 : behind == 2 ? 35 : 0;
            auto mix = [&](int a, int b) { return static_cast<BYTE>((a * weight + b * (100 - weight)) / 100); };
            const COLORREF dot = RGB(mix(GetRValue(s.color), GetRValue(s.border)),
                                     mix(GetGValue(s.color), GetGValue(s.border)),
                                     mix(GetBValue(s.color), GetBValue(s.border)));
            const double a = k * 6.283185307179586 / 8;
            const int cx = x0 + w / 2 + static_cast<int>(ring * std::sin(a));
            const int cy = h / 2 - static_cast<int>(ring * std::cos(a));
            Disc(dc, cx + 0.5, cy + 0.5, r + 0.5, dot);
        }
    } else if (s.kind == "icon") {
        // A diamond that turns a quarter per frame, keyed outside.
        const int cx = x0 + w / 2, cy = h / 2, rx = w / 2 - 2, ry = h / 2 - 2;
        const int dx = (f % 2) ? rx / 2 : rx, dy = (f % 2) ? ry : ry / 2;
        POINT pts[4] = {{cx, cy - dy}, {cx + dx, cy}, {cx, cy + dy}, {cx - dx, cy}};
        HPEN pen = CreatePen(PS_SOLID, 1, s.border);
        HBRUSH brush = CreateSolidBrush(c);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Polygon(dc, pts, 4);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    } else if (s.kind == "digits") {
        Digit(dc, x0, w, h, f % 11, c);
    } else if (s.kind == "arrow") {
        Arrow(dc, x0, w, h, s.first + f, s.color, s.border);
    } else if (s.kind == "lane") {
        LaneArrow(dc, x0, w, h, s.first + f, s.color, s.border);
    } else if (s.kind == "car") {
        // A car marker pointing up, turned clockwise by 360 / frames per frame.
        const double a = f * 6.283185307179586 / s.frames;
        const double cx = x0 + w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
        const double shape[3][2] = {{0, -r}, {-r * 0.7, r * 0.8}, {r * 0.7, r * 0.8}};
        POINT pts[3];
        for (int k = 0; k < 3; ++k)
            pts[k] = {static_cast<LONG>(cx + shape[k][0] * std::cos(a) - shape[k][1] * std::sin(a)),
                      static_cast<LONG>(cy + shape[k][0] * std::sin(a) + shape[k][1] * std::cos(a))};
        HPEN pen = CreatePen(PS_SOLID, 1, s.border);
        HBRUSH brush = CreateSolidBrush(c);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Polygon(dc, pts, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

void Put16(std::vector<std::uint8_t>& v, unsigned x)
{
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& v, DWORD x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// The file and info headers of a BI_RGB picture.
void PutHeaders(std::vector<std::uint8_t>& out, int width, int height, int bitCount, DWORD tableBytes, DWORD pixels)
{
    const DWORD offset = 54 + tableBytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + pixels);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<DWORD>(width));
    Put32(out, static_cast<DWORD>(height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bitCount));
    Put32(out, BI_RGB);
    Put32(out, pixels);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, tableBytes / 4);
    Put32(out, 0);
}

std::vector<std::uint8_t> Rgb24File(const std::uint8_t* bits, DWORD pixels, int width, int height)
{
    std::vector<std::uint8_t> out;
    out.reserve(54 + pixels);
    PutHeaders(out, width, height, 24, 0, pixels);
    out.insert(out.end(), bits, bits + pixels);
    return out;
}

// The 24-bit rows as an 8-bit picture whose palette holds each colour once, in the order of first
// appearance (the key colour of the background first). More than 256 colours: empty, with a
// message.
std::vector<std::uint8_t> Palettised(const std::uint8_t* bits, DWORD stride24, int width, int height,
                                     std::string* error)
{
    std::vector<std::uint32_t> palette;
    const DWORD stride8 = DibStride(width, 8);
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(stride8) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = bits + static_cast<std::size_t>(y) * stride24 + static_cast<std::size_t>(x) * 3;
            const std::uint32_t bgr = px[0] | (px[1] << 8) | (px[2] << 16);
            std::size_t i = 0;
            while (i < palette.size() && palette[i] != bgr)
                ++i;
            if (i == palette.size()) {
                if (palette.size() == 256) {
                    if (error)
                        *error = "more than 256 colours for an 8-bit picture";
                    return {};
                }
                palette.push_back(bgr);
            }
            indexes[static_cast<std::size_t>(y) * stride8 + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(i);
        }
    const DWORD tableBytes = static_cast<DWORD>(palette.size() * 4);
    std::vector<std::uint8_t> out;
    out.reserve(54 + tableBytes + indexes.size());
    PutHeaders(out, width, height, 8, tableBytes, static_cast<DWORD>(indexes.size()));
    for (const std::uint32_t bgr : palette)
        Put32(out, bgr); // blue, green, red, reserved 0
    out.insert(out.end(), indexes.begin(), indexes.end());
    return out;
}

} // namespace

std::vector<std::uint8_t> PictureMaker::Draw(const PictureSpec& s, std::string* error)
{
    static const char* const kKinds[] = {"face", "icon",   "digits", "row", "bar",   "panel",  "fill",
                                         "groove", "arrow", "lane", "car", "label", "splash", "spinner"};
    bool known = false;
    for (const char* k : kKinds)
        known = known || s.kind == k;
    if (!known || s.width <= 0 || s.height <= 0 || s.frames <= 0 || s.width * s.frames > 8400 || s.height > 1024 ||
        (s.bits != 24 && s.bits != 8)) {
        if (error)
            *error = "picture of unknown kind or size: " + s.kind;
        return {};
    }
    const int width = s.width * s.frames;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = s.height; // bottom-up, as the file stores it
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bitmap || !bits) {
        if (error)
            *error = "cannot create a drawing surface";
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
        return {};
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    Fill(dc, 0, 0, width, s.height, kPictureKey);
    const DWORD stride = DibStride(width, 24);
    const RoleLook* look = s.role.empty() ? nullptr : Design::Find(s.role, s.night);
    std::string drawError;
    bool drawn = true;
    if (!s.role.empty() && !look) {
        drawError = "no role named " + s.role;
        drawn = false;
    }
    // The rows are stored bottom-up: the surface walks them from the last.
    GlyphSurface surface{static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(stride) * (s.height - 1),
                         -static_cast<long>(stride), width, s.height};
    if (drawn && s.kind == "splash") {
        drawn = FacePainter::DrawSplash(surface, s, &drawError);
    } else {
        for (int f = 0; drawn && f < s.frames; ++f) {
            if (look && s.kind == "face") {
                drawn = FacePainter::DrawFrame(surface, s, *look, f, f * s.width, &drawError);
                continue;
            }
            if (look && s.kind == "digits") {
                // Digits over the map on a role's ground: the face fills each frame, a plate under
                // the number, and the digits keep their own colour.
                Fill(dc, f * s.width, 0, (f + 1) * s.width, s.height, look->face[0]);
                Frame(dc, s, f, f * s.width);
            } else if (look) {
                // A ground with a role (a page, a menu's background) takes the palette's colours.
                PictureSpec ground = s;
                ground.color = look->face[0];
                ground.border = s.kind == "label" ? look->face[0] : look->border;
                Frame(dc, ground, f, f * s.width);
            } else if (s.night && s.kind == "row" && Design::Contrast(s.color, RGB(0, 0, 0)) > kLightRowContrast) {
                // A light list row the program writes dark text on glares at night: drawn dimmer,
                // as the light keys are, its text still readable.
                PictureSpec dim = s;
                dim.color = Shade(s.color, kNightRowPercent);
                dim.border = Shade(s.border, kNightRowPercent);
                if (dim.disabled >= 0)
                    dim.disabled = static_cast<long>(Shade(static_cast<COLORREF>(dim.disabled), kNightRowPercent));
                Frame(dc, dim, f, f * s.width);
            } else {
                Frame(dc, s, f, f * s.width);
            }
            // Captions of pictures in their own colours: white (a label's in its colour), centred.
            std::u16string caption = f < static_cast<int>(s.labels.size()) ? s.labels[f] : s.caption;
            const std::string& iconName = f < static_cast<int>(s.frameIcons.size()) ? s.frameIcons[f] : s.icon;
            if (!caption.empty() || !iconName.empty()) {
                char32_t icon = iconName.empty() ? 0 : IconSet::Find(iconName, &drawError);
                drawn = (iconName.empty() || icon) &&
                        FacePainter::DrawContent(surface, f * s.width, 0, s.width, s.height, caption, icon,
                                                 std::min(22, s.height * 3 / 5), 8, std::min(s.width, s.height),
                                                 s.kind == "icon" ? (f < static_cast<int>(s.colors.size()) ? s.colors[f] : s.color)
                                                 : s.kind != "label" ? COLORREF{0xFFFFFF}
                                                 : look              ? look->caption[0]
                                                                     : s.color,
                                                 &drawError);
            }
            if (drawn && !s.lines.empty())
                drawn = FacePainter::DrawLines(surface, s, f * s.width, look ? look->caption[0] : COLORREF{0xFFFFFF},
                                               &drawError);
        }
    }
    if (!drawn) {
        if (error)
            *error = drawError;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return {};
    }
    const auto* p = static_cast<const std::uint8_t*>(bits);
    std::vector<std::uint8_t> out =
        s.bits == 8 ? Palettised(p, stride, width, s.height, error) : Rgb24File(p, stride * s.height, width, s.height);

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    if (out.empty() && error && error->empty())
        *error = "cannot make the picture " + s.kind;
    return out;
}
