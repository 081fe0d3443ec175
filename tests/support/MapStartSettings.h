#pragma once
// The settings file of a device tree as the settings menus would save it: the defaults with the
// changes a test needs. StartOnTheMap chooses the map as the first screen ("초기모드" 0): the
// navigator goes straight to the map when the start notice closes, without the start menu's
// quick-start panel that otherwise covers the map and takes the input for its ten seconds.

#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "support/DeviceTree.h"
#include "support/ProgramFolderScope.h"

#include <functional>

// Writes the tree's settings file: the defaults, then change.
inline void WriteSettings(const DeviceTree& tree, const std::function<void(CProfile&)>& change)
{
    ProgramFolderScope scope(tree.Program());
    CProfile profile;
    profile.Init();
    ProfileDefaults(profile);
    change(profile);
    ProfileSave(profile, PROFILE_SAVE_ALL);
}

// Writes the tree's settings file with the map as the first screen, then change when given.
inline void StartOnTheMap(const DeviceTree& tree, const std::function<void(CProfile&)>& change = {})
{
    WriteSettings(tree, [&change](CProfile& profile) {
        constexpr DWORD kFunctionStartScreen = 0;
        profile.Byte(PS_FUNCTION, kFunctionStartScreen) = 0;
        if (change)
            change(profile);
    });
}
