#pragma once
// A temporary device root with the real engine stand-ins and the demo data: <temp>/App holds links
// to the libraries of the build's program folder, <temp>/Data a copy of the data set mkdemo
// wrote at build time (NAV_DEMO_SET_DIR), <temp>/UserData the user folders (none, or on request a
// copy of the demo user data written beside it).
// g_Profile points at it with its defaults, and the registry settings are the defaults but for the
// traffic mode given.
//
// The libraries are links, never copies: the process keeps every library it loaded mapped until it
// ends (the engines are linked -z nodelete), so a copy per test held its bytes on the disk after
// the test's folder was removed, some 140 MB a test. Through a link the process loads each library
// once, and the module manager tells it the folder it was opened from (ModuleFolder). A test that
// damages a library removes its link first: nothing is written through one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BuildPaths.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

class DemoRoot {
public:
    explicit DemoRoot(DWORD trafficMode = 2, bool demoUserData = false) : m_scope(m_dir / "App")
    {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(NAV_PROGRAM_DIR))
            if (entry.path().extension() == ".so")
                fs::create_symlink(entry.path(), m_dir / "App" / entry.path().filename());
        // The data set mkdemo wrote at build time, copied: it writes the same bytes on every run.
        const fs::path set(NAV_DEMO_SET_DIR);
        std::error_code error;
        fs::copy(set / "Data", m_dir / "Data", fs::copy_options::recursive, error);
        if (!error && demoUserData)
            fs::copy(set / "UserData", m_dir / "UserData", fs::copy_options::recursive, error);
        made = !error && fs::exists(m_dir / "Data" / "Korea.gma");
        g_RegConfig.SetDefaults();
        g_RegConfig.TRAFFIC_MODE = trafficMode;
        g_Profile.Init();
        ProfileDefaults(g_Profile);
    }
    ~DemoRoot() { g_RegConfig.SetDefaults(); }

    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }
    std::filesystem::path App(const std::string& name = "") const { return m_dir / "App" / name; }
    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }

    bool made = false;

private:
    TempDir m_dir;
    ProgramFolderScope m_scope;
};
