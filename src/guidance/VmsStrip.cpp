// The schedule of the highway pane's summary strip.
#include "guidance/VmsStrip.h"

#include "base/DebugLog.h"

namespace {
void MoveUp(RECT& r, int px)
{
    r.top -= px;
    r.bottom -= px;
}
}  // namespace

void VmsStrip::Restart(const RECT& homeA, const RECT& homeB)
{
    m_rcHomeA = m_rcA = homeA;
    m_rcHomeB = m_rcB = homeB;
    m_nVmsLine = 0;
    m_nVmsTick = 0;
}

int VmsStrip::NextLine(const bool filled[kLines]) const
{
    for (int step = 1; step <= kLines; ++step) {
        const int n = (m_nVmsLine + step) % kLines;
        if (filled[n])
            return n;
    }
    DebugLog(u"다음 VMSText가 존재하지 않는다\n");
    return m_nVmsLine;
}

VmsStrip::Frame VmsStrip::Tick(const bool filled[kLines])
{
    if (m_nVmsLine < 0 || m_nVmsLine >= kLines)
        m_nVmsLine = 0;
    ++m_nVmsTick;
    if (!filled[m_nVmsLine])
        m_nVmsLine = (m_nVmsLine + 1) % kLines;
    Frame f{};
    f.line = m_nVmsLine;
    f.next = NextLine(filled);
    if (m_nVmsTick > kStillTicks && m_nVmsTick < kNextTick) {
        MoveUp(m_rcA, kStepPx);
        MoveUp(m_rcB, kStepPx);
    } else if (m_nVmsTick >= kNextTick) {
        m_nVmsLine = NextLine(filled);
        m_nVmsTick = 0;
        m_rcA = m_rcHomeA;
        m_rcB = m_rcHomeB;
    }
    f.a = m_rcA;
    f.b = m_rcB;
    f.place = m_nVmsTick != 0;
    f.paint = m_nVmsTick > kStillTicks;
    return f;
}
