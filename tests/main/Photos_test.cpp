// The photo browser end to end through the real navigator on the demo user data: the grid with its
// position marks, the thumbnails made once, a photo's place shown on the map (and the grid again
// from there, its empty cells without marks) and a photo without one refused; the full view with
// its slide show, and a ticked photo deleted; the box ticked the only one showing a tick and its photo
// the only one deleted.
#include "nav/DatumShift.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;

// ui/MENU_MAIN.ui: the search hub's photo button. ui/MENU_DIDAZAZ.ui: slot k at
// (8 + (k % 4) * 186, 54 + (k / 4) * 168), 178 x 164, its position mark 32 x 32 six pixels in, its
// check box at x + 126..174, y + 4..52; the actions along the bottom; the full view's close button.
constexpr POINT kPhotoButton{553, 290};
constexpr POINT kPlace{301, 448}, kFullView{499, 448}, kDelete{697, 448}, kClose{550, 440};
constexpr std::uint32_t kMarkFace = 0x2663A6; // the "popup" role's face
// ui/MapMenu.ui 5:11, the place popup's 메뉴로.
constexpr POINT kBackToMenu{578, 279};
// The demo photos in name order: 가족사진 (no position), 남산산책 and 용산역앞 (the system's own
// block), 한강공원 and 효창공원 (EXIF).
constexpr int kPhotos = 5;

POINT SlotCentre(int k) { return POINT{8 + (k % 4) * 186 + 89, 54 + (k / 4) * 168 + 82}; }
POINT CheckBox(int k) { return POINT{8 + (k % 4) * 186 + 150, 54 + (k / 4) * 168 + 28}; }
// The white of a tick over the middle of slot k's check box (an empty box shows its face there).
long TickPixels(const RgbImage& shot, int k)
{
    const int x = 8 + (k % 4) * 186 + 126 + 19, y = 54 + (k / 4) * 168 + 4 + 19;
    return navrun::CountIf(shot, x, y, x + 10, y + 10, [](std::uint32_t c) {
        return navrun::Channel(c, 16) > 200 && navrun::Channel(c, 8) > 200 && navrun::Channel(c, 0) > 200;
    });
}
long MarkPixels(const RgbImage& shot, int k)
{
    const int x = 8 + (k % 4) * 186 + 6, y = 54 + (k / 4) * 168 + 6;
    return navrun::Count(shot, x, y, x + 32, y + 32, kMarkFace);
}

// The EXIF photo's position as the system computes it: the WGS84 rationals of the demo writer's
// layout (tools/mkdemo: the TIFF header 10 bytes into the APP1 segment, the latitude's three
// RATIONALs 80 bytes into it and the longitude's after them, little-endian), whole degrees and
// minutes, shifted to Bessel and kept in 1/360000 degree.
bool ExifPosition(const std::filesystem::path& photo, std::int32_t* lon, std::int32_t* lat)
{
    const std::string bytes = navrun::ReadAll(photo);
    const auto exif = bytes.find(std::string("Exif\0\0", 6));
    if (exif == std::string::npos || exif + 6 + 128 > bytes.size())
        return false;
    auto word = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + exif + 6 + at, 4);
        return v;
    };
    double dms[2][3];
    for (int c = 0; c < 2; ++c) { // latitude, then longitude
        const std::size_t at = 80 + 24 * static_cast<std::size_t>(c);
        dms[c][0] = word(at) / word(at + 4);
        dms[c][1] = word(at + 8) / word(at + 12);
        dms[c][2] = static_cast<float>(word(at + 16)) / static_cast<float>(word(at + 20));
    }
    double lambda = 0, phi = 0, dh = 0;
    MolodenskyShift(kDatumWgsToBessel, DmsToRadians(dms[1][0], dms[1][1], dms[1][2]),
                    DmsToRadians(dms[0][0], dms[0][1], dms[0][2]), 0, &lambda, &phi, &dh);
    std::int16_t d[2], m[2];
    double s[2], out[2];
    RadiansToDms(lambda, &d[0], &m[0], &s[0]);
    RadiansToDms(phi, &d[1], &m[1], &s[1]);
    DmsToDegrees(d, m, s, out);
    *lon = static_cast<std::int32_t>(out[0] * 360000);
    *lat = static_cast<std::int32_t>(out[1] * 360000);
    return true;
}

class PhotosTest : public NavigatorRun {
protected:
    // The navigator on the demo user data, the map first, its start notice closed.
    std::unique_ptr<ChildProcess> StartWithPhotos()
    {
        m_tree.LayDemoUserData();
        StartOnTheMap(m_tree);
        auto navigator = Start();
        EXPECT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
        return navigator;
    }
    // A tap the photo menu takes as the event. The frame ignores a press within 300 ms of the one
    // before: the taps are spaced, not raced.
    bool TapEvent(ChildProcess& navigator, POINT at, const std::string& event)
    {
        HandPace();
        Tap(at.x, at.y);
        return navrun::LogShows(navigator, "{MenuDidazAz} event " + event, 60s);
    }
    // The hub's photo button, spaced from the tap or key before.
    bool TapPhotoButton(ChildProcess& navigator)
    {
        HandPace();
        Tap(kPhotoButton.x, kPhotoButton.y);
        return navrun::LogShows(navigator, "{Menu} enter 33 MENUID_DIDAZAZ", 60s);
    }
    // From the map through the search hub into the photo menu, up to the scan's line.
    std::string EnterPhotos(ChildProcess& navigator)
    {
        Key(-13);
        EXPECT_TRUE(navrun::LogShows(navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
        EXPECT_TRUE(TapPhotoButton(navigator));
        const std::string scan = navrun::LogLine(navigator, "{ManDidazAz} scan photos", 60s);
        EXPECT_TRUE(navrun::LogShows(navigator, "{MenuDidazAz} photos 5", 60s));
        return scan;
    }
};

TEST_F(PhotosTest, PhotosListWithMarksAndShowTheirPlace)
{
    auto navigator = StartWithPhotos();
    EXPECT_NE(EnterPhotos(*navigator).find("made 5 current 5"), std::string::npos) << "the thumbnails made";
    const RgbImage grid = navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        return MarkPixels(shot, 1) > 100 && MarkPixels(shot, 4) > 100;
    }, 60s);
    ASSERT_FALSE(grid.empty());
    if (const char* keep = std::getenv("PH55_SHOTS"))
        grid.WritePng(std::string(keep) + "/grid.png");
    for (int k = 1; k < kPhotos; ++k)
        EXPECT_GT(MarkPixels(grid, k), 100) << "the mark of photo " << k;
    EXPECT_EQ(MarkPixels(grid, 0), 0) << "no mark on the photo without a position";
    // The title path names the screen as the hub's button does ("검색 > 포토내비").
    EXPECT_EQ(navrun::CompareWithReference(grid, "photo-title", 0, 0, 400, 48), "");

    // Back and in again: the thumbnails are current, none is made.
    Key(-22);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 33 MENUID_DIDAZAZ", 60s));
    ASSERT_TRUE(TapPhotoButton(*navigator));
    const std::string again = navrun::LogLine(*navigator, "{ManDidazAz} scan photos", 60s);
    EXPECT_NE(again.find("made 0 current 5"), std::string::npos) << again;
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuDidazAz} photos 5", 60s));

    // The first photo, selected, has no position.
    ASSERT_TRUE(TapEvent(*navigator, kPlace, "3 0 0"));
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} 경위도 좌표가 없습니다.", 60s));
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Voice} 효과음: 222", 60s)) << "the notice closes by itself";

    // An EXIF photo's place: the map's cursor goes to its shifted position.
    std::int32_t lon = 0, lat = 0;
    ASSERT_TRUE(ExifPosition(m_tree.UserData("MyPhoto") / "한강공원.jpg", &lon, &lat));
    ASSERT_TRUE(TapEvent(*navigator, SlotCentre(3), "1 3 0"));
    ASSERT_TRUE(TapEvent(*navigator, kPlace, "3 0 0"));
    const std::string expected = "cursor-position lon=" + std::to_string(lon) + " lat=" + std::to_string(lat);
    std::string position;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (position.find(expected) == std::string::npos && std::chrono::steady_clock::now() < end)
        position = Peer({"query", "cursor-position"}); // answered once the map shows the place
    EXPECT_NE(position.find(expected), std::string::npos) << position;
    // The place's popup over the map, titled by the photo, its buttons drawn (ui/DESIGN.md role
    // popup); the map around it moves with the car, so only the popup is compared.
    const auto popup = [](const RgbImage& shot) {
        return !shot.empty() && navrun::CountNear(shot, 432, 128, 526, 186, 0x26, 0x63, 0xA6) > 3000 &&
               navrun::CompareWithReference(shot, "photo-place-popup", 424, 52, 732, 376, false).empty();
    };
    EXPECT_EQ(navrun::CompareWithReference(navrun::ScreenshotWhen(*navigator, popup), "photo-place-popup", 424, 52,
                                           732, 376),
              "");

    // 메뉴로 on the popup: the grid again, the marks on the photos with a position only, none on
    // the empty cells after the five photos.
    HandPace();
    Tap(kBackToMenu.x, kBackToMenu.y);
    const auto gridShown = [](const RgbImage& shot) { return MarkPixels(shot, 1) > 100 && MarkPixels(shot, 4) > 100; };
    const RgbImage back = navrun::ScreenshotWhen(*navigator, gridShown, 60s);
    ASSERT_TRUE(gridShown(back)) << "the grid did not come back";
    EXPECT_EQ(MarkPixels(back, 0), 0) << "no mark on the photo without a position";
    for (int k = kPhotos; k < 8; ++k)
        EXPECT_EQ(MarkPixels(back, k), 0) << "a mark on the empty cell " << k;
    Exit(*navigator);
}

TEST_F(PhotosTest, FullViewSlideShowAndDeletion)
{
    auto navigator = StartWithPhotos();
    EnterPhotos(*navigator);
    // The full view of a 320 x 240 photo: 640 x 480 in the middle, black bars at the sides.
    ASSERT_TRUE(TapEvent(*navigator, kFullView, "3 1 0"));
    const RgbImage full = navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        return navrun::Count(shot, 0, 0, 80, 400, 0x000000) == 80 * 400;
    }, 60s);
    ASSERT_FALSE(full.empty());
    if (const char* keep = std::getenv("PH55_SHOTS"))
        full.WritePng(std::string(keep) + "/full.png");
    EXPECT_EQ(navrun::Count(full, 0, 0, 80, 400, 0x000000), 80 * 400) << "the bar on the left";
    EXPECT_EQ(navrun::Count(full, 720, 0, 800, 400, 0x000000), 80 * 400) << "the bar on the right";
    EXPECT_LT(navrun::Count(full, 100, 20, 700, 380, 0x000000), 600 * 360 / 10) << "the photo between";
    // The slide show of the default 5 seconds: two more photos (the screenshots' reading may have
    // passed over the first slide's line).
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuDidazAz} slide", 60s));
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuDidazAz} slide", 60s));
    ASSERT_TRUE(TapEvent(*navigator, kClose, "4 3 0"));

    // Tick the first photo and delete it: gone with its thumbnail.
    ASSERT_TRUE(TapEvent(*navigator, CheckBox(0), "1 0 1"));
    ASSERT_TRUE(TapEvent(*navigator, kDelete, "3 2 0"));
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuDidazAz} deleted 가족사진.jpg", 60s));
    EXPECT_FALSE(std::filesystem::exists(m_tree.UserData("MyPhoto") / "가족사진.jpg"));
    EXPECT_FALSE(std::filesystem::exists(m_tree.UserData("MyPhoto") / "thumb" / "가족사진.jpg"));
    EXPECT_TRUE(std::filesystem::exists(m_tree.UserData("MyPhoto") / "thumb" / "남산산책.jpg"));
    Exit(*navigator);
}

// The box a driver ticks is the one that shows a tick, and 삭제 deletes that photo alone with its
// thumbnail: every box, the empty slots' too, shows an empty box until one is ticked; the empty
// slots' boxes take no tap.
TEST_F(PhotosTest, TheTickedPhotoAloneShowsItsTickAndIsDeleted)
{
    const std::filesystem::path photos = m_tree.UserData("MyPhoto");
    auto navigator = StartWithPhotos();
    EnterPhotos(*navigator);
    const auto gridShown = [](const RgbImage& shot) { return MarkPixels(shot, 1) > 100 && MarkPixels(shot, 4) > 100; };
    const RgbImage grid = navrun::ScreenshotWhen(*navigator, gridShown, 60s);
    ASSERT_TRUE(gridShown(grid)) << "the grid was not shown";
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(TickPixels(grid, k), 0) << "the box of slot " << k << " shows a tick before any was ticked";
    // An empty slot's box takes no tap: the next event is the tick of 남산산책, the second photo,
    // whose box alone then shows the tick.
    HandPace();
    Tap(CheckBox(6).x, CheckBox(6).y);
    HandPace();
    Tap(CheckBox(1).x, CheckBox(1).y);
    EXPECT_NE(navrun::LogLine(*navigator, "{MenuDidazAz} event ", 60s).find("{MenuDidazAz} event 1 1 1"),
              std::string::npos)
        << "the empty slot's box took the tap";
    const auto ticked = [](const RgbImage& shot) { return TickPixels(shot, 1) > 50; };
    const RgbImage one = navrun::ScreenshotWhen(*navigator, ticked, 60s);
    ASSERT_TRUE(ticked(one)) << "the ticked box shows no tick";
    for (int k = 0; k < 8; ++k) {
        if (k != 1) {
            EXPECT_EQ(TickPixels(one, k), 0) << "the box of slot " << k << " shows a tick";
        }
    }
    EXPECT_EQ(navrun::CompareWithReference(one, "photo-grid-ticked", 0, 48, 800, 420), "");

    ASSERT_TRUE(TapEvent(*navigator, kDelete, "3 2 0"));
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuDidazAz} deleted 남산산책.jpg", 60s));
    for (const char* name : {"가족사진.jpg", "용산역앞.jpg", "한강공원.jpg", "효창공원.jpg"}) {
        EXPECT_TRUE(std::filesystem::exists(photos / name)) << name;
        EXPECT_TRUE(std::filesystem::exists(photos / "thumb" / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(photos / "남산산책.jpg"));
    EXPECT_FALSE(std::filesystem::exists(photos / "thumb" / "남산산책.jpg"));
    // The four left, none ticked; the slot freed shows an empty box.
    const auto four = [](const RgbImage& shot) { return MarkPixels(shot, 3) > 100 && MarkPixels(shot, 4) == 0; };
    const RgbImage after = navrun::ScreenshotWhen(*navigator, four, 60s);
    ASSERT_TRUE(four(after)) << "the grid after the deletion";
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(TickPixels(after, k), 0) << "the box of slot " << k << " shows a tick after the deletion";
    Exit(*navigator);
}

} // namespace
