#pragma once
// Loading and saving the settings image in UserData\Pelu_config2.bin (layout: ProfileLayout.h).
//
// ProfileLoad reads the file once at start-up, upgrades 6.0/6.1 files, converts 5.5 files
// (ProfileOld.h) and reads the side files (ProfileSideFiles.h). A file that cannot be used is
// never trusted partly: it is set aside as Pelu_config2_err.bin (one generation) and the defaults
// take its place. A file that exists but cannot be opened is not such a file: it is left where it
// is, the defaults serve this run, and every save of the run fails rather than write over it.
// ProfileSave writes one section, chosen by a PROFILE_SAVE_* code, or the head and
// every section. Every write replaces the file in one step (ReplacingFile.h): a crash in the
// middle leaves the old file or the new one, never a mixture.
//
// Both take the profile's lock.

#include "base/Profile.h"
#include "platform/Types.h"

// 1 when the settings come from the file, or from the defaults because there is no file yet or an
// unusable file was set aside; 0 when the file was found damaged while reading (it is set aside and
// the defaults restored) or when converting it could not be written back. The start-up sequence
// calls it a second time after a 0.
int ProfileLoad(CProfile& profile);
// 1 when everything asked for was written; 0 when the file could not be created or any read or
// write failed (the file then keeps its previous contents).
int ProfileSave(CProfile& profile, DWORD code);

// 0 open (profile.m_pFile) and usable, 1 no file, 2 size outside 100..10,000 bytes (the file is
// closed again), 3 the file exists but cannot be opened (permissions, another holder's lock).
int OpenProfileForRead(CProfile& profile, const char16_t* path);
// 0 open for reading and writing and usable, 1 no file, 2 unusable, 3 exists but not openable.
int OpenProfileForWrite(CProfile& profile, const char16_t* path);

// Section readers and writers on the open file (profile.m_pFile) at its current position; 1 or 0.
int LoadMap(CProfile& profile);
int LoadScreen(CProfile& profile);
int LoadGuide(CProfile& profile);
int LoadRouteOpt(CProfile& profile);
int LoadFunction(CProfile& profile);
int LoadSearch(CProfile& profile);
int LoadSearchAround(CProfile& profile);
int LoadMisc(CProfile& profile);
int LoadTraffic(CProfile& profile);
int SaveHead(CProfile& profile);
int SaveMap(CProfile& profile);
int SaveScreen(CProfile& profile);
int SaveGuide(CProfile& profile);
int SaveRouteOpt(CProfile& profile);
int SaveFunction(CProfile& profile);
int SaveSearch(CProfile& profile);
int SaveSearchAround(CProfile& profile);
int SaveMisc(CProfile& profile);
int SaveTraffic(CProfile& profile);

// The settings a first start takes over the defaults (no file, or an unusable one set aside): a
// few guidance items and alerts off, and the clock, volume and toll class of the registry.
void ApplyFirstStart(CProfile& profile);

// Device paths of the profile file and of the set-aside copy.
void ProfilePath(const CProfile& profile, char16_t* out, int cap);
void ProfileErrPath(const CProfile& profile, char16_t* out, int cap);
