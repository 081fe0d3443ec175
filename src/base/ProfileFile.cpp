#include "base/ProfileFile.h"

#include "base/DebugLog.h"
#include "base/ProfileOld.h"
#include "base/ProfileSideFiles.h"
#include "base/RegConfig.h"
#include "base/ReplacingFile.h"
#include "base/mFile.h"
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

#include <cstring>
#include <vector>

namespace {

bool ReadBlock(CProfile& p, BYTE* dst, DWORD size)
{
    return mFile::Read(p.m_pFile, dst, size) == size;
}

bool WriteBlock(CProfile& p, const BYTE* src, DWORD size)
{
    return mFile::Write(p.m_pFile, src, size) == size;
}

int ReadFail(const char16_t* line)
{
    DebugLog(line);
    return 0;
}

// Reads a whole section that needs no check.
int LoadPlain(CProfile& p, ProfileSection s, const char16_t* line)
{
    return ReadBlock(p, p.Section(s), SectionSize(s)) ? 1 : ReadFail(line);
}

int SavePlain(CProfile& p, ProfileSection s, const char16_t* line)
{
    CProfile::Guard guard(p);
    if (WriteBlock(p, p.Section(s), SectionSize(s))) {
        return 1;
    }
    DebugLog(line);
    return 0;
}

void RepairCentre(BYTE* map)
{
    std::int32_t lon = static_cast<std::int32_t>(GetLE32(map + MAP_LON));
    std::int32_t lat = static_cast<std::int32_t>(GetLE32(map + MAP_LAT));
    if (lon < kMapLonMin || lon > kMapLonMax) {
        PutLE32(map + MAP_LON, static_cast<std::uint32_t>(kMapDefaultLon));
    }
    if (lat < kMapLatMin || lat > kMapLatMax) {
        PutLE32(map + MAP_LAT, static_cast<std::uint32_t>(kMapDefaultLat));
    }
}

void CloseFile(CProfile& p)
{
    mFile::Close(p.m_pFile);
    p.m_pFile = nullptr;
}

// Keeps an unusable file as Pelu_config2_err.bin (one generation: an older copy is deleted).
void SetAside(CProfile& p)
{
    CloseFile(p);
    char16_t path[kProfilePathUnits];
    char16_t err[kProfilePathUnits];
    ProfilePath(p, path, kProfilePathUnits);
    ProfileErrPath(p, err, kProfilePathUnits);
    if (ReplacingFile::SetAside(path, err)) {
        DebugLog(u"[profile] the damaged %s is kept as %s\n", path, err);
    } else {
        DebugLog(u"[profile] the damaged %s could not be kept aside\n", path);
    }
}

// Every section from offset 12 in file order, then the head. Each failure is logged; all are tried.
bool WriteAllSections(CProfile& p)
{
    static int (*const kWriters[])(CProfile&) = {SaveMap,      SaveScreen,       SaveGuide, SaveRouteOpt, SaveFunction,
                                                 SaveSearch,   SaveSearchAround, SaveMisc,  SaveTraffic};
    bool ok = mFile::Seek(p.m_pFile, SectionOffset(PS_MAP)) != 0;
    for (auto writer : kWriters) {
        ok = writer(p) != 0 && ok;
    }
    return SaveHead(p) != 0 && ok;
}

// Writes the whole file anew through a temporary file. 1 written, 0 not (the old file stays).
int RewriteWhole(CProfile& p)
{
    char16_t path[kProfilePathUnits];
    ProfilePath(p, path, kProfilePathUnits);
    ReplacingFile out(path);
    p.m_pFile = out.Open();
    if (p.m_pFile == nullptr) {
        DebugLog(u"[profile] Create Faile![%s]\n", out.TempPath().c_str());
        return 0;
    }
    bool ok = WriteAllSections(p);
    p.m_pFile = nullptr;
    return out.Commit(ok);
}

// What each save code writes: its section at the section's offset (the Function code then also
// the Guide section). PROFILE_SAVE_ALL writes everything and the head; other codes write nothing.
struct SaveEntry {
    DWORD code;
    ProfileSection section;
    int (*writer)(CProfile&);
};
const SaveEntry kSaveEntries[] = {
    {PROFILE_SAVE_MAP, PS_MAP, SaveMap},
    {PROFILE_SAVE_SCREEN, PS_SCREEN, SaveScreen},
    {PROFILE_SAVE_GUIDE, PS_GUIDE, SaveGuide},
    {PROFILE_SAVE_SEARCH, PS_SEARCH, SaveSearch},
    {PROFILE_SAVE_ROUTEOPT, PS_ROUTEOPT, SaveRouteOpt},
    {PROFILE_SAVE_FUNCTION, PS_FUNCTION, SaveFunction},
    {PROFILE_SAVE_SEARCHAROUND, PS_SEARCHAROUND, SaveSearchAround},
    {PROFILE_SAVE_MISC, PS_MISC, SaveMisc},
    {PROFILE_SAVE_TRAFFIC, PS_TRAFFIC, SaveTraffic},
};

bool CodeWrites(DWORD code)
{
    if (code == PROFILE_SAVE_ALL) {
        return true;
    }
    for (const SaveEntry& e : kSaveEntries) {
        if (e.code == code) {
            return true;
        }
    }
    return false;
}

// The writes of one save code on the open file; true when all succeeded.
bool WriteForCode(CProfile& p, DWORD code)
{
    if (code == PROFILE_SAVE_ALL) {
        return WriteAllSections(p);
    }
    for (const SaveEntry& e : kSaveEntries) {
        if (e.code != code) {
            continue;
        }
        bool ok = mFile::Seek(p.m_pFile, SectionOffset(e.section)) != 0 && e.writer(p) != 0;
        if (code == PROFILE_SAVE_FUNCTION) {
            ok = mFile::Seek(p.m_pFile, SectionOffset(PS_GUIDE)) != 0 && SaveGuide(p) != 0 && ok;
        }
        return ok;
    }
    return false;
}


// A damaged file: set aside, defaults everywhere, folders derived again.
int RestoreDefaults(CProfile& p)
{
    DebugLog(u"[Profile] Error UserData !!\n");
    SetAside(p);
    CheckLastPosFile(p);
    ProfileDefaults(p);
    p.CreateUserFolders();
    return 0;
}

// Reads the sections in file order, stopping at the first failure.
bool ReadSections(CProfile& p, std::initializer_list<int (*)(CProfile&)> readers)
{
    for (auto reader : readers) {
        if (reader(p) == 0) {
            return false;
        }
    }
    return true;
}

int FinishLoad(CProfile& p)
{
    CloseFile(p);
    LoadLastPos(p);
    if (CProfile::TrafficMode() != kTrafficModeNone) {
        LoadSOI(p);
    } else {
        p.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) = 0;
        p.Byte(PS_SCREEN, SCREEN_NEWS_ON_MAP) = 0;
    }
    LoadNoticeFile(p);
    return 1;
}

// Opens the path and tests its size. mode: MFILE_READONLY for reading, 0 for reading and writing.
int OpenProfile(CProfile& p, const char16_t* path, DWORD mode)
{
    CloseFile(p);
    if (!mFile::Exists(path)) {
        // Something under the name that cannot even be looked at (a link to itself) is no first
        // start: it stays, unopened.
        return ReplaceableTarget(ToHostPath(path)) ? 1 : 3;
    }
    p.m_pFile = mFile::Open(path, mode);
    if (p.m_pFile == nullptr) {
        return 3;
    }
    DWORD size = mFile::GetSize(p.m_pFile);
    if (size < kProfileMinFileSize || size > kProfileMaxFileSize) {
        // Not a settings file (cut short before its head ends, or grown): the caller sets it aside.
        DebugLog(u"[profile] %s has %d bytes, no settings file: set aside as Pelu_config2_err.bin\n", path,
                 static_cast<int>(size));
        CloseFile(p);
        return 2;
    }
    return 0;
}

} // namespace

void ApplyFirstStart(CProfile& p)
{
    BYTE* voice = p.VoiceBlock(0);
    voice[VOICE_AD_WHILE_DRIVING] = 0;
    BYTE* alert = p.AlertBlock(0);
    alert[17] = 0;
    alert[19] = 0;
    BYTE* item = p.ItemBlock(0);
    for (DWORD i : {8u, 10u, 11u, 12u, 13u}) {
        item[i] = 0;
    }
    BYTE* caution = p.CautionBlock(0);
    for (DWORD i : {1u, 2u, 3u, 4u, 7u, 10u, 13u, 14u}) {
        caution[i] = 0;
    }
    std::memset(p.LedBlock(0), 0, kGuideBlockSize);

    if (g_RegConfig.ShowClock != 0xFFFFFFFFu) {
        p.Byte(PS_SCREEN, SCREEN_CLOCK) = static_cast<BYTE>(g_RegConfig.ShowClock);
    }
    if (g_RegConfig.VolumeLevel < 255) {
        p.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL) = static_cast<BYTE>(g_RegConfig.VolumeLevel);
    }
    if (g_RegConfig.TollFareType != 1) {
        p.VoiceBlock(0)[VOICE_TOLL_CLASS] = static_cast<BYTE>(g_RegConfig.TollFareType);
        p.VoiceBlock(1)[VOICE_TOLL_CLASS] = static_cast<BYTE>(g_RegConfig.TollFareType);
    }
}

void ProfilePath(const CProfile& p, char16_t* out, int cap)
{
    u16snprintf(out, static_cast<std::size_t>(cap), u"%s\\Pelu_config2.bin", p.UserDataFolder());
}

void ProfileErrPath(const CProfile& p, char16_t* out, int cap)
{
    u16snprintf(out, static_cast<std::size_t>(cap), u"%s\\Pelu_config2_err.bin", p.UserDataFolder());
}

int OpenProfileForRead(CProfile& p, const char16_t* path)
{
    return OpenProfile(p, path, MFILE_READONLY);
}

int OpenProfileForWrite(CProfile& p, const char16_t* path)
{
    return OpenProfile(p, path, 0);
}

int LoadMap(CProfile& p)
{
    BYTE* map = p.Section(PS_MAP);
    if (!ReadBlock(p, map, kMapSectionSize)) {
        return ReadFail(u"[profile] LoadMap Read Faile!\n");
    }
    RepairCentre(map);
    return static_cast<std::int32_t>(GetLE32(map + MAP_LEVEL)) < 0 ? 0 : 1;
}

int LoadScreen(CProfile& p)
{
    BYTE* screen = p.Section(PS_SCREEN);
    if (!ReadBlock(p, screen, SectionSize(PS_SCREEN))) {
        return ReadFail(u"[profile] LoadScreen Read Faile!\n");
    }
    if (GetLE32(screen + SCREEN_CLOCK_X) == 530 && GetLE32(screen + SCREEN_CLOCK_Y) == 7) {
        PutLE32(screen + SCREEN_CLOCK_X, 367);
        PutLE32(screen + SCREEN_CLOCK_Y, 2);
    }
    return screen[40] < 3 && screen[60] < 3 ? 1 : 0;
}

int LoadGuide(CProfile& p)
{
    // The blocks in file order; the mode-0 block of each kind is tested right after it is read.
    struct Block {
        DWORD offset;
        DWORD size;
        BYTE test[2];
    };
    static const Block kBlocks[] = {
        {GUIDE_VOICE, kVoiceBlockSize, {75, 71}},
        {GUIDE_ALERT, kGuideBlockSize, {15, 20}},
        {GUIDE_ITEM, kGuideBlockSize, {12, 14}},
        {GUIDE_CAUTION, kGuideBlockSize, {0, 6}},
        {GUIDE_LED, kGuideBlockSize, {12, 2}},
    };
    BYTE* guide = p.Section(PS_GUIDE);
    for (const Block& b : kBlocks) {
        for (DWORD mode = 0; mode < 2; ++mode) {
            BYTE* block = guide + b.offset + mode * b.size;
            if (!ReadBlock(p, block, b.size)) {
                return ReadFail(u"[profile] LoadGuide Read Faile!\n");
            }
            if (mode == 0 && (block[b.test[0]] > 2 || block[b.test[1]] > 2)) {
                return 0;
            }
        }
    }
    if (!ReadBlock(p, guide + GUIDE_MODE, 4)) {
        return ReadFail(u"[profile] LoadGuide Read Faile!\n");
    }
    return 1;
}

int LoadRouteOpt(CProfile& p)
{
    BYTE* route = p.Section(PS_ROUTEOPT);
    if (!ReadBlock(p, route, SectionSize(PS_ROUTEOPT))) {
        return ReadFail(u"[profile] LoadRouteOpt Read Faile!\n");
    }
    if (route[8] >= 3 || route[9] >= 3) {
        return 0;
    }
    if (route[ROUTEOPT_TYPE1] == 9) {
        route[ROUTEOPT_TYPE1] = 1;
    }
    if (route[ROUTEOPT_TYPE2] == 9) {
        route[ROUTEOPT_TYPE2] = 0;
    }
    if (route[ROUTEOPT_TYPE3] == 9) {
        route[ROUTEOPT_TYPE3] = 0;
    }
    if (route[ROUTEOPT_TYPE1] == 0) {
        route[ROUTEOPT_TYPE1] = 1;
        route[ROUTEOPT_TYPE2] = 0;
        route[ROUTEOPT_TYPE3] = 0;
    }
    return 1;
}

int LoadFunction(CProfile& p)
{
    BYTE* function = p.Section(PS_FUNCTION);
    bool ok = ReadBlock(p, function, FUNCTION_RECORDS);
    for (DWORD r = 0; ok && r < 3; ++r) {
        ok = ReadBlock(p, function + FUNCTION_RECORDS + r * kFunctionRecordSize, kFunctionRecordSize);
    }
    if (!ok) {
        return ReadFail(u"[profile] LoadFunction Read Faile!\n");
    }
    return function[16] > 2 || function[17] > 2 || function[34] > 2 || function[35] > 2 ? 0 : 1;
}

int LoadSearch(CProfile& p)
{
    return LoadPlain(p, PS_SEARCH, u"[profile] LoadSearch Read Faile!\n");
}

int LoadSearchAround(CProfile& p)
{
    return LoadPlain(p, PS_SEARCHAROUND, u"[profile] LoadSearchAround Read Faile!\n");
}

int LoadMisc(CProfile& p)
{
    if (LoadPlain(p, PS_MISC, u"[profile] LoadMisc Read Faile!\n") == 0) {
        return 0;
    }
    return p.GetI32(PS_MISC, 40) < 0 ? 0 : 1;
}

int LoadTraffic(CProfile& p)
{
    return LoadPlain(p, PS_TRAFFIC, u"[profile] LoadTraffic Read Faile!\n");
}

int SaveHead(CProfile& p)
{
    CProfile::Guard guard(p);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    BYTE* head = p.Section(PS_HEAD);
    PutLE32(head + HEAD_DATE, (static_cast<std::uint32_t>(now.wYear) << 16) | (static_cast<std::uint32_t>(now.wMonth) << 8) |
                                  now.wDay);
    PutLE16(head + HEAD_MINOR, kProfileMinorVersion);
    PutLE16(head + HEAD_MAJOR, kProfileMajorVersion);
    if (mFile::Tell(p.m_pFile) == 0) {
        PutLE32(head + HEAD_RESERVED, 0);
    }
    if (mFile::Seek(p.m_pFile, 0) && WriteBlock(p, head, SectionSize(PS_HEAD))) {
        return 1;
    }
    DebugLog(u"[profile] SaveHead write Faile!\n");
    return 0;
}

int SaveMap(CProfile& p)
{
    return SavePlain(p, PS_MAP, u"[profile] SaveMap write Faile!\n");
}

int SaveScreen(CProfile& p)
{
    return SavePlain(p, PS_SCREEN, u"[profile] SaveScreen write Faile!\n");
}

int SaveGuide(CProfile& p)
{
    CProfile::Guard guard(p);
    BYTE* guide = p.Section(PS_GUIDE);
    // A voice another program muted for this run is stored as the driver chose it.
    BYTE muted[2] = {};
    for (int mode = 0; mode < 2; ++mode) {
        BYTE& type = p.VoiceBlock(mode)[VOICE_TYPE];
        muted[mode] = type == 0 && p.VoiceUnderMute(mode) > 0 ? 1 : 0;
        if (muted[mode])
            type = static_cast<BYTE>(p.VoiceUnderMute(mode));
    }
    // Voice, alert, guidance-item and caution blocks of both modes lie back to back.
    bool ok = WriteBlock(p, guide, GUIDE_LED);
    // A voice name counts only for voice types 1, 3 and 4; the stored copy keeps what it had.
    for (int mode = 0; mode < 2; ++mode) {
        BYTE* voice = p.VoiceBlock(mode);
        BYTE type = voice[VOICE_TYPE];
        if (type != 1 && type != 3 && type != 4) {
            std::memset(voice + VOICE_NAME, 0, kVoiceNameUnits * 2);
        }
    }
    ok = WriteBlock(p, guide + GUIDE_LED, SectionSize(PS_GUIDE) - GUIDE_LED) && ok;
    for (int mode = 0; mode < 2; ++mode) {
        if (muted[mode]) {
            p.VoiceBlock(mode)[VOICE_TYPE] = 0;
        }
    }
    if (!ok) {
        DebugLog(u"[profile] SaveGuide write Faile!\n");
    }
    return ok ? 1 : 0;
}

int SaveRouteOpt(CProfile& p)
{
    return SavePlain(p, PS_ROUTEOPT, u"[profile] SaveRouteOpt write Faile!\n");
}

int SaveFunction(CProfile& p)
{
    return SavePlain(p, PS_FUNCTION, u"[profile] SaveFunction write Faile!\n");
}

int SaveSearch(CProfile& p)
{
    return SavePlain(p, PS_SEARCH, u"[profile] SaveSearch write Faile!\n");
}

int SaveSearchAround(CProfile& p)
{
    return SavePlain(p, PS_SEARCHAROUND, u"[profile] SaveSearchAround write Faile!\n");
}

int SaveMisc(CProfile& p)
{
    return SavePlain(p, PS_MISC, u"[profile] Misc Read Faile!\n");
}

int SaveTraffic(CProfile& p)
{
    return SavePlain(p, PS_TRAFFIC, u"[profile] SaveTraffic Read Faile!\n");
}

int ProfileLoad(CProfile& p)
{
    CProfile::Guard guard(p);
    char16_t path[kProfilePathUnits];
    ProfilePath(p, path, kProfilePathUnits);
    int opened = OpenProfileForRead(p, path);
    p.m_bFileUnopenable = opened == 3 ? 1 : 0;
    if (opened == 3) {
        // Not a damaged file: it stays where it is, untouched by this run.
        DebugLog(u"[profile] Open Faile! defaults for this run[%s]\n", path);
    }
    if (opened != 0) {
        ApplyFirstStart(p);
        if (opened != 2) {
            p.SetU32(PS_MAP, MAP_LON, static_cast<std::uint32_t>(kMapDefaultLon));
            p.SetU32(PS_MAP, MAP_LAT, static_cast<std::uint32_t>(kMapDefaultLat));
        } else {
            SetAside(p);
        }
        LoadLastPos(p);
        if (CProfile::TrafficMode() != kTrafficModeNone) {
            LoadSOI(p);
        }
        LoadNoticeFile(p);
        return 1;
    }

    BYTE* head = p.Section(PS_HEAD);
    if (!ReadBlock(p, head, SectionSize(PS_HEAD))) {
        DebugLog(u"[profile] LoadHead Read Faile!\n");
        return RestoreDefaults(p);
    }
    WORD minor = GetLE16(head + HEAD_MINOR);
    WORD major = GetLE16(head + HEAD_MAJOR);

    if (major == 5 && minor == 5) {
        CProfileOld old;
        if (old.Convert(p) == 0) {
            // What was converted stays; the rest keeps its defaults.
            SetAside(p);
            CheckLastPosFile(p);
            return FinishLoad(p);
        }
        CloseFile(p);
        if (RewriteWhole(p) == 0) {
            return 0;
        }
        return FinishLoad(p);
    }
    if (major <= 6 && minor <= 1) {
        bool ok = ReadSections(p, {LoadMap, LoadScreen});
        if (ok) {
            p.Byte(PS_SCREEN, SCREEN_MAP_COLOURS) = 1;
            for (DWORD offset = 24; offset <= 36; offset += 4) {
                p.SetU32(PS_SCREEN, offset, 2);
            }
            ok = ReadSections(p, {LoadGuide, LoadRouteOpt, LoadFunction, LoadSearch, LoadSearchAround, LoadMisc,
                                  LoadTraffic});
        }
        if (!ok) {
            return RestoreDefaults(p);
        }
        CloseFile(p);
        if (RewriteWhole(p) == 0) {
            return 0;
        }
        return FinishLoad(p);
    }
    if (major < 6) {
        // An older layout that cannot be converted.
        return RestoreDefaults(p);
    }
    if (!ReadSections(p, {LoadMap, LoadScreen, LoadGuide, LoadRouteOpt, LoadFunction, LoadSearch, LoadSearchAround,
                          LoadMisc, LoadTraffic})) {
        return RestoreDefaults(p);
    }
    return FinishLoad(p);
}

int ProfileSave(CProfile& p, DWORD code)
{
    CProfile::Guard guard(p);
    char16_t path[kProfilePathUnits];
    ProfilePath(p, path, kProfilePathUnits);
    if (p.m_bFileUnopenable) {
        DebugLog(u"[profile] ProfileSave refused: the file could not be opened at loading\n");
        return 0;
    }
    int opened = OpenProfileForWrite(p, path);
    if (opened == 3) {
        DebugLog(u"[profile] ProfileSave Open Faile![%s]\n", path);
        return 0;
    }

    int ok = 1;
    if (opened != 0) {
        if (opened == 2) {
            SetAside(p);
        }
        ok = RewriteWhole(p);
    } else {
        // Keep what the file holds outside the section written, as writing in place would.
        DWORD size = mFile::GetSize(p.m_pFile);
        std::vector<BYTE> old(size);
        bool read = mFile::Seek(p.m_pFile, 0) && ReadBlock(p, old.data(), size);
        CloseFile(p);
        if (!read) {
            DebugLog(u"[profile] ProfileSave Read Faile!\n");
            return 0;
        }
        ReplacingFile out(path);
        if (CodeWrites(code)) {
            p.m_pFile = out.Open();
            if (p.m_pFile == nullptr) {
                DebugLog(u"[profile] Create Faile![%s]\n", out.TempPath().c_str());
                return 0;
            }
            bool done = WriteBlock(p, old.data(), size) && WriteForCode(p, code);
            p.m_pFile = nullptr;
            ok = out.Commit(done);
        }
    }
    if (code == PROFILE_SAVE_ALL && CProfile::TrafficMode() != kTrafficModeNone) {
        ok = SaveSOI(p) != 0 && ok;
    }
    return ok;
}
