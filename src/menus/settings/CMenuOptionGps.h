#pragma once
// CMenuOptionGps: the GPS status (menu 43, scene "MENU_OPTION_GPS"): the date, time, altitude,
// speed, precision and satellite counts of the last fix, a sky plot of the satellites in view
// (group 1, 32 icons) and the GPS log's start and stop button. It keeps no settings.

#include "menus/base/MenuBase.h"
#include "modules/GpsTypes.h"

class CMenuOptionGps : public MenuBase {
public:
    static constexpr int kSkyCentreX = 536;
    static constexpr int kSkyCentreY = 285;
    static constexpr int kSkyRadius = 136;
    static constexpr int kIconHalf = 11;
    static constexpr int kMaxLogFiles = 100;

    CMenuOptionGps();
    void Enter(LPARAM param) override;
    void Leave() override;
    void OnGpsUpdate(const void* fix) override;
    int WidgetEvent(int group, int param, int object) override;
    // The default painter; the menu's own texts are painted by the menu.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // The top-left corner of a satellite's icon: r = (1 - elevation / 90) * 136 around the centre,
    // north up; each product truncated before the icon's half size is taken off.
    static POINT SkyPlotPosition(int elevation, int azimuth);
    // The GPS log files ("*.txt", folders not counted) in the MyLog folder of the user data.
    static int CountGpsLogFiles(const char16_t* userDataFolder);
    // 1 when logging may start with that many files present.
    static bool MayStartLog(int files) { return files <= kMaxLogFiles; }

    // Shows the fix with the satellites given (count clamped to 32).
    void ShowFix(const GpsFix& fix, const GpsSatellite* sats, const SYSTEMTIME& local);

    BYTE m_bActive = 0;
    WORD m_nInView = 0;
    WORD m_nUsed = 0;
    GpsSatellite m_Sats[kGpsSatellites] = {};

private:
    void SetLogButtonText();
};
