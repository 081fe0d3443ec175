#pragma once
// What the search drives share: where the keys of the keyword screen and of the telephone keypad
// are, how the keypad's faces show which digits may follow, and what a telephone file predicts for
// the digits typed.

#include "DemoFile.h"
#include "DemoSearchRecords.h"
#include "DemoTables.h"
#include "platform/Types.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace search_screens {

// ui/MENU_SEARCH_UNITY.ui: the Hangul keys (group 3) sit twelve to a row of 64 px from (20, 166),
// rows 56 px apart; the search button.
inline std::pair<int, int> HangulKey(int index) { return {20 + 64 * (index % 12) + 30, 166 + 56 * (index / 12) + 26}; }
constexpr std::pair<int, int> kSearch{710, 444};

// ui/MENU_MAIN.ui: the hub's telephone button; ui/MENU_SEARCH_TELNUM.ui: the first province (서울).
constexpr POINT kHubTelephone{245, 290}, kTelSeoul{60, 154};

// The centre of a digit key of the telephone keypad: 1-9 in three rows of three, 0 under 8.
inline POINT TelKey(int digit)
{
    const int column = digit == 0 ? 1 : (digit - 1) % 3, row = digit == 0 ? 3 : (digit - 1) / 3;
    return POINT{452 + column * 115 + 55, 120 + row * 90 + 43};
}

// The keypad shows exactly the keys (digits in "0123456789" order) as ones that may be taken: their
// digits dark grey on the light face, the others greyed out on the dark disabled face.
inline bool KeypadShows(const RgbImage& shot, const std::string& keys)
{
    const auto light = [](std::uint32_t c) {
        return navrun::Channel(c, 16) > 200 && navrun::Channel(c, 8) > 200 && navrun::Channel(c, 0) > 200;
    };
    for (int d = 0; d <= 9; ++d) {
        const POINT c = TelKey(d);
        const bool dark = navrun::CountNear(shot, c.x - 20, c.y - 22, c.x + 20, c.y + 22, 0x31, 0x31, 0x31) > 30 &&
                          navrun::CountIf(shot, c.x - 20, c.y - 22, c.x + 20, c.y + 22, light) > 600;
        if (dark != (keys.find(static_cast<char>('0' + d)) != std::string::npos))
            return false;
    }
    return true;
}

// The numbers of a telephone file as the keypad types them: exchange, then the line's four digits.
inline std::vector<std::string> TelNumbers(const std::filesystem::path& telFile)
{
    DemoFile file;
    std::vector<std::string> numbers;
    if (file.Load(telFile.string(), "TEL1") != DEMO_OK)
        return numbers;
    for (const DemoTelRow& row : DemoTable<DemoTelRow>(file, "TELR")) {
        char number[16];
        std::snprintf(number, sizeof number, "%u%04u", static_cast<unsigned>(row.exchange), static_cast<unsigned>(row.line));
        numbers.push_back(number);
    }
    return numbers;
}

// The digits that may follow digits at the start of a number, in "0123456789" order.
inline std::string TelKeysAfter(const std::vector<std::string>& numbers, const std::string& digits)
{
    std::set<char> keys;
    for (const std::string& n : numbers)
        if (n.compare(0, digits.size(), digits) == 0 && n.size() > digits.size())
            keys.insert(n[digits.size()]);
    return std::string(keys.begin(), keys.end());
}

inline int TelNumbersBeginning(const std::vector<std::string>& numbers, const std::string& digits)
{
    int n = 0;
    for (const std::string& number : numbers)
        n += number.compare(0, digits.size(), digits) == 0;
    return n;
}

// The screen inside the rectangle as its reviewed reference (tests/data/screens/NAME.png) shows
// it, every name whole and none cut; taken once it does, since rows are drawn a moment after the
// screen logs its step (the bound only ends a hang).
inline void ExpectScreen(ChildProcess& navigator, const std::string& name, RECT r)
{
    const auto matches = [&](const RgbImage& shot) {
        return navrun::CompareWithReference(shot, name, r.left, r.top, r.right, r.bottom);
    };
    EXPECT_EQ(matches(navrun::ScreenshotWhen(navigator, [&](const RgbImage& shot) { return matches(shot).empty(); })),
              "")
        << name;
}

} // namespace search_screens
