// The copy-data protocol of the other programs of the head unit: the framing of a WM_COPYDATA
// request, the check of its record, the guards, the traffic-data pass-through and the replies.
// The handlers are in CMainFrameCopyDataCommands.cpp and CMainFrameCopyDataQueries.cpp.
//
// A request comes from another process: nothing in it is trusted. Its record is read only after
// lpData and cbData were found to cover the row's record; a request that does not is refused
// (result 0) with a log line and changes nothing.
#include "app/CMainFrame.h"
#include "app/CopyDataTable.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/SystemInfo.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

namespace {

// The longest a reply may hold up the UI thread on a peer: a frame. A reply not answered by then
// still reaches the peer (its answer is awaited apart, and later replies to it wait behind it); a
// peer that leaves one unanswered for long is skipped until it answers (the window layer's rule).
constexpr UINT kReplyWaitMs = 30;

} // namespace

LRESULT CMainFrame::OnCopyData(WPARAM wParam, LPARAM lParam)
{
    if (m_bDestroy)
        return 0;
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!cds)
        return 0;
    // dwData is a 32-bit code on the device; wider values name nothing.
    if (cds->dwData > 0xFFFFFFFFu)
        return 0;
    const ULONG_PTR code = cds->dwData;
    if (IsTpegCopyData(static_cast<DWORD>(code)))
        return OnTpegCopyData(code, cds->cbData, cds->lpData);
    if (code < kCopyDataFirstRequest)
        return 0;
    const CopyDataEntry* entry = FindCopyDataEntry(static_cast<DWORD>(code));
    if (!entry)
        return 0;

    CopyDataRequest request{reinterpret_cast<HWND>(wParam), entry->code, nullptr, 0};
    const bool present = cds->lpData != nullptr && cds->cbData != 0;
    if (entry->record != CopyDataRecord::None && present) {
        request.data = static_cast<const BYTE*>(cds->lpData);
        request.size = cds->cbData;
    }
    const bool required = entry->record == CopyDataRecord::Fixed;
    if (entry->record != CopyDataRecord::None && (present || required) &&
        (!present || cds->cbData < entry->size)) {
        DebugLog(u"[OnCopyData] %d refused: record of %d bytes, needs %d\n", static_cast<int>(entry->code),
                 present ? static_cast<int>(cds->cbData) : 0, static_cast<int>(entry->size));
        return 0;
    }
    if (entry->code == WM_USER_POLICE_COMMAND && present) {
        // The list checks its own length against its count.
        request.data = static_cast<const BYTE*>(cds->lpData);
        request.size = cds->cbData;
    }
    if (!PassesCopyDataGuards(entry->guards))
        return 0;
    return (this->*entry->handler)(request);
}

int CMainFrame::PassesCopyDataGuards(DWORD guards)
{
    if ((guards & (CDG_B | CDG_P)) && (IsMsgBoxVisible() || IsWaitPopupVisible()))
        return 0;
    if ((guards & CDG_S) && !m_bNoticeDone)
        return 0;
    if ((guards & CDG_G) && !m_bNoticeDone && m_nStartupCount != -1)
        return 0;
    if ((guards & CDG_D) && m_bMapDragged)
        return 0;
    if ((guards & CDG_MAP) && m_nScreenState != 0)
        return 0;
    if ((guards & CDG_NO_OVERVIEW) && m_bOverView)
        return 0;
    if ((guards & CDG_NO_MENU) && (m_nScreenState == 1 || m_nScreenState == 5))
        return 0;
    if ((guards & CDG_INIT_DONE) && m_bSplash)
        return 0;
    if ((guards & CDG_NO_SIM) && m_bSimulationStart)
        return 0;
    if ((guards & CDG_NO_SEARCH) && (m_bRouteBusy || m_nPendingSearches > 0))
        return 0;
    if (guards & CDG_P) {
        if (!PrepareExternalCommand())
            return 0;
        if (m_bOverView)
            ExitOverview();
        if (m_pCurMenu)
            SendCommand(CMD_MENU_EXIT, MAPACT_NO_REDRAW);
    }
    return 1;
}

LRESULT CMainFrame::OnTpegCopyData(ULONG_PTR code, DWORD size, const void* data)
{
    if (m_nTrafficMode == kTrafficModeNone || m_nTrafficMode == 1 || !m_bNoticeDone ||
        m_nQuickStartCount != -1)
        return 0;
    if (GetAvailVirtualMB() < 5.0)
        return 0;
    WakeTpegSignal();
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg)
        return 0;
    tpeg->PushData(code, data ? size : 0, data);
    return 1;
}

void CMainFrame::CopyDataPost(HWND to, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A query without a sender window has nowhere to be answered.
    if (to)
        PostMessage(to, message, wParam, lParam);
}

LRESULT CMainFrame::CopyDataSend(HWND to, DWORD code, const void* data, DWORD size, HWND from)
{
    if (!to)
        return 0;
    COPYDATASTRUCT cds{code, size, const_cast<void*>(data)};
    DWORD_PTR result = 0;
    if (!SendMessageTimeout(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds), SMTO_DELIVERLATE,
                            kReplyWaitMs, &result)) {
        DebugLog(u"[OnCopyData] %d: the receiver did not answer\n", static_cast<int>(code));
        return 0;
    }
    return static_cast<LRESULT>(result);
}

BYTE& CMainFrame::GuideVoiceByte()
{
    return g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)))[VOICE_TYPE];
}
