#pragma once
// A module manager on a temporary root with every engine faked: the program folder is <temp>/App,
// the Data and UserData folders beside it, g_Profile holds its defaults and the registry settings
// theirs. The traffic mode is set with SetTrafficMode before Make (the manager reads it when made).

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/Profile.h"
#include "base/RegConfig.h"
#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

class ModulesSandbox {
public:
    ModulesSandbox() : m_scope(m_dir / "App")
    {
        g_RegConfig.SetDefaults();
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        std::filesystem::create_directories(m_dir / "Data");
    }
    ~ModulesSandbox()
    {
        fakes.reset();
        modules.reset();
        g_RegConfig.SetDefaults();
    }

    // A registry traffic mode; with tpegBin the Data folder holds TPEG\TPEG.BIN.
    void SetTrafficMode(DWORD registryValue, bool tpegBin = true)
    {
        g_RegConfig.TRAFFIC_MODE = registryValue;
        if (tpegBin) {
            std::filesystem::create_directories(m_dir / "Data" / "TPEG");
            std::ofstream(m_dir / "Data" / "TPEG" / "TPEG.BIN") << "tpeg";
        }
    }

    // The module manager and its fakes.
    CModules& Make()
    {
        fakes.reset();
        modules = std::make_unique<CModules>();
        fakes = std::make_unique<FakeEngineSet>(*modules);
        return *modules;
    }

    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }
    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }
    const std::filesystem::path& Root() const { return m_dir.path(); }

    std::unique_ptr<CModules> modules;
    std::unique_ptr<FakeEngineSet> fakes;

private:
    TempDir m_dir;
    ProgramFolderScope m_scope;
};
