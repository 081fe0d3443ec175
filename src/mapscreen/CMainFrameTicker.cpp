// Traffic messages on the map and the ticker text: the ticker line built from the road-traffic
// messages (RTM) or the news, the ticker's visibility, the incident icon hit test with its popup
// and reset, and the traffic-summary popup (group 26).
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/TextUtil.h"
#include "mapscreen/MapWidgets.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char16_t* kTickerScene = u"MapMenu";
constexpr int kTickerLast = CMainFrame::kTickerUnits - 1; // characters a line may hold
constexpr int kTextCut = 62;                              // a filling text is cut to end here
constexpr int kIconHalfWidth = 22, kIconHalfHeight = 26, kTickerIconRaise = 25;
constexpr int kRtmHitLevel = 5;
constexpr std::size_t kTpegSumSwitch = 72; // byte of the active guide block: 1 automatic switch

std::size_t Length(const char16_t* s)
{
    std::size_t n = 0;
    while (s && s[n])
        ++n;
    return n;
}

bool TickerNoTrafficFeatures(int mode) { return mode == kTrafficModeNone || mode == 90 || mode == 91; }

} // namespace

int CMainFrame::ComposeTickerLine(const char16_t* title, const char16_t* text, char16_t* line)
{
    std::u16string out = u" > ";
    std::u16string head = title ? title : u"";
    // A title too long for " > " title " : " is cut with ".." so that the record still shows and
    // the ticker moves on to the next one.
    const std::size_t titleRoom = kTickerLast - 3 - 3 - 2; // room for " > ", " : " and ".."
    if (head.size() > titleRoom)
        head = head.substr(0, titleRoom - 2) + u"..";
    out += head;
    out += u" : ";
    const std::size_t textLength = Length(text);
    if (out.size() + textLength >= static_cast<std::size_t>(kTickerUnits)) {
        if (out.size() < static_cast<std::size_t>(kTextCut))
            out.append(text, kTextCut - out.size());
        out += u"..";
    } else if (text) {
        out += text;
    }
    std::memcpy(line, out.c_str(), (out.size() + 1) * sizeof(char16_t));
    return static_cast<int>(out.size());
}

void CMainFrame::ShowTicker(int on)
{
    if (g_Modules.m_nRtmState == 0 && g_Modules.m_nNwsState == 0)
        return;
    if (!on) {
        g_MugStage.SetGroupVisible(kTickerScene, 24, FALSE);
        return;
    }
    if (m_nTickerSource == 1) {
        g_MugStage.SetGroupVisible(kTickerScene, 24, TRUE);
        g_MugStage.SetObjectImageIndex(kTickerScene, 24, 6, 3);
        g_MugStage.SetObjectEnable(kTickerScene, 24, 6, m_nNwsCount > 0);
    } else if (m_nTickerSource == 2) {
        g_MugStage.SetGroupVisible(kTickerScene, 24, TRUE);
        g_MugStage.SetObjectImageIndex(kTickerScene, 24, 6, 0);
        g_MugStage.SetObjectEnable(kTickerScene, 24, 6, m_nRtmCount > 0);
    }
}

void CMainFrame::UpdateTickerText(int index)
{
    CMapTicker* ticker = m_pMapTicker;
    if (m_nTickerSource == 0 || !ticker)
        return;
    if (index != -1)
        m_nTickerIndex = index;
    if (index == -1 && ticker->m_nPosition < ticker->m_nLength) {
        ticker->m_bAdvance = 1;
        return;
    }
    ticker->m_nPosition = 0;
    char16_t line[kTickerUnits] = {};
    int length = 0;
    if (m_nTickerSource == 2) {
        if (m_pNwsRecords && m_nNwsCount > 0) {
            if (m_nTickerIndex >= m_nNwsCount || m_nTickerIndex < 0)
                m_nTickerIndex = 0;
            const NwsRecord& r = m_pNwsRecords[m_nTickerIndex];
            std::unique_ptr<char16_t[]> converted;
            const char16_t* body = r.body;
            if (g_Modules.m_byBSType != 2) {
                converted = ConvertNwsText(r.body, 1);
                body = converted.get(); // a text that cannot be converted is left out
            }
            length = ComposeTickerLine(r.title, body, line);
            ++m_nTickerIndex;
        }
    } else if (m_nTickerSource == 1) {
        if (m_pRtmRecords && m_nRtmCount > 0) {
            if (m_nTickerIndex >= m_nRtmCount || m_nTickerIndex < 0)
                m_nTickerIndex = 0;
            const RtmRecord& r = m_pRtmRecords[m_nTickerIndex];
            length = ComposeTickerLine(r.title, r.message, line);
            ++m_nTickerIndex;
        }
    }
    int trimmed = length;
    while (trimmed > 0 && line[trimmed - 1] == u' ')
        line[--trimmed] = 0;
    if (trimmed < 1)
        return;
    ticker->SetText(line);
    ticker->m_nLength = static_cast<std::uint16_t>(length);
    ticker->Start();
    ticker->m_bAdvance = 1;
}

int CMainFrame::HitRtmIcon(int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (m_nTrafficMode == kTrafficModeNone || m_bMenuMapView || m_bOverView != 0 || m_nScreenState != 0 ||
        m_pCurMenu || m_bSimulationStart || !display || display->GetLevel(0, nullptr) < kRtmHitLevel)
        return 0;
    CloseRtmPopup();
    if (!m_pRtmRecords || m_nRtmCount <= 0)
        return 0;
    for (int i = 0; i < m_nRtmCount; ++i) {
        const RtmRecord& r = m_pRtmRecords[i];
        const LonLat position{r.lon, r.lat};
        POINT icon{};
        if (!display->MapToScreen(0, &position, &icon))
            continue;
        if (std::abs(x - icon.x) < kIconHalfWidth && std::abs(y + kTickerIconRaise - icon.y) < kIconHalfHeight) {
            CopyRtmRecord(m_rtmMapSelected, m_rtmMapSelectedText, m_rtmMapSelectedLinks, r);
            m_nSelectedRtm = i;
            m_nRtmMapSelectedIndex = i;
            return 1;
        }
    }
    return 0;
}

int CMainFrame::IsRtmSelected()
{
    return m_nSelectedRtm >= 0 ? 1 : 0;
}

void CMainFrame::CloseRtmPopup()
{
    if (g_Modules.m_nRtmState == 0)
        return;
    g_MugStage.SetGroupVisible(kTickerScene, 19, FALSE);
    if (m_nCurSearchDetailByRtm == 2) {
        m_rtmMapSelected = RtmRecord{};
        m_rtmMapSelectedText[0].clear();
        m_rtmMapSelectedText[1].clear();
        m_rtmMapSelectedLinks.clear();
    }
    m_nSelectedRtm = -1;
    m_nCurSearchDetailByRtm = 0;
}

void CMainFrame::ResetRtmSelection()
{
    m_bRtmOnRouteGuide = 0;
    if (g_Modules.m_nRtmState != 0)
        CloseRtmPopup();
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->ClearRtmMarks();
    m_rtmOnRoute = RtmRecord{};
    m_rtmOnRouteText[0].clear();
    m_rtmOnRouteText[1].clear();
    m_rtmOnRouteLinks.clear();
    m_nRtmOnRouteIndex = -1;
}

void CMainFrame::ShowTpegSumOverlay(int on)
{
    m_bNowDrawTpegSum = on ? 1 : 0;
    g_MugStage.SetGroupVisible(kTickerScene, 26, on ? TRUE : FALSE);
    g_MugStage.SetObjectVisible(kTickerScene, 4, 42, on ? TRUE : FALSE);
    if (m_nTrafficMode == 1) {
        g_MugStage.SetObjectVisible(kTickerScene, 4, 35, m_bQuickButtons ? TRUE : FALSE);
        g_MugStage.SetObjectVisible(kTickerScene, 4, 36, m_bQuickButtons ? TRUE : FALSE);
    }
}

void CMainFrame::YieldTpegSumToShortcutPanel(int panelOpen)
{
    if (panelOpen) {
        if (g_MugStage.IsGroupVisible(kTickerScene, 26) == 1) {
            g_MugStage.SetGroupVisible(kTickerScene, 26, FALSE);
            m_bTpegSumUnderPanel = 1;
        }
        return;
    }
    // Closed meanwhile by the driver, by a return to the car or by the end of the summary: not back.
    if (m_bTpegSumUnderPanel && m_bNowDrawTpegSum && m_bInTpegSum)
        g_MugStage.SetGroupVisible(kTickerScene, 26, TRUE);
    m_bTpegSumUnderPanel = 0;
}

void CMainFrame::OnTrafficSumPopup(int object)
{
    if (TickerNoTrafficFeatures(m_nTrafficMode))
        return;
    if ((object == 0 || object == 1) && m_bInTpegSum) {
        g_MugStage.SetGroupVisible(kTickerScene, 26, FALSE);
        g_MugStage.SetObjectVisible(kTickerScene, 4, 42, TRUE);
        m_bNowDrawTpegSum = 0;
        m_bTpegSumClosed = 1;
        m_bIgnorePress = 1;
        InvalidateRect(m_hWnd, nullptr, TRUE);
    } else if (object == 2) {
        const DWORD block = 100 * (g_Profile.Byte(PS_GUIDE, 520) ? 1 : 0);
        BYTE& automatic = g_Profile.Byte(PS_GUIDE, block + kTpegSumSwitch);
        automatic = automatic ? 0 : 1;
        g_MugStage.SetObjectText(kTickerScene, 26, 2, automatic ? u"수동전환" : u"자동전환");
    }
}
