#include "Design.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr COLORREF C(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Frames: normal, pressed, disabled, selected. The disabled frame keeps its caption readable (the
// driver still sees what the button would do), and the screens' grey (#AEAEAE) on it; the selected
// frame is the green of a chosen item. Each state's face differs from the normal one by a colour
// difference of at least 10 (CIE76), so that no pressed, disabled or chosen button looks plain.
// The light faces (key, keycell, page) also keep the program's own dark grey text (#313131) at
// 4.5:1 in every frame; a choice button's captions are the program's: white, black while pressed
// or chosen, grey while disabled, the same by night.
const std::vector<RoleLook> kDay = {
    // role      faces                                                  captions                                              border                 radius caption icon screen
    {"entry",   {C(0x1E5C9E), C(0x143F6D), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x8FB3DA),           12, 26, 64, false},
    {"device",  {C(0x2C3E50), C(0x1B2733), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x7F93A8),           8,  20, 28, false},
    {"map",     {C(0x1A2230), C(0x0B0F15), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     8,  16, 36, true},
    {"popup",   {C(0x2663A6), C(0x1A4677), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0xA9C6E6),           8,  20, 26, false},
    {"row",     {C(0x22364C), C(0x36567A), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x4A5A6C),           0,  20, 24, false},
    {"tab",     {C(0x2B4A6B), C(0x1D3349), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x6F8DAE),           6,  22, 28, false},
    {"tabon",   {C(0x1C7A52), C(0x145A3C), C(0x404040), C(0x0F5A3A)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x8FD0B0),           6,  22, 28, false},
    {"title",   {C(0x13202D), C(0x26384D), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     0,  22, 28, false},
    {"panel",   {C(0x1E2A38), C(0x32465C), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0xC8D0D8),           10, 20, 24, false},
    {"key",     {C(0xDDE4EC), C(0xB4C0CD), C(0xA3ADB8), C(0x9FD8B8)}, {C(0x1B2733), C(0x0B0F15), C(0x1B2733), C(0x1B2733)}, C(0x3C6E9E),           8,  26, 28, false},
    {"greykey", {C(0xDDE4EC), C(0xB4C0CD), C(0x282828), C(0x9FD8B8)}, {C(0x1B2733), C(0x0B0F15), C(0xDBDBDB), C(0x1B2733)}, C(0x3C6E9E),           8,  26, 28, false},
    {"optlabel",{C(0xE4E9EF), C(0xB4C0CD), C(0x282828), C(0x9FD8B8)}, {C(0x313131), C(0x0B0F15), C(0xDBDBDB), C(0x1B2733)}, Design::kNoBorder,     0,  20, 26, false},
    {"choice",  {C(0x2C3E50), C(0xB4C0CD), C(0x404040), C(0x9FD8B8)}, {C(0xFFFFFF), C(0x000000), C(0xAEAEAE), C(0x000000)}, C(0x7F93A8),           8,  20, 28, false},
    {"cell",    {C(0x2663A6), C(0x1A4677), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     0,  20, 26, false},
    {"mapcell", {C(0x1A2230), C(0x0B0F15), C(0x404040), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     0,  16, 36, false},
    {"keycell", {C(0xDDE4EC), C(0xB4C0CD), C(0xA3ADB8), C(0x9FD8B8)}, {C(0x1B2733), C(0x0B0F15), C(0x1B2733), C(0x1B2733)}, Design::kNoBorder,     0,  20, 26, false},
    {"page",    {C(0xE4E9EF), C(0xE4E9EF), C(0xE4E9EF), C(0xE4E9EF)}, {C(0x313131), C(0x313131), C(0x313131), C(0x313131)}, C(0x607080),           0,  22, 28, false},
    {"ground",  {C(0x16222E), C(0x16222E), C(0x16222E), C(0x16222E)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF)}, C(0x607080),           0,  22, 28, false},
    {"text",    {C(0xF4F6F9), C(0xF4F6F9), C(0xF4F6F9), C(0xF4F6F9)}, {C(0x1B2733), C(0x1B2733), C(0x4F5863), C(0x1C7A52)}, Design::kNoBorder,     0,  22, 28, false},
    {"greycell",{C(0xDDE4EC), C(0xB4C0CD), C(0x282828), C(0x9FD8B8)}, {C(0x1B2733), C(0x0B0F15), C(0xDBDBDB), C(0x1B2733)}, Design::kNoBorder,     0,  20, 26, false},
    {"telfield",{C(0xDDE4EC), C(0xBEC8D2), C(0xC6C6C2), C(0xB8E6CC)}, {C(0x1B2733), C(0x0B0F15), C(0x1B2733), C(0x1B2733)}, Design::kNoBorder,     0,  20, 26, false},
    {"sheet",   {C(0xEEF2F6), C(0xEEF2F6), C(0xEEF2F6), C(0xEEF2F6)}, {C(0x313131), C(0x313131), C(0x313131), C(0x313131)}, C(0xB4C0CD),           0,  20, 26, false},
    // Dark buttons whose caption the program writes white (or pale), black while pressed: light
    // while pressed; the selected green a little deeper than the device's, under the pale caption.
    {"lightpress",{C(0x2C3E50), C(0xB4C0CD), C(0x404040), C(0x176C48)}, {C(0xFFFFFF), C(0x000000), C(0xAEAEAE), C(0xFFFFFF)}, C(0x7F93A8),         8,  20, 28, false},
};

// The night set: darker faces, captions a little softer than white so that they do not glare.
const std::vector<RoleLook> kNight = {
    {"entry",   {C(0x173A5E), C(0x0E2238), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x4F6F92),           12, 26, 64, false},
    {"device",  {C(0x1E2935), C(0x304255), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x4F6172),           8,  20, 28, false},
    {"map",     {C(0x10151D), C(0x222C3C), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     8,  16, 36, true},
    {"popup",   {C(0x1B476F), C(0x112E49), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x5E7E9F),           8,  20, 26, false},
    {"row",     {C(0x18242F), C(0x263A4B), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x36424E),           0,  20, 24, false},
    {"tab",     {C(0x1E3248), C(0x2C4868), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x46607B),           6,  22, 28, false},
    {"tabon",   {C(0x155C3D), C(0x0E4029), C(0x363636), C(0x0B3F29)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x4F8F6F),           6,  22, 28, false},
    {"title",   {C(0x0B131B), C(0x1C2A38), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     0,  22, 28, false},
    {"panel",   {C(0x141C25), C(0x26323F), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x6A7684),           10, 20, 24, false},
    {"key",     {C(0xA8B4C0), C(0xC6D0DA), C(0x9C9C98), C(0x6FAE8C)}, {C(0x0B0F15), C(0x05070A), C(0x0B0F15), C(0x0B0F15)}, C(0x2A4D6F),           8,  26, 28, false},
    {"greykey", {C(0xA8B4C0), C(0xC6D0DA), C(0x222222), C(0x6FAE8C)}, {C(0x0B0F15), C(0x05070A), C(0xDBDBDB), C(0x0B0F15)}, C(0x2A4D6F),           8,  26, 28, false},
    {"optlabel",{C(0xB4BDC7), C(0x929DA9), C(0x222222), C(0x6FAE8C)}, {C(0x313131), C(0x0B0F15), C(0xDBDBDB), C(0x0B0F15)}, Design::kNoBorder,     0,  20, 26, false},
    {"choice",  {C(0x1E2935), C(0x8F9CA9), C(0x363636), C(0x6FAE8C)}, {C(0xFFFFFF), C(0x000000), C(0xAEAEAE), C(0x000000)}, C(0x4F6172),           8,  20, 28, false},
    {"cell",    {C(0x1B476F), C(0x112E49), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     0,  20, 26, false},
    {"mapcell", {C(0x10151D), C(0x222C3C), C(0x363636), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     0,  16, 36, false},
    {"keycell", {C(0xA8B4C0), C(0xC6D0DA), C(0x9C9C98), C(0x6FAE8C)}, {C(0x0B0F15), C(0x05070A), C(0x0B0F15), C(0x0B0F15)}, Design::kNoBorder,     0,  20, 26, false},
    {"page",    {C(0xB4BDC7), C(0xB4BDC7), C(0xB4BDC7), C(0xB4BDC7)}, {C(0x313131), C(0x313131), C(0x313131), C(0x313131)}, C(0x4A5663),           0,  22, 28, false},
    {"ground",  {C(0x0D141B), C(0x0D141B), C(0x0D141B), C(0x0D141B)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xE6E9EC), C(0xE6E9EC)}, C(0x4A5663),           0,  22, 28, false},
    {"text",    {C(0x0E1620), C(0x0E1620), C(0x0E1620), C(0x0E1620)}, {C(0xD8DDE2), C(0xD8DDE2), C(0xA9B1BA), C(0x4FC08D)}, Design::kNoBorder,     0,  22, 28, false},
    {"greycell",{C(0xA8B4C0), C(0xC6D0DA), C(0x222222), C(0x6FAE8C)}, {C(0x0B0F15), C(0x05070A), C(0xDBDBDB), C(0x0B0F15)}, Design::kNoBorder,     0,  20, 26, false},
    {"telfield",{C(0xC4CCD4), C(0xE4EAF0), C(0xE6E6E2), C(0xA8DCBC)}, {C(0x0B0F15), C(0x05070A), C(0x0B0F15), C(0x0B0F15)}, Design::kNoBorder,     0,  20, 26, false},
    {"sheet",   {C(0xCCD0D4), C(0xCCD0D4), C(0xCCD0D4), C(0xCCD0D4)}, {C(0x313131), C(0x313131), C(0x313131), C(0x313131)}, C(0x9AA4AE),           0,  20, 26, false},
    {"lightpress",{C(0x1E2935), C(0x8F9CA9), C(0x363636), C(0x155C3D)}, {C(0xFFFFFF), C(0x000000), C(0xAEAEAE), C(0xFFFFFF)}, C(0x4F6172),         8,  20, 28, false},
};

double Linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF c)
{
    return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) + 0.0722 * Linear(GetBValue(c));
}

} // namespace

const std::vector<RoleLook>& Design::Roles(bool night) { return night ? kNight : kDay; }

const RoleLook* Design::Find(const std::string& role, bool night)
{
    for (const RoleLook& look : Roles(night))
        if (role == look.role)
            return &look;
    return nullptr;
}

double Design::Difference(COLORREF a, COLORREF b)
{
    const auto lab = [](COLORREF c) {
        const double r = Linear(GetRValue(c)), g = Linear(GetGValue(c)), b = Linear(GetBValue(c));
        const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
                               (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
        double f[3];
        for (int i = 0; i < 3; ++i)
            f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
        return std::array<double, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
    };
    const auto x = lab(a), y = lab(b);
    return std::sqrt((x[0] - y[0]) * (x[0] - y[0]) + (x[1] - y[1]) * (x[1] - y[1]) + (x[2] - y[2]) * (x[2] - y[2]));
}

double Design::Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
