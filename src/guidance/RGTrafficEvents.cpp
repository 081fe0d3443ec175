// The traffic-event label (MapMenu group 0 objects 19-22): the kind and distance of the road-traffic
// message on the route ahead, and its name once the car is at it.
#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "guidance/GuideSettings.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"

namespace {

constexpr std::size_t EVENT_DISTANCE = 2644; // u32 metres to the event ahead (tag 57)

// Kinds 1 accident, 2 road works, 3 event; anything else is shown as "other".
int KindIndex(int kind)
{
    return kind >= 1 && kind <= 3 ? kind - 1 : 3;
}

} // namespace

int RGDataViewer::TrafficEventFrame(int kind)
{
    return KindIndex(kind) * 2;
}

const char16_t* RGDataViewer::TrafficEventLabel(int kind)
{
    static constexpr const char16_t* kLabels[] = {u"사 고", u"공 사", u"행 사", u"ETC"};
    return kLabels[KindIndex(kind)];
}

void RGDataViewer::UpdateTrafficEvents()
{
    CMainFrame* f = g_pFrame;
    if (!f || f->m_nTrafficMode == 99 || g_Modules.m_nRtmState == 0)
        return;
    if (!f->m_bRtmOnRouteGuide || m_bAlertShown) {
        guide::ShowRange(0, 19, 22, false);
        return;
    }
    // The newest snapshot, copied under its lock; the viewer's own copy when there is none yet.
    static BYTE fresh[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || g_Navi.RGData(index).CopyOut(fresh) != 1)
        std::memcpy(fresh, m_block, sizeof m_block);
    const int kind = f->m_rtmOnRoute.kind;
    guide::Frame(0, 19, TrafficEventFrame(kind));
    const DWORD metres = rgblock::Read<DWORD>(fresh, EVENT_DISTANCE);
    if (metres != 0) {
        guide::Show(0, 22, false);
        guide::ShowRange(0, 19, 21, true);
        guide::Frame(0, 21, metres < 1000 ? 1 : 0);
        char16_t text[32];
        FormatGuideDistance(metres, true, text, 32);
        guide::SetText(0, 20, text);
        return;
    }
    // The car is at the event: its label, and once the car has left the message's links the
    // message is done with.
    guide::Show(0, 19, true);
    guide::Show(0, 22, true);
    guide::Show(0, 20, false);
    guide::Show(0, 21, false);
    const RECT r = guide::Rect(0, 22);
    f->DrawTextBox(TrafficEventLabel(kind), r.left, r.top, r.right, r.bottom, 0xFFFFFF, 0, 18, 0, 17, 1);
    if (!f->IsCurLinkInRtmList() && f->m_hWnd)
        PostMessage(f->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_CLEAR_RTM_GUIDE_ON_ROUTE), 1);
}
