// The safety-alert panel (MapMenu group 0 objects 10-18) and the alert's marks on the map.
#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "guidance/GuideSettings.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

namespace {

// Offsets of the alert record in the guidance block.
constexpr std::size_t ALERT_CODE = 1617;     // u8
constexpr std::size_t ALERT_DISTANCE = 1620; // u16 metres
constexpr std::size_t ALERT_POS = 1624;      // i32 lon, i32 lat
constexpr std::size_t ALERT_LIMIT = 1632;    // u32
constexpr std::size_t ALERT_TIME = 1636;     // u16 seconds
constexpr std::size_t ALERT_SECTION = 1640;  // 10 x (i32 lon, i32 lat)

enum class Look : BYTE { None, Plain, Distance, Icon, Section };

constexpr int kRestrictedZoneAlert = 105;

Look LookOf(int code)
{
    if (code >= 105 && code <= 133)
        return Look::Plain;
    if ((code >= 135 && code <= 146) || (code >= 200 && code <= 228) || (code >= 231 && code <= 253))
        return Look::Distance;
    if ((code >= 150 && code <= 164) || (code >= 180 && code <= 192))
        return Look::Icon;
    if (code >= 165 && code <= 179)
        return Look::Section;
    return Look::None;
}

void RemoveMarks(IMapDisplay* d)
{
    if (!d)
        return;
    d->SetTurnMark(0, 0, 0, 0xFFFF);
    d->SetTurnMarkAlt(0, 0, 0, 0xFFFF);
    for (int i = 0; i < 10; ++i)
        d->SetTurnMarkIndexed(0, 0, 0, 0xFFFF, i);
}

// A copy of the newest snapshot taken under its lock; false when there is none.
bool FreshCopy(BYTE* out)
{
    const int index = g_Navi.CurRGIndex();
    return index >= 0 && g_Navi.RGData(index).CopyOut(out) == 1;
}

} // namespace

int RGDataViewer::IsAlertEnabled(int code)
{
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (!rg)
        return 0;
    struct Range {
        int first, last, option;
        bool general; // option 4 must be on as well
    };
    static constexpr Range kRanges[] = {
        {200, 214, 22, true}, {231, 245, 35, true}, {150, 164, 10, false}, {250, 250, 62, true},
        {247, 247, 36, true}, {129, 129, 44, true}, {246, 246, 37, true},  {248, 248, 38, true},
        {249, 249, 42, true}, {251, 251, 63, true}, {252, 252, 73, true},  {253, 253, 76, true},
        {254, 254, 74, true},
    };
    for (const Range& r : kRanges)
        if (code >= r.first && code <= r.last) {
            const int general = r.general ? rg->GetGuideOption(4) : 1;
            const int own = rg->GetGuideOption(r.option);
            return general != 0 && own != 0 ? 1 : 0;
        }
    return 0;
}

void RGDataViewer::UpdateAlertMark()
{
    IMapDisplay* d = g_Modules.Display();
    if (!d)
        return;
    const int code = m_block[ALERT_CODE];
    if (code != 0 && code != 255 && IsAlertEnabled(code))
        d->SetTurnMark(0, rgblock::Read<LONG>(m_block, ALERT_POS), rgblock::Read<LONG>(m_block, ALERT_POS + 4), 0);
    else
        d->SetTurnMark(0, 0, 0, 0xFFFF);
}

void RGDataViewer::SetAlertTexts(const BYTE* fresh)
{
    const DWORD metres = rgblock::Read<WORD>(fresh, ALERT_DISTANCE);
    char16_t text[32];
    FormatGuideDistance(metres, true, text, 32);
    guide::SetText(0, 14, text);
    guide::Frame(0, 15, metres < 1000 ? 1 : 0);
    if (m_anAlertFlags[1]) {
        u16snprintf(text, 32, u"%d", static_cast<int>(rgblock::Read<DWORD>(fresh, ALERT_LIMIT)));
        guide::SetText(0, 18, text);
    }
    if (m_anAlertFlags[2] && m_nAlertTime >= 0) {
        const int t = m_nAlertTime;
        u16snprintf(text, 32, u"%d:%d%d", t / 60, t % 60 / 10, t % 10);
        guide::SetText(0, 17, text);
    }
}

void RGDataViewer::UpdateAlertPanel()
{
    IMapDisplay* d = g_Modules.Display();
    const int code = m_block[ALERT_CODE];
    const int lon = rgblock::Read<int>(m_block, ALERT_POS), lat = rgblock::Read<int>(m_block, ALERT_POS + 4);
    static BYTE fresh[CRGData::kBlockSize];
    if (!FreshCopy(fresh))
        std::memcpy(fresh, m_block, sizeof m_block);
    const int slon = rgblock::Read<int>(fresh, ALERT_SECTION), slat = rgblock::Read<int>(fresh, ALERT_SECTION + 4);
    if (code == 0 || code == 255) {
        RemoveMarks(d);
        guide::ShowRange(0, 10, 18, false);
        m_nLastAlert = static_cast<BYTE>(code);
        m_anAlertFlags[0] = m_anAlertFlags[1] = m_anAlertFlags[2] = 0;
        m_bAlertShown = 0;
        m_nAlertTime = -1;
        return;
    }
    if (code == m_nLastAlert && lon == m_nAlertKey[0] && lat == m_nAlertKey[1] && slon == m_nAlertSectionKey[0] &&
        slat == m_nAlertSectionKey[1]) {
        if (m_anAlertFlags[0]) {
            if (m_anAlertFlags[2] && m_nAlertTime < 0)
                m_nAlertTime = rgblock::Read<WORD>(fresh, ALERT_TIME);
            SetAlertTexts(fresh);
        }
        return;
    }
    // A new alert.
    guide::ShowRange(0, 10, 18, false);
    RemoveMarks(d);
    m_anAlertFlags[0] = m_anAlertFlags[1] = m_anAlertFlags[2] = 0;
    m_nAlertTime = -1;
    // Alert 105 says what the guided route already shows when its goal lies in a time-restricted
    // zone: route control's flag holds it back.
    const Look how = code == kRestrictedZoneAlert && g_RP.m_bRouteRestricted ? Look::None : LookOf(code);
    char16_t icon[16];
    u16snprintf(icon, 16, u"ar%d", how == Look::Section ? code + 35 : code);
    auto mark = [&] {
        if (d && code == 124)
            d->SetTurnMarkAlt(0, lon, lat, 1);
        else if (d)
            d->SetTurnMark(0, lon, lat, 1);
    };
    switch (how) {
    case Look::None:
        m_nLastAlert = static_cast<BYTE>(code);
        m_bAlertShown = 0;
        return;
    case Look::Plain:
        g_MugStage.SetObjectResBitmap(guide::kScene, 0, 12, icon);
        guide::Show(0, 12, true);
        mark();
        if (d && slon != 0)
            for (int i = 0; i < 10; ++i)
                d->SetTurnMarkIndexed(0, rgblock::Read<LONG>(fresh, ALERT_SECTION + 8 * i),
                                      rgblock::Read<LONG>(fresh, ALERT_SECTION + 8 * i + 4), 1, i);
        break;
    case Look::Distance:
        g_MugStage.SetObjectResBitmap(guide::kScene, 0, 13, icon);
        guide::ShowRange(0, 13, 15, true);
        m_anAlertFlags[0] = 1;
        mark();
        break;
    case Look::Icon:
        g_MugStage.SetObjectResBitmap(guide::kScene, 0, 16, icon);
        guide::Show(0, 16, true);
        mark();
        break;
    case Look::Section: {
        const bool right = !g_pFrame || g_pFrame->m_nGuideSide == 0 || g_pFrame->m_nViewLayout == 1 ||
                           g_pFrame->m_nViewLayout == 2;
        guide::Show(0, 10, !right);
        guide::Show(0, 11, right);
        g_MugStage.SetObjectResBitmap(guide::kScene, 0, 13, icon);
        guide::ShowRange(0, 13, 15, true);
        guide::Show(0, 17, true);
        guide::Show(0, 18, true);
        m_anAlertFlags[0] = m_anAlertFlags[1] = m_anAlertFlags[2] = 1;
        const WORD t = rgblock::Read<WORD>(fresh, ALERT_TIME);
        if (t != 0)
            m_nAlertTime = t;
        mark();
        break;
    }
    }
    if (m_anAlertFlags[0])
        SetAlertTexts(fresh);
    m_bAlertShown = 1;
    m_nLastAlert = static_cast<BYTE>(code);
    m_nAlertKey[0] = lon;
    m_nAlertKey[1] = lat;
    m_nAlertSectionKey[0] = slon;
    m_nAlertSectionKey[1] = slat;
}
