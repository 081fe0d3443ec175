#pragma once
// What the display does to a finished view picture before it reaches the back buffer: the 3D
// perspective (the ground tilted away under a band of sky, steeper with the bird-view angle) and
// the palette's brightness and saturation. Both work in place on 0x00RRGGBB pixels of the view's
// rectangle.

#include <cstdint>

#include "platform/Types.h"

namespace ViewEffects {

// Tilts the view's picture: row by row the ground is squeezed toward the horizon (nearest-pixel
// sampling), the part beyond the picture shows the land colour and a band of sky lies over the
// top. birdAngle 0..4 raises the horizon and steepens the tilt. Colours 0x00RRGGBB.
void Perspective(std::uint8_t* pixels, int stride, const RECT& view, int birdAngle, std::uint32_t land,
                 std::uint32_t sky);

// Brightness and saturation -5..5 (0, 0 leaves the picture alone): each step adds 12 to every
// channel, and moves the colour 15% of its distance away from (or toward) its grey.
void Palette(std::uint8_t* pixels, int stride, const RECT& view, int brightness, int saturation);
// The same, pixel by pixel without remembering colours: the reference the fast path is held to.
void PalettePerPixel(std::uint8_t* pixels, int stride, const RECT& view, int brightness, int saturation);

} // namespace ViewEffects
