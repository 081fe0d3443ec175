#pragma once
// CMenuDidazAz: the photo browser (menu 33, scene "MENU_DIDAZAZ"). A grid of eight thumbnails per
// page of the photos in MyPhoto, each with a position mark and a check box; a full view scaled to
// the screen with a slide show on the main window's timer 9; a photo's place shown on the map;
// the ticked photos deleted. The photos belong to a ManDidazAz made on each entry.
//
// Scene: group 0 the grid (1-8 thumbnail slots, 9-16 position marks, 17-24 check boxes, 25
// tick-all, 26 place, 27 full view, 28 delete, 29 the title, 30-33 the title bar's back, map, main
// menu and search hub), 1 the paging of the grid, 2 the title path, 3 the full view (0 the photo,
// 1-5 previous, next, place, close, interval), 4 the interval panel (0-4: none, 5, 10, 30, 60 s).
// Events arrive as (event group, index, parameter) from the objects' user values.

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"
#include "mug/controls/CCtrlList.h"

class ManDidazAz;
struct PhotoRecord;

class CMenuDidazAz : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_DIDAZAZ";
    static constexpr int kGridGroup = 0, kPagerGroup = 1, kTitleGroup = 2, kFullGroup = 3, kPanelGroup = 4;
    static constexpr int kTickAll = 25, kFirstAction = 25, kLastAction = 28;
    static constexpr int kIntervals[5] = {0, 5, 10, 30, 60};
    static constexpr int kScreenWidth = 800, kScreenHeight = 480;

    CMenuDidazAz();
    ~CMenuDidazAz() override;

    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int kind) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    // Takes the end of a scan (0) or of the deletion of all photos (1).
    void OnScanDone(LPARAM result) override;
    void ClearList();

    void FillPage();
    int ShowFullCurrent();
    // The photo decoded into group 3 object 0. 1 shown.
    int LoadFullImage(const char16_t* path);
    void StartSlideTimer();
    void StopSlideTimer();
    static void SlideTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    void PageUp();
    void PageDown();
    void GoToPage(int index);
    // Shows the photo's place on the map (fromFullView: the full-view photo, remembered as recent).
    void ShowPlace(int index, bool fromFullView);
    void DeleteChecked();
    void TickAll();
    // Where the full view draws a photo of that size: scaled to fit the screen and centred.
    static RECT FitToScreen(int width, int height);
    // The seconds of the slide show (the settings' Misc field).
    static int SlideInterval();

    ManDidazAz* Manager() { return m_pManager; }
    const PlaceRecord& Place() const { return m_Place; }

    DWORD m_bFullView = 0;
    int m_nPhotoCount = 0;
    int m_nSelected = 0;
    int m_nFullIndex = 0;
    DWORD m_bSlideRunning = 0;
    char16_t m_szPhotoFolder[260] = {};
    char16_t m_szThumbFolder[260] = {};
    DWORD m_bPanelShown = 0;
    DWORD m_bPaused = 0;
    DWORD m_bAllTicked = 0;

private:
    void ReleasePictures();
    void ReleaseFullImage();
    void FreeManager();
    void BindList();
    void SetSlotFrames(int selectedSlot);
    void TurnPage(bool down);
    void SelectIntervalObject();
    void ChooseInterval(int index);
    void CloseFullView();
    // Grid events while a worker writes the records are ignored.
    bool RecordsBusy() const;

    PlaceRecord m_Place{};
    ManDidazAz* m_pManager = nullptr;
    CCtrlList m_List{47, 4, nullptr};
    HBITMAP m_hFullBitmap = nullptr;
};
