// navpeer tap / drag: the messages of one finger gesture, posted from one run.
#include "Gesture.h"

#include "platform/Text.h"
#include "platform/Window.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace navpeer {

namespace {

constexpr std::int64_t kMaxCoordinate = 0x7FFF; // a point travels as two signed 16-bit words
constexpr std::int64_t kMaxSteps = 1000;
constexpr std::int64_t kMaxGapMs = 10000;
constexpr std::int64_t kTapGapMs = 250;  // between the taps of one run
constexpr std::int64_t kDragGapMs = 20; // between the messages of a drag

bool ParseRange(const std::string& text, const char* what, std::int64_t low, std::int64_t high, std::int64_t& v)
{
    if (ParseSigned(text, v) && v >= low && v <= high)
        return true;
    std::fprintf(stderr, "navpeer: %s: not a number from %lld to %lld: %s\n", what, static_cast<long long>(low),
                 static_cast<long long>(high), text.c_str());
    return false;
}

bool OptionInRange(const Options& o, const char* key, std::int64_t low, std::int64_t high, std::int64_t& v)
{
    const auto it = o.find(key);
    return it == o.end() || ParseRange(it->second, (std::string("--") + key).c_str(), low, high, v);
}

HWND Target(const Options& o)
{
    const auto title = o.find("title");
    const std::u16string t = Utf8ToUtf16(title == o.end() ? "PeLu" : title->second);
    std::u16string c;
    const auto cls = o.find("class");
    if (cls != o.end())
        c = Utf8ToUtf16(cls->second);
    HWND hwnd = FindWindow(cls != o.end() ? c.c_str() : nullptr, t.c_str());
    if (!hwnd)
        std::fprintf(stderr, "navpeer: no window titled \"%s\"\n", Utf16ToUtf8(t).c_str());
    return hwnd;
}

} // namespace

bool PlanGesture(const std::string& name, const std::vector<std::string>& points, const Options& options,
                 std::vector<GestureStep>& steps)
{
    const bool tap = name == "tap";
    if ((tap && (points.empty() || points.size() % 2 != 0)) || (!tap && points.size() != 4)) {
        std::fprintf(stderr, "navpeer: %s takes %s\n", name.c_str(), tap ? "X Y pairs" : "X1 Y1 X2 Y2");
        return false;
    }
    std::vector<int> at;
    for (const std::string& p : points) {
        std::int64_t v = 0;
        if (!ParseRange(p, "coordinate", 0, kMaxCoordinate, v))
            return false;
        at.push_back(static_cast<int>(v));
    }
    std::int64_t moves = 4, gapMs = tap ? kTapGapMs : kDragGapMs;
    if (!OptionInRange(options, "steps", 1, kMaxSteps, moves) || !OptionInRange(options, "gap", 0, kMaxGapMs, gapMs))
        return false;
    const int gap = static_cast<int>(gapMs);
    steps.clear();
    if (tap) {
        for (std::size_t i = 0; i + 1 < at.size(); i += 2) {
            steps.push_back({WM_LBUTTONDOWN, MK_LBUTTON, at[i], at[i + 1], i == 0 ? 0 : gap});
            steps.push_back({WM_LBUTTONUP, 0, at[i], at[i + 1], 0});
        }
        return true;
    }
    steps.push_back({WM_LBUTTONDOWN, MK_LBUTTON, at[0], at[1], 0});
    const int dx = at[2] - at[0], dy = at[3] - at[1];
    for (int i = 1; i <= moves; ++i)
        steps.push_back({WM_MOUSEMOVE, MK_LBUTTON, at[0] + static_cast<int>(dx * i / moves),
                         at[1] + static_cast<int>(dy * i / moves), gap});
    steps.push_back({WM_LBUTTONUP, 0, at[2], at[3], gap});
    return true;
}

std::string GestureLine(const std::string& name, const std::vector<GestureStep>& steps)
{
    if (name == "tap") {
        const std::size_t taps = steps.size() / 2;
        return taps == 1 ? "tapped" : "tapped taps=" + std::to_string(taps);
    }
    return "dragged moves=" + std::to_string(steps.size() - 2);
}

int RunGesture(const std::string& name, const std::vector<std::string>& points, const Options& options)
{
    std::vector<GestureStep> steps;
    if (!PlanGesture(name, points, options, steps))
        return 64;
    HWND hwnd = Target(options);
    if (!hwnd)
        return 2;
    for (const GestureStep& p : steps) {
        if (p.waitMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(p.waitMs));
        const LPARAM lParam = static_cast<LPARAM>((static_cast<std::uint32_t>(p.y) << 16) | static_cast<std::uint32_t>(p.x));
        if (!PostMessage(hwnd, p.message, p.keys, lParam)) {
            std::fputs("navpeer: the post failed\n", stderr);
            return 1;
        }
    }
    std::puts(GestureLine(name, steps).c_str());
    return 0;
}

} // namespace navpeer
