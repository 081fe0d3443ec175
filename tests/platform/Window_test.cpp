#include "platform/Window.h"

#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class WindowTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
};

TEST_F(WindowTest, CreateDeliversCreateInsideTheCallAndDestroyEndsWithNcDestroy)
{
    HWND seenInCreate = nullptr;
    LPVOID createParam = nullptr;
    RecordingWindow::Hook hook = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            seenInCreate = h;
            createParam = reinterpret_cast<CREATESTRUCT*>(l)->lpCreateParams;
        }
        return std::nullopt;
    };
    RecordingWindow w(WS_VISIBLE, nullptr, u"main", hook);
    ASSERT_NE(w.hwnd, nullptr);
    EXPECT_EQ(seenInCreate, w.hwnd);
    EXPECT_EQ(createParam, &w); // the helper passes itself as the create parameter
    EXPECT_EQ(w.Messages(), std::vector<UINT>{WM_CREATE});

    RecordingWindow child(WS_CHILD | WS_VISIBLE, w.hwnd, u"child");
    HWND h = w.hwnd;
    HWND c = child.hwnd;
    w.Clear();
    child.Clear();
    ASSERT_TRUE(DestroyWindow(h));
    EXPECT_EQ(w.Messages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(child.Messages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_FALSE(DestroyWindow(h));
}

TEST_F(WindowTest, CreateFailsWhenCreateAnswersMinusOneOrClassIsUnknown)
{
    RecordingWindow refused(WS_VISIBLE, nullptr, u"x",
                            [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                if (m == WM_CREATE)
                                    return -1;
                                return std::nullopt;
                            });
    EXPECT_EQ(refused.hwnd, nullptr);
    EXPECT_EQ(refused.Messages(), (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(CreateWindowEx(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr),
              nullptr);
}

TEST_F(WindowTest, StaleHandlesAreNeverMistakenForNewWindows)
{
    std::vector<HWND> dead;
    for (int i = 0; i < 600; ++i) {
        RecordingWindow w(0, nullptr, u"short-lived");
        dead.push_back(w.hwnd);
    }
    RecordingWindow alive;
    for (HWND h : dead) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_NE(h, alive.hwnd);
        EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    }
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_FALSE(IsWindow(HWND_BROADCAST));
}

TEST_F(WindowTest, OnlyTheOwnerThreadDestroys)
{
    RecordingWindow w;
    BOOL fromOther = TRUE;
    std::thread([&] { fromOther = DestroyWindow(w.hwnd); }).join();
    EXPECT_FALSE(fromOther);
    EXPECT_TRUE(IsWindow(w.hwnd));
}

TEST_F(WindowTest, EnableShowAndForeground)
{
    RecordingWindow w(0);
    EXPECT_FALSE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(ShowWindow(w.hwnd, SW_SHOW)); // was hidden
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_TRUE(ShowWindow(w.hwnd, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w.hwnd));

    // EnableWindow answers whether the window was disabled before.
    EXPECT_FALSE(EnableWindow(w.hwnd, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w.hwnd));
    EXPECT_TRUE(EnableWindow(w.hwnd, FALSE));
    EXPECT_TRUE(EnableWindow(w.hwnd, TRUE));
    EXPECT_TRUE(IsWindowEnabled(w.hwnd));
    EXPECT_FALSE(EnableWindow(w.hwnd, TRUE));
    EXPECT_EQ(w.Of(WM_ENABLE).size(), 2u); // only real changes are announced
    EXPECT_EQ(w.Of(WM_SHOWWINDOW).size(), 2u);

    EXPECT_TRUE(SetForegroundWindow(w.hwnd));
    EXPECT_EQ(GetForegroundWindow(), w.hwnd);
    DestroyWindow(w.hwnd);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowTest, GeometryTextAndLookups)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);

    RecordingWindow top(WS_VISIBLE, nullptr, u"지도 화면");
    RecordingWindow child(WS_CHILD, top.hwnd, u"child");
    MoveWindow(top.hwnd, 10, 20, 300, 200, FALSE);
    MoveWindow(child.hwnd, 5, 6, 50, 60, FALSE);
    RECT rc;
    ASSERT_TRUE(GetClientRect(child.hwnd, &rc));
    EXPECT_EQ(rc.right, 50);
    EXPECT_EQ(rc.bottom, 60);
    ASSERT_TRUE(GetWindowRect(child.hwnd, &rc));
    EXPECT_EQ(rc.left, 15);
    EXPECT_EQ(rc.top, 26);
    ASSERT_EQ(top.Of(WM_SIZE).size(), 1u);
    EXPECT_EQ(LOWORD(top.Of(WM_SIZE)[0].lParam), 300);
    EXPECT_EQ(HIWORD(top.Of(WM_SIZE)[0].lParam), 200);

    char16_t buf[4];
    EXPECT_EQ(GetWindowText(top.hwnd, buf, 4), 3); // truncated, terminated
    EXPECT_EQ(std::u16string(buf), u"지도 ");
    EXPECT_EQ(GetParent(child.hwnd), top.hwnd);

    EXPECT_EQ(FindWindow(RecordingWindow::kClass, u"지도 화면"), top.hwnd);
    EXPECT_EQ(FindWindow(nullptr, u"지도 화면"), top.hwnd);
    EXPECT_EQ(FindWindow(u"recordingwindow", u"지도 화면"), top.hwnd);
    EXPECT_EQ(FindWindow(nullptr, u"child"), nullptr); // children are not found
    EXPECT_EQ(FindWindow(nullptr, u"nothing"), nullptr);

    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(top.hwnd, &pid), GetCurrentThreadId());
    EXPECT_EQ(pid, GetCurrentProcessId());
}

TEST_F(WindowTest, WindowLongs)
{
    RecordingWindow w(WS_VISIBLE);
    // The helper keeps itself in the user data.
    EXPECT_EQ(GetWindowLongPtr(w.hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&w));
    EXPECT_EQ(GetWindowLongPtr(w.hwnd, GWL_STYLE), static_cast<LONG_PTR>(WS_VISIBLE));
    SetWindowLongPtr(w.hwnd, GWL_STYLE, WS_VISIBLE | WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(w.hwnd));
}

} // namespace

// The message box walks the main window's children from the top and brings the wait popup to the
// top: the walk must follow creation and SetWindowPos(HWND_TOP), and skip destroyed children.
TEST_F(WindowTest, ChildWalkFollowsTheZOrderAndSetWindowPosTopRaises)
{
    RecordingWindow parent(WS_VISIBLE, nullptr, u"main");
    RecordingWindow a(WS_CHILD, parent.hwnd, u"a");
    RecordingWindow b(WS_CHILD | WS_VISIBLE, parent.hwnd, u"b");
    auto walk = [&] {
        std::u16string order;
        for (HWND h = GetWindow(parent.hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char16_t title[8];
            GetWindowText(h, title, 8);
            order += title;
        }
        return order;
    };
    EXPECT_EQ(walk(), u"ba"); // the newest on top
    {
        RecordingWindow c(WS_CHILD, parent.hwnd, u"c");
        EXPECT_EQ(walk(), u"cba");
    }
    EXPECT_EQ(walk(), u"ba");

    RECT before;
    GetWindowRect(a.hwnd, &before);
    ASSERT_TRUE(SetWindowPos(a.hwnd, HWND_TOP, 5, 5, 1, 1, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW));
    EXPECT_EQ(walk(), u"ab");
    RECT after;
    GetWindowRect(a.hwnd, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_TRUE(IsWindowVisible(a.hwnd));
    EXPECT_EQ(GetWindow(b.hwnd, GW_CHILD), nullptr);
    EXPECT_EQ(GetWindow(nullptr, GW_CHILD), nullptr);
}

TEST_F(WindowTest, CaptureIsHeldUntilReleasedOrTheWindowDies)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"main");
    EXPECT_EQ(SetCapture(w.hwnd), nullptr);
    EXPECT_EQ(GetCapture(), w.hwnd);
    {
        RecordingWindow other(WS_VISIBLE, nullptr, u"other");
        EXPECT_EQ(SetCapture(other.hwnd), w.hwnd); // the previous holder
    }
    EXPECT_EQ(GetCapture(), nullptr); // the holder was destroyed
    SetCapture(w.hwnd);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}
