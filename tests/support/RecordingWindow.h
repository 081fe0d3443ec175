#pragma once
// Windows for tests of the window layer: each records the messages it receives (with the thread
// that handled them) and may answer through a hook. Pair it with IsolatedRuntime so that the
// windows registered for other processes never meet other programs' windows.

#include "platform/Window.h"
#include "support/IsolatedRuntime.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD threadId;
};

class RecordingWindow {
public:
    using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static constexpr const char16_t* kClass = u"RecordingWindow";

    // Creates the window on the calling thread.
    explicit RecordingWindow(DWORD style = WS_VISIBLE, HWND parent = nullptr,
                             const char16_t* title = u"test", Hook hook = nullptr)
        : m_hook(std::move(hook))
    {
        RegisterOnce();
        hwnd = CreateWindowEx(0, kClass, title, style, 0, 0, 800, 480, parent, nullptr, nullptr, this);
    }
    ~RecordingWindow()
    {
        // A hook set in a test's body may hold that body's locals, gone by the time a fixture's
        // window is destroyed: the messages of its end are only recorded.
        SetHook({});
        if (IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
            DestroyWindow(hwnd);
    }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    void SetHook(Hook hook)
    {
        std::lock_guard lock(m_mutex);
        m_hook = std::move(hook);
    }
    std::vector<Received> Log() const
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (auto& r : Log())
            out.push_back(r.message);
        return out;
    }
    // Messages with this number, in order.
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> out;
        for (auto& r : Log())
            if (r.message == message)
                out.push_back(r);
        return out;
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_log.clear();
    }

    HWND hwnd = nullptr;

private:
    static void RegisterOnce()
    {
        static bool done = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &Proc;
            wc.lpszClassName = kClass;
            RegisterClass(&wc);
            return true;
        }();
        (void)done;
    }

    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        RecordingWindow* self;
        if (msg == WM_CREATE) {
            self = static_cast<RecordingWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
            SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        }
        if (!self)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        Hook hook;
        {
            std::lock_guard lock(self->m_mutex);
            self->m_log.push_back(Received{msg, wParam, lParam, GetCurrentThreadId()});
            hook = self->m_hook;
        }
        if (hook)
            if (auto r = hook(hwnd, msg, wParam, lParam))
                return *r;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

    mutable std::mutex m_mutex;
    std::vector<Received> m_log;
    Hook m_hook;
};
