// The volumes: the device's wave-out volume in six levels, the voice engine's mix volumes, the
// start-up volume rule, the voice callbacks and the start sound. VolumeRules.h holds the numbers.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/VolumeRules.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/HostFile.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "platform/WaveOut.h"

namespace {

// The confirmation sound of a volume change (the map screen's direct cue).
constexpr int kVolumeCue = 207;

BYTE* VolumeVoiceBlockInForce()
{
    return g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)));
}

} // namespace

int CMainFrame::SetVolume(int level, int cue)
{
    DebugLog(u"SetVolume: VolumeType: %d, nvol: %d\n", m_nVolumeType, level);
    DebugLog(m_nVolumeType == VOLTYPE_PREVIOUS_SETTING ? u"SetVolume VOLTYPE_PREVIOUS_SETTING\n"
                                                       : u"SetVolume is NOT VOLTYPE_PREVIOUS_SETTING\n");
    const DWORD device = DeviceVolumeForLevel(level);
    const int left = static_cast<int>(device & 0xFFFF);
    const int volume = level * static_cast<int>(kVolumeStep);
    DebugLog(u"nVolLeft : %d nVolume : %d\n", left, volume);
    DebugLog(u"nVolLeft : %d nVolume : %d dwVolume %ld\n", left, volume, static_cast<long>(device));
    const MMRESULT result = waveOutSetVolume(nullptr, device);
    DebugLog(u"SetVolume() nRet : %d\n", static_cast<int>(result));
    if (result == MMSYSERR_NOERROR && cue)
        PlaySoundCueDirect(kVolumeCue);
    PostBroadcast(BM_NOTIFY_VOLUME, level);
    return result == MMSYSERR_NOERROR ? 1 : 0;
}

int CMainFrame::GetVolume()
{
    DebugLog(m_nVolumeType == VOLTYPE_PREVIOUS_SETTING ? u"GetVolume is VOLTYPE_PREVIOUS_SETTING\n"
                                                       : u"GetVolume is NOT VOLTYPE_PREVIOUS_SETTING\n");
    DWORD volume = m_nSysVol;
    const MMRESULT result = waveOutGetVolume(nullptr, &volume);
    if (result == MMSYSERR_NOERROR)
        m_nSysVol = volume;
    DebugLog(u"GetVolume에 m_nSysVol: [%d], nRet: [%d]\n", static_cast<int>(m_nSysVol & 0xFFFF),
             static_cast<int>(result));
    return result == MMSYSERR_NOERROR ? 1 : 0;
}

void CMainFrame::SetSoftVolume()
{
    IVoiceGuide* voice = g_Modules.Voice();
    if (!voice)
        return;
    const VoiceVolumes v = VoiceVolumesFor(g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL), VolumeVoiceBlockInForce());
    voice->SetVolumes(v.master, v.guidance, v.warning, v.effect);
}

void CMainFrame::ApplyStartupVolume()
{
    BYTE& stored = g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL);
    bool deviceRead = false;
    if (StartupVolumeNeedsDevice(m_nVolumeType, m_nVolumeLevel)) {
        deviceRead = GetVolume() != 0;
        if (deviceRead && m_nVolumeType == VOLTYPE_PREVIOUS_SETTING)
            DebugLog(u"profile->nVol:%d \n", stored);
    }
    const StartupVolume choice = ChooseStartupVolume(m_nVolumeType, m_nVolumeLevel, stored, deviceRead, m_nSysVol);
    if (choice.action == StartupVolume::None)
        return;
    stored = static_cast<BYTE>(choice.level);
    if (choice.action == StartupVolume::StoreAndBroadcast) {
        // The head unit owns the device volume: other programs only learn the level.
        PostBroadcast(BM_NOTIFY_VOLUME, choice.level);
        return;
    }
    SetVolume(choice.level, 0);
    if (m_nVolumeType == VOLTYPE_PREVIOUS_SETTING)
        DebugLog(u"nSysVol : %d Profile->nVolume : %d\n", static_cast<int>(m_nSysVol & 0xFFFF), choice.level);
}

void CMainFrame::PlaySplashSound()
{
    char16_t path[mFile::kPathUnits];
    u16snprintf(path, mFile::kPathUnits, u"%s\\splash.wav", g_Profile.UserDataFolder());
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        // A start sound that cannot be played (not a regular file, not a wave) is said, not waited on.
        if (!PlaySoundW(path, nullptr, SND_ASYNC))
            DebugLog(u"{Sound} %s cannot be played\n", path);
        return;
    }
    if (!ReplaceableTarget(ToHostPath(path)))
        DebugLog(u"{Sound} %s cannot be played\n", path); // a link to itself: the spoken greeting instead
    if (IVoiceGuide* voice = g_Modules.Voice())
        voice->PlayPrompt(u"CT00038");
}

void CMainFrame::OnVoicePlayStart()
{
    PostBroadcast(BM_NOTIFY_VOICE_START, 0);
}

void CMainFrame::OnVoicePlayEnd()
{
    PostBroadcast(BM_NOTIFY_VOICE_END, 0);
}
