#pragma once
// The demo city: a road grid around Yongsan in Seoul with a highway, districts, features and
// places, made deterministically (no clock, no randomness beyond a fixed sequence).

#include <cstdint>
#include <string>
#include <vector>

#include "DemoRecords.h"

struct City {
    std::vector<DemoNode> nodes;
    std::vector<DemoLink> links;
    std::vector<DemoName> names;
    std::vector<DemoAdmin> districts;
    std::vector<DemoLand> land;
    std::vector<DemoFeature> features;
    std::vector<DemoFacility> facilities;
    std::vector<DemoToll> tolls;
    std::vector<DemoRest> rests;
    std::vector<DemoPoi> pois;
    std::vector<DemoCategory> categories;
    std::vector<DemoKeyword> keywords;
    std::vector<DemoTheme> themes;
    std::vector<DemoThemeItem> themeItems;
    std::vector<DemoSign> signs;
    std::vector<DemoTrafficLink> trafficLinks;
    std::vector<DemoRtm> rtm;
    std::vector<DemoNews> news;
};

// The centre of the city (the settings' default map centre), in 1/360000 degree, Bessel.
inline constexpr std::int32_t kCityLon = 45703412;
inline constexpr std::int32_t kCityLat = 13510565;

City MakeCity();

// The category-to-icon table of the result lists (CategoryIcons.txt): a row for every category of
// the places and for the other codes the program knows, a five-digit code, TAB, the icon and
// optionally TAB and a second icon, codes ascending, rows ended by CR LF except the last.
std::string CategoryIconTable();

// Copies a UTF-16 text into a fixed array, cut to fit and terminated.
template <std::size_t N>
void SetText(char16_t (&dst)[N], const std::u16string& text)
{
    std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = text[i];
    for (std::size_t i = n; i < N; ++i)
        dst[i] = 0;
}
