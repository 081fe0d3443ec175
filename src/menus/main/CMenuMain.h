#pragma once
// CMenuMain: the root menu (MENUID_MAIN, scene "MENU_MAIN", full screen). Four large entries
// (search, route, settings, traffic), the second-level rows of every branch, the shortcuts back
// to the map, the optional device buttons (exit, volume, mute, the companion car-expense program)
// and a volume popup of six steps. It opens the other menus by pushing them over itself, so that
// going back from any first-level menu returns here.
//
// Buttons carry a kind (user value 0) and an index (user value 1); WidgetEvent receives them as
// (index, param, kind).

#include "menus/base/MenuBase.h"

class CMenuMain : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_MAIN";
    static constexpr const char16_t* kCompanionWindow = u"KSTesmok";
    static constexpr const char16_t* kCompanionProgram = u"%s\\Tesmok\\VKD_Tesmok.exe";
    static constexpr const char16_t* kSmartTrafficImage = u"btn_1depth_smart_traffic";
    // Button kinds.
    enum : int {
        KIND_MAP = 0, KIND_DEVICE = 1, KIND_ENTRY = 2, KIND_VOLUME_STEP = 3, KIND_SEARCH = 6, KIND_ROUTE = 7,
        KIND_TRAFFIC = 8, KIND_OTHER = 9, KIND_SETUP = 10,
    };
    // Sound cues: entering and returning, the companion button.
    static constexpr DWORD kCueEnter = 209, kCueCompanion = 232;

    CMenuMain();

    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    int GetPageConstant() override { return 24; }
    void UpdateView() override;
    // Saves the Function section when the volume changed since the popup opened, then pushes the
    // menu over this one (CMD_MENU_ENTER, no exit before it).
    void GoMenu(int id, LPARAM param) override;
    int WidgetEvent(int index, int param, int kind) override;
    int PlayClickSound(int kind, int index) override;
    // Paints the volume steps (group 2 objects 1..6) only.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // The level 0..5 of a wave-out volume (left channel): 0, then up to n x 13107 is level n.
    static int LevelOfWaveVolume(DWORD volume);

    DWORD m_nVolumeAtOpen = 0;
    DWORD m_bVolumePopup = 0;
    DWORD m_bMuted = 0;
    RECT m_rcHome[4]{};      // objects 5..8 of group 1 where the scene puts them
    DWORD m_bHomeKept = 0;

private:
    void CloseVolumePopup();
    void OpenVolumePopup();
    void OnVolumeStep(int level);
    void OnMute();
    void OnCompanion();
    void ApplyVolumeLevel(int level, bool mute = false);
    void UpdateVolumeSteps(int level);
    void PlaceDeviceButtons();
    void OnSecondLevel(int kind, int index, int param);
    void ExitTo(LPARAM action);
};
