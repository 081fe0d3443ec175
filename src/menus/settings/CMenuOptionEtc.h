#pragma once
// CMenuOptionEtc: the convenience options (menu 41, scene "MENU_OPTION_ETC"): start screen, map
// level after a search, automatic zoom and return, simulation, button sounds, fuel brands, three
// user regions and the notice service's settings, over the Function section (two items over the
// Guide section). Save code 128 writes the Function and then the Guide section.

#include "base/ProfileLayout.h"
#include "base/RegionRecord.h"
#include "menus/settings/MenuOptionBase2.h"

#include <string>

class OptionRangeTable;

class CMenuOptionEtc : public MenuOptionBase2 {
public:
    int OwnTextGroup() const override { return 11; }
    int OwnTextSize() const override { return 20; }
    static constexpr int kItemCount = 21;
    static constexpr int kButtonSoundItem = 7;
    static constexpr int kRegionSlots = 3;
    static constexpr int kRegionMenu = 51;

    CMenuOptionEtc();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    int WidgetEvent(int group, int param, int object) override;
    int PlayClickSound(int object, int group) override;
    const char16_t* SelectLogTag() const override { return u"기타설정:"; }
    void PlayOptionSound(int order, int sel) override;
    void AdjustLayout() override;
    int PageCount(int tab) override;
    void ShowPage(int tab, int page) override;

    // The option bytes of its items and the values each may hold (OptionRanges.h).
    static void AddOptionRanges(OptionRangeTable& table);
    void AddItems();
    // Stores the record into the slot being edited: 1 stored, 0 refused (another slot holds the
    // same codes, or the slot holds them already).
    int StoreRegion(const RegionRecord& record);
    // The region text of a slot: "전국", "미설정", or the most detailed name.
    static std::u16string RegionText(const RegionRecord& slot);
    // A slot's codes differ from those at entry.
    bool IsRegionChanged() const;

    RegionRecord m_aAtEntry[kRegionSlots] = {};
    // The slot the region filter (menu 51) edits: it reads this record when entered from here.
    RegionRecord m_Editing = {};
    int m_nSlot = 0;
    int m_bRegionChanged = 0;
    int m_bFuelBrands = 0;

private:
    void ShowRegionTexts();
};
