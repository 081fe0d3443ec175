// Each GPS fix reaches the map screen as WM_USER_WORKER_RESULT WR_GPS_FIX: the clock widget follows
// the fix's time, the hour's end is announced, and the GPS status menu sees the fix.
#include "app/CMainFrame.h"
#include "app/MenuTable.h"
#include "base/AdCheckFile.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Text.h"

namespace {

constexpr int kClockGroup = 17;
constexpr int kGpsLevelTimeOnly = 5; // a time without a position: the clock still runs

// The hour record of the statistics file: {u16 hour, u16 spoken, u32 count 1}.
void CountHour(int hour, int spoken)
{
    BYTE record[8] = {static_cast<BYTE>(hour), static_cast<BYTE>(hour >> 8), static_cast<BYTE>(spoken), 0, 1, 0, 0, 0};
    g_AdCheck.AddRecord(0, record);
}

} // namespace

void CMainFrame::OnGpsFixResult()
{
    if (!m_bSimulationStart && !m_pCurMenu && m_nGpsLevel == kGpsLevelTimeOnly) {
        RECT clock{};
        if (g_MugStage.GetObjectRect(kMapMenu, kClockGroup, 0, &clock))
            InvalidateRect(m_hWnd, &clock, FALSE);
    }
    SYSTEMTIME now{};
    g_Gps.GetLocalTime(&now);
    if (now.wYear != 0) {
        UpdateClockDigits(now);
        if (m_bClockFeature) {
            PlayTimeSignal(now);
            if (g_Profile.Byte(PS_SCREEN, SCREEN_CLOCK) == 1) {
                m_bClockColon ^= 1;
                const bool shown = g_MugStage.IsObjectVisible(kMapMenu, kClockGroup, 0) != 0;
                g_MugStage.SetObjectVisible(kMapMenu, kClockGroup, 9, shown && m_bClockColon ? TRUE : FALSE);
            }
        }
    }
    if (m_pCurMenu && m_pCurMenu->GetMenuId() == MENUID_OPTION_GPS) {
        for (int i = 0; i <= m_nMenuDepth; ++i)
            if (m_nMenuStack[i] == MENUID_OPTION_GPS) {
                const GpsFix fix = g_Gps.GetFix();
                m_pCurMenu->OnGpsUpdate(&fix);
                break;
            }
    }
}

// Four seconds before the hour: the next hour is spoken (as a number, or as the recorded time
// signal after the chime when a prompt may start), or only the chime sounds while a prompt plays;
// with the signal switched off the hour is only counted in the statistics.
void CMainFrame::PlayTimeSignal(const SYSTEMTIME& now)
{
    if (now.wMinute != 59 || now.wSecond != 56 || now.wHour == m_nTimeSignalHour)
        return;
    m_nTimeSignalHour = now.wHour;
    const int next = now.wHour >= 23 ? 0 : now.wHour + 1;
    const BYTE chime = g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)))[VOICE_HOURLY_CHIME];
    if (chime == 0) {
        CountHour(next, 0);
        return;
    }
    IVoiceGuide* voice = g_Modules.Voice();
    if (!voice)
        return;
    if (voice->IsPromptPlaying()) {
        voice->PlayPrompt(u"CT00045");
        return;
    }
    if (chime == 1) {
        voice->PlayValue(now.wHour >= 23 ? 24 : now.wHour + 1, 0, 3);
    } else {
        char16_t prompt[24];
        u16snprintf(prompt, 24, voice->CanPlay() ? u"CT00045TM%5d" : u"TM%5d", next);
        voice->PlayPrompt(prompt);
    }
    CountHour(next, 1);
}
