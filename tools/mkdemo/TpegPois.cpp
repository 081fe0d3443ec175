#include "TpegPois.h"

#include "DemoFile.h"
#include "UserData.h"

TpegPoiData MakeTpegPois(const City& c)
{
    const struct {
        std::uint8_t category;
        std::int32_t poi; // -1: no position (an expert column)
        const char16_t* name;
        const char16_t* line1;
        const char16_t* text;
        std::uint8_t colour[3];
    } kEntries[] = {
        {1, 30, u"용산 국밥 명가", u"40년 전통의 국밥집", u"뜨끈한 국물과 수육이 일품입니다. 점심시간에는 줄을 서야 합니다.", {200, 120, 60}},
        {1, 33, u"효창 손칼국수", u"직접 뽑은 면", u"바지락 칼국수와 보리밥이 유명합니다.", {220, 190, 90}},
        {1, 36, u"원효 돈가스", u"두툼한 수제 돈가스", u"주말에는 예약을 권합니다.", {180, 100, 40}},
        {2, 93, u"효창공원 산책", u"역사와 숲이 있는 공원", u"백범 기념관과 산책로가 있습니다.", {60, 150, 70}},
        {2, 97, u"한강 노을 명소", u"해 질 녘 강변", u"강변 자전거길을 따라 노을을 볼 수 있습니다.", {230, 130, 60}},
        {3, -1, u"겨울철 안전운전 요령", u"전문가 칼럼", u"눈길에서는 급제동을 피하고 차간 거리를 두 배로 두십시오.", {90, 90, 140}},
        {3, -1, u"연비를 높이는 운전 습관", u"전문가 칼럼", u"급가속을 줄이고 타이어 공기압을 자주 확인하십시오.", {70, 130, 150}},
    };
    TpegPoiData out;
    std::uint32_t id = 1;
    for (const auto& e : kEntries) {
        DemoTpegPoi p{};
        p.id = id++;
        p.category = e.category;
        if (e.poi >= 0) {
            p.lon = c.pois[static_cast<std::size_t>(e.poi)].lon;
            p.lat = c.pois[static_cast<std::size_t>(e.poi)].lat;
        }
        p.icon = e.category == 1 ? 71 : e.category == 2 ? 78 : 0;
        SetText(p.name, e.name);
        SetText(p.line1, e.line1);
        SetText(p.line2, e.poi >= 0 ? std::u16string(c.pois[static_cast<std::size_t>(e.poi)].address) : u"");
        SetText(p.text, e.text);
        const auto jpeg = PaintJpeg(160, 120, [&](int x, int y, std::uint8_t rgb[3]) {
            for (int k = 0; k < 3; ++k)
                rgb[k] = static_cast<std::uint8_t>(e.colour[k] * (120 + (x + y) % 60) / 180);
        });
        p.pictureOffset = static_cast<std::uint32_t>(out.pictures.size());
        p.pictureSize = static_cast<std::uint32_t>(jpeg.size());
        out.pictures.insert(out.pictures.end(), jpeg.begin(), jpeg.end());
        out.entries.push_back(p);
    }
    return out;
}

std::vector<std::uint8_t> TpegPoiFile(const TpegPoiData& data)
{
    DemoWriter w("TPP1", kDemoDataVersion);
    w.Add("TPOI", data.entries);
    w.Add("JPEG", 1, data.pictures.data(), static_cast<std::uint32_t>(data.pictures.size()));
    return w.Finish();
}
