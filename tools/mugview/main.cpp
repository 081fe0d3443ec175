// mugview: shows one scene of basic6.mug the way the navigator draws it: the stage draws every
// visible group onto the drawing engine's surface, which is copied to the window. With --png the
// screen is written to a file (no display needed); otherwise the scene is shown in the display
// window, where presses, moves and releases go to the stage, a press held for 600 ms becomes a
// long press, and presses, clicks and held objects are printed. With --trace every input message
// the window receives is printed too, after the stage has handled it, one line each:
//   down X Y | move X Y | up X Y | long press X Y taken|not taken | key down|up CODE | char U+XXXX
//   | close
// (CODE is the head unit's key code, signed). Closing the window ends the viewer through WM_CLOSE.
//
//   mugview [--mug FILE] [--scene NAME] [--groups 0,1,...] [--overlay] [--png FILE] [--engine SO]
//           [--trace]
//   mugview [--mug FILE] [--night-mug FILE] --gallery DIR
// --gallery draws every view of the file's scenes, in the day and the night palette, into DIR
// (Gallery.h); owner-drawn texts are left out there, so that the pictures show what mugc drew.
#include <dlfcn.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../ToolCommandLine.h"
#include "Gallery.h"
#include "base/mFile.h"
#include "modules/IGraphics.h"
#include "mug/IMugOwner.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

constexpr char16_t kClass[] = u"MugViewWindow";
constexpr char16_t kOverlay[] = u"MENU_COMMON_CONTROL";
// A held press: the timer ticks every 200 ms and the third tick makes it a long press, as on the
// map screen (--long-press-ticks changes the count, so that a test holding a press while it reads
// the screen on a loaded machine is not taken for a long press).
constexpr UINT_PTR kLongPressTimer = 12;
constexpr UINT kLongPressTick = 200;

struct Options {
    std::string mug = NAV_DEFAULT_MUG;
    std::string scene = "INITMUG";
    std::string png;
    std::string engine = NAV_DRAWING_ENGINE;
    std::vector<int> groups; // empty: every group
    bool overlay = false;
    bool trace = false;
    int longPressTicks = 3;
    std::string gallery;
    std::string nightMug = NAV_NIGHT_MUG;
};

class Owner : public IMugOwner {
public:
    HWND GetMugWindow() override { return hwnd; }
    int GetScreenState() override { return 2; }
    BOOL IsWaitPopupVisible() override { return 0; }
    BOOL IsMsgBoxVisible() override { return 0; }
    HWND hwnd = nullptr;
};

Owner g_owner;
bool g_trace = false;
bool g_ownerTexts = true;
POINT g_pointer{};
int g_longPressTicks = 0;
int g_longPressTickCount = 3;

const char kUsage[] = "usage: mugview [--mug FILE] [--scene NAME] [--groups 0,1,...] [--overlay] [--png FILE] "
                      "[--engine MGDIU.so] [--trace] [--long-press-ticks N]\n"
                      "       mugview [--mug FILE] [--night-mug FILE] --gallery DIR\n";

void Usage()
{
    std::fputs(kUsage, stderr);
}

bool ParseArgs(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc)
                return false;
            *out = argv[++i];
            return true;
        };
        if (a == "--mug" ? !value(&o->mug) : a == "--scene" ? !value(&o->scene) : a == "--png" ? !value(&o->png)
            : a == "--engine" ? !value(&o->engine) : a == "--gallery" ? !value(&o->gallery)
            : a == "--night-mug" ? !value(&o->nightMug) : false)
            return false;
        if (a == "--overlay") {
            o->overlay = true;
        } else if (a == "--trace") {
            o->trace = true;
        } else if (a == "--long-press-ticks") {
            std::string n;
            if (!value(&n))
                return false;
            char* end = nullptr;
            const long ticks = std::strtol(n.c_str(), &end, 10);
            if (end == n.c_str() || *end || ticks < 1 || ticks > 1000)
                return false;
            o->longPressTicks = static_cast<int>(ticks);
        } else if (a == "--groups") {
            std::string list;
            if (!value(&list))
                return false;
            for (const char* p = list.c_str(); *p;) {
                char* end = nullptr;
                const long g = std::strtol(p, &end, 10);
                if (end == p || g < 0 || g > 254)
                    return false;
                o->groups.push_back(static_cast<int>(g));
                p = *end == ',' ? end + 1 : end;
            }
        } else if (a != "--mug" && a != "--scene" && a != "--png" && a != "--engine" && a != "--gallery" &&
                   a != "--night-mug") {
            return false;
        }
    }
    return true;
}

std::string ElementText(const char16_t* scene, int group, int object)
{
    return Utf16ToUtf8(scene ? scene : u"") + " group " + std::to_string(group) + " object " + std::to_string(object);
}

void OnClick(const char16_t* scene, int group, int object, WORD v0, WORD v1, WORD v2)
{
    std::printf("click %s values %u,%u,%u\n", ElementText(scene, group, object).c_str(), v0, v1, v2);
    std::fflush(stdout);
}

void OnHeld(const char16_t* scene, int group, int object, WORD, WORD, WORD)
{
    std::printf("held %s\n", ElementText(scene, group, object).c_str());
    std::fflush(stdout);
}

void OnPress(const char16_t* scene, int group, int object, WORD, WORD, WORD)
{
    std::printf("press %s\n", ElementText(scene, group, object).c_str());
    std::fflush(stdout);
}

// The application draws the texts of the objects; the viewer centres them in white.
void OnOwnerDraw(const char16_t*, int, int, int left, int top, int right, int bottom, const char16_t* text,
                 const char16_t*, COLORREF, DWORD, int)
{
    if (!text || !g_pMugDraw || !g_ownerTexts)
        return;
    g_pMugDraw->SetFont(1);
    g_pMugDraw->SetFontSize(18);
    g_pMugDraw->SetTextColor(RGB(255, 255, 255));
    g_pMugDraw->SetTextOutlineColor(RGB(0, 0, 0));
    g_pMugDraw->DrawTextInRect(text, left, top, right, bottom, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, 0);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (g_pMugDraw) {
        g_pMugDraw->SetColor(0, 0, 0, 1);
        g_pMugDraw->FillRect(0, 0, 800, 480, 1);
        HDC memdc = CreateCompatibleDC(hdc);
        g_MugStage.Draw(hdc, memdc);
        DeleteDC(memdc);
        g_pMugDraw->StretchImage(hdc, 0, 0, 800, 480, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char* format, ...)
{
    if (!g_trace)
        return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

void OnLongPressTick(HWND hwnd)
{
    if (++g_longPressTicks < g_longPressTickCount)
        return;
    KillTimer(hwnd, kLongPressTimer);
    const int taken = g_MugStage.OnLongPress(g_pointer.x, g_pointer.y);
    Trace("long press %ld %ld %s", static_cast<long>(g_pointer.x), static_cast<long>(g_pointer.y),
          taken != -1 ? "taken" : "not taken");
}

LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN:
        g_pointer = POINT{x, y};
        g_longPressTicks = 0;
        SetTimer(hwnd, kLongPressTimer, kLongPressTick, nullptr);
        g_MugStage.OnLButtonDown(x, y);
        Trace("down %d %d", x, y);
        return 0;
    case WM_MOUSEMOVE:
        g_pointer = POINT{x, y};
        g_MugStage.OnMouseMove(x, y);
        Trace("move %d %d", x, y);
        return 0;
    case WM_LBUTTONUP:
        KillTimer(hwnd, kLongPressTimer);
        g_MugStage.OnLButtonUp(x, y);
        InvalidateRect(hwnd, nullptr, FALSE);
        Trace("up %d %d", x, y);
        return 0;
    case WM_TIMER:
        if (wParam == kLongPressTimer)
            OnLongPressTick(hwnd);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        Trace("key %s %ld", msg == WM_KEYDOWN ? "down" : "up", static_cast<long>(static_cast<LONG_PTR>(wParam)));
        return 0;
    case WM_CHAR: Trace("char U+%04X", static_cast<unsigned>(wParam & 0xFFFF)); return 0;
    case WM_CLOSE:
        Trace("close");
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void ShowGroups(const char16_t* scene, const std::vector<int>& groups)
{
    MugScene* s = g_MugStage.FindLoadedScene(scene);
    if (!s)
        return;
    if (groups.empty())
        for (int g = 0; g < s->m_nGroupCount; ++g)
            g_MugStage.SetGroupAllVisible(scene, g, 1);
    for (int g : groups)
        g_MugStage.SetGroupAllVisible(scene, g, 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered =
            AnswerHelpOrRefuse("mugview", kUsage, 2, argc, argv, 1,
                               {{"--mug", true}, {"--scene", true}, {"--groups", true}, {"--overlay", false},
                                {"--png", true}, {"--engine", true}, {"--trace", false}, {"--long-press-ticks", true},
                                {"--night-mug", true}, {"--gallery", true}}))
        return *answered;
    Options opt;
    if (!ParseArgs(argc, argv, &opt)) {
        Usage();
        return 2;
    }
    void* library = dlopen(opt.engine.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto create = library ? reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate")) : nullptr;
    auto release = library ? reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease")) : nullptr;
    IGraphics* graphics = create && release ? static_cast<IGraphics*>(create(library)) : nullptr;
    if (!graphics) {
        std::fprintf(stderr, "mugview: cannot load the drawing engine %s\n", opt.engine.c_str());
        return 1;
    }
    // Device paths are absolute; a relative host path is taken from the current folder.
    std::error_code ec;
    const std::string mugPath = std::filesystem::absolute(opt.mug, ec).string();
    mFile* file = mFile::Open(Utf8ToUtf16(mugPath).c_str(), MFILE_READONLY);
    if (!file) {
        std::fprintf(stderr, "mugview: cannot open %s\n", opt.mug.c_str());
        release(graphics);
        return 1;
    }

    std::unique_ptr<Display> display =
        opt.png.empty() && opt.gallery.empty() ? Display::Create() : Display::CreateHeadless();
    WNDCLASS wc{};
    wc.lpfnWndProc = WndProc;
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(0, kClass, u"mugview", WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr, nullptr, nullptr);
    display->SetMainWindow(hwnd);
    g_owner.hwnd = hwnd;

    MugStage::SetDrawInterface(graphics);
    g_MugStage.SetOwner(&g_owner);
    g_MugStage.m_pfnClick = OnClick;
    g_MugStage.m_pfnPress = OnPress;
    g_MugStage.m_pfnObjectEvent = OnHeld;
    g_trace = opt.trace;
    g_longPressTickCount = opt.longPressTicks;
    g_MugStage.m_pfnOwnerDraw = OnOwnerDraw;
    int rc = 0;
    const std::u16string scene = Utf8ToUtf16(opt.scene);
    if (!opt.gallery.empty()) {
        mFile::Close(file);
        g_ownerTexts = false;
        std::string error;
        if (Gallery::Write(opt.gallery, mugPath, opt.nightMug, hwnd, [&] {
                InvalidateRect(hwnd, nullptr, FALSE);
                UpdateWindow(hwnd);
            }, &error)) {
            std::printf("%s\n", opt.gallery.c_str());
        } else {
            std::fprintf(stderr, "mugview: %s\n", error.c_str());
            rc = 1;
        }
        MugStage::SetDrawInterface(nullptr);
        DestroyWindow(hwnd);
        release(graphics);
        return rc;
    }
    if (!g_MugStage.LoadMug(file) || !g_MugStage.ShowScene(scene.c_str())) {
        std::fprintf(stderr, "mugview: no scene \"%s\" in %s\n", opt.scene.c_str(), opt.mug.c_str());
        rc = 1;
    } else {
        ShowGroups(scene.c_str(), opt.groups);
        if (opt.overlay && scene != kOverlay && g_MugStage.SetOverlayScene(kOverlay)) {
            g_MugStage.SetSceneVisible(kOverlay, 1);
            ShowGroups(kOverlay, {});
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        if (!opt.png.empty()) {
            std::string error;
            if (display->SaveScreenshot(opt.png, &error)) {
                std::printf("%s\n", opt.png.c_str());
            } else {
                std::fprintf(stderr, "mugview: %s\n", error.c_str());
                rc = 1;
            }
        } else {
            std::printf("mugview: showing \"%s\" on the %s display; close the window to end\n", opt.scene.c_str(),
                        display->Name());
            std::fflush(stdout);
            for (bool running = true; running && display->PumpInput();) {
                MSG msg;
                while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (msg.message == WM_QUIT) {
                        running = false;
                        break;
                    }
                    DispatchMessage(&msg);
                }
                UpdateWindow(hwnd);
                display->Present();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    g_MugStage.ReleaseAll();
    MugStage::SetDrawInterface(nullptr);
    DestroyWindow(hwnd);
    mFile::Close(file);
    release(graphics);
    return rc;
}
