// The owner draw through the real drawing engine (MGDIU.so), as it lands in the 24-bit back
// buffer: the wait popup's text, white, centred and broken between words; and the scale label of
// the zoom buttons (MapMenu 4:7 of the built basic6.mug) drawn by the stage for the map's level.
#include "support/BuildPaths.h"
#include "support/MugFrameFaces.h"
#include "app/CMainFrame.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/StageCallbacks.h"
#include "base/mFile.h"
#include "base/Profile.h"
#include "fakes/FakeMapDisplay.h"
#include "fakes/FakeRouteManager.h"
#include "fakes/FakeTpeg.h"
#include "guidance/RGDataViewer.h"
#include "guidance/SnapshotBuilder.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "nav/FakeGuideRoute.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

IGraphics* g_engine = nullptr;
FakeMapDisplay* g_display = nullptr; // the map display's fake, for the tests that lay out over the map
FakeRouteManager* g_routes = nullptr; // the route store's fake, for the tests with a route on the map
FakeTpeg* g_tpeg = nullptr;           // the traffic engine's fake, for the tests with incidents on the map

// The module manager's loader: the real engine for the drawing library, the display's fake when a
// test gives one, nothing else.
ModuleIfPair* LoadEngine(const char16_t* path)
{
    const std::string file = Utf16ToUtf8(path);
    if (g_display && file.find("DispLU") != std::string::npos)
        return new ModuleIfPair{g_display, nullptr};
    if (g_routes && file.find("RManU") != std::string::npos)
        return new ModuleIfPair{g_routes, nullptr};
    if (g_tpeg && file.find("TPEGU") != std::string::npos)
        return new ModuleIfPair{g_tpeg, nullptr};
    if (!g_engine || file.find("MGDIU") == std::string::npos)
        return nullptr;
    return new ModuleIfPair{g_engine, nullptr};
}
void ReleaseEngine(ModuleIfPair* pair) { delete pair; }

class OwnerDrawPixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto create = reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate"));
        release = reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease"));
        ASSERT_TRUE(create && release);
        g_engine = static_cast<IGraphics*>(create(library));
        ASSERT_NE(g_engine, nullptr);
        g_Modules.SetLibraryFunctions(&LoadEngine, &ReleaseEngine);
        g_Modules.LoadModules(MODULE_MGDI);
        ASSERT_EQ(g_Modules.Graphics(), g_engine);
        g_pFrame = &frame;
    }
    void TearDown() override
    {
        if (m_file) {
            g_MugStage.ReleaseAll();
            g_MugStage.m_pfnOwnerDraw = nullptr;
            g_MugStage.m_pfnPress = g_MugStage.m_pfnClick = g_MugStage.m_pfnSound = g_MugStage.m_pfnObjectEvent = nullptr;
            g_MugStage.m_pfnDragMove = nullptr;
            g_MugStage.m_pfnDragEnd = nullptr;
            g_MugStage.m_pfnMapDraw = nullptr;
            MugStage::SetDrawInterface(nullptr);
            mFile::Close(m_file);
        }
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
        g_Modules.SetLibraryFunctions(nullptr, nullptr);
        if (g_engine)
            release(g_engine);
        g_engine = nullptr;
        if (library)
            dlclose(library);
    }
    // The built scene file's "MapMenu" on the stage, drawn by the engine with the program's callbacks
    // (released by TearDown).
    bool LoadBuiltMapScene()
    {
        m_file = mFile::Open(Utf8ToUtf16(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug").c_str(), MFILE_READONLY);
        if (!m_file)
            return false;
        MugStage::SetDrawInterface(g_engine);
        if (g_MugStage.LoadMug(m_file) != 1)
            return false;
        InstallStageCallbacks(g_MugStage);
        return g_MugStage.ShowScene(u"MapMenu") == 1;
    }
    // The surface handed back into a 24-bit bottom-up back buffer; the colour at (x, y).
    COLORREF At(int x, int y) const
    {
        const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
        return RGB(p[2], p[1], p[0]);
    }
    // The colours of the rectangle, row by row.
    std::vector<COLORREF> Crop(const RECT& r) const
    {
        std::vector<COLORREF> crop;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                crop.push_back(At(x, y));
        return crop;
    }

    void* library = nullptr;
    mFile* m_file = nullptr;
    void (*release)(void*) = nullptr;
    CMainFrame frame;
    std::vector<BYTE> back = std::vector<BYTE>(800 * 480 * 3);
};

TEST_F(OwnerDrawPixelsTest, WaitPopupTextIsCentredAndBrokenBetweenWords)
{
    const RECT box{200, 100, 440, 220};
    const char16_t* text = u"경로를 탐색하고 있습니다 잠시만 기다려 주십시오";
    g_engine->SetFontSize(20);
    g_engine->SetFont(1);
    ASSERT_GT(g_engine->GetTextWidth(text), box.right - box.left) << "the text must need more than one line";

    g_engine->SetColor(0, 0, 0, 1);
    g_engine->FillRect(0, 0, 800, 480, 1);
    OwnerDrawProc(u"MENU_COMMON_CONTROL", 5, 1, box.left, box.top, box.right, box.bottom, text, nullptr, 0, 0, 0);
    HDC dc = g_engine->GetSurfaceDC();
    g_engine->ReleaseSurfaceDC(back.data(), dc);

    // Rows with white ink, gathered into lines; each line's ink is centred on the box.
    struct Line {
        int top = -1, bottom = -1, left = 800, right = -1;
    };
    std::vector<Line> lines;
    bool inLine = false;
    long outside = 0;
    for (int y = 0; y < 480; ++y) {
        int left = 800, right = -1;
        for (int x = 0; x < 800; ++x) {
            const COLORREF c = At(x, y);
            if (GetRValue(c) > 0xC0 && GetGValue(c) > 0xC0 && GetBValue(c) > 0xC0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (c != 0 && (x < box.left || x >= box.right))
                ++outside;
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.push_back(Line{y, y, left, right});
        inLine = true;
        Line& l = lines.back();
        l.bottom = y;
        l.left = std::min(l.left, left);
        l.right = std::max(l.right, right);
    }
    ASSERT_GE(lines.size(), 2u) << "broken into lines";
    EXPECT_EQ(outside, 0) << "nothing beside the box";
    const int centre = (box.left + box.right) / 2;
    for (const Line& l : lines) {
        EXPECT_GE(l.top, box.top);
        EXPECT_NEAR((l.left + l.right) / 2.0, centre, 3.0) << "line at " << l.top;
        EXPECT_LE(l.right - l.left, box.right - box.left);
    }
    // The last line is shorter than the box: centring shows as a margin on both sides.
    EXPECT_GT(lines.back().left, box.left + 5);
    EXPECT_LT(lines.back().right, box.right - 5);
}

// The stage draws 4:7 of the built scene over its button face; its inside equals the level's label
// drawn straight by the engine in the label's style on the same face, and only that label.
TEST_F(OwnerDrawPixelsTest, ScaleLabelOfTheZoomButtonsIsTheLevelsLabel)
{
    ASSERT_TRUE(LoadBuiltMapScene());
    g_MugStage.SetGroupVisible(u"MapMenu", 4, TRUE);
    RECT label{};
    ASSERT_EQ(g_MugStage.GetObjectRect(u"MapMenu", 4, 7, &label), 1);
    const int width = label.right - label.left;
    const int height = label.bottom - label.top;

    // The stage's picture of the object, and the label painted on the face colour found there.
    auto stageDraw = [&](int level) {
        frame.m_nMapLevel = static_cast<std::int16_t>(level);
        frame.UpdateZoomControls();
        g_engine->SetColor(0, 0, 0, 1);
        g_engine->FillRect(0, 0, 800, 480, 1);
        HDC surface = g_engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        g_MugStage.DrawObject(nullptr, memdc, u"MapMenu", 4, 7);
        DeleteDC(memdc);
        g_engine->ReleaseSurfaceDC(back.data(), surface);
        return Crop(label);
    };
    auto painted = [&](const char16_t* text, COLORREF face) {
        g_engine->SetColor(GetRValue(face) / 255.0f, GetGValue(face) / 255.0f, GetBValue(face) / 255.0f, 1);
        g_engine->FillRect(label.left, label.top, label.right, label.bottom, 1);
        g_engine->SetFont(1);
        g_engine->SetTextColor(0xFFFFFF);
        g_engine->SetTextOutlineColor(0);
        g_engine->SetFontSize(14); // one line: the widest label fits the face
        g_engine->SetTextBackColor(0);
        g_engine->DrawTextInRect(text, label.left, label.top, label.right, label.bottom, 0x25, 0, 0);
        HDC surface = g_engine->GetSurfaceDC();
        g_engine->ReleaseSurfaceDC(back.data(), surface);
        return Crop(label);
    };
    auto inside = [&](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        long differ = 0;
        for (int y = 2; y < height - 2; ++y)
            for (int x = 2; x < width - 2; ++x)
                differ += a[static_cast<std::size_t>(y * width + x)] != b[static_cast<std::size_t>(y * width + x)];
        return differ;
    };
    const char16_t* const labels[] = {u"100km", u"12.8km", u"6.4km", u"1.6km", u"800m",
                                      u"400m",  u"200m",   u"100m",  u"50m",   u"25m"};
    for (int level : {8, 7, 3}) {
        const auto drawn = stageDraw(level);
        const COLORREF face = drawn[static_cast<std::size_t>((height - 4) * width + 3)];
        for (int other = 1; other <= 10; ++other) {
            const long differ = inside(drawn, painted(labels[other - 1], face));
            if (other == level) {
                const auto p = painted(labels[other - 1], face);
                std::string grid;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const COLORREF a = drawn[static_cast<std::size_t>(y * width + x)];
                        const COLORREF b = p[static_cast<std::size_t>(y * width + x)];
                        grid += a == b ? (a == face ? '.' : 'o') : (a == face ? 'B' : b == face ? 'A' : 'x');
                    }
                    grid += '\n';
                }
                EXPECT_EQ(differ, 0) << "level " << level << "\n" << grid;
            }
            else
                EXPECT_GT(differ, 0) << "level " << level << " against " << other;
        }
    }
}

// The traffic-message popup of the built scene (MapMenu group 19, as map-menu step 33 shows it):
// the description (short enough for its four lines) and the start and end times are written in
// white; none of the three text objects stays a plain face.
TEST_F(OwnerDrawPixelsTest, TrafficMessagePopupWritesItsDescriptionAndTimes)
{
    ASSERT_TRUE(LoadBuiltMapScene());
    frame.m_rtmOnRoute.message = u"강변북로 일산방향 원효대교 부근 사고로 2차로 통제 중";
    frame.m_rtmOnRoute.startTime = 1797130800; // 2026-12-13 03:00 UTC, 12:00 in Korea
    frame.m_rtmOnRoute.endTime = 1797138000;
    frame.m_nCurSearchDetailByRtm = 1;
    frame.UpdateMapMenu(33);
    ASSERT_TRUE(g_MugStage.IsGroupVisible(u"MapMenu", 19));

    g_engine->SetColor(0, 0, 0, 1);
    g_engine->FillRect(0, 0, 800, 480, 1);
    HDC surface = g_engine->GetSurfaceDC();
    HDC memdc = CreateCompatibleDC(surface);
    for (int object = 3; object <= 5; ++object)
        g_MugStage.DrawObject(nullptr, memdc, u"MapMenu", 19, object);
    DeleteDC(memdc);
    g_engine->ReleaseSurfaceDC(back.data(), surface);
    auto whiteInside = [&](int object) {
        RECT r{};
        EXPECT_EQ(g_MugStage.GetObjectRect(u"MapMenu", 19, object, &r), 1);
        long n = 0;
        for (int y = r.top + 3; y < r.bottom - 3; ++y)
            for (int x = r.left + 3; x < r.right - 3; ++x) {
                const COLORREF c = At(x, y);
                n += GetRValue(c) > 0xE0 && GetGValue(c) > 0xE0 && GetBValue(c) > 0xE0;
            }
        return n;
    };
    EXPECT_GT(whiteInside(3), 400) << "the description";
    EXPECT_GT(whiteInside(4), 100) << "the start time";
    EXPECT_GT(whiteInside(5), 100) << "the end time";
    frame.m_rtmOnRoute = RtmRecord{};
}

// The nearby-facility rows of the built scene (MapMenu 28:2-28:7), drawn as the stage draws them
// with the place's name over its distance and phone, as the map screen writes them: the longest of
// the demo's names of the three categories, the widest distance and phone. Each row shows two lines
// of dark text that reaches the design's contrast on the row's face, and each line is drawn whole
// at its size: as wide as the line itself measures, never shortened or shrunk into its cell.
TEST_F(OwnerDrawPixelsTest, NearbyFacilityRowsShowTheNameAndTheDistanceWhole)
{
    ASSERT_TRUE(LoadBuiltMapScene());
    g_MugStage.SetGroupVisible(u"MapMenu", 28, TRUE);
    const char16_t* const names[] = {u"  서빙고편의점2호점", u"  삼각지은행2호점", u"  효창약국2호점"};
    const char16_t* const second = u"  [19.99km] 031-1234-5678";
    for (int object = 2; object <= 7; ++object) {
        SCOPED_TRACE(object);
        const char16_t* name = names[(object - 2) / 2];
        const std::u16string text = std::u16string(name) + u"\n" + second;
        g_MugStage.SetObjectText(u"MapMenu", 28, object, text.c_str());
        g_MugStage.SetObjectVisible(u"MapMenu", 28, object, TRUE);
        RECT r{};
        ASSERT_EQ(g_MugStage.GetObjectRect(u"MapMenu", 28, object, &r), 1);
        g_engine->SetColor(0, 0, 0, 1);
        g_engine->FillRect(0, 0, 800, 480, 1);
        HDC surface = g_engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        // Through the drawing engine, as the screen is drawn: the row's face, then its text.
        g_MugStage.DrawObjectEx(nullptr, memdc, u"MapMenu", 28, object, 0);
        DeleteDC(memdc);
        g_engine->ReleaseSurfaceDC(back.data(), surface);

        // The face: the row's commonest colour; the text: pixels of the design's contrast against
        // it, away from the rounded corners (the ground shows there).
        std::map<COLORREF, int> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ++colours[At(x, y)];
        const COLORREF face =
            std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        auto luminance = [](COLORREF c) {
            auto lin = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
        };
        auto contrast = [&](COLORREF a, COLORREF b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // Rows holding text and the rightmost text pixel of each run of such rows (a line).
        std::vector<std::pair<int, int>> lines; // (rows, right edge)
        bool inLine = false;
        for (int y = r.top + 2; y < r.bottom - 2; ++y) {
            int right = -1;
            for (int x = r.left + 8; x < r.right - 8; ++x)
                if (contrast(At(x, y), face) >= 4.5)
                    right = x + 1;
            if (right < 0) {
                inLine = false;
                continue;
            }
            if (!inLine)
                lines.push_back({0, right});
            inLine = true;
            lines.back().first++;
            lines.back().second = std::max(lines.back().second, right);
        }
        ASSERT_EQ(lines.size(), 2u) << "two lines of legible text";
        // Each line drawn whole: its pixels reach as far right as the line measures at size 18,
        // from the row's left edge.
        g_engine->SetFont(1);
        g_engine->SetFontSize(18);
        const int widths[] = {g_engine->GetTextWidth(name), g_engine->GetTextWidth(second)};
        for (int line = 0; line < 2; ++line) {
            EXPECT_GE(lines[line].second - r.left, widths[line] - 3) << "line " << line << " shortened or shrunk";
            EXPECT_LE(lines[line].second, r.right - 8) << "line " << line;
        }
    }
}

// The map's scale bar (MapMenu 0:29-33 of the built scene, its tops as loaded): it lies clear of the
// map's left key (4:33 and 4:38, the traffic signal), of the turn panel (11:0) and of the route
// choice's rows (7:7, 12, 17), whose columns it shares from x 30, so that none of them cuts it; and its
// label image writes the level's scale, white on its dark plate, a different figure for each level.
TEST_F(OwnerDrawPixelsTest, ScaleBarReadsTheLevelClearOfTheLeftKeyAndTheTurnPanel)
{
    ASSERT_TRUE(LoadBuiltMapScene());
    for (const auto& [group, object] : {std::pair{4, 33}, std::pair{4, 38}, std::pair{11, 0}, std::pair{7, 7},
                                        std::pair{7, 12}, std::pair{7, 17}}) {
        RECT other{};
        ASSERT_EQ(g_MugStage.GetObjectRect(u"MapMenu", group, object, &other), 1);
        for (int part = 29; part <= 33; ++part) {
            RECT bar{};
            ASSERT_EQ(g_MugStage.GetObjectRect(u"MapMenu", 0, part, &bar), 1);
            EXPECT_TRUE(bar.bottom <= other.top || bar.top >= other.bottom)
                << "0:" << part << " rows " << bar.top << "-" << bar.bottom << " under " << group << ":" << object
                << " rows " << other.top << "-" << other.bottom;
        }
    }
    RECT label{};
    ASSERT_EQ(g_MugStage.GetObjectRect(u"MapMenu", 0, 33, &label), 1);
    g_MugStage.SetGroupVisible(u"MapMenu", 0, TRUE);
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 33, TRUE);
    auto drawn = [&](int level) {
        g_MugStage.SetObjectImageIndex(u"MapMenu", 0, 33, static_cast<BYTE>(10 - level));
        g_engine->SetColor(1, 1, 1, 1); // the light day map
        g_engine->FillRect(0, 0, 800, 480, 1);
        HDC surface = g_engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        g_MugStage.DrawObjectEx(nullptr, memdc, u"MapMenu", 0, 33, 0);
        DeleteDC(memdc);
        g_engine->ReleaseSurfaceDC(back.data(), surface);
        return Crop(label);
    };
    constexpr COLORREF kPlate = RGB(0x1A, 0x22, 0x30); // the map cells' plate of ui/DESIGN.md
    std::vector<std::vector<COLORREF>> levels;
    for (int level : {10, 8, 5, 3, 1}) {
        SCOPED_TRACE(level);
        levels.push_back(drawn(level));
        long plate = 0, ink = 0;
        for (COLORREF c : levels.back()) {
            plate += c == kPlate;
            ink += WcagContrast(c, kPlate) >= 4.5 && GetRValue(c) > 0xC0;
        }
        EXPECT_GT(plate, static_cast<long>(levels.back().size()) / 2) << "a plate under the figure";
        EXPECT_GT(ink, 20) << "a light figure on it";
    }
    for (std::size_t a = 0; a < levels.size(); ++a)
        for (std::size_t b = a + 1; b < levels.size(); ++b)
            EXPECT_TRUE(levels[a] != levels[b]) << "each level its own figure";
}

// The traffic event's read-out on the route ahead (MapMenu 0:19-21 of the built scene: the kind's
// plate "공사" over the distance "240" and its unit) is drawn by the stage after the user points'
// names: it lies on one plate that hides whatever the map has under it, so that no letter of a
// user point's name shows between or beside its parts. Drawn over the bare map and over name boxes
// written across it as the map writes a user point's name, its whole box reads the same.
TEST_F(OwnerDrawPixelsTest, TrafficEventReadOutHidesAUserPointsNameUnderIt)
{
    ASSERT_TRUE(LoadBuiltMapScene());
    g_MugStage.SetGroupVisible(u"MapMenu", 0, TRUE);
    g_MugStage.SetObjectResBitmap(u"MapMenu", 0, 20, u"rg_image_4_num");
    g_MugStage.SetObjectImageIndex(u"MapMenu", 0, 19, 2); // road works
    g_MugStage.SetObjectText(u"MapMenu", 0, 20, u"240");
    g_MugStage.SetObjectImageIndex(u"MapMenu", 0, 21, 1); // metres
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 22, FALSE);
    RECT box{800, 480, 0, 0};
    for (int object = 19; object <= 21; ++object) {
        g_MugStage.SetObjectVisible(u"MapMenu", 0, object, TRUE);
        RECT r{};
        ASSERT_EQ(g_MugStage.GetObjectRect(u"MapMenu", 0, object, &r), 1);
        box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                   std::max(box.bottom, r.bottom)};
    }
    auto drawn = [&](bool name) {
        g_engine->SetColor(0.93f, 0.93f, 0.93f, 1); // the light day map
        g_engine->FillRect(0, 0, 800, 480, 1);
        if (name) {
            // Name boxes across the read-out's every row, as DrawUserPoints writes one.
            for (int top = box.top - 10; top < box.bottom; top += 12) {
                const RECT note{box.left - 40, top, box.right + 40, top + 22};
                DrawNoteBox(g_engine, &note);
                g_engine->SetFont(1);
                g_engine->SetFontSize(GetFontSizeForHeight(note.left, note.top, note.right, note.bottom));
                g_engine->SetTextColor(0);
                g_engine->SetTextOutlineColor(0);
                g_engine->DrawTextAt(u"단속카메라 2 단속카메라 2 단속카메라 2", note.left + 2, note.top + 2);
            }
        }
        // The composition's order: the user points' names, then the read-out's plate and the stage.
        frame.DrawTrafficEventPlate();
        HDC surface = g_engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        for (int object = 19; object <= 21; ++object)
            g_MugStage.DrawObjectEx(nullptr, memdc, u"MapMenu", 0, object, 0);
        DeleteDC(memdc);
        g_engine->ReleaseSurfaceDC(back.data(), surface);
        return Crop(box);
    };
    const std::vector<COLORREF> bare = drawn(false);
    const std::vector<COLORREF> over = drawn(true);
    const int width = box.right - box.left;
    std::string grid;
    long through = 0;
    for (int y = 0; y < box.bottom - box.top; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool same = bare[static_cast<std::size_t>(y * width + x)] == over[static_cast<std::size_t>(y * width + x)];
            through += !same;
            grid += same ? '.' : 'x';
        }
        grid += '\n';
    }
    EXPECT_EQ(through, 0) << "the name shows through the read-out (x) in " << box.left << "," << box.top << "-"
                          << box.right << "," << box.bottom << "\n"
                          << grid;
}

// The map screen's own drawings over the map, laid out over the built scene with the display's fake
// (a full-screen view, positions as screen points): what the frame draws keeps clear of the panels.
class MapOverlayClearanceTest : public OwnerDrawPixelsTest {
protected:
    void SetUp() override
    {
        display.keepViews = true;
        display.level = 8;
        display.area = RECT{0, 0, 800, 480};
        display.project = [](const LonLat& p, POINT* pt) {
            *pt = POINT{p.lon, p.lat};
            return 1;
        };
        g_display = &display;
        OwnerDrawPixelsTest::SetUp();
        g_Modules.LoadModules(MODULE_DISP);
        ASSERT_TRUE(LoadBuiltMapScene());
        for (int group = 0; group <= 30; ++group)
            g_MugStage.SetGroupVisible(u"MapMenu", group, FALSE);
        frame.m_nMapLevel = 8;
    }
    void TearDown() override
    {
        for (UserPointItem* item : frame.m_lstUserPoint)
            delete item;
        frame.m_lstUserPoint.clear();
        g_Profile.Byte(PS_SCREEN, kScreenUserPoints) = m_userPointsByte;
        OwnerDrawPixelsTest::TearDown();
        g_display = nullptr;
    }
    // Only these objects of the group are shown (the group too).
    static void ShowOnly(int group, const std::vector<int>& objects)
    {
        g_MugStage.SetGroupVisible(u"MapMenu", group, TRUE);
        const int count = g_MugStage.GetObjectCount(u"MapMenu", group);
        for (int object = 0; object < count; ++object)
            g_MugStage.SetObjectVisible(u"MapMenu", group, object,
                                        std::find(objects.begin(), objects.end(), object) != objects.end() ? TRUE : FALSE);
    }
    static RECT Rect(int group, int object)
    {
        RECT r{};
        g_MugStage.GetObjectRect(u"MapMenu", group, object, &r);
        return r;
    }
    // A white map, then what draw puts on it, then (with stage) the shown groups of the scene over it.
    template <class Draw>
    void Paint(Draw draw, bool stage)
    {
        g_engine->SetColor(1, 1, 1, 1);
        g_engine->FillRect(0, 0, 800, 480, 1);
        HDC surface = g_engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        draw(surface, memdc);
        if (stage)
            g_MugStage.Draw(surface, memdc);
        DeleteDC(memdc);
        g_engine->ReleaseSurfaceDC(back.data(), surface);
    }
    long Count(const RECT& r, COLORREF colour) const
    {
        long n = 0;
        for (COLORREF c : Crop(r))
            n += c == colour;
        return n;
    }
    long NotWhite(const RECT& r) const
    {
        long n = 0;
        for (COLORREF c : Crop(r))
            n += c != RGB(0xFF, 0xFF, 0xFF);
        return n;
    }

    static constexpr DWORD kScreenUserPoints = 47; // "등록지표시"
    BYTE m_userPointsByte = g_Profile.Byte(PS_SCREEN, kScreenUserPoints);
    FakeMapDisplay display;
};

// The scale bar (0:29-33) stands where no panel of the current view lies: under the traffic summary
// that every guided drive opens (26:0-2), under 전체경로's 출발지/목적지 keys (7:30, 7:31 with the
// title and the distances) and under the quick panel's favourite page it stood half hidden (the
// quick panel's pages and the favourites' editor, beside the turn panel on either side, too). Laid
// out with each of them shown, no part of it meets a shown object of the panel, it stays in the
// view, and drawn by the stage with the panel over it, its whole body and its label's plate are seen.
TEST_F(MapOverlayClearanceTest, ScaleBarStandsWhereNoPanelOfTheViewLies)
{
    struct Case {
        const char* what;
        int group;
        std::vector<int> objects;
        int side;
    };
    const Case cases[] = {
        {"the traffic summary", 26, {0, 1, 2}, 0},
        {"the traffic summary, panels on the right", 26, {0, 1, 2}, 1},
        {"전체경로's keys", 7, {1, 4, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}, 0},
        {"the quick panel's favourites", 15, {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57}, 0},
        {"the quick panel's favourites, panels on the right", 15,
         {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57}, 1},
        {"the quick panel's colours, panels on the right", 15, {22, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44}, 1},
        {"the favourites' editor", 30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0},
        {"the favourites' editor, panels on the right", 30,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 1},
    };
    constexpr COLORREF kBar = RGB(0x30, 0x30, 0x30);   // scale_cap, scale_body of ui/MapMenu.ui
    constexpr COLORREF kPlate = RGB(0x1A, 0x22, 0x30); // the label's map-cell plate
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.side == 1)
            g_MugStage.MirrorScene(u"MapMenu");
        frame.m_nGuideSide = c.side;
        ShowOnly(0, {29, 30, 31, 32, 33});
        ShowOnly(c.group, c.objects);
        frame.UpdateScaleBar();
        for (int part = 29; part <= 33; ++part) {
            const RECT bar = Rect(0, part);
            EXPECT_TRUE(bar.top >= 0 && bar.bottom <= 480) << "0:" << part << " in the view";
            for (int object : c.objects) {
                RECT both{};
                const RECT panel = Rect(c.group, object);
                EXPECT_FALSE(IntersectRect(&both, &bar, &panel))
                    << "0:" << part << " (" << bar.left << "," << bar.top << ")-(" << bar.right << "," << bar.bottom
                    << ") under " << c.group << ":" << object;
            }
        }
        Paint([](HDC, HDC) {}, true);
        const RECT body = Rect(0, 31), label = Rect(0, 33);
        EXPECT_EQ(Count(body, kBar), (body.right - body.left) * (body.bottom - body.top)) << "the whole body";
        EXPECT_GT(Count(label, kPlate), (label.right - label.left) * (label.bottom - label.top) / 2) << "the label";
        g_MugStage.SetGroupVisible(u"MapMenu", c.group, FALSE);
        if (c.side == 1)
            g_MugStage.MirrorScene(u"MapMenu");
    }
}

// Every group of the map scene that can open over the map while guidance goes on, against the turn
// panel in each of its forms (the full panel with the road's name, the compact one, the turn near
// with the road beyond), with the panels on the left and on the right: opened, it leaves every
// pixel the turn panel draws of its figures and names as the driver read them before, or it covers
// the turn panel whole (nothing of the panel shows). The groups come from the scene itself, each
// opened with every object it holds, as the map is composed (what gives way, gives way); the quick
// panel's pages, their favourites' editor and the nearby places open by the program's own paths,
// and keep their own keys whole beside the turn panel too. The shortcut bar's panel cut "165 m" to
// "16", the traffic summary the turn mode's direction and the turn point's name, the favourites
// the distance ("1.9 km" read "1.5").
TEST_F(MapOverlayClearanceTest, EveryPanelOverTheGuidedMapLeavesTheTurnPanelAsItWasRead)
{
    struct TurnState {
        const char* what;
        void (*build)(SnapshotBuilder&);
    };
    const TurnState turns[] = {
        {"the full panel",
         [](SnapshotBuilder& b) { b.Status(0).TurnDistance(1900).Turn(2, 255, 1, 1, 0).TurnName(u"원효로"); }},
        {"the compact panel", [](SnapshotBuilder& b) { b.Status(0).TurnDistance(1900).Turn(2, 255, 1, 1, 0); }},
        {"the turn near, the road beyond",
         [](SnapshotBuilder& b) {
             b.Status(1).TurnDistance(165).Turn(2, 3, 1, 1, 400).Directions(u"백범로", u"").TurnName(u"용산로6길 CCTV");
         }},
    };
    constexpr int kTurnPanel = 11, kQuickPanel = 15, kNearby = 28, kEditor = 30, kDriveInfo = 27;
    struct Opening {
        std::string what;
        int group;    // the group shown with every object it holds, -1: a quick panel page
        int page;     // the quick panel's page, -1: the nearby places
        bool editor;  // the favourites' editor over the page
    };
    std::vector<Opening> openings = {
        {"지도검색's categories", -1, 0, false}, {"지도레벨", -1, 1, false},
        {"지도색상", -1, 2, false},              {"경로주변's favourites", -1, 3, false},
        {"the favourites' editor", -1, 3, true}, {"the nearby places", -1, -1, false},
    };
    const int groups = g_MugStage.FindScene(u"MapMenu")->m_nGroupCount;
    ASSERT_GT(groups, kEditor);
    for (int g = 0; g < groups; ++g)
        if (g != kTurnPanel)
            openings.push_back({"group " + std::to_string(g), g, 0, false});
    FakeGuideRoute route;
    route.active = 0;
    frame.StoreLayoutRects();
    RGDataViewer& viewer = *frame.m_pRGDataViewer;
    viewer.Init();
    viewer.Reset();
    // The shortcut bar lays out its panel's page itself, from the places it keeps.
    ASSERT_NE(frame.m_pActiveMenu, nullptr);
    frame.m_pActiveMenu->m_pFrame = &frame;
    frame.m_pActiveMenu->Init();
    constexpr int kShortcutPanel = 14;
    CRGData snapshot;
    // The shown objects of a group that hold a picture or a text (not the placeholders of a pixel).
    const auto shown = [](int group) {
        std::vector<std::pair<int, RECT>> out;
        if (!g_MugStage.IsGroupVisible(u"MapMenu", group))
            return out;
        for (int o = 0; o < g_MugStage.GetObjectCount(u"MapMenu", group); ++o) {
            RECT r{};
            if (g_MugStage.IsObjectVisible(u"MapMenu", group, o) &&
                g_MugStage.GetObjectRect(u"MapMenu", group, o, &r) && r.right - r.left > 2 && r.bottom - r.top > 2)
                out.emplace_back(o, r);
        }
        return out;
    };
    const auto inside = [](const RECT& in, const RECT& out) {
        return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
    };
    const auto pixel = [](int x, int y) { return static_cast<std::size_t>((479 - y) * 2400 + x * 3); };
    const auto same = [](const std::vector<BYTE>& a, const std::vector<BYTE>& b, std::size_t i) {
        return a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2];
    };
    // The pixels of each object that differ between two paintings (where mask, when given, holds).
    const auto changed = [&](const std::vector<BYTE>& a, const std::vector<BYTE>& b, int group,
                             const std::vector<std::pair<int, RECT>>& objects, const std::vector<bool>* mask) {
        std::string out;
        for (const auto& [o, r] : objects) {
            long n = 0;
            for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(480, static_cast<int>(r.bottom)); ++y)
                for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(800, static_cast<int>(r.right)); ++x)
                    n += (!mask || (*mask)[y * 800 + x]) && !same(a, b, pixel(x, y));
            if (n)
                out += " " + std::to_string(group) + ":" + std::to_string(o) + " (" + std::to_string(r.left) + "," +
                       std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," + std::to_string(r.bottom) +
                       ") " + std::to_string(n) + " px";
        }
        return out;
    };
    const auto hideAll = [&] {
        for (int group = 0; group < groups; ++group)
            g_MugStage.SetGroupVisible(u"MapMenu", group, FALSE);
    };
    const auto compose = [&](bool stage) {
        frame.GiveWayOverTheMap();
        Paint([](HDC, HDC) {}, stage);
    };
    for (int side : {0, 1}) {
        if (side == 1)
            frame.ApplyGuidePanelLayout();
        ASSERT_EQ(frame.m_nGuideSide, side);
        for (const TurnState& turn : turns)
            for (const Opening& opening : openings) {
                SCOPED_TRACE(opening.what + " over " + turn.what + (side ? ", panels on the right" : ", panels on the left"));
                hideAll();
                viewer.ClearPanel();
                SnapshotBuilder b;
                turn.build(b);
                b.Into(snapshot);
                UpdateRGData(&viewer, &snapshot);
                const std::vector<std::pair<int, RECT>> panel = shown(kTurnPanel);
                ASSERT_FALSE(panel.empty()) << "the turn panel is drawn";
                // Its figures and names: the objects that hold none of the others (not its grounds).
                std::vector<std::pair<int, RECT>> figures;
                for (const auto& [o, r] : panel)
                    if (std::none_of(panel.begin(), panel.end(),
                                     [&, o = o, r = r](const auto& other) { return other.first != o && inside(other.second, r); }))
                        figures.emplace_back(o, r);
                // What the turn panel itself draws there: the same over a white and over a black map.
                compose(true);
                const std::vector<BYTE> read = back;
                Paint(
                    [](HDC, HDC) {
                        g_engine->SetColor(0, 0, 0, 1);
                        g_engine->FillRect(0, 0, 800, 480, 1);
                    },
                    true);
                std::vector<bool> ink(800 * 480, false);
                for (int y = 0; y < 480; ++y)
                    for (int x = 0; x < 800; ++x)
                        ink[y * 800 + x] = same(read, back, pixel(x, y));

                if (opening.group >= 0) {
                    g_MugStage.SetGroupVisible(u"MapMenu", opening.group, TRUE);
                    g_MugStage.SetObjectRangeVisible(u"MapMenu", opening.group, 0,
                                                     g_MugStage.GetObjectCount(u"MapMenu", opening.group) - 1, TRUE);
                    // The driving-information panel opens from a tap on the car, drawn over the stage.
                    frame.m_bDriveInfoPanel = opening.group == kDriveInfo ? 1 : 0;
                    if (opening.group == kShortcutPanel)
                        frame.m_pActiveMenu->SetPanelPage(0);
                } else if (opening.page >= 0) {
                    frame.SetPoiDisplayMode(1, opening.page);
                } else {
                    g_MugStage.SetGroupVisible(u"MapMenu", kNearby, TRUE);
                    g_MugStage.SetObjectRangeVisible(u"MapMenu", kNearby, 0, 8, TRUE);
                    for (int row = 2; row <= 7; ++row)
                        g_MugStage.SetObjectText(u"MapMenu", kNearby, row, u"가나다마트\n[867m] 02-941-7413");
                }
                if (opening.group < 0 && opening.page == 3)
                    g_MugStage.SetObjectRangeVisible(u"MapMenu", kQuickPanel, 58, 59, TRUE);
                if (opening.editor)
                    frame.OnQuickPanelButton(46);
                compose(true);
                const std::vector<BYTE> both = back;
                const std::string cut = changed(read, both, kTurnPanel, figures, &ink);
                // Covered whole: with the turn panel taken away nothing of the picture changes.
                const bool turnPanelUp = g_MugStage.IsGroupVisible(u"MapMenu", kTurnPanel) == 1;
                g_MugStage.SetGroupVisible(u"MapMenu", kTurnPanel, FALSE);
                Paint([](HDC, HDC) {}, true);
                bool coveredWhole = true;
                for (std::size_t i = 0; i < back.size() && coveredWhole; i += 3)
                    coveredWhole = same(back, both, i);
                EXPECT_TRUE(cut.empty() || coveredWhole) << "the turn panel cut:" << cut;
                if (opening.group < 0) {
                    // The page beside the turn panel: the turn panel leaves its keys whole.
                    EXPECT_TRUE(turnPanelUp);
                    EXPECT_EQ(changed(back, both, kQuickPanel, shown(kQuickPanel), nullptr) +
                                  changed(back, both, kEditor, shown(kEditor), nullptr) +
                                  changed(back, both, kNearby, shown(kNearby), nullptr),
                              "")
                        << "the page under the turn panel";
                    frame.SetPoiDisplayMode(0, 0);
                }
                frame.m_bDriveInfoPanel = 0;
                if (opening.group >= 0)
                    g_MugStage.SetObjectRangeVisible(u"MapMenu", opening.group, 0,
                                                     g_MugStage.GetObjectCount(u"MapMenu", opening.group) - 1, FALSE);
                frame.GiveWayOverTheMap();
            }
    }
    hideAll();
}

// User points' names keep clear of the car, of the panels over the map and of one another, as the
// road names do; each star stays at its point. The car at (380, 280)-(420, 320), a point just left of
// it (its name, right of the star, lay over the car), one at the bottom bar's edge and one left of
// the zoom key (their names went under them), and two side by side (the first one's name lay over
// the second). Drawn over a white map: nothing but the stars inside the car's mark or a shown
// panel, each star drawn at its point, and the two side by side together as much ink as each alone
// (neither name covers the other or its star).
TEST_F(MapOverlayClearanceTest, UserPointNamesKeepClearOfTheCarThePanelsAndOneAnother)
{
    g_Profile.Byte(PS_SCREEN, kScreenUserPoints) = 1;
    display.carMark = RECT{380, 320, 420, 280}; // left, lower edge, right, upper edge
    ShowOnly(0, {});                            // the map's own group, where the stamp is
    ShowOnly(9, {0, 1});                        // the bottom bar's ground, from y 432
    ShowOnly(4, {5});                           // the zoom-in key (736, 238)-(792, 286)
    const RECT car{380, 280, 420, 320};
    const auto add = [this](int x, int y, const char16_t* name) {
        auto* item = new UserPointItem{};
        item->icon = 1;
        std::u16string(name).copy(item->name, 31);
        item->lon = x;
        item->lat = y;
        frame.m_lstUserPoint.push_back(item);
    };
    const auto clearPoints = [this] {
        for (UserPointItem* item : frame.m_lstUserPoint)
            delete item;
        frame.m_lstUserPoint.clear();
    };
    const auto paint = [this] {
        RECT area{0, 0, 800, 480};
        Paint([&](HDC hdc, HDC memdc) { frame.DrawUserPoints(hdc, memdc, area); }, false);
    };
    const RECT stamp = Rect(0, 3);
    const int w = stamp.right - stamp.left, h = stamp.bottom - stamp.top;
    const auto stampAt = [&](int x, int y) { return RECT{x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h}; };
    // What is drawn inside r, the stars left out.
    const auto ink = [&](const RECT& r, const std::vector<RECT>& stars) {
        long n = 0;
        for (int y = std::max(0L, static_cast<long>(r.top)); y < std::min(480L, static_cast<long>(r.bottom)); ++y)
            for (int x = std::max(0L, static_cast<long>(r.left)); x < std::min(800L, static_cast<long>(r.right)); ++x) {
                bool star = false;
                for (const RECT& s : stars)
                    star = star || PtInRect(&s, POINT{x, y});
                n += !star && At(x, y) != RGB(0xFF, 0xFF, 0xFF);
            }
        return n;
    };
    const RECT screen{0, 0, 800, 480};

    const std::vector<std::pair<int, int>> places = {{360, 300}, {300, 428}, {700, 262}};
    add(360, 300, u"이촌식당");
    add(300, 428, u"용산카페");
    add(700, 262, u"단속카메라 2");
    std::vector<RECT> stars;
    for (const auto& [x, y] : places)
        stars.push_back(stampAt(x, y));
    paint();
    EXPECT_EQ(ink(car, stars), 0) << "no name over the car";
    EXPECT_EQ(ink(RECT{0, 432, 800, 480}, stars), 0) << "no name under the bottom bar";
    EXPECT_EQ(ink(Rect(4, 5), stars), 0) << "no name under the key";
    for (const RECT& at : stars)
        EXPECT_GT(ink(at, {}), w * h / 4) << "the star at " << at.left << "," << at.top;
    EXPECT_GT(ink(screen, stars), 3 * 200) << "the three names drawn";

    // Side by side: each name alone, then both.
    clearPoints();
    const std::vector<RECT> pair = {stampAt(500, 200), stampAt(540, 200)};
    add(500, 200, u"관심지");
    paint();
    const long first = ink(screen, {pair[0]});
    clearPoints();
    add(540, 200, u"용산카페");
    paint();
    const long second = ink(screen, {pair[1]});
    clearPoints();
    add(500, 200, u"관심지");
    add(540, 200, u"용산카페");
    paint();
    EXPECT_GT(first, 100);
    EXPECT_GT(second, 100);
    EXPECT_EQ(ink(screen, pair), first + second) << "neither name over the other, nor over a star";
}

// A user point's name keeps off the route line the map draws where a free place beside its star
// exists, and is still written where every free place meets the line. The route (the route store's
// shape, as the route choice and guidance show it) is painted as the map paints it, a band of its
// colour; after the names are drawn every pixel of the band is still the route's, and the name was
// written beside its star. A name with a line on every side but one takes that side; one ringed by
// lines on all four is written over the line it meets first (right of its star).
TEST_F(MapOverlayClearanceTest, UserPointNamesKeepOffTheRouteLine)
{
    g_Profile.Byte(PS_SCREEN, kScreenUserPoints) = 1;
    ShowOnly(0, {});
    FakeRouteManager routes;
    g_routes = &routes;
    g_Modules.LoadModules(MODULE_RMAN);
    const WORD routeCount = g_RP.m_nRouteCount;
    const WORD routeId = g_RP.m_RouteRecord[0].wRouteId;
    g_RP.m_nRouteCount = 1;
    g_RP.m_RouteRecord[0].wRouteId = 0;
    const RECT stamp = Rect(0, 3);
    const int w = stamp.right - stamp.left, h = stamp.bottom - stamp.top;
    const COLORREF kRoute = RGB(0, 180, 255);
    constexpr int kBand = 5; // half the painted line's width

    struct Case {
        const char* what;
        std::vector<POINT> route; // the shape's points, screen pixels (the display's fake projects 1:1)
        POINT star;
        bool overLine; // every free place meets the line: the name is written over it
    };
    const LONG above = 240 - h, below = 240 + h;
    const Case cases[] = {
        {"a line down just right of the star", {{420, 0}, {420, 480}}, {390, 240}, false},
        {"a line across just under and one down just right", {{100, 262}, {420, 262}, {420, 0}}, {390, 240}, false},
        {"a line along the star's row through it", {{100, 240}, {700, 240}}, {390, 240}, false},
        {"lines through the star's row, above and below it",
         {{100, above}, {700, above}, {700, 240}, {100, 240}, {100, below}, {700, below}},
         {390, 240},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LONG> shape;
        for (const POINT& p : c.route) {
            shape.push_back(p.x);
            shape.push_back(p.y);
        }
        BYTE shapeFrame[56] = {};
        const DWORD count = static_cast<DWORD>(c.route.size());
        const LONG* points = shape.data();
        std::memcpy(shapeFrame + 6, &count, sizeof count);
        std::memcpy(shapeFrame + 48, &points, sizeof points);
        routes.shapeFrame = shapeFrame;
        for (UserPointItem* old : frame.m_lstUserPoint)
            delete old;
        frame.m_lstUserPoint.clear();
        auto* item = new UserPointItem{};
        item->icon = 1;
        std::u16string(u"강변 산책로 입구").copy(item->name, 31);
        item->lon = c.star.x;
        item->lat = c.star.y;
        frame.m_lstUserPoint.push_back(item);
        // The band of each line of the route.
        std::vector<RECT> bands;
        for (std::size_t i = 1; i < c.route.size(); ++i) {
            const POINT a = c.route[i - 1], b = c.route[i];
            bands.push_back(RECT{std::min(a.x, b.x) - kBand, std::min(a.y, b.y) - kBand, std::max(a.x, b.x) + kBand + 1,
                                 std::max(a.y, b.y) + kBand + 1});
        }
        const RECT star{c.star.x - w / 2, c.star.y - h / 2, c.star.x - w / 2 + w, c.star.y - h / 2 + h};
        const auto routePixels = [&] {
            long n = 0;
            for (const RECT& b : bands)
                for (int y = std::max(0L, static_cast<long>(b.top)); y < std::min(480L, static_cast<long>(b.bottom)); ++y)
                    for (int x = std::max(0L, static_cast<long>(b.left)); x < std::min(800L, static_cast<long>(b.right)); ++x)
                        n += !PtInRect(&star, POINT{x, y}) && At(x, y) == kRoute;
            return n;
        };
        const auto paintRoute = [&] {
            const float r = GetRValue(kRoute) / 255.0f, gr = GetGValue(kRoute) / 255.0f, bl = GetBValue(kRoute) / 255.0f;
            g_engine->SetColor(r, gr, bl, 1);
            for (const RECT& b : bands)
                g_engine->FillRect(b.left, b.top, b.right, b.bottom, 1);
        };
        Paint([&](HDC, HDC) { paintRoute(); }, false);
        const long bare = routePixels();
        ASSERT_GT(bare, 0);
        RECT area{0, 0, 800, 480};
        Paint([&](HDC hdc, HDC memdc) {
            paintRoute();
            frame.DrawUserPoints(hdc, memdc, area);
        }, false);
        // The name's ink: what is neither white, the route's colour nor the star.
        long name = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                name += !PtInRect(&star, POINT{x, y}) && At(x, y) != RGB(0xFF, 0xFF, 0xFF) && At(x, y) != kRoute;
        if (c.overLine) {
            EXPECT_LT(routePixels(), bare) << "the name is written over the line, right of its star";
        } else {
            EXPECT_EQ(routePixels(), bare) << "the name lies on the route line";
            EXPECT_GT(name, 200) << "the name is written";
        }
    }
    g_RP.m_nRouteCount = routeCount;
    g_RP.m_RouteRecord[0].wRouteId = routeId;
    g_Modules.UnloadModules(MODULE_RMAN);
    g_routes = nullptr;
}

// The icons of events on the road leave the car in sight as it passes them: an incident's icon (a
// works sign, raised above its point) that would lie over the car's mark is left out, one elsewhere
// is drawn, and with no car on the map the same icon is drawn where it stands. Police markers the
// same. Drawn over a white map: nothing inside the car's mark.
TEST_F(MapOverlayClearanceTest, EventIconsLeaveTheCarInSight)
{
    FakeTpeg tpeg;
    g_tpeg = &tpeg;
    // A traffic mode that uses the traffic engine, so that unloading it below releases it too (in
    // the other mode it stays loaded, and a later fixture would release our fake as its own).
    const auto tpegMode = g_Modules.m_nTpegMode;
    g_Modules.m_nTpegMode = 2;
    g_Modules.LoadModules(MODULE_TPEG);
    ASSERT_NE(g_Modules.Tpeg(), nullptr);
    const BYTE rtmState = g_Modules.m_nRtmState;
    g_Modules.m_nRtmState = 1;
    frame.m_nScreenState = 0;
    ShowOnly(0, {}); // the map's own group, where the icons are
    const RECT car{380, 280, 420, 320};
    const auto ink = [this](const RECT& r) { return NotWhite(r); };
    const struct {
        const char* what;
        bool carShown;
        POINT event; // the incident's point; its icon stands 25 px above it
        bool overCar;
    } cases[] = {
        {"an incident just ahead of the car", true, {400, 320}, true},
        {"an incident under the car", true, {400, 300}, true},
        {"an incident away from the car", true, {200, 200}, false},
        {"an incident there, no car on the map", false, {400, 320}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display.carMark = c.carShown ? RECT{car.left, car.bottom, car.right, car.top} : RECT{};
        RtmRecord record{};
        record.kind = 2; // works
        record.lon = c.event.x;
        record.lat = c.event.y;
        frame.m_pRtmRecords = &record;
        frame.m_nRtmCount = 1;
        Paint([&](HDC hdc, HDC) { frame.DrawRtmIcons(hdc); }, false);
        const RECT icon{c.event.x - 30, c.event.y - 60, c.event.x + 30, c.event.y + 10};
        if (c.overCar) {
            EXPECT_EQ(ink(car), 0) << "an icon over the car";
        } else {
            EXPECT_GT(ink(icon), 100) << "the icon is drawn";
        }
        frame.m_pRtmRecords = nullptr;
        frame.m_nRtmCount = 0;
    }

    // A police marker just ahead of the car: left out; away from it: drawn.
    frame.m_nMenuImage = 3;
    display.carMark = RECT{car.left, car.bottom, car.right, car.top};
    for (const POINT at : {POINT{400, 320}, POINT{200, 200}}) {
        SCOPED_TRACE(testing::Message() << "police marker at " << at.x << "," << at.y);
        auto* markers = new PoliceMarkerRecord[1]{};
        markers[0].kind = 1;
        markers[0].lon = at.x;
        markers[0].lat = at.y;
        frame.m_pPoliceMarkers = markers;
        frame.m_nPoliceMarkers = 1;
        Paint([&](HDC hdc, HDC) { frame.DrawPoliceMarkers(hdc); }, false);
        if (at.x == 400) {
            EXPECT_EQ(ink(car), 0) << "a marker over the car";
        } else {
            EXPECT_GT(ink(RECT{at.x - 40, at.y - 70, at.x + 40, at.y + 10}), 100) << "the marker is drawn";
        }
        frame.m_pPoliceMarkers = nullptr;
        frame.m_nPoliceMarkers = 0;
        delete[] markers;
    }
    g_Modules.m_nRtmState = rtmState;
    g_Modules.UnloadModules(MODULE_TPEG);
    g_Modules.m_nTpegMode = tpegMode;
    EXPECT_EQ(g_Modules.Tpeg(), nullptr);
    g_tpeg = nullptr;
}

// The traffic event's card (the read-out 0:19-21 under one plate) is told to the map as a whole,
// with a little air round it, so that the map lays no road name in the gaps between its parts,
// which the plate covers; and a user point's name beside the card keeps that air (a camera's name
// box touched the card). A star just left of the card: its name, right of it, would touch the
// card; drawn over a white map, nothing but the star lies within 3 px of the card.
TEST_F(MapOverlayClearanceTest, TheTrafficEventCardIsKeptClearAsAWhole)
{
    g_Profile.Byte(PS_SCREEN, kScreenUserPoints) = 1;
    ShowOnly(0, {19, 20, 21});
    g_MugStage.SetObjectResBitmap(u"MapMenu", 0, 20, u"rg_image_4_num");
    g_MugStage.SetObjectImageIndex(u"MapMenu", 0, 19, 2); // road works
    g_MugStage.SetObjectText(u"MapMenu", 0, 20, u"240");
    g_MugStage.SetObjectImageIndex(u"MapMenu", 0, 21, 1); // metres
    frame.m_nScreenState = 0;
    RECT card{800, 480, 0, 0};
    for (int object = 19; object <= 21; ++object) {
        const RECT r = Rect(0, object);
        card = RECT{std::min(card.left, r.left), std::min(card.top, r.top), std::max(card.right, r.right),
                    std::max(card.bottom, r.bottom)};
    }
    RECT told{};
    ASSERT_TRUE(frame.TrafficEventCard(&told));
    EXPECT_TRUE(EqualRect(&told, &card)) << "the card is the parts' bounding box";

    // Told to the map whole, air included.
    frame.TellCoveredAreas();
    const bool whole = std::any_of(display.covered.begin(), display.covered.end(), [&](const RECT& r) {
        return r.left <= card.left - 3 && r.top <= card.top - 3 && r.right >= card.right + 3 && r.bottom >= card.bottom + 3;
    });
    EXPECT_TRUE(whole) << "the map is told the card as a whole";

    // A name beside it keeps the air.
    const RECT stamp = Rect(0, 3);
    const int w = stamp.right - stamp.left, h = stamp.bottom - stamp.top;
    const POINT at{card.left - w / 2 - 6, (card.top + card.bottom) / 2};
    auto* item = new UserPointItem{};
    item->icon = 1;
    std::u16string(u"단속카메라 2").copy(item->name, 31);
    item->lon = at.x;
    item->lat = at.y;
    frame.m_lstUserPoint.push_back(item);
    RECT area{0, 0, 800, 480};
    Paint([&](HDC hdc, HDC memdc) { frame.DrawUserPoints(hdc, memdc, area); }, false);
    const RECT star{at.x - w / 2, at.y - h / 2, at.x - w / 2 + w, at.y - h / 2 + h};
    long near = 0, name = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            const POINT p{x, y};
            if (PtInRect(&star, p) || At(x, y) == RGB(0xFF, 0xFF, 0xFF))
                continue;
            ++name;
            near += x >= card.left - 3 && x < card.right + 3 && y >= card.top - 3 && y < card.bottom + 3;
        }
    EXPECT_GT(name, 100) << "the name is written";
    EXPECT_EQ(near, 0) << "the name touches the card";
}

} // namespace
