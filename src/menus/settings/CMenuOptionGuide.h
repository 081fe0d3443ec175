#pragma once
// CMenuOptionGuide: the guidance options (menu 39, scene "MENU_OPTION_GUIDE"): the guide mode and
// both guide sets of the Guide section (82 items), the guidance voice and its volumes, alert
// distances, speed-limit and camera alerts, guidance items and safety alerts. A title-bar press
// with a change saves the Guide section and posts CMD_OPTION_GUIDE_CHANGED per changed byte.

#include "menus/settings/MenuOptionBase2.h"
#include "menus/settings/OptionDropList.h"
#include "modules/GuideVoiceFolders.h"

#include <string>
#include <vector>

class OptionRangeTable;

class CMenuOptionGuide : public MenuOptionBase2 {
public:
    int OwnTextGroup() const override { return 7; }
    static constexpr int kItemCount = 82;
    static constexpr int kVoiceListEvent = 10008;

    CMenuOptionGuide();
    void Enter(LPARAM param) override;
    void Leave() override;
    int WidgetEvent(int group, int param, int object) override;
    int PlayClickSound(int object, int group) override;
    int OnOptionSelect(int type, int order, int sel) override;
    void PlayOptionSound(int order, int sel) override;
    const char16_t* SelectLogTag() const override { return u"안내설정:"; }
    void AdjustLayout() override;
    int PageCount(int tab) override;
    void ShowPage(int tab, int page) override;

    // Adds the 82 items over the Guide section, in their fixed order.
    // The option bytes of its items and the values each may hold (OptionRanges.h).
    static void AddOptionRanges(OptionRangeTable& table);
    void AddItems();
    // Writes the defaults into the set of item 0's current choice (keeping its hourly chime) and
    // moves every item's choice to match; posts no command.
    void ResetGuideSet();
    // The voice chosen for guide set `set` differs from the one at entry (a random voice is drawn
    // anew each time).
    bool IsVoiceChanged(int set);
    // A voice-list row was chosen: its text names the kind, or its folder (whole, as found) is the
    // voice. A choice ends another program's mute.
    void ChooseVoiceRow(const char16_t* text, const std::u16string& folder);
    // Another program's mute ends with a voice the driver chooses (a row, or the reset): both sets
    // get their kept voices back, which the page takes as the voices at entry. false when no mute
    // held.
    bool EndVoiceMute();
    // Lists the voice folders, draws a random voice for the set in use, frees the list (start-up).
    void LoadVoiceFolders();
    // The voice list's rows: "OFF", "무작위 음성", "온화" and the folders sorted by name (each
    // shown cut before its last "."), or only "OFF" and "온화" without folders; the row of the
    // shown set's voice is selected.
    void FillVoiceList();
    // The closed list's row images by the number of rows: the last row shows the bottom image.
    void MarkVoiceListRows();

    GuideVoiceFolders m_Voices;
    char16_t m_aszVoiceSlot[5][32] = {};
    // Each guide set's voice: the kind and name at entry and the kind chosen (a chosen folder's
    // name is written into the set's VoiceName at once).
    BYTE m_anVoiceKindAtEntry[2] = {};
    BYTE m_anVoiceKind[2] = {};
    char16_t m_aszVoiceAtEntry[2][32] = {};
    BYTE m_abLevel[7] = {};
    std::vector<std::u16string> m_VoiceRows;
    // The folder behind each row (empty for the three kinds): a row shows its name cut before the
    // last ".", the look-up takes it whole.
    std::vector<std::u16string> m_VoiceRowFolders;
    int m_nVoiceRow = -1;
    int m_nVariant = 0;
    // How far AdjustLayout has moved the general tab's rows (groups 10..15) now.
    int m_anRowShift[6] = {};
    // The voice list (group 8) and the alert-distance lists of items 13..16 (groups 23, 25, 19, 21).
    OptionDropList m_VoiceList{4};
    OptionDropList m_DistanceLists[4]{OptionDropList{4}, OptionDropList{4}, OptionDropList{4}, OptionDropList{4}};

    // The drop-down list of an event code (10008 the voice list, 10000 + group a distance list).
    OptionDropList* DropListOf(int object);
    void CloseDropLists(const OptionDropList* except);
    // The open rows of a list lie over the rows below it, which are drawn and hit later: those
    // hide while it is open (the volume rows under the voice list, the alert-distance lists under
    // an alert-distance list) and show again once no list is open.
    void CoverLaterLists(const OptionDropList* open);

private:
    int DropListEvent(OptionDropList& list, int group, int param, int object);
    BYTE* VoiceBlockShown();
    int SetShown();
    void BindOwnWidgets();
    void EnableCameraToggles();
};
