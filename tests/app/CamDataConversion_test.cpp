// The camera-data conversion thread over the traffic and guidance fakes and real files: what it
// reports, and that Korea.ggi and the received data survive every way the conversion can stop.
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "app/FrameNavHost.h"
#include "base/Profile.h"
#include "nav/CGps.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spit(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

class CamDataConversion : public testing::Test {
protected:
    void SetUp() override
    {
        g_Profile.Init();
        fs::create_directories(Data() / "tpeg");
        g_Modules.m_nTpegMode = 2;
        ASSERT_EQ(g_Modules.LoadModules(MODULE_RG | MODULE_TPEG), 1u);
        fakes.tpeg.dataPath = Utf8ToUtf16(Utf16ToUtf8(g_Profile.DataFolder()) + "\\tpeg\\CAMERA.BIN");
        Spit(Ggi(), "old guidance data");
        Spit(Source(), "received cameras");
        frame.m_nTrafficMode = 2;
        frame.m_nStartupPhase = 2;
    }
    void TearDown() override { g_Modules.m_nTpegMode = 0; }

    fs::path Data() const { return dir.path() / "Data"; }
    fs::path Ggi() const { return Data() / "Korea.ggi"; }
    fs::path NewGgi() const { return Data() / "Korea_TPEG.ggi"; }
    fs::path Source() const { return Data() / "tpeg" / "CAMERA.BIN"; }
    // The engine "builds" the new file when it answers 1 (or 5, which leaves one behind).
    void EngineAnswers(int result, bool writesFile)
    {
        fakes.rg.Script("BuildCameraFile", result);
        fakes.rg.onBuildCameraFile = [this, writesFile](int) {
            if (writesFile)
                Spit(NewGgi(), "new guidance data");
        };
    }
    // Commands the conversion ran on the frame (it has no window, so they run directly).
    std::vector<RanCommand> Ran() const { return frame.m_ran; }

    IsolatedRuntime runtime;
    TempDir dir;
    ProgramFolderScope scope{dir.path() / "App"};
    FakeEngineSet fakes{g_Modules};
    RecordingFrame frame{true};
};

const RanCommand kShowWait{CMD_SHOW_WAIT_POPUP, 0, WAITPOPUP_CAMERA_UPDATE};
const RanCommand kHideWait{CMD_SHOW_WAIT_POPUP, 0, 0};

TEST_F(CamDataConversion, SuccessReplacesKoreaGgiAndDropsTheSource)
{
    EngineAnswers(CAMERA_FILE_BUILT, true);
    EXPECT_EQ(ConvertCamDataThreadFunc(&frame), 0u);
    EXPECT_EQ(Slurp(Ggi()), "new guidance data");
    EXPECT_FALSE(fs::exists(NewGgi()));
    EXPECT_FALSE(fs::exists(Source()));
    EXPECT_EQ(Ran(), (std::vector<RanCommand>{kShowWait, kHideWait}));
    const std::string data = Utf16ToUtf8(g_Profile.DataFolder());
    EXPECT_EQ(fakes.Without({"Tpeg.Open", "Tpeg.SetMode", "Tpeg.Get", "Tpeg.OpenTraffic", "Load:", "Rg.Open",
                             "Rg.GetDataVersion", "Rg.SetGuideOption", "Tpeg.GetServiceState"}),
              (std::vector<std::string>{"Rg.BuildCameraFile(" + data + "\\tpeg\\CAMERA.BIN," + data +
                                            "\\tpeg\\TPEG.bin," + data + "\\Korea.ggi,null,0," + data +
                                            "\\Korea_TPEG.ggi)",
                                        "Rg.ReloadCameras()", "Rg.ApplyCameras()"}));
    EXPECT_EQ(frame.m_bCamConvertBusy.load(), 0u);
    EXPECT_EQ(g_Gps.m_bFeed.load(), 1);
}

// Every way the conversion can end: what is reported and which files remain.
TEST_F(CamDataConversion, NoDataIsLostWhereverItStops)
{
    const struct {
        const char* what;
        int engine;
        bool writesFile;
        bool sourceThere;
        bool ggiIsFolder; // the rename over Korea.ggi fails
        const char* ggiAfter;
        bool sourceAfter;
        bool newAfter;
    } kRows[] = {
        {"no source file", 1, false, false, false, "old guidance data", false, false},
        {"engine changed nothing", 0, false, true, false, "old guidance data", true, false},
        {"engine left no new file", 1, false, true, false, "old guidance data", true, false},
        {"invalid camera data", 2, false, true, false, "old guidance data", false, false},
        {"nothing usable", 5, true, true, false, "old guidance data", false, false},
        {"rename refused", 1, true, true, true, nullptr, true, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(Ggi());
        if (row.ggiIsFolder)
            fs::create_directories(Ggi() / "busy");
        else
            Spit(Ggi(), "old guidance data");
        fs::remove(NewGgi());
        fs::remove(Source());
        if (row.sourceThere)
            Spit(Source(), "received cameras");
        EngineAnswers(row.engine, row.writesFile);
        frame.m_ran.clear();
        ConvertCamDataThreadFunc(&frame);
        if (row.ggiAfter)
            EXPECT_EQ(Slurp(Ggi()), row.ggiAfter);
        else
            EXPECT_TRUE(fs::is_directory(Ggi()));
        EXPECT_EQ(fs::exists(Source()), row.sourceAfter);
        EXPECT_EQ(fs::exists(NewGgi()), row.newAfter);
        EXPECT_EQ(Ran(), (std::vector<RanCommand>{kShowWait, kHideWait}));
        EXPECT_EQ(frame.m_bCamConvertBusy.load(), 0u);
    }
}

TEST_F(CamDataConversion, TrafficModesAndABusyConversion)
{
    EngineAnswers(CAMERA_FILE_BUILT, true);
    // A conversion already running: the second start returns at once.
    frame.m_bCamConvertBusy = 1;
    ConvertCamDataThreadFunc(&frame);
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(frame.m_bCamConvertBusy.load(), 1u);
    EXPECT_TRUE(FrameNavHost(frame).GuideState().camConvertBusy); // guidance waits meanwhile
    frame.m_bCamConvertBusy = 0;
    EXPECT_FALSE(FrameNavHost(frame).GuideState().camConvertBusy);
    // Mode 4 only takes and gives back the flag.
    g_Modules.m_nTpegMode = 4;
    ConvertCamDataThreadFunc(&frame);
    EXPECT_TRUE(Ran().empty());
    EXPECT_TRUE(fakes.rg.CallsOf("BuildCameraFile").empty());
    EXPECT_EQ(Slurp(Ggi()), "old guidance data");
    // Mode 99 does nothing at all.
    g_Modules.m_nTpegMode = 99;
    ConvertCamDataThreadFunc(&frame);
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(frame.m_bCamConvertBusy.load(), 0u);
}

// The result reaches the window as command 144, after the popup was shown and hidden.
TEST_F(CamDataConversion, ResultIsPostedToTheWindow)
{
    auto* windowed = new RecordingFrame(true); // deleted with its window
    ASSERT_TRUE(windowed->CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
    windowed->m_nTrafficMode = 2;
    windowed->m_nStartupPhase = 2;
    EngineAnswers(CAMERA_FILE_BUILT, true);
    ConvertCamDataThreadFunc(windowed);
    MSG msg;
    while (PeekMessage(&msg, windowed->m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE))
        DispatchMessage(&msg);
    std::vector<RanCommand> ran;
    for (const RanCommand& c : windowed->m_ran)
        if (c.code != CMD_STARTUP) // the window's own start-up command
            ran.push_back(c);
    const std::vector<RanCommand> expected{kShowWait, kHideWait, {CMD_CAM_DATA_UPDATE_RESULT, 0, 1}};
    EXPECT_EQ(ran, expected);
    DestroyWindow(windowed->m_hWnd);
}

}  // namespace
