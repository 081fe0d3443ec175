#include "Design.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF C(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Frames: normal, pressed, disabled, selected. The disabled frame keeps its caption readable (the
// driver still sees what the button would do); the selected frame is the green of a chosen item.
// The light faces (key, keycell, page) also keep the program's own dark grey text (#313131) at
// 4.5:1 in every frame; a choice button's captions are the program's: white, black while pressed
// or chosen, grey while disabled, the same by night.
const std::vector<RoleLook> kDay = {
    // role      faces                                                  captions                                              border                 radius caption icon screen
    {"entry",   {C(0x1E5C9E), C(0x143F6D), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x8FB3DA),           12, 26, 64, false},
    {"device",  {C(0x2C3E50), C(0x1B2733), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x7F93A8),           8,  20, 28, false},
    {"map",     {C(0x1A2230), C(0x0B0F15), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     8,  16, 36, true},
    {"popup",   {C(0x2663A6), C(0x1A4677), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0xA9C6E6),           8,  20, 26, false},
    {"row",     {C(0x22364C), C(0x16263A), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x4A5A6C),           0,  20, 24, false},
    {"tab",     {C(0x2B4A6B), C(0x1D3349), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x6F8DAE),           6,  22, 28, false},
    {"tabon",   {C(0x1C7A52), C(0x145A3C), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0x8FD0B0),           6,  22, 28, false},
    {"title",   {C(0x13202D), C(0x0A1119), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     0,  22, 28, false},
    {"panel",   {C(0x1E2A38), C(0x121A23), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, C(0xC8D0D8),           10, 20, 24, false},
    {"key",     {C(0xDDE4EC), C(0xB4C0CD), C(0xA3ADB8), C(0x9FD8B8)}, {C(0x1B2733), C(0x0B0F15), C(0x1B2733), C(0x1B2733)}, C(0x3C6E9E),           8,  26, 28, false},
    {"choice",  {C(0x2C3E50), C(0xB4C0CD), C(0x383E44), C(0x9FD8B8)}, {C(0xFFFFFF), C(0x000000), C(0xAEAEAE), C(0x000000)}, C(0x7F93A8),           8,  20, 28, false},
    {"cell",    {C(0x2663A6), C(0x1A4677), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     0,  20, 26, false},
    {"mapcell", {C(0x1A2230), C(0x0B0F15), C(0x4F5863), C(0x1C7A52)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xE8EBEE), C(0xFFFFFF)}, Design::kNoBorder,     0,  16, 36, false},
    {"keycell", {C(0xDDE4EC), C(0xB4C0CD), C(0xA3ADB8), C(0x9FD8B8)}, {C(0x1B2733), C(0x0B0F15), C(0x1B2733), C(0x1B2733)}, Design::kNoBorder,     0,  20, 26, false},
    {"page",    {C(0xE4E9EF), C(0xE4E9EF), C(0xE4E9EF), C(0xE4E9EF)}, {C(0x313131), C(0x313131), C(0x313131), C(0x313131)}, C(0x607080),           0,  22, 28, false},
    {"ground",  {C(0x16222E), C(0x16222E), C(0x16222E), C(0x16222E)}, {C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF)}, C(0x607080),           0,  22, 28, false},
    {"text",    {C(0xF4F6F9), C(0xF4F6F9), C(0xF4F6F9), C(0xF4F6F9)}, {C(0x1B2733), C(0x1B2733), C(0x4F5863), C(0x1C7A52)}, Design::kNoBorder,     0,  22, 28, false},
};

// The night set: darker faces, captions a little softer than white so that they do not glare.
const std::vector<RoleLook> kNight = {
    {"entry",   {C(0x173A5E), C(0x0E2238), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x4F6F92),           12, 26, 64, false},
    {"device",  {C(0x1E2935), C(0x121920), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x4F6172),           8,  20, 28, false},
    {"map",     {C(0x10151D), C(0x06080C), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     8,  16, 36, true},
    {"popup",   {C(0x1B476F), C(0x112E49), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x5E7E9F),           8,  20, 26, false},
    {"row",     {C(0x18242F), C(0x0F171F), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x36424E),           0,  20, 24, false},
    {"tab",     {C(0x1E3248), C(0x132131), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x46607B),           6,  22, 28, false},
    {"tabon",   {C(0x155C3D), C(0x0E4029), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x4F8F6F),           6,  22, 28, false},
    {"title",   {C(0x0B131B), C(0x05090D), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     0,  22, 28, false},
    {"panel",   {C(0x141C25), C(0x0C1117), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, C(0x6A7684),           10, 20, 24, false},
    {"key",     {C(0x9AA6B2), C(0x8F9CA9), C(0x989FA6), C(0x6FAE8C)}, {C(0x0B0F15), C(0x05070A), C(0x0B0F15), C(0x0B0F15)}, C(0x2A4D6F),           8,  26, 28, false},
    {"choice",  {C(0x1E2935), C(0x8F9CA9), C(0x32383E), C(0x6FAE8C)}, {C(0xFFFFFF), C(0x000000), C(0xAEAEAE), C(0x000000)}, C(0x4F6172),           8,  20, 28, false},
    {"cell",    {C(0x1B476F), C(0x112E49), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     0,  20, 26, false},
    {"mapcell", {C(0x10151D), C(0x06080C), C(0x3A424B), C(0x155C3D)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xC9CED4), C(0xE6E9EC)}, Design::kNoBorder,     0,  16, 36, false},
    {"keycell", {C(0x9AA6B2), C(0x8F9CA9), C(0x989FA6), C(0x6FAE8C)}, {C(0x0B0F15), C(0x05070A), C(0x0B0F15), C(0x0B0F15)}, Design::kNoBorder,     0,  20, 26, false},
    {"page",    {C(0xA9B2BC), C(0xA9B2BC), C(0xA9B2BC), C(0xA9B2BC)}, {C(0x313131), C(0x313131), C(0x313131), C(0x313131)}, C(0x4A5663),           0,  22, 28, false},
    {"ground",  {C(0x0D141B), C(0x0D141B), C(0x0D141B), C(0x0D141B)}, {C(0xE6E9EC), C(0xE6E9EC), C(0xE6E9EC), C(0xE6E9EC)}, C(0x4A5663),           0,  22, 28, false},
    {"text",    {C(0x0E1620), C(0x0E1620), C(0x0E1620), C(0x0E1620)}, {C(0xD8DDE2), C(0xD8DDE2), C(0xA9B1BA), C(0x4FC08D)}, Design::kNoBorder,     0,  22, 28, false},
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

double Design::Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
