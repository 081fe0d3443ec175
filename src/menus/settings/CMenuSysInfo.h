#pragma once
// CMenuSysInfo: system information (menu 42, scene "MENU_OPTION_SYS"): the program's version, the
// versions of the map, search, camera and road-network data, and the map data's notice text. It
// only reads.

#include "menus/base/MenuBase.h"

class CMenuSysInfo : public MenuBase {
public:
    CMenuSysInfo();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    int WidgetEvent(int group, int param, int object) override;
    // The shared message box: the text, its time-out when not 0, the button types with their icon,
    // then a redraw.
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    // The default painter; the menu's own texts are painted by the menu.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // Sets the version string, the data versions and the notice lines (objects 2..9 of group 0).
    void SetVersionInfo();
    // The camera-data line for the data kind and the year, month and count bytes.
    static std::u16string CameraDataLine(int kind, const BYTE version[3]);

    int m_nCameraKind = -1;
};
