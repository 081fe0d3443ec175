// The real engine stand-ins, loaded by the module manager from a temporary program folder and
// opened over the demo data: the whole start-up order, each engine refusing a missing or corrupt
// file with its error, and the map data's district and link look-ups.
#include <gtest/gtest.h>

#include <chrono>
#include <link.h>
#include <fstream>
#include <thread>

#include "modules/CModules.h"
#include "platform/CPowerTTSCE.h"
#include "platform/Text.h"
#include "fakes/FakeModulesHost.h"
#include "support/DemoRoot.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"

namespace {

namespace fs = std::filesystem;

TEST(StandIns, LoadOpenCloseAndReleaseOverTheDemoData)
{
    for (DWORD mode : {2u, 99u}) {
        SCOPED_TRACE(mode);
        DemoRoot root(mode);
        ASSERT_TRUE(root.made);
        CModules m;
        ASSERT_EQ(m.TrafficMode(), static_cast<int>(mode));
        ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u) << Utf16ToUtf8(m.ErrorText());
        for (int id = 0; id < MID_COUNT; ++id) {
            if (id != MID_GAM) {
                EXPECT_NE(m.ModuleVersion(static_cast<ModuleId>(id)), 0u) << id;
            }
        }
        ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u) << Utf16ToUtf8(m.ErrorText());
        EXPECT_EQ(m.ErrorText()[0], 0) << Utf16ToUtf8(m.ErrorText());
        EXPECT_EQ(m.m_bMapOpen, 1u);
        EXPECT_EQ(m.m_dwMapDataVersion, 26120100u);
        EXPECT_EQ(m.m_dwRoadDataVersion, 26120100u);
        EXPECT_EQ(m.m_dwPoiDataVersion, 261201u) << "yymmdd";
        EXPECT_EQ(m.m_byGuideDataVersion[0], 26);
        EXPECT_EQ(m.m_byGuideDataVersion[1], 12);
        EXPECT_EQ(m.m_byGuideDataVersion[2], 5); // five speed cameras
        EXPECT_NE(m.m_hPoiDb, 0u);
        EXPECT_NE(m.m_hAddressDb, 0u);
        EXPECT_NE(m.m_hUserData, 0u);
        EXPECT_NE(m.m_hAroundDb, 0u);
        EXPECT_NE(m.m_pTts, nullptr);
        if (mode == 2) {
            EXPECT_EQ(m.m_bTpegOpen, 1);
            EXPECT_EQ(m.m_nRtmState, 1);
            EXPECT_EQ(m.m_nNwsState, 1);
        }
        EXPECT_EQ(std::u16string(m.m_szThemeFile), u"ThemeStyle_mono.bin");

        char16_t name[kIcNameUnits] = {};
        EXPECT_EQ(m.HighwayData()->GetIcName(1, name), 1);
        EXPECT_EQ(std::u16string(name), u"마포IC");
        PoiCategoryRecord category{};
        EXPECT_EQ(m.Search()->PoiGetCategoryName(m.m_hPoiDb, &category, kPoiCategoryNameUnits, 50301), 1);
        EXPECT_EQ(std::u16string(category.szName), u"주유소");
        // The menus' side databases open while their folder exists; the traffic engine names its
        // POI and fuel-price files.
        const std::u16string user = g_Profile.UserDataFolder();
        const DWORD history = m.Search()->OpenInputHistoryDb((user + u"\\InputHistory.bin").c_str());
        EXPECT_NE(history, 0u);
        m.Search()->CloseInputHistoryDb(history);
        EXPECT_EQ(m.Search()->OpenTelDb(u"\\NoSuchFolder\\Tel"), 0u);
        if (mode == 2) {
            const char16_t* poi = m.Tpeg()->GetDataPath(20);
            ASSERT_NE(poi, nullptr);
            EXPECT_TRUE(std::u16string(poi).ends_with(u"\\TPEGPOI.bin"));
            EXPECT_NE(m.Tpeg()->GetDataPath(21), nullptr);
            const DWORD tpegPoi = m.Search()->OpenTpegPoiDb(poi, m.m_bTpegOpen);
            EXPECT_NE(tpegPoi, 0u);
            m.Search()->CloseTpegPoiDb(tpegPoi);
        }
        // The voice engine found the demo prompts in the standard folder.
        EXPECT_EQ(m.Voice()->SetPromptFolder((std::u16string(g_Profile.DataFolder()) + u"\\wav\\").c_str()), 27u);

        // The thirteenth library, loaded only with its own bit.
        EXPECT_EQ(m.Gam(), nullptr);
        ASSERT_EQ(m.LoadModules(MODULE_GAM), 1u) << Utf16ToUtf8(m.ErrorText());
        EXPECT_NE(m.ModuleVersion(MID_GAM), 0u);
        EXPECT_NE(m.Gam(), nullptr);

        m.CloseModules(MODULE_STARTUP);
        EXPECT_EQ(m.m_pTts, nullptr);
        EXPECT_EQ(m.m_hPoiDb, 0u);
        m.UnloadModules(MODULE_ALL);
        EXPECT_EQ(m.MapData(), nullptr);
        EXPECT_EQ(m.Search(), nullptr);
    }
}

TEST(StandIns, MissingLibraryOrExportIsACleanFailure)
{
    DemoRoot root;
    fs::remove(root.App("DispLU.so"));
    {
        CModules m;
        EXPECT_EQ(m.LoadModules(MODULE_STARTUP), 0u);
        EXPECT_EQ(std::u16string(m.ErrorText()), u"Disp Load Failed\n");
        EXPECT_NE(m.MapData(), nullptr);
        EXPECT_NE(m.Graphics(), nullptr);
        m.UnloadModules(MODULE_ALL);
    }
    // A file that is no engine library at all.
    std::ofstream(root.App("DispLU.so")) << "not a library";
    {
        CModules m;
        EXPECT_EQ(m.LoadModules(MODULE_DISP), 0u);
        EXPECT_EQ(std::u16string(m.ErrorText()), u"Disp Load Failed\n");
    }
    // A library without the create export: a copy of the compression library the program uses
    // (not of the C library: a second one in the process is fatal under the address sanitizer).
    std::string other;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/libz.so") != std::string::npos)
                *static_cast<std::string*>(found) = name;
            return 0;
        },
        &other);
    ASSERT_FALSE(other.empty());
    fs::remove(root.App("DispLU.so"));
    fs::copy_file(other, root.App("DispLU.so"));
    {
        CModules m;
        EXPECT_EQ(m.LoadModules(MODULE_DISP), 0u);
        EXPECT_EQ(std::u16string(m.ErrorText()), u"Disp Load Failed\n");
    }
    fs::remove(root.App("DispLU.so"));
    fs::copy_file(root.App("GAMU.so"), root.App("DispLU.so"));
    ModuleIfPair* renamed = LoadModuleIf((std::u16string(g_Profile.ProgramFolder()) + u"\\DispLU.dll").c_str());
    EXPECT_NE(renamed, nullptr) << "a renamed engine still loads";
    ReleaseModuleIf(renamed);
    EXPECT_EQ(LoadModuleIf((std::u16string(g_Profile.ProgramFolder()) + u"\\NoSuch.dll").c_str()), nullptr);
}

// Damages a file: one byte of a demo file (its check sum no longer matches), the head of a font.
void Corrupt(const fs::path& file)
{
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (file.extension() == ".gft") {
        f.write(std::string(64, 'Z').data(), 64);
        return;
    }
    f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
    f.put('\x5A');
}

TEST(StandIns, EveryEngineRefusesAMissingOrCorruptFile)
{
    const struct {
        const char* file;
        const char16_t* text;   // m_szError after InitModules
        DWORD result;           // InitModules' result
    } kRows[] = {
        {"Korea.gma", u"DAL 지도를 여는데 실패하였습니다.[", 0},
        {"Korea.grl", u"RMan Init에 실패하였습니다.!\n", 0},
        {"Korea.ggi", u"TPEG를 초기화하는데 실패하였습니다.\n", 0},
        {"Trafficinfo.gtt", u"TPEG 교통정보링크 데이터를 open하는데 실패하였습니다.\n", 0},
        {"font/Fesf.gft", u"mGdi 초기화에 실패하였습니다.!\n", 0},
        {"Korea.gnw", u"RP Init에 실패하였습니다.!\n", 0},
        {"Korea.ghw", u"HwDal Init에 실패 하였습니다.!\n", 0},
        {"Korea.ghd", u"HwDal Init에 실패 하였습니다.!\n", 0},
        {"Korea.gpi", u"검색 Init에 실패하였습니다.", 0},
        {"Korea.gkw", u"키워드 검색 Init에 실패하였습니다.", 1},
    };
    for (bool corrupt : {false, true}) {
        for (const auto& row : kRows) {
            SCOPED_TRACE(testing::Message() << row.file << (corrupt ? " corrupt" : " missing"));
            DemoRoot root;
            g_Profile.Byte(PS_SCREEN, 62) = 1; // the second typeface
            if (corrupt)
                Corrupt(root.Data(row.file));
            else
                fs::remove(root.Data(row.file));
            CModules m;
            ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
            EXPECT_EQ(m.InitModules(MODULE_STARTUP, 0), row.result);
            const std::u16string error = m.ErrorText();
            EXPECT_EQ(error.substr(0, std::u16string(row.text).size()), row.text) << Utf16ToUtf8(error);
            m.CloseModules(m.m_bMapOpen ? MODULE_STARTUP : MODULE_DAL);
            m.UnloadModules(MODULE_ALL);
        }
    }
}

// Every root links the same libraries, so the process loads each once, named by the first folder
// it was opened from. An engine opened from another root reads that root's files: over two roots
// at once, the one without its map refuses to open and the one with it opens, whichever the
// libraries were first loaded from.
TEST(StandIns, AnEngineReadsTheFilesOfTheRootItWasOpenedFrom)
{
    DemoRoot whole;
    DemoRoot mapless;
    ASSERT_TRUE(whole.made && mapless.made);
    fs::remove(mapless.Data("Korea.gma"));
    for (const DemoRoot* root : {&whole, &mapless, &whole, &mapless}) {
        const bool withMap = root == &whole;
        SCOPED_TRACE(withMap ? "the root with its map" : "the root without its map");
        ProgramFolderScope opened(root->App());
        CModules m;
        ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u) << Utf16ToUtf8(m.ErrorText());
        EXPECT_EQ(m.InitModules(MODULE_STARTUP, 0), withMap ? 1u : 0u) << Utf16ToUtf8(m.ErrorText());
        EXPECT_EQ(m.m_bMapOpen, withMap ? 1u : 0u);
        m.CloseModules(m.m_bMapOpen ? MODULE_STARTUP : MODULE_DAL);
        m.UnloadModules(MODULE_ALL);
    }
}

TEST(StandIns, MapDataOpenErrorsAreTheReasonsOfTheReader)
{
    DemoRoot root;
    const struct {
        const char* name;
        void (*damage)(const fs::path&);
        const char16_t* text;
    } kRows[] = {
        {"missing", [](const fs::path& p) { fs::remove(p); }, u"DAL 지도를 여는데 실패하였습니다.[2]"},
        {"corrupt", Corrupt, u"DAL 지도를 여는데 실패하였습니다.[24]"},
        {"cut", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 10); },
         u"DAL 지도를 여는데 실패하였습니다.[23]"},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }, u"DAL 지도를 여는데 실패하였습니다.[20]"},
    };
    const fs::path gma = root.Data("Korea.gma");
    const fs::path keep = root.Data("Korea.gma.keep");
    fs::copy_file(gma, keep);
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        fs::copy_file(keep, gma, fs::copy_options::overwrite_existing);
        row.damage(gma);
        CModules m;
        ASSERT_EQ(m.LoadModules(MODULE_DAL), 1u);
        EXPECT_EQ(m.InitModules(MODULE_DAL, 0), 0u);
        EXPECT_EQ(std::u16string(m.ErrorText()), row.text);
        EXPECT_EQ(m.m_bMapOpen, 0u);
    }
}

class MapData : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.made);
        ASSERT_EQ(m.LoadModules(MODULE_DAL), 1u);
        ASSERT_EQ(m.InitModules(MODULE_DAL, 0), 1u);
        dal = m.MapData();
    }
    DemoRoot root;
    CModules m;
    IMapData* dal = nullptr;
};

TEST_F(MapData, DistrictCodesAndNames)
{
    const struct {
        LonLat position;
        DWORD code;
        const char16_t* name;
    } kRows[] = {
        {{45703412, 13510565}, 1117053000, u"서울특별시 용산구 용문동"},
        {{45703412 - 9000, 13510565 - 5000}, 1144051000, u"서울특별시 마포구 공덕동"},
        {{45703412 + 9000, 13510565 - 5000}, 1117052000, u"서울특별시 용산구 효창동"},
        {{45703412 - 9000, 13510565 + 5000}, 1144053000, u"서울특별시 마포구 용강동"},
        {{46703412, 13510565}, 0, u""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(Utf16ToUtf8(row.name));
        const DWORD code = dal->GetAdminCode(&row.position);
        EXPECT_EQ(code, row.code);
        char16_t name[kAdminNameUnits];
        const int length = dal->GetAdminName(code, name);
        EXPECT_EQ(std::u16string(name), row.name);
        EXPECT_EQ(length, static_cast<int>(u16len(row.name)));
    }
}

TEST_F(MapData, NearestLinksAndTheirAttributes)
{
    // A point 20 m north of the grid's bottom-left corner road (the first north-south link).
    const std::int32_t originLon = 45703412 - 1224 * 15 / 2;
    const std::int32_t originLat = 13510565 - 973 * 15 / 2;
    const LonLat nearCorner{originLon + 80, originLat + 100};
    MapLink link{};
    ASSERT_EQ(dal->FindNearestLink(7, &nearCorner, 500000, &link, 0x8001), 1);
    EXPECT_LT(link.dwDistance, 30u);
    MapLinkAttributes attr{};
    attr.key = link.key;
    ASSERT_EQ(dal->GetLinkAttributes(&attr), 1);
    EXPECT_EQ(attr.byRoadClass, 2); // the first row and column are national roads
    EXPECT_NE(std::u16string(attr.szRoadName), u"");

    // Near the highway three blocks south of the grid: road class 0, with a traffic link.
    const LonLat nearHighway{originLon + 2000, originLat - 973 * 3 + 40};
    ASSERT_EQ(dal->FindNearestLink(7, &nearHighway, 500000, &link, 0x8001), 1);
    attr = {};
    attr.key = link.key;
    ASSERT_EQ(dal->GetLinkAttributes(&attr), 1);
    EXPECT_EQ(attr.byRoadClass, 0);
    EXPECT_NE(dal->GetLinkInfo(&link.key, 1), 0u);

    // Nothing within the radius far away; several links near a crossing, nearest first.
    const LonLat far{46703412, 14510565};
    EXPECT_EQ(dal->FindNearestLink(7, &far, 500000, &link, 0x8001), 0);
    MapLink links[1000];
    const int n = dal->FindNearLinks(7, &nearCorner, 400000, links, 10, 0, 6, 1);
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 10);
    for (int i = 1; i < n; ++i)
        EXPECT_LE(links[i - 1].dwDistance, links[i].dwDistance);
    // An unknown link has no attributes.
    attr = {};
    attr.key.dwLink = 99999;
    EXPECT_EQ(dal->GetLinkAttributes(&attr), 0);
}

}  // namespace

namespace {

// The voice engine speaks its prompts through the text-to-speech engine the module manager made,
// which tells the main window when speech has ended.
TEST(StandIns, PromptsAreSpokenAndTheWindowIsToldWhenSpeechEnds)
{
    IsolatedRuntime runtime;
    RecordingWindow window;
    DemoRoot root;
    std::vector<std::string> log;
    FakeModulesHost host(&log);
    host.window = window.hwnd;
    CModules m;
    m.SetHost(&host);
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
    ASSERT_NE(m.m_pTts, nullptr);
    m.m_pTts->SetWaveOutputForTest((root.UserData() / "prompt").string());
    EXPECT_EQ(m.Voice()->PlayPrompt(u"CT00035"), 1);
    EXPECT_EQ(m.Voice()->PlayPrompt(u"XX99999"), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (window.Of(WM_TTS_DONE).empty() && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(window.Of(WM_TTS_DONE).size(), 1u);
    EXPECT_GT(fs::file_size(root.UserData() / "prompt0.wav"), 10000u);
    m.CloseModules(MODULE_STARTUP);
    m.UnloadModules(MODULE_ALL);
}

// The highway list's prompts: one call per station and the closing prompt of a rest area, a fee in
// number prompts (padded with blanks or zeros), a position token that is not said: each call says
// something and the texts are heard one after the other. (The words are checked end to end, in the
// program's debug log.)
TEST(StandIns, HighwayPromptsAreSaidOneAfterTheOther)
{
    IsolatedRuntime runtime;
    RecordingWindow window;
    DemoRoot root;
    FakeModulesHost host(nullptr);
    host.window = window.hwnd;
    CModules m;
    m.SetHost(&host);
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
    ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u);
    ASSERT_NE(m.m_pTts, nullptr);
    m.m_pTts->SetWaveOutputForTest((root.UserData() / "hw").string());
    EXPECT_GT(m.Voice()->GetHighwayPrompt(0), 46000000);
    const char16_t token[] = {u'N', u'D', 45, 728, 150, 1350, 4650, 0};
    const std::u16string position = std::u16string(token) + u"EC00225EC00227";
    const struct {
        std::u16string prompt;
        std::u16string said;
    } kPrompts[] = {
        {u"EC00301", u"SK주유소"},
        {u"EC00309", u"OilBank충전소"},
        {u"EC00323", u"이용 가능합니다."},
        {std::u16string(token) + u"EC00120NM00031NM   21EC00115", u"요금은 천백 원입니다."},
        {u"EC00120NM   41NM   32NM   29NM   15EC00115", u"요금은 만이천구백오십 원입니다."},
        {u"EC00120NM00051NM   50EC00115", u"요금은 십만 원입니다."},
        {position, u"안내한 위치에 있습니다."},
    };
    for (const auto& p : kPrompts) {
        EXPECT_EQ(m.Voice()->PlayPrompt(p.prompt.c_str()), 1) << Utf16ToUtf8(p.said);
    }
    EXPECT_EQ(m.Voice()->PlayPrompt(u"NM  x 1"), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (window.Of(WM_TTS_DONE).size() < std::size(kPrompts) && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(window.Of(WM_TTS_DONE).size(), std::size(kPrompts)) << "every text was heard";
    for (std::size_t i = 0; i < std::size(kPrompts); ++i)
        EXPECT_TRUE(fs::exists(root.UserData() / ("hw" + std::to_string(i) + ".wav"))) << i;
    m.CloseModules(MODULE_STARTUP);
    m.UnloadModules(MODULE_ALL);
}

}  // namespace
