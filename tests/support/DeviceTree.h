#pragma once
// A device tree for the navigator's executable in a temporary folder, laid out as the build lays
// out its own: <root>/Quorvanel_PeLu holds the engine libraries of the build's program folder,
// <root>/Data a copy of the build's Data folder (the demo data set and basic6.mug), <root>/UserData
// starts empty (LayDemoUserData copies the demo user data into it). Start the executable
// with "--root <root>". A test may remove or damage any file of its own tree; the .mug files of
// <root>/Data are links to the build's, removed before they are damaged.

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
        // The screens' files (basic6.mug and its night set, some 200 MB each) are links to the
        // build's, which the program only reads: copied for every test they were most of its
        // set-up's time and disk writes. A test that damages one removes the link first.
        fs::create_directories(Data());
        for (const auto& entry : fs::directory_iterator(build / "Data")) {
            const fs::path to = Data(entry.path().filename().string());
            if (entry.path().extension() == ".mug")
                fs::create_symlink(entry.path(), to);
            else
                fs::copy(entry.path(), to, fs::copy_options::recursive);
        }
    }
    DeviceTree(const DeviceTree&) = delete;
    DeviceTree& operator=(const DeviceTree&) = delete;

    // Copies the demo user data (point groups, photos, histories) into the tree's UserData folder:
    // the tests' copy mkdemo wrote at build time, which nothing else writes (build/UserData is the
    // demo run's, which a program started from the build tree changes).
    void LayDemoUserData() const
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(NAV_DEMO_SET_DIR) / "UserData", UserData(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    std::string Root() const { return m_dir.str(); }
    std::filesystem::path Program(const std::string& name = "") const { return m_dir / "Quorvanel_PeLu" / name; }
    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }
    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }

private:
    TempDir m_dir;
};
