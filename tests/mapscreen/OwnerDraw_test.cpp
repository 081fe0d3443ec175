// The program's own drawing: the boxed-text routines (state order, fitting, highlighted runs,
// label boxes) and the owner-draw dispatcher's rows, over a recording drawing engine with fixed
// metrics (10 px a character at every size).
#include "app/CMainFrame.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "mapscreen/StageCallbacks.h"
#include "mug/MugImageObject.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A menu screen that records the objects it is asked to draw.
class DrawingMenu : public IMenuScreen {
public:
    void SetOwner(HWND) override {}
    void Release() override {}
    void Enter(LPARAM) override {}
    void OnReturn(LPARAM) override {}
    void Leave() override {}
    void Paint(HDC) override {}
    int GetMenuId() override { return 3; }
    LRESULT OnWidgetEvent(int, LPARAM, int) override { return 0; }
    void Redraw() override {}
    void DrawListItem(const char16_t* scene, int group, int object, int, int, int, int, const char16_t*,
                      const char16_t*, COLORREF, DWORD, int) override
    {
        drawn.push_back(Utf16ToUtf8(scene) + " " + std::to_string(group) + ":" + std::to_string(object));
    }
    std::vector<std::string> drawn;
};

class OwnerDrawTest : public ::testing::Test {
protected:
    OwnerDrawTest()
    {
        g_Modules.LoadModules(MODULE_MGDI | MODULE_DISP | MODULE_DAL | MODULE_RG | MODULE_VOICE);
        g_pFrame = &frame;
    }
    ~OwnerDrawTest() override
    {
        g_pFrame = nullptr;
        frame.m_pCurMenu = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::vector<std::string> Texts() const { return DrawnTexts(fakes.mgdi.calls()); }

    FakeEngineSet fakes{g_Modules};
    OwnerDrawStage stage;
    CMainFrame frame;
};

// ---- Text routines ----

TEST_F(OwnerDrawTest, BoxedTextSetsTheEngineStateInItsOrder)
{
    frame.DrawTextBox(u"가나", 10, 20, 110, 50, 0x123456, 0x654321, 19, 0x0000FF, 0x111, 1);
    EXPECT_EQ(fakes.mgdi.calls(),
              (std::vector<std::string>{"SetFont(1)", "SetTextColor(0x123456)", "SetTextOutlineColor(0x654321)",
                                        "SetFontSize(19)", "SetTextBackColor(0x0000FF)",
                                        // measured at that size: it fits the box as it is
                                        "SetFont(1)", "SetFontSize(19)", "DrawTextInRect(가나,10,20,110,50,0x111)"}));
    // Nothing for an empty box, a null or an empty text.
    fakes.mgdi.ClearCalls();
    frame.DrawTextBox(u"가나", 10, 20, 10, 50, 0, 0, 19, 0, 0, 1);
    frame.DrawTextBox(u"가나", 10, 20, 110, 20, 0, 0, 19, 0, 0, 1);
    frame.DrawTextBox(nullptr, 10, 20, 110, 50, 0, 0, 19, 0, 0, 1);
    frame.DrawTextBox(u"", 10, 20, 110, 50, 0, 0, 19, 0, 0, 1);
    EXPECT_TRUE(fakes.mgdi.calls().empty());
}

TEST_F(OwnerDrawTest, FittingRoutinesShortenWithTwoDots)
{
    const std::u16string longText(300, u'가');
    struct Case {
        std::u16string text;
        int width;
        std::u16string drawn; // by both routines; "-" nothing at all by the second
    };
    const Case cases[] = {
        {u"abcde", 60, u"abcde"},                       // narrower than the box: as it is
        {u"abcdef", 60, u"abcdef"},                     // exactly as wide: as it is
        {u"abcdefg", 60, u"abcd.."},                    // wider: shortened, as wide as the box
        {u"abcdef", 15, u"-"},                          // ".." does not fit: nothing
        {longText, 1000, std::u16string(98, u'가') + u".."}, // longer than 31 characters after fitting
    };
    for (const Case& c : cases) {
        for (int second = 0; second < 2; ++second) {
            fakes.mgdi.ClearCalls();
            if (second)
                frame.DrawTextBoxFit2(c.text.c_str(), 0, 0, c.width, 30, 0xFFFFFF, 0, 20, 0, 0x11, 1);
            else
                frame.DrawTextBoxFit(c.text.c_str(), 0, 0, c.width, 30, 0xFFFFFF, 0, 20, 0, 0x11, 1);
            const auto drawn = fakes.mgdi.CallsOf("DrawTextInRect");
            if (c.drawn == u"-") {
                EXPECT_TRUE(drawn.empty()) << second;
                continue;
            }
            ASSERT_EQ(drawn.size(), 1u) << second;
            EXPECT_EQ(drawn[0], "DrawTextInRect(" + Utf16ToUtf8(c.drawn) + ",0,0," + std::to_string(c.width) +
                                    ",30,0x11)")
                << second;
        }
    }
}

TEST_F(OwnerDrawTest, HighlightedRunsAndTheBoxEdge)
{
    const BYTE flags[] = {0, 0, 1, 1, 0, 1, 1};
    frame.DrawHighlightedText(u"abcdefg", 100, 10, 155, 40, 0x111111, 0x2222FF, 0, 18, 0, flags, 0x20, 1);
    // Five characters fit 55 px, but the text goes on: three with ".." after them; the runs each
    // where the last ended.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"111111/0/18/0/20/1 ab@100,10,120,40",
                                                  "2222FF/0/18/0/20/1 c@120,10,130,40",
                                                  "111111/0/18/0/20/1 ..@130,10,150,40"}));
    fakes.mgdi.ClearCalls();
    frame.DrawHighlightedText(u"abc", 100, 10, 105, 40, 0, 0xFF, 0, 18, 0, flags, 0x20, 1);
    EXPECT_TRUE(fakes.mgdi.CallsOf("DrawTextInRect").empty()) << "not even one character fits";
}

TEST_F(OwnerDrawTest, LabelBoxAboveItsPoint)
{
    frame.DrawLabelBox(1, 100, 200, u"abc");
    EXPECT_EQ(fakes.mgdi.calls(),
              (std::vector<std::string>{"SetFont(1)", "SetTextBackColor(0x000000)", "SetFontSize(16)",
                                        "SetDrawColor(0.988,0.984,0.894,1.00)", "FillRect(71,128,113,156,1)",
                                        "SetLineWidth(1.20)", "SetDrawColor(0.000,0.000,0.000,1.00)",
                                        "FillRect(71,128,113,156,0)", "SetTextColor(0x000000)",
                                        "DrawTextAt(abc,76,134)"}));
    fakes.mgdi.ClearCalls();
    frame.DrawLabelBox(3, 100, 200, u"abc");
    frame.DrawLabelBox(0, 100, 200, u"");
    EXPECT_TRUE(fakes.mgdi.calls().empty());
}

// ---- The dispatcher ----

TEST_F(OwnerDrawTest, DispatcherRows)
{
    ASSERT_TRUE(stage.ok());
    constexpr DWORD P = 0x01, D = 0x10, S = 0x40;
    const std::u16string long80(80, u'x');
    using Setup = std::function<void(CMainFrame&)>;
    struct Case {
        const char16_t* scene;
        int group, object;
        DWORD state;
        std::u16string text;
        RECT rc;
        std::vector<std::string> drawn;
        Setup setup = nullptr;
    };
    const RECT box{10, 20, 110, 50};    // 100 wide, 30 high: default size 18
    const RECT wide{0, 0, 2000, 40};    // 40 high: default size 22
    const std::string at = "@10,20,110,50";
    const RECT tall{10, 20, 110, 80}; // three lines high
    const std::string atTall = "@10,20,110,80";
    const Case cases[] = {
        // MENU_COMMON_CONTROL
        {u"MENU_COMMON_CONTROL", 5, 1, 0, u"잠시", box, {"FFFFFF/FFFFFF/20/0/111/1 잠시" + at}},
        {u"MENU_COMMON_CONTROL", 0, 1, 0, u"t", box, {"313131/313131/26/0/10/1 t" + at}},
        {u"MENU_COMMON_CONTROL", 0, 20, 0, u"t", box, {"313131/313131/21/0/10/1 t" + at}},
        {u"MENU_COMMON_CONTROL", 0, 4, 0, u"b", box, {"FFFFFF/FFFFFF/23/0/11/0 b" + at}},
        {u"MENU_COMMON_CONTROL", 0, 4, P, u"b", box, {"0/0/23/0/11/0 b" + at}},
        {u"MENU_COMMON_CONTROL", 0, 4, P | D, u"b", box, {"AEAEAE/AEAEAE/23/0/11/0 b" + at}},
        {u"MENU_COMMON_CONTROL", 2, 7, 0, u"경로", box, {"FFFFFF/FFFFFF/24/0/10/0 경로" + at}},
        {u"MENU_COMMON_CONTROL", 3, 11, 0, u"p", box, {"FFFFFF/0/18/0/11/1 p" + at}},
        {u"MENU_COMMON_CONTROL", 3, 12, 0, u"p", box, {}},
        {u"MENU_COMMON_CONTROL", 6, 0, 0, u"abc defghijklmno", box, {"FFFFFF/242424/20/0/111/1 abc defg.." + at}},
        // MapMenu: plain rows
        {u"MapMenu", 4, 7, 0, u"100m", box, {"FFFFFF/0/14/0/25/1 100m" + at}},
        {u"MapMenu", 0, 36, 0, u"n", box, {"FFFFFF/0/19/0/11/1 n" + at}},
        // The highway page's names and times in the colour the page gives each entry (passed or ahead)
        {u"MapMenu", 2, 56, 0, u"r", box, {"ABCDEF/0/19/0/101/1 r" + at}},
        {u"MapMenu", 2, 57, 0, u"r", box, {"ABCDEF/0/17/0/11/1 r" + at}},
        {u"MapMenu", 2, 58, 0, u"r", box, {}},
        {u"MapMenu", 3, 19, 0, u"t", box, {"FFFFFF/0/22/0/11/1 t" + at}},
        {u"MapMenu", 5, 10, 0, u"t", box, {"FEFEFF/FEFEFF/20/0/10/1 t" + at}},
        {u"MapMenu", 6, 3, 0, u"t", box, {"0/787878/20/0/11/1 t" + at}},
        {u"MapMenu", 7, 3, 0, u"t", wide, {"FFFFFF/FFFFFF/22/0/111/1 t@0,0,2000,40"}},
        {u"MapMenu", 7, 19, 0, u"t", box, {"1BCBE4/0/16/0/111/1 t" + at}},
        {u"MapMenu", 7, 0, 0, u"t", box, {}},
        {u"MapMenu", 7, 8, 0, u"", box, {}},
        {u"MapMenu", 12, 5, 0, u"t", box, {"FFFFFF/0/18/6/11/1 t" + at}},
        {u"MapMenu", 14, 0, 0, u"t", box, {}},
        {u"MapMenu", 15, 56, 0, u"t", box, {"FFFFFF/0/18/0/10/1 t" + at}},
        {u"MapMenu", 25, 0, 0, u"t", box, {"FFFFFF/FFFFFF/28/0/0/1 t" + at}},
        {u"MapMenu", 30, 0, 0, u"t", box, {"FFFFFF/FFFFFF/28/0/0/0 t" + at}},
        // State colours
        {u"MapMenu", 7, 24, 0, u"s", box, {"FFFFFF/FFFFFF/22/0/11/1 s" + at}},
        {u"MapMenu", 7, 24, D, u"s", box, {"AEAEAE/AEAEAE/22/0/11/1 s" + at}},
        {u"MapMenu", 7, 24, S | D, u"s", box, {"0/0/22/0/11/1 s" + at}},
        {u"MapMenu", 15, 41, P, u"s", box, {"0/0/20/0/11/1 s" + at}},
        // The favourites' names lie on light keys: dark whether pressed or marked.
        // The favourites: white, black with its outline when selected.
        {u"MapMenu", 15, 48, 0, u"s", box, {"FFFFFF/FFFFFF/18/0/11/1 s" + at}},
        {u"MapMenu", 15, 49, P, u"s", box, {"FFFFFF/FFFFFF/18/0/11/1 s" + at}},
        {u"MapMenu", 15, 50, S, u"s", box, {"0/0/18/0/11/1 s" + at}},
        // The route type's name in black.
        {u"MapMenu", 4, 10, 0, u"추천", box, {"0/0/20/0/11/1 추천" + at}},
        {u"MapMenu", 20, 3, D, u"s", box, {"BCBCBC/BCBCBC/22/0/111/1 s" + at}},
        {u"MapMenu", 26, 2, 0, u"s", box, {"0/0/18/0/11/1 s" + at}},
        // Fitting rows: to the box, and the 48 and 64 working copies of long texts
        {u"MapMenu", 1, 10, 0, u"abc defghijkl", box, {"0/0/20/0/11/1 abc defg.." + at}},
        {u"MapMenu", 1, 43, 0, u"abcdefghijkl", box, {"AAAAAA/0/19/0/10/1 abcdefg.." + at}},
        {u"MapMenu", 1, 27, 0, long80, wide, {"AAAAAA/0/19/0/10/1 " + std::string(63, 'x') + "@0,0,2000,40"}},
        {u"MapMenu", 3, 15, 0, long80, wide, {"87E4FF/0/24/0/10/1 " + std::string(47, 'x') + "@0,0,2000,40"}},
        {u"MapMenu", 1, 32, 0, u"a b  c", box, {"87E4FF/0/24/0/10/1 abc" + at}},
        // Rows that depend on the frame's state
        {u"MapMenu", 4, 12, 0, u"F", box, {}, [](CMainFrame& f) { f.m_nMenuImage = 3; }},
        {u"MapMenu", 4, 12, 0, u"F", box, {"FFFFFF/0/17/0/111/1 F" + at}, [](CMainFrame& f) { f.m_nMenuImage = 1; }},
        {u"MapMenu", 4, 12, 0, u"F", box, {"FFFFFF/0/20/0/111/1 F" + at}, [](CMainFrame& f) { f.m_nMenuImage = 0; }},
        {u"MapMenu", 4, 39, 0, u"L", box, {"FFFFFF/FFFFFF/19/0/21/1 L@10,60,110,80"}},
        {u"MapMenu", 7, 4, 0, u"T", box, {"FFFFFF/0/18/0/110/1 T" + at},
         [](CMainFrame& f) { f.m_nRouteTitleFontSize = 18; }},
        {u"MapMenu", 7, 37, 0, u"abcdefghijk", box, {"0/0/6/0/11/1 abcdefgh.." + at}},
        {u"MapMenu", 11, 27, 0, u"w", box, {"FFFFFF/0/20/0/12/1 w" + at}, [](CMainFrame& f) { f.m_nGuideSide = 1; }},
        {u"MapMenu", 11, 8, 0, u"w", box, {"FFFFFF/0/20/0/10/1 w" + at}, [](CMainFrame& f) { f.m_nGuideSide = 0; }},
        {u"MapMenu", 21, 1, 0, u"r", box, {"313131/0/20/0/12/1 r@10,20,102,50"}},
        {u"MapMenu", 21, 40, 0, u"o", box, {"ABCDEF/0/18/0/11/1 o" + at}},
        {u"MapMenu", 24, 4, 0, u"tick", box, {"FFFF/0/18/1/10/1 tick" + at}, [](CMainFrame& f) { f.m_nTickerSource = 1; }},
        {u"MapMenu", 24, 1, 0, u"tick", box, {"FFFFFF/0/18/1/10/1 tick" + at},
         [](CMainFrame& f) { f.m_nTickerSource = 2; }},
        {u"MapMenu", 27, 12, 0, u"n", box, {"808080/0/24/0/111/1 n" + at},
         [](CMainFrame& f) {
             f.m_nDriveInfoRoute = 0;
             g_MugStage.SetObjectVisible(u"MapMenu", 27, 17, FALSE);
         }},
        {u"MapMenu", 27, 12, 0, u"n", box, {"0/0/18/0/111/1 n" + at},
         [](CMainFrame& f) {
             f.m_nDriveInfoRoute = 5;
             g_MugStage.SetObjectVisible(u"MapMenu", 27, 17, TRUE);
         }},
        {u"MapMenu", 27, 18, 0, u"v", box, {"0/0/22/0/12/1 v" + at}, [](CMainFrame& f) { f.m_nDriveInfoRoute = 2; }},
        {u"MapMenu", 27, 18, 0, u"v", box, {"0/0/20/0/12/1 v" + at}, [](CMainFrame& f) { f.m_nDriveInfoRoute = 7; }},
        // A word wider than the line goes on on the next line, nothing lost.
        {u"MapMenu", 28, 0, 0, u"abc\ndefghijklmnop", tall, {"0/0/18/0/110/1 abc\ndefghijklm\nnop" + atTall}},
        {u"MapMenu", 28, 0, 0, u"abcdefghijkl\nsecond\nthird", tall, {"0/0/18/0/110/1 abcdefg..\nsecond" + atTall}},
        // Scenes other than the two
        {u"INITMUG", 0, 1, 0, u"x", box, {}},
        {u"MENU_MAIN", 0, 1, 0, u"x", box, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.scene) + " " + std::to_string(c.group) + ":" + std::to_string(c.object));
        if (c.setup)
            c.setup(frame);
        g_MugStage.SetObjectRect(u"MapMenu", 4, 39, 200, 60, 240, 80);
        fakes.mgdi.ClearCalls();
        OwnerDrawProc(c.scene, c.group, c.object, c.rc.left, c.rc.top, c.rc.right, c.rc.bottom,
                      c.text.empty() && c.group == 7 && c.object == 8 ? nullptr : c.text.c_str(), nullptr, 0xABCDEF,
                      c.state, 0);
        EXPECT_EQ(Texts(), c.drawn);
    }
}

TEST_F(OwnerDrawTest, MenusDrawTheirOwnScenesButNeverTheStartupScene)
{
    DrawingMenu menu;
    frame.m_pCurMenu = &menu;
    OwnerDrawProc(u"INITMUG", 0, 2, 0, 0, 10, 10, u"x", nullptr, 0, 0, 0);
    OwnerDrawProc(u"MENU_MAIN", 0, 1, 0, 0, 10, 10, u"x", nullptr, 0, 0, 0);
    OwnerDrawProc(u"MapMenu", 14, 1, 0, 0, 10, 10, u"x", nullptr, 0, 0, 0);
    EXPECT_EQ(menu.drawn, std::vector<std::string>{"MENU_MAIN 0:1"});
}

TEST_F(OwnerDrawTest, OverlayImageIsMarkedShownAndPictureSlotsScaleTheirPicture)
{
    OwnerDrawProc(u"MapMenu", 22, 1, 0, 0, 100, 100, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(frame.m_bOverlayImageShown, 1u);

    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* slot = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(u"MENU_COMMON_CONTROL", 0, 10));
    ASSERT_TRUE(slot && picture);
    slot->SetBitmap(picture);
    OwnerDrawProc(u"MENU_COMMON_CONTROL", 0, 10, 5, 6, 105, 56, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(fakes.mgdi.CallsOf("DrawBitmapEx"), std::vector<std::string>{"DrawBitmapEx(32,40x-20,5,6,100,50,0,0,40,20,1)"});
    slot->SetBitmap(nullptr); // the slot only shows the picture; the test owns it
    DeleteObject(picture);
}

TEST_F(OwnerDrawTest, RouteChoicePanel)
{
    RouteAltInfo& a = frame.m_RouteAltInfo[0];
    RouteAltInfo& b = frame.m_RouteAltInfo[1];
    u16cpy(a.type, 10, u"추천");
    u16cpy(a.distance, 10, u"12.5km");
    u16cpy(b.distance, 10, u"12.5km");
    u16cpy(a.time, 10, u"30분");
    u16cpy(b.time, 10, u"25분");
    u16cpy(a.toll, 10, u"1200원");
    u16cpy(a.start, 16, u"서울역");
    u16cpy(a.goal, 16, u"");
    u16cpy(b.start, 16, u"abcdefghijkl");
    u16cpy(b.goal, 16, u"부산");
    a.bestDistance = b.bestDistance = 1; // the same shortest distance
    b.bestTime = 1;
    const RECT box{0, 0, 100, 30};
    struct Case {
        int object;
        RECT rc;
        std::string drawn;
    };
    const Case cases[] = {
        {9, box, "FFFFFF/0/24/0/11/1 추천@0,0,100,30"},
        {11, box, "FF/FFFFFF/21/0/11/1 12.5km@0,0,100,30"},
        {21, box, "FF/FFFFFF/21/0/11/1 12.5km@0,0,100,30"},
        {12, box, "0/FFFFFF/24/0/11/1 30분@0,0,100,30"},
        {22, box, "FF/FFFFFF/24/0/11/1 25분@0,0,100,30"},
        {13, box, "0/FFFFFF/24/0/11/1 1200원@0,0,100,30"},
        {13, RECT{0, 0, 50, 30}, "0/FFFFFF/22/0/11/1 1200원@0,0,50,30"},
        {14, box, "0/FFFFFF/17/0/111/1 서울역@0,0,100,30"},
        {24, RECT{0, 0, 100, 60}, "0/FFFFFF/17/0/111/1 abcdefg..\n~\n부산@0,0,100,60"},
        {33, box, "FF/FFFFFF/21/0/11/1 12.5km@0,0,100,30"},
        {43, box, "FF/FFFFFF/21/0/11/1 12.5km@0,0,100,30"},
        {53, box, ""},
    };
    for (const Case& c : cases) {
        fakes.mgdi.ClearCalls();
        OwnerDrawProc(u"MapMenu", 8, c.object, c.rc.left, c.rc.top, c.rc.right, c.rc.bottom, u"ignored", nullptr, 0, 0,
                      0);
        EXPECT_EQ(Texts(), c.drawn.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.drawn})
            << c.object;
    }
}

} // namespace
