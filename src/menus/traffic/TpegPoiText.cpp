#include "menus/traffic/TpegPoiText.h"

#include "platform/Text.h"

#include <iterator>

namespace tpegpoi {

namespace {

// At most length units of text, ending early at a terminator; none without a buffer.
std::u16string Bounded(const char16_t* text, std::size_t length)
{
    return text && length ? std::u16string(text, u16nlen(text, length)) : std::u16string();
}

template <std::size_t N>
std::u16string Field(const char16_t (&field)[N])
{
    return Bounded(field, N);
}

} // namespace

std::u16string DetailText(const TpegPoiDetail& detail)
{
    const std::u16string a = Bounded(detail.pTextA, detail.wTextALength);
    const std::u16string b = Bounded(detail.pTextB, detail.dwTextBLength);
    return a.empty() ? b : a + u"\n" + b;
}

std::u16string PageText(const TpegPoiDetail& detail, const std::u16string& detailText)
{
    const std::u16string first = Field(detail.szLine1);
    const std::u16string second = Field(detail.szLine2);
    if (first.empty() && second.empty() && detailText.empty())
        return {};
    return first + u"\n" + second + u"\n" + detailText;
}

PlaceRecord PlaceOf(const TpegPoiRecord& entry, const char16_t* address)
{
    PlaceRecord place{};
    u16ncpy(place.szName, std::size(place.szName), entry.szName, TpegPoiRecord::NAME_UNITS);
    if (address)
        u16cpy(place.szAddr, std::size(place.szAddr), address);
    place.lon = entry.lon;
    place.lat = entry.lat;
    place.nDirection = static_cast<LONG>(entry.dwIcon);
    return place;
}

} // namespace tpegpoi
