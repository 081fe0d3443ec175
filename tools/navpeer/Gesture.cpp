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

struct Pointer {
    UINT message;
    WPARAM keys;
    int x, y;
};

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

int RunGesture(const std::string& name, const std::vector<std::string>& points, const Options& options)
{
    std::vector<int> at;
    for (const std::string& p : points) {
        std::int64_t v = 0;
        if (!ParseRange(p, "coordinate", 0, kMaxCoordinate, v))
            return 64;
        at.push_back(static_cast<int>(v));
    }
    std::int64_t steps = 4, gapMs = 20;
    if (!OptionInRange(options, "steps", 1, kMaxSteps, steps) || !OptionInRange(options, "gap", 0, kMaxGapMs, gapMs))
        return 64;

    std::vector<Pointer> gesture{{WM_LBUTTONDOWN, MK_LBUTTON, at[0], at[1]}};
    if (name == "tap") {
        gapMs = 0;
    } else {
        const int dx = at[2] - at[0], dy = at[3] - at[1];
        for (int i = 1; i <= steps; ++i)
            gesture.push_back({WM_MOUSEMOVE, MK_LBUTTON, at[0] + static_cast<int>(dx * i / steps),
                               at[1] + static_cast<int>(dy * i / steps)});
    }
    gesture.push_back({WM_LBUTTONUP, 0, gesture.back().x, gesture.back().y});

    HWND hwnd = Target(options);
    if (!hwnd)
        return 2;
    for (std::size_t i = 0; i < gesture.size(); ++i) {
        if (i > 0 && gapMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        const Pointer& p = gesture[i];
        const LPARAM lParam = static_cast<LPARAM>((static_cast<std::uint32_t>(p.y) << 16) | static_cast<std::uint32_t>(p.x));
        if (!PostMessage(hwnd, p.message, p.keys, lParam)) {
            std::fputs("navpeer: the post failed\n", stderr);
            return 1;
        }
    }
    if (name == "tap")
        std::puts("tapped");
    else
        std::printf("dragged moves=%lld\n", static_cast<long long>(steps));
    return 0;
}

} // namespace navpeer
