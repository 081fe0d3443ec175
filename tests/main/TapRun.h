#pragma once
// The arguments of one navpeer run that taps at each point in turn, gapMs from press to press:
// the window takes a press 0.3 s after the last one at the earliest, so a run for a keyboard or a
// keypad keeps 0.4 s between its taps.

#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string> TapRunArgs(const std::vector<std::pair<int, int>>& points, int gapMs = 400)
{
    std::vector<std::string> args = {"tap"};
    for (const auto& point : points) {
        args.push_back(std::to_string(point.first));
        args.push_back(std::to_string(point.second));
    }
    args.insert(args.end(), {"--gap", std::to_string(gapMs)});
    return args;
}
