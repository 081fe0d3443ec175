#pragma once
// The theme search's screen tests share this fixture: the built scene on the settings menus'
// fixture with the search engine's fake, a theme list of three featured themes and three search
// codes; the focus of the lists is read from the stage (the row it shows selected).
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/ListOnStage.h"
#include "menus/search/CMenuSearchTheme.h"
#include "menus/settings/SettingsFixture.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace themescreen {

constexpr const char16_t* kScene = u"MENU_SEARCH_THEME";
constexpr DWORD kPoiDb = 101, kAroundDb = 102, kThemeDb = 103;
constexpr LONG kLon = 45700000, kLat = 13510000;
using Theme = CMenuSearchTheme;

inline ThemeListRecord Entry(const char16_t* name, DWORD code)
{
    ThemeListRecord r{};
    u16cpy(r.szName, ThemeListRecord::NAME_UNITS, name);
    r.dwCode = code;
    return r;
}

inline PoiSearchRecord Row(const char16_t* name, DWORD metres, BYTE linked = 0, BYTE course = 255)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    r.lon = kLon;
    r.lat = kLat + static_cast<LONG>(metres);
    r.dwDistance = metres;
    r.dwCategory = 40100;
    r.byAttr139 = linked;
    r.byAttr140 = course;
    return r;
}

class CMenuSearchThemeTest : public SettingsMenuTest {
protected:
    CMenuSearchThemeTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP | MODULE_VOICE);
        g_Modules.m_hPoiDb = kPoiDb;
        g_Modules.m_hAroundDb = kAroundDb;
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_THEME] = &menu;
        fakes.disp.cursorAt = [](int, LonLat* at, DWORD*) {
            *at = {kLon, kLat};
            return 1;
        };
        fakes.ms.themeList = {Entry(u"멋있는볼거리", 1), Entry(u"즐거운놀거리", 2), Entry(u"쉼", 3),
                              Entry(u"음식점", 40000),     Entry(u"축제", 10200),     Entry(u"공유테마", 990000)};
        fakes.ms.festivalLists[1] = {Entry(u"용산 관광", 101)};
        fakes.ms.Script("OpenThemeDb", kThemeDb);
    }
    ~CMenuSearchThemeTest() override
    {
        menu.Leave();
        m_frame.m_pMenuTable[MENUID_SEARCH_THEME] = nullptr;
        g_Modules.m_hPoiDb = g_Modules.m_hAroundDb = g_Modules.m_hThemeDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 96);
        return text;
    }
    std::vector<std::u16string> Categories() const
    {
        std::vector<std::u16string> out;
        for (const ThemeListRecord& r : menu.m_aCategories)
            out.push_back(r.szName);
        return out;
    }
    void Press(int group, int index, int param = 0) { menu.WidgetEvent(index, param, group); }
    std::filesystem::path Folder(const char* name)
    {
        const std::filesystem::path folder = UserData(name);
        std::filesystem::create_directories(folder);
        return folder;
    }
    // A shared theme file in UserData\Theme whose items, as the engine reads them, are `items`
    // copies of 남산타워 at the fixture's position.
    void LayThemeFile(const char* name, std::size_t items)
    {
        std::ofstream(Folder("Theme") / name) << "x";
        ThemeItemRecord item{};
        u16cpy(item.szName, ThemeItemRecord::NAME_UNITS, u"남산타워");
        item.lon = kLon;
        item.lat = kLat;
        fakes.ms.themeItems.assign(items, item);
    }
    // The entry of the theme list that leads to a kind (rows after the featured three).
    void Choose(DWORD code)
    {
        for (std::size_t i = 0; i < menu.m_aCategories.size(); ++i)
            if (menu.m_aCategories[i].dwCode == code) {
                Press(2, static_cast<int>(i));
                return;
            }
        ADD_FAILURE() << "no row for " << code;
    }

    // The engine's place information names the place and its address (the panel has a text).
    void GivePlaceInformation()
    {
        fakes.ms.placeInfo4 = [](PlaceInfoRecord* r) {
            u16cpy(r->text0, std::size(r->text0), u"용산 한식당");
            u16cpy(r->text128, std::size(r->text128), u"서울 용산구 한강대로 1");
        };
    }
    bool PanelShown() { return g_MugStage.IsGroupVisible(kScene, 12) != 0; }
    // How many times the command went to the owner since the last look.
    int Count(int command)
    {
        const auto posted = Commands();
        return static_cast<int>(
            std::count_if(posted.begin(), posted.end(), [&](const Posted& p) { return p.first == command; }));
    }
    // The focused row of the results or places list shown, as the stage shows it: (group, row);
    // row -1 when no row of it is selected, (-1, -1) when neither list is shown.
    static std::pair<int, int> LastFocus()
    {
        for (int group : {10, 8})
            if (g_MugStage.IsGroupVisible(kScene, group))
                return {group, listonstage::FocusedRow(kScene, group)};
        return {-1, -1};
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchTheme menu;
};

} // namespace themescreen

using themescreen::CMenuSearchThemeTest;

