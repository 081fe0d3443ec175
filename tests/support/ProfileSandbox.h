#pragma once
// A settings store on a temporary root: the program folder is <temp>/App, so the UserData and
// Data folders are <temp>/UserData and <temp>/Data. The profile is initialised (folders created),
// the traffic mode is TPEG (1) unless a test sets another, and the registry settings are the
// defaults. Helpers read and write the files on the host.

#include "base/Profile.h"
#include "base/RegConfig.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class ProfileSandbox {
public:
    using Bytes = std::vector<std::uint8_t>;

    ProfileSandbox() : m_scope(m_dir / "App")
    {
        s_trafficMode = 1;
        CProfile::SetTrafficModeQuery([] { return s_trafficMode; });
        g_RegConfig.SetDefaults();
        profile = std::make_unique<CProfile>();
        profile->Init();
        std::filesystem::create_directories(m_dir / "Data");
    }
    ~ProfileSandbox()
    {
        CProfile::SetTrafficModeQuery(nullptr);
        g_RegConfig.SetDefaults();
    }

    static void SetTrafficMode(int mode) { s_trafficMode = mode; }

    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }
    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }

    static void Write(const std::filesystem::path& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }

    // A fresh default image as the file would hold it.
    static Bytes DefaultImage()
    {
        CProfile p;
        return Bytes(p.Image(), p.Image() + kProfileFileSize);
    }
    static void PutU32(Bytes& b, std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    static std::uint32_t GetU32(const Bytes& b, std::size_t at)
    {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
    }
    static void SetVersion(Bytes& b, std::uint16_t major, std::uint16_t minor)
    {
        b[0] = static_cast<std::uint8_t>(minor);
        b[1] = static_cast<std::uint8_t>(minor >> 8);
        b[2] = static_cast<std::uint8_t>(major);
        b[3] = static_cast<std::uint8_t>(major >> 8);
    }

    std::unique_ptr<CProfile> profile;

private:
    static inline int s_trafficMode = 1;
    TempDir m_dir;
    ProgramFolderScope m_scope;
};
