#pragma once
// How long ago each input was made, from the display server's own stamp on it. The X server
// stamps every input event with its own clock (milliseconds, 32 bits, wrapping, counted from an
// origin of its own) when the event happens; the program may read it much later (slow work on the
// window's thread, a stopped process). The server's clock is tied to the host's by the promptest
// event seen: the smallest (read time - stamp) is the offset between the two clocks, and an event's
// age is how much later than that it was read.

#include <cstdint>

class InputClock {
public:
    // Host milliseconds since the input stamped serverMs was made, the event being read at hostNow
    // (host milliseconds, wrapping too). Every stamped event read, input or not, teaches the clock.
    std::uint32_t Age(std::uint32_t serverMs, std::uint32_t hostNow);

    // An age past this is not believed: the server's clock was set back or restarted, or the input
    // is so old that it is taken as made now.
    static constexpr std::uint32_t kMaxAgeMs = 60000;

private:
    bool known_ = false;
    std::uint32_t offset_ = 0;    // hostNow - serverMs of the promptest event
    std::uint32_t driftFrom_ = 0; // host time since which the offset may drift up
};
