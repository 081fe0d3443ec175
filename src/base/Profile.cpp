#include "base/Profile.h"

#include "base/DebugLog.h"
#include "base/ProfileSideFiles.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/Text.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>

CProfile g_Profile;

namespace {

CProfile::TrafficModeQuery g_trafficModeQuery = nullptr;

void PutBytes(BYTE* block, DWORD first, std::initializer_list<BYTE> values)
{
    for (BYTE v : values) {
        block[first++] = v;
    }
}

void PutU32s(BYTE* block, DWORD first, std::initializer_list<std::uint32_t> values)
{
    for (std::uint32_t v : values) {
        PutLE32(block + first, v);
        first += 4;
    }
}

void VoiceDefaults(BYTE* v)
{
    // type, guidance/warning/effect volume, traffic report, toll class, hourly chime, distance
    // shown, traffic popup, turn-by-turn, tourist mode, advertising while driving, flag
    PutBytes(v, VOICE_TYPE, {2, 3, 3, 3, 5, 1, 2, 0, 1, 0, 1, 1, 1});
}

void AlertDefaults(BYTE* a)
{
    PutBytes(a, 0, {1, 3, 5, 10, 0, 2, 0, 0, 0, 0});
    for (DWORD i = 10; i <= 21; ++i) {
        a[i] = 1; // camera kinds
    }
}

void GuideDefaults(BYTE* g)
{
    for (int mode = 0; mode < 2; ++mode) {
        VoiceDefaults(g + GUIDE_VOICE + mode * kVoiceBlockSize);
        AlertDefaults(g + GUIDE_ALERT + mode * kGuideBlockSize);
        BYTE* item = g + GUIDE_ITEM + mode * kGuideBlockSize;
        std::memset(item, 1, 15);
        BYTE* caution = g + GUIDE_CAUTION + mode * kGuideBlockSize;
        std::memset(caution, 1, 14);
        BYTE* led = g + GUIDE_LED + mode * kGuideBlockSize;
        std::memset(led, 1, 13); // LED guidance 1 ("300m") and items 1..12 on
    }
    PutLE32(g + GUIDE_MODE, 0);
}

} // namespace

void ProfileDefaults(CProfile& p)
{
    BYTE* image = p.Image();
    std::memset(image, 0, kProfileFileSize);

    BYTE* head = p.Section(PS_HEAD);
    PutLE16(head + HEAD_MINOR, kProfileMinorVersion);
    PutLE16(head + HEAD_MAJOR, kProfileMajorVersion);

    BYTE* map = p.Section(PS_MAP);
    PutU32s(map, MAP_LEVEL, {static_cast<std::uint32_t>(kMapDefaultLevel), 0xFFFFFFFFu});

    BYTE* screen = p.Section(PS_SCREEN);
    PutU32s(screen, SCREEN_CLOCK_X, {367, 2});
    PutU32s(screen, 24, {2, 2, 2, 2});
    PutBytes(screen, 40, {1, 1, 0, 0, 0, 2, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0});

    GuideDefaults(p.Section(PS_GUIDE));

    BYTE* route = p.Section(PS_ROUTEOPT);
    PutBytes(route, 0, {0, 1, 0, 0, 30, 1, 0, 5, 0, 1, 1, 2, 1, 1, 4, 4, 4, 4, 4, 4, 4, 4, 1, 0, 0, 0});

    BYTE* function = p.Section(PS_FUNCTION);
    PutBytes(function, 0, {1, 3, 1, 1, 100, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 2, 1, 0, 0});
    PutBytes(function, FUNCTION_VOLUME_LEVEL, {3, 3, 1, 0});
    RegionRecord unset{};
    unset.dwCode[0] = 0xFFFFFFFFu;
    for (int r = 0; r < CProfile::kMyZones; ++r)
        p.SetMyZone(r, unset);

    BYTE* around = p.Section(PS_SEARCHAROUND);
    PutU32s(around, 0, {20600, 50102, 60306, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 1, 3, 0, 1, 50102});

    BYTE* misc = p.Section(PS_MISC);
    PutU32s(misc, 0, {0, 0, 1, 7, 2, 4, 5, 23, 24, 19, 0, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 5, 4, 0});

    BYTE* traffic = p.Section(PS_TRAFFIC);
    PutU32s(traffic, 0, {390, 372});
    traffic[8] = 2;
}

CProfile::CProfile()
{
    InitializeCriticalSection(&m_cs);
    ProfileDefaults(*this);
}

CProfile::~CProfile()
{
    DeleteCriticalSection(&m_cs);
}

int CProfile::Init()
{
    Guard guard(*this);
    ProfileDefaults(*this);
    std::memset(m_soiHead, 0, sizeof m_soiHead);
    m_pFile = nullptr;
    m_bFileUnopenable = 0;
    m_anVoiceUnderMute[0] = m_anVoiceUnderMute[1] = -1;
    return CreateUserFolders();
}

void CProfile::MuteGuideVoice()
{
    Guard guard(*this);
    for (int mode = 0; mode < 2; ++mode) {
        BYTE& type = VoiceBlock(mode)[VOICE_TYPE];
        if (type != 0 || m_anVoiceUnderMute[mode] < 0)
            m_anVoiceUnderMute[mode] = type;
        type = 0;
    }
}

bool CProfile::EndGuideVoiceMute()
{
    Guard guard(*this);
    const bool muted = GuideVoiceMuted();
    for (int mode = 0; mode < 2; ++mode) {
        BYTE& type = VoiceBlock(mode)[VOICE_TYPE];
        if (type == 0 && m_anVoiceUnderMute[mode] > 0)
            type = static_cast<BYTE>(m_anVoiceUnderMute[mode]);
        m_anVoiceUnderMute[mode] = -1;
    }
    return muted;
}

BYTE& CProfile::Byte(ProfileSection s, DWORD offset)
{
    assert(offset < SectionSize(s));
    return m_image[SectionOffset(s) + offset];
}

std::uint32_t CProfile::GetU32(ProfileSection s, DWORD offset) const
{
    assert(offset + 4 <= SectionSize(s));
    return GetLE32(m_image.data() + SectionOffset(s) + offset);
}

void CProfile::SetU32(ProfileSection s, DWORD offset, std::uint32_t value)
{
    assert(offset + 4 <= SectionSize(s));
    PutLE32(m_image.data() + SectionOffset(s) + offset, value);
}

BYTE& CProfile::FileByte(DWORD fileOffset)
{
    assert(fileOffset < kProfileFileSize);
    return m_image[fileOffset];
}

std::uint32_t CProfile::GetFileU32(DWORD fileOffset) const
{
    assert(fileOffset + 4 <= kProfileFileSize);
    return GetLE32(m_image.data() + fileOffset);
}

void CProfile::SetFileU32(DWORD fileOffset, std::uint32_t value)
{
    assert(fileOffset + 4 <= kProfileFileSize);
    PutLE32(m_image.data() + fileOffset, value);
}

int CProfile::GetRouteCount() const
{
    const BYTE* route = Section(PS_ROUTEOPT);
    return 1 + (route[ROUTEOPT_TYPE2] != 0 ? 1 : 0) + (route[ROUTEOPT_TYPE3] != 0 ? 1 : 0);
}

int CProfile::CreateFolder(const char16_t* path)
{
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(path, &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return 0;
    }
    if (CreateDirectory(path, nullptr)) {
        return 1;
    }
    DWORD error = GetLastError();
    if (error == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
        DebugLog(u"Folder Exist.[%s]\n", path);
    } else if (error == static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) {
        DebugLog(u"App Directory Error.[%s]\n", path);
    } else {
        DebugLog(u"Folder Create Failed.[%d][%s]\n", static_cast<int>(error), path);
    }
    return 0;
}

int CProfile::CreateUserFolders()
{
    char16_t module[256] = {};
    GetModuleFileName(nullptr, module, 256);
    if (module[0] == 0) {
        return 0;
    }
    u16cpy(m_szProgramFolder, kProfilePathUnits, module);
    if (char16_t* cut = const_cast<char16_t*>(u16rchr(m_szProgramFolder, u'\\'))) {
        *cut = 0;
    }
    char16_t parent[kProfilePathUnits];
    u16cpy(parent, kProfilePathUnits, m_szProgramFolder);
    if (char16_t* cut = const_cast<char16_t*>(u16rchr(parent, u'\\'))) {
        *cut = 0;
    }
    u16snprintf(m_szDataFolder, kProfilePathUnits, u"%s\\Data", parent);
    u16snprintf(m_szUserDataFolder, kProfilePathUnits, u"%s\\UserData", parent);
    u16snprintf(m_szSpeedWarnSound, kProfilePathUnits, u"%s\\wav\\overspeed.wav", m_szDataFolder);

    CreateFolder(m_szUserDataFolder);
    static const char16_t* const kFolders[] = {u"MyLog", u"MyPoint", u"Route", u"Rec", u"Theme", u"DriverCourse",
                                               u"MyVoice", u"MyPhoto", u"MyPhoto\\thumb", u"BrelvoCheck"};
    for (const char16_t* name : kFolders) {
        char16_t path[kProfilePathUnits];
        u16snprintf(path, kProfilePathUnits, u"%s\\%s", m_szUserDataFolder, name);
        CreateFolder(path);
        if (u16cmp(name, u"MyPhoto\\thumb") == 0) {
            SetFileAttributes(path, FILE_ATTRIBUTE_HIDDEN);
        }
    }
    return 1;
}

void CProfile::SetTrafficModeQuery(TrafficModeQuery query)
{
    g_trafficModeQuery = query;
}

int CProfile::TrafficMode()
{
    return g_trafficModeQuery != nullptr ? g_trafficModeQuery() : kTrafficModeNone;
}

int CProfile::FindSOI(DWORD key)
{
    Guard guard(*this);
    DWORD count = std::min<DWORD>(SoiCount(), kSoiMaxRecords);
    for (DWORD i = 0; i < count; ++i) {
        if (m_soi[i] && GetLE32(m_soi[i]->data()) == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CProfile::AddSOI(std::unique_ptr<SoiRecord>& record)
{
    Guard guard(*this);
    if (!record || FindSOI(GetLE32(record->data())) >= 0) {
        return 0;
    }
    DWORD count = SoiCount();
    if (count >= kSoiMaxRecords) {
        DebugLog(u"Profile : AddSOI() SOI list full!\n");
        return 0;
    }
    SoiMakeHead(*this, count + 1);
    m_soi[count] = std::move(record);
    return 1;
}

int CProfile::DeleteSOI(DWORD key)
{
    Guard guard(*this);
    int index = FindSOI(key);
    DWORD count = std::min<DWORD>(SoiCount(), kSoiMaxRecords);
    if (index < 0 || count == 0) {
        return 0;
    }
    for (DWORD i = static_cast<DWORD>(index); i + 1 < count; ++i) {
        if (m_soi[i] && m_soi[i + 1]) {
            *m_soi[i] = *m_soi[i + 1];
        }
    }
    m_soi[count - 1].reset();
    SoiMakeHead(*this, count - 1);
    return 1;
}

void CProfile::FreeSOI()
{
    Guard guard(*this);
    for (auto& record : m_soi) {
        record.reset();
    }
}

static_assert(sizeof(RegionRecord) == kFunctionRecordSize);

RegionRecord CProfile::MyZone(int slot) const
{
    RegionRecord region{};
    if (slot < 0 || slot >= kMyZones)
        return region;
    const BYTE* p = Section(PS_FUNCTION) + FUNCTION_RECORDS + static_cast<DWORD>(slot) * kFunctionRecordSize;
    for (int level = 0; level < RegionRecord::kLevels; ++level)
        region.dwCode[level] = GetLE32(p + 4 * level);
    std::memcpy(region.szName, p + offsetof(RegionRecord, szName), sizeof region.szName);
    return region;
}

void CProfile::SetMyZone(int slot, const RegionRecord& region)
{
    if (slot < 0 || slot >= kMyZones)
        return;
    BYTE* p = Section(PS_FUNCTION) + FUNCTION_RECORDS + static_cast<DWORD>(slot) * kFunctionRecordSize;
    for (int level = 0; level < RegionRecord::kLevels; ++level)
        PutLE32(p + 4 * level, region.dwCode[level]);
    std::memcpy(p + offsetof(RegionRecord, szName), region.szName, sizeof region.szName);
}

int CProfile::GuideMode() const
{
    const std::uint32_t mode = GetU32(PS_GUIDE, GUIDE_MODE);
    return mode <= 1 ? static_cast<int>(mode) : 0;
}
