#pragma once
// The region filter over the built scene with the search engine's fake, with the theme search and
// the convenience options as callers: the provinces, Seoul's and Sejong's districts and Yongsan's
// towns as the address engine lists them.
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/AdminLevelItem.h"
#include "menus/search/CMenuFilterLoc.h"
#include "menus/search/CMenuSearchTheme.h"
#include "menus/search/RegionOf.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "menus/settings/SettingsFixture.h"

#include <string>
#include <vector>

namespace regionfilter {

constexpr const char16_t* kScene = u"MENU_FILTER_LOC";
constexpr DWORD kLotDb = 21, kPoiDb = 101, kTelDb = 7, kHistoryDb = 9;
using Loc = CMenuFilterLoc;

inline AdminLevelRecord Item(const char16_t* name, DWORD upper, DWORD lower) { return AdminLevelItem(name, upper, lower); }

using testregions::Region;

inline const std::vector<AdminLevelRecord> kProvinces = {Item(u"세종", 36000, 0), Item(u"서울", 11000, 0),
                                                  Item(u"경기", 41000, 0)};
inline const std::vector<AdminLevelRecord> kSeoul = {Item(u"마포구", 11440, 0), Item(u"용산구", 11170, 0)};
inline const std::vector<AdminLevelRecord> kYongsan = {Item(u"효창동", 11170, 52000), Item(u"한강로동", 11170, 54000)};
inline const std::vector<AdminLevelRecord> kSejong = {Item(u"조치원읍", 36110, 25000), Item(u"한솔동", 36110, 51000)};

class FilterLocTest : public SettingsMenuTest {
protected:
    FilterLocTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hAddressDb = kLotDb;
        for (MenuBase* m : {static_cast<MenuBase*>(&menu), static_cast<MenuBase*>(&theme),
                            static_cast<MenuBase*>(&options)})
            m->SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_FILTER_LOC] = &menu;
        m_frame.m_pMenuTable[MENUID_OPTION_ETC] = &options;
        fakes.ms.levelItems = kProvinces;
    }
    ~FilterLocTest() override
    {
        m_frame.m_pMenuTable[MENUID_FILTER_LOC] = nullptr;
        m_frame.m_pMenuTable[MENUID_OPTION_ETC] = nullptr;
        g_Modules.m_hAddressDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::u16string Row(int row) const
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(kScene, Loc::GROUP_LIST, row, text, 64);
        return text;
    }
    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> out;
        for (const Loc::Item& i : menu.m_Items)
            out.push_back(i.text);
        return out;
    }
    // Province k (of the table sorted by code: 서울, 세종, 경기), then its list.
    void Province(int k, const std::vector<AdminLevelRecord>& list)
    {
        fakes.ms.levelItems = list;
        menu.WidgetEvent(k, 0, Loc::EV_PROVINCE);
    }
    void Choose(int row, const std::vector<AdminLevelRecord>& next = {})
    {
        fakes.ms.levelItems = next;
        menu.WidgetEvent(row, 0, Loc::EV_LIST);
    }
    // The record handed back, or null (no CMD_MENU_BACK: a missing pointer).
    const RegionRecord* Result(bool& backed)
    {
        backed = false;
        const RegionRecord* out = nullptr;
        for (const Posted& p : Commands())
            if (p.first == CMD_MENU_BACK) {
                backed = true;
                out = reinterpret_cast<const RegionRecord*>(p.second);
            }
        return out;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuFilterLoc menu;
    CMenuSearchTheme theme;
    CMenuOptionEtc options;
};

} // namespace regionfilter
