#include "menus/traffic/TpegRtmText.h"

#include "base/KstTime.h"
#include "base/TextUtil.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>

namespace tpegrtm {

namespace {

constexpr unsigned kNewsAllOnly = 24;
constexpr int kNewsOther = 7;

// News category code -> tab, for the codes that have a tab of their own.
struct NewsCode {
    unsigned code;
    int tab;
};
constexpr NewsCode kNewsCodes[] = {{1, 1}, {2, 1}, {6, 2}, {8, 3}, {4, 4}, {5, 5}, {7, 6}, {kNewsAllOnly, 0}};

std::u16string DateText(const char16_t* format, std::uint32_t seconds, bool twoDigitYear)
{
    KstTm tm{};
    SecondsToKstTm(&tm, seconds);
    char16_t text[64] = {};
    u16snprintf(text, std::size(text), format, twoDigitYear ? tm.year % 100 : tm.year, tm.month, tm.day, tm.hour,
                tm.minute);
    return text;
}

} // namespace

int IncidentTab(unsigned kind)
{
    if (kind == 0)
        return 0;
    return kind >= 4 ? 4 : static_cast<int>(kind);
}

int NewsTab(unsigned code)
{
    for (const NewsCode& c : kNewsCodes)
        if (c.code == code)
            return c.tab;
    return kNewsOther;
}

std::u16string BoundedText(const char16_t* text)
{
    if (!text)
        return {};
    return std::u16string(text, u16nlen(text, kMaxTextUnits));
}

std::u16string RowTitle(const char16_t* title)
{
    std::u16string t = BoundedText(title);
    if (t.size() >= kRowTitleLimit) {
        t.resize(kRowTitleKeep);
        t += u"..";
    }
    return t;
}

void PlaceName(const char16_t* title, char16_t* out, std::size_t cap)
{
    if (!out || cap == 0)
        return;
    const std::size_t keep = std::min(cap, kPlaceNameUnits) - 1;
    u16ncpy(out, cap, title ? title : u"", keep);
}

std::u16string StartTimeText(std::uint32_t seconds)
{
    return DateText(u"%d년 %d월 %d일 %02d:%02d", seconds, false);
}

std::u16string EndTimeText(std::uint32_t seconds)
{
    return DateText(u"~ %d년 %d월 %d일 %02d:%02d", seconds, false);
}

NewsDetail NewsDetailText(const NwsRecord& record, int broadcastType)
{
    NewsDetail out;
    const std::u16string body = BoundedText(record.body);
    out.body = body;
    if (broadcastType != 2 && !body.empty())
        if (auto converted = ConvertNwsText(body.c_str(), 1))
            out.body = BoundedText(converted.get());
    if (record.reporter) {
        const std::u16string reporter = BoundedText(record.reporter);
        out.rows.push_back(u"-기 자: " + reporter);
    }
    if (record.reportTime != 0)
        out.rows.push_back(DateText(u"-보도 시각: %02d년 %d월 %d일 %02d:%02d", record.reportTime, true));
    return out;
}

} // namespace tpegrtm
