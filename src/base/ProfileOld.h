#pragma once
// CProfileOld: reads a profile file of the 5.5 layout (1272 bytes) from the open file of a
// CProfile, just after its head, and carries each old field into its place in the current image.
// Fields the old layout lacks keep their current values. Layout, little-endian:
//
//   offset  size  content
//   0       12    head {u16 minor 5, u16 major 5, u32 date, u32} (read by ProfileLoad)
//   12      24    Map
//   36      84    Screen
//   120     48    two alert blocks of 24 bytes (guide mode 0, 1)
//   168     48    two guidance-item blocks of 24 bytes
//   216     48    two caution blocks of 24 bytes
//   264     64    two LED blocks of 32 bytes
//   328     104   two voice blocks of 52 bytes
//   432     4     guide mode (its first byte counts)
//   436     32    RouteOpt
//   468     24    first Function block
//   492     24    second Function block
//   516     756   the three 252-byte records of the Function section

#include "platform/Types.h"

class CProfile;
class mFile;

class CProfileOld {
public:
    static constexpr DWORD kMapSize = 24;
    static constexpr DWORD kScreenSize = 84;
    static constexpr DWORD kAlertSize = 24;
    static constexpr DWORD kItemSize = 24;
    static constexpr DWORD kCautionSize = 24;
    static constexpr DWORD kLedSize = 32;
    static constexpr DWORD kVoiceSize = 52;
    static constexpr DWORD kRouteOptSize = 32;
    static constexpr DWORD kFunctionSize = 24;
    static constexpr DWORD kRecordsSize = 756;
    static constexpr DWORD kFileSize = 1272;

    CProfileOld();
    virtual ~CProfileOld() = default;

    // Reads every part from target's open file and converts it into target. 1 when every part was
    // read; 0 without an open file or at the first short read (the parts converted so far stay).
    int Convert(CProfile& target);

    int LoadMap(CProfile& target);
    int LoadScreen(CProfile& target);
    int LoadGuide(CProfile& target);
    int LoadRouteOpt(CProfile& target);
    int LoadFunction(CProfile& target);

private:
    bool Read(BYTE* dst, DWORD size);

    mFile* m_pFile = nullptr;
    BYTE m_map[kMapSize];
    BYTE m_screen[kScreenSize];
    BYTE m_alert[2][kAlertSize];
    BYTE m_item[2][kItemSize];
    BYTE m_caution[2][kCautionSize];
    BYTE m_led[2][kLedSize];
    BYTE m_voice[2][kVoiceSize];
    BYTE m_mode[4];
    BYTE m_routeOpt[kRouteOptSize];
    BYTE m_function1[kFunctionSize];
    BYTE m_function2[kFunctionSize];
    BYTE m_records[kRecordsSize];
};
