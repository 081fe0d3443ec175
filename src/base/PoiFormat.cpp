#include "base/PoiFormat.h"

#include "base/SearchRows.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr const char16_t* kPhonePrefixes[PHONE_PREFIX_COUNT] = {
    u"02",  u"031", u"032", u"033", u"041", u"042", u"043", u"051", u"052",
    u"053", u"054", u"055", u"061", u"062", u"063", u"064", u"010", u"011",
    u"016", u"017", u"018", u"019", u"030", u"070", u"080", u"0505", u"0502",
};

// A text of an engine row, copied out of its field (which may be full without a terminator).
template <std::size_t N>
struct FieldText {
    char16_t s[N + 1] = {};
    explicit FieldText(const char16_t (&field)[N])
    {
        std::memcpy(s, field, sizeof field);
        s[N] = 0;
    }
    // For fields of packed rows, read byte-wise.
    explicit FieldText(const BYTE* field)
    {
        std::memcpy(s, field, N * sizeof(char16_t));
        s[N] = 0;
    }
};

void FormatAddress(char16_t* addr, std::size_t cap, int kind, const char16_t* text, int main, int sub)
{
    switch (kind) {
    case 0:
        if (sub != 0) {
            u16snprintf(addr, cap, u"[%s %d-%d]", text, main, sub);
        } else {
            u16snprintf(addr, cap, u"[%s %d]", text, main);
        }
        break;
    case 1:
        if (sub != 0) {
            u16snprintf(addr, cap, u"[%s (산)%d-%d]", text, main, sub);
        } else {
            u16snprintf(addr, cap, u"[%s (산)%d]", text, main);
        }
        break;
    default:
        if (text[0] != 0) {
            u16snprintf(addr, cap, u"[%s]", text);
        }
        break;
    }
}

void FormatTel(PlaceRecord* place, const TelRecord* tel, BOOL nameOnly, const char16_t* label)
{
    TelRecord t;
    std::memcpy(&t, tel, sizeof t);
    FieldText<32> name(reinterpret_cast<const BYTE*>(tel) + offsetof(TelRecord, szName));
    FieldText<20> addr(reinterpret_cast<const BYTE*>(tel) + offsetof(TelRecord, szAddr));

    // A telephone text the caller left in the place is the area prefix.
    char16_t prefix[PlaceRecord::TEL_UNITS + 1] = {};
    u16ncpy(prefix, std::size(prefix), place->szTel, PlaceRecord::TEL_UNITS);
    if (prefix[0] != 0) {
        u16snprintf(place->szTel, PlaceRecord::TEL_UNITS, u"%s) %d-%04d", prefix, t.wExchange, t.wLine);
    } else {
        u16snprintf(place->szTel, PlaceRecord::TEL_UNITS, u"%d-%04d", t.wExchange, t.wLine);
    }

    if (nameOnly) {
        u16snprintf(place->szName, PlaceRecord::NAME_UNITS, u"%s", name.s);
    } else if (label) {
        u16snprintf(place->szName, PlaceRecord::NAME_UNITS, u"%s) %s : %s", label, place->szTel, name.s);
    } else {
        u16snprintf(place->szName, PlaceRecord::NAME_UNITS, u"%s : %s", place->szTel, name.s);
    }

    FormatAddress(place->szAddr, PlaceRecord::ADDR_UNITS, t.byAddrKind, addr.s, t.wMainLot, t.wSubLot);

    place->lon = t.lon;
    place->lat = t.lat;
    place->dwCategory = t.dwCategory;
    place->dwAddrCode = t.dwAddrCode;
    place->dwDistance = t.dwDistance;
    place->byTelRecord = t.byRecord;
}

} // namespace

const char16_t* GetPhonePrefix(int index)
{
    return index >= 0 && index < PHONE_PREFIX_COUNT ? kPhonePrefixes[index] : nullptr;
}

void FormatPoiRecord(PlaceRecord* place, const PoiSearchRecord* poi)
{
    FieldText<32> name(poi->szName);
    FieldText<20> addr(poi->szAddr);
    u16snprintf(place->szName, PlaceRecord::NAME_UNITS, u"%s", name.s);
    FormatAddress(place->szAddr, PlaceRecord::ADDR_UNITS, poi->byAddrKind, addr.s, poi->wMainLot, poi->wSubLot);

    int area = poi->wTelArea;
    int exchangeClass = poi->wTelExchange >> 14;
    int exchange = poi->wTelExchange & 0x3FFF;
    int line = poi->wTelLine;
    if (area != 65535) {
        if (area != 0) {
            u16snprintf(place->szTel, PlaceRecord::TEL_UNITS,
                        exchangeClass < 3 ? u"0%d) %03d-%04d" : u"0%d) %04d-%04d", area, exchange, line);
        } else if (poi->wTelExchange != 0) {
            u16snprintf(place->szTel, PlaceRecord::TEL_UNITS, u"%d-%04d", exchange, line);
        }
    }

    place->dwCategory = poi->dwCategory;
    place->dwFlags = poi->dwFlags;
    place->lon = poi->lon;
    place->lat = poi->lat;
    place->dwDistance = poi->dwDistance;
    place->dwAddrCode = poi->dwAddrCode;
    place->byAttr[0] = poi->byAttr139;
    place->byAttr[1] = poi->byAttr140;
    place->byAttr[2] = poi->byAttr143;
    place->byAttr[3] = poi->byAttr144;
    place->byAttr[4] = 0;
    place->byAttr[5] = poi->byAttr145;
    place->byAttr[6] = poi->byAttr189;
    place->byAttr[7] = poi->byAttr190;
    place->byRecentKind = poi->byAttr147;
    place->byPlainPoint = poi->byAttr188;
    place->dwDetailIndex = poi->dwDetailIndex;
}

void FormatPoiPhone(PlaceRecord* place, const PoiSearchRecord* poi)
{
    int area = poi->wTelArea;
    if ((area & 1) == 0) {
        place->szTel[0] = 0;
        return;
    }
    static constexpr const char16_t* kNumberFormats[4] = {u"%01d-%04d", u"%02d-%04d", u"%03d-%04d", u"%04d-%04d"};
    char16_t number[PlaceRecord::TEL_UNITS];
    u16snprintf(number, std::size(number), kNumberFormats[poi->wTelExchange >> 14], poi->wTelExchange & 0x3FFF,
                static_cast<int>(poi->wTelLine));
    const char16_t* prefix = GetPhonePrefix(area >> 2);
    if (prefix) {
        u16snprintf(place->szTel, PlaceRecord::TEL_UNITS, u"%s) %s", prefix, number);
    } else {
        u16snprintf(place->szTel, PlaceRecord::TEL_UNITS, u"%s", number);
    }
}

void FormatTelRecord(PlaceRecord* place, const TelRecord* tel, BOOL nameOnly)
{
    FormatTel(place, tel, nameOnly, nullptr);
}

void FormatTelRecordEx(PlaceRecord* place, const TelRecord* tel, BOOL nameOnly, const char16_t* label)
{
    FormatTel(place, tel, nameOnly, label ? label : u"");
}
