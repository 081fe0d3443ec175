// The made-up places are drawn from a fixed pseudo-random sequence, so a scale gives the same
// bytes on every run.
#include "ScalePlaces.h"

#include <algorithm>
#include <array>
#include <string>

#include "DemoSearchIndex.h"
#include "UserData.h"

namespace {

struct ScaleProvince {
    std::uint32_t code;   // government code (two digits)
    int tel;              // telephone province number
    std::uint16_t area;   // telephone area code
    double lon, lat;      // centre, degrees
    int weight;           // share of the places, per mille
};
const ScaleProvince kScaleProvinces[17] = {
    {11, 9, 2, 126.978, 37.566, 190},   {26, 8, 51, 129.075, 35.180, 65},  {27, 6, 53, 128.601, 35.871, 46},
    {28, 12, 32, 126.705, 37.456, 57},  {29, 5, 62, 126.851, 35.160, 28},  {30, 7, 42, 127.384, 36.350, 28},
    {31, 11, 52, 129.311, 35.539, 22},  {36, 10, 44, 127.289, 36.480, 7},  {41, 2, 31, 127.010, 37.275, 262},
    {42, 1, 33, 127.730, 37.885, 30},   {43, 17, 43, 127.491, 36.635, 31}, {44, 16, 41, 126.672, 36.659, 41},
    {45, 14, 63, 127.108, 35.820, 35},  {46, 13, 61, 126.463, 34.816, 35}, {47, 4, 54, 128.505, 36.576, 51},
    {48, 3, 55, 128.692, 35.238, 65},   {50, 15, 64, 126.498, 33.489, 7},
};

struct Kind {
    std::uint32_t category;
    const char16_t* word;
};
const Kind kKinds[] = {
    {40101, u"식당"}, {40101, u"국수"}, {40101, u"김밥"}, {40101, u"갈비"}, {40103, u"카페"},   {40103, u"커피"},
    {60301, u"병원"}, {60301, u"의원"}, {60306, u"약국"}, {70104, u"은행"}, {60323, u"편의점"}, {60323, u"마트"},
    {30301, u"호텔"}, {40301, u"공원"}, {50301, u"주유소"}, {50401, u"주차장"}, {50601, u"세차장"}, {50205, u"정비소"},
    {60501, u"아파트"}, {20101, u"역"},
};

const char16_t* const kSyllables[] = {
    u"가", u"강", u"경", u"고", u"공", u"광", u"구", u"금", u"기", u"김", u"나", u"남", u"노", u"누", u"다", u"대",
    u"도", u"동", u"두", u"라", u"래", u"로", u"류", u"리", u"마", u"명", u"모", u"문", u"미", u"민", u"바", u"박",
    u"백", u"보", u"봉", u"부", u"사", u"산", u"삼", u"상", u"서", u"석", u"선", u"성", u"소", u"송", u"수", u"순",
    u"신", u"아", u"안", u"양", u"연", u"영", u"예", u"오", u"용", u"우", u"원", u"유", u"은", u"이", u"인", u"일",
    u"자", u"장", u"전", u"정", u"제", u"조", u"주", u"중", u"지", u"진", u"차", u"창", u"천", u"청", u"초", u"최",
    u"충", u"태", u"토", u"파", u"평", u"포", u"하", u"한", u"해", u"행", u"향", u"허", u"현", u"호", u"홍", u"화",
    u"황", u"효", u"희", u"빛",
};

// A 64-bit linear congruential sequence (Knuth's constants), its high bits.
class Draw {
public:
    std::uint32_t Next(std::uint32_t below)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>((m_state >> 33) % below);
    }

private:
    std::uint64_t m_state = 0x76A;
};

std::u16string Word(Draw& d, int syllables)
{
    std::u16string w;
    for (int i = 0; i < syllables; ++i)
        w += kSyllables[d.Next(std::size(kSyllables))];
    return w;
}

const ScaleProvince& ProvinceOf(Draw& d)
{
    std::uint32_t at = d.Next(1000);
    for (const ScaleProvince& p : kScaleProvinces) {
        if (at < static_cast<std::uint32_t>(p.weight))
            return p;
        at -= static_cast<std::uint32_t>(p.weight);
    }
    return kScaleProvinces[8];
}

std::int32_t ScaleUnits(double degrees)
{
    return static_cast<std::int32_t>(degrees * 360000.0 + 0.5);
}

} // namespace

std::vector<DemoPoi> ScalePlaces(std::size_t first, std::size_t count)
{
    std::vector<DemoPoi> out;
    Draw d;
    for (std::size_t i = first; i < count; ++i) {
        const ScaleProvince& pr = ProvinceOf(d);
        const Kind& kind = kKinds[d.Next(std::size(kKinds))];
        // "<two syllables><kind>" and now and then a branch: "<town>점" or "<n>호점".
        std::u16string name = Word(d, 2) + kind.word;
        const std::uint32_t district = 1 + d.Next(40), town = 1 + d.Next(30);
        const std::u16string dong = Word(d, 2) + u"동";
        switch (d.Next(4)) {
        case 0:
            name += u" " + dong.substr(0, 2) + u"점";
            break;
        case 1:
            name += u" " + Utf16Number(1 + d.Next(9)) + u"호점";
            break;
        default:
            break;
        }
        DemoPoi p{};
        SetText(p.name, name);
        p.category = kind.category;
        p.lon = ScaleUnits(pr.lon) + static_cast<std::int32_t>(d.Next(180000)) - 90000; // ± 0.25 degree
        p.lat = ScaleUnits(pr.lat) + static_cast<std::int32_t>(d.Next(180000)) - 90000;
        // Eight-digit codes (2 province, 3 district, 3 town): ten digits would not fit every province.
        p.adminCode = pr.code * 1000000 + district * 1000 + town;
        SetText(p.address, dong + u" " + Utf16Number(1 + d.Next(999)) + u"-" + Utf16Number(1 + d.Next(30)));
        p.telArea = pr.area;
        p.telExchange = static_cast<std::uint16_t>(200 + d.Next(9800));
        p.telLine = static_cast<std::uint16_t>(d.Next(10000));
        out.push_back(p);
    }
    // Laid out by grid cell (rows of cells south to north, each west to east), as the map data of
    // a country is: the places a search around a position reads lie on a few runs of pages, not
    // one page each.
    std::stable_sort(out.begin(), out.end(),
                     [](const DemoPoi& a, const DemoPoi& b) { return DemoGridCell(a.lon, a.lat) < DemoGridCell(b.lon, b.lat); });
    return out;
}

int ScaleTelProvince(std::uint32_t adminCode)
{
    const std::uint32_t code = adminCode / 1000000;
    for (const ScaleProvince& p : kScaleProvinces)
        if (p.code == code)
            return p.tel;
    return 9;
}
