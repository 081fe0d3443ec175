// Decodes arbitrary bytes as an "RG DATA" record (the header put in place, the buffer exactly as
// long as the input) and runs the block through the turn panel, the safety-alert panel and the lane
// strip, and the traffic-event label of a main window with a message on the route of the kind of
// the input's first byte: arbitrary lane, turn, alert and event items must neither crash nor read
// outside the block.

#include "app/CMainFrame.h"
#include "guidance/LaneInfoViewer.h"
#include "modules/CModules.h"
#include "guidance/RGDataViewer.h"
#include "nav/CRGData.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t n = size < 24 ? 24 : size;
    auto record = std::make_unique<BYTE[]>(n);
    std::memset(record.get(), 0, n);
    std::memcpy(record.get(), data, size);
    std::memcpy(record.get() + 1, "RG DATA", 7);
    static CRGData snapshot;
    static RGDataViewer viewer;
    static LaneInfoViewer lanes;
    static bool ready = false;
    static CMainFrame frame;
    if (!ready) {
        lanes.Init(nullptr, 68, 376, 453, 50, 0);
        frame.m_nTrafficMode = 2;
        frame.m_bRtmOnRouteGuide = 1;
        g_Modules.m_nRtmState = 1;
        ready = true;
    }
    if (snapshot.Parse(record.get(), n) != 1 || snapshot.CopyOut(viewer.Block()) != 1)
        std::abort();
    viewer.UpdateTurnPanel(1);
    viewer.UpdateAlertPanel();
    frame.m_rtmOnRoute.kind = size ? data[0] : 0;
    g_pFrame = &frame;
    viewer.UpdateTrafficEvents();
    g_pFrame = nullptr;
    if (RGDataViewer::TrafficEventFrame(frame.m_rtmOnRoute.kind) > 6)
        std::abort();
    lanes.Update(&snapshot);
    if (lanes.m_nCount > 10 || lanes.m_nWidth > 447 || lanes.m_nHighlight > 11)
        std::abort();
    return 0;
}
