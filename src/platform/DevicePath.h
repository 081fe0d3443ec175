#pragma once
// Device paths and their host counterparts. The system builds paths the device's way, with
// backslashes, from the program folder it gets from GetModuleFileName. Every file function of
// this layer takes such a device path and maps it to the host at the file boundary with
// ToHostPath. The mapping (see README "Files and paths"):
//   "\Storage Card\Quorvanel_PeLu\..."  -> <program folder>/...
//   "\Storage Card\..." and "\..."      -> <parent of the program folder>/...
//   "relative\..."                      -> <program folder>/...
//   "/host/path"                        -> unchanged (a host path given on the command line)
// Backslashes become slashes; a component that does not exist exactly is matched against the
// folder's entries without regard to ASCII case, as the device's file system does.

#include "platform/Types.h"

#include <string>

// The device form of the program folder, without a trailing backslash.
inline constexpr const char16_t* kDeviceProgramFolder = u"\\Storage Card\\Quorvanel_PeLu";
// The device form of the storage card that holds the program folder.
inline constexpr const char16_t* kDeviceStorageRoot = u"\\Storage Card";

// Sets the host program folder (tests use a temporary folder; the command line may give a root).
// A relative folder is made absolute. Until set, it is the folder of the running executable.
void SetProgramFolder(const std::string& hostFolder);
// The program folder in the device form the system builds its paths from.
std::u16string GetProgramFolder();
// The program folder on the host, absolute, without a trailing slash.
std::string GetProgramFolderHost();

// Maps a device path to the host path (see above). A null or empty path maps to "".
std::string ToHostPath(const char16_t* devicePath);
std::string ToHostPath(const std::u16string& devicePath);

// The device path of the executable: the device program folder, a backslash and the host
// executable's file name. Writes at most cap units including the terminator; returns the length
// copied, or cap with ERROR_INSUFFICIENT_BUFFER when it had to be cut (the text is terminated).
// Returns 0 when cap is 0. The module argument is ignored (the program has one module).
DWORD GetModuleFileName(HINSTANCE module, LPTSTR buffer, DWORD cap);
