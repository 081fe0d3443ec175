#pragma once
// CProfile: the settings image of the navigator (ProfileLayout.h gives its layout), the program's
// folder paths, the user's favourite traffic sections (SOI records) and a few run-time values.
// g_Profile is the one instance. Every subsystem reads its settings straight from the image; the
// option menus change single bytes and save their section (ProfileFile.h).
//
// Construction only fills the defaults. The side effects (deriving the folders from the program
// folder and creating the user folders) happen in Init, which the program calls explicitly at
// start, before the registry settings are read and before the profile is loaded.
//
// Locking: load, save, the section writers and the side-file functions take the profile's lock
// (recursive). A thread that changes several fields that belong together (the navigation thread
// with the Map section) holds CProfile::Guard around the change; single-byte reads need no lock.

#include "base/ProfileLayout.h"
#include "base/RegionRecord.h"
#include "platform/Sync.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <memory>

class mFile;

inline constexpr DWORD kSoiHeadSize = 16;
inline constexpr DWORD kSoiRecordSize = 104;
inline constexpr DWORD kSoiMaxRecords = 20;
// A favourite traffic section: a u32 key first, the rest belongs to the traffic summary menu.
using SoiRecord = std::array<BYTE, kSoiRecordSize>;

inline constexpr int kProfilePathUnits = 260;

class CProfile {
public:
    CProfile();
    virtual ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // Defaults, the SOI head cleared, no file, and the user folders created. Returns what
    // CreateUserFolders returns.
    int Init();

    // The image as the file holds it: 1824 bytes from the head on.
    BYTE* Image() { return m_image.data(); }
    const BYTE* Image() const { return m_image.data(); }
    // Addressing by section and offset inside it...
    BYTE* Section(ProfileSection s) { return m_image.data() + SectionOffset(s); }
    const BYTE* Section(ProfileSection s) const { return m_image.data() + SectionOffset(s); }
    BYTE& Byte(ProfileSection s, DWORD offset);
    std::uint32_t GetU32(ProfileSection s, DWORD offset) const;
    std::int32_t GetI32(ProfileSection s, DWORD offset) const { return static_cast<std::int32_t>(GetU32(s, offset)); }
    void SetU32(ProfileSection s, DWORD offset, std::uint32_t value);
    // ...and by offset in the file.
    BYTE& FileByte(DWORD fileOffset);
    std::uint32_t GetFileU32(DWORD fileOffset) const;
    void SetFileU32(DWORD fileOffset, std::uint32_t value);

    // The Guide section's blocks of one guide mode (0 or 1).
    // The guidance mode in force (Guide section u32 at 520): 0 or 1; any other stored value takes
    // the default, 0.
    int GuideMode() const;
    // The three my-zone regions ("마이존") of the Function section, as stored: a province code of
    // -1 marks a slot not set, 0 the whole country. A slot index outside 0..2 reads a cleared
    // record and writes nothing.
    static constexpr int kMyZones = 3;
    RegionRecord MyZone(int slot) const;
    void SetMyZone(int slot, const RegionRecord& region);
    BYTE* VoiceBlock(int mode) { return Section(PS_GUIDE) + GUIDE_VOICE + Mode(mode) * kVoiceBlockSize; }
    BYTE* AlertBlock(int mode) { return GuideBlock(GUIDE_ALERT, mode); }
    // Another program's mute of the guidance voice, a state of this run over whichever guide set
    // is in force: the voice types of both sets are kept and set to 0, and the file keeps the kept
    // types. A voice set again (chosen by the driver, or by the program ending the mute) ends it:
    // every set whose type is still 0 gets its kept type back. EndGuideVoiceMute answers whether a
    // mute held; VoiceUnderMute is the kept type of a set, -1 when none is kept.
    void MuteGuideVoice();
    bool EndGuideVoiceMute();
    bool GuideVoiceMuted() const { return m_anVoiceUnderMute[0] >= 0 || m_anVoiceUnderMute[1] >= 0; }
    int VoiceUnderMute(int mode) const { return m_anVoiceUnderMute[Mode(mode)]; }
    BYTE* ItemBlock(int mode) { return GuideBlock(GUIDE_ITEM, mode); }
    BYTE* CautionBlock(int mode) { return GuideBlock(GUIDE_CAUTION, mode); }
    BYTE* LedBlock(int mode) { return GuideBlock(GUIDE_LED, mode); }

    // Folders, device paths without a trailing backslash.
    const char16_t* ProgramFolder() const { return m_szProgramFolder; }
    const char16_t* DataFolder() const { return m_szDataFolder; }
    const char16_t* UserDataFolder() const { return m_szUserDataFolder; }
    const char16_t* SpeedWarnSound() const { return m_szSpeedWarnSound; }
    // The current user-point group; not kept in the file.
    char16_t* PointGroup() { return m_szPointGroup; }

    // Derives the folders from the executable's path and creates the user folders. 0 when the
    // executable's path is empty.
    int CreateUserFolders();
    // 1 when it created the folder, 0 when it existed already or cannot be made.
    static int CreateFolder(const char16_t* path);
    // Route alternatives to request: 1 + (RouteOpt 2 != 0) + (RouteOpt 3 != 0).
    int GetRouteCount() const;

    // Favourite traffic sections. FindSOI: index of the record with the key, -1 when none.
    int FindSOI(DWORD key);
    // Takes the record (record becomes null) and returns 1; 0 when a record of that key exists or
    // the list is full (kSoiMaxRecords): the caller keeps its record.
    int AddSOI(std::unique_ptr<SoiRecord>& record);
    int DeleteSOI(DWORD key);
    // Frees every held record; the count in the head stays.
    void FreeSOI();
    DWORD SoiCount() const { return GetLE32(m_soiHead + 8); }
    const BYTE* SoiHead() const { return m_soiHead; }
    BYTE* SoiHeadMutable() { return m_soiHead; }
    SoiRecord* SoiAt(DWORD index) { return index < kSoiMaxRecords ? m_soi[index].get() : nullptr; }
    std::unique_ptr<SoiRecord>& SoiSlot(DWORD index) { return m_soi[index]; }

    // Writes the Map section to Rec\Last.bin. 1 written, 0 failed.
    int SaveLastPos();
    // Deletes HMNS.dat when any notice setting is on (see ProfileSideFiles.cpp).
    void ResetNoticeFile();

    std::uint32_t OdometerBase() const { return m_dwOdometerBase; }
    void SetOdometerBase(std::uint32_t v) { m_dwOdometerBase = v; }

    void Lock() { EnterCriticalSection(&m_cs); }
    void Unlock() { LeaveCriticalSection(&m_cs); }
    class Guard {
    public:
        explicit Guard(CProfile& p) : m_p(p) { m_p.Lock(); }
        ~Guard() { m_p.Unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        CProfile& m_p;
    };

    // The traffic mode of the module manager (kTrafficModeNone = no TPEG). The module manager
    // registers its query; until then the mode is kTrafficModeNone.
    using TrafficModeQuery = int (*)();
    static void SetTrafficModeQuery(TrafficModeQuery query);
    static int TrafficMode();

    // The open profile file during a load or save, else null.
    mFile* m_pFile = nullptr;
    // Set by a load that found the file but could not open it: no save of this run touches it.
    BYTE m_bFileUnopenable = 0;

private:
    static DWORD Mode(int mode) { return mode == 0 ? 0 : 1; }
    BYTE* GuideBlock(DWORD base, int mode) { return Section(PS_GUIDE) + base + Mode(mode) * kGuideBlockSize; }

    std::array<BYTE, kProfileFileSize> m_image{};
    char16_t m_szProgramFolder[kProfilePathUnits] = {};
    char16_t m_szDataFolder[kProfilePathUnits] = {};
    char16_t m_szUserDataFolder[kProfilePathUnits] = {};
    char16_t m_szSpeedWarnSound[kProfilePathUnits] = {};
    char16_t m_szPointGroup[kProfilePathUnits] = {};
    std::uint32_t m_dwOdometerBase = 0;
    int m_anVoiceUnderMute[2] = {-1, -1};
    BYTE m_soiHead[kSoiHeadSize] = {};
    std::array<std::unique_ptr<SoiRecord>, kSoiMaxRecords> m_soi;
    CRITICAL_SECTION m_cs;
};

// Fills the head (version 6.2, date 0) and every section with its defaults.
void ProfileDefaults(CProfile& profile);

extern CProfile g_Profile;
