#pragma once
// The three small files beside the profile file, read by ProfileLoad after the settings:
//
// UserData\SOI.bin: the favourite traffic sections, little-endian:
//   0   u32 version 1
//   4   u32 date of the head as the decimal yymmdd
//   8   u32 count of records (at most 20)
//   12  u32 0
//   16  104 bytes a record (a u32 key first)
// UserData\Rec\Last.bin: exactly 24 bytes, a copy of the Map section written often while driving;
//   it overrides the Map section of the profile file at load.
// Data\HMNS.dat: u32 switch of every notice and advertising setting: 0 all off, 1 all on, other
//   values change nothing. It acts at each start while it exists.
//
// CProfile::SaveLastPos and CProfile::ResetNoticeFile are defined with these functions.

#include "base/Profile.h"
#include "platform/Types.h"

// Reads SOI.bin into the profile's head and records. A missing file gives an empty list; a file
// whose size does not match its count, or that claims more than 20 records, is emptied on disk
// and in memory.
void LoadSOI(CProfile& profile);
// Writes SOI.bin in one step. 1 written, 0 when creating, a seek or a write failed (the old file
// then stays).
int SaveSOI(CProfile& profile);
// The head {1, today as yymmdd, count, 0}.
void SoiMakeHead(CProfile& profile, DWORD count);
// Reads Rec\Last.bin over the Map section (only a whole 24-byte record), repairs the Map section's
// centre and level and takes the odometer base from it. 1 when the file was opened.
int LoadLastPos(CProfile& profile);
// Deletes Rec\Last.bin when its size is not 24.
void CheckLastPosFile(CProfile& profile);
// Applies HMNS.dat and saves the Guide and Function sections.
void LoadNoticeFile(CProfile& profile);

// Device paths of the side files.
void SoiPath(const CProfile& profile, char16_t* out, int cap);
void LastPosPath(const CProfile& profile, char16_t* out, int cap);
void NoticePath(const CProfile& profile, char16_t* out, int cap);
