#pragma once
// navpeer tap / drag: a whole finger gesture posted to a window from one run. A press and its
// release posted by two runs can land far enough apart on a loaded machine for the receiver to
// take the press for a held one; posted by one run they arrive back to back.

#include "Protocol.h"

#include <string>
#include <vector>

namespace navpeer {

// name "tap", points {X, Y}: button down and up at (X, Y) back to back; prints "tapped".
// name "drag", points {X1, Y1, X2, Y2}: down at the first point, --steps moves (default 4) evenly
// along the line, the last on the second point, and up there, --gap milliseconds apart (default
// 20); prints "dragged moves=<n>".
// The window is found by --title (default PeLu) and --class. Exit 2: no such window, 64: bad
// arguments, 1: a post failed.
int RunGesture(const std::string& name, const std::vector<std::string>& points, const Options& options);

} // namespace navpeer
