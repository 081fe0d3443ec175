#pragma once
// A device tree for the navigator's executable in a temporary folder, laid out as the build lays
// out its own: <root>/Quorvanel_PeLu holds the engine libraries of the build's program folder,
// <root>/Data a copy of the build's Data folder (the demo data set and basic6.mug), <root>/UserData
// starts empty (LayDemoUserData copies the build's demo user data into it). Start the executable
// with "--root <root>". A test may remove or damage any file of its own tree.

#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

class DeviceTree {
public:
    DeviceTree()
    {
        namespace fs = std::filesystem;
        const fs::path build(NAV_BINARY_DIR);
        fs::create_directories(Program());
        fs::create_directories(UserData());
        for (const auto& entry : fs::directory_iterator(build / "bin"))
            if (entry.path().extension() == ".so")
                fs::copy_file(entry.path(), Program(entry.path().filename().string()));
        // The program's own bitmaps (the lane strip's parts) lie beside the engines.
        if (fs::exists(build / "bin" / "Bitmaps"))
            fs::copy(build / "bin" / "Bitmaps", Program("Bitmaps"), fs::copy_options::recursive);
        fs::copy(build / "Data", Data(), fs::copy_options::recursive);
    }
    DeviceTree(const DeviceTree&) = delete;
    DeviceTree& operator=(const DeviceTree&) = delete;

    // Copies the demo user data the build wrote (build/UserData: point groups, photos, histories)
    // into the tree's UserData folder.
    void LayDemoUserData() const
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(NAV_BINARY_DIR) / "UserData", UserData(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    std::string Root() const { return m_dir.str(); }
    std::filesystem::path Program(const std::string& name = "") const { return m_dir / "Quorvanel_PeLu" / name; }
    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }
    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }

private:
    TempDir m_dir;
};
