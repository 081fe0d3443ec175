// The guidance pane: its mode and rectangle choices, the hand-off to the worker run through an
// executor the test holds, the copy to the screen under the pane lock, and the junction pictures
// of Reviv6.ovo files the test writes (good, truncated, ids past the end, undecodable, a night id
// of 0, an arrow smaller than its picture), down to the pixels of a drawn pane.
#include "support/BuildPaths.h"
#include "guidance/RGPaneViewer.h"

#include "GifWriter.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/SnapshotBuilder.h"
#include "nav/CRGData.h"
#include "support/ProfileSandbox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <thread>

namespace {

constexpr int kW = 40, kH = 30;
constexpr std::uint32_t kSky = 0x3060A0, kArrow = 0x20E040, kMagenta = 0xFF00FF, kBlack = 0;

// A picture of one colour, or an arrow: a square of kArrow in the middle on a corner colour.
std::vector<std::uint8_t> Gif(int w, int h, std::uint32_t fill, bool arrow = false, std::uint32_t corner = kMagenta)
{
    std::vector<std::uint32_t> palette(256, 0);
    palette[1] = fill;
    palette[2] = kArrow;
    palette[3] = corner;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, arrow ? 3 : 1);
    if (arrow)
        for (int y = h / 3; y < 2 * h / 3; ++y)
            for (int x = w / 3; x < 2 * w / 3; ++x)
                px[static_cast<std::size_t>(y) * w + x] = 2;
    return EncodeGif(w, h, px, palette);
}

// Reviv6.ovo: a word, the entries of ids 1.. (id, offset, size), the pictures; extra entries may
// point anywhere.
struct PictureFile {
    std::vector<std::vector<std::uint8_t>> pictures;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> forced; // entries given as (offset, size)
    std::size_t truncateTo = 0;

    void Write(const std::filesystem::path& path) const
    {
        const std::size_t entries = pictures.size() + forced.size();
        std::vector<std::uint8_t> out(4 + 12 * entries);
        auto put = [&out](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
        put(0, static_cast<std::uint32_t>(entries));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            put(4 + 12 * i + 4, static_cast<std::uint32_t>(out.size()));
            put(4 + 12 * i + 8, static_cast<std::uint32_t>(pictures[i].size()));
            out.insert(out.end(), pictures[i].begin(), pictures[i].end());
        }
        for (std::size_t k = 0; k < forced.size(); ++k) {
            put(4 + 12 * (pictures.size() + k) + 4, forced[k].first);
            put(4 + 12 * (pictures.size() + k) + 8, forced[k].second);
        }
        if (truncateTo)
            out.resize(truncateTo);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                                    static_cast<std::streamsize>(out.size()));
    }
};

// A snapshot of the guidance kind with a real picture (day, night, arrow, kind) and a distance.
void Fill(CRGData& s, int kind, std::uint32_t day = 0, std::uint32_t night = 0, std::uint32_t arrow = 0,
          int pictureKind = 0, int highwayMode = 0)
{
    SnapshotBuilder b;
    b.Status(kind).TurnDistance(150);
    std::vector<std::uint8_t> pos(27, 0);
    pos[21] = static_cast<std::uint8_t>(highwayMode);
    b.Item(3, pos);
    std::vector<std::uint8_t> pic(22, 0);
    std::memcpy(&pic[0], &day, 4);
    std::memcpy(&pic[4], &night, 4);
    std::memcpy(&pic[8], &arrow, 4);
    pic[21] = static_cast<std::uint8_t>(pictureKind);
    b.Item(31, pic);
    b.Into(s);
}

COLORREF Rgb(std::uint32_t rrggbb)
{
    return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

class PaneTest : public ::testing::Test {
protected:
    PaneTest()
    {
        g_Modules.LoadModules(MODULE_MGDI | MODULE_RG);
        pane.m_fnStartWorker = [this](RGPaneViewer* p, HANDLE*) {
            jobs.push_back(p);
            return startWorks;
        };
        pane.m_fnHighwayByUser = [this] { return byUser; };
        pane.m_fnNightTheme = [this] { return night; };
        pane.m_fnScreenState = [] { return 0; };
        pane.m_fnStartPaneTimer = [] {};
        pane.m_rcObj2 = pane.m_rcObj6 = {0, 0, kW, kH};
        pane.m_rcObj8 = {0, 0, kW, kH / 2};
        pane.m_rcPane = pane.m_rcObj6;
        pane.MakePaneDcs(nullptr, kW, kH);
    }
    ~PaneTest() override
    {
        jobs.clear();
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Open(const PictureFile& f)
    {
        f.Write(dir / "Reviv6.ovo");
        pane.OpenPictureFile(dir.path().u16string().append(u"/Reviv6.ovo").c_str());
    }
    void RunJobs()
    {
        while (!jobs.empty()) {
            RGPaneViewer* p = jobs.front();
            jobs.pop_front();
            p->RunWorker();
        }
    }
    COLORREF Show(int x, int y) { return GetPixel(pane.m_dcShow.dc, x, y); }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    TempDir dir;
    RGPaneViewer pane;
    std::deque<RGPaneViewer*> jobs;
    bool startWorks = true;
    bool byUser = false;
    int night = 0;
    CRGData snapshot;
};

TEST(PaneModes, ChosenFromKindPictureAndTheUser)
{
    const struct {
        int kind, highwayFlag;
        std::uint32_t day;
        int pictureKind;
        bool byUser;
        int mode;
    } kCases[] = {
        {1, 0, 0, 0, false, PANE_MODE_JUNCTION},
        {1, 0, 7, 0, false, PANE_MODE_PICTURE},
        {1, 0, 7, 1, false, PANE_MODE_PICTURE_KIND1},
        {2, 0, 0, 0, false, PANE_MODE_HIGHWAY_INFO},
        {11, 1, 0, 0, false, PANE_MODE_HIGHWAY_INFO}, // becomes 4 after the rectangle is chosen
        {11, 0, 0, 0, false, PANE_MODE_NONE},
        {0, 0, 0, 0, false, PANE_MODE_NONE},
        {1, 0, 7, 0, true, PANE_MODE_HIGHWAY_INFO},
        {1, 0, 0, 0, true, PANE_MODE_HIGHWAY_INFO},
        {0x81, 0, 0, 0, false, PANE_MODE_JUNCTION}, // the kind is the low 7 bits
    };
    for (const auto& c : kCases) {
        BYTE block[RGPaneViewer::kBlockSize] = {};
        block[paneblock::KIND] = static_cast<BYTE>(c.kind);
        block[paneblock::HIGHWAY_MODE] = static_cast<BYTE>(c.highwayFlag);
        std::memcpy(&block[paneblock::DAY_PICTURE], &c.day, 4);
        block[paneblock::PICTURE_KIND] = static_cast<BYTE>(c.pictureKind);
        EXPECT_EQ(RGPaneViewer::ChooseMode(block, c.byUser), c.mode) << c.kind << " " << c.day << " " << c.byUser;
    }
}

TEST(PaneModes, RectangleByPreviousAndNewMode)
{
    const struct {
        int previous, next;
        PaneRectChoice rect;
    } kCases[] = {
        {PANE_MODE_NONE, PANE_MODE_HIGHWAY_INFO, PANE_RECT_INFO},
        {PANE_MODE_NONE, PANE_MODE_JUNCTION, PANE_RECT_PANE},
        {PANE_MODE_NONE, PANE_MODE_PICTURE_KIND1, PANE_RECT_PANE_NARROW},
        {PANE_MODE_JUNCTION, PANE_MODE_HIGHWAY_INFO, PANE_RECT_INFO},
        {PANE_MODE_JUNCTION, PANE_MODE_PICTURE_KIND1, PANE_RECT_PANE_NARROW},
        {PANE_MODE_PICTURE, PANE_MODE_JUNCTION, PANE_RECT_KEEP},
        {PANE_MODE_HIGHWAY_INFO, PANE_MODE_HIGHWAY_INFO, PANE_RECT_KEEP},
        {PANE_MODE_HIGHWAY_INFO, PANE_MODE_PICTURE, PANE_RECT_PANE},
        {PANE_MODE_PICTURE_KIND1, PANE_MODE_PICTURE_KIND1, PANE_RECT_KEEP},
        {PANE_MODE_PICTURE_KIND1, PANE_MODE_HIGHWAY_INFO, PANE_RECT_INFO},
        {PANE_MODE_HIGHWAY, PANE_MODE_HIGHWAY_INFO, PANE_RECT_KEEP},
        {PANE_MODE_HIGHWAY, PANE_MODE_JUNCTION, PANE_RECT_PANE},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RGPaneViewer::ChooseRect(c.previous, c.next), c.rect) << c.previous << " -> " << c.next;
}

TEST_F(PaneTest, HighwayDrivingWithTheFlagIsHighwayModeOnTheInfoRectangle)
{
    pane.m_rcInfo = {0, 0, 33, 22};
    Fill(snapshot, 11, 0, 0, 0, 0, 1);
    ASSERT_EQ(PrepareRGPane(&pane, &snapshot), 1);
    EXPECT_EQ(pane.m_nPaneMode, PANE_MODE_HIGHWAY);
    EXPECT_EQ(pane.m_rcPane.right, 33);
    RunJobs();
    EXPECT_FALSE(pane.IsBusy());
}

TEST_F(PaneTest, TheWorkerOwnsTheBusyFlagUntilItEnds)
{
    Open({{Gif(kW, kH, kSky), Gif(kW, kH, kBlack, true)}});
    Fill(snapshot, 1, 1, 0, 2);
    ASSERT_EQ(PrepareRGPane(&pane, &snapshot), 1);
    EXPECT_EQ(pane.m_nPaneMode, PANE_MODE_PICTURE);
    EXPECT_EQ(pane.m_nPaneState.load(), PANE_STATE_PREPARING);
    ASSERT_EQ(jobs.size(), 1u);
    // Handed over but not yet run: still busy, a second preparation and an update do nothing.
    EXPECT_TRUE(pane.IsBusy());
    EXPECT_EQ(PrepareRGPane(&pane, &snapshot), 0);
    EXPECT_EQ(jobs.size(), 1u);
    pane.UpdatePane(&snapshot);
    EXPECT_EQ(pane.m_nPaneState.load(), PANE_STATE_PREPARING);
    RunJobs();
    EXPECT_FALSE(pane.IsBusy());
    EXPECT_EQ(pane.m_nPaneState.load(), PANE_STATE_READY);
    // The picture reached the display DC: the sky around the arrow.
    EXPECT_EQ(Show(1, 1), Rgb(kSky));
    EXPECT_EQ(Show(kW / 2, kH / 2), Rgb(kArrow));
    // A worker that cannot start gives the flag back.
    startWorks = false;
    EXPECT_EQ(PrepareRGPane(&pane, &snapshot), 0);
    EXPECT_FALSE(pane.IsBusy());
}

TEST_F(PaneTest, ASnapshotWithoutDataIsRefused)
{
    CRGData empty;
    EXPECT_EQ(PrepareRGPane(&pane, &empty), 0);
    EXPECT_FALSE(pane.IsBusy());
    EXPECT_EQ(pane.m_nPaneMode, PANE_MODE_NONE);
}

TEST_F(PaneTest, TheScreenCopyWaitsForThePaneLock)
{
    std::atomic<bool> done{false};
    std::unique_lock lock(pane.m_csPane);
    std::thread painter([&] {
        pane.BlitPane(10, 20, 50, 50);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    EXPECT_TRUE(fakes.mgdi.CallsOf("BlitImageKeyed").empty());
    lock.unlock();
    painter.join();
    EXPECT_EQ(fakes.mgdi.CallsOf("BlitImageKeyed"),
              std::vector<std::string>{"BlitImageKeyed(10,20,40,30,0,0,0xCC0020,0)"});
}

TEST_F(PaneTest, PicturesAreLookedUpSafely)
{
    PictureFile f;
    f.pictures = {Gif(kW, kH, kSky), Gif(kW, kH, kSky), Gif(kW / 2, kH, kSky), {'G', 'I', 'F', '8', '9', 'a', 1}};
    f.forced = {{0x7FFFFFF0u, 100}, {4, 0xFFFFFFF0u}}; // ids 5 and 6 point outside the file
    Open(f);
    int w = 0, h = 0;
    EXPECT_EQ(pane.GetJctPictureSize(1, &w, &h), 1);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    const struct {
        std::uint32_t id;
        int result;
    } kSizes[] = {{0, 0}, {4, 0}, {5, 0}, {6, 0}, {100000, 0}, {0xFFFFFFFFu, 0}, {3, 1}};
    for (const auto& c : kSizes)
        EXPECT_EQ(pane.GetJctPictureSize(c.id, &w, &h), c.result) << c.id;
    EXPECT_EQ(pane.CheckJctPictures(1, 2, 2, 1), 1);
    EXPECT_EQ(pane.CheckJctPictures(1, 3, 2, 1), 0);
    EXPECT_EQ(pane.CheckJctPictures(1, 0, 2, 1), 0);
    EXPECT_EQ(pane.CheckJctPictures(1, 2, 0xFFFFFFFFu, 1), 0);
}

TEST_F(PaneTest, ATruncatedFileDrawsNoPicture)
{
    PictureFile f;
    f.pictures = {Gif(kW, kH, kSky)};
    f.truncateTo = 4 + 12 + 20;
    Open(f);
    int w = 0, h = 0;
    EXPECT_EQ(pane.GetJctPictureSize(1, &w, &h), 0);
    Fill(snapshot, 1, 1);
    ASSERT_EQ(PrepareRGPane(&pane, &snapshot), 1);
    RunJobs();
    EXPECT_EQ(pane.m_nPaneState.load(), PANE_STATE_IDLE);
    EXPECT_FALSE(pane.IsBusy());
}

TEST_F(PaneTest, AMissingFileSwitchesThePicturesOff)
{
    pane.OpenPictureFile(dir.path().u16string().append(u"/none.ovo").c_str());
    EXPECT_EQ(fakes.rg.CallsOf("SetGuideOption"), std::vector<std::string>{"Rg.SetGuideOption(2,0)"});
    EXPECT_EQ(pane.CheckJctPictures(1, 1, 1, 1), 0);
}

TEST_F(PaneTest, TheArrowIsKeyedByKind)
{
    // Day sky, night black; arrows on magenta (3) and on a black corner (4); a small arrow (5).
    Open({{Gif(kW, kH, kSky), Gif(kW, kH, kBlack), Gif(kW, kH, 0, true), Gif(kW, kH, 0, true, kBlack),
           Gif(kW / 2, kH / 2, 0, true)}});
    const struct {
        std::uint32_t night, arrow;
        int kind, nightTheme;
        COLORREF corner, middle;
    } kCases[] = {
        {2, 3, 0, 0, Rgb(kSky), Rgb(kArrow)},    // the corner pixel (magenta) is the key
        {2, 3, 1, 0, Rgb(kSky), Rgb(kArrow)},    // magenta for kind 1
        {2, 4, 0, 0, Rgb(kSky), Rgb(kArrow)},    // the corner pixel (black) is the key
        {2, 4, 1, 0, Rgb(kBlack), Rgb(kArrow)},  // kind 1 keys magenta only: the black stays
        {2, 0, 0, 1, Rgb(kBlack), Rgb(kBlack)},  // night picture, no arrow
        {0, 0, 0, 1, Rgb(kSky), Rgb(kSky)},      // a night id of 0 shows the day picture
        {2, 5, 0, 0, Rgb(kSky), Rgb(kSky)},      // an arrow of another size is not laid over
    };
    for (const auto& c : kCases) {
        night = c.nightTheme;
        Fill(snapshot, 1, 1, c.night, c.arrow, c.kind);
        ASSERT_EQ(snapshot.CopyOut(pane.m_RGBlock), 1);
        ASSERT_EQ(pane.DrawJctPicture(), 1);
        pane.CopyPaneToDisplay();
        EXPECT_EQ(Show(1, 1), c.corner) << c.arrow << " kind " << c.kind;
        // Kind 1 is drawn into the smaller target (object 8): its middle row is a quarter down.
        EXPECT_EQ(Show(kW / 2, c.kind == 1 ? kH / 4 : kH / 2), c.middle) << c.arrow << " kind " << c.kind;
    }
}

} // namespace

#include "guidance/CJctCore.h"
#include "guidance/CrossingMap.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "platform/Text.h"
#include "nav/CRouteSearch.h"

namespace {

// The junction view of the crossing map, approached from the south and turning east.
class JunctionPaneTest : public PaneTest {
protected:
    JunctionPaneTest()
    {
        pane.m_rcObj2 = pane.m_rcObj6 = pane.m_rcPane = pane.m_rcBackground = {0, 0, 400, 480};
        pane.MakePaneDcs(nullptr, 400, 480);
        pane.m_pJctCore = CJctCore::Create(&map);
        pane.m_pJctCore->SetViewRect(0, 0, 400, 480, 1);
        for (std::uint32_t link : {0u, 0u, 2u}) {
            std::uint8_t e[112] = {};
            std::memcpy(e + 4, &link, 4);
            e[29] = 1;
            links.insert(links.end(), e, e + 112);
        }
        RouteRecord& route = g_RP.m_RouteRecord[0];
        route.SetLinkList(links.data());
        route.wLinkBufferSize = 3;
        g_RP.m_nActiveRoute = 0;
    }
    ~JunctionPaneTest() override
    {
        g_RP.m_RouteRecord[0].SetLinkList(nullptr);
        g_RP.m_RouteRecord[0].wLinkBufferSize = 0;
        g_RP.m_nActiveRoute = 255;
    }
    // A snapshot in turn mode at the distance: the car south of the crossing heading north.
    void At(std::uint32_t metres)
    {
        SnapshotBuilder b;
        b.Status(1).TurnDistance(metres);
        std::vector<std::uint8_t> car(27, 0);
        const std::int32_t lon = CrossingMap::kC.lon, lat = CrossingMap::kC.lat - static_cast<std::int32_t>(metres * 3);
        std::memcpy(&car[0], &lon, 4);
        std::memcpy(&car[4], &lat, 4);
        b.Item(3, car);
        b.Turn(2, 255, CrossingMap::kC.lon, CrossingMap::kC.lat, 0);
        std::vector<std::uint8_t> model(12, 0);
        const std::uint32_t back = 1, forward = 2;
        std::memcpy(&model[0], &back, 4);
        std::memcpy(&model[4], &forward, 4);
        b.Item(39, model); // approach and car heading 0: north
        b.Into(snapshot);
    }
    int JunctionLayers() const
    {
        const auto fills = fakes.mgdi.CallsOf("FillRect");
        return static_cast<int>(std::count(fills.begin(), fills.end(), "FillRect(0,0,400,480,1)"));
    }

    CrossingMap map;
    std::vector<std::uint8_t> links;
};

TEST_F(JunctionPaneTest, FarThenNearOnceAtTheNearDistance)
{
    At(201);
    ASSERT_EQ(PrepareRGPane(&pane, &snapshot), 1);
    EXPECT_EQ(pane.m_nPaneMode, PANE_MODE_JUNCTION);
    EXPECT_TRUE(jobs.empty()) << "the junction view is prepared on the calling thread";
    EXPECT_EQ(pane.m_nPaneState.load(), PANE_STATE_READY);
    EXPECT_EQ(pane.m_bFarView, 1);
    EXPECT_EQ(pane.m_pJctCore->ViewType(), 0);
    EXPECT_EQ(JunctionLayers(), 1);
    EXPECT_FALSE(fakes.mgdi.CallsOf("DrawPolylineEx").empty()) << "the route over the layer";
    const struct {
        std::uint32_t metres;
        int layers, viewType, farView;
    } kSteps[] = {{190, 1, 0, 1}, {180, 2, 1, 0}, {120, 2, 1, 0}};
    for (const auto& s : kSteps) {
        At(s.metres);
        pane.UpdatePane(&snapshot);
        EXPECT_EQ(JunctionLayers(), s.layers) << s.metres;
        EXPECT_EQ(pane.m_pJctCore->ViewType(), s.viewType) << s.metres;
        EXPECT_EQ(pane.m_bFarView, s.farView) << s.metres;
    }
}

TEST_F(JunctionPaneTest, PreparedNearKeepsTheRangeAndNoModelDrawsNothing)
{
    pane.m_bFarView = 0;
    pane.m_pJctCore->SetViewRange(240, 316, 1);
    At(150);
    ASSERT_EQ(PrepareRGPane(&pane, &snapshot), 1);
    EXPECT_EQ(pane.m_bFarView, 0);
    EXPECT_EQ(pane.m_pJctCore->ViewType(), 1);
    EXPECT_EQ(JunctionLayers(), 1);
    // Without a junction model (back index 0) no layer is rendered.
    SnapshotBuilder b;
    b.Status(1).TurnDistance(150);
    b.Into(snapshot);
    pane.Reset();
    ASSERT_EQ(PrepareRGPane(&pane, &snapshot), 1);
    EXPECT_EQ(JunctionLayers(), 1);
}

} // namespace

namespace {

// The colour set just before the first call of the operation.
std::string ColourBefore(const std::vector<std::string>& calls, const std::string& op)
{
    std::string colour;
    for (const std::string& c : calls) {
        if (c.rfind("SetColor(", 0) == 0)
            colour = c;
        if (c.rfind(op, 0) == 0)
            return colour;
    }
    return "";
}

TEST_F(JunctionPaneTest, ColoursByThemeAndRouteLineSetting)
{
    const struct {
        const char16_t* theme;
        int night, routeColour;
        const char* background; // road colour 1
        const char* route;      // road colour 4 (the route band's border pass)
    } kCases[] = {
        {u"ThemeStyle_basic.bin", 0, 0, "SetColor(1.00,1.00,1.00,1.00)", "SetColor(1.00,0.25,0.00,1.00)"},
        {u"ThemeStyle_mono.bin", 0, 1, "SetColor(0.60,0.60,0.60,1.00)", "SetColor(0.05,0.33,0.98,1.00)"},
        {u"ThemeStyle_special.bin", 0, 2, "SetColor(1.00,1.00,0.96,1.00)", "SetColor(1.00,0.00,0.70,1.00)"},
        {u"ThemeStyle_normal.bin", 0, 2, "SetColor(0.00,0.00,0.00,1.00)", "SetColor(1.00,0.00,0.70,1.00)"},
        {u"themestyle_basic.bin", 0, 2, "SetColor(0.00,0.00,0.00,1.00)", "SetColor(1.00,0.00,0.70,1.00)"},
        {u"ThemeStyle_basic.bin", 1, 2, "SetColor(0.66,0.66,0.66,1.00)", "SetColor(1.00,0.00,0.70,1.00)"},
    };
    for (const auto& c : kCases) {
        u16cpy(g_Modules.m_szThemeFile, kThemeFileUnits, c.theme);
        night = c.night;
        g_Profile.Byte(PS_SCREEN, 43) = static_cast<BYTE>(c.routeColour);
        At(300);
        ASSERT_EQ(snapshot.CopyOut(pane.m_RGBlock), 1);
        fakes.mgdi.ClearCalls();
        Jct3d_Prepare(&pane);
        Jct2DrawRoute(&pane, 300);
        const std::string theme = Utf16ToUtf8(c.theme);
        EXPECT_EQ(ColourBefore(fakes.mgdi.calls(), "FillRect(0,0,400,480,1)"), c.background) << theme << c.night;
        EXPECT_EQ(ColourBefore(fakes.mgdi.calls(), "DrawPolylineEx"), c.route) << theme << c.routeColour;
    }
}

} // namespace

#include "base/ResourceBitmap.h"
#include "support/ProgramFolderScope.h"

namespace {

// The build draws the junction view's car marker (32 headings of 34 x 34) and place icons (26 x 26)
// as 8-bit pictures whose background is the key colour the renderer leaves out.
TEST(JunctionBitmaps, EightBitsWithTheKeyColour)
{
    ProgramFolderScope scope(std::string(NAV_BINARY_DIR) + "/bin");
    const struct {
        UINT id;
        int width, height;
    } kCases[] = {{1334, 34 * 32, 34}, {1476, 26 * 322, 26}};
    for (const auto& c : kCases) {
        HBITMAP bitmap = LoadResourceBitmap(c.id);
        ASSERT_NE(bitmap, nullptr) << c.id;
        BITMAP bm{};
        GetObject(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmBitsPixel, 8) << c.id;
        EXPECT_EQ(bm.bmWidth, c.width) << c.id;
        EXPECT_EQ(bm.bmHeight, c.height) << c.id;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(153, 0, 255)) << c.id << " corner";
        EXPECT_NE(GetPixel(dc, c.height / 2, c.height / 2), RGB(153, 0, 255)) << c.id << " the first frame's middle";
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

} // namespace
