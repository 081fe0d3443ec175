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

// The text of the next question or notice (initial-consonant jamo shown as compatibility jamo; at
// most 259 units, a longer text is cut). The title is not shown.
void MsgBoxSetText(CMsgBoxWnd* box, const char16_t* text, const char16_t* title);
// Starts the box's timer 10: the next box closes by itself after that many milliseconds (answer
// -1). A time-out set here replaces the automatic one of a lone acknowledgement.
void MsgBoxSetTimeout(CMsgBoxWnd* box, DWORD milliseconds);
// Shows one button (second 0) or two with their types (frame (type - 1) x 2, type as user value
// 0) and the question or warning icon.
void MsgBoxSetButtons(CMsgBoxWnd* box, int first, int second);
// Shows the box and runs its own message loop on the UI thread until a button is released: the
// type of that button (1 affirmative, 2 negative, 3 acknowledgement, 4 the further type), -1 when
// it timed out, another box is already open or the program is quitting. (1, 2) is the yes/no
// question; (3, 0) one acknowledgement that closes by itself after 5000 ms. While it runs the
// pointer goes to the stage only, keys are dropped and everything else is dispatched as usual.
int MsgBoxDoModal(CMsgBoxWnd* box, int buttonType, int secondButtonType);
BOOL MsgBoxIsVisible(CMsgBoxWnd* box);
// The icon of a box with these button types: "icon_message_popup_question" for (1, 2) or a
// second type 4, else "icon_message_popup_warning".
const char16_t* MsgBoxIconFor(int first, int second);
// Tests: while answers are queued, each MsgBoxDoModal takes the next one at once instead of
// showing the box (the text is still set). An empty list ends the scripting.
void MsgBoxScriptAnswers(const int* answers, int count);
// Tests: with on, a scripted answer first dispatches every message already queued for the thread,
// as the box's own loop does while it is up (a message queued before the answer leaves a menu
// under the box). Off again when the scripting ends.
void MsgBoxScriptDispatchFirst(bool on);
// Paints the box's text in that rectangle (called by the stage's owner drawing for object 5 of
// group 4); a text too long for three lines is shortened with "..".
void MsgBoxDrawText(const char16_t* text, int left, int top, int right, int bottom);

// Brings the popup to the top and shows it (group 5 of "MENU_COMMON_CONTROL").
void WaitPopupShow(CWaitPopupWnd* popup);
// Hides the popup and repaints what lies under it.
void WaitPopupHide(CWaitPopupWnd* popup);
void WaitPopupSetText(CWaitPopupWnd* popup, const char16_t* text);
// The shown text carries a departure-time line (wait kind 6).
void WaitPopupSetDepartureFlag(CWaitPopupWnd* popup, int on);
BOOL WaitPopupIsVisible(CWaitPopupWnd* popup);
