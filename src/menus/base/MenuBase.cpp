#include "menus/base/MenuBase.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/RunProgram.h"
#include "base/CResImage.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlPanel.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr const char16_t* kMapMenuScene = u"MapMenu";
constexpr int kTrafficPanelGroup = 21;
constexpr int kTrafficModeNoService = 99;
constexpr int kFirstTrafficMenu = 27;
constexpr int kLastTrafficMenu = 31;
constexpr int kMenuBaseClickCue = 0;
constexpr int kNoClickIndex = 10002;
constexpr int kMenuBaseScreenW = 800;
constexpr int kMenuBaseScreenH = 480;
constexpr DWORD kSlideStepMs = 15;

// The head unit's keys a menu answers.
struct KeyRow {
    int key;
    void (*action)(MenuBase&);
};

const KeyRow kMenuKeys[] = {
    {-14,
     [](MenuBase& m) {
         if (g_pFrame && g_pFrame->m_nMenuDepth == 0)
             PostMessage(m.m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
     }},
    {-22, [](MenuBase& m) { PostMessage(m.m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); }},
    {-23,
     [](MenuBase&) {
         if (g_pFrame)
             g_pFrame->CaptureScreen();
     }},
    {-20,
     [](MenuBase&) {
         RunProgram(MenuBase::kMediaPlayerPath);
         DebugLog(u"GK_CALL_DMB Path : %s\n", MenuBase::kMediaPlayerPath);
     }},
};

} // namespace

MenuBase::MenuBase()
{
    // Every menu screen installs the stage's two text-drawing hooks: nothing before a draw, and
    // the painter of the input box.
    g_MugStage.m_pfnTextDraw1 = [](COLORREF) {};
    g_MugStage.m_pfnTextDraw2 = &MenuBase::DrawInputBoxText;
    for (DWORD& flag : m_anFlags)
        flag = 0;
}

MenuBase::~MenuBase()
{
    UnbindLists();
    for (CCtrlPanel*& widget : m_pWidgets)
        if (widget && !widget->IsShared()) {
            delete widget;
            widget = nullptr;
        }
    if (!m_photoThumbs.empty())
        FreeCommonThumbs();
    DeleteBackBuffer();
}

void MenuBase::SetOwner(HWND owner)
{
    m_hOwner = owner;
    m_MapPreview.m_hOwner = owner;
}

void MenuBase::SetScreenStateFromMode()
{
    if (!g_pFrame)
        return;
    if (m_nMode == 0)
        g_pFrame->m_nScreenState = 1;
    else if (m_nMode == 1)
        g_pFrame->m_nScreenState = 5;
}

void MenuBase::NotifyTrafficMenu(int value)
{
    if (m_nMenuId >= kFirstTrafficMenu && m_nMenuId <= kLastTrafficMenu)
        PostBroadcast(BM_NOTIFY_TPEG_MENU, value);
}

void MenuBase::Enter(LPARAM)
{
    m_bEntered = 1;
    m_szCaption[0] = 0;
    for (auto& text : m_szTitlePath)
        text[0] = 0;
    for (DWORD& word : m_anEntryState)
        word = 0;
    m_wFocusGroup = 0;
    for (DWORD& flag : m_anFlags)
        flag = 1;
    if (g_pFrame && g_pFrame->m_nTrafficMode != kTrafficModeNoService &&
        g_MugStage.IsGroupVisible(kMapMenuScene, kTrafficPanelGroup) == 1) {
        g_pFrame->m_bTrafficButton = 0;
        g_MugStage.SetGroupVisible(kMapMenuScene, kTrafficPanelGroup, FALSE);
        g_pFrame->SetTrafficLayer(0, 0);
        if (g_pFrame->m_bGuidanceOn)
            g_MugStage.SetObjectVisible(kMapMenuScene, 4, 10, TRUE);
    }
    SetScreenStateFromMode();
    if (g_pFrame)
        g_pFrame->m_bPaintPending = 1;
    if (m_szScene[0])
        g_MugStage.ShowScene(m_szScene);
    NotifyTrafficMenu(1);
    EndFrameWait();
}

void MenuBase::OnReturn(LPARAM)
{
    NotifyTrafficMenu(1);
    if (m_szScene[0])
        g_MugStage.ShowScene(m_szScene);
    SetScreenStateFromMode();
}

void MenuBase::Leave()
{
    m_bEntered = 0;
    DestroyWidgets();
    NotifyTrafficMenu(0);
}

void MenuBase::Paint(HDC hdc)
{
    if (!hdc)
        return;
    HDC memdc = CreateCompatibleDC(hdc);
    g_MugStage.Draw(hdc, memdc);
    if (memdc)
        DeleteDC(memdc);
}

void MenuBase::Redraw()
{
    if (m_hOwner)
        InvalidateRect(m_hOwner, nullptr, TRUE);
}

int MenuBase::OnPointerDown(const POINT* pt)
{
    m_ptLast = *pt;
    for (int i = m_nWidgets - 1; i >= 0; --i) {
        CCtrlPanel* w = m_pWidgets[i];
        if (!w || !w->IsEnabled())
            continue;
        const int answer = w->OnLButtonDown(pt);
        if (answer != -1)
            return answer;
    }
    return -1;
}

int MenuBase::OnPointerUp(const POINT* pt)
{
    for (int i = m_nWidgets - 1; i >= 0; --i) {
        CCtrlPanel* w = m_pWidgets[i];
        if (!w || !w->IsEnabled())
            continue;
        const int answer = w->OnLButtonUp(pt);
        if (answer != -1)
            return answer;
    }
    return -1;
}

int MenuBase::OnPointerMove(const POINT* pt)
{
    for (int i = m_nWidgets - 1; i >= 0; --i) {
        CCtrlPanel* w = m_pWidgets[i];
        if (!w || !w->IsEnabled())
            continue;
        const int answer = w->OnMouseMove(pt);
        if (answer != -1) {
            m_ptLast = *pt;
            return answer;
        }
    }
    return -1;
}

int MenuBase::OnKeyDown(int key)
{
    for (const KeyRow& row : kMenuKeys)
        if (row.key == key)
            row.action(*this);
    return -1;
}

void MenuBase::ShowWaitPopup()
{
    SendMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SHOW_WAIT_POPUP), WAITPOPUP_PLEASE_WAIT);
}

void MenuBase::HideWaitPopup()
{
    SendMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SHOW_WAIT_POPUP), WAITPOPUP_HIDE);
}

void MenuBase::BeginFrameWait()
{
    if (g_pFrame)
        g_pFrame->BeginBusy();
}

void MenuBase::EndFrameWait()
{
    if (g_pFrame)
        g_pFrame->EndBusy();
}

void MenuBase::DestroyWidgets()
{
    UnbindLists();
    for (CCtrlPanel*& widget : m_pWidgets) {
        if (!widget)
            continue;
        if (widget->IsShared()) {
            widget->DeleteChildren();
        } else {
            delete widget;
            widget = nullptr;
        }
    }
    if (m_pCurList && !m_pCurList->IsShared())
        m_pCurList = nullptr;
    m_nWidgets = 0;
}

int MenuBase::AddWidget(CCtrlPanel* widget)
{
    if (m_nWidgets >= kMaxWidgets)
        return -1;
    m_pWidgets[m_nWidgets] = widget;
    return m_nWidgets++;
}

void MenuBase::GoMenu(int id, LPARAM parameter)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), MAPACT_NO_REDRAW);
    if (parameter != 0)
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(id)), parameter);
    else
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER_EX, static_cast<WORD>(id)), 0);
}

LRESULT MenuBase::OnWidgetEvent(int group, LPARAM values, int object)
{
    // The main window hands on the object's user values: 0 as the object, 1 as the group and 2
    // as the event's values.
    return WidgetEvent(group, static_cast<int>(values), object);
}

int MenuBase::WidgetEvent(int index, int, int kind)
{
    if (PlayClickSound(kind, index) == 0)
        DebugLog(u"{MenuBase} WidgetEvent ClickSound is False");
    return -1;
}

int MenuBase::PlayClickSound(int, int index)
{
    if (index >= kNoClickIndex)
        return 0;
    if (!g_pFrame)
        return 0;
    g_pFrame->PlaySoundCueDirect(kMenuBaseClickCue);
    return 1;
}

void MenuBase::CreateBackBuffer()
{
    if (m_hBackDC)
        DeleteBackBuffer();
    HDC ownerDC = GetDC(m_hOwner);
    m_hBackDC = CreateCompatibleDC(ownerDC);
    m_hBackBmp = CreateCompatibleBitmap(ownerDC, kMenuBaseScreenW, kMenuBaseScreenH);
    m_hOldBmp = SelectObject(m_hBackDC, reinterpret_cast<HGDIOBJ>(m_hBackBmp));
    ReleaseDC(m_hOwner, ownerDC);
}

void MenuBase::DeleteBackBuffer()
{
    if (!m_hBackDC)
        return;
    SelectObject(m_hBackDC, m_hOldBmp);
    DeleteObject(reinterpret_cast<HGDIOBJ>(m_hBackBmp));
    DeleteDC(m_hBackDC);
    m_hBackDC = nullptr;
    m_hBackBmp = nullptr;
    m_hOldBmp = nullptr;
}

void MenuBase::SlideTransition(int direction, int x, int y, int width, int extent)
{
    HDC oldDC = g_pFrame ? g_pFrame->GetBackBufferDC() : nullptr;
    HDC newDC = m_hBackDC;
    if (!oldDC || !newDC)
        return;
    HDC dc = GetDC(m_hOwner);
    if (!dc)
        return;
    if (direction == 0 || direction == 1) {
        const int step = width / 10;
        const int bottom = extent;
        const int height = bottom - y;
        for (int i = 1; i <= 10; ++i) {
            const int shift = step * i;
            if (direction == 0) { // new from the left, old out to the right
                BitBlt(dc, shift, y, width - shift, height, oldDC, 0, y, SRCCOPY);
                BitBlt(dc, 0, y, shift, height, newDC, width - shift, y, SRCCOPY);
            } else {
                BitBlt(dc, 0, y, width - shift, height, oldDC, shift, y, SRCCOPY);
                BitBlt(dc, width - shift, y, shift, height, newDC, 0, y, SRCCOPY);
            }
            Sleep(kSlideStepMs);
        }
    } else if (direction == 2 || direction == 3) {
        const int height = extent;
        const int step = height / 8;
        for (int i = 1; i <= 8; ++i) {
            const int shift = step * i;
            if (direction == 2) { // new from the top, old out at the bottom
                BitBlt(dc, x, y + shift, width, height - shift, oldDC, x, y, SRCCOPY);
                BitBlt(dc, x, y, width, shift, newDC, x, y + height - shift, SRCCOPY);
            } else {
                BitBlt(dc, x, y, width, height - shift, oldDC, x, y + shift, SRCCOPY);
                BitBlt(dc, x, y + height - shift, width, shift, newDC, x, y, SRCCOPY);
            }
            Sleep(kSlideStepMs);
        }
        if (height % 8 != 0)
            BitBlt(dc, x, y, width, height, newDC, x, y, SRCCOPY);
    }
    ReleaseDC(m_hOwner, dc);
}

int MenuBase::DrawJpegFile(HDC hdc, DWORD offset, DWORD size, const RECT& rect, const char16_t* path)
{
    if (size == 0)
        return 0;
    // Without a path the picture lies in the resource image file; the reader refuses a range that
    // is not wholly inside the file.
    std::uint8_t* data = g_pResImage ? g_pResImage->ReadGtiData(offset, size, path) : nullptr;
    if (!data)
        return 0;
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = JpegDecodeDib(data, size, &header, 24, false, kJpegNoLimit);
    std::free(data);
    if (!bits)
        return 0;
    HDC dc = hdc ? hdc : GetDC(m_hOwner);
    BITMAPINFO info{};
    info.bmiHeader = header;
    const int copied = dc ? StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0,
                                          0, header.biWidth, std::abs(header.biHeight), bits, &info, DIB_RGB_COLORS,
                                          SRCCOPY)
                          : 0;
    if (!hdc && dc)
        ReleaseDC(m_hOwner, dc);
    std::free(bits);
    return copied > 0 ? 1 : 0;
}

int MenuBase::SetFocusRow(int row)
{
    SetFocusListObject(m_szScene, 2, row);
    return 0;
}

void MenuBase::SetFocusListObject(const char16_t* scene, int group, int row)
{
    g_MugStage.SetFocusListObject(scene, group, row, 0);
}

void MenuBase::OpenAroundSearchData()
{
    g_Modules.OpenAroundSearchData();
}
