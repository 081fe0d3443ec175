#pragma once
// The X server's own time of an X event that SDL hands over as an SDL_SYSWMEVENT. Compiled on its
// own (not in a batch with the rest of the platform): Xlib's names (Display, Window, None, Bool)
// would clash with the platform's.

#include <cstdint>

union SDL_Event;

namespace XEventTime {

// The SDL input event an X event becomes (SDL sends the X event first, then what it made of it).
enum class Input { Other, ButtonDown, ButtonUp, Motion, KeyDown, KeyUp };

// The server's milliseconds of the X event carried by e and which input it is; false when e
// carries no X event or one without a time.
bool Of(const SDL_Event& e, std::uint32_t* serverMs, Input* input);

} // namespace XEventTime
