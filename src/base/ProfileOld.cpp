#include "base/ProfileOld.h"

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/mFile.h"

#include <cstring>

namespace {

// Copies count bytes from old[from..] to new[to..].
void Carry(BYTE* dst, DWORD to, const BYTE* src, DWORD from, DWORD count)
{
    std::memcpy(dst + to, src + from, count);
}

int OldProfileReadFail(const char16_t* line)
{
    DebugLog(line);
    return 0;
}

} // namespace

CProfileOld::CProfileOld()
{
    std::memset(m_map, 0, sizeof m_map);
    std::memset(m_screen, 0, sizeof m_screen);
    std::memset(m_alert, 0, sizeof m_alert);
    std::memset(m_item, 0, sizeof m_item);
    std::memset(m_caution, 0, sizeof m_caution);
    std::memset(m_led, 0, sizeof m_led);
    std::memset(m_voice, 0, sizeof m_voice);
    std::memset(m_mode, 0, sizeof m_mode);
    std::memset(m_routeOpt, 0, sizeof m_routeOpt);
    std::memset(m_function1, 0, sizeof m_function1);
    std::memset(m_function2, 0, sizeof m_function2);
    std::memset(m_records, 0, sizeof m_records);
}

bool CProfileOld::Read(BYTE* dst, DWORD size)
{
    return mFile::Read(m_pFile, dst, size) == size;
}

int CProfileOld::Convert(CProfile& target)
{
    m_pFile = target.m_pFile;
    if (m_pFile == nullptr) {
        return 0;
    }
    int (CProfileOld::*const kParts[])(CProfile&) = {&CProfileOld::LoadMap, &CProfileOld::LoadScreen,
                                                      &CProfileOld::LoadGuide, &CProfileOld::LoadRouteOpt,
                                                      &CProfileOld::LoadFunction};
    for (auto part : kParts) {
        if ((this->*part)(target) == 0) {
            return 0;
        }
    }
    return 1;
}

int CProfileOld::LoadMap(CProfile& target)
{
    if (!Read(m_map, kMapSize)) {
        return OldProfileReadFail(u"[profile] LoadMap Read Faile!\n");
    }
    std::int32_t lon = static_cast<std::int32_t>(GetLE32(m_map + MAP_LON));
    std::int32_t lat = static_cast<std::int32_t>(GetLE32(m_map + MAP_LAT));
    target.SetU32(PS_MAP, MAP_LON,
                  static_cast<std::uint32_t>(lon < kMapLonMin || lon > kMapLonMax ? kMapDefaultLon : lon));
    target.SetU32(PS_MAP, MAP_LAT,
                  static_cast<std::uint32_t>(lat < kMapLatMin || lat > kMapLatMax ? kMapDefaultLat : lat));
    for (DWORD offset : {MAP_LEVEL, MAP_ODOMETER, MAP_VIEW2}) {
        target.SetU32(PS_MAP, offset, GetLE32(m_map + offset));
    }
    // Only the low half of the view value was kept by the old layout.
    std::uint32_t view = target.GetU32(PS_MAP, MAP_VIEW);
    target.SetU32(PS_MAP, MAP_VIEW, (view & 0xFFFF0000u) | GetLE16(m_map + MAP_VIEW));
    return 1;
}

int CProfileOld::LoadScreen(CProfile& target)
{
    if (!Read(m_screen, kScreenSize)) {
        return OldProfileReadFail(u"[profile] LoadScreen Read Faile!\n");
    }
    BYTE* screen = target.Section(PS_SCREEN);
    screen[SCREEN_MAP_COLOURS] = m_screen[9] < 2 ? m_screen[9] : 1;
    Carry(screen, 42, m_screen, 10, 10); // 42..51
    screen[53] = m_screen[21];
    Carry(screen, 55, m_screen, 23, 10); // 55..64
    screen[65] = m_screen[33];
    screen[66] = 0;
    screen[67] = m_screen[67];
    return 1;
}

int CProfileOld::LoadGuide(CProfile& target)
{
    BYTE* parts[] = {m_alert[0], m_alert[1], m_item[0], m_item[1], m_caution[0], m_caution[1],
                     m_led[0],   m_led[1],   m_voice[0], m_voice[1], m_mode};
    const DWORD sizes[] = {kAlertSize,   kAlertSize, kItemSize, kItemSize,  kCautionSize, kCautionSize,
                           kLedSize,     kLedSize,   kVoiceSize, kVoiceSize, 4};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        if (!Read(parts[i], sizes[i])) {
            return OldProfileReadFail(u"[profile] LoadGuide Read Faile!\n");
        }
    }
    for (int mode = 0; mode < 2; ++mode) {
        const BYTE* oa = m_alert[mode];
        BYTE* alert = target.AlertBlock(mode);
        // The old near/middle/far switches clear the distances the new block keeps separately.
        if (oa[0] == 0) {
            alert[2] = 0;
            alert[3] = 0;
        }
        if (oa[1] == 0) {
            alert[1] = 0;
        }
        if (oa[2] == 0) {
            alert[0] = 0;
        }
        alert[4] = oa[3];
        alert[5] = oa[13];
        alert[6] = oa[4];
        alert[7] = oa[5];
        Carry(alert, 10, oa, 6, 6); // 10..15
        alert[16] = oa[12];
        alert[17] = oa[14];
        alert[18] = oa[15];
        alert[19] = oa[16];
        alert[20] = oa[17];
        alert[21] = 1;

        const BYTE* oi = m_item[mode];
        BYTE* item = target.ItemBlock(mode);
        Carry(item, 0, oi, 0, 5);
        Carry(item, 5, oi, 6, 7); // 5..11
        item[12] = oi[5];

        const BYTE* oc = m_caution[mode];
        BYTE* caution = target.CautionBlock(mode);
        Carry(caution, 0, oc, 0, 6);
        caution[6] = oc[7];
        Carry(caution, 8, oc, 8, 6); // 8..13

        const BYTE* ol = m_led[mode];
        BYTE* led = target.LedBlock(mode);
        led[0] = ol[0];
        led[1] = ol[1];
        Carry(led, 11, ol, 2, 6); // 11..16
        led[17] = ol[8];

        const BYTE* ov = m_voice[mode];
        BYTE* voice = target.VoiceBlock(mode);
        voice[VOICE_TYPE] = ov[0] != 0 ? 2 : 0;
        voice[VOICE_TBT_MODE] = ov[1];
        voice[VOICE_TOLL_CLASS] = ov[2];
        voice[VOICE_TOURIST_MODE] = ov[3];
        voice[VOICE_DISTANCE_SHOWN] = ov[36];
        voice[VOICE_TRAFFIC_POPUP] = ov[37];
        voice[VOICE_TRAFFIC_REPORT] = ov[38];
        voice[VOICE_HOURLY_CHIME] = ov[39];
    }
    target.Byte(PS_GUIDE, GUIDE_MODE) = m_mode[0];
    return 1;
}

int CProfileOld::LoadRouteOpt(CProfile& target)
{
    if (!Read(m_routeOpt, kRouteOptSize)) {
        return OldProfileReadFail(u"[profile] LoadRouteOpt Read Faile!\n");
    }
    BYTE* route = target.Section(PS_ROUTEOPT);
    Carry(route, 0, m_routeOpt, 0, 5);  // 0..4
    Carry(route, 6, m_routeOpt, 6, 16); // 6..21
    return 1;
}

int CProfileOld::LoadFunction(CProfile& target)
{
    if (!Read(m_function1, kFunctionSize) || !Read(m_function2, kFunctionSize) || !Read(m_records, kRecordsSize)) {
        return OldProfileReadFail(u"[profile] LoadFunction Read Faile!\n");
    }
    BYTE* function = target.Section(PS_FUNCTION);
    function[0] = m_function1[0] == 3 ? 1 : m_function1[0];
    Carry(function, 1, m_function1, 1, 5); // 1..5
    function[6] = m_function1[6] != 0 ? static_cast<BYTE>(m_function1[6] + 1) : 0;
    function[7] = m_function1[7];
    function[9] = m_function1[9];
    Carry(function, 10, m_function1, 10, 6); // 10..15
    Carry(function, 32, m_function2, 0, 4);  // 32..35
    Carry(function, FUNCTION_RECORDS, m_records, 0, kRecordsSize);
    return 1;
}
