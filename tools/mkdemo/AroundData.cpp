// The around database's places beyond the themes: festivals of every season, a driving course with
// its points, restaurants by kind, each with a detail page (badges, audio ids, one to four photos)
// and linked places of Korea.gpi.
#include "AroundData.h"

#include "UserData.h"

namespace {

constexpr std::uint32_t kAroundNone = 0xFFFFFFFF;

std::uint32_t PutPhoto(std::vector<std::uint8_t>& gti, const std::vector<std::uint8_t>& jpeg)
{
    const auto offset = static_cast<std::uint32_t>(gti.size());
    gti.insert(gti.end(), jpeg.begin(), jpeg.end());
    std::uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count |= static_cast<std::uint32_t>(gti[4 + i]) << (8 * i);
    ++count;
    for (int i = 0; i < 4; ++i)
        gti[4 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    return offset;
}

// The place nearest to a position among the places of Korea.gpi of a category.
std::uint32_t NearestPoi(const City& c, std::uint32_t category, std::int32_t lon, std::int32_t lat)
{
    std::uint32_t best = kAroundNone;
    double bestD = 0;
    for (std::uint32_t i = 0; i < c.pois.size(); ++i) {
        if (c.pois[i].category != category)
            continue;
        const double dx = c.pois[i].lon - lon, dy = c.pois[i].lat - lat;
        const double d = 6 * dx * dx + 9 * dy * dy;
        if (best == kAroundNone || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

} // namespace

AroundData MakeAroundData(const City& c, std::vector<std::uint8_t>& gti)
{
    const struct {
        const char16_t* name;
        std::uint32_t category;
        std::int32_t dLon, dLat; // from the city centre
        std::uint32_t month;
        std::uint8_t badge, rate;
        std::uint32_t audio;
        std::uint8_t photos;
        const char16_t* second;
        const char16_t* text;
    } kPlaces[] = {
        {u"한강 봄꽃 축제", 10204, -2400, -2900, 4, 2, 0, 3101, 2, u"4월 둘째 주말", u"강변을 따라 벚꽃길이 이어집니다."},
        {u"용산 여름 음악회", 10207, 1200, 1900, 7, 2, 0, kAroundNone, 1, u"7월 매주 토요일", u"가족공원 야외무대의 무료 공연입니다."},
        {u"효창 가을 문화제", 10210, -3600, 2900, 10, 0, 0, 3102, 3, u"10월 첫째 주", u"전통 공연과 먹거리 장터가 열립니다."},
        {u"남산 겨울 빛축제", 10212, 3600, 3900, 12, 2, 0, kAroundNone, 4, u"12월 한 달", u"산책로를 밝히는 조명 축제입니다."},
        {u"한강 둘레 드라이브", 60100, 0, -3400, 0, 0, 0, 3103, 2, u"약 12km, 40분", u"강변을 따라 공원과 전망대를 잇는 코스입니다."},
        {u"용산 한식당", 40100, 2448, 973, 0, 1, 10, kAroundNone, 1, u"한식", u"정갈한 백반과 제철 반찬을 냅니다."},
        {u"원효 중식당", 40200, -1224, -973, 0, 1, 15, kAroundNone, 2, u"중식", u"짜장면과 탕수육이 인기입니다."},
        {u"마포 일식당", 40300, -4896, 1946, 0, 0, 0, kAroundNone, 1, u"일식", u"점심 초밥 정식이 있습니다."},
        {u"청파 양식당", 40400, 4896, -1946, 0, 1, 5, 3104, 3, u"양식", u"화덕 피자와 파스타 전문점입니다."},
    };
    AroundData out;
    for (const auto& p : kPlaces) {
        const auto index = static_cast<std::uint32_t>(out.places.size());
        DemoAroundPlace a{};
        SetText(a.name, p.name);
        a.category = p.category;
        a.lon = kCityLon + p.dLon;
        a.lat = kCityLat + p.dLat;
        for (const DemoAdmin& d : c.districts)
            if (a.lon >= d.left && a.lon < d.right && a.lat >= d.bottom && a.lat < d.top)
                a.adminCode = d.code;
        a.telArea = 2;
        a.telExchange = static_cast<std::uint16_t>(790 + index);
        a.telLine = static_cast<std::uint16_t>(2000 + index * 111);
        a.poi = kAroundNone;
        a.month = p.month;
        DemoAroundInfo info{};
        info.place = index;
        SetText(info.secondLine, p.second);
        SetText(info.text, p.text);
        info.audioId = p.audio;
        info.badgeKind = p.badge;
        info.badgeRate = p.rate;
        info.photoCount = p.photos;
        for (std::uint8_t k = 0; k < p.photos; ++k) {
            const auto jpeg = PaintJpeg(160, 120, [&](int x, int y, std::uint8_t rgb[3]) {
                rgb[0] = static_cast<std::uint8_t>(40 + (index * 23 + k * 50) % 180);
                rgb[1] = static_cast<std::uint8_t>(y < 60 ? 180 : 90 + x / 4);
                rgb[2] = static_cast<std::uint8_t>(60 + (k * 70 + y) % 160);
            });
            info.photoOffset[k] = PutPhoto(gti, jpeg);
            info.photoSize[k] = static_cast<std::uint32_t>(jpeg.size());
        }
        a.attr[1] = p.photos ? 255 : 0;
        if (p.category == 60100) {
            // The course's points: along the highway's row, west to east.
            for (std::uint32_t n = 1; n <= 5; ++n) {
                DemoCoursePoint pt{};
                pt.course = index;
                pt.order = n;
                pt.lon = kCityLon - 7344 + static_cast<std::int32_t>(n - 1) * 3672;
                pt.lat = kCityLat - 3400;
                SetText(pt.name, u"코스 지점 " + Utf16Number(n));
                out.course.push_back(pt);
            }
            a.attr[1] = 5;
        }
        // Linked places: the nearest restaurant and parking of Korea.gpi.
        for (std::uint32_t category : {40101u, 50401u}) {
            const std::uint32_t poi = NearestPoi(c, category, a.lon, a.lat);
            if (poi != kAroundNone)
                out.links.push_back({index, poi});
        }
        out.places.push_back(a);
        out.infos.push_back(info);
    }
    return out;
}

std::vector<std::uint8_t> BannerFile()
{
    static constexpr std::uint8_t kColours[3][3] = {{30, 90, 170}, {200, 80, 40}, {40, 140, 80}};
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const auto& colour : kColours)
        pictures.push_back(PaintJpeg(480, 80, [&](int x, int y, std::uint8_t rgb[3]) {
            const bool stripe = y > 30 && y < 50 && x > 40 && x < 440;
            for (int k = 0; k < 3; ++k)
                rgb[k] = stripe ? 250 : colour[k];
        }));
    std::vector<std::uint8_t> out;
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(pictures.size()));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    std::uint32_t offset = static_cast<std::uint32_t>(20 + 12 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        PutU32(out, static_cast<std::uint32_t>(i));
        PutU32(out, offset);
        PutU32(out, static_cast<std::uint32_t>(pictures[i].size()));
        offset += static_cast<std::uint32_t>(pictures[i].size());
    }
    for (const auto& p : pictures)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
