#pragma once
// Windows, messages and timers with the device's names, constants and semantics.
//
// Windows belong to the thread that created them; each thread has one message queue.
// PostMessage is FIFO per target thread, callable from any thread, harmless on a null or destroyed
// window. SendMessage on the window's own thread is a direct, re-entrant call; from another thread
// it blocks until the owner has handled it, and a thread waiting in its own SendMessage,
// GetMessage or a nested modal loop still serves messages sent to it. Windows registered for other
// processes (see Ipc.h) are reachable by FindWindow, PostMessage, HWND_BROADCAST and
// SendMessage(WM_COPYDATA) across processes.

#include "platform/Types.h"

#include <atomic>
#include <memory>

// ---- Message numbers (device values) ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// WM_ACTIVATE wParam low word
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// Mouse key state in wParam of mouse messages
constexpr WPARAM MK_LBUTTON = 0x0001;

// PeekMessage flags
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// ShowWindow commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// GetWindow relations
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_CHILD = 5;

// SetWindowPos: the place in the z-order, and the flags the layer honours
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// GetSystemMetrics
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Window styles (recorded; the layer has no window manager decorations)
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;

constexpr int GWL_STYLE = -16;
constexpr int GWL_USERDATA = -21;
constexpr int GWLP_USERDATA = -21;

// HWND_BROADCAST reaches every registered top-level window of every process.
inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    void* hCursor;
    void* hbrBackground;
    LPCTSTR lpszMenuName;
    LPCTSTR lpszClassName;
};

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    void* hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCTSTR lpszName;
    LPCTSTR lpszClass;
    DWORD dwExStyle;
};

struct COPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    LPVOID lpData;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// ---- Classes and windows ----
ATOM RegisterClass(const WNDCLASS* wc);
// Creates a window owned by the calling thread. WM_CREATE (lParam = CREATESTRUCT*) is delivered
// inside this call; a result of -1 from WM_CREATE destroys the window and returns null.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, void* menu, HINSTANCE instance,
                    LPVOID param);
// Delivers WM_DESTROY, then WM_NCDESTROY (the final hook), then frees the handle; posted messages
// still queued for it are dropped.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable); // returns TRUE when the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL GetClientRect(HWND hwnd, RECT* rc);
BOOL GetWindowRect(HWND hwnd, RECT* rc);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
int GetWindowText(HWND hwnd, LPTSTR buffer, int cap);
HWND GetParent(HWND hwnd);
// Child windows in z-order: GW_CHILD gives the topmost child of hwnd, GW_HWNDNEXT the sibling just
// below hwnd; null at the end. A new window enters on top of its siblings.
HWND GetWindow(HWND hwnd, UINT relation);
// Only HWND_TOP is offered as a place (other insert-after values keep the place); SWP_NOMOVE and
// SWP_NOSIZE keep the rectangle, SWP_SHOWWINDOW / SWP_HIDEWINDOW show or hide.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The place the last SetWindowPos that changed the z-order put the window at (HWND_TOP or
// HWND_BOTTOM); HWND_TOP when none did. For tests and the display's stacking.
HWND GetLastZOrderRequest(HWND hwnd);
// The pointer capture of the process: the window that gets the pointer while the button is held.
// The layer delivers pointer messages to the window the back-end names; the capture is kept so
// that code asking who holds it gets the device's answers. SetCapture returns the previous holder.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// Class and/or title, null meaning "any"; searches this process and then every other process that
// registered windows (see Ipc.h).
HWND FindWindow(LPCTSTR className, LPCTSTR title);
// Whether other processes can reach the window: a top-level window with a class is registered
// when it is created, unless the runtime folder was refused or its socket could not be made (the
// reason is logged). A program that exists to be reached checks this.
BOOL IsWindowRegisteredForOtherProcesses(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
int GetSystemMetrics(int index); // 800x480 unless changed by SetScreenSize
void SetScreenSize(int width, int height);

// ---- Messages ----
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// SendMessageTimeout's flags. SMTO_NORMAL: a message not answered in time is withdrawn when its
// window has not taken it yet. SMTO_DELIVERLATE (this layer's own, for messages whose answer
// nobody needs: replies, pushed records, log lines), for a window of another process: a message not
// answered in time is delivered all the same; its answer is awaited apart and what is sent to that
// window with this flag meanwhile waits behind it (FALSE at once), going out in order as the
// answers come. A window that leaves one unanswered for a second (or the time-out, when longer) is
// stalled: what waited is dropped, and every message to it fails at once until it answers.
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_DELIVERLATE = 0x0100;
// SendMessage with a time-out (milliseconds); returns FALSE when it ran out.
LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags,
                           UINT timeoutMs, DWORD_PTR* result);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Returns 0 on WM_QUIT, -1 on error, non-zero otherwise.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// For the message the calling thread handles now, when another thread or program sent it and
// waits for its answer (the innermost window procedure call; null for a posted or a direct call):
// a flag that turns true once that sender stops waiting (its time-out ran out, it went away). The
// window is then posted WM_NULL, so that a loop inside the handler wakes to look at the flag.
std::shared_ptr<const std::atomic<bool>> WatchSenderOfCurrentMessage();
// The time of the message the calling thread handles now: the one DispatchMessage is handing to a
// window procedure (the innermost), or the one a loop inside that procedure took from the queue
// since (GetMessage, PeekMessage with PM_REMOVE): the tick count when it was posted, so a handler
// that ran late still knows when its input was made. Outside every dispatch (a window procedure
// called directly), the tick count now.
DWORD GetMessageTime();
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// Same name, same number (0xC000..0xFFFF) in every process.
UINT RegisterWindowMessage(LPCTSTR name);

// ---- Timers ----
// Callable from any thread for a window of any thread. Re-setting an id replaces its period.
// WM_TIMER is generated when due (lowest priority, like WM_PAINT) and never queued twice.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- Painting ----
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rc);
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
BOOL UpdateWindow(HWND hwnd); // paints synchronously when something is invalid
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// The drawing layer provides the window device contexts: it installs these hooks so that
// BeginPaint/EndPaint (and GetDC/ReleaseDC) can hand out a DC onto the window's surface. Until it
// does, the DC is null.
using WindowDcGetter = HDC (*)(HWND);
using WindowDcReleaser = void (*)(HWND, HDC);
void SetWindowDcProvider(WindowDcGetter get, WindowDcReleaser release);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// ---- Posts from other processes ----
// A post that arrives from another process is first refused when its message carries a pointer
// (WM_COPYDATA, WM_TIMER, ...), then handed to this filter, if one is set: false refuses it too,
// with a line on standard error. A program sets it for its own messages whose lParam is an address.
using ForeignPostFilter = bool (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void SetForeignPostFilter(ForeignPostFilter filter);
// The handle of another program's window that sent a WM_COPYDATA (its wParam) lasts only while
// that sender is among the most recent ones, unless the program holds it: a held handle lasts until
// it is let go of as often as it was held, or until a message to it finds its window gone (the
// handle is then stale, logged). For a window registered to receive records. FALSE for a handle
// that names no such sender (a window of this process, one found by FindWindow, a stale one).
BOOL HoldSenderWindow(HWND hwnd, BOOL hold);

// ---- Injection (display back-ends and tests) ----
namespace WindowInput {
// Posts a mouse message (WM_LBUTTONDOWN/WM_MOUSEMOVE/WM_LBUTTONUP) to the window with the point
// packed as the device does (x in the low word, y in the high word of lParam).
void Mouse(HWND hwnd, UINT msg, int x, int y);
// The same, made ageMs before now: a back-end that reads its input late stamps each message with
// the time it was made (GetMessageTime), not with the time it was read.
void Mouse(HWND hwnd, UINT msg, int x, int y, DWORD ageMs);
void Key(HWND hwnd, UINT msg, WPARAM key, LPARAM flags = 0);
// A key message made ageMs before now, as Mouse.
void Key(HWND hwnd, UINT msg, WPARAM key, LPARAM flags, DWORD ageMs);
void Activate(HWND hwnd, WORD state);
void DeviceChange(HWND hwnd, WPARAM event, LPARAM data);
} // namespace WindowInput

// ---- Tests ----
namespace WindowTesting {
// Runs the calling thread's queue until nothing is left to do now: no posted message, no due
// timer, no pending paint. Returns the number of messages handled. With the virtual clock it
// never waits for time to pass.
int PumpUntilIdle();
} // namespace WindowTesting
