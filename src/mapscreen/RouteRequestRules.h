#pragma once
// RouteRequestRules: the pure rules of a route request on the main window: which route options a
// request kind asks for, where its start point comes from, whether it asks for several
// alternatives, the request words queued on route control, and the straight-line length of the
// chain start - waypoints - goal.

#include "base/Geometry.h"
#include "platform/Types.h"

#include <cstdint>

// How a request kind treats a start point already set.
enum class StartRule {
    Keep,            // kept as it is
    Clear,           // always dropped (a new start from the car)
    ClearUnlessUser, // dropped unless the user set it
    ClearWithFix,    // dropped when a GPS fix exists
};

struct RouteKindRule {
    StartRule start;
    bool severalAlternatives;
};

// The row of the request-kind table; unknown kinds keep the start and ask for one route.
RouteKindRule RouteKindRuleOf(int kind);

// The three route options A, B, C of a request (0 = none).
struct RouteOptions {
    DWORD a = 0, b = 0, c = 0;
};

// What the option choice reads besides the kind and lParam.
struct RouteOptionInput {
    BYTE profile[3] = {};     // RouteOpt bytes 1..3
    DWORD currentOption = 0;  // option of the current route
    const int* flagged = nullptr; // options 1..7 flagged (wanted in the choice view, else shown)
};

// Options A, B, C of a request kind; counted: set when the profile's bytes were used (the caller
// then marks them as wanted).
RouteOptions PickRouteOptions(int kind, LPARAM lParam, const RouteOptionInput& in, bool* fromProfile);

// The request words of a batch (at most three); returns their number.
int RouteRequestWords(int kind, const RouteOptions& o, bool several, DWORD* words);

// Straight-line length of a chain of points, millimetres (64 bits: a long chain cannot wrap).
std::int64_t ChainDistance(const LonLat* points, int count);

// 700 km in millimetres: a longer straight chain is refused (re-routes excepted).
inline constexpr std::int64_t kMaxStraightChain = 700000000;
