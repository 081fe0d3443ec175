// Screen capture to a numbered bitmap file, the companion capture program, the status icons of the
// map screen, and the title and short label of a route alternative.
//
// Capture file (little-endian, 768,054 bytes): a 14-byte file header {"BM", 768054, 0, 0, 54}, a
// 40-byte BITMAPINFOHEADER {40, 800, 480, 1 plane, 16 bits, all else 0 (BI_RGB, 5-5-5)} and
// 800 × 480 × 2 bytes of pixels, rows bottom-up. Name: "<UserData>\\Capture\\capture<N>.bmp" with
// the first N of 0..2999 not taken (2999 again when all are). The Capture folder is not created.
//
// Every write is checked and the file is written beside its name and renamed into place only when
// complete (ReplacingFile), so a full or removed card leaves no half-written capture and never
// reports "캡쳐를 하였습니다.".
#include "app/CMainFrame.h"

#include "app/CWybApp.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ReplacingFile.h"
#include "base/RunProgram.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/LastError.h"
#include "platform/Text.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kCaptureWidth = 800;
constexpr int kCaptureHeight = 480;
constexpr DWORD kCapturePixelBytes = kCaptureWidth * kCaptureHeight * 2; // 768,000
constexpr DWORD kCaptureFileHeader = 14;
constexpr DWORD kCaptureFileSize = kCaptureFileHeader + sizeof(BITMAPINFOHEADER) + kCapturePixelBytes;
static_assert(kCaptureFileSize == 768054);

// The theme icon of a colour theme file name; another name shows the basic theme's icon.
int ThemeIconIndex(const char16_t* themeFile)
{
    constexpr const char16_t* kThemes[] = {u"ThemeStyle_basic.bin", u"ThemeStyle_mono.bin",
                                           u"ThemeStyle_special.bin", u"ThemeStyle_night.bin"};
    for (int i = 0; i < 4; ++i)
        if (u16cmp(themeFile, kThemes[i]) == 0)
            return i;
    return 0;
}

std::u16string CapturePath(int n)
{
    return u16format(u"%s\\Capture\\capture%d.bmp", g_Profile.UserDataFolder(), n);
}

// The screen as a 16-bit 5-5-5 bottom-up DIB: 40 header bytes followed by the pixels.
std::vector<BYTE> GrabScreen()
{
    std::vector<BYTE> image(sizeof(BITMAPINFOHEADER) + kCapturePixelBytes, 0);
    BITMAPINFO info{};
    info.bmiHeader = {40, kCaptureWidth, kCaptureHeight, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(image.data(), &info.bmiHeader, sizeof(BITMAPINFOHEADER));

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    SetLastError(0);
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (const DWORD error = GetLastError())
        DebugLog(u"Capture Function GetLastError [%d]\n", static_cast<int>(error));
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, kCaptureWidth, kCaptureHeight, screen, 0, 0, SRCCOPY);
        std::memcpy(image.data() + sizeof(BITMAPINFOHEADER), bits, kCapturePixelBytes);
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

}  // namespace

int CMainFrame::CaptureScreen()
{
    const std::vector<BYTE> image = GrabScreen();

    int n = 0;
    while (n < kCaptureFileCount - 1 && mFile::Exists(CapturePath(n).c_str()))
        ++n;
    const std::u16string path = CapturePath(n);

    ReplacingFile out(path.c_str());
    mFile* f = out.Open();
    if (!f) {
        AfxMessageBox(u"File Open Failed");
        return 0;
    }
    BYTE header[kCaptureFileHeader] = {};
    PutLE16(header + 0, 0x4D42);
    PutLE32(header + 2, kCaptureFileSize);
    PutLE32(header + 10, kCaptureFileHeader + sizeof(BITMAPINFOHEADER));
    const bool written = mFile::Write(f, header, kCaptureFileHeader) == kCaptureFileHeader &&
                         mFile::Write(f, image.data(), static_cast<DWORD>(image.size())) == image.size();
    if (!out.Commit(written)) {
        DebugLog(u"Capture [%s] not written\n", path.c_str());
        AfxMessageBox(u"File Write Failed");
        return 0;
    }
    MsgBoxDoModal(g_pMsgBox, u"캡쳐를 하였습니다.", u"캡쳐하기", 3, 0, 1000);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return 1;
}

void CMainFrame::RunCaptureProgram()
{
    const std::u16string path = u16format(u"%s\\PeLuCap.exe", g_Profile.ProgramFolder());
    if (mFile::Exists(path.c_str()))
        RunProgram(path.c_str());
}

void CMainFrame::ShowStatusIcon(int kind)
{
    // kind -> the object range unselected first, and the object selected.
    int first = -1, last = -1, selected = 0;
    switch (kind) {
    case 0: first = 11, last = 21, selected = 11 + m_nSearchKind; break;
    case 1: first = 23, last = 33, selected = 22 + m_nMapLevel; break;
    case 2: first = 40, last = 43, selected = 40 + ThemeIconIndex(g_Modules.m_szThemeFile); break;
    case 3: first = 48, last = 50, selected = 48 + m_nSearchButton; break;
    default: break;
    }
    if (first >= 0)
        g_MugStage.SetObjectRangeSelect(u"MapMenu", 15, first, last, FALSE);
    g_MugStage.SetObjectSelect(u"MapMenu", 15, selected & 0xFF, TRUE);
}

std::u16string CMainFrame::RouteTitleText(const char16_t* a, const char16_t* b)
{
    const bool hasA = a && a[0], hasB = b && b[0];
    std::u16string title = hasA && hasB ? u16format(u"%s ~ %s", a, b) : hasA ? a : hasB ? b : u"";
    if (title.size() > kRouteTitleUnits)
        title.resize(kRouteTitleUnits);
    return title;
}

void CMainFrame::SetRouteInfoTitle(int alternative)
{
    char16_t a[64] = {}, b[64] = {};
    g_RP.GetRouteSummary(alternative, nullptr, nullptr, nullptr, a, b, nullptr, nullptr, nullptr);
    const std::u16string title = RouteTitleText(a, b);
    RECT rc{};
    g_MugStage.GetObjectRect(u"MapMenu", 7, 4, &rc);
    char16_t fitted[kRouteTitleUnits + 4] = {};
    u16cpy(fitted, std::size(fitted), title.c_str());
    for (int size : {20, 18, 16}) {
        m_nRouteTitleFontSize = size;
        char16_t shortened[kRouteTitleUnits + 4] = {};
        const int r = FitTextInRange(g_Modules.Graphics(), size, 0, rc.left, rc.right, shortened, std::size(shortened),
                                     title.c_str(), 0);
        if (r == 0) {
            u16cpy(fitted, std::size(fitted), title.c_str());
            break;
        }
        if (r == 1)
            u16cpy(fitted, std::size(fitted), shortened);
    }
    g_MugStage.SetObjectText(u"MapMenu", 7, 4, fitted);
}

std::u16string CMainFrame::GetRouteTypeLabel(int alternative)
{
    static constexpr const char16_t* kByType[] = {u"현재", u"추천", u"고속", u"무료", u"최단", u"My", u"추천2", u"교통"};
    if (m_nRouteRequest == ROUTE_REQ_DETOUR && alternative == 1) {
        // The detour kind is kept in the top three bits of the second alternative's first option
        // word; another kind leaves the label as it was.
        switch (g_RP.GetRouteFigures(1).option.DetourKind()) {
        case 1: m_strRouteLabel = u"우회1"; break;
        case 3: m_strRouteLabel = u"우회2"; break;
        case 5: m_strRouteLabel = u"우회3"; break;
        default: break;
        }
    } else if (m_nRouteRequest == ROUTE_REQ_AVOID_SECTIONS && alternative == 1) {
        m_strRouteLabel = u"회피";
    } else if (const char16_t* detour = alternative == 0 ? GuidedDetourLabel(false) : nullptr) {
        m_strRouteLabel = detour; // the guided route is a detour taken from the route choice
    } else {
        const DWORD type = alternative >= 0 ? g_RP.RouteGetType(static_cast<DWORD>(alternative)) : 0;
        m_strRouteLabel = kByType[type < std::size(kByType) ? type : 0];
    }
    return m_strRouteLabel;
}
