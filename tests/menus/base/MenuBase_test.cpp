// The menu base: its life cycle on the main window and the stage, the panel table and its pointer
// dispatch, the head unit's keys, the paint and the slide between two pictures.
#include "app/Broadcast.h"
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/base/MenuBase.h"
#include "mug/controls/CCtrlPanel.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"
#include "base/CResImage.h"
#include "base/JpegGlue.h"
#include "platform/DevicePath.h"
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TestMenu : public MenuBase {
public:
    TestMenu(int id, int mode, const char16_t* scene)
    {
        m_nMenuId = id;
        m_nMode = mode;
        u16cpy(m_szScene, 32, scene);
    }
    void Redraw() override
    {
        ++m_nRedraws;
        MenuBase::Redraw();
    }
    int m_nRedraws = 0;
};

// A panel that logs the pointer calls it is asked and answers as told.
class ScriptedPanel : public CCtrlPanel {
public:
    ScriptedPanel(int name, int answer, std::vector<int>* asked) : m_name(name), m_answer(answer), m_asked(asked) {}
    int OnLButtonDown(const POINT*) override { return Ask(); }
    int OnLButtonUp(const POINT*) override { return Ask(); }
    int OnMouseMove(const POINT*) override { return Ask(); }

private:
    int Ask()
    {
        m_asked->push_back(m_name);
        return m_answer;
    }
    int m_name;
    int m_answer;
    std::vector<int>* m_asked;
};

void Pump()
{
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        Sleep(5);
    }
}

class MenuBaseTest : public ::testing::Test {
protected:
    MenuBaseTest()
    {
        m_frame.m_nTrafficMode = 2;
        g_pFrame = &m_frame;
    }
    ~MenuBaseTest() override { g_pFrame = nullptr; }
    // The commands posted to the owner as (code, lParam) and the menu broadcasts' values.
    std::vector<std::pair<int, LPARAM>> Commands()
    {
        Pump();
        std::vector<std::pair<int, LPARAM>> out;
        for (const Received& r : m_owner.Of(WM_USER_COMMAND))
            out.push_back({static_cast<int>(r.wParam & 0xFFFF), r.lParam});
        return out;
    }
    std::vector<LPARAM> TrafficMenuNotes()
    {
        Pump();
        std::vector<LPARAM> out;
        for (const Received& r : m_owner.Of(GetBroadcastMessage()))
            if (r.wParam == BM_NOTIFY_TPEG_MENU)
                out.push_back(r.lParam);
        m_owner.Clear();
        return out;
    }

    IsolatedRuntime m_runtime;
    RecordingWindow m_owner;
    RecordingFrame m_frame{false};
    OwnerDrawStage m_stage;
};

TEST_F(MenuBaseTest, EnterAndReturnSetTheScreenStateByModeAndShowTheScene)
{
    ASSERT_TRUE(m_stage.ok());
    struct Case {
        int mode;
        int state; // expected after Enter and after OnReturn, from 9
    };
    for (const Case& c : {Case{0, 1}, Case{1, 5}, Case{2, 9}}) {
        TestMenu menu(4, c.mode, u"MENU_MAIN");
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_nScreenState = 9;
        m_frame.m_bPaintPending = 0;
        g_MugStage.ShowScene(u"MapMenu");
        menu.m_szCaption[0] = u'x';
        menu.m_anEntryState[1] = 7;
        menu.Enter(0);
        EXPECT_EQ(m_frame.m_nScreenState, c.state) << c.mode;
        EXPECT_EQ(m_frame.m_bPaintPending, 1u);
        EXPECT_EQ(menu.m_bEntered, 1u);
        EXPECT_EQ(menu.m_szCaption[0], 0);
        EXPECT_EQ(menu.m_anEntryState[1], 0u);
        EXPECT_EQ(menu.m_anFlags[7], 1u);
        ASSERT_NE(g_MugStage.GetMainScene(), nullptr);
        EXPECT_EQ(g_MugStage.GetMainScene(), g_MugStage.FindScene(u"MENU_MAIN"));
        m_frame.m_nScreenState = 9;
        g_MugStage.ShowScene(u"MapMenu");
        menu.OnReturn(0);
        EXPECT_EQ(m_frame.m_nScreenState, c.state) << c.mode;
        EXPECT_EQ(g_MugStage.GetMainScene(), g_MugStage.FindScene(u"MENU_MAIN"));
    }
}

TEST_F(MenuBaseTest, TrafficMenusAnnounceEntryReturnAndLeaving)
{
    for (int id : {26, 27, 31, 32}) {
        TestMenu menu(id, 0, u"MENU_MAIN");
        menu.SetOwner(m_owner.hwnd);
        TrafficMenuNotes();
        menu.Enter(0);
        menu.Leave();
        menu.OnReturn(0);
        const bool traffic = id >= 27 && id <= 31;
        const std::vector<LPARAM> expected = traffic ? std::vector<LPARAM>{1, 0, 1} : std::vector<LPARAM>{};
        EXPECT_EQ(TrafficMenuNotes(), expected) << id;
    }
}

TEST_F(MenuBaseTest, EnterClosesTheMapsTrafficPanel)
{
    ASSERT_TRUE(m_stage.ok());
    struct Case {
        int trafficMode;
        bool panelShown;
        bool guiding;
        bool closed;
    };
    for (const Case& c : {Case{2, true, true, true}, Case{2, true, false, true}, Case{99, true, true, false},
                          Case{2, false, true, false}}) {
        m_frame.m_nTrafficMode = c.trafficMode;
        m_frame.m_bTrafficButton = 1;
        m_frame.m_bGuidanceOn = c.guiding;
        g_MugStage.SetGroupVisible(u"MapMenu", 21, c.panelShown);
        g_MugStage.SetObjectVisible(u"MapMenu", 4, 10, FALSE);
        TestMenu menu(4, 0, u"MENU_MAIN");
        menu.Enter(0);
        EXPECT_EQ(m_frame.m_bTrafficButton, c.closed ? 0u : 1u) << c.trafficMode << c.panelShown;
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MapMenu", 21), c.panelShown && !c.closed ? 1 : 0);
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 4, 10), c.closed && c.guiding ? 1 : 0);
    }
}

TEST_F(MenuBaseTest, PanelsTakeThePointerFromTheLastAddedOnlyWhileEnabled)
{
    struct PanelSpec {
        int answer;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<PanelSpec> panels;
        int result;
        std::vector<int> asked; // panel indexes in the order asked
    };
    const Case cases[] = {
        {"no panels", {}, -1, {}},
        {"last added answers first", {{0, true}, {4, true}}, 4, {1}},
        {"refusals pass on down", {{7, true}, {-1, true}, {-1, true}}, 7, {2, 1, 0}},
        {"disabled panels are skipped", {{3, true}, {5, false}}, 3, {0}},
        {"nobody takes it", {{-1, true}, {9, false}}, -1, {0}},
    };
    for (const Case& c : cases) {
        for (int op = 0; op < 3; ++op) {
            std::vector<int> asked;
            TestMenu menu(4, 0, u"MENU_MAIN");
            for (std::size_t i = 0; i < c.panels.size(); ++i) {
                auto* panel = new ScriptedPanel(static_cast<int>(i), c.panels[i].answer, &asked);
                panel->SetEnabled(c.panels[i].enabled);
                ASSERT_EQ(menu.AddWidget(panel), static_cast<int>(i));
            }
            menu.m_ptLast = POINT{-1, -1};
            const POINT pt{12, 34};
            const int result = op == 0 ? menu.OnPointerDown(&pt) : op == 1 ? menu.OnPointerUp(&pt) : menu.OnPointerMove(&pt);
            EXPECT_EQ(result, c.result) << c.name << " op " << op;
            EXPECT_EQ(asked, c.asked) << c.name << " op " << op;
            // A press always records the point, a move only when a panel took it, a release never.
            const bool recorded = op == 0 || (op == 2 && c.result != -1);
            EXPECT_EQ(menu.m_ptLast.x, recorded ? 12 : -1) << c.name << " op " << op;
        }
    }
}

TEST_F(MenuBaseTest, TheTwentyThirdPanelIsRefusedAndLeavingDropsOwnedPanels)
{
    TestMenu menu(4, 0, u"MENU_MAIN");
    std::vector<int> asked;
    for (int i = 0; i < MenuBase::kMaxWidgets; ++i)
        ASSERT_EQ(menu.AddWidget(new ScriptedPanel(i, -1, &asked)), i);
    ScriptedPanel extra(99, 1, &asked);
    EXPECT_EQ(menu.AddWidget(&extra), -1);
    EXPECT_EQ(menu.m_nWidgets, MenuBase::kMaxWidgets);
    const POINT pt{1, 1};
    EXPECT_EQ(menu.OnPointerDown(&pt), -1) << "the refused panel is not asked";
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(MenuBase::kMaxWidgets));

    // A shared panel outlives the menu's leaving; owned ones are deleted (the sanitizers see it).
    menu.Leave();
    EXPECT_EQ(menu.m_nWidgets, 0);
    auto* shared = new ScriptedPanel(0, 2, &asked);
    shared->SetShared(TRUE);
    EXPECT_EQ(menu.AddWidget(shared), 0);
    menu.Leave();
    EXPECT_EQ(menu.m_pWidgets[0], shared);
    EXPECT_EQ(menu.m_nWidgets, 0);
    menu.m_pWidgets[0] = nullptr;
    delete shared;
}

TEST_F(MenuBaseTest, KeysByStackDepth)
{
    struct Case {
        int key;
        int depth;
        std::vector<std::pair<int, LPARAM>> posted;
    };
    const Case cases[] = {
        {-14, 0, {{CMD_MENU_EXIT, 0}}},
        {-14, 1, {}},
        {-22, 0, {{CMD_MENU_BACK, 0}}},
        {-22, 2, {{CMD_MENU_BACK, 0}}},
        {-5, 0, {}},
    };
    for (const Case& c : cases) {
        TestMenu menu(4, 0, u"MENU_MAIN");
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_nMenuDepth = c.depth;
        m_owner.Clear();
        EXPECT_EQ(menu.OnKeyDown(c.key), -1);
        EXPECT_EQ(Commands(), c.posted) << c.key << " at depth " << c.depth;
    }
}

TEST_F(MenuBaseTest, PaintDrawsTheSceneWithoutSchedulingAnotherPaint)
{
    ASSERT_TRUE(m_stage.ok());
    TestMenu menu(4, 0, u"MENU_MAIN");
    menu.SetOwner(m_owner.hwnd);
    menu.Enter(0);
    Pump();
    m_owner.Clear();
    HDC dc = GetDC(m_owner.hwnd);
    menu.Paint(dc);
    ReleaseDC(m_owner.hwnd, dc);
    Pump();
    EXPECT_EQ(menu.m_nRedraws, 0);
    EXPECT_TRUE(m_owner.Of(WM_PAINT).empty()) << "a paint must not invalidate the window again";
    menu.Redraw();
    Pump();
    EXPECT_FALSE(m_owner.Of(WM_PAINT).empty());
}

TEST_F(MenuBaseTest, ClickSoundIsSkippedForHighIndexes)
{
    TestMenu menu(4, 0, u"MENU_MAIN");
    EXPECT_EQ(menu.PlayClickSound(0, 10001), 1);
    EXPECT_EQ(menu.PlayClickSound(0, 10002), 0);
    EXPECT_EQ(menu.WidgetEvent(10002, 0, 0), -1);
}

TEST_F(MenuBaseTest, VerticalSlideEndsOnTheWholeNewBand)
{
    auto display = Display::CreateHeadless();
    display->SetMainWindow(m_owner.hwnd);
    // Old picture red, new picture a colour per row; the band is 100 rows (12-pixel steps, four
    // rows left over) from y 50 in columns 100..299.
    HDC screen = GetDC(nullptr);
    RECT all{0, 0, 800, 480};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(screen, &all, black);
    m_frame.m_dcDBuf = CreateCompatibleDC(screen);
    HBITMAP oldBmp = CreateCompatibleBitmap(screen, 800, 480);
    HGDIOBJ oldSel = SelectObject(m_frame.m_dcDBuf, reinterpret_cast<HGDIOBJ>(oldBmp));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(m_frame.m_dcDBuf, &all, red);
    TestMenu menu(4, 0, u"MENU_MAIN");
    menu.SetOwner(m_owner.hwnd);
    menu.CreateBackBuffer();
    ASSERT_NE(menu.m_hBackDC, nullptr);
    for (int row = 0; row < 480; ++row) {
        RECT line{0, row, 800, row + 1};
        HBRUSH b = CreateSolidBrush(RGB(0, row % 256, 200));
        FillRect(menu.m_hBackDC, &line, b);
        DeleteObject(reinterpret_cast<HGDIOBJ>(b));
    }
    menu.SlideTransition(2, 100, 50, 200, 100);
    for (int row = 50; row < 150; ++row)
        for (int x : {100, 299})
            ASSERT_EQ(GetPixel(screen, x, row), RGB(0, row, 200)) << x << "," << row;
    for (POINT outside : {POINT{99, 60}, POINT{300, 60}, POINT{150, 49}, POINT{150, 150}})
        EXPECT_EQ(GetPixel(screen, outside.x, outside.y), RGB(0, 0, 0)) << outside.x << "," << outside.y;

    // From the bottom the old picture leaves upwards: same end state.
    FillRect(screen, &all, black);
    menu.SlideTransition(3, 100, 50, 200, 100);
    EXPECT_EQ(GetPixel(screen, 100, 149), RGB(0, 149, 200));
    EXPECT_EQ(GetPixel(screen, 100, 50), RGB(0, 50, 200));

    menu.DeleteBackBuffer();
    SelectObject(m_frame.m_dcDBuf, oldSel);
    DeleteObject(reinterpret_cast<HGDIOBJ>(oldBmp));
    DeleteDC(m_frame.m_dcDBuf);
    m_frame.m_dcDBuf = nullptr;
    DeleteObject(reinterpret_cast<HGDIOBJ>(red));
    DeleteObject(reinterpret_cast<HGDIOBJ>(black));
    ReleaseDC(nullptr, screen);
}

TEST_F(MenuBaseTest, HorizontalSlideCoversTheRowsFromYToTheBottomEdge)
{
    auto display = Display::CreateHeadless();
    display->SetMainWindow(m_owner.hwnd);
    HDC screen = GetDC(nullptr);
    RECT all{0, 0, 800, 480};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(screen, &all, black);
    m_frame.m_dcDBuf = CreateCompatibleDC(screen);
    HBITMAP oldBmp = CreateCompatibleBitmap(screen, 800, 480);
    HGDIOBJ oldSel = SelectObject(m_frame.m_dcDBuf, reinterpret_cast<HGDIOBJ>(oldBmp));
    TestMenu menu(4, 0, u"MENU_MAIN");
    menu.SetOwner(m_owner.hwnd);
    menu.CreateBackBuffer();
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(menu.m_hBackDC, &all, green);
    for (int direction : {0, 1}) {
        FillRect(screen, &all, black);
        menu.SlideTransition(direction, 0, 100, 800, 200);
        EXPECT_EQ(GetPixel(screen, 0, 100), RGB(0, 255, 0)) << direction;
        EXPECT_EQ(GetPixel(screen, 799, 199), RGB(0, 255, 0)) << direction;
        EXPECT_EQ(GetPixel(screen, 400, 200), RGB(0, 0, 0)) << direction;
        EXPECT_EQ(GetPixel(screen, 400, 99), RGB(0, 0, 0)) << direction;
    }
    menu.DeleteBackBuffer();
    SelectObject(m_frame.m_dcDBuf, oldSel);
    DeleteObject(reinterpret_cast<HGDIOBJ>(oldBmp));
    DeleteDC(m_frame.m_dcDBuf);
    m_frame.m_dcDBuf = nullptr;
    DeleteObject(reinterpret_cast<HGDIOBJ>(green));
    DeleteObject(reinterpret_cast<HGDIOBJ>(black));
    ReleaseDC(nullptr, screen);
}

// Without a path the picture is read from the resource image file (Korea.gti of the data folder)
// at the offset given, and stretched into the rectangle.
TEST_F(MenuBaseTest, JpegFileWithoutAPathReadsTheResourceImageFile)
{
    TempDir dir;
    ProgramFolderScope scope(dir.path() / "App");
    std::filesystem::create_directories(dir.path() / "App" / "Data");
    // A red 16 x 16 picture, 40 bytes into the file.
    std::vector<std::uint8_t> red(16 * 16 * 3);
    for (std::size_t i = 0; i < red.size(); i += 3) {
        red[i] = 0;       // blue
        red[i + 1] = 0;   // green
        red[i + 2] = 220; // red
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 16;
    header.biHeight = 16;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, red.data(), &size, 95);
    ASSERT_NE(jpeg, nullptr);
    {
        std::ofstream gti(dir.path() / "App" / "Data" / "Korea.gti", std::ios::binary);
        const std::vector<char> lead(40, 'x');
        gti.write(lead.data(), 40);
        gti.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    }
    std::free(jpeg);
    CResImage res;
    const std::u16string data = GetProgramFolder() + u"\\Data";
    res.SetDataFolder(data.c_str());
    CResImage* was = g_pResImage;
    g_pResImage = &res;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 64;
    info.bmiHeader.biHeight = -64;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TestMenu menu(4, 0, u"MENU_MAIN");
    const RECT rc{8, 8, 40, 40};
    EXPECT_EQ(menu.DrawJpegFile(dc, 40, static_cast<DWORD>(size), rc, nullptr), 1);
    const COLORREF inside = GetPixel(dc, 24, 24);
    EXPECT_GT(GetRValue(inside), 180);
    EXPECT_LT(GetGValue(inside), 60);
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 0, 0)) << "nothing outside the rectangle";
    // A range past the file's end is refused.
    EXPECT_EQ(menu.DrawJpegFile(dc, 40, static_cast<DWORD>(size) + 1, rc, nullptr), 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
    g_pResImage = was;
}

TEST_F(MenuBaseTest, JpegFileFailuresAnswerZero)
{
    TestMenu menu(4, 0, u"MENU_MAIN");
    const RECT rc{0, 0, 10, 10};
    EXPECT_EQ(menu.DrawJpegFile(nullptr, 0, 0, rc, u"\\nowhere.jpg"), 0);
    EXPECT_EQ(menu.DrawJpegFile(nullptr, 0, 100, rc, u"\\nowhere.jpg"), 0);
}

} // namespace
