// Sound cues of the map screen: every effect goes through PlaySoundCue (guarded) or
// PlaySoundCueDirect (also during shutdown and muting) to the voice engine; a tap on the turn list
// speaks that row's guidance again.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kFunctionClickSound = 3; // Function byte: 0 no click, 1..3 effects 200..202
constexpr DWORD kNoCue = 0xFFFFFFFF;
constexpr WORD kClickBase = 200;
// Turn-list indices of the guidance snapshot: first and end (u16 each).
constexpr std::size_t kRgTbtListStart = 1636;
constexpr std::size_t kRgTbtListEnd = 1638;
constexpr int kTbtRows = 4;
constexpr int kTbtObjectsPerRow = 7;
constexpr std::size_t kVoiceBuffer = 256;
constexpr BYTE kVoiceTypeNoRegular = 3;

// Plays one effect, bracketed by the sound broadcasts when other programs asked for them.
int PlayEffect(IVoiceGuide& voice, DWORD id, bool bracket)
{
    if (!bracket)
        return voice.PlayEffect(static_cast<WORD>(id & 0xFFFF));
    PostBroadcast(BM_NOTIFY_SOUND_START, 0);
    const int played = voice.PlayEffect(static_cast<WORD>(id & 0xFFFF));
    PostBroadcast(BM_NOTIFY_SOUND_END, 0);
    return played;
}

} // namespace

int CMainFrame::PlaySoundCue(DWORD id)
{
    if (m_bDestroy || id == kNoCue || m_bSoundMuted == 1)
        return 0;
    DWORD effect = id;
    if (id == 0) {
        const BYTE click = g_Profile.Byte(PS_FUNCTION, kFunctionClickSound);
        if (click == 0)
            return 1;
        if (click > 3)
            return 0;
        effect = kClickBase + click - 1;
    }
    IVoiceGuide* voice = g_Modules.Voice();
    if (!voice || !voice->CanPlay())
        return 0;
    return PlayEffect(*voice, effect, m_bSoundBroadcast != 0);
}

int CMainFrame::PlaySoundCueDirect(DWORD id)
{
    if (id == 0) {
        PlaySoundCue(0);
        return 1;
    }
    IVoiceGuide* voice = g_Modules.Voice();
    if (!voice || !voice->CanPlay())
        return 0;
    return PlayEffect(*voice, id, m_bSoundBroadcast != 0);
}

// The sounds of the widgets by type and press state:
//   type, state, effect
void CMainFrame::PlayWidgetSound(int type, int state)
{
    struct Row {
        int type;
        int state;
        DWORD effect;
    };
    static constexpr Row kRows[] = {
        {0, 0, 215},
        {0, 1, 221},
        {8, 0, 227},
        {8, 1, 228},
    };
    for (const Row& row : kRows)
        if (row.type == type && static_cast<DWORD>(row.state) == static_cast<DWORD>(state)) {
            PlaySoundCue(row.effect);
            return;
        }
    PlaySoundCue(0);
}

void CMainFrame::SpeakTbtRow(int object)
{
    if (object < 2 || object > 29)
        return;
    PlaySoundCue(0);
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return;
    WORD start = 0, end = 0;
    std::memcpy(&start, block + kRgTbtListStart, sizeof start);
    std::memcpy(&end, block + kRgTbtListEnd, sizeof end);
    const int rows = std::min(kTbtRows, std::max(0, static_cast<int>(end) - static_cast<int>(start)));
    if (rows == 0)
        return;
    const int row = (29 - object) / kTbtObjectsPerRow;
    // A row the list does not hold has nothing to speak; reading past the list would name turns
    // that are not there.
    if (row >= rows)
        return;
    IRouteGuide* guide = g_Modules.RouteGuide();
    IVoiceGuide* voice = g_Modules.Voice();
    if (!guide || !voice)
        return;
    TbtListRow first{}, second{};
    guide->GetTbtList(&first, start + row);
    guide->GetTbtList(&second, start + row + 1);
    BYTE codes[kVoiceBuffer];
    BYTE parameters[kVoiceBuffer];
    if (row == 0 && GuideVoiceByte() != kVoiceTypeNoRegular) {
        std::memset(codes, 0, sizeof codes);
        std::memset(parameters, 0, sizeof parameters);
        const int count = guide->GetGuideVoice(codes, parameters);
        if (count != 0 && voice->PlayGuideSequence(codes + 2, count, parameters + 2, 0))
            return;
    }
    std::memset(codes, 0, sizeof codes);
    std::memset(parameters, 0, sizeof parameters);
    const int count = guide->GetGuideVoiceEx(codes, parameters, start + row, start + row + 1, row);
    if (count != 0)
        voice->PlayGuideSequenceEx(codes + 2, count, parameters + 2, 0);
}
