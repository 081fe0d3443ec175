#pragma once
// The texts of the system information screen that are computed from numbers alone: the program's
// version string, its traffic digit, and the split of the map data's notice text.

#include "platform/Types.h"

#include <string>
#include <string_view>

// The traffic digit of the version string: 0 for traffic modes 99, 1 and 4; else by the traffic
// broadcast type 0 -> 1, 1 -> 2, 2 -> 4, 3 -> 3, any other -> 0.
int VersionTrafficDigit(int trafficMode, int broadcastType);
// "PELU2D V06.170609.1961.T0100" for major 6 and digit 1.
std::u16string FormatVersionString(int major, int trafficDigit);

// The two lines of the notice text: line 1 runs from the second occurrence of the first marker
// (the text's start when it occurs only once) up to the second marker; line 2 from the second
// marker to the end. Without the second marker line 1 is empty and line 2 the whole text.
struct NoticeLines {
    std::u16string first;
    std::u16string second;
};
NoticeLines SplitMapNotice(std::u16string_view text, std::u16string_view marker1, std::u16string_view marker2);

// The markers fitting the map data's notice text: the surveying body the text cites twice, and
// the word opening its closing sentence.
inline constexpr const char16_t* kNoticeMarker1 = u"데모측량원";
inline constexpr const char16_t* kNoticeMarker2 = u"무단";
