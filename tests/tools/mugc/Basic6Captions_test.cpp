// Over the built basic6.mug: every object a driver can press shows what it does. Its own picture's
// normal frame carries caption or icon pixels (at the design's contrast against the face) near the
// middle of the frame, unless the program draws the object's text itself (the table below says
// which part of the program does). Where the program writes a button's caption in its own colours
// per state, every frame of the day and the night picture keeps that caption readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "support/MugFrameFaces.h"
#include "Design.h"
#include "base/mFile.h"
#include "mug/MugBmp.h"
#include "mug/MugFormat.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

namespace {

// Objects whose text or content the program draws over a bare face, and why.
struct OwnerDrawn {
    const char* scene;
    int group, first, last; // first 255: every object of the group and of every group after it
    const char* who;
};

const OwnerDrawn kOwnerDrawn[] = {
    {"MENU_OPTION_DISPLAY", 0, 2, 4, "the option menu sets and writes the tab headers"},
    {"MENU_OPTION_GUIDE", 0, 2, 4, "the option menu sets and writes the tab headers"},
    {"MENU_OPTION_ROUTE", 0, 2, 4, "the option menu sets and writes the tab headers"},
    {"MENU_OPTION_ETC", 0, 2, 4, "the option menu sets and writes the tab headers"},
    {"MENU_OPTION_ETC", 11, 0, 11, "the convenience options write the chosen regions' names"},
    {"MENU_OPTION_GUIDE", 8, 0, 4, "the voice list: the option menu's drop-down writes its rows and box"},
    {"MENU_OPTION_GUIDE", 19, 0, 4, "an alert-distance list: the drop-down writes its rows and box"},
    {"MENU_OPTION_GUIDE", 21, 0, 4, "an alert-distance list: the drop-down writes its rows and box"},
    {"MENU_OPTION_GUIDE", 23, 0, 4, "an alert-distance list: the drop-down writes its rows and box"},
    {"MENU_OPTION_GUIDE", 25, 0, 4, "an alert-distance list: the drop-down writes its rows and box"},
    {"MENU_OPTION_ROUTE", 8, 0, 4, "a route-type combo: the drop-down writes its rows and box"},
    {"MENU_OPTION_ROUTE", 10, 0, 4, "a route-type combo: the drop-down writes its rows and box"},
    {"MENU_OPTION_ROUTE", 12, 0, 4, "a route-type combo: the drop-down writes its rows and box"},
    {"MENU_OPTION_GPS", 0, 9, 9, "the GPS status writes the log button's text"},
    {"MENU_KEYBOARD_FIXTURE", 1, 0, 255, "the keyboard base writes its keys"},
    {"MENU_KEYBOARD_FIXTURE", 2, 0, 255, "the keyboard base writes its keys"},
    {"MENU_KEYBOARD_FIXTURE", 3, 0, 255, "the keyboard base writes its keys"},
    {"MENU_MAIN", 2, 1, 6, "the main menu writes the volume steps' numbers"},
    {"MENU_MAN_POINT", 2, 0, 23, "the point list writes its points' names on the rows"},
    {"MENU_MAN_POINT", 8, 0, 255, "the keyboard base writes its keys (the group menu's name form)"},
    {"MENU_MAN_POINT", 9, 0, 255, "the keyboard base writes its keys (the group menu's name form)"},
    {"MENU_MAN_POINT", 10, 0, 255, "the keyboard base writes its keys (the group menu's name form)"},
    {"MENU_MAN_POINT", 13, 0, 17, "the group menu writes the groups' names on the rows"},
    {"MENU_REG_POINT", 11, 0, 17, "the group menu writes the groups' names on the rows"},
    {"MENU_REG_POINT", 6, 0, 255, "the keyboard base writes its keys"},
    {"MENU_REG_POINT", 7, 0, 255, "the keyboard base writes its keys"},
    {"MENU_REG_POINT", 8, 0, 255, "the keyboard base writes its keys"},
    {"MENU_SEARCH_UNITY", 1, 3, 3, "the keyword screen writes the scope's name"},
    {"MENU_SEARCH_UNITY", 2, 1, 1, "the keyword screen writes the count label"},
    {"MENU_SEARCH_UNITY", 3, 0, 46, "the keyword screen writes its Hangul keys"},
    {"MENU_SEARCH_UNITY", 4, 0, 43, "the keyword screen writes its alphanumeric keys"},
    {"MENU_SEARCH_UNITY", 5, 0, 5, "the keyword screen writes its control keys"},
    {"MENU_SEARCH_UNITY", 7, 0, 2, "the keyword screen writes the scope names on the drop-down and its field"},
    {"MENU_SEARCH_UNITY", 23, 0, 11, "the keyword screen's recent inputs: the list drawing writes each row"},
    {"MENU_SEARCH_UNITY", 8, 3, 3, "the results write the sort order"},
    {"MENU_SEARCH_UNITY", 9, 0, 5, "the results write the tabs' names and counts"},
    {"MENU_SEARCH_UNITY", 10, 0, 24, "the results' rows: the list drawing writes each row"},
    {"MENU_SEARCH_UNITY", 12, 0, 19, "the results' rows: the list drawing writes each row"},
    {"MENU_SEARCH_UNITY", 14, 0, 14, "the results' rows: the list drawing writes each row"},
    {"MENU_SEARCH_UNITY", 18, 0, 3, "the results write the scope's name and the drop-down's entries"},
    {"MENU_ROUTE_EDIT", 2, 0, 34, "route edit's rows: the list drawing writes each row"},
    // The route hub's files and summary.
    {"MENU_SAVE_ROUTE", 2, 0, 255, "the keyboard base writes its keys"},
    {"MENU_SAVE_ROUTE", 3, 0, 255, "the keyboard base writes its keys"},
    {"MENU_SAVE_ROUTE", 4, 0, 255, "the keyboard base writes its keys"},
    {"MENU_ROUTE_SUMMARY", 2, 0, 24, "the route summary's section rows: the list drawing writes each row"},
    {"MENU_MAN_ROUTE", 1, 0, 11, "the saved and learned routes' rows: the list drawing writes each row"},
    // The business-category filter (menu 52).
    {"MENU_FILTER_GENRE", 0, 2, 9, "the genre filter writes the top categories' names"},
    {"MENU_FILTER_GENRE", 2, 0, 11, "the genre filter's rows: the list drawing writes each row"},
    {"MENU_FILTER_GENRE", 4, 0, 1, "the genre filter's breadcrumb: the chosen names"},
    {"MENU_SEARCH_UNITY", 16, 0, 15, "the theme and course view's rows: the list drawing writes each row"},
    // The address search (menu 6).
    {"MENU_SEARCH_ADDR", 1, 3, 19, "the address search writes the provinces' names"},
    {"MENU_SEARCH_ADDR", 3, 0, 15, "the address search writes the initial letters"},
    {"MENU_SEARCH_ADDR", 4, 0, 11, "the level rows: the list drawing writes each row"},
    {"MENU_SEARCH_ADDR", 6, 0, 5, "the road rows: the list drawing writes each row"},
    {"MENU_SEARCH_ADDR", 8, 2, 11, "the keypad's digits the address search writes"},
    {"MENU_SEARCH_ADDR", 8, 16, 16, "the area-centre key whose caption follows the scheme"},
    {"MENU_SEARCH_ADDR", 10, 0, 11, "the result rows: the list drawing writes each row"},
    {"MENU_SEARCH_ADDR", 10, 12, 12, "the fifth result row: the list drawing writes it"},
    {"MENU_SEARCH_ADDR", 10, 15, 15, "the sixth result row: the list drawing writes it"},
    {"MENU_SEARCH_ADDR", 14, 0, 46, "the keyboard base writes its Hangul keys"},
    {"MENU_SEARCH_ADDR", 15, 0, 43, "the keyboard base writes its alphanumeric keys"},
    {"MENU_SEARCH_ADDR", 16, 0, 5, "the keyboard base writes its control keys"},
    {"MENU_SEARCH_ADDR", 18, 0, 5, "the name results: the list drawing writes each row"},
    {"MENU_SEARCH_ADDR", 20, 0, 4, "the breadcrumb: the chosen names"},
    {"MENU_SEARCH_ADDR", 23, 0, 11, "the address history's rows: the list drawing writes each row"},
    // The search around a point (menu 4).
    {"MENU_SEARCH_AROUND", 1, 2, 5, "the around search writes the radii and the sort order"},
    {"MENU_SEARCH_AROUND", 2, 0, 2, "the around search writes the tabs' names and counts"},
    {"MENU_SEARCH_AROUND", 3, 0, 24, "the around rows: the list drawing writes each row"},
    {"MENU_SEARCH_AROUNDCLASS", 0, 9, 14, "the category choice writes the user categories' names"},
    // The theme search (menu 12).
    {"MENU_SEARCH_THEME", 1, 1, 3, "the theme search writes the featured themes' two lines"},
    {"MENU_SEARCH_THEME", 2, 0, 11, "the theme rows: the list drawing writes each row"},
    {"MENU_SEARCH_THEME", 5, 0, 11, "the festival and course rows: the list drawing writes each row"},
    {"MENU_SEARCH_THEME", 7, 1, 3, "the theme search writes the sort, region and sub-category captions"},
    {"MENU_SEARCH_THEME", 8, 0, 29, "the result rows and their cells: the theme search writes their captions"},
    {"MENU_SEARCH_THEME", 10, 0, 19, "the place rows and their cells: the theme search writes their captions"},
    {"MENU_SEARCH_THEME", 12, 3, 5, "the information panel's buttons: the theme search writes their captions"},
    {"MENU_SEARCH_THEME", 13, 0, 3, "the path bar: the chosen levels' names"},
    {"MENU_SEARCH_THEME", 15, 2, 2, "the sub-category popup's close button"},
    {"MENU_SEARCH_THEME", 16, 0, 5, "the sub-category rows"},
    {"MENU_SEARCH_THEME", 17, 0, 0, "the sub-category popup's page button"},
    // The category search (menus 7 and 8).
    {"MENU_SEARCH_CLASS", 1, 2, 9, "the category search writes the top categories' names"},
    {"MENU_SEARCH_CLASS", 3, 0, 11, "the category tree's rows: the list drawing writes each row"},
    {"MENU_SEARCH_CLASS", 5, 1, 16, "the category search writes the initial letters"},
    {"MENU_SEARCH_CLASS", 6, 0, 11, "the one-line rows: the list drawing writes each row"},
    {"MENU_SEARCH_CLASS", 8, 2, 18, "the category search writes the provinces' names"},
    {"MENU_SEARCH_CLASS", 10, 0, 17, "the result rows: the list drawing writes each row"},
    {"MENU_SEARCH_CLASS", 12, 0, 5, "the category search's breadcrumb: the chosen names"},
    // The telephone search (menus 9 and 10).
    {"MENU_SEARCH_TELNUM", 1, 1, 1, "the telephone search writes the typed number into its field"},
    {"MENU_SEARCH_TELNUM", 1, 3, 29, "the telephone search writes the provinces' names and area codes and the digits"},
    {"MENU_SEARCH_TELNUM", 2, 2, 2, "the telephone results write the sort order"},
    {"MENU_SEARCH_TELNUM", 3, 0, 17, "the telephone result rows: the list drawing writes each row"},
    {"MENU_SEARCH_ONROUTE", 2, 0, 3, "the along-route search writes the tabs' names and counts"},
    {"MENU_SEARCH_ONROUTE", 3, 0, 24, "the along-route rows: the list drawing writes each row"},
    // The region filter (menu 51).
    {"MENU_FILTER_LOC", 0, 3, 19, "the region filter writes the provinces' names"},
    {"MENU_FILTER_LOC", 1, 1, 16, "the region filter writes the initial letters"},
    {"MENU_FILTER_LOC", 2, 0, 11, "the region rows: the list drawing writes each row"},
    {"MENU_FILTER_LOC", 4, 0, 5, "the breadcrumb: the chosen names"},
    {"MENU_COMMON_CONTROL", 0, 3, 6, "the overlay's owner draw writes the detail page's buttons in the button look"},
    {"MENU_COMMON_CONTROL", 7, 0, 14, "the shared list's rows: the menu's list drawing writes each row"},
    {"MapMenu", 0, 1, 2, "marks on the map (a result and the selected one): the picture is the mark"},
    {"MapMenu", 0, 4, 4, "the selected point's flag on the map"},
    {"MapMenu", 0, 37, 39, "the external markers on the map"},
    {"MapMenu", 5, 0, 0, "the point popup's box, which keeps taps off the map below it"},
    {"MapMenu", 17, 0, 0, "the clock's ground: the clock's digit pictures show the time"},
    {"MapMenu", 20, 0, 0, "the quick-start panel's box, which keeps taps off the map below it"},
    {"MapMenu", 1, 0, 79, "the highway pane: the guidance display writes its rows, strip and buttons' texts"},
    {"MapMenu", 2, 0, 100, "the large highway list: the guidance display writes its rows and page"},
    {"MapMenu", 4, 7, 7, "4:7 the map screen's white label text"},
    {"MapMenu", 4, 10, 10, "4:10 the route-type label the map screen writes"},
    {"MapMenu", 4, 12, 12, "4:12 the function button whose caption the map screen writes"},
    {"MapMenu", 5, 8, 8, "5:8 the place name the point popup writes"},
    {"MapMenu", 6, 0, 30, "the route menu: the map screen writes the route types and commands"},
    {"MapMenu", 7, 0, 41, "the route information panel: the route progress texts"},
    {"MapMenu", 8, 0, 4, "the route choice's titles and labels"},
    {"MapMenu", 8, 6, 6, "the route choice's labels"},
    {"MapMenu", 8, 8, 28, "the route choice's two-alternative comparison rows"},
    {"MapMenu", 8, 30, 60, "the route choice's three-alternative comparison rows"},
    {"MapMenu", 9, 1, 1, "9:1 the bottom bar's mark"},
    {"MapMenu", 9, 5, 13, "the bottom bar's route progress, clock and labels"},
    {"MapMenu", 10, 0, 18, "the simulated-driving panel's marks and progress"},
    {"MapMenu", 12, 0, 255, "the shortcut bar: each button takes its command's picture at run time"},
    {"MapMenu", 14, 3, 11, "the shortcut bar's buttons: each takes its command's picture at run time"},
    {"MapMenu", 14, 19, 33, "the shortcut panel's buttons: each takes its command's picture at run time"},
    {"MapMenu", 15, 0, 255, "the quick panel: the category, level, colour and favourite texts"},
    {"MapMenu", 16, 0, 255, "the overview mini-map"},
    // The result popups' keys (18:4-7 of a theme place, 18:40-41 of other places) carry captions.
    {"MapMenu", 18, 0, 3, "the theme place's popup: its box, title, information and photo"},
    {"MapMenu", 18, 8, 39, "the result popup's box, name, phone, brands and price rows"},
    {"MapMenu", 18, 42, 255, "the result popup's price marks"},
    {"MapMenu", 19, 0, 255, "the traffic-message popup's rows"},
    {"MapMenu", 20, 4, 6, "the quick-start panel's shortcuts, named after their commands"},
    {"MapMenu", 21, 0, 255, "the traffic calendar's fields"},
    {"MapMenu", 22, 0, 255, "the guidance image"},
    {"MapMenu", 24, 0, 255, "the ticker's text"},
    {"MapMenu", 26, 0, 2, "the traffic-summary popup: its panel, the engine's picture and the switch's text"},
    {"MapMenu", 27, 0, 255, "the driving-information panel's rows"},
    {"MapMenu", 28, 0, 0, "the nearby-facility panel's box, which keeps taps off the map below it"},
    {"MapMenu", 28, 2, 7, "the nearby-facility rows: the map screen writes each place"},
    {"MapMenu", 30, 0, 255, "the favourite map categories' names"},
    // The traffic summary (menu 29).
    {"MENU_TPEG_SUM", 1, 2, 6, "the traffic summary writes the road classes and favourites on the line's cells"},
    {"MENU_TPEG_SUM", 3, 0, 5, "the section rows: the list drawing writes each row"},
    {"MENU_TPEG_SUM", 4, 1, 5, "the date/time popup writes its fields"},
    // The traffic places and MyBox (menu 31).
    {"MENU_TPEG_POI", 2, 0, 27, "the traffic places' rows: the list drawing writes each row"},
    {"MENU_TPEG_POI", 6, 0, 29, "MyBox's rows: the list drawing writes each row"},
    // Traffic incidents and news (menu 30).
    {"MENU_TPEG_RTM", 2, 2, 6, "the incident and news screen writes the tabs' names and counts"},
    {"MENU_TPEG_RTM", 4, 0, 11, "the incident rows: the list drawing writes each title"},
    {"MENU_TPEG_RTM", 7, 0, 11, "the news rows: the list drawing writes each title"},
    // The fuel prices (menu 28).
    {"MENU_TPEG_OIL", 1, 2, 2, "the fuel prices write the sort order"},
    {"MENU_TPEG_OIL", 1, 4, 6, "the fuel prices write the radii"},
    {"MENU_TPEG_OIL", 2, 2, 4, "the fuel prices write the tabs' names and counts"},
    {"MENU_TPEG_OIL", 3, 0, 14, "the station rows: the list drawing writes each row"},
    {"MENU_TPEG_OIL", 8, 0, 13, "the brand rows: the list drawing writes each brand"},
    // The recent searches.
    {"MENU_SEARCH_RECENT", 2, 0, 19, "the recent rows: the list drawing writes each row"},
    {"MENU_SEARCH_RECENT", 4, 2, 5, "the recent searches write the tabs' names and counts"},
};

bool IsOwnerDrawn(const std::string& scene, int group, int object)
{
    return std::any_of(std::begin(kOwnerDrawn), std::end(kOwnerDrawn), [&](const OwnerDrawn& o) {
        if (scene != o.scene)
            return false;
        if (o.first == 255)
            return group >= o.group;
        return group == o.group && object >= o.first && object <= o.last;
    });
}

// The scenes of the built file, every one of them.
std::vector<std::string> Scenes(const MugStage& stage)
{
    std::vector<std::string> scenes;
    for (int i = 0; i < stage.GetSceneCount(); ++i)
        scenes.push_back(Utf16ToUtf8(stage.GetSceneAt(i)->m_szName));
    return scenes;
}

// What frame 0 of an object's own picture shows: its face (the commonest colour), how many pixels
// inside its edge reach 4.5:1 against the face, and their box.
struct Ink {
    long pixels = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The picture as 24 bits a pixel: the file keeps a picture of few colours in 8 bits (its palette
// beside it), which is read through a copy. The given bitmap is deleted when copied.
HBITMAP To24Bits(HBITMAP bitmap)
{
    DIBSECTION dib{};
    if (!bitmap || !GetObject(bitmap, sizeof dib, &dib) || dib.dsBmih.biBitCount == 24)
        return bitmap;
    const int width = dib.dsBm.bmWidth, height = std::abs(dib.dsBm.bmHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!copy)
        return bitmap;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(bitmap);
    return copy;
}

bool ReadFrame(mFile* file, const MugStage& stage, MugImageObject* o, Ink* ink, int* width, int* height, int frame = 0)
{
    if (o->GetDataSize() == 0)
        return false;
    HBITMAP bitmap = To24Bits(MugBmp::Load(file, stage.GetObjectImageBase() + o->GetDataOffset(), o->GetDataSize()));
    DIBSECTION dib{};
    if (!bitmap || !GetObject(bitmap, sizeof dib, &dib) || !dib.dsBm.bmBits || dib.dsBmih.biBitCount != 24) {
        if (bitmap)
            DeleteObject(bitmap);
        return false;
    }
    const int frames = std::max<int>(1, o->GetFrameCount());
    const int w = o->GetFrameWidth() ? o->GetFrameWidth() : dib.dsBm.bmWidth / frames;
    const int h = std::abs(dib.dsBmih.biHeight);
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    if (frame >= frames) {
        DeleteObject(bitmap);
        return false;
    }
    auto at = [&](int x, int y) {
        x += frame * w;
        const std::uint8_t* p = bits + static_cast<long>(bottomUp ? h - 1 - y : y) * dib.dsBm.bmWidthBytes + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    ColourCount counts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) != MUG_KEY_COLOR)
                counts.Add(at(x, y));
    if (counts.Empty()) {
        DeleteObject(bitmap);
        return false;
    }
    const COLORREF face = counts.Commonest();
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x) {
            const COLORREF c = at(x, y);
            if (c == MUG_KEY_COLOR || Design::Contrast(c, face) < 4.5)
                continue;
            ++ink->pixels;
            ink->left = std::min(ink->left, x);
            ink->top = std::min(ink->top, y);
            ink->right = std::max(ink->right, x + 1);
            ink->bottom = std::max(ink->bottom, y + 1);
        }
    *width = w;
    *height = h;
    DeleteObject(bitmap);
    return true;
}

bool IsOptionPage(const std::string& scene)
{
    for (const char* page : {"MENU_OPTION_DISPLAY", "MENU_OPTION_GUIDE", "MENU_OPTION_ETC", "MENU_OPTION_ROUTE"})
        if (scene == page)
            return true;
    return false;
}

TEST(Basic6Captions, EveryPressableObjectShowsItsCaptionOrIconCentred)
{
    const std::string path = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    ASSERT_NE(f, nullptr) << path;
    int checked = 0;
    {
        MugStage stage;
        ASSERT_EQ(stage.LoadMug(f), 1);
        for (const std::string& name : Scenes(stage)) {
            const std::u16string scene = Utf8ToUtf16(name);
            ASSERT_EQ(stage.ShowScene(scene.c_str()), 1) << name;
            MugScene* s = stage.FindLoadedScene(scene.c_str());
            ASSERT_NE(s, nullptr) << name;
            for (int g = 0; g < s->m_nGroupCount; ++g) {
                MugGroup* group = s->GetGroup(g);
                for (int i = 0; group && i < group->m_nObjectCount; ++i) {
                    auto* o = dynamic_cast<MugImageObject*>(group->GetObject(i));
                    RECT rc{};
                    stage.GetObjectRect(scene.c_str(), g, i, &rc);
                    // Pressable: pushes reported to the program, over a rectangle a finger can hit,
                    // with a picture of its own.
                    if (!o || o->GetBehavior() != MUG_BEHAVIOR_PUSH || rc.right - rc.left < 8 || rc.bottom - rc.top < 8 ||
                        IsOwnerDrawn(name, g, i))
                        continue;
                    Ink ink;
                    int w = 0, h = 0;
                    if (!ReadFrame(f, stage, o, &ink, &w, &h))
                        continue; // no picture of its own: the program gives it one at run time
                    ++checked;
                    const std::string where = name + " " + std::to_string(g) + ":" + std::to_string(i);
                    EXPECT_GE(ink.pixels, 12) << where << ": a bare face";
                    // The option pages' keys that the program disables (the building toggle in
                    // north-up, the camera toggles with every alert distance off) still show what
                    // they hold: their disabled frame carries a caption too.
                    Ink disabled;
                    int dw = 0, dh = 0;
                    if (IsOptionPage(name) && o->GetFrameCount() >= 4 && ReadFrame(f, stage, o, &disabled, &dw, &dh, 2)) {
                        EXPECT_GE(disabled.pixels, 12) << where << ": a bare disabled face";
                    }
                    if (ink.pixels < 12)
                        continue;
                    EXPECT_NEAR((ink.left + ink.right) / 2.0, w / 2.0, std::max(3.0, w / 10.0)) << where;
                    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, h / 2.0, std::max(3.0, h / 8.0)) << where;
                }
            }
        }
    }
    mFile::Close(f);
    EXPECT_GT(checked, 100) << "the scenes' buttons were not found";
}

// Every object that takes presses (a button, a list's row) and shows a state in a frame of its own
// (the frame the stage shows while it is pressed, disabled or selected) tells that frame from its
// normal one (a colour difference of at least 5; the roles' faces keep 10, above; a list row's
// pressed face is 88 % of its colour, its selected one a fifth of the way to the selection green
// inside a ring), by day and by night: a picture never claims a state it does not show. A state
// the picture leaves to its normal frame (a list row's disabled state: the program greys what it
// writes on it) is not asked.
TEST(Basic6Captions, EveryStateFrameAPictureShowsIsToldApartFromItsNormalFrame)
{
    struct State {
        DWORD flags;
        const char* name;
    };
    const State kStates[] = {{MUG_FLAG_PRESSED, "pressed"}, {MUG_FLAG_DISABLED, "disabled"}, {MUG_FLAG_SELECTED, "selected"}};
    constexpr DWORD kStateBits = MUG_FLAG_PRESSED | MUG_FLAG_SELECTED_LOOK | MUG_FLAG_CHECKED | MUG_FLAG_DISABLED |
                                 MUG_FLAG_SELECTED;
    const std::string day = BuiltMugPath(false), night = BuiltMugPath(true);
    mFile* f = mFile::Open(Utf8ToUtf16(day).c_str(), MFILE_READONLY);
    mFile* n = mFile::Open(Utf8ToUtf16(night).c_str(), MFILE_READONLY);
    ASSERT_NE(f, nullptr) << day;
    ASSERT_NE(n, nullptr) << night;
    int measured = 0;
    {
        MugStage stage;
        ASSERT_EQ(stage.LoadMug(f), 1);
        for (const std::string& name : Scenes(stage)) {
            const std::u16string scene = Utf8ToUtf16(name);
            ASSERT_EQ(stage.ShowScene(scene.c_str()), 1) << name;
            MugScene* s = stage.FindLoadedScene(scene.c_str());
            ASSERT_NE(s, nullptr) << name;
            for (int g = 0; g < s->m_nGroupCount; ++g) {
                MugGroup* group = s->GetGroup(g);
                for (int i = 0; group && i < group->m_nObjectCount; ++i) {
                    auto* o = dynamic_cast<MugImageObject*>(group->GetObject(i));
                    if (!o || (o->GetBehavior() != MUG_BEHAVIOR_PUSH && group->m_nKind != MUG_GROUP_LIST))
                        continue;
                    const DWORD saved = o->GetFlags();
                    o->SetFlags(kStateBits, 0);
                    const int normal = o->CurrentFrame();
                    // Each file's picture is read once, when a state first shows a frame of its own.
                    std::map<mFile*, std::vector<COLORREF>> read;
                    for (const State& state : kStates) {
                        o->SetFlags(kStateBits, state.flags);
                        const int shown = o->CurrentFrame();
                        if (shown == normal)
                            continue;
                        for (mFile* file : {f, n}) {
                            auto [it, first] = read.try_emplace(file);
                            if (first)
                                it->second = MugFrameFaces(file, stage, o);
                            const std::vector<COLORREF>& faces = it->second;
                            if (std::max(shown, normal) >= static_cast<int>(faces.size()))
                                continue;
                            ++measured;
                            EXPECT_GE(Design::Difference(faces[static_cast<std::size_t>(shown)],
                                                         faces[static_cast<std::size_t>(normal)]),
                                      5.0)
                                << name << " " << static_cast<int>(group->m_nGroupId) << ":" << i << " "
                                << Utf16ToUtf8(o->GetName()) << (file == f ? " day " : " night ") << state.name
                                << " (frame " << shown << " against " << normal << ")";
                        }
                    }
                    o->SetFlags(kStateBits, saved);
                }
            }
        }
    }
    mFile::Close(n);
    mFile::Close(f);
    EXPECT_GT(measured, 100) << "the scenes' pictures were not found";
}

// Buttons whose captions the program writes itself, in its own colour for each state frame
// (normal, pressed, disabled, selected): each frame of the day and the night picture keeps that
// text at 4.5:1.
TEST(Basic6Captions, TheProgramsOwnCaptionsReadOnEveryFrameByDayAndByNight)
{
    const COLORREF grey = RGB(0x31, 0x31, 0x31), white = RGB(0xFF, 0xFF, 0xFF), black = RGB(0, 0, 0),
                   greyed = RGB(0xAE, 0xAE, 0xAE);
    struct Case {
        const char* scene;
        int group, first, last;
        COLORREF text[4];
        int states; // the frames the object shows (the sort button is never selected)
        const char* who;
    };
    const Case kCases[] = {
        {"MENU_SEARCH_THEME", 1, 1, 3, {grey, grey, grey, grey}, 4, "the featured themes' dark grey lines"},
        {"MENU_SEARCH_AROUND", 1, 2, 4, {white, black, greyed, black}, 4, "the radii: black while pressed or chosen"},
        {"MENU_SEARCH_AROUND", 1, 5, 5, {white, black, greyed, white}, 3, "the sort order: black while pressed"},
    };
    static const char* const kFrames[] = {"normal", "pressed", "disabled", "selected"};
    const std::string day = BuiltMugPath(false), night = BuiltMugPath(true);
    mFile* f = mFile::Open(Utf8ToUtf16(day).c_str(), MFILE_READONLY);
    mFile* n = mFile::Open(Utf8ToUtf16(night).c_str(), MFILE_READONLY);
    ASSERT_NE(f, nullptr) << day;
    ASSERT_NE(n, nullptr) << night;
    {
        MugStage stage;
        ASSERT_EQ(stage.LoadMug(f), 1);
        for (const Case& c : kCases) {
            const std::u16string scene = Utf8ToUtf16(c.scene);
            ASSERT_EQ(stage.ShowScene(scene.c_str()), 1) << c.scene;
            for (int i = c.first; i <= c.last; ++i)
                for (mFile* file : {f, n}) {
                    const std::string where = std::string(c.scene) + " " + std::to_string(c.group) + ":" +
                                              std::to_string(i) + (file == f ? " day, " : " night, ") + c.who;
                    auto* o = dynamic_cast<MugImageObject*>(stage.GetObject(scene.c_str(), c.group, i));
                    ASSERT_NE(o, nullptr) << where;
                    const std::vector<COLORREF> faces = MugFrameFaces(file, stage, o);
                    ASSERT_EQ(faces.size(), 4u) << where;
                    for (int s = 0; s < c.states; ++s)
                        EXPECT_GE(Design::Contrast(c.text[s], faces[s]), 4.5) << where << ": " << kFrames[s];
                }
        }
    }
    mFile::Close(n);
    mFile::Close(f);
}

} // namespace
