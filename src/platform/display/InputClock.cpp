#include "platform/display/InputClock.h"

std::uint32_t InputClock::Age(std::uint32_t serverMs, std::uint32_t hostNow)
{
    const std::uint32_t seen = hostNow - serverMs;
    // Signed: how much later than the promptest event this one was read.
    const std::int32_t late = static_cast<std::int32_t>(seen - offset_);
    if (!known_ || late < 0 || static_cast<std::uint32_t>(late) > kMaxAgeMs) {
        // The first event, one read sooner than any before (the server's clock runs ahead of the
        // host's), or a server clock that jumped: this event is taken as made now.
        known_ = true;
        offset_ = seen;
        driftFrom_ = hostNow;
        return 0;
    }
    // A server clock slower than the host's makes every event look a little later than the last:
    // the offset follows it by a millisecond a second at most, and by one millisecond an event, so
    // that input read after a hold keeps its age even when nothing came for an hour before it.
    if (late == 0) {
        driftFrom_ = hostNow;
        return 0;
    }
    if (hostNow - driftFrom_ >= 1000) {
        ++offset_;
        driftFrom_ = hostNow;
        return static_cast<std::uint32_t>(late) - 1;
    }
    return static_cast<std::uint32_t>(late);
}
