#include "base/ProfileSideFiles.h"

#include "base/DebugLog.h"
#include "base/ProfileFile.h"
#include "base/ReplacingFile.h"
#include "base/mFile.h"
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

#include <cstring>
#include <string>

namespace {

void RepairMap(BYTE* map)
{
    std::int32_t lon = static_cast<std::int32_t>(GetLE32(map + MAP_LON));
    std::int32_t lat = static_cast<std::int32_t>(GetLE32(map + MAP_LAT));
    std::int32_t level = static_cast<std::int32_t>(GetLE32(map + MAP_LEVEL));
    if (lon < kMapLonMin || lon > kMapLonMax) {
        PutLE32(map + MAP_LON, static_cast<std::uint32_t>(kMapDefaultLon));
    }
    if (lat < kMapLatMin || lat > kMapLatMax) {
        PutLE32(map + MAP_LAT, static_cast<std::uint32_t>(kMapDefaultLat));
    }
    if (level < 1 || level > 10) {
        PutLE32(map + MAP_LEVEL, static_cast<std::uint32_t>(kMapDefaultLevel));
    }
}

// Empties SOI.bin on disk and the list in memory. The damaged file is kept as SOI_err.bin first
// (one generation), as a refused settings file is, so that what it held can still be looked at; an
// empty file (the one emptied before) is not kept over it.
void EmptySoi(CProfile& p, const char16_t* path, std::uint64_t size)
{
    std::u16string aside(path);
    aside.insert(aside.size() - 4, u"_err");  // before ".bin"
    if (size > 0 && ReplacingFile::SetAside(path, aside.c_str()))
        DebugLog(u"Profile : LoadSOI() SOI.bin damaged, set aside as %s and emptied!\n", aside.c_str());
    else
        DebugLog(u"Profile : LoadSOI() SOI.bin damaged, emptied!\n");
    mFile::Close(mFile::Create(path, MFILE_CREATE_ALWAYS));
    p.FreeSOI();
    SoiMakeHead(p, 0);
}

} // namespace

void SoiPath(const CProfile& p, char16_t* out, int cap)
{
    u16snprintf(out, static_cast<std::size_t>(cap), u"%s\\SOI.bin", p.UserDataFolder());
}

void LastPosPath(const CProfile& p, char16_t* out, int cap)
{
    u16snprintf(out, static_cast<std::size_t>(cap), u"%s\\Rec\\Last.bin", p.UserDataFolder());
}

void NoticePath(const CProfile& p, char16_t* out, int cap)
{
    u16snprintf(out, static_cast<std::size_t>(cap), u"%s\\HMNS.dat", p.DataFolder());
}

void SoiMakeHead(CProfile& p, DWORD count)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    BYTE* head = p.SoiHeadMutable();
    PutLE32(head, 1);
    PutLE32(head + 4, static_cast<std::uint32_t>((now.wYear % 100) * 10000 + now.wMonth * 100 + now.wDay));
    PutLE32(head + 8, count);
    PutLE32(head + 12, 0);
}

void LoadSOI(CProfile& p)
{
    CProfile::Guard guard(p);
    char16_t path[kProfilePathUnits];
    SoiPath(p, path, kProfilePathUnits);
    p.FreeSOI();
    if (!mFile::Exists(path)) {
        SoiMakeHead(p, 0);
        return;
    }
    mFile* f = mFile::Open(path, 0);
    if (f == nullptr) {
        SoiMakeHead(p, 0);
        return;
    }
    BYTE head[kSoiHeadSize] = {};
    if (!mFile::Seek(f, 0)) {
        DebugLog(u"Profile : LoadSOI() SetFilePointer Error!\n");
    } else if (mFile::Read(f, head, kSoiHeadSize) != kSoiHeadSize) {
        DebugLog(u"Profile : LoadSOI() SOI.bin File Read Error!\n");
    }
    std::uint64_t count = GetLE32(head + 8);
    std::uint64_t size = mFile::GetSize(f);
    if (count > kSoiMaxRecords || size != count * kSoiRecordSize + kSoiHeadSize) {
        mFile::Close(f);
        EmptySoi(p, path, size);
        return;
    }
    std::memcpy(p.SoiHeadMutable(), head, kSoiHeadSize);
    if (!mFile::Seek(f, kSoiHeadSize)) {
        DebugLog(u"Profile : LoadSOI() SetFilePointer Error!\n");
    }
    for (DWORD i = 0; i < count; ++i) {
        auto record = std::make_unique<SoiRecord>();
        record->fill(0);
        if (mFile::Read(f, record->data(), kSoiRecordSize) != kSoiRecordSize) {
            DebugLog(u"Profile : LoadSOI() SOI.bin File Read Error!\n");
        }
        p.SoiSlot(i) = std::move(record);
    }
    mFile::Close(f);
}

int SaveSOI(CProfile& p)
{
    CProfile::Guard guard(p);
    char16_t path[kProfilePathUnits];
    SoiPath(p, path, kProfilePathUnits);
    ReplacingFile out(path);
    mFile* f = out.Open();
    if (f == nullptr) {
        return 0;
    }
    // The count written is the number of records written, so the file always matches its head.
    DWORD held = 0;
    DWORD count = std::min<DWORD>(p.SoiCount(), kSoiMaxRecords);
    for (DWORD i = 0; i < count; ++i) {
        held += p.SoiAt(i) != nullptr ? 1 : 0;
    }
    BYTE head[kSoiHeadSize];
    std::memcpy(head, p.SoiHead(), kSoiHeadSize);
    PutLE32(head + 8, held);

    bool ok = true;
    auto fail = [&ok](const char16_t* line) {
        DebugLog(line);
        ok = false;
    };
    if (!mFile::Seek(f, 0)) {
        fail(u"Profile : SaveSOI() SetFilePointer Error!\n");
    }
    if (mFile::Write(f, head, kSoiHeadSize) != kSoiHeadSize) {
        fail(u"Profile : SaveSOI() SOI.bin File Write Error!\n");
    }
    if (!mFile::Seek(f, kSoiHeadSize)) {
        fail(u"Profile : SaveSOI() SetFilePointer Error!\n");
    }
    for (DWORD i = 0; i < count; ++i) {
        if (const SoiRecord* record = p.SoiAt(i)) {
            if (mFile::Write(f, record->data(), kSoiRecordSize) != kSoiRecordSize) {
                fail(u"Profile : SaveSOI() SOI.bin File Write Error!\n");
            }
        }
    }
    return out.Commit(ok);
}

int LoadLastPos(CProfile& p)
{
    CProfile::Guard guard(p);
    p.SetOdometerBase(0);
    char16_t path[kProfilePathUnits];
    LastPosPath(p, path, kProfilePathUnits);
    int opened = 0;
    if (!mFile::Exists(path) && !ReplaceableTarget(ToHostPath(path))) {
        DebugLog(u"[profile] %s cannot be read: the settings file's position is taken\n", path);
    }
    if (mFile::Exists(path)) {
        if (mFile* f = mFile::Open(path, MFILE_READONLY)) {
            opened = 1;
            BYTE record[kMapSectionSize];
            if (mFile::Read(f, record, kMapSectionSize) == kMapSectionSize) {
                std::memcpy(p.Section(PS_MAP), record, kMapSectionSize);
            } else {
                DebugLog(u"[profile] %s holds no whole position: the settings file's is taken\n", path);
            }
            mFile::Close(f);
        }
    }
    RepairMap(p.Section(PS_MAP));
    p.SetOdometerBase(p.GetU32(PS_MAP, MAP_ODOMETER));
    return opened;
}

void CheckLastPosFile(CProfile& p)
{
    char16_t path[kProfilePathUnits];
    LastPosPath(p, path, kProfilePathUnits);
    if (!mFile::Exists(path)) {
        return;
    }
    mFile* f = mFile::Open(path, MFILE_READONLY);
    DWORD size = mFile::GetSize(f);
    mFile::Close(f);
    if (f == nullptr || size != kMapSectionSize) {
        DebugLog(u"[profile] %s holds no whole position (%d bytes): deleted\n", path, static_cast<int>(size));
        mFile::Delete(path);
    }
}

int CProfile::SaveLastPos()
{
    Guard guard(*this);
    char16_t path[kProfilePathUnits];
    LastPosPath(*this, path, kProfilePathUnits);
    ReplacingFile out(path);
    mFile* f = out.Open();
    if (f == nullptr) {
        return 0;
    }
    return out.Commit(mFile::Write(f, Section(PS_MAP), kMapSectionSize) == kMapSectionSize);
}

void LoadNoticeFile(CProfile& p)
{
    CProfile::Guard guard(p);
    char16_t path[kProfilePathUnits];
    NoticePath(p, path, kProfilePathUnits);
    if (!mFile::Exists(path)) {
        return;
    }
    mFile* f = mFile::Open(path, MFILE_READONLY);
    if (f == nullptr) {
        DebugLog(u">> HMNS.dat 파일이 있지만 open에 실패!.\n");
        return;
    }
    BYTE value[4] = {};
    if (mFile::Read(f, value, 4) == 4) {
        std::uint32_t on = GetLE32(value);
        if (on == 0 || on == 1) {
            BYTE* function = p.Section(PS_FUNCTION);
            function[FUNCTION_CONSENT_SCREEN] = static_cast<BYTE>(on);
            function[FUNCTION_AD_BANNER] = static_cast<BYTE>(on);
            function[FUNCTION_DEST_POPUP] = static_cast<BYTE>(on);
            for (int mode = 0; mode < 2; ++mode) {
                p.VoiceBlock(mode)[VOICE_HOURLY_CHIME] = static_cast<BYTE>(on == 1 ? 2 : 1);
                p.ItemBlock(mode)[ITEM_NOTICE_ENTRY] = static_cast<BYTE>(on);
            }
            DebugLog(on == 1 ? u">> 브렐보 광고를 모두 On 합니다.\n" : u">> 브렐보 광고를 모두 Off 합니다.\n");
        }
    }
    mFile::Close(f);
    ProfileSave(p, PROFILE_SAVE_GUIDE);
    ProfileSave(p, PROFILE_SAVE_FUNCTION);
}

void CProfile::ResetNoticeFile()
{
    Guard guard(*this);
    const BYTE* function = Section(PS_FUNCTION);
    bool on = function[FUNCTION_CONSENT_SCREEN] == 1 || function[FUNCTION_AD_BANNER] == 1 ||
              function[FUNCTION_DEST_POPUP] == 1;
    for (int mode = 0; mode < 2; ++mode) {
        on = on || ItemBlock(mode)[ITEM_NOTICE_ENTRY] == 1 || VoiceBlock(mode)[VOICE_HOURLY_CHIME] == 2;
    }
    int inForce = GetU32(PS_GUIDE, GUIDE_MODE) == 0 ? 0 : 1;
    on = on || VoiceBlock(inForce)[VOICE_HOURLY_CHIME] == 0;
    if (!on) {
        return;
    }
    char16_t path[kProfilePathUnits];
    NoticePath(*this, path, kProfilePathUnits);
    if (mFile::Exists(path)) {
        mFile::Delete(path);
    }
}
