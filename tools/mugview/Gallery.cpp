#include "Gallery.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/mFile.h"
#include "mug/MugFormat.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/display/PngWriter.h"

namespace {

// A view: its file name, its scene and what is shown: "g" a whole group, "g:a+b+c" some of its
// objects, groups separated by commas. Empty shows every group.
struct View {
    const char* name;
    const char* scene;
    const char* shown;
};

const View kViews[] = {
    {"startup", "INITMUG", "0:0"},
    {"main-menu", "MENU_MAIN", "0,1:0+1+3+4+5+6+7+8+9+10+11"},
    {"main-volume", "MENU_MAIN", "0,1:0+1+3+4+5+6+7+8+9+10+11,2"},
    {"hub-search", "MENU_MAIN", "0,3:0+5+6+7,4"},
    {"hub-route", "MENU_MAIN", "0,3:4+1+6+7,5"},
    {"hub-route-no-traffic", "MENU_MAIN", "0,3:4+9+7,5"},
    {"hub-traffic", "MENU_MAIN", "0,3:4+5+2+7,6"},
    {"hub-settings", "MENU_MAIN", "0,3:4+5+6+3,7"},
    {"settings-display", "MENU_OPTION_DISPLAY", ""},
    {"settings-guide", "MENU_OPTION_GUIDE", ""},
    {"settings-route", "MENU_OPTION_ROUTE", ""},
    {"settings-etc", "MENU_OPTION_ETC", ""},
    {"settings-gps", "MENU_OPTION_GPS", ""},
    {"settings-sys", "MENU_OPTION_SYS", ""},
    {"easy-mode", "MENU_EASYMODE", "0"},
    {"keyboard", "MENU_KEYBOARD_FIXTURE", ""},
    {"message-box", "MENU_COMMON_CONTROL", "4:0+1+3+4+5+6"},
    {"message-box-one", "MENU_COMMON_CONTROL", "4:0+1+2+5+6"},
    {"wait-popup", "MENU_COMMON_CONTROL", "5"},
    {"detail-page", "MENU_COMMON_CONTROL", "0,1"},
    {"list", "MENU_COMMON_CONTROL", "2,7,8"},
    {"map-preview", "MENU_COMMON_CONTROL", "2,3:8+9+10+11+12+13+14+19+20"},
    {"map-buttons", "MapMenu", "4:0+1+2+3+4+5+6+7+8+10+12+38,9"},
    {"map-buttons-hidden", "MapMenu", "4:13+14+15+10+12+38,9"},
    {"map-view-popup", "MapMenu", "4:0+1+2+3+4+5+6+7+8+17+18+19+20+21+22+26+27+28,9"},
    {"map-traffic-column", "MapMenu", "4:0+1+2+3+4+5+6+7+8+31+33+34+35+36+37+41+42+43,9"},
    {"point-popup", "MapMenu", "4:0+1+2+3+4+5+6+7+8,9,5"},
    {"route-menu", "MapMenu", "6:0+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30"},
    {"route-info", "MapMenu", "7"},
    {"route-choice", "MapMenu", "7,8"},
    {"quick-start", "MapMenu", "4:0+1+2+3+4+5+6+7+8,9,20"},
    {"highway-pane", "MapMenu", "1,9"},
    {"highway-list", "MapMenu", "2,9"},
    {"turn-list", "MapMenu", "3,9"},
    {"turn-panel", "MapMenu", "11,9"},
    {"simulation", "MapMenu", "10:0+1+2+3+4+5+7+8+14+15+16+17+18"},
    {"simulation-folded", "MapMenu", "9,10:6+16+17+18"},
    {"shortcut-bar", "MapMenu", "12,9"},
    {"shortcut-panel", "MapMenu", "14"},
    {"quick-panel", "MapMenu", "15:0+1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21"},
    {"quick-panel-levels", "MapMenu", "15:22+23+24+25+26+27+28+29+30+31+32+44,9"},
    {"quick-panel-colours", "MapMenu", "15:22+34+35+36+37+38+39+40+41+42+43+44,9"},
    {"quick-panel-favourites", "MapMenu", "15:45+46+47+48+49+50+51+52+53+54+55+56+57+58+59,9"},
    {"mini-map", "MapMenu", "16,9"},
    {"search-result", "MapMenu", "18,9"},
    {"traffic-message", "MapMenu", "19,9"},
    {"traffic-calendar", "MapMenu", "21,9"},
    {"ticker", "MapMenu", "24,9"},
    {"traffic-summary", "MapMenu", "26,9"},
    {"drive-info", "MapMenu", "27,9"},
    {"nearby", "MapMenu", "28,9"},
    {"favourite-categories", "MapMenu", "30,9"},
    {"map-overlay", "MapMenu", "0,9"},
    {"easy-mode-2", "MENU_EASYMODE", "1"},
    {"search-keyword", "MENU_SEARCH_UNITY", "1,2,3,5,7,20"},
    {"search-keyword-alnum", "MENU_SEARCH_UNITY", "1,2,4,5,7,20"},
    {"search-recent", "MENU_SEARCH_UNITY", "1,2,3,5,7,20,22,23,24"},
    {"search-banner", "MENU_SEARCH_UNITY", "1,2,3,5,20,6"},
    {"search-results", "MENU_SEARCH_UNITY", "0,8,9,10,11,18:0,20"},
    {"search-results-points", "MENU_SEARCH_UNITY", "0,8,9,12,13,18:0,20"},
    {"search-results-phone", "MENU_SEARCH_UNITY", "0,8,9,14,15,18:0,20"},
    {"search-scope", "MENU_SEARCH_UNITY", "0,8,9,10,11,18,20"},
    {"search-course", "MENU_SEARCH_UNITY", "0,8,9,16,17,18:0,20"},
    {"search-detail", "MENU_SEARCH_UNITY", "0,8,9,10,11,18:0,19,20"},
    {"address-provinces", "MENU_SEARCH_ADDR", "0,1,21"},
    {"address-levels", "MENU_SEARCH_ADDR", "0,2,3,4,5,20,21"},
    {"address-roads", "MENU_SEARCH_ADDR", "0,2,3,6,7,20,21"},
    {"address-keypad", "MENU_SEARCH_ADDR", "0,8,20,21"},
    {"address-results", "MENU_SEARCH_ADDR", "0,9,10,11,20,21"},
    {"address-name", "MENU_SEARCH_ADDR", "12,13,14,16,21"},
    {"address-name-results", "MENU_SEARCH_ADDR", "0,17,18,19,21"},
    {"address-history", "MENU_SEARCH_ADDR", "0,1,21,22,23,24"},
    {"photo-grid", "MENU_DIDAZAZ", "0,1,2"},
    {"photo-full", "MENU_DIDAZAZ", "3"},
    {"photo-interval", "MENU_DIDAZAZ", "3,4"},
    {"points", "MENU_MAN_POINT", "0,1,2,3,5"},
    {"point-groups", "MENU_MAN_POINT", "0,1,2,3,5,12,13,14"},
    {"point-group-name", "MENU_MAN_POINT", "4,6,8,10"},
    {"point-register", "MENU_REG_POINT", "0,1"},
    {"point-register-name", "MENU_REG_POINT", "3,5,6,8"},
    {"point-register-groups", "MENU_REG_POINT", "0,1,10,11,12"},
    {"point-register-group-name", "MENU_REG_POINT", "2,4,6,8"},
    {"route-edit", "MENU_ROUTE_EDIT", ""},
    {"route-save", "MENU_SAVE_ROUTE", "0,1,2,4,5"},
    {"route-summary", "MENU_ROUTE_SUMMARY", "0,1:0+2+3+4+7+8+9+10+11+12+13+14+15+16,2,3,4"},
    {"route-files", "MENU_MAN_ROUTE", "0,1,2,3:0+1+2+3+4+5+6+7+8+9+10+11+12+13"},
    {"route-summary-departures", "MENU_ROUTE_SUMMARY", "1:0+2+3+4,2,3,4,5"},
    {"around-search", "MENU_SEARCH_AROUND", ""},
    {"around-categories", "MENU_SEARCH_AROUNDCLASS", ""},
    // The search along the route and its category choice.
    {"onroute-search", "MENU_SEARCH_ONROUTE", ""},
    {"onroute-categories", "MENU_SEARCH_ONROUTECLASS", ""},
    {"region-filter-provinces", "MENU_FILTER_LOC", "0,4,5"},
    {"region-filter-levels", "MENU_FILTER_LOC", "1,2,3,4,5"},
    {"genre-filter-tops", "MENU_FILTER_GENRE", "0,4,5"},
    {"genre-filter-levels", "MENU_FILTER_GENRE", "1,2,3,4,5"},
    // The theme search.
    {"theme-categories", "MENU_SEARCH_THEME", "0,1,2,3,13,14"},
    {"theme-results", "MENU_SEARCH_THEME", "0,7,8,9,13,14"},
    {"theme-places", "MENU_SEARCH_THEME", "0,7,10,11,13,14"},
    {"theme-info", "MENU_SEARCH_THEME", "7,8,9,12,13,14"},
    {"theme-popup", "MENU_SEARCH_THEME", "0,7,8,9,14,15,16,17"},
    // The category search and its results.
    {"category-tops", "MENU_SEARCH_CLASS", "1,13"},
    {"category-tree", "MENU_SEARCH_CLASS", "2,3,4,12,13"},
    {"category-index", "MENU_SEARCH_CLASS", "5,6,7,12,13"},
    {"category-provinces", "MENU_SEARCH_CLASS", "8,12,13"},
    {"category-results", "MENU_SEARCH_CLASS", "0,9,10,11,12,13"},
    // The telephone search and its results.
    {"telephone-keypad", "MENU_SEARCH_TELNUM", "1,5"},
    {"telephone-results", "MENU_SEARCH_TELNUM", "0,2,3,4,5"},
    // The traffic summary: the lists, the picture with the road classes, the full picture with
    // the date/time popup.
    {"traffic-summary-lists", "MENU_TPEG_SUM", "0:0+1+3+4+5+6,1,2,3,6"},
    {"traffic-summary-image", "MENU_TPEG_SUM", "0:0+2+3+4+5+6,1,5:0+1+2,6"},
    {"traffic-summary-time", "MENU_TPEG_SUM", "0:0+2+3+4+5+6,4,5:0+1+2,6"},
    // The traffic places and MyBox.
    {"traffic-places", "MENU_TPEG_POI", "0,1,2,3,4,9"},
    {"traffic-mybox", "MENU_TPEG_POI", "0,5,6,7,8,9"},
    {"traffic-places-mybox-add", "MENU_COMMON_CONTROL", "0,1,9"},
    // Traffic incidents and news.
    {"traffic-incidents", "MENU_TPEG_RTM", "0,1,2,3,4,5,9"},
    {"traffic-news", "MENU_TPEG_RTM", "0,1,2,6,7,8,9"},
    {"traffic-empty-tab", "MENU_TPEG_RTM", "0,1,2,3,9,10"},
    // Fuel prices: the list with the detail page, and the brand popup over it.
    {"fuel-prices", "MENU_TPEG_OIL", "0,1,2,3,4,5,6"},
    {"fuel-brands", "MENU_TPEG_OIL", "0,1,2,3,4,5,6,7,8,9"},
    // The recent searches, with and without the map preview.
    {"recent-searches", "MENU_SEARCH_RECENT", "1,2,3,4,5"},
    {"recent-searches-empty", "MENU_SEARCH_RECENT", "0,1,3,4,5"},
};

// The first scene of the loaded file that no view shows, or an empty string.
std::string SceneWithoutView()
{
    for (int i = 0; i < g_MugStage.GetSceneCount(); ++i) {
        const std::string name = Utf16ToUtf8(g_MugStage.GetSceneAt(i)->m_szName);
        if (std::none_of(std::begin(kViews), std::end(kViews), [&](const View& v) { return name == v.scene; }))
            return name;
    }
    return "";
}

// Pictures the program sets on objects that carry none of their own (resources of the file), set
// here so that the views show them as the screens do.
struct SetPicture {
    const char* scene;
    int group, object;
    const char* resource;
};

const SetPicture kSetPictures[] = {
    {"MENU_MAIN", 1, 2, "btn_1depth"},            // the traffic entry
    {"MENU_MAIN", 3, 2, "btn_tab_traffic_on"},    // the marked traffic tab
    {"MENU_MAIN", 3, 6, "btn_tab_traffic"},       // the traffic tab
    {"MENU_COMMON_CONTROL", 5, 2, "icon_loading"}, // the wait popup's animation
};

constexpr int kWidth = 800, kHeight = 480;

// Shows the view's groups and objects in its scene and hides the rest.
bool Show(const View& v)
{
    const std::u16string scene = Utf8ToUtf16(v.scene);
    if (!g_MugStage.ShowScene(scene.c_str()))
        return false;
    MugScene* s = g_MugStage.FindLoadedScene(scene.c_str());
    if (!s)
        return false;
    for (const SetPicture& p : kSetPictures)
        if (std::string(p.scene) == v.scene)
            g_MugStage.SetObjectResBitmap(scene.c_str(), p.group, p.object, Utf8ToUtf16(p.resource).c_str());
    const std::string shown = v.shown;
    for (int g = 0; g < s->m_nGroupCount; ++g)
        g_MugStage.SetGroupAllVisible(scene.c_str(), g, shown.empty());
    std::size_t at = 0;
    while (at < shown.size()) {
        std::size_t end = shown.find(',', at);
        if (end == std::string::npos)
            end = shown.size();
        const std::string part = shown.substr(at, end - at);
        at = end + 1;
        const int group = std::stoi(part);
        g_MugStage.SetGroupAllVisible(scene.c_str(), group, 1);
        const std::size_t colon = part.find(':');
        if (colon == std::string::npos)
            continue;
        MugGroup* gr = s->GetGroup(group);
        for (int o = 0; gr && o < gr->m_nObjectCount; ++o)
            g_MugStage.SetObjectVisible(scene.c_str(), group, o, 0);
        std::size_t p = colon + 1;
        while (p < part.size()) {
            std::size_t q = part.find('+', p);
            if (q == std::string::npos)
                q = part.size();
            g_MugStage.SetObjectVisible(scene.c_str(), group, std::stoi(part.substr(p, q - p)), 1);
            p = q + 1;
        }
    }
    return true;
}

// The visible objects that take presses and show a picture of four frames or more: the buttons
// whose frames the frames sheet shows.
std::vector<MugObject*> Buttons(const View& v)
{
    std::vector<MugObject*> out;
    const std::u16string scene = Utf8ToUtf16(v.scene);
    MugScene* s = g_MugStage.FindLoadedScene(scene.c_str());
    for (int g = 0; s && g < s->m_nGroupCount; ++g) {
        MugGroup* gr = s->GetGroup(g);
        for (int o = 0; gr && o < gr->m_nObjectCount; ++o) {
            auto* image = dynamic_cast<MugImageObject*>(gr->GetObject(o));
            if (image && g_MugStage.IsObjectVisible(scene.c_str(), g, o) == 1 && image->GetBehavior() == 1 &&
                image->GetFrameCount() >= 4)
                out.push_back(image);
        }
    }
    return out;
}

// A bitmap the size of the screen or of a sheet, to draw into.
struct Sheet {
    Sheet(int w, int h) : width(w), height(h)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        bmi.bmiHeader.biHeight = -h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH grey = CreateSolidBrush(RGB(0x40, 0x40, 0x40));
        FillRect(dc, &all, grey);
        DeleteObject(grey);
    }
    ~Sheet()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Copies the window's screen into (x, y) at w x h.
    void Put(HWND hwnd, int x, int y, int w, int h)
    {
        HDC src = CreateCompatibleDC(nullptr);
        HGDIOBJ before = SelectObject(src, GdiWindowSurface(hwnd));
        StretchBlt(dc, x, y, w, h, src, 0, 0, kWidth, kHeight, SRCCOPY);
        SelectObject(src, before);
        DeleteDC(src);
    }
    void Label(const std::string& text, int x, int y, int w, int h)
    {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        RECT rc{x, y, x + w, y + h};
        const std::u16string t = Utf8ToUtf16(text);
        DrawText(dc, t.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    int width, height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

} // namespace

bool Gallery::Write(const std::string& dir, const std::string& dayMug, const std::string& nightMug, HWND hwnd,
                    const std::function<void()>& render, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    constexpr int kTileW = 200, kTileH = 120, kLabelH = 18, kColumns = 8;
    const int views = static_cast<int>(std::size(kViews));
    const int rows = (2 * views + kColumns - 1) / kColumns;
    Sheet contact(kColumns * kTileW, rows * (kTileH + kLabelH));
    int tile = 0;
    const std::pair<const char*, std::string> palettes[] = {{"day", dayMug}, {"night", nightMug}};
    for (const auto& [palette, mugPath] : palettes) {
        const std::string absolute = std::filesystem::absolute(mugPath, ec).string();
        mFile* file = mFile::Open(Utf8ToUtf16(absolute).c_str(), MFILE_READONLY);
        if (!file || !g_MugStage.LoadMug(file)) {
            if (error)
                *error = "cannot read " + mugPath;
            if (file)
                mFile::Close(file);
            return false;
        }
        if (const std::string missing = SceneWithoutView(); !missing.empty()) {
            if (error)
                *error = "no view of the scene " + missing + " (tools/mugview/Gallery.cpp)";
            g_MugStage.ReleaseAll();
            mFile::Close(file);
            return false;
        }
        for (const View& v : kViews) {
            const std::string base = dir + "/" + palette + "-" + v.name;
            if (!Show(v)) {
                if (error)
                    *error = std::string("no scene ") + v.scene + " in " + mugPath;
                g_MugStage.ReleaseAll();
                mFile::Close(file);
                return false;
            }
            render();
            if (!PngWriter::Write(base + ".png", GdiWindowSurface(hwnd), error)) {
                g_MugStage.ReleaseAll();
                mFile::Close(file);
                return false;
            }
            contact.Put(hwnd, (tile % kColumns) * kTileW, (tile / kColumns) * (kTileH + kLabelH), kTileW, kTileH);
            contact.Label(std::string(palette) + " " + v.name, (tile % kColumns) * kTileW,
                          (tile / kColumns) * (kTileH + kLabelH) + kTileH, kTileW, kLabelH);
            ++tile;
            // The buttons' four frames as the quarters of one picture: normal, pressed, disabled,
            // selected.
            Sheet frames(kWidth, kHeight);
            frames.Put(hwnd, 0, 0, kWidth / 2, kHeight / 2);
            const std::vector<MugObject*> buttons = Buttons(v);
            for (int state = 1; state < 4; ++state) {
                for (MugObject* o : buttons) {
                    o->SetFlags(MUG_FLAG_PRESSED, state == 1 ? MUG_FLAG_PRESSED : 0);
                    o->SetEnable(state != 2);
                    o->SetSelect(state == 3);
                }
                render();
                frames.Put(hwnd, (state % 2) * kWidth / 2, (state / 2) * kHeight / 2, kWidth / 2, kHeight / 2);
            }
            for (MugObject* o : buttons) {
                o->SetFlags(MUG_FLAG_PRESSED, 0);
                o->SetEnable(1);
                o->SetSelect(0);
            }
            if (!PngWriter::Write(base + "-frames.png", frames.bitmap, error)) {
                g_MugStage.ReleaseAll();
                mFile::Close(file);
                return false;
            }
        }
        g_MugStage.ReleaseAll();
        mFile::Close(file);
    }
    return PngWriter::Write(dir + "/contact-sheet.png", contact.bitmap, error);
}
