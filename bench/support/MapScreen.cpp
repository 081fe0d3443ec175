#include "support/BuildPaths.h"
#include "MapScreen.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchRoot.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace bench {

namespace {
constexpr int kWidth = 800, kHeight = 480;
constexpr DWORD kBytes = kWidth * kHeight * 3;
} // namespace

void LoadDemoModules(const char* prefix)
{
    const fs::path dir = MakeDemoRoot(prefix);
    fs::copy_file(fs::path(NAV_BINARY_DIR) / "Data" / "basic6.mug", dir / "Data" / "basic6.mug");
    ResetSettings(2);
    g_Modules.ReadTrafficMode();
    if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
        std::abort();
}

void ShowMapScene()
{
    MugStage::SetDrawInterface(g_Modules.Graphics());
    static mFile* mug =
        mFile::Open((std::u16string(g_Profile.DataFolder()) + u"\\basic6.mug").c_str(), MFILE_READONLY);
    g_MugStage.LoadMug(mug);
    g_MugStage.ShowScene(u"MapMenu");
}

CMainFrame* MakeMapFrame(std::unique_ptr<Display>* screen)
{
    CMainFrame* frame = new CMainFrame();
    CMainFrame& f = *frame;
    HDC windowDc = nullptr;
    if (screen) {
        *screen = Display::CreateHeadless();
        if (!f.CreateEx(0, WS_POPUP, RECT{0, 0, kWidth, kHeight}, nullptr))
            std::abort();
        (*screen)->SetMainWindow(f.m_hWnd);
        ShowWindow(f.m_hWnd, SW_SHOW);
        windowDc = GetDC(f.m_hWnd);
    }
    f.m_dcDBuf = CreateCompatibleDC(windowDc);
    f.m_bmiDBuf = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, kBytes};
    BITMAPINFO info{};
    info.bmiHeader = f.m_bmiDBuf;
    f.m_hDibBitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &f.m_pDibBits, nullptr, 0);
    SelectObject(f.m_dcDBuf, f.m_hDibBitmap);
    if (windowDc)
        ReleaseDC(f.m_hWnd, windowDc);
    f.m_nStartupPhase = 2;
    f.m_bSplash = 0;
    f.m_bDisclaimer = 0;
    f.m_nScreenState = 0;
    return frame;
}

CMainFrame* MakeFuelPriceFrame(const char* prefix)
{
    LoadDemoModules(prefix);
    ShowMapScene();
    CMainFrame* f = MakeMapFrame();
    g_pFrame = f;
    g_Modules.m_nTpegMode = 2;
    g_Modules.m_nOilState = 1;
    f->m_bOilOnMap = 1;
    return f;
}

} // namespace bench
