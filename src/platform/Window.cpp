// Window classes, creation and destruction, and the window's own state.
#include "platform/Window.h"

#include "platform/Text.h"
#include "platform/WindowInternal.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct ClassRegistry {
    std::mutex mutex;
    std::map<std::u16string, WNDPROC> procs;
};

ClassRegistry& Classes()
{
    static auto* registry = new ClassRegistry;
    return *registry;
}

std::atomic<int> g_screenWidth{800};
std::atomic<int> g_screenHeight{480};
std::atomic<HWND> g_foreground{nullptr};
std::atomic<HWND> g_capture{nullptr};
// Z-order places: new and raised windows count up from the middle, lowered ones down from it.
constexpr std::uint64_t kZOrderMiddle = std::uint64_t{1} << 40;
std::atomic<std::uint64_t> g_zorder{kZOrderMiddle};
std::atomic<std::uint64_t> g_zorderBottom{kZOrderMiddle};

std::u16string Text(LPCTSTR s)
{
    return s ? std::u16string(s) : std::u16string();
}

void InvalidateAll(win::WindowObject& w)
{
    {
        std::lock_guard lock(w.queue->mutex);
        w.invalid = true;
        w.erase = true;
        w.update = RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    }
    w.queue->Wake();
}

// Sets or clears style bits; returns the previous style.
DWORD ChangeStyle(win::WindowObject& w, DWORD set, DWORD clear)
{
    std::lock_guard lock(w.queue->mutex);
    DWORD before = w.style;
    w.style = (w.style & ~clear) | set;
    return before;
}

DWORD StyleOf(HWND hwnd)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return 0;
    std::lock_guard lock(w->queue->mutex);
    return w->style;
}

} // namespace

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || !*wc->lpszClassName)
        return 0;
    auto& c = Classes();
    std::lock_guard lock(c.mutex);
    auto [it, added] = c.procs.emplace(wc->lpszClassName, wc->lpfnWndProc);
    if (!added)
        return 0;
    return static_cast<ATOM>(0xC000 + c.procs.size());
}

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, void* menu, HINSTANCE instance,
                    LPVOID param)
{
    if (!className)
        return nullptr;
    WNDPROC proc = nullptr;
    {
        auto& c = Classes();
        std::lock_guard lock(c.mutex);
        auto it = c.procs.find(className);
        if (it == c.procs.end())
            return nullptr;
        proc = it->second;
    }
    if (parent && !IsWindow(parent))
        return nullptr;
    auto w = std::make_shared<win::WindowObject>();
    w->className = className;
    w->title = Text(title);
    w->proc = proc;
    w->parent = parent;
    w->exStyle = exStyle;
    w->style = style;
    w->rect = RECT{x, y, x + width, y + height};
    w->zorder = ++g_zorder;
    w->queue = win::MessageQueue::Current();
    w->threadId = w->queue->ThreadId();
    if (style & WS_VISIBLE) {
        w->invalid = true;
        w->erase = true;
        w->update = RECT{0, 0, width, height};
    }
    HWND hwnd = win::WindowTable::Instance().Add(w);
    w->queue->AddWindow(w);

    CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                    title, className, exStyle};
    if (proc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (w->IsTopLevel())
        win::RegisterWithOtherProcesses(*w);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    auto w = win::Lookup(hwnd);
    if (!w || w->queue != win::MessageQueue::Current())
        return FALSE; // only the owner thread destroys a window
    {
        std::lock_guard lock(w->queue->mutex);
        if (w->destroying)
            return FALSE;
        w->destroying = true;
    }
    HWND expected = hwnd;
    g_foreground.compare_exchange_strong(expected, nullptr);

    w->proc(hwnd, WM_DESTROY, 0, 0);
    for (auto& child : win::WindowTable::Instance().Windows())
        if (child->parent == hwnd)
            DestroyWindow(child->hwnd);
    w->proc(hwnd, WM_NCDESTROY, 0, 0);

    // From here on posts and sends to it fail; then other processes lose it.
    w->queue->RemoveWindow(w.get());
    win::WindowTable::Instance().Remove(hwnd);
    w->listener.reset();
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return (win::Lookup(hwnd) || win::WindowTable::Instance().GetRemote(hwnd)) ? TRUE : FALSE;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return 0;
    std::lock_guard lock(w->queue->mutex);
    LONG_PTR before = 0;
    if (index == GWL_STYLE) {
        before = static_cast<LONG_PTR>(w->style);
        w->style = static_cast<DWORD>(value);
    } else if (index == GWLP_USERDATA) {
        before = w->userData;
        w->userData = value;
    }
    return before;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return 0;
    std::lock_guard lock(w->queue->mutex);
    if (index == GWL_STYLE)
        return static_cast<LONG_PTR>(w->style);
    if (index == GWLP_USERDATA)
        return w->userData;
    return 0;
}

BOOL ShowWindow(HWND hwnd, int cmd)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    bool show = cmd != SW_HIDE;
    DWORD before = show ? ChangeStyle(*w, WS_VISIBLE, 0) : ChangeStyle(*w, 0, WS_VISIBLE);
    bool wasVisible = (before & WS_VISIBLE) != 0;
    if (wasVisible != show) {
        if (show)
            InvalidateAll(*w);
        win::SendLocal(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0, -1, nullptr, nullptr);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    return (StyleOf(hwnd) & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    DWORD before = enable ? ChangeStyle(*w, 0, WS_DISABLED) : ChangeStyle(*w, WS_DISABLED, 0);
    bool wasDisabled = (before & WS_DISABLED) != 0;
    if (wasDisabled == (enable != FALSE))
        win::SendLocal(w, WM_ENABLE, enable ? TRUE : FALSE, 0, -1, nullptr, nullptr);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return (win::Lookup(hwnd) && (StyleOf(hwnd) & WS_DISABLED) == 0) ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!win::Lookup(hwnd))
        return FALSE;
    g_foreground = hwnd;
    return TRUE;
}

HWND GetForegroundWindow()
{
    HWND h = g_foreground;
    return win::Lookup(h) ? h : nullptr;
}

BOOL GetClientRect(HWND hwnd, RECT* rc)
{
    auto w = win::Lookup(hwnd);
    if (!w || !rc)
        return FALSE;
    std::lock_guard lock(w->queue->mutex);
    *rc = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rc)
{
    auto w = win::Lookup(hwnd);
    if (!w || !rc)
        return FALSE;
    {
        std::lock_guard lock(w->queue->mutex);
        *rc = w->rect;
    }
    // A child's rectangle is kept relative to its parent; report it on the screen.
    RECT parent;
    if (w->parent && GetWindowRect(w->parent, &parent)) {
        rc->left += parent.left;
        rc->right += parent.left;
        rc->top += parent.top;
        rc->bottom += parent.top;
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    RECT before;
    {
        std::lock_guard lock(w->queue->mutex);
        before = w->rect;
        w->rect = RECT{x, y, x + width, y + height};
    }
    if (before.left != x || before.top != y)
        win::SendLocal(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), -1,
                       nullptr, nullptr);
    if (before.right - before.left != width || before.bottom - before.top != height)
        win::SendLocal(w, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)),
                       -1, nullptr, nullptr);
    if (repaint)
        InvalidateAll(*w);
    return TRUE;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int cap)
{
    auto w = win::Lookup(hwnd);
    if (!w || !buffer || cap <= 0)
        return 0;
    int n = static_cast<int>(std::min<std::size_t>(w->title.size(), static_cast<std::size_t>(cap - 1)));
    std::copy_n(w->title.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

HWND GetParent(HWND hwnd)
{
    auto w = win::Lookup(hwnd);
    return w ? w->parent : nullptr;
}

namespace {

// The live children of parent, topmost first.
std::vector<std::shared_ptr<win::WindowObject>> ChildrenInZOrder(HWND parent)
{
    std::vector<std::pair<std::uint64_t, std::shared_ptr<win::WindowObject>>> found;
    for (auto& w : win::WindowTable::Instance().Windows()) {
        if (w->parent != parent)
            continue;
        std::lock_guard lock(w->queue->mutex);
        if (!w->destroying && !w->destroyed)
            found.emplace_back(w->zorder, w);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::shared_ptr<win::WindowObject>> out;
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

} // namespace

HWND GetWindow(HWND hwnd, UINT relation)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return nullptr;
    if (relation == GW_CHILD) {
        auto children = ChildrenInZOrder(hwnd);
        return children.empty() ? nullptr : children.front()->hwnd;
    }
    if (relation == GW_HWNDNEXT && w->parent) {
        auto siblings = ChildrenInZOrder(w->parent);
        for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i]->hwnd == hwnd)
                return siblings[i + 1]->hwnd;
    }
    return nullptr;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM)) {
        std::lock_guard lock(w->queue->mutex);
        w->zorder = insertAfter == HWND_TOP ? ++g_zorder : --g_zorderBottom;
        w->zorderRequest = insertAfter;
    }
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        RECT rc;
        {
            std::lock_guard lock(w->queue->mutex);
            rc = w->rect;
        }
        const int nx = (flags & SWP_NOMOVE) ? rc.left : x;
        const int ny = (flags & SWP_NOMOVE) ? rc.top : y;
        const int nw = (flags & SWP_NOSIZE) ? rc.right - rc.left : width;
        const int nh = (flags & SWP_NOSIZE) ? rc.bottom - rc.top : height;
        MoveWindow(hwnd, nx, ny, nw, nh, FALSE);
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

HWND GetLastZOrderRequest(HWND hwnd)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return HWND_TOP;
    std::lock_guard lock(w->queue->mutex);
    return w->zorderRequest;
}

HWND SetCapture(HWND hwnd)
{
    return g_capture.exchange(IsWindow(hwnd) ? hwnd : nullptr);
}

BOOL ReleaseCapture()
{
    g_capture = nullptr;
    return TRUE;
}

HWND GetCapture()
{
    HWND h = g_capture.load();
    return IsWindow(h) ? h : nullptr;
}

HWND FindWindow(LPCTSTR className, LPCTSTR title)
{
    for (auto& w : win::WindowTable::Instance().Windows()) {
        if (!w->IsTopLevel())
            continue;
        {
            std::lock_guard lock(w->queue->mutex);
            if (w->destroying || w->destroyed)
                continue;
        }
        if ((className && !u16iequal(w->className, className)) || (title && !u16iequal(w->title, title)))
            continue;
        return w->hwnd;
    }
    return win::FindInOtherProcesses(className, title);
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    if (auto w = win::Lookup(hwnd)) {
        if (processId)
            *processId = GetCurrentProcessId();
        return w->threadId;
    }
    if (auto r = win::WindowTable::Instance().GetRemote(hwnd)) {
        if (processId)
            *processId = r->pid;
        return 0;
    }
    if (processId)
        *processId = 0;
    return 0;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return g_screenWidth;
    case SM_CYSCREEN:
        return g_screenHeight;
    default:
        return 0;
    }
}

void SetScreenSize(int width, int height)
{
    g_screenWidth = width;
    g_screenHeight = height;
}
