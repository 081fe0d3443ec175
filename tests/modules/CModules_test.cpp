// The module manager over the engine fakes: load, close and release orders, failures, the traffic
// mode and the search handles closed at shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "support/ModulesSandbox.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kStartupLoads = {
    "Load:DalU.dll",  "Load:RManU.dll",      "Load:TPEGU.dll", "Load:MGDIU.dll", "Load:DispLU.dll", "Load:RpU.dll",
    "Load:RgU.dll",   "Load:HwDalU.dll",     "Load:MsU.dll",   "Load:VkdVoiceU.dll", "Load:MmU.dll",
    "Load:mTrafficU.dll",
};

TEST(CModulesLoad, StartupMaskLoadsTwelveLibrariesInOrderAndNeverGam)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    box.fakes->dal.version = 0x20301;
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
    EXPECT_EQ(box.fakes->LinesOf("Load:"), kStartupLoads);
    EXPECT_EQ(m.Gam(), nullptr);
    EXPECT_EQ(m.MapData(), &box.fakes->dal);
    EXPECT_EQ(m.Graphics(), &box.fakes->mgdi);
    EXPECT_EQ(m.ModuleVersion(MID_DAL), 0x20301u);
    EXPECT_EQ(m.ModuleVersion(MID_MGDI), 0x10000u);
    EXPECT_EQ(m.Pair(MID_DAL)->pIf, m.If(MID_DAL));
    EXPECT_EQ(m.ErrorText()[0], 0);
}

TEST(CModulesLoad, ModulePathsAreTheDeviceNamesInTheProgramFolder)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    std::vector<std::u16string> paths;
    static std::vector<std::u16string>* seen;
    seen = &paths;
    m.SetLibraryFunctions([](const char16_t* path) -> ModuleIfPair* {
        seen->push_back(path);
        return nullptr;
    }, nullptr);
    EXPECT_EQ(m.LoadModules(MODULE_DAL), 0u);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], std::u16string(g_Profile.ProgramFolder()) + u"\\DalU.dll");
    m.SetLibraryFunctions(nullptr, nullptr);
}

TEST(CModulesLoad, AFailingLibraryStopsWithItsTextAndKeepsTheLoadedOnes)
{
    const struct {
        const char* file;
        const char16_t* text;
        size_t loadedBefore;
    } kRows[] = {
        {"DalU.dll", u"Dal Load Failed\n", 0},        {"RManU.dll", u"RMan Load Failed\n", 1},
        {"TPEGU.dll", u"TPEG Load Failed\n", 2},      {"MGDIU.dll", u"MGDI Load Failed\n", 3},
        {"DispLU.dll", u"Disp Load Failed\n", 4},     {"RpU.dll", u"Rp Load Failed\n", 5},
        {"RgU.dll", u"Rg Load Failed\n", 6},          {"HwDalU.dll", u"HwDal Load Failed\n", 7},
        {"MsU.dll", u"Ms Load Failed\n", 8},          {"VkdVoiceU.dll", u"VkdVoice Load Failed\n", 9},
        {"MmU.dll", u"Mm Load Failed\n", 10},         {"mTrafficU.dll", u"mTraffic Load Failed\n", 11},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.file);
        ModulesSandbox box;
        box.SetTrafficMode(1);
        CModules& m = box.Make();
        box.fakes->missing.insert(row.file);
        EXPECT_EQ(m.LoadModules(MODULE_STARTUP), 0u);
        EXPECT_EQ(std::u16string(m.ErrorText()), row.text);
        // Loading stopped at the failing library; the ones before it stay loaded until unloaded.
        EXPECT_EQ(box.fakes->LinesOf("Load:").size(), row.loadedBefore + 1);
        EXPECT_TRUE(box.fakes->LinesOf("Release:").empty());
        m.UnloadModules(MODULE_ALL);
        EXPECT_EQ(box.fakes->LinesOf("Release:").size(), row.loadedBefore);
    }
}

TEST(CModulesLoad, GamLoadsOnlyWithItsOwnBit)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    ASSERT_EQ(m.LoadModules(MODULE_GAM), 1u);
    EXPECT_EQ(box.fakes->LinesOf("Load:"), Lines{"Load:GAMU.dll"});
    EXPECT_EQ(m.Gam(), &box.fakes->gam);
    m.UnloadModules(MODULE_ALL);
    EXPECT_EQ(box.fakes->LinesOf("Release:"), Lines{"Release:GAMU.dll"});
    EXPECT_EQ(m.Gam(), nullptr);
}

TEST(CModulesClose, ClosesEnginesAndEveryOpenDatabaseInOrder)
{
    ModulesSandbox box;
    box.SetTrafficMode(2);
    CModules& m = box.Make();
    ASSERT_EQ(m.TrafficMode(), 2);
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
    DWORD* handles[] = {&m.m_hPoiDb, &m.m_hInputHistoryDb, &m.m_hAddressDb, &m.m_hRecentDb, &m.m_hUserData,
                        &m.m_hAdminHistoryDb, &m.m_hAddressIndexDb, &m.m_hTelDb, &m.m_hAroundDb, &m.m_hTpegPoiDb,
                        &m.m_hThemeDb, &m.m_hRoadAddressDb, &m.m_hRoadAddressIndexDb, &m.m_hUserTpegPoiDb,
                        &m.m_hOilPriceDb};
    DWORD value = 1;
    for (DWORD* h : handles)
        *h = value++;
    m.m_hRecentDb = 0; // a closed database is not closed again
    box.fakes->log.clear();
    m.CloseModules(MODULE_STARTUP);
    const Lines expected = {
        "Mm.Close()",
        "Voice.Close()",
        "Rg.Close()",
        "Ms.ClosePoiDb(1)",
        "Ms.CloseInputHistoryDb(2)",
        "Ms.CloseAddressDb(3)",
        "Ms.CloseUserPointDb(5)",
        "Ms.CloseAdminHistoryDb(6)",
        "Ms.CloseAddressIndexDb(7)",
        "Ms.CloseTelDb(8)",
        "Ms.CloseAroundDb(9)",
        "Ms.CloseTpegPoiDb(10)",
        "Ms.CloseThemeDb(11)",
        "Ms.CloseRoadAddressDb(12)",
        "Ms.CloseRoadAddressIndexDb(13)",
        "Ms.CloseUserTpegPoiDb(14)",
        "Ms.CloseOilPriceDb(15)",
        "HwDal.Close()",
        "Rp.Close()",
        "Disp.Close()",
        "MGDI.Close()",
        "Tpeg.Close()",
        "RMan.Close()",
        "Dal.Close()",
    };
    EXPECT_EQ(box.fakes->log, expected);
    for (DWORD* h : handles)
        EXPECT_EQ(*h, 0u);
}

TEST(CModulesClose, TrafficModeNormalNeitherClosesNorReleasesTpeg)
{
    ModulesSandbox box;
    box.SetTrafficMode(99);
    CModules& m = box.Make();
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
    m.m_hTpegPoiDb = 7;
    m.CloseModules(MODULE_STARTUP);
    EXPECT_TRUE(box.fakes->LinesOf("Tpeg.").empty());
    EXPECT_TRUE(box.fakes->LinesOf("Ms.CloseTpegPoiDb").empty());
    m.UnloadModules(MODULE_ALL);
    const Lines released = box.fakes->LinesOf("Release:");
    EXPECT_EQ(std::count(released.begin(), released.end(), "Release:TPEGU.dll"), 0);
    EXPECT_NE(m.Tpeg(), nullptr);
}

TEST(CModulesClose, OnlyTheMapDataWhenTheMapNeverOpened)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u);
    box.fakes->log.clear();
    m.CloseModules(MODULE_DAL);
    EXPECT_EQ(box.fakes->log, Lines{"Dal.Close()"});
}

TEST(CModulesClose, EnginesNeverLoadedAreSkipped)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    ASSERT_EQ(m.LoadModules(MODULE_DAL | MODULE_MS), 1u);
    m.m_hPoiDb = 3;
    box.fakes->log.clear();
    m.CloseModules(MODULE_ALL);
    m.UnloadModules(MODULE_ALL);
    EXPECT_EQ(box.fakes->log, (Lines{"Ms.ClosePoiDb(3)", "Dal.Close()", "Release:MsU.dll", "Release:DalU.dll"}));
}

TEST(CModulesUnload, ReleasesInOrderAndForgetsTheInterfaces)
{
    ModulesSandbox box;
    box.SetTrafficMode(1);
    CModules& m = box.Make();
    ASSERT_EQ(m.LoadModules(MODULE_ALL), 1u);
    box.fakes->log.clear();
    m.UnloadModules(MODULE_ALL);
    const Lines expected = {
        "Release:MmU.dll",    "Release:VkdVoiceU.dll", "Release:MsU.dll",  "Release:HwDalU.dll", "Release:RgU.dll",
        "Release:RpU.dll",    "Release:DispLU.dll",    "Release:MGDIU.dll", "Release:TPEGU.dll", "Release:RManU.dll",
        "Release:DalU.dll",   "Release:mTrafficU.dll", "Release:GAMU.dll",
    };
    EXPECT_EQ(box.fakes->log, expected);
    for (int id = 0; id < MID_COUNT; ++id) {
        EXPECT_EQ(m.Pair(static_cast<ModuleId>(id)), nullptr);
        EXPECT_EQ(m.If(static_cast<ModuleId>(id)), nullptr);
    }
}

TEST(CModulesTrafficMode, FromTheRegistryAndThePresenceOfTpegBin)
{
    const struct {
        DWORD registry;
        bool tpegBin;
        int mode;
    } kRows[] = {
        {0, true, 2}, {2, true, 2}, {1, true, 1}, {3, true, 3}, {4, true, 4}, {7, true, 0},
        {99, true, 99}, {99, false, 99}, {2, false, 99}, {7, false, 99},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.registry << (row.tpegBin ? " with" : " without") << " TPEG.BIN");
        ModulesSandbox box;
        box.SetTrafficMode(row.registry, row.tpegBin);
        EXPECT_EQ(box.Make().TrafficMode(), row.mode);
    }
}

TEST(CModulesTrafficMode, NamedRulesOfTheTwoUsers)
{
    EXPECT_TRUE(TrafficModeUsesTpeg(0));
    EXPECT_TRUE(TrafficModeUsesTpeg(1));
    EXPECT_FALSE(TrafficModeUsesTpeg(99));
    EXPECT_FALSE(TrafficModeHasTraffic(0));
    EXPECT_TRUE(TrafficModeHasTraffic(3));
    EXPECT_FALSE(TrafficModeHasTraffic(99));
}

TEST(CModules, ShortcutGroupsHoldTheirCategoryCodes)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    EXPECT_EQ(m.m_dwPoiCodeGroup[0][0], 50301u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[0][10], 50311u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[0][11], 50319u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[0][12], 50320u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[1][5], 50340u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[1][6], 0u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[2][1], 50402u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[3][2], 60303u);
    EXPECT_EQ(m.m_dwPoiCodeGroup[3][3], 0u);
}

TEST(CModules, CallLockIsHeldAcrossThreadsOnlyByOne)
{
    ModulesSandbox box;
    CModules& m = box.Make();
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto worker = [&] {
        for (int i = 0; i < 200; ++i) {
            CModules::CallGuard guard(m);
            most = std::max(most.load(), ++inside);
            --inside;
        }
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    EXPECT_EQ(most.load(), 1);
}

}  // namespace
