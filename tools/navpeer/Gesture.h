#pragma once
// navpeer tap / drag: whole finger gestures posted to a window from one run. A press and its
// release posted by two runs can land far enough apart on a loaded machine for the receiver to
// take the press for a held one; posted by one run they arrive back to back.

#include "Protocol.h"

#include <string>
#include <vector>

namespace navpeer {

// One pointer message of a gesture, posted waitMs after the one before it.
struct GestureStep {
    UINT message;
    WPARAM keys;
    int x, y;
    int waitMs;
    bool operator==(const GestureStep&) const = default;
};

// name "tap", points {X, Y, ...} (one or more points): button down and up at each point back to
// back, the taps --gap milliseconds apart (default 250: the stage takes a second press on the same
// object within 100 ms for a bounce); prints "tapped", or "tapped taps=<n>" for several.
// name "drag", points {X1, Y1, X2, Y2}: down at the first point, --steps moves (default 4) evenly
// along the line, the last on the second point, and up there, --gap milliseconds apart (default
// 20); prints "dragged moves=<n>".
// Coordinates are 0..32767, --gap at most 10000, --steps 1..1000.
// The messages of a gesture; false (with a message on stderr) for bad arguments.
bool PlanGesture(const std::string& name, const std::vector<std::string>& points, const Options& options,
                 std::vector<GestureStep>& steps);
// The line printed once the gesture is posted.
std::string GestureLine(const std::string& name, const std::vector<GestureStep>& steps);
// Plans and posts the gesture to the window found by --title (default PeLu) and --class, and
// prints its line. Exit 2: no such window, 64: bad arguments, 1: a post failed.
int RunGesture(const std::string& name, const std::vector<std::string>& points, const Options& options);

} // namespace navpeer
