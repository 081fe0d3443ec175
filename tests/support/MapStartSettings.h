#pragma once
// The settings file of a device tree with the map chosen as the first screen ("초기모드" 0): the
// navigator goes straight to the map when the start notice closes, without the start menu's
// quick-start panel that otherwise covers the map and takes the input for its ten seconds.

#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "support/DeviceTree.h"
#include "support/ProgramFolderScope.h"

inline void StartOnTheMap(const DeviceTree& tree)
{
    constexpr DWORD kFunctionStartScreen = 0;
    ProgramFolderScope scope(tree.Program());
    CProfile profile;
    profile.Init();
    ProfileDefaults(profile);
    profile.Byte(PS_FUNCTION, kFunctionStartScreen) = 0;
    ProfileSave(profile, PROFILE_SAVE_ALL);
}
