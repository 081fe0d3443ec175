// Camera-data conversion: when the traffic engine has received a complete update of the speed
// cameras, a thread of its own has the guidance engine merge them into a new guidance data file
// (Korea_TPEG.ggi) and puts that file in the place of Korea.ggi.
//
// While it works, fixes do not reach the navigation thread (the GPS reader's forward flag) and
// guidance skips its steps (m_bCamConvertBusy). It talks to the UI only by messages: the wait popup
// (sent, so it is up before the work starts), a map refresh, and the result as command 144.
//
// Decisions that keep the user's data:
// - The busy flag is taken with one atomic exchange: a second start during a conversion returns at
//   once, even when both start together.
// - Korea.ggi is replaced by one rename over it (never deleted first), so the guidance data is the
//   old or the new file at every moment; the received source file is deleted only after that
//   rename succeeded, so a failed replacement can be retried with the same data.
// - A conversion that changed nothing (a file missing, the rename refused) reports 0, not 1: the
//   user is never told that an update succeeded when the old data is still in use.
#include "app/CMainFrame.h"

#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/SystemInfo.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "platform/FileReplace.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/Text.h"
#include "platform/Thread.h"

namespace {

constexpr DWORD kCamDataFreeBytes = 5 * 1024 * 1024;

bool Exists(const std::u16string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Remove(const std::u16string& path)
{
    if (Exists(path) && !DeleteFile(path.c_str()))
        DebugLog(u"{CamData} 파일을 지우지 못했습니다: %s [%d]\n", path.c_str(), static_cast<int>(GetLastError()));
}

// Runs a command on the frame's window and waits for it (directly when the frame has no window).
void SendToFrame(CMainFrame* frame, WORD code, LPARAM lParam)
{
    if (frame->m_hWnd)
        SendMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(code), lParam);
    else
        frame->OnUserCommand(MakeCommand(code), lParam);
}

// Steps 7 to 8: the files and the engines. Returns the result code to report.
int ConvertFiles()
{
    ITpeg* tpeg = g_Modules.Tpeg();
    IRouteGuide* rg = g_Modules.RouteGuide();
    const char16_t* data = g_Profile.DataFolder();
    const char16_t* source = tpeg ? tpeg->GetDataPath(11) : nullptr;
    const std::u16string sourcePath = source ? source : u"";
    const std::u16string tpegBin = u16format(u"%s\\tpeg\\TPEG.bin", data);
    const std::u16string ggi = u16format(u"%s\\Korea.ggi", data);
    const std::u16string newGgi = u16format(u"%s\\Korea_TPEG.ggi", data);

    if (sourcePath.empty() || !Exists(sourcePath) || !rg)
        return 0;

    DWORD count = 0;
    const void* cameras = tpeg->GetCameraData(1, &count, tpegBin.c_str());
    int result = rg->BuildCameraFile(sourcePath.c_str(), tpegBin.c_str(), ggi.c_str(), cameras, count, newGgi.c_str());
    switch (result) {
    case CAMERA_FILE_BUILT:
        if (!Exists(newGgi) || !Exists(ggi) || !Exists(sourcePath)) {
            DebugLog(u"{CamData} 새 안내 데이터가 없어 Korea.ggi를 그대로 둡니다.\n");
            result = 0;
        } else if (!MoveFileEx(newGgi.c_str(), ggi.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DebugLog(u"{CamData} Korea.ggi를 바꾸지 못했습니다 [%d]\n", static_cast<int>(GetLastError()));
            Remove(newGgi);
            result = 0;
        } else {
            Remove(sourcePath);
        }
        break;
    case CAMERA_FILE_INVALID:
        MsgBoxDoModal(g_pMsgBox, u"TPEG카메라 정보가 유효하지 않아\n업데이트에 실패하였습니다.", nullptr, 3, 0);
        Remove(sourcePath);
        break;
    case CAMERA_FILE_NOTHING:
        Remove(sourcePath);
        Remove(newGgi);
        break;
    default:
        break;
    }
    return result;
}

}  // namespace

DWORD ConvertCamDataThreadFunc(LPVOID parameter)
{
    CMainFrame* frame = parameter ? static_cast<CMainFrame*>(parameter) : g_pFrame;
    if (!frame || g_Modules.TrafficMode() == TRAFFIC_MODE_NORMAL)
        return 0;
    DWORD idle = 0;
    if (!frame->m_bCamConvertBusy.compare_exchange_strong(idle, 1))
        return 0;
    if (!CheckDiskFreeSpace(kCamDataFreeBytes, 0)) {
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_DISK_FULL), 0);
        frame->m_bCamConvertBusy = 0;
        return 0;
    }
    if (g_Modules.TrafficMode() != 4) {
        SendToFrame(frame, CMD_SHOW_WAIT_POPUP, WAITPOPUP_CAMERA_UPDATE);
        PostMessage(frame->m_hWnd, WM_USER_MAP_REFRESH, 0, 1);
        g_Gps.m_bFeed = 0;

        const int result = ConvertFiles();

        if (IRouteGuide* rg = g_Modules.RouteGuide()) {
            rg->ReloadCameras();
            rg->ApplyCameras();
        }
        g_Gps.m_bFeed = 1;
        SendToFrame(frame, CMD_SHOW_WAIT_POPUP, 0);
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_CAM_DATA_UPDATE_RESULT), result);
    }
    frame->m_bCamConvertBusy = 0;
    return 0;
}

void CMainFrame::StartCamDataUpdate()
{
    if (m_nTrafficMode == TRAFFIC_MODE_NORMAL || m_nTrafficMode == 1)
        return;
    HANDLE thread = CreateThread(nullptr, 0, ConvertCamDataThreadFunc, this, 0, nullptr);
    if (!thread) {
        DebugLog(u"CreateThread Error <ConvertCamDataThreadFunc> \n");
        return;
    }
    CloseHandle(thread);
}
