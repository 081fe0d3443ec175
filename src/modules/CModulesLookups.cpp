// Address and place-name look-ups: a position, an administrative code or a POI kind turned into the
// texts the screens, prompts and records show. They keep no state and run on the caller's thread.
//
// District names come from the map-data engine as "시 구 동" (province or city first). The three
// position texts cut that name at its blanks; a name without a blank (a city that is its own
// province) is used whole rather than cut at a blank that is not there.
#include "modules/CModules.h"

#include "platform/Text.h"

namespace {

// Text shown when a position lies in no administrative district.
constexpr const char16_t* kNoDistrict = u"행정계";

// Full province name -> short name, compared as whole texts.
constexpr struct {
    const char16_t* full;
    const char16_t* shortName;
} kProvinces[] = {
    {u"서울특별시", u"서울"},   {u"부산광역시", u"부산"}, {u"대구광역시", u"대구"}, {u"인천광역시", u"인천"},
    {u"광주광역시", u"광주"},   {u"대전광역시", u"대전"}, {u"울산광역시", u"울산"}, {u"경기도", u"경기"},
    {u"강원도", u"강원"},       {u"충청북도", u"충북"},   {u"충청남도", u"충남"},   {u"전라북도", u"전북"},
    {u"전라남도", u"전남"},     {u"경상북도", u"경북"},   {u"경상남도", u"경남"},   {u"제주특별자치도", u"제주"},
};

// Fixed names of the POI kinds 0..5.
constexpr const char16_t* kPoiKindNames[] = {u"주유소", u"충전소", u"주차장", u"병원", u"테마", u"등록지점"};

// The district name of a position into name (kAdminNameUnits units); false when none.
bool DistrictName(IMapData* dal, LonLat position, char16_t (&name)[kAdminNameUnits])
{
    name[0] = 0;
    if (!dal)
        return false;
    const DWORD code = dal->GetAdminCode(&position);
    if (dal->GetAdminName(code, name) == 0)
        return false;
    name[kAdminNameUnits - 1] = 0; // the engine's text is bounded by its buffer
    // Blanks at the end would leave an empty last word.
    for (std::size_t n = u16len(name); n > 0 && name[n - 1] == u' '; --n)
        name[n - 1] = 0;
    return true;
}

}  // namespace

DWORD CModules::GetAdminCode(LonLat position)
{
    IMapData* dal = MapData();
    return dal ? dal->GetAdminCode(&position) : 0;
}

DWORD CModules::GetAdminName(LonLat position, char16_t* out, std::size_t outUnits)
{
    char16_t name[kAdminNameUnits];
    if (!DistrictName(MapData(), position, name)) {
        u16cpy(out, outUnits, kNoDistrict);
        return 0;
    }
    const char16_t* blank = u16chr(name, u' ');
    u16snprintf(out, outUnits, u"%s", blank ? blank + 1 : name);
    return 1;
}

DWORD CModules::GetAdminLastName(LonLat position, char16_t* out, std::size_t outUnits)
{
    char16_t name[kAdminNameUnits];
    if (!DistrictName(MapData(), position, name))
        return 0;
    const char16_t* blank = u16rchr(name, u' ');
    u16cpy(out, outUnits, blank ? blank + 1 : name);
    return 1;
}

DWORD CModules::GetAddressOfPos(LonLat position, char16_t* out, std::size_t outUnits)
{
    char16_t name[kAdminNameUnits];
    if (!DistrictName(MapData(), position, name)) {
        u16cpy(out, outUnits, kNoDistrict);
        return 0;
    }
    char16_t first[kAdminNameUnits];
    const char16_t* blank = u16chr(name, u' ');
    if (!blank) {
        u16cpy(first, kAdminNameUnits, name);
        GetShortProvinceName(first);
        u16cpy(out, outUnits, first);
        return 1;
    }
    u16ncpy(first, kAdminNameUnits, name, static_cast<std::size_t>(blank - name));
    GetShortProvinceName(first);
    u16snprintf(out, outUnits, u"%s %s", first, blank + 1);
    return 1;
}

void CModules::GetShortProvinceName(char16_t* name)
{
    for (const auto& p : kProvinces) {
        if (u16cmp(name, p.full) == 0) {
            // The short name is never longer than the full one, so it fits where the full one was.
            u16cpy(name, u16len(p.full) + 1, p.shortName);
            return;
        }
    }
}

DWORD CModules::GetAddressText(DWORD addressCode, char16_t* out, std::size_t outUnits)
{
    ISearch* ms = Search();
    if (!ms)
        return 0;
    AddressTextRecord record{};
    record.byFlag = 1;
    if (ms->AddrGetNameByPos(m_hAddressDb, &record, addressCode, 0) == 0)
        return 0;
    record.szText[63] = 0;
    u16cpy(out, outUnits, record.szText);
    return 1;
}

DWORD CModules::IsNearHighway(LonLat position)
{
    IMapData* dal = MapData();
    if (!dal)
        return 0;
    MapLink link{};
    if (dal->FindNearestLink(7, &position, 500000, &link, 0x8001) == 0)
        return 0;
    MapLinkAttributes attributes{};
    attributes.key = link.key;
    if (dal->GetLinkAttributes(&attributes) == 0)
        return 0;
    return attributes.byRoadClass == 0 || attributes.byRoadClass == 1 ? 1 : 0;
}

void CModules::GetPoiKindName(char16_t* out, int kind, std::size_t outUnits)
{
    if (kind == -1)
        return;
    if (kind >= 0 && kind < static_cast<int>(std::size(kPoiKindNames))) {
        u16cpy(out, outUnits, kPoiKindNames[kind]);
        return;
    }
    PoiCategoryRecord record{};
    if (ISearch* ms = Search())
        ms->PoiGetCategoryName(m_hPoiDb, &record, kPoiCategoryNameUnits, static_cast<DWORD>(kind));
    record.szName[std::size(record.szName) - 1] = 0;
    u16cpy(out, outUnits, record.szName);
}
