#pragma once
// A device tree for the navigator's executable in a temporary folder, laid out as the build lays
// out its own: <root>/Quorvanel_PeLu holds the engine libraries of the build's program folder,
// <root>/Data a copy of the tests' demo data set with the build's basic6.mug, <root>/UserData
// starts empty (LayDemoUserData copies the demo user data into it). Start the executable
// with "--root <root>". A test may remove or damage any file of its own tree; the large files (the
// engine libraries, the .mug files and the fonts) are links to the build's, removed before they
// are damaged.

#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include <cstdint>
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
        // The build's large files (the engine libraries, the screens' .mug files, the fonts: a
        // megabyte or more each) are links, which the program only reads: copied for every test
        // they were most of its set-up's time and disk writes (some 1 GB a test with the sanitized
        // engines). A test that damages one removes the link first; the small files are copies,
        // which a test may change in place.
        for (const auto& entry : fs::directory_iterator(build / "bin"))
            if (entry.path().extension() == ".so")
                fs::create_symlink(entry.path(), Program(entry.path().filename().string()));
        // The program's own bitmaps (the lane strip's parts) lie beside the engines.
        if (fs::exists(build / "bin" / "Bitmaps"))
            fs::copy(build / "bin" / "Bitmaps", Program("Bitmaps"), fs::copy_options::recursive);
        // The data set mkdemo wrote for the tests at build time, which nothing else writes: not the
        // build's Data folder, which a navigator started from the build tree with its own root
        // writes (the traffic files, say), and which a test must not depend on. Beside it the
        // screens' files the build compiled (only read).
        LayLinked(fs::path(NAV_DEMO_SET_DIR) / "Data", Data());
        for (const auto& entry : fs::directory_iterator(build / "Data"))
            if (entry.path().extension() == ".mug")
                fs::create_symlink(entry.path(), Data(entry.path().filename().string()));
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

    // Moves the files of a data folder mkdemo wrote (a --scale set, say) into the tree's Data folder,
    // each in place of the tree's file of its name: the tree's link or copy is removed first, so that
    // a link to the build's file is never written through. False when a file could not be moved.
    bool MoveDataIn(const std::filesystem::path& from) const
    {
        namespace fs = std::filesystem;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path target = Data() / fs::relative(entry.path(), from);
            if (entry.is_directory()) {
                fs::create_directories(target, error);
                continue;
            }
            fs::remove(target, error);
            fs::rename(entry.path(), target, error);
            if (error) // another file system: copied
                fs::copy_file(entry.path(), target, error);
            if (error)
                return false;
        }
        return true;
    }

    std::string Root() const { return m_dir.str(); }
    std::filesystem::path Program(const std::string& name = "") const { return m_dir / "Quorvanel_PeLu" / name; }
    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }
    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }

private:
    static constexpr std::uintmax_t kLinkedBytes = 1u << 20;

    // The folder from laid out as to: files of kLinkedBytes or more linked, the others copied.
    static void LayLinked(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path target = to / entry.path().filename();
            if (entry.is_directory())
                LayLinked(entry.path(), target);
            else if (entry.file_size() >= kLinkedBytes)
                fs::create_symlink(entry.path(), target);
            else
                fs::copy_file(entry.path(), target);
        }
    }

    TempDir m_dir;
};
