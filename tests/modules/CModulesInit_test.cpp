// The module initialisation sequence over the engine fakes: the order of every call, each failing
// step with its text and its unwinding, and the traffic-mode and text-to-speech cases.
#include <gtest/gtest.h>

#include "fakes/FakeModulesHost.h"
#include "support/ModulesSandbox.h"

namespace {

using Lines = std::vector<std::string>;

class CModulesInit : public testing::Test {
protected:
    CModules& Make(DWORD registryTrafficMode)
    {
        box.SetTrafficMode(registryTrafficMode);
        CModules& m = box.Make();
        host = std::make_unique<FakeModulesHost>(&box.fakes->log);
        m.SetHost(host.get());
        EXPECT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
        box.fakes->log.clear();
        return m;
    }
    std::string Data(const std::string& name) const { return Utf16ToUtf8(g_Profile.DataFolder()) + "\\" + name; }
    Lines Calls() const { return box.fakes->log; }

    ModulesSandbox box;
    std::unique_ptr<FakeModulesHost> host;
};

TEST_F(CModulesInit, OpensEveryEngineInOrderWithItsFilesAndPartners)
{
    CModules& m = Make(2);
    box.fakes->dal.Script("GetDataVersion", 2026);
    box.fakes->rp.Script("GetDataVersion", 2027);
    box.fakes->ms.Script("PoiGetDataVersion", 2028);
    box.fakes->tpeg.Script("GetBroadcastType", 3);
    box.fakes->tpeg.Queue("GetServiceState", 15);
    box.fakes->tpeg.Queue("GetServiceState", 24);
    box.fakes->tpeg.Queue("GetServiceState", 21);
    g_RegConfig.GPS_DATA_TYPE = 0x105;
    g_Profile.SetU32(PS_MAP, MAP_LON, 45703412);
    g_Profile.SetU32(PS_MAP, MAP_LAT, 13510565);
    g_Profile.Byte(PS_SCREEN, 41) = 0; // basic day colours
    g_Profile.Byte(PS_SCREEN, 45) = 3; // view angle
    g_Profile.SetU32(PS_SCREEN, 8, 70);  // basic palette
    g_Profile.SetU32(PS_SCREEN, 24, 80);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 1), 1u);

    const std::string d = Utf16ToUtf8(g_Profile.DataFolder());
    const std::string u = Utf16ToUtf8(g_Profile.UserDataFolder());
    const Lines expected = {
        "Dal.Open(" + d + "\\Korea.gma,0)",
        "Dal.GetDataVersion()",
        "RMan.Open(ptr,0)",
        "Tpeg.Open(0,0,0,ptr," + d + "\\tpeg," + d + "\\Korea.ggi,,1)",
        "Tpeg.SetMode(2)",
        "Tpeg.GetBroadcastType()",
        "Rg.SetGuideOption(32,2)",
        "Tpeg.GetServiceState(15)",
        "Tpeg.GetServiceState(24)",
        "Tpeg.GetServiceState(21)",
        "Tpeg.OpenTrafficLinkData(" + d + "\\Trafficinfo.gtt)",
        "Host.ShowInitProgress(4)",
        "MGDI.Open(" + d + "\\font\\Fmdf.gft)",
        "Host.SetNightFlags(0,0)",
        "Host.Broadcast(1004,0)",
        "Host.RedrawJunctionView()",
        "Disp.CreateDisplay(ptr)",
        "Disp.SetDrawOption(0,4,1)",
        "Disp.SetDrawOption(0,3,1)",
        "Disp.SetDrawOption(0,7,1)",
        "Disp.InitView(0,0,800,480,45703412,13510565,8)",
        "Disp.SetViewAngle(0,3)",
        "Disp.SetFontSize(0,1)",
        "Disp.SetDrawOption(0,8,1)",
        "Disp.SetCarIcon(0,1)",
        "Host.SetMapLevel(8)",
        "Disp.SetPalette(70,80)",
        "Disp.SetDrawOption(0,20,1)",
        "Disp.SetDrawOption(0,21,1)",
        "Disp.SetDrawOption(0,24,0)",
        "Disp.SetDrawOption(0,25,0)",
        "Host.ShowInitProgress(5)",
        "Rp.Open(" + d + "\\Korea.gnw,ptr,0,0,0)",
        "Rp.GetDataVersion()",
        "Host.ShowInitProgress(6)",
        "HwDal.Open(" + d + "\\Korea.ghw," + d + "\\Korea.ghd)",
        "Host.ShowInitProgress(7)",
        "Ms.OpenPoiDb(" + d + "\\Korea.gpi)",
        "Ms.PoiOpenKeywordIndex(101," + d + "\\Korea.gkw)",
        "Ms.OpenAddressDb(" + d + "\\Korea.gad)",
        "Ms.OpenUserPointDb(" + u + "\\MyPoint)",
        "Ms.PoiGetDataVersion(101)",
        "Ms.OpenAroundDb(" + d + "\\Korea.gth)",
        "Host.ShowInitProgress(8)",
        "Rg.SetGuideOption(55,1)",
        "Rg.Open(" + d + "\\Korea.ggi," + d + "\\Korea.gsb," + d + "\\Korea.gtg," + d +
            "\\Korea.gea,0,2,5,ptr,ptr,103,ptr,ptr,ptr,0)",
        "Rg.EnableTraffic()",
        "Host.ShowInitProgress(9)",
        "Rg.GetDataVersion()",
        "Host.ApplyGuideOptions()",
        "Host.ShowInitProgress(10)",
        "Voice.Open(" + d + "\\Wav\\,0,0)",
        "Tts.Create(7024)",
        "Tts.LoadEngine(" + d + "\\TTS,ko,22000,0)",
        "Tts.SetVolume(100)",
        "Voice.SetTtsEngine(ptr)",
        "Host.SetSoftVolume()",
        "Voice.SetChannelLevel(3)",
        "Mm.Open(ptr,ptr,5,0)",
        "Mm.SetOption(18,0)",
        "Host.ShowInitProgress(11)",
        "mTraffic.Open(ptr," + d + ",0)",
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(m.m_bMapOpen, 1u);
    EXPECT_EQ(m.m_dwMapDataVersion, 2026u);
    EXPECT_EQ(m.m_dwRoadDataVersion, 2027u);
    EXPECT_EQ(m.m_dwPoiDataVersion, 2028u);
    EXPECT_EQ(m.m_byGuideDataVersion[0], 26);
    EXPECT_EQ(m.m_byGuideDataVersion[2], 3);
    EXPECT_EQ(m.m_byBSType, 3);
    EXPECT_EQ(m.m_nRtmState, 15);
    EXPECT_EQ(m.m_nNwsState, 24);
    EXPECT_EQ(m.m_nOilState, 21);
    EXPECT_EQ(m.m_bTpegOpen, 1);
    EXPECT_NE(m.m_pTpegSink, nullptr);
    EXPECT_EQ(m.m_hPoiDb, 101u);
    EXPECT_EQ(m.m_hAddressDb, 102u);
    EXPECT_EQ(m.m_hUserData, 103u);
    EXPECT_EQ(m.m_hAroundDb, 105u);
    EXPECT_EQ(m.m_pTts, FakeTts::last);
    EXPECT_EQ(std::u16string(m.m_szThemeFile), u"ThemeStyle_basic.bin");
    EXPECT_EQ(m.ErrorText()[0], 0);
    EXPECT_EQ(m.ProgressStep(), 12);
}

// Each open failing in turn: its text, and nothing after it runs.
TEST_F(CModulesInit, EachFailingStepStopsWithItsText)
{
    const struct {
        const char* name;
        void (*script)(FakeEngineSet&);
        const char16_t* text;
        const char* lastCall;
    } kRows[] = {
        {"map data", [](FakeEngineSet& f) { f.dal.Script("Open", 2); }, u"DAL 지도를 여는데 실패하였습니다.[2]",
         "Dal.Open"},
        {"map data -1", [](FakeEngineSet& f) { f.dal.Script("Open", -1); }, u"DAL 지도를 여는데 실패하였습니다.[-1]",
         "Dal.Open"},
        {"route store", [](FakeEngineSet& f) { f.rman.Script("Open", 0); }, u"RMan Init에 실패하였습니다.!\n",
         "RMan.Open"},
        {"TPEG", [](FakeEngineSet& f) { f.tpeg.Script("Open", 0); }, u"TPEG를 초기화하는데 실패하였습니다.\n",
         "Tpeg.Open"},
        {"TPEG links", [](FakeEngineSet& f) { f.tpeg.Script("OpenTrafficLinkData", 0); },
         u"TPEG 교통정보링크 데이터를 open하는데 실패하였습니다.\n", "Tpeg.OpenTrafficLinkData"},
        {"graphics", [](FakeEngineSet& f) { f.mgdi.openResult = 0; }, u"mGdi 초기화에 실패하였습니다.!\n",
         "MGDI.Open"},
        {"display", [](FakeEngineSet& f) { f.disp.Script("CreateDisplay", 0); },
         u"CreateDisplay 지도를 여는데 실패하였습니다.!\n", "Disp.CreateDisplay"},
        {"route planner", [](FakeEngineSet& f) { f.rp.Script("Open", 0); }, u"RP Init에 실패하였습니다.!\n",
         "Rp.Open"},
        {"highway", [](FakeEngineSet& f) { f.hwdal.Script("Open", 0); }, u"HwDal Init에 실패 하였습니다.!\n",
         "HwDal.Open"},
        {"search", [](FakeEngineSet& f) { f.ms.Script("OpenPoiDb", 0); }, u"검색 Init에 실패하였습니다.",
         "Ms.OpenPoiDb"},
        {"map matcher", [](FakeEngineSet& f) { f.mm.Script("Open", 0); }, u"MM Init에 실패하였습니다.!\n",
         "Mm.Open"},
        {"traffic info", [](FakeEngineSet& f) { f.traffic.Script("Open", 0); }, u"mTraffic Init에 실패하였습니다.!\n",
         "mTraffic.Open"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        ModulesSandbox local;
        local.SetTrafficMode(2);
        CModules& m = local.Make();
        FakeModulesHost h(&local.fakes->log);
        m.SetHost(&h);
        ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
        row.script(*local.fakes);
        local.fakes->log.clear();
        EXPECT_EQ(m.InitModules(MODULE_STARTUP, 1), 0u);
        EXPECT_EQ(std::u16string(m.ErrorText()), row.text);
        // The failing call is the last engine call: no later step ran, and no progress followed.
        Lines engineCalls = local.fakes->Without({"Host."});
        ASSERT_FALSE(engineCalls.empty());
        EXPECT_EQ(engineCalls.back().substr(0, std::string(row.lastCall).size()), row.lastCall);
        EXPECT_NE(local.fakes->log.back().substr(0, 5), "Host.");
        // Shutdown after the failure closes and releases whatever was loaded.
        m.CloseModules(m.m_bMapOpen ? MODULE_STARTUP : MODULE_DAL);
        m.UnloadModules(MODULE_ALL);
        EXPECT_EQ(local.fakes->LinesOf("Release:").size(), 12u);
        EXPECT_EQ(m.m_pTts, nullptr);
    }
}

TEST_F(CModulesInit, KeywordIndexAndUserPointsFailButStartUpGoesOn)
{
    CModules& m = Make(2);
    box.fakes->ms.Script("PoiOpenKeywordIndex", 0);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
    EXPECT_EQ(std::u16string(m.ErrorText()), u"키워드 검색 Init에 실패하였습니다.");

    CModules& again = Make(2);
    box.fakes->ms.Script("OpenUserPointDb", 0);
    ASSERT_EQ(again.InitModules(MODULE_STARTUP, 0), 1u);
    EXPECT_EQ(std::u16string(again.ErrorText()), u"MyPoint Init에 실패하였습니다.");
    EXPECT_EQ(again.m_hUserData, 0u);
}

TEST_F(CModulesInit, TrafficModeNormalSkipsTpegAndOpensTheLinkTable)
{
    CModules& m = Make(99);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
    EXPECT_TRUE(box.fakes->LinesOf("Tpeg.").empty());
    EXPECT_EQ(box.fakes->LinesOf("Rg.SetGuideOption(55"), Lines{"Rg.SetGuideOption(55,0)"});
    const Lines rgOpen = box.fakes->LinesOf("Rg.Open(");
    ASSERT_EQ(rgOpen.size(), 1u);
    EXPECT_NE(rgOpen[0].find(",ptr,ptr,null,0)"), std::string::npos) << rgOpen[0];
    EXPECT_EQ(box.fakes->LinesOf("mTraffic."),
              (Lines{"mTraffic.Open(null," + Utf16ToUtf8(g_Profile.DataFolder()) + ",0)",
                     "mTraffic.OpenLinkTable(" + Data("Trafficinfo.gtt") + ")"}));
    EXPECT_EQ(box.fakes->LinesOf("Disp.SetDrawOption(0,7"), Lines{});
    EXPECT_EQ(m.m_pTpegSink, nullptr);

    CModules& failing = Make(99);
    box.fakes->traffic.Script("OpenLinkTable", 0);
    EXPECT_EQ(failing.InitModules(MODULE_STARTUP, 0), 0u);
    EXPECT_EQ(std::u16string(failing.ErrorText()), u"mTraffic : trafficInfo.gtt 파일 에러\n");
}

TEST_F(CModulesInit, TrafficModeOneNeitherEnablesTrafficNorAsksForTrafficKindTwo)
{
    const struct {
        DWORD mode;
        const char* option32;
        size_t enableCalls;
    } kRows[] = {{1, "Rg.SetGuideOption(32,1)", 0}, {2, "Rg.SetGuideOption(32,2)", 1},
                 {3, "Rg.SetGuideOption(32,2)", 1}, {4, "Rg.SetGuideOption(32,2)", 1}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.mode);
        CModules& m = Make(row.mode);
        ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
        EXPECT_EQ(box.fakes->LinesOf("Rg.SetGuideOption(32"), Lines{row.option32});
        EXPECT_EQ(box.fakes->LinesOf("Rg.EnableTraffic").size(), row.enableCalls);
    }
}

TEST_F(CModulesInit, TrafficInfoWithoutTpegFailsInATpegMode)
{
    box.SetTrafficMode(2);
    CModules& m = box.Make();
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP & ~MODULE_TPEG), 1u);
    EXPECT_EQ(m.InitModules(MODULE_STARTUP, 0), 0u);
    EXPECT_EQ(std::u16string(m.ErrorText()), u"mTraffic Init에 실패하였습니다.! (TPEG)\n");
}

TEST_F(CModulesInit, TextToSpeechFailureIsLoggedAndTheVoiceEngineGoesOnWithoutIt)
{
    const int kResults[] = {3, 4, 5, 8, 11, 99};
    for (int result : kResults) {
        SCOPED_TRACE(result);
        CModules& m = Make(2);
        FakeTts::loadResult = result;
        ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
        EXPECT_EQ(m.m_pTts, nullptr);
        EXPECT_EQ(box.fakes->LinesOf("Tts.Delete").size(), 1u);
        EXPECT_TRUE(box.fakes->LinesOf("Voice.SetTtsEngine").empty());
        EXPECT_TRUE(box.fakes->LinesOf("Tts.SetVolume").empty());
        EXPECT_EQ(box.fakes->LinesOf("Voice.SetChannelLevel").size(), 1u);
        EXPECT_EQ(m.ErrorText()[0], 0);
    }
}

TEST_F(CModulesInit, ClosingTheVoiceEngineUnloadsTheTextToSpeechEngine)
{
    CModules& m = Make(2);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
    box.fakes->log.clear();
    m.CloseModules(MODULE_VOICE);
    EXPECT_EQ(Calls(), (Lines{"Voice.Close()", "Tts.UnLoadEngine()", "Tts.Delete()"}));
    EXPECT_EQ(m.m_pTts, nullptr);
}

TEST_F(CModulesInit, WithoutTheVoiceBitNoTextToSpeechEngineIsMade)
{
    CModules& m = Make(2);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP & ~MODULE_VOICE, 0), 1u);
    EXPECT_TRUE(box.fakes->LinesOf("Tts.").empty());
    EXPECT_TRUE(box.fakes->LinesOf("Voice.").empty());
    EXPECT_EQ(m.m_pTts, nullptr);
}

TEST_F(CModulesInit, ProgressPointsAreKeptWhenTheirStepIsSkipped)
{
    CModules& m = Make(2);
    // Only the map data: progress after the skipped steps 3, 5, 6, 7, 8, 9 and 11 (not inside 9).
    ASSERT_EQ(m.InitModules(MODULE_DAL, 1), 1u);
    EXPECT_EQ(box.fakes->LinesOf("Host.ShowInitProgress").size(), 7u);
    EXPECT_EQ(m.ProgressStep(), 11);
    // Without the flag the bar is left alone.
    CModules& quiet = Make(2);
    ASSERT_EQ(quiet.InitModules(MODULE_STARTUP, 0), 1u);
    EXPECT_TRUE(box.fakes->LinesOf("Host.ShowInitProgress").empty());
}

TEST_F(CModulesInit, AVoiceFolderWithoutPromptsFallsBackToVoiceTypeTwo)
{
    CModules& m = Make(2);
    g_Profile.VoiceBlock(0)[VOICE_TYPE] = 4;
    box.fakes->voice.Script("SetPromptFolder", 0);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
    EXPECT_EQ(box.fakes->LinesOf("Voice.SetPromptFolder").size(), 1u);
    EXPECT_EQ(g_Profile.VoiceBlock(0)[VOICE_TYPE], 2);
}

}  // namespace
