#pragma once
// The texts of the traffic-incident and news screen, apart from the screen so that any record the
// traffic engine hands over can be run through them on its own: the tab a record is filed under,
// the row title, the place name, the time texts and the detail page's text.
//
// Texts of a record are read up to their terminator but never further than kMaxTextUnits units:
// the engine's texts are its own, and an unterminated or overlong one must not run the screen past
// its end.

#include "modules/TrafficRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tpegrtm {

inline constexpr std::size_t kMaxTextUnits = 4096;
// A title this long or longer is shown as its first kRowTitleKeep units and "..".
inline constexpr std::size_t kRowTitleLimit = 64, kRowTitleKeep = 61;
// The place name taken from a title: 49 units and the terminator.
inline constexpr std::size_t kPlaceNameUnits = 50;
inline constexpr int kIncidentTabs = 5, kNewsTabs = 8;

// The tab an incident kind is filed under: 1-3 their own, 4 and above "기 타" (4), 0 under "전 체"
// only (0).
int IncidentTab(unsigned kind);
// The tab of a news category code: 1, 2 -> 1; 6 -> 2; 8 -> 3; 4 -> 4; 5 -> 5; 7 -> 6; 24 under
// "전 체" only (0); every other code -> 7.
int NewsTab(unsigned code);

// The text at most kMaxTextUnits units long (empty for null).
std::u16string BoundedText(const char16_t* text);
// The title as a row shows it.
std::u16string RowTitle(const char16_t* title);
// The title cut for a place record's name field of cap units (at most kPlaceNameUnits - 1 units
// and the terminator).
void PlaceName(const char16_t* title, char16_t* out, std::size_t cap);

// "%d년 %d월 %d일 %02d:%02d" of Korean time, and the end time with "~ " before it.
std::u16string StartTimeText(std::uint32_t seconds);
std::u16string EndTimeText(std::uint32_t seconds);

// The news detail page's text: the body (converted for display unless the broadcast type is 2),
// and the rows after it: the reporter ("-기 자: %s") when one is given and the report time
// ("-보도 시각: %02d년 %d월 %d일 %02d:%02d") when it is not 0.
struct NewsDetail {
    std::u16string body;
    std::vector<std::u16string> rows;
};
NewsDetail NewsDetailText(const NwsRecord& record, int broadcastType);

} // namespace tpegrtm
