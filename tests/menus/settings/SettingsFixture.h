#pragma once
// The settings menus over the real basic6.mug and a settings store on a temporary root: g_Profile
// holds the defaults, the frame is the recording frame (commands are recorded, not run), and what
// the menus post to their owner window is read back in order.

#include "support/BuildPaths.h"
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/mFile.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class SettingsMenuTest : public ::testing::Test {
protected:
    using Posted = std::pair<int, LPARAM>; // command code, lParam

    SettingsMenuTest() : m_scope(m_dir / "App")
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        std::filesystem::create_directories(m_dir / "Data");
        m_frame.m_nTrafficMode = 2;
        g_pFrame = &m_frame;
        const std::string path = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
        m_mug = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
        m_stageOk = m_mug && g_MugStage.LoadMug(m_mug) == 1 &&
                    g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL") == 1 && g_MugStage.ShowScene(u"MapMenu") == 1;
    }
    ~SettingsMenuTest() override
    {
        g_MugStage.ReleaseAll();
        if (m_mug)
            mFile::Close(m_mug);
        ProfileDefaults(g_Profile);
        g_pFrame = nullptr;
    }
    // The command messages posted to the owner since the last call, in order, whole (the
    // command's argument in the high word of wParam).
    std::vector<Received> CommandMessages()
    {
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::vector<Received> out = m_owner.Of(WM_USER_COMMAND);
        m_owner.Clear();
        return out;
    }
    // The commands posted to the owner since the last call, in order.
    std::vector<Posted> Commands()
    {
        std::vector<Posted> out;
        for (const Received& r : CommandMessages())
            out.push_back({static_cast<int>(r.wParam & 0xFFFF), r.lParam});
        return out;
    }
    // The settings file's bytes (empty when there is none).
    std::vector<std::uint8_t> SavedFile() const
    {
        std::ifstream in(m_dir / "UserData" / "Pelu_config2.bin", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path UserData(const std::string& name = "") const { return m_dir / "UserData" / name; }
    std::filesystem::path Data(const std::string& name = "") const { return m_dir / "Data" / name; }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    RecordingWindow m_owner;
    RecordingFrame m_frame;
    mFile* m_mug = nullptr;
    bool m_stageOk = false;
};
