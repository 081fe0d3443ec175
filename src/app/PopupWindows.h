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

// Takes the box and shows text (initial-consonant jamo shown as compatibility jamo; at most 259
// units, a longer text is cut; the title is not shown) with one button (second 0) or two (types:
// 1 affirmative, 2 negative, 3 acknowledgement, 4 the further type), then runs the box's own
// message loop on the UI thread until a button is released: the type of that button. timeoutMs
// closes the box by itself after that many milliseconds (0: a lone acknowledgement closes after
// 5000 ms, any other box waits). -1 (MSGBOX_TIMEOUT) when it closed by itself or the program is
// quitting. MSGBOX_NOT_ASKED when nobody answered and nothing may be done for it: another box was
// already up (nothing of that box changes: text, title, buttons, icon, timer; logged), or the
// other program whose request raised the box stopped waiting for its answer (the box closed,
// logged). While it runs the pointer goes to the stage only, keys are dropped and everything else
// is dispatched as usual.
int MsgBoxDoModal(CMsgBoxWnd* box, const char16_t* text, const char16_t* title, int buttonType,
                  int secondButtonType, DWORD timeoutMs = 0);
// The open box closes at once as timed out (another program asked for the car position); nothing
// happens when no box is open.
void MsgBoxCloseNow(CMsgBoxWnd* box);
BOOL MsgBoxIsVisible(CMsgBoxWnd* box);
// The icon of a box with these button types: "icon_message_popup_question" for (1, 2) or a
// second type 4, else "icon_message_popup_warning".
const char16_t* MsgBoxIconFor(int first, int second);
// Tests: while answers are queued, each MsgBoxDoModal that takes the box takes the next one at
// once instead of showing the box (the text is still set). An empty list ends the scripting.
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
