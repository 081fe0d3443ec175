#pragma once
// The business-category filter over the built scene with the search engine's fake: three top
// categories and the record closing them, the sub-categories of the second (one hidden) and the
// details of its first.
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/CMenuFilterGenre.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace genrefilter {

constexpr const char16_t* kScene = CMenuFilterGenre::kScene;
constexpr DWORD kPoiDb = 101;
using G = CMenuFilterGenre;

inline PoiCategoryEntry Entry(const char16_t* name, DWORD code, bool shown = true)
{
    PoiCategoryEntry e{};
    u16cpy(e.szName, std::size(e.szName), name);
    e.dwCode = code;
    e.byShown = shown ? 1 : 0;
    return e;
}

class GenreFilterTest : public SettingsMenuTest {
protected:
    GenreFilterTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hPoiDb = kPoiDb;
        filter.SetOwner(m_owner.hwnd);
        // Three tops and the record closing the list; a hidden sub-category under the second.
        fakes.ms.topCategories = {Entry(u"숙박", 30000), Entry(u"음식/관광", 40000), Entry(u"교통/자동차", 50000),
                                  Entry(u"전체", 0, false)};
        fakes.ms.subCategories[40000] = {Entry(u"음식점", 40100), Entry(u"비공개", 40900, false),
                                         Entry(u"관광명소", 40300)};
        fakes.ms.subCategories[40100] = {Entry(u"전체", 40100), Entry(u"한식", 40101), Entry(u"카페", 40103)};
    }
    ~GenreFilterTest() override
    {
        g_Modules.m_hPoiDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[80] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 80);
        return text;
    }
    bool Visible(int group) const
    {
        MugGroup* g = g_MugStage.GetGroup(kScene, group);
        return g && g->m_bVisible;
    }
    // The record the last CMD_MENU_BACK carried (null for lParam 0); fails without one.
    const GenreFilterRecord* Returned()
    {
        const std::vector<Posted> posted = Commands();
        EXPECT_FALSE(posted.empty());
        if (posted.empty())
            return nullptr;
        EXPECT_EQ(posted.back().first, CMD_MENU_BACK);
        return reinterpret_cast<const GenreFilterRecord*>(posted.back().second);
    }

    FakeEngineSet fakes{g_Modules};
    CMenuFilterGenre filter;
};

} // namespace genrefilter
