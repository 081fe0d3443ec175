#pragma once
// The shared message box and wait popup as the main window uses them. Both are child windows of
// the main window made by the start-up command; their classes (CMsgBoxWnd, CWaitPopupWnd) belong
// to the menu framework, which defines these operations.

#include "platform/Types.h"

class CMsgBoxWnd;
class CWaitPopupWnd;

// Makes the object and its child window (id 1248 for the box, 1250 for the popup); null when the
// window cannot be created (nothing is left behind).
CMsgBoxWnd* MsgBoxCreate(HWND parent, UINT id);
CWaitPopupWnd* WaitPopupCreate(HWND parent, UINT id);
// Destroys the window and deletes the object; null is accepted.
void MsgBoxDestroy(CMsgBoxWnd* box);
void WaitPopupDestroy(CWaitPopupWnd* popup);

// The text and title (null: none) of the next question or notice.
void MsgBoxSetText(CMsgBoxWnd* box, const char16_t* text, const char16_t* title);
// The next box closes by itself after that many milliseconds (answer -1).
void MsgBoxSetTimeout(CMsgBoxWnd* box, DWORD milliseconds);
// Shows the box and runs its own message loop until a button or the time-out ends it: the type of
// the button pressed (1 yes, 2 no, 4 the alternative second button), -1 when it timed out or
// another box is already showing. (1, 2) is the yes/no question; (3, 0) one confirming button that
// closes by itself after 5000 ms.
int MsgBoxDoModal(CMsgBoxWnd* box, int buttonType, int secondButtonType);
BOOL MsgBoxIsVisible(CMsgBoxWnd* box);

// Shows the popup with the text of a wait-popup kind (1..9); detail adds the traffic-time line.
void WaitPopupShow(CWaitPopupWnd* popup, int kind, int detail);
// Hides the popup and repaints what lies under it.
void WaitPopupHide(CWaitPopupWnd* popup);
BOOL WaitPopupIsVisible(CWaitPopupWnd* popup);
