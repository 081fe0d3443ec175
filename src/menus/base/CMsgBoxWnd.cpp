#include "menus/base/CMsgBoxWnd.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/TextUtil.h"
#include "modules/IGraphics.h"
#include "mug/IMugOwner.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTextFit.h"
#include "platform/Sync.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <deque>
#include <string>

namespace {

constexpr const char16_t* kMsgBoxClass = u"PeLuMsgBox";
constexpr const char16_t* kMsgBoxScene = u"MENU_COMMON_CONTROL";
constexpr int kMsgBoxGroup = CMsgBoxWnd::kGroup;
// The window the box never hides while it is open.
constexpr const char16_t* kKeptSibling = u"WYB_Ras";
constexpr UINT kMouseFirst = WM_MOUSEMOVE;
constexpr UINT kMouseLast = WM_LBUTTONDBLCLK;
// The head unit's back key (Escape in the window): the box takes it as its cancelling button.
constexpr int kBackKey = -3;

std::deque<int>& Script()
{
    static std::deque<int> answers;
    return answers;
}

bool& ScriptDispatchesFirst()
{
    static bool on = false;
    return on;
}

LRESULT MsgBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void PlayCue(DWORD cue)
{
    if (g_pFrame)
        g_pFrame->PlaySoundCueDirect(cue);
}

// The button frame of a type: each type has a normal and a pressed frame in the strip.
BYTE ButtonFrame(int type)
{
    return static_cast<BYTE>(type >= 1 ? (type - 1) * 2 : 0);
}

void SetButton(int object, int type)
{
    g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, object, TRUE);
    g_MugStage.SetObjectValues(kMsgBoxScene, kMsgBoxGroup, object, static_cast<WORD>(type),
                               g_MugStage.GetObjectValue(kMsgBoxScene, kMsgBoxGroup, object, 1));
    g_MugStage.SetObjectImageIndex(kMsgBoxScene, kMsgBoxGroup, object, ButtonFrame(type));
}

// Hides the first visible child of the box's parent whose title is not kKeptSibling; returns it.
HWND HideFirstVisibleSibling(HWND box)
{
    for (HWND h = GetWindow(GetParent(box), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h))
            continue;
        char16_t title[32] = {};
        GetWindowText(h, title, 32);
        if (u16cmp(title, kKeptSibling) == 0)
            continue;
        ShowWindow(h, SW_HIDE);
        return h;
    }
    return nullptr;
}

} // namespace

bool LoadOverlayScene()
{
    return g_MugStage.FindLoadedScene(kMsgBoxScene) ||
           (g_MugStage.FindScene(kMsgBoxScene) && g_MugStage.SetOverlayScene(kMsgBoxScene));
}

bool ShowOverlayScene()
{
    if (!g_MugStage.FindScene(kMsgBoxScene) || !g_MugStage.SetOverlayScene(kMsgBoxScene))
        return false;
    g_MugStage.SetSceneVisible(kMsgBoxScene, TRUE);
    return true;
}

CMsgBoxWnd::~CMsgBoxWnd()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
}

BOOL CMsgBoxWnd::Create(HWND parent, UINT)
{
    static const ATOM atom = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = MsgBoxProc;
        wc.lpszClassName = kMsgBoxClass;
        return RegisterClass(&wc);
    }();
    (void)atom;
    m_hWnd =
        CreateWindowEx(0, kMsgBoxClass, u"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, nullptr, this);
    return m_hWnd != nullptr;
}

CMsgBoxWnd* MsgBoxCreate(HWND parent, UINT id)
{
    auto* box = new CMsgBoxWnd();
    if (!box->Create(parent, id)) {
        delete box;
        return nullptr;
    }
    return box;
}

// A box destroyed by a message its own modal loop dispatched (the program ending while a question
// is open) is freed by that loop once it has ended, never under it.
void MsgBoxDestroy(CMsgBoxWnd* box)
{
    if (box && box->m_bBusy) {
        box->m_bDestroyPending = 1;
        return;
    }
    delete box;
}

const char16_t* MsgBoxIconFor(int first, int second)
{
    const bool question = (first == MSGBOX_BTN_YES && second == MSGBOX_BTN_NO) || second == 4;
    return question ? u"icon_message_popup_question" : u"icon_message_popup_warning";
}

void MsgBoxScriptAnswers(const int* answers, int count)
{
    Script().assign(answers, answers + (answers && count > 0 ? count : 0));
    if (Script().empty())
        ScriptDispatchesFirst() = false;
}

void MsgBoxScriptDispatchFirst(bool on)
{
    ScriptDispatchesFirst() = on;
}

// Another program asked for the car position: the open box ends at once, as timed out.
void MsgBoxCloseNow(CMsgBoxWnd* box)
{
    if (box && box->m_bBusy)
        SetTimer(box->m_hWnd, CMsgBoxWnd::kTimerId, 1, nullptr);
}

namespace {

void SetButtons(int first, int second)
{
    if (second != 0) {
        g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kSingleButton, FALSE);
        SetButton(CMsgBoxWnd::kLeftButton, first);
        SetButton(CMsgBoxWnd::kRightButton, second);
    } else {
        SetButton(CMsgBoxWnd::kSingleButton, first);
        g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kLeftButton, FALSE);
        g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kRightButton, FALSE);
    }
    const char16_t* icon = MsgBoxIconFor(first, second);
    g_MugStage.SetObjectResBitmap(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kIcon, icon);
}

// The time-out of a box: the caller's, else five seconds for a lone acknowledgement (the warning
// icon), else none.
DWORD TimeoutOf(int first, int second, DWORD timeoutMs)
{
    if (timeoutMs != 0)
        return timeoutMs;
    const bool question = u16cmp(MsgBoxIconFor(first, second), u"icon_message_popup_question") == 0;
    return !question && first == MSGBOX_BTN_CONFIRM ? CMsgBoxWnd::kAutoCloseMs : 0;
}

// The text goes through a bounded buffer of the box's size: a longer text is cut, never written
// past the buffer. Only a box that has been taken is written.
void SetText(CMsgBoxWnd* box, const char16_t* text, const char16_t* title)
{
    char16_t converted[CMsgBoxWnd::kTextUnits] = {};
    JamoToCompat(text ? text : u"", converted, CMsgBoxWnd::kTextUnits);
    box->m_strText = converted;
    box->m_strTitle = title ? title : u"";
    LoadOverlayScene();
    g_MugStage.SetObjectText(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kText, converted);
}

// The text as one log line: its line breaks written as "\n".
std::u16string LogText(const char16_t* text)
{
    std::u16string line;
    for (const char16_t* c = text ? text : u""; *c; ++c) {
        if (*c == u'\n')
            line += u"\\n";
        else if (*c != u'\r')
            line += *c;
    }
    return line;
}

// Every box shown is one log line.
void LogShownText(const std::u16string& text)
{
    DebugLog(u"{MsgBox} %s\n", LogText(text.c_str()).c_str());
}

} // namespace

int MsgBoxDoModal(CMsgBoxWnd* box, const char16_t* text, const char16_t* title, int first, int second,
                  DWORD timeoutMs)
{
    if (!box)
        return MSGBOX_TIMEOUT;
    // The box is taken before anything of it is written: a box asked for while one is up changes
    // nothing of the one the driver reads and answers.
    if (box->m_bBusy) {
        DebugLog(u"MsgBox: not shown, another box is up: %s\n", LogText(text).c_str());
        return MSGBOX_NOT_ASKED;
    }
    // A box raised by another program's request is for that program: once it stopped waiting for
    // the answer, nobody would hear what the driver chose.
    const std::shared_ptr<const std::atomic<bool>> senderGone = WatchSenderOfCurrentMessage();
    if (senderGone && senderGone->load()) {
        DebugLog(u"MsgBox: not shown, its program stopped waiting: %s\n", LogText(text).c_str());
        return MSGBOX_NOT_ASKED;
    }
    // The box's loop dispatches whatever comes while it waits: a lock held here stays held until
    // the driver answers, and a message it dispatches may wait for a thread waiting for that lock.
    CheckNoLockHeldForLoop("the message box");
    SetText(box, text, title);
    if (!IsWindow(box->m_hWnd))
        return MSGBOX_TIMEOUT;
    if (!Script().empty()) {
        const int answer = Script().front();
        Script().pop_front();
        if (ScriptDispatchesFirst()) {
            box->m_bBusy = 1;
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            box->m_bBusy = 0;
        }
        return answer;
    }
    // Without the box's group on the stage (basic6.mug not loaded) nothing could be shown or
    // answered: the box counts as timed out at once.
    if (!ShowOverlayScene() || !g_MugStage.GetGroup(kMsgBoxScene, kMsgBoxGroup)) {
        DebugLog(u"MsgBox: no stage group, \"%s\" not shown\n", box->m_strText.c_str());
        return MSGBOX_TIMEOUT;
    }
    box->m_bBusy = 1;
    PostBroadcast(BM_NOTIFY_MSGBOX_SHOW, 0);
    HWND parent = GetParent(box->m_hWnd);

    const bool overMenu = PopupOverFullScreenMenu();
    if (overMenu)
        SetMarkedObjectVisible(FALSE);
    g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kBackdrop, overMenu ? TRUE : FALSE);
    g_MugStage.SetGroupVisible(kMsgBoxScene, kMsgBoxGroup, TRUE);
    g_MugStage.SetGroupExclusive(kMsgBoxScene, kMsgBoxGroup, TRUE);
    SetButtons(first, second);
    if (const DWORD ms = TimeoutOf(first, second, timeoutMs))
        SetTimer(box->m_hWnd, CMsgBoxWnd::kTimerId, ms, nullptr);
    g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kIcon, TRUE);
    PlayCue(223);

    HWND hidden = HideFirstVisibleSibling(box->m_hWnd);

    ShowWindow(box->m_hWnd, SW_SHOW);
    UpdateWindow(box->m_hWnd);
    InvalidateRect(parent, nullptr, FALSE);
    LogShownText(box->m_strText);
    MSG msg;
    while (PeekMessage(&msg, box->m_hWnd, kMouseFirst, kMouseLast, PM_REMOVE)) {
    }

    int result = MSGBOX_TIMEOUT;
    for (;;) {
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: the outer loop must see the quit as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            result = MSGBOX_TIMEOUT;
            break;
        }
        if (got == -1) {
            result = MSGBOX_TIMEOUT;
            break;
        }
        const int x = static_cast<short>(LOWORD(msg.lParam));
        const int y = static_cast<short>(HIWORD(msg.lParam));
        if (msg.message == WM_LBUTTONDOWN) {
            if (g_MugStage.OnLButtonDown(x, y) != -1)
                InvalidateRect(parent, nullptr, FALSE);
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            const int released = g_MugStage.OnLButtonUp(x, y);
            InvalidateRect(parent, nullptr, FALSE);
            if (released == CMsgBoxWnd::kSingleButton || released == CMsgBoxWnd::kLeftButton ||
                released == CMsgBoxWnd::kRightButton) {
                result = g_MugStage.GetObjectValue(kMsgBoxScene, kMsgBoxGroup, released, 0);
                break;
            }
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == box->m_hWnd && msg.wParam == CMsgBoxWnd::kTimerId) {
            // A time-out is never an answer, whatever was touched before it.
            result = MSGBOX_TIMEOUT;
            break;
        }
        if (msg.message == WM_CLOSE ||
            (msg.message == WM_USER_COMMAND && LOWORD(msg.wParam) == CMD_EXIT_PROGRAM)) {
            // The program is asked to end (its window closed, SIGTERM, another program's exit
            // command): the box ends unanswered, and the request goes back to the loop outside it,
            // so that the main window is never destroyed under the handler that opened the box.
            PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            result = MSGBOX_TIMEOUT;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // Pointer input goes to the box only: a finger moving over it never drags the map.
            g_MugStage.OnMouseMove(x, y);
            continue;
        }
        if (msg.message == WM_KEYDOWN && static_cast<int>(static_cast<LONG_PTR>(msg.wParam)) == kBackKey &&
            (msg.lParam & 1) == 0) {
            // The back key answers as the cancelling button: the right one (아니오, 취소) of two, the
            // only one (확인) of one. A key held down and repeating answers nothing more.
            const int cancel = second != 0 ? CMsgBoxWnd::kRightButton : CMsgBoxWnd::kSingleButton;
            result = g_MugStage.GetObjectValue(kMsgBoxScene, kMsgBoxGroup, cancel, 0);
            break;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_LBUTTONDBLCLK)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (box->m_bDestroyPending) {
            result = MSGBOX_TIMEOUT;
            break;
        }
        if (senderGone && senderGone->load()) {
            // Its program gave up (and was told nothing was done): the box closes as refused.
            DebugLog(u"MsgBox: closed, its program stopped waiting: %s\n", LogText(box->m_strText.c_str()).c_str());
            result = MSGBOX_NOT_ASKED;
            break;
        }
    }

    if (box->m_bDestroyPending) {
        // The program ended under the box: nothing of the screen is left to restore.
        delete box;
        return result;
    }
    KillTimer(box->m_hWnd, CMsgBoxWnd::kTimerId);
    ShowWindow(box->m_hWnd, SW_HIDE);
    if (hidden)
        ShowWindow(hidden, SW_SHOW);
    g_MugStage.SetGroupVisible(kMsgBoxScene, kMsgBoxGroup, FALSE);
    g_MugStage.SetGroupExclusive(kMsgBoxScene, kMsgBoxGroup, FALSE);
    g_MugStage.SetObjectVisible(kMsgBoxScene, kMsgBoxGroup, CMsgBoxWnd::kIcon, FALSE);
    if (overMenu)
        SetMarkedObjectVisible(TRUE);
    InvalidateRect(parent, nullptr, FALSE);
    PlayCue(222);
    PostBroadcast(BM_NOTIFY_MSGBOX_CLOSE, 0);
    box->m_bBusy = 0;
    return result;
}

BOOL MsgBoxIsVisible(CMsgBoxWnd* box)
{
    return box && IsWindowVisible(box->m_hWnd);
}

namespace {

// The deletion question: "[name]을(를) 삭제하시겠습니까?". Its tail is kept whole when the name
// must be shortened.
constexpr char16_t kDeleteTail[] = u"]을(를) 삭제하시겠습니까?";
constexpr std::size_t kDeleteTailUnits = sizeof(kDeleteTail) / sizeof(char16_t) - 1;
static_assert(kDeleteTailUnits == 15);

} // namespace

std::u16string MsgBoxFitText(const std::u16string& text, int boxWidth, const std::function<int(const std::u16string&)>& width)
{
    if (text.empty())
        return text;
    const bool deletion = text.size() >= kDeleteTailUnits &&
                          text.compare(text.size() - kDeleteTailUnits, kDeleteTailUnits, kDeleteTail) == 0;
    const int margin = deletion ? 11 : 0;
    const std::u16string tail = deletion ? std::u16string(kDeleteTail) : std::u16string();
    const int t = width(text);
    const int w = boxWidth;
    if (t <= w || t <= 2 * w - margin || t <= 3 * w - 2 * margin)
        return text;
    // Shorten the front part step by step; stop when nothing is left of it, so that a tail that
    // never fits cannot keep the loop going.
    std::u16string front = deletion ? text.substr(0, text.size() - kDeleteTailUnits) : text;
    const std::size_t step = static_cast<std::size_t>(margin + 4);
    std::u16string result;
    for (;;) {
        front.erase(front.size() > step ? front.size() - step : 0);
        result = front + u".." + tail;
        if (width(result) <= 3 * w - 2 * margin || front.empty())
            return result;
    }
}

void MsgBoxDrawText(const char16_t* text, int left, int top, int right, int bottom)
{
    IGraphics* g = g_pMugDraw;
    if (!g || !text || !*text)
        return;
    g->SetFont(1);
    g->SetFontSize(24);
    g->SetTextColor(0xEEEEEE);
    // Plain letters: the outline and ground colours another text left set would draw each letter
    // again around itself (the text looked doubled and blurred).
    g->SetTextOutlineColor(0xEEEEEE);
    g->SetTextBackColor(0);
    const std::u16string fitted =
        MsgBoxFitText(text, right - left, [g](const std::u16string& s) { return g->GetTextWidth(s.c_str()); });
    textfit::DrawInBox(g, fitted.c_str(), RECT{left, top, right, bottom}, 273, 24, textfit::ShrinkFloor(24), 1);
}

bool PopupOverFullScreenMenu()
{
    IMugOwner* owner = g_MugStage.GetOwner();
    return owner && owner->GetScreenState() == 1;
}

void SetMarkedObjectVisible(BOOL on)
{
    if (MugObject* marked = g_MugStage.GetFocusObject())
        marked->SetVisible(on);
}
