// Every text drawn into an object's rectangle stands whole inside it, measured in the real drawing
// engine's fonts: each scene of the built basic6.mug with its objects' own texts, and the rows of the
// lists filled with the longest names of the demo data, drawn by the screens' own painters (the
// menus the program makes) in their plain, pressed and focused looks. A line's ink box is the
// font's ascent and descent high and the text's advance wide; the engine clips at the rectangle, so
// a line outside it is a cut text ("용산구" read as "용사구").
#include "support/BuildPaths.h"
#include "support/DrawingEngineLibrary.h"
#include "support/MugFrameFaces.h"
#include "app/FrameFixture.h"
#include "base/mFile.h"
#include "main/MenuFactory.h"
#include "mapscreen/OwnerDrawTable.h"
#include "mapscreen/StageCallbacks.h"
#include "menus/base/CMenuInputBase.h"
#include "menus/base/MenuBase.h"
#include "menus/search/CMenuSearchAroundClass.h"
#include "mug/MugBmp.h"
#include "mug/MugButtonObject.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugListRow.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/MugTextFit.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace textink_test {

namespace {

// The longest names of the demo data's lists (tools/mkdemo): a province, a place with its
// telephone number, a result with its address, and the traffic notices' longest sentence.
constexpr const char16_t* kLongNames[] = {
    u"제주특별자치도",
    u"이촌주유소2호점 : 02-797-1234",
    u"용산 한식당 서울특별시 용산구 이촌로 123",
    u"뜨끈한 국물과 수육이 일품입니다. 점심시간에는 줄을 서야 합니다.",
};

struct Drawn {
    std::u16string text;
    RECT box{};
    UINT format = 0;
    int size = 0, font = 0;
};

std::string Arg(const std::string& call) { return call.substr(call.find('(') + 1, call.size() - call.find('(') - 2); }

// The texts the engine was asked to draw into rectangles, each with the font it had then.
std::vector<Drawn> DrawnTexts(const std::vector<std::string>& calls)
{
    std::vector<Drawn> out;
    int size = 0, font = 0;
    for (const std::string& c : calls) {
        if (c.rfind("SetFont(", 0) == 0) {
            font = std::stoi(Arg(c));
        } else if (c.rfind("SetFontSize(", 0) == 0) {
            size = std::stoi(Arg(c));
        } else if (c.rfind("DrawTextInRect(", 0) == 0) {
            // The text may hold commas: the last five arguments are the numbers.
            std::string args = Arg(c);
            LONG n[5] = {};
            for (int i = 4; i >= 0; --i) {
                const std::size_t comma = args.rfind(',');
                n[i] = static_cast<LONG>(std::stol(args.substr(comma + 1), nullptr, 0));
                args.erase(comma);
            }
            out.push_back({Utf8ToUtf16(args), RECT{n[0], n[1], n[2], n[3]}, static_cast<UINT>(n[4]), size, font});
        }
    }
    return out;
}

// Why the text does not stand whole in its rectangle; empty when it does.
std::string Overflow(IGraphics* real, const Drawn& d)
{
    real->SetFont(d.font);
    real->SetFontSize(d.size);
    const int lineHeight = real->GetTextHeight();
    const int width = d.box.right - d.box.left, height = d.box.bottom - d.box.top;
    const bool single = (d.format & DT_SINGLELINE) != 0;
    const std::vector<std::u16string> lines =
        single ? std::vector<std::u16string>{d.text}
               : textfit::BreakLines(real, d.text, width, (d.format & DT_WORDBREAK) != 0);
    std::string why;
    if (static_cast<long>(lines.size()) * lineHeight > height)
        why = std::to_string(lines.size()) + " line(s) of " + std::to_string(lineHeight) + " in " +
              std::to_string(height);
    for (const std::u16string& line : lines)
        if (real->GetTextWidth(line.c_str()) > width)
            why += (why.empty() ? "" : ", ") + std::to_string(real->GetTextWidth(line.c_str())) + " wide in " +
                   std::to_string(width);
    if (why.empty())
        return why;
    return "\"" + Utf16ToUtf8(d.text.c_str()) + "\" size " + std::to_string(d.size) + " font " +
           std::to_string(d.font) + ": " + why;
}

// Screens that take a scene of their own in one of their modes (the scene they name when built is
// another): each is entered in that mode, as the program enters it, and paints that scene.
constexpr std::pair<int, LPARAM> kModesWithTheirOwnScene[] = {
    {MENUID_SEARCH_AROUND_CLASS, CMenuSearchAroundClass::MODE_ON_ROUTE},
};

// A screen of no menu class: the base painter draws its objects.
class PlainMenu : public MenuBase {
public:
    explicit PlainMenu(const char16_t* scene) { u16cpy(m_szScene, 32, scene); }
};

class TextInk : public ::testing::Test {
protected:
    void SetUp() override
    {
        real = drawing.Engine();
        ASSERT_NE(real, nullptr) << drawing.Error();
        engines.mgdi.metrics = real;
        g_Modules.LoadModules(MODULE_MGDI);
        MugStage::SetDrawInterface(&engines.mgdi);
        file = mFile::Open(Utf8ToUtf16(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug").c_str(), MFILE_READONLY);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(g_MugStage.LoadMug(file), 1);
        g_pFrame = &frame;
        for (int id = 0; id <= MENUID_FILTER_GENRE; ++id)
            if (IMenuScreen* screen = CreateMenuScreen(id)) {
                std::unique_ptr<IMenuScreen> owned(screen);
                if (auto* menu = dynamic_cast<MenuBase*>(screen); menu && !menus.count(menu->m_szScene))
                    menus.emplace(menu->m_szScene, std::move(owned));
                else if (menu)
                    sharing.emplace(menu->m_szScene, std::move(owned));
            }
        for (const auto& [id, mode] : kModesWithTheirOwnScene)
            if (IMenuScreen* screen = CreateMenuScreen(id)) {
                std::unique_ptr<IMenuScreen> owned(screen);
                auto* menu = dynamic_cast<MenuBase*>(screen);
                ASSERT_NE(menu, nullptr) << id;
                menu->Enter(mode);
                ASSERT_EQ(menus.count(menu->m_szScene), 0u) << Utf16ToUtf8(menu->m_szScene);
                menus.emplace(menu->m_szScene, std::move(owned));
            }
    }
    void TearDown() override
    {
        frame.m_pCurMenu = nullptr;
        sharing.clear();
        menus.clear();
        g_pFrame = nullptr;
        MugStage::SetDrawInterface(nullptr);
        g_MugStage.ReleaseAll();
        if (file)
            mFile::Close(file);
    }

    // Draws the object with the text in each look as the stage's owner-draw hands it over, and
    // notes every text drawn outside its rectangle.
    void Check(const char16_t* scene, int group, MugObject* o, const char16_t* text, bool caption)
    {
        RECT rc{};
        o->GetRect(&rc);
        for (DWORD state : {DWORD{0}, kStatePressed, kStateSelected}) {
            engines.mgdi.ClearCalls();
            frame.OwnerDraw(scene, group, o->GetIndex(), rc.left + o->GetTextOffsetX(), rc.top + o->GetTextOffsetY(),
                            rc.right, rc.bottom, text, o->SubTextPtr(), o->GetTextColor(), o->GetFlags() | state);
            for (const Drawn& d : DrawnTexts(engines.mgdi.calls())) {
                ++drawn;
                const auto dots = [](const std::u16string& t) { return t.size() >= 2 && t.substr(t.size() - 2) == u".."; };
                if (caption && dots(d.text) && !dots(text))
                    shortened.emplace(Utf16ToUtf8(scene) + " " + std::to_string(group) + ":" +
                                          std::to_string(o->GetIndex()),
                                      "\"" + Utf16ToUtf8(text) + "\" drawn \"" + Utf16ToUtf8(d.text.c_str()) + "\"");
                if (const std::string why = Overflow(real, d); !why.empty())
                    failures.emplace(Utf16ToUtf8(scene) + " " + std::to_string(group) + ":" +
                                         std::to_string(o->GetIndex()),
                                     "state " + std::to_string(state) + " " + why);
            }
        }
    }

    DrawingEngineLibrary drawing;
    IGraphics* real = nullptr;
    FakeEngineSet engines{g_Modules};
    RecordingFrame frame{false};
    mFile* file = nullptr;
    std::map<std::u16string, std::unique_ptr<IMenuScreen>> menus;
    // The other screens that show a scene of one of those.
    std::multimap<std::u16string, std::unique_ptr<IMenuScreen>> sharing;
    // The first cut text of each object.
    std::map<std::string, std::string> failures;
    // The scenes' own texts (captions of keys, buttons and labels) drawn shortened.
    std::map<std::string, std::string> shortened;
    int drawn = 0;
};

TEST_F(TextInk, EveryTextStandsWholeInItsRectangle)
{
    for (int i = 0; i < g_MugStage.GetSceneCount(); ++i) {
        const std::u16string name = g_MugStage.GetSceneAt(i)->m_szName;
        if (g_MugStage.ShowScene(name.c_str()) != 1)
            continue;
        MugScene* scene = g_MugStage.FindLoadedScene(name.c_str());
        ASSERT_NE(scene, nullptr) << Utf16ToUtf8(name.c_str());
        PlainMenu plain(name.c_str());
        const auto own = menus.find(name);
        frame.m_pCurMenu = own != menus.end() ? own->second.get() : &plain;
        for (int g = 0; g < scene->m_nGroupCount; ++g) {
            MugGroup* group = scene->GetGroup(g);
            if (!group)
                continue;
            for (int k = 0; k < group->m_nObjectCount; ++k) {
                MugObject* o = group->GetObject(k);
                if (!o)
                    continue;
                if (o->TextPtr())
                    Check(name.c_str(), group->m_nGroupId, o, o->TextPtr(), true);
                if (group->m_nKind == MUG_GROUP_LIST)
                    for (const char16_t* text : kLongNames)
                        Check(name.c_str(), group->m_nGroupId, o, text, false);
            }
        }
        frame.m_pCurMenu = nullptr;
    }
    // The scenes' texts and the long names in the list rows were drawn.
    EXPECT_GT(drawn, 1000);
    std::string list;
    for (const auto& [where, why] : failures)
        list += where + " " + why + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " objects with a cut text:\n" << list;
    // A caption is read whole: it is drawn smaller, never shortened ("space" read "spa..").
    std::string captions;
    for (const auto& [where, what] : shortened)
        captions += where + " " + what + "\n";
    EXPECT_TRUE(shortened.empty()) << shortened.size() << " captions shortened:\n" << captions;
}

std::vector<LONG> Numbers(const std::string& call)
{
    std::vector<LONG> out;
    std::string args = Arg(call);
    for (std::size_t at = 0; at <= args.size();) {
        const std::size_t comma = std::min(args.find(',', at), args.size());
        out.push_back(static_cast<LONG>(std::stol(args.substr(at, comma - at), nullptr, 0)));
        at = comma + 1;
    }
    return out;
}

bool Inside(const RECT& box, const RECT& row)
{
    return box.left >= row.left && box.top >= row.top && box.right <= row.right && box.bottom <= row.bottom;
}

// A focused row whose name does not fit starts its scrolling text with the program's own owner draw
// installed, and the scrolling text has its room: the first row of every list, holding each long
// name over an address, is focused through the stage and drawn step by step through the three
// phases of its scrolling; the name stands whole in the row's height at the size it is drawn at,
// inside the row and above the address line, which is drawn whole under it (the scrolling text was
// cut at the row's top and slid over the address).
TEST_F(TextInk, AFocusedRowScrollsItsNameInsideItsOwnLine)
{
    g_MugStage.m_pfnOwnerDraw = &OwnerDrawProc;
    constexpr const char16_t* kAddress = u"서울특별시 용산구 효창동";
    int scrolled = 0, thirdPhases = 0;
    for (int i = 0; i < g_MugStage.GetSceneCount(); ++i) {
        const std::u16string name = g_MugStage.GetSceneAt(i)->m_szName;
        if (g_MugStage.ShowScene(name.c_str()) != 1)
            continue;
        MugScene* scene = g_MugStage.FindLoadedScene(name.c_str());
        ASSERT_NE(scene, nullptr) << Utf16ToUtf8(name.c_str());
        PlainMenu plain(name.c_str());
        const auto own = menus.find(name);
        frame.m_pCurMenu = own != menus.end() ? own->second.get() : &plain;
        for (int g = 0; g < scene->m_nGroupCount; ++g) {
            MugGroup* group = scene->GetGroup(g);
            if (!group || group->m_nKind != MUG_GROUP_LIST || group->m_nListType != 0 || group->m_nRows == 0)
                continue;
            MugObject* o = group->GetObject(group->GetRowFirstObject(0));
            if (!o)
                continue;
            const std::string where = Utf16ToUtf8(name.c_str()) + " " + std::to_string(group->m_nGroupId);
            POINT origin{0, 0};
            CCtrlList list(60, 0, &origin);
            for (int k = 0; k < 10; ++k)
                list.AddItem(u"-", 0);
            g_MugStage.BindListControl(&list, name.c_str(), group->m_nGroupId, group->m_nGroupId, 0, 2);
            RECT row{};
            o->GetRect(&row);
            auto fail = [&](const std::string& why) {
                if (!failures.count(where))
                    failures.emplace(where, why);
            };
            for (const char16_t* text : kLongNames) {
                o->SetText(text);
                o->SetSubText(kAddress);
                const bool overflowing = o->IsTextOverflowing(24, 1, 0) != 0;
                if (g_MugStage.SetFocusListObject(name.c_str(), group->m_nGroupId, 0, 0) != 1)
                    continue;
                if (!overflowing)
                    continue;
                if (o->GetMarqueeSlot() == MUG_NONE || !o->IsMarqueeActive()) {
                    fail("\"" + Utf16ToUtf8(text) + "\": the focused row's name does not scroll");
                    continue;
                }
                ++scrolled;
                engines.mgdi.ClearCalls();
                // Through the first two phases into the third, and on in it.
                int steps = 0;
                while (o->GetMarqueePhase() != 2 && steps < 2000) {
                    o->Draw(nullptr, nullptr, 0, 0);
                    ++steps;
                }
                bool addressInThirdPhase = true;
                for (int k = 0; k < 60; ++k) {
                    const std::size_t before = engines.mgdi.calls().size();
                    o->Draw(nullptr, nullptr, 0, 0);
                    const std::vector<std::string> step(engines.mgdi.calls().begin() + static_cast<long>(before),
                                                        engines.mgdi.calls().end());
                    bool shown = false;
                    for (const Drawn& d : DrawnTexts(step))
                        shown = shown || d.text == kAddress;
                    addressInThirdPhase = addressInThirdPhase && shown;
                }
                RECT address{}, line{};
                bool addressDrawn = false, lineDrawn = false;
                for (const Drawn& d : DrawnTexts(engines.mgdi.calls())) {
                    if (d.text == kAddress) {
                        addressDrawn = true;
                        address = d.box;
                        if (const std::string why = Overflow(real, d); !why.empty())
                            fail("the address: " + why);
                        continue;
                    }
                    lineDrawn = true;
                    line = d.box;
                    real->SetFont(d.font);
                    real->SetFontSize(d.size);
                    if (real->GetTextHeight() > d.box.bottom - d.box.top)
                        fail("\"" + Utf16ToUtf8(d.text.c_str()) + "\" size " + std::to_string(d.size) + ": a line of " +
                             std::to_string(real->GetTextHeight()) + " in " + std::to_string(d.box.bottom - d.box.top));
                    if (!Inside(d.box, row))
                        fail("\"" + Utf16ToUtf8(d.text.c_str()) + "\" outside the row");
                }
                if (!lineDrawn)
                    fail("\"" + Utf16ToUtf8(text) + "\": the scrolling name is not drawn");
                if (addressDrawn && !addressInThirdPhase)
                    fail("\"" + Utf16ToUtf8(text) + "\": the address line is lost while the name scrolls");
                if (addressDrawn && lineDrawn && line.bottom > address.top)
                    fail("\"" + Utf16ToUtf8(text) + "\": the name's line reaches into the address line");
                bool windowShown = false;
                for (const std::string& c : engines.mgdi.calls()) {
                    if (c.rfind("UpdateTextureRect(", 0) != 0)
                        continue;
                    windowShown = true;
                    const std::vector<LONG> n = Numbers(c);
                    const RECT shown{n[3], n[4], n[5], n[6]};
                    if (!Inside(shown, row) || (addressDrawn && shown.bottom > address.top))
                        fail("\"" + Utf16ToUtf8(text) + "\": the third phase shows its text outside its line");
                }
                thirdPhases += windowShown ? 1 : 0;
                if (!windowShown)
                    fail("\"" + Utf16ToUtf8(text) + "\": no third phase");
                g_MugStage.UnselectListRow(name.c_str(), group->m_nGroupId, 0);
                EXPECT_EQ(o->GetMarqueeSlot(), MUG_NONE) << where;
            }
            g_MugStage.StopAllMarquees();
            group->m_pList = nullptr;
            o->SetText(nullptr);
            o->SetSubText(nullptr);
        }
        frame.m_pCurMenu = nullptr;
    }
    g_MugStage.m_pfnOwnerDraw = nullptr;
    EXPECT_GT(scrolled, 20);
    EXPECT_EQ(thirdPhases, scrolled);
    std::string list;
    for (const auto& [where, why] : failures)
        list += where + " " + why + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " focused rows:\n" << list;
}

// Captions whose colour, size and format their screens state, drawn by the screens' own painters
// on the objects of the built scenes: each look (text colour, size drawn at, format flags) of the
// texts drawn, in order; and each text whole in its box.
TEST_F(TextInk, NamedCaptionsTakeTheirStatedLooks)
{
    struct Look {
        long colour;
        int size;
        unsigned format;
        bool operator==(const Look&) const = default;
    };
    struct Case {
        const char16_t* scene;
        int group, object;
        DWORD state;
        const char16_t *text, *subText;
        std::vector<Look> looks;
    };
    constexpr DWORD P = kStatePressed, S = kStateSelected, D = 16;
    const Case cases[] = {
        // The around search's heading, radii and sort order.
        {u"MENU_SEARCH_AROUND", 1, 1, 0, u"반경", nullptr, {{0xFFFFFF, 20, 17}}},
        {u"MENU_SEARCH_AROUND", 1, 2, 0, u"1Km", nullptr, {{0xFFFFFF, 26, 273}}},
        {u"MENU_SEARCH_AROUND", 1, 3, S, u"2Km", nullptr, {{0x000000, 26, 273}}},
        {u"MENU_SEARCH_AROUND", 1, 4, D, u"3Km", nullptr, {{0xAEAEAE, 26, 273}}},
        {u"MENU_SEARCH_AROUND", 1, 5, 0, u"명칭순", nullptr, {{0xFFFFFF, 23, 17}}},
        {u"MENU_SEARCH_AROUND", 1, 5, P, u"거리순", nullptr, {{0x000000, 23, 17}}},
        // The theme search's featured buttons: one text, or a text over a second.
        {u"MENU_SEARCH_THEME", 1, 1, 0, u"멋있G !", u"볼만한곳", {{0x313131, 30, 32}, {0x313131, 20, 0}}},
        {u"MENU_SEARCH_THEME", 1, 3, P, u"편하G !", u"쉴만한곳", {{0x313131, 30, 32}, {0x313131, 20, 0}}},
        {u"MENU_SEARCH_THEME", 1, 2, 0, u"즐겁G !", nullptr, {{0x313131, 30, 16}}},
        // The category popup's rows: one line in the middle of the row.
        {u"MENU_SEARCH_THEME", 16, 0, 0, u"한식", nullptr, {{0x313131, 22, DT_SINGLELINE | DT_VCENTER}}},
        // The map's route-type label and the quick panel's favourites.
        {u"MapMenu", 4, 10, 0, u"추천", nullptr, {{0x000000, 20, 0x11}}},
        {u"MapMenu", 15, 48, 0, u"주유소", nullptr, {{0xFFFFFF, 18, 0x11}}},
        {u"MapMenu", 15, 49, S, u"충전소", nullptr, {{0x000000, 18, 0x11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.scene) + " " + std::to_string(c.group) + ":" + std::to_string(c.object));
        ASSERT_EQ(g_MugStage.ShowScene(c.scene), 1);
        const auto own = menus.find(c.scene);
        frame.m_pCurMenu = own != menus.end() ? own->second.get() : nullptr;
        MugObject* o = g_MugStage.GetObject(c.scene, c.group, c.object);
        ASSERT_NE(o, nullptr);
        if (c.subText)
            g_MugStage.SetObjectTwoLineText(0, c.scene, c.group, c.object, c.text, c.subText, 1, 1);
        RECT rc{};
        o->GetRect(&rc);
        engines.mgdi.ClearCalls();
        frame.OwnerDraw(c.scene, c.group, c.object, rc.left + o->GetTextOffsetX(), rc.top + o->GetTextOffsetY(),
                        rc.right, rc.bottom, c.text, c.subText, o->GetTextColor(), c.state);
        std::vector<Look> looks;
        long colour = -1;
        for (const std::string& call : engines.mgdi.calls())
            if (call.rfind("SetTextColor(", 0) == 0)
                colour = std::stol(Arg(call), nullptr, 16);
            else if (call.rfind("DrawTextInRect(", 0) == 0)
                looks.push_back({colour, 0, 0});
        const std::vector<Drawn> drawn = DrawnTexts(engines.mgdi.calls());
        ASSERT_EQ(drawn.size(), looks.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            looks[i].size = drawn[i].size;
            looks[i].format = drawn[i].format;
            EXPECT_EQ(Overflow(real, drawn[i]), "");
        }
        EXPECT_EQ(looks.size(), c.looks.size());
        for (std::size_t i = 0; i < std::min(looks.size(), c.looks.size()); ++i) {
            EXPECT_EQ(looks[i].colour, c.looks[i].colour) << i;
            EXPECT_EQ(looks[i].size, c.looks[i].size) << i;
            EXPECT_EQ(looks[i].format, c.looks[i].format) << i;
        }
        if (c.subText)
            o->SetSubText(nullptr);
    }
    frame.m_pCurMenu = nullptr;
}

// The rows of every popup over a screen (the theme search's 업종 선택 and 축제 기간 선택, the point
// groups' popups over the point list and the registration, the address search's recent addresses)
// hold one line each, written by their screens' own painters: each line stands in the middle of its
// row's height and a little in from its left edge, as a driver reads a list. The theme popup's
// captions stood at the rows' top-left corner.
TEST_F(TextInk, EveryPopupsRowsWriteTheirLineInTheMiddleOfTheRow)
{
    struct Popup {
        int menu;
        const char16_t* scene;
        int group, perRow; // the rows' group and its objects a row (the row first)
        const char16_t* text;
        bool listRow; // written as a list's row (SetListRow), else as the object's text
    };
    const Popup popups[] = {
        {MENUID_SEARCH_THEME, u"MENU_SEARCH_THEME", 16, 1, u"한식", false},
        {MENUID_POINT_GROUP, u"MENU_MAN_POINT", 13, 3, u"사용자카메라", true},
        {MENUID_POINT_GROUP, u"MENU_REG_POINT", 11, 3, u"사용자카메라", true},
        {MENUID_SEARCH_ADDR, u"MENU_SEARCH_ADDR", 23, 2, u"서울 용산구 한강로동", true},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(Utf16ToUtf8(p.scene) + " " + std::to_string(p.group));
        ASSERT_EQ(g_MugStage.ShowScene(p.scene), 1);
        std::unique_ptr<IMenuScreen> screen(CreateMenuScreen(p.menu));
        ASSERT_NE(screen, nullptr);
        frame.m_pCurMenu = screen.get();
        MugGroup* group = g_MugStage.GetGroup(p.scene, p.group);
        ASSERT_NE(group, nullptr);
        for (int i = 0; i < group->m_nObjectCount; i += p.perRow) {
            MugObject* o = group->GetObject(i);
            ASSERT_NE(o, nullptr);
            if (p.listRow) {
                MugListRowDesc desc;
                desc.textCount = 1;
                desc.group = p.group;
                u16cpy(desc.scene, std::size(desc.scene), p.scene);
                const char16_t* texts[1] = {p.text};
                MugListRowRecord record;
                record.row = i / p.perRow;
                ASSERT_EQ(g_MugStage.SetListRowText(&desc, texts, &record, nullptr, 0), 1);
            } else {
                o->SetText(p.text);
            }
            RECT row{};
            o->GetRect(&row);
            engines.mgdi.ClearCalls();
            frame.OwnerDraw(p.scene, p.group, i, row.left + o->GetTextOffsetX(), row.top + o->GetTextOffsetY(), row.right,
                            row.bottom, o->TextPtr(), o->SubTextPtr(), o->GetTextColor(), o->GetFlags());
            const std::vector<Drawn> drawn = DrawnTexts(engines.mgdi.calls());
            ASSERT_EQ(drawn.size(), 1u) << "row " << i;
            const Drawn& d = drawn[0];
            EXPECT_EQ(Overflow(real, d), "") << "row " << i;
            real->SetFont(d.font);
            real->SetFontSize(d.size);
            const int h = real->GetTextHeight();
            const double y = (d.format & DT_VCENTER) ? (d.box.top + d.box.bottom) / 2.0 : d.box.top + h / 2.0;
            EXPECT_NEAR(y, (row.top + row.bottom) / 2.0, 3.0) << "row " << i << " drawn from " << d.box.top << " in "
                                                              << row.top << "-" << row.bottom;
            const LONG left = (d.format & DT_CENTER) ? (d.box.left + d.box.right - real->GetTextWidth(d.text.c_str())) / 2
                                                     : d.box.left;
            EXPECT_GE(left - row.left, 6) << "row " << i << ": at the row's edge";
            o->SetText(u"");
        }
        frame.m_pCurMenu = nullptr;
    }
}

// Every keyboard's letter and symbol keys, "space" among them, written by their screens' own
// painters with the keyboard shown: each caption stands in the middle of its own key (whatever text
// offset its scene gives the object), clear of the key's edges, and whole. 경로저장's "space" stood
// at the top of its key from edge to edge.
TEST_F(TextInk, EveryKeyboardsKeyCaptionStandsInTheMiddleOfItsKey)
{
    struct Keyboard {
        int menu;
        const char16_t* scene;
        int firstGroup; // the Hangul layout; the alphanumeric one follows it
    };
    const Keyboard keyboards[] = {
        {MENUID_SAVE_ROUTE, u"MENU_SAVE_ROUTE", 2},
        {MENUID_REG_POINT, u"MENU_REG_POINT", 6},
        {MENUID_POINT_GROUP, u"MENU_MAN_POINT", 8}, // the group menu's name form over the point list
        {MENUID_SEARCH_UNITY_INPUT, u"MENU_SEARCH_UNITY", 3},
    };
    for (const Keyboard& k : keyboards) {
        const std::string where = Utf16ToUtf8(k.scene) + " (menu " + std::to_string(k.menu) + ")";
        SCOPED_TRACE(where);
        ASSERT_EQ(g_MugStage.ShowScene(k.scene), 1);
        std::unique_ptr<IMenuScreen> screen(CreateMenuScreen(k.menu));
        auto* input = dynamic_cast<CMenuInputBase*>(screen.get());
        ASSERT_NE(input, nullptr);
        input->ShowKeyboard(k.scene, k.firstGroup, 0, 0);
        frame.m_pCurMenu = screen.get();
        MugScene* scene = g_MugStage.FindLoadedScene(k.scene);
        ASSERT_NE(scene, nullptr);
        int keys = 0;
        for (int g = k.firstGroup; g <= k.firstGroup + 1; ++g) {
            MugGroup* group = scene->GetGroup(g);
            ASSERT_NE(group, nullptr) << g;
            for (int i = 0; i < group->m_nObjectCount; ++i) {
                MugObject* o = group->GetObject(i);
                // Keys with a caption (the banner's cells carry a blank one and take no press).
                if (!o || !o->TextPtr() || std::u16string(o->TextPtr()).find_first_not_of(u' ') == std::u16string::npos ||
                    o->GetBehavior() != MUG_BEHAVIOR_PUSH)
                    continue;
                RECT key{};
                o->GetRect(&key);
                engines.mgdi.ClearCalls();
                frame.OwnerDraw(k.scene, g, i, key.left + o->GetTextOffsetX(), key.top + o->GetTextOffsetY(), key.right,
                                key.bottom, o->TextPtr(), o->SubTextPtr(), o->GetTextColor(), o->GetFlags());
                const std::vector<Drawn> drawn = DrawnTexts(engines.mgdi.calls());
                const std::string what = std::to_string(g) + ":" + std::to_string(i) + " \"" + Utf16ToUtf8(o->TextPtr()) + "\"";
                ASSERT_EQ(drawn.size(), 1u) << what;
                const Drawn& d = drawn[0];
                EXPECT_EQ(d.text, std::u16string(o->TextPtr())) << what;
                EXPECT_EQ(Overflow(real, d), "") << what;
                // The ink's box as the engine lays the line out in the drawn box.
                real->SetFont(d.font);
                real->SetFontSize(d.size);
                const int w = real->GetTextWidth(d.text.c_str()), h = real->GetTextHeight();
                ASSERT_NE(d.format & DT_CENTER, 0u) << what;
                const double x = (d.box.left + d.box.right) / 2.0;
                const double y = (d.format & DT_VCENTER) ? (d.box.top + d.box.bottom) / 2.0 : d.box.top + h / 2.0;
                EXPECT_NEAR(x, (key.left + key.right) / 2.0, 2.0) << what;
                EXPECT_NEAR(y, (key.top + key.bottom) / 2.0, 3.0) << what << " drawn from " << d.box.top << " in "
                                                                  << key.top << "-" << key.bottom;
                EXPECT_LE(w, key.right - key.left - 6) << what << ": from edge to edge";
                EXPECT_LE(h, key.bottom - key.top - 6) << what;
                ++keys;
            }
        }
        EXPECT_GT(keys, 20) << "the keyboard's keys were not found";
        input->HideKeyboard();
        frame.m_pCurMenu = nullptr;
    }
}

} // namespace

} // namespace textink_test

namespace textink_test {
namespace {

// A text the engine was asked to draw, with the colour it had then.
struct Inked {
    std::u16string text;
    COLORREF colour = 0;
    POINT at{}; // the middle of its box (or where it starts)
    RECT box{}; // its box (or a square from where it starts)
};

std::vector<Inked> InkedTexts(const std::vector<std::string>& calls)
{
    std::vector<Inked> out;
    COLORREF colour = 0;
    for (const std::string& c : calls) {
        if (c.rfind("SetTextColor(", 0) == 0) {
            colour = static_cast<COLORREF>(std::stoul(Arg(c), nullptr, 16));
        } else if (c.rfind("DrawTextInRect(", 0) == 0 || c.rfind("DrawTextAt(", 0) == 0) {
            const bool box = c[8] == 'I';
            std::string args = Arg(c);
            LONG n[5] = {};
            for (int i = box ? 4 : 1; i >= 0; --i) {
                const std::size_t comma = args.rfind(',');
                n[i] = static_cast<LONG>(std::stol(args.substr(comma + 1), nullptr, 0));
                args.erase(comma);
            }
            out.push_back({Utf8ToUtf16(args), colour, box ? POINT{(n[0] + n[2]) / 2, (n[1] + n[3]) / 2} : POINT{n[0] + 2, n[1] + 2},
                           box ? RECT{n[0], n[1], n[2], n[3]} : RECT{n[0], n[1], n[0] + 16, n[1] + 16}});
        }
    }
    return out;
}

// Whether the object's own picture shows no caption or icon of its own in its normal frame: the
// program writes its caption.
bool Bare(mFile* file, MugImageObject* o)
{
    if (o->GetDataSize() == 0)
        return false;
    HBITMAP bitmap = MugBmp::Load(file, g_MugStage.GetObjectImageBase() + o->GetDataOffset(), o->GetDataSize());
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) {
        if (bitmap)
            DeleteObject(bitmap);
        return false;
    }
    const int frames = std::max<int>(1, o->GetFrameCount());
    const int w = o->GetFrameWidth() ? o->GetFrameWidth() : bm.bmWidth / frames;
    const int h = std::abs(bm.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ColourCount counts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const COLORREF c = GetPixel(dc, x, y); c != MUG_KEY_COLOR)
                counts.Add(c);
    long ink = 0;
    if (!counts.Empty()) {
        const COLORREF face = counts.Commonest();
        std::map<COLORREF, bool> reads; // a picture holds few colours: each one's contrast is worked out once
        for (int y = 3; y < h - 3; ++y)
            for (int x = 3; x < w - 3; ++x)
                if (const COLORREF c = GetPixel(dc, x, y); c != MUG_KEY_COLOR) {
                    auto [it, first] = reads.try_emplace(c);
                    if (first)
                        it->second = WcagContrast(c, face) >= 4.5;
                    ink += it->second;
                }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return ink < 12;
}

} // namespace

// Every caption the program writes reads on the face it is written on, in every state its object
// can be drawn in, by day and by night: each object of every built scene, drawn by the painter of
// each screen that shows the scene (a scene two screens share is painted by both) with its own
// text (a sample where the scene gives none, as the program writes one at run time) while normal,
// pressed (where it takes presses), disabled, selected and checked; each text's colour against
// the face of the frame that state shows (the object's own picture, else the part of the topmost
// picture under the text that its box covers) in the day file and the night file, at 4.5:1.
// (That each state's face is told apart from the normal one is checked over the design's roles,
// tests/tools.)
// The states an object can take besides normal, pressed (a key or a list's row) and disabled (any
// object): what its group's kind gives it (a radio group or a list selects, a toggle group or a
// list checks) and what the code sets on it, by scene, group and objects, with the code that sets
// it. The check asks an object only the states it can take: a painter's colour for a state no
// object of its own ever shows is not measured.
struct StatesSet {
    const char16_t* scene;
    int group, first, last;
    DWORD flags;
    const char* who;
};
const StatesSet kStatesTheCodeSets[] = {
    {u"MENU_MAIN", 1, 6, 6, MUG_FLAG_SELECTED, "the main menu's mute key while muted"},
    {u"MENU_SEARCH_AROUND", 1, 2, 4, MUG_FLAG_SELECTED, "the around search's radius in use"},
    {u"MENU_SEARCH_AROUND", 2, 0, 255, MUG_FLAG_CHECKED, "the around searches' current tab"},
    {u"MENU_SEARCH_ONROUTE", 2, 0, 255, MUG_FLAG_CHECKED, "the around searches' current tab"},
    {u"MENU_SEARCH_AROUNDCLASS", 0, 0, 255, MUG_FLAG_CHECKED, "the category choice's marked categories"},
    {u"MENU_SEARCH_ONROUTECLASS", 0, 0, 255, MUG_FLAG_CHECKED, "the category choice's marked categories"},
    {u"MENU_SEARCH_RECENT", 4, 0, 255, MUG_FLAG_CHECKED, "the recent searches' current tab"},
    {u"MENU_SEARCH_CLASS", 5, 1, 16, MUG_FLAG_CHECKED, "the category search's initials present"},
    {u"MENU_SEARCH_TELNUM", 1, 3, 19, MUG_FLAG_SELECTED, "the telephone search's province"},
    {u"MENU_SEARCH_UNITY", 9, 0, 255, MUG_FLAG_CHECKED, "the unified results' current tab"},
    {u"MENU_SEARCH_UNITY", 18, 0, 255, MUG_FLAG_CHECKED, "the unified results' scope in use"},
    {u"MENU_REG_POINT", 0, 5, 23, MUG_FLAG_SELECTED, "the point registration's chosen symbol"},
    {u"MENU_ROUTE_SUMMARY", 5, 12, 26, MUG_FLAG_SELECTED, "the route summary's fastest departure"},
    {u"MENU_OPTION_DISPLAY", 0, 2, 4, MUG_FLAG_SELECTED, "the option pages' tab shown"},
    {u"MENU_OPTION_ETC", 0, 2, 4, MUG_FLAG_SELECTED, "the option pages' tab shown"},
    {u"MENU_OPTION_GUIDE", 0, 2, 4, MUG_FLAG_SELECTED, "the option pages' tab shown"},
    {u"MENU_OPTION_ROUTE", 0, 2, 4, MUG_FLAG_SELECTED, "the option pages' tab shown"},
    {u"MENU_OPTION_DISPLAY", 13, 8, 8, MUG_FLAG_CHECKED, "the display options' buildings toggle"},
    {u"MENU_DIDAZAZ", 0, 25, 25, MUG_FLAG_CHECKED, "the photos' tick-all key"},
    {u"MENU_DIDAZAZ", 4, 0, 4, MUG_FLAG_SELECTED, "the photos' panel key in use"},
    {u"MapMenu", 6, 0, 255, MUG_FLAG_SELECTED | MUG_FLAG_CHECKED, "the route choice's chosen route, its avoid marks"},
    {u"MapMenu", 8, 0, 255, MUG_FLAG_SELECTED, "the route panels' highlighted rows"},
    {u"MapMenu", 13, 0, 15, MUG_FLAG_SELECTED, "the info panel's arrow"},
    {u"MapMenu", 14, 15, 18, MUG_FLAG_SELECTED, "the shortcut panel's page tab"},
    {u"MapMenu", 14, 19, 33, MUG_FLAG_CHECKED, "the shortcut panel's chosen function"},
    {u"MapMenu", 15, 0, 255, MUG_FLAG_SELECTED, "the quick panel's search kind, map level and captured choice"},
    {u"MapMenu", 18, 42, 46, MUG_FLAG_SELECTED, "the fuel popup's chosen fuel"},
    {u"MapMenu", 21, 1, 5, MUG_FLAG_SELECTED, "the traffic calendar's field"},
    {u"MapMenu", 25, 3, 16, MUG_FLAG_SELECTED, "the map popups' chosen key"},
    {u"MapMenu", 30, 2, 19, MUG_FLAG_SELECTED, "the quick panel's chosen level button"},
};

bool StateReachable(const std::u16string& scene, const MugGroup& group, int object, DWORD flag)
{
    const BYTE kind = group.m_nKind;
    if (kind == MUG_GROUP_LIST)
        return true;
    if (flag == MUG_FLAG_SELECTED &&
        (kind == MUG_GROUP_RADIO || kind == MUG_GROUP_DROPDOWN || kind == MUG_GROUP_COMPANION))
        return true;
    if (flag == MUG_FLAG_CHECKED && kind == MUG_GROUP_TOGGLE)
        return true;
    return std::any_of(std::begin(kStatesTheCodeSets), std::end(kStatesTheCodeSets), [&](const StatesSet& s) {
        return scene == s.scene && group.m_nGroupId == s.group && object >= s.first && object <= s.last &&
               (s.flags & flag) != 0;
    });
}

// Rows of lists that never hold a text at run time: the option pages' tab list takes the presses
// over the tab keys, whose names are the keys' own (group 0); the screen never draws the list.
bool RowNeverWritten(const std::u16string& scene, int group)
{
    return group == 1 && (scene == u"MENU_OPTION_DISPLAY" || scene == u"MENU_OPTION_ETC" ||
                          scene == u"MENU_OPTION_GUIDE" || scene == u"MENU_OPTION_ROUTE");
}

// The map's popups write only what they are given: a place found on the map (the result card's
// title, address and distance, its telephone line), a fuel station with its five prices and a
// place's photo panel (name, address, distance). The frame is handed one of each, longest names
// of the demo data, so that the check reads what a driver reads on them.
void GiveTheMapPopupsTheirData(CMainFrame& frame)
{
    frame.m_nTrafficMode = 2; // traffic information received: the prices are shown
    delete[] frame.m_pSearchResults;
    frame.m_pSearchResults = new PoiSearchRecord[1]{};
    PoiSearchRecord& place = frame.m_pSearchResults[0];
    u16ncpy(place.szName, std::size(place.szName), u"이촌주유소2호점", 32);
    place.lon = 45704024;
    place.lat = 13512998;
    place.wTelArea = 2;
    place.wTelExchange = 797;
    place.wTelLine = 1234;
    frame.m_nSearchCount = 1;
    frame.m_nSearchMode = 0;
    frame.m_nSearchMarkerSel = 0;
    u16ncpy(frame.m_PlaceInfo.text0, std::size(frame.m_PlaceInfo.text0), u"서빙고공원", 64);
    const std::u16string address = u"주소 : 서울특별시 용산구 서빙고동 123";
    std::memcpy(frame.m_PlaceInfo.block256, address.c_str(),
                std::min(sizeof frame.m_PlaceInfo.block256 - sizeof(char16_t), address.size() * sizeof(char16_t)));
    frame.m_PlaceInfo.field328 = 45704024;
    frame.m_PlaceInfo.field332 = 13512998;
    SelectedOilState& oil = frame.m_SelectedOil;
    oil = SelectedOilState{};
    u16ncpy(oil.name, std::size(oil.name), u"이촌주유소2호점", 32);
    oil.count = 5;
    for (BYTE k = 0; k < 5; ++k) {
        oil.order[k] = k;
        oil.price[k] = static_cast<WORD>(1650 + 10 * k);
    }
    oil.distance = 1500;
    oil.telArea = 2;
    oil.telExchange = 797;
    oil.telLine = 1234;
    // The first fuel is the cheapest near by: its row is written green.
    frame.m_nSearchListSel = 0;
    frame.m_anCheapestOil[0] = 0;
}

TEST_F(TextInk, EveryCaptionReadsOnItsFaceInEveryStateByDayAndByNight)
{
    GiveTheMapPopupsTheirData(frame);
    mFile* night = mFile::Open(Utf8ToUtf16(BuiltMugPath(true)).c_str(), MFILE_READONLY);
    ASSERT_NE(night, nullptr) << BuiltMugPath(true);
    struct State {
        DWORD flags;
        const char* name;
    };
    const State kStates[] = {{0, "normal"},
                             {MUG_FLAG_PRESSED, "pressed"},
                             {MUG_FLAG_DISABLED, "disabled"},
                             {MUG_FLAG_SELECTED, "selected"},
                             {MUG_FLAG_CHECKED, "checked"},
                             {MUG_FLAG_PRESSED | MUG_FLAG_SELECTED, "pressed while selected"}};
    constexpr DWORD kStateBits = MUG_FLAG_PRESSED | MUG_FLAG_SELECTED_LOOK | MUG_FLAG_CHECKED | MUG_FLAG_DISABLED |
                                 MUG_FLAG_SELECTED;
    std::map<std::pair<mFile*, MugImageObject*>, std::vector<COLORREF>> faceCache;
    const auto faces = [&](mFile* f, MugImageObject* o) -> const std::vector<COLORREF>& {
        auto [it, added] = faceCache.try_emplace({f, o});
        if (added)
            it->second = MugFrameFaces(f, g_MugStage, o);
        return it->second;
    };
    // The ground a text has where it lies on another object's picture: the commonest colour of the
    // part of that picture its box covers (a panel's header band, not the plot below it).
    std::map<std::tuple<mFile*, MugImageObject*, LONG, LONG, LONG, LONG>, std::vector<COLORREF>> partCache;
    const auto facesUnder = [&](mFile* f, MugImageObject* o, const RECT& box) -> const std::vector<COLORREF>& {
        RECT r{};
        o->GetRect(&r);
        const RECT part{std::max(box.left, r.left) - r.left, std::max(box.top, r.top) - r.top,
                        std::min(box.right, r.right) - r.left, std::min(box.bottom, r.bottom) - r.top};
        auto [it, added] = partCache.try_emplace({f, o, part.left, part.top, part.right, part.bottom});
        if (added)
            it->second = MugFrameFaces(f, g_MugStage, o, &part);
        return it->second;
    };
    // Whether a picture's normal frame is a bare face, read once a picture and file.
    std::map<std::pair<mFile*, MugImageObject*>, bool> bareCache;
    const auto bare = [&](mFile* f, MugImageObject* o) {
        auto [it, added] = bareCache.try_emplace({f, o});
        if (added)
            it->second = Bare(f, o);
        return it->second;
    };
    int measured = 0;
    for (int i = 0; i < g_MugStage.GetSceneCount(); ++i) {
        const std::u16string name = g_MugStage.GetSceneAt(i)->m_szName;
        if (g_MugStage.ShowScene(name.c_str()) != 1)
            continue;
        MugScene* scene = g_MugStage.FindLoadedScene(name.c_str());
        ASSERT_NE(scene, nullptr) << Utf16ToUtf8(name.c_str());
        faceCache.clear(); // the objects of the scene shown before are gone
        partCache.clear();
        bareCache.clear();
        PlainMenu plain(name.c_str());
        // Every screen that shows the scene paints it with its own painter.
        std::vector<IMenuScreen*> painters;
        const auto own = menus.find(name);
        painters.push_back(own != menus.end() ? own->second.get() : &plain);
        for (auto [at, end] = sharing.equal_range(name); at != end; ++at)
            painters.push_back(at->second.get());
        // The pictures of the scene in drawing order, for what lies under a text.
        std::vector<MugImageObject*> pictures;
        for (int g = 0; g < scene->m_nGroupCount; ++g)
            if (MugGroup* group = scene->GetGroup(g))
                for (int k = 0; k < group->m_nObjectCount; ++k)
                    if (auto* o = dynamic_cast<MugImageObject*>(group->GetObject(k)); o && !faces(file, o).empty())
                        pictures.push_back(o);
        // The map's result card is a place's or, while the fuel database is held open, a fuel
        // station's: it is painted both ways.
        std::vector<DWORD> oilCards{0};
        if (name == u"MapMenu")
            oilCards.push_back(1);
        // Each group in turn with each painter.
        const int groups = scene->m_nGroupCount;
        for (int turn = 0; turn < static_cast<int>(painters.size() * oilCards.size()) * groups; ++turn) {
            const int g = turn % groups;
            const std::size_t pass = static_cast<std::size_t>(turn / groups);
            frame.m_pCurMenu = painters[pass % painters.size()];
            frame.m_bOilKeepOpen = oilCards[pass / painters.size()];
            MugGroup* group = scene->GetGroup(g);
            if (!group)
                continue;
            for (int k = 0; k < group->m_nObjectCount; ++k) {
                // Pictures and the plain buttons that carry no picture (their texts lie on the
                // pictures under them: the photo panel's lines, say).
                auto* o = dynamic_cast<MugButtonObject*>(group->GetObject(k));
                if (!o)
                    continue;
                auto* image = dynamic_cast<MugImageObject*>(o);
                const std::string where = Utf16ToUtf8(name.c_str()) + " " + std::to_string(group->m_nGroupId) + ":" +
                                          std::to_string(k);
                const bool pressable = o->GetBehavior() == MUG_BEHAVIOR_PUSH || group->m_nKind == MUG_GROUP_LIST;
                // The objects the program writes on: those with a text of their own, list rows,
                // owner-drawn labels, and pressable faces that carry no caption of their own.
                const int perRow = group->GetRowFirstObject(1);
                const bool row = group->m_nKind == MUG_GROUP_LIST && perRow > 0 && k % perRow == 0 &&
                                 k / perRow < std::max<int>(1, group->GetRowCount());
                if (group->m_nKind == MUG_GROUP_LIST ? !row || RowNeverWritten(name, group->m_nGroupId)
                                                     : !(o->TextPtr() && o->TextPtr()[0]) &&
                                                           o->GetBehavior() != MUG_BEHAVIOR_OWNER_DRAW &&
                                                           !(o->GetBehavior() == MUG_BEHAVIOR_PUSH && image && bare(file, image)))
                    continue;
                const std::u16string text = o->TextPtr() && o->TextPtr()[0] ? std::u16string(o->TextPtr()) : u"가나다 12";
                const DWORD saved = o->GetFlags();
                for (const State& state : kStates) {
                    if ((state.flags & MUG_FLAG_PRESSED) && !pressable)
                        continue;
                    if ((state.flags & MUG_FLAG_SELECTED) && !StateReachable(name, *group, k, MUG_FLAG_SELECTED))
                        continue;
                    if ((state.flags & MUG_FLAG_CHECKED) && !StateReachable(name, *group, k, MUG_FLAG_CHECKED))
                        continue;
                    o->SetFlags(kStateBits, state.flags);
                    RECT rc{};
                    o->GetRect(&rc);
                    engines.mgdi.ClearCalls();
                    frame.OwnerDraw(name.c_str(), group->m_nGroupId, k, rc.left + o->GetTextOffsetX(),
                                    rc.top + o->GetTextOffsetY(), rc.right, rc.bottom, text.c_str(), o->SubTextPtr(),
                                    o->GetTextColor(), o->GetFlags());
                    // Where a painter writes a text over one written before, the last one is read.
                    std::vector<Inked> inked;
                    for (const Inked& ink : InkedTexts(engines.mgdi.calls())) {
                        std::erase_if(inked, [&](const Inked& i) { return i.at.x == ink.at.x && i.at.y == ink.at.y; });
                        inked.push_back(ink);
                    }
                    for (const Inked& ink : inked) {
                        // The face under the text: the object's own frame for this state, else the
                        // topmost picture drawn before it that holds the text's middle, where the
                        // text's box lies on it.
                        MugImageObject* under = nullptr;
                        int frameShown = 0;
                        if (image && !faces(file, image).empty()) {
                            under = image;
                            frameShown = image->CurrentFrame();
                        } else {
                            for (MugImageObject* p : pictures) {
                                if (p->GetGroup()->m_nGroupId > group->m_nGroupId ||
                                    (p->GetGroup() == group && p->GetIndex() >= k))
                                    break;
                                RECT r{};
                                p->GetRect(&r);
                                if (ink.at.x >= r.left && ink.at.x < r.right && ink.at.y >= r.top && ink.at.y < r.bottom)
                                    under = p, frameShown = p->CurrentFrame();
                            }
                        }
                        if (!under)
                            continue; // over the map: tests/main measures those plates
                        for (mFile* f : {file, night}) {
                            const std::vector<COLORREF>& shown = under == image ? faces(f, under) : facesUnder(f, under, ink.box);
                            if (frameShown >= static_cast<int>(shown.size()))
                                continue;
                            ++measured;
                            const double ratio = WcagContrast(ink.colour, shown[static_cast<std::size_t>(frameShown)]);
                            if (ratio < 4.5) {
                                char line[256];
                                const COLORREF face = shown[static_cast<std::size_t>(frameShown)];
                                std::snprintf(line, sizeof line, "%s %s: #%02X%02X%02X on #%02X%02X%02X (%s frame %d) %.2f:1",
                                              f == file ? "day" : "night", state.name, GetRValue(ink.colour),
                                              GetGValue(ink.colour), GetBValue(ink.colour), GetRValue(face),
                                              GetGValue(face), GetBValue(face), Utf16ToUtf8(under->GetName()).c_str(),
                                              frameShown, ratio);
                                failures.emplace(where + " " + std::string(line), Utf16ToUtf8(ink.text.c_str()));
                            }
                        }
                    }
                }
                o->SetFlags(kStateBits, saved);
            }
        }
        frame.m_pCurMenu = nullptr;
        frame.m_bOilKeepOpen = 0;
    }
    mFile::Close(night);
    EXPECT_GT(measured, 1000);
    std::string list;
    for (const auto& [where, what] : failures)
        list += where + " \"" + what + "\"\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " captions below 4.5:1:\n" << list;
}

} // namespace textink_test
