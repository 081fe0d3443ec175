#pragma once
// CMsgBoxWnd: the shared message box, a child window of the main window. It paints nothing: the
// stage draws group 4 of the overlay scene "MENU_COMMON_CONTROL" as part of the main window's
// painting; the window is the modal owner and the marker that tells others the box is open (it is
// visible exactly while the modal loop runs). The main window uses it through app/PopupWindows.h.

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <functional>
#include <string>

class CMsgBoxWnd {
public:
    CMsgBoxWnd() = default;
    ~CMsgBoxWnd();
    CMsgBoxWnd(const CMsgBoxWnd&) = delete;
    CMsgBoxWnd& operator=(const CMsgBoxWnd&) = delete;

    BOOL Create(HWND parent, UINT id);

    // Objects of group 4 of "MENU_COMMON_CONTROL".
    static constexpr int kGroup = 4;
    static constexpr int kBackdrop = 0;
    static constexpr int kPanel = 1;
    static constexpr int kSingleButton = 2;
    static constexpr int kLeftButton = 3;
    static constexpr int kRightButton = 4;
    static constexpr int kText = 5;
    static constexpr int kIcon = 6;
    static constexpr UINT_PTR kTimerId = 10; // TIMER_MSGBOX
    static constexpr DWORD kAutoCloseMs = 5000;
    static constexpr std::size_t kTextUnits = 260;

    HWND m_hWnd = nullptr;
    HBITMAP m_hBitmap = nullptr;
    DWORD m_bBusy = 0;          // the modal loop runs
    DWORD m_bDestroyPending = 0; // destroyed from inside its own modal loop: freed when the loop ends
    std::u16string m_strText;   // the text and title of the box last taken (the title is not shown)
    std::u16string m_strTitle;
};

// The text the box draws for a box width, given how wide a text measures: unchanged when it fits
// in three lines; otherwise its front is cut and joined by ".." to the kept tail (the whole
// "]을(를) 삭제하시겠습니까?" of a deletion question, else nothing).
std::u16string MsgBoxFitText(const std::u16string& text, int boxWidth,
                             const std::function<int(const std::u16string&)>& width);

// The box and the popup are drawn by the overlay scene "MENU_COMMON_CONTROL": it is made the
// stage's overlay and shown. false when the stage has no such scene.
bool ShowOverlayScene();
// The same scene loaded (for the texts set before the box or popup is shown).
bool LoadOverlayScene();
// A full-screen menu covers the map (screen state 1): the box and the popup then bring their own
// backdrop and hide the stage's marked object while they show.
bool PopupOverFullScreenMenu();
// Shows or hides the stage's marked (focus) object, when it has one.
void SetMarkedObjectVisible(BOOL on);
