// Decodes arbitrary bytes as an "RG DATA" record (the header put in place, the buffer exactly as
// long as the input) and runs the block through the turn panel, the safety-alert panel and the lane
// strip: arbitrary lane, turn, alert and event items must neither crash nor read outside the block.

#include "guidance/LaneInfoViewer.h"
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
    if (!ready) {
        lanes.Init(nullptr, 68, 376, 453, 50, 0);
        ready = true;
    }
    if (snapshot.Parse(record.get(), n) != 1 || snapshot.CopyOut(viewer.Block()) != 1)
        std::abort();
    viewer.UpdateTurnPanel(1);
    viewer.UpdateAlertPanel();
    lanes.Update(&snapshot);
    if (lanes.m_nCount > 10 || lanes.m_nWidth > 447 || lanes.m_nHighlight > 11)
        std::abort();
    return 0;
}
