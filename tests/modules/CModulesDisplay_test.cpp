// Display set-up, colour themes and the guidance voice folder, over the engine fakes.
#include <gtest/gtest.h>

#include <cstring>

#include "fakes/FakeModulesHost.h"
#include "support/ModulesSandbox.h"

namespace {

using Lines = std::vector<std::string>;

class CModulesDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        box.SetTrafficMode(2);
        m = &box.Make();
        host = std::make_unique<FakeModulesHost>(&box.fakes->log);
        m->SetHost(host.get());
        ASSERT_EQ(m->LoadModules(MODULE_STARTUP), 1u);
        box.fakes->log.clear();
    }
    BYTE& Screen(DWORD offset) { return g_Profile.Byte(PS_SCREEN, offset); }
    std::string Data(const std::string& name) const { return Utf16ToUtf8(g_Profile.DataFolder()) + "\\" + name; }
    std::string UserData(const std::string& name) const
    {
        return Utf16ToUtf8(g_Profile.UserDataFolder()) + "\\" + name;
    }

    ModulesSandbox box;
    CModules* m = nullptr;
    std::unique_ptr<FakeModulesHost> host;
};

// 2 and every value no item offers (255 stopped every start: the engine got no font) read as 0.
TEST_F(CModulesDisplay, TypefaceTwoAndUnknownValuesAreReadAsZero)
{
    const struct {
        BYTE value;
        int normalized;
        const char16_t* file;
    } kRows[] = {{0, 0, u"font\\Fmdf.gft"},
                 {1, 1, u"font\\Fesf.gft"},
                 {2, 0, u"font\\Fmdf.gft"},
                 {3, 0, u"font\\Fmdf.gft"},
                 {255, 0, u"font\\Fmdf.gft"}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(NormalizedTypeface(row.value), row.normalized);
        EXPECT_EQ(std::u16string(TypefaceFontFile(row.value)), row.file);
        Screen(62) = row.value;
        box.fakes->mgdi.ClearCalls();
        EXPECT_EQ(m->InitGraphics(), 1u);
        const GraphicsInitRecord& r = box.fakes->mgdi.openRecord;
        EXPECT_EQ(r.dwValue0, 24u);
        EXPECT_EQ(r.dwWidth, 800u);
        EXPECT_EQ(r.dwHeight, 480u);
        EXPECT_EQ(r.dwValue12, 24u);
        EXPECT_EQ(std::u16string(r.szFontFile), row.file);
        EXPECT_EQ(Utf16ToUtf8(r.szFontPath), Data(Utf16ToUtf8(row.file)));
    }
    box.fakes->mgdi.openResult = 0;
    EXPECT_EQ(m->InitGraphics(), 0u);
}

TEST_F(CModulesDisplay, DisplayRecordCarriesTheEnginesAndTables)
{
    ASSERT_EQ(m->CreateDisplay(), 1u);
    const DisplayInitRecord& r = box.fakes->disp.created;
    EXPECT_EQ(r.dwSize, sizeof(DisplayInitRecord));
    ASSERT_NE(r.pfnCallback, nullptr);
    EXPECT_EQ(r.pfnCallback(nullptr), 0);
    EXPECT_EQ(r.dwWidth, 800u);
    EXPECT_EQ(r.dwHeight, 480u);
    EXPECT_EQ(r.dwValue20, 102u);
    EXPECT_EQ(r.dwValue24, 61u);
    EXPECT_EQ(r.dwFlags, 0x85u);
    EXPECT_EQ(r.wLevelCount, 10);
    EXPECT_EQ(r.pMapData, m->Pair(MID_DAL));
    EXPECT_EQ(r.pRouteManager, m->Pair(MID_RMAN));
    EXPECT_EQ(r.pGraphics, m->Pair(MID_MGDI));
    EXPECT_EQ(r.pTpeg, m->Pair(MID_TPEG));
    EXPECT_EQ(Utf16ToUtf8(box.fakes->disp.createdTheme), Data("ThemeStyle_" +
              std::string(Screen(41) == 0 ? "basic" : Screen(41) == 1 ? "mono" : "special") + ".bin"));

    // Without TPEG: no traffic flag, no TPEG pair, no traffic option.
    ModulesSandbox plain;
    plain.SetTrafficMode(99);
    CModules& n = plain.Make();
    ASSERT_EQ(n.LoadModules(MODULE_STARTUP), 1u);
    ASSERT_EQ(n.CreateDisplay(), 1u);
    EXPECT_EQ(plain.fakes->disp.created.dwFlags, 5u);
    EXPECT_EQ(plain.fakes->disp.created.pTpeg, nullptr);
    EXPECT_TRUE(plain.fakes->LinesOf("Disp.SetDrawOption(0,7,").empty());
}

TEST_F(CModulesDisplay, ScreenSettingsBecomeDisplayOptions)
{
    const struct {
        const char* name;
        DWORD offset;
        BYTE value;
        const char* call;
    } kRows[] = {
        {"font size small", 51, 0, "Disp.SetFontSize(0,0)"},
        {"font size normal", 51, 1, "Disp.SetFontSize(0,1)"},
        {"font size large", 51, 2, "Disp.SetFontSize(0,3)"},
        {"font size other", 51, 7, "Disp.SetFontSize(0,1)"},
        {"north up forces no buildings", 44, 2, "Disp.SetDrawOption(0,8,0)"},
        {"heading up keeps buildings", 44, 0, "Disp.SetDrawOption(0,8,1)"},
        {"car icon", 59, 4, "Disp.SetCarIcon(0,5)"},
        {"U-turn off", 49, 0, "Disp.SetDrawOption(0,4,0)"},
        {"one-way any", 48, 9, "Disp.SetDrawOption(0,3,1)"},
        {"traffic off", 64, 0, "Disp.SetDrawOption(0,7,0)"},
        {"road names", 52, 3, "Disp.SetDrawOption(0,20,3)"},
        {"route colour", 43, 2, "Disp.SetDrawOption(0,24,2)"},
        {"label colour", 67, 1, "Disp.SetDrawOption(0,25,1)"},
        {"view angle", 45, 5, "Disp.SetViewAngle(0,5)"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        ProfileDefaults(g_Profile);
        Screen(46) = 1; // 3D buildings on
        Screen(row.offset) = row.value;
        box.fakes->log.clear();
        ASSERT_EQ(m->CreateDisplay(), 1u);
        const std::string call = row.call;
        const Lines lines = box.fakes->LinesOf(call.substr(0, call.rfind(',') + 1));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], call);
    }
}

TEST_F(CModulesDisplay, DayAndNightChooseThemeAndPalette)
{
    for (DWORD s = 0; s < 4; ++s) {
        g_Profile.SetU32(PS_SCREEN, 8 + 4 * s, 10 + s);
        g_Profile.SetU32(PS_SCREEN, 24 + 4 * s, 20 + s);
    }
    const struct {
        BYTE dayNight;
        BYTE colours;
        const char* palette;
        const char* theme;
        int night;
    } kRows[] = {
        {0, 0, "Disp.SetPalette(10,20)", "ThemeStyle_basic.bin", 0},
        {1, 1, "Disp.SetPalette(11,21)", "ThemeStyle_mono.bin", 0},
        {0, 2, "Disp.SetPalette(12,22)", "ThemeStyle_special.bin", 0},
        {2, 0, "Disp.SetPalette(13,23)", "ThemeStyle_night.bin", 1},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.theme);
        Screen(42) = row.dayNight;
        Screen(41) = row.colours;
        box.fakes->log.clear();
        ASSERT_EQ(m->CreateDisplay(), 1u);
        EXPECT_EQ(box.fakes->LinesOf("Disp.SetPalette"), Lines{row.palette});
        EXPECT_EQ(Utf16ToUtf8(m->m_szThemeFile), row.theme);
        EXPECT_EQ(Utf16ToUtf8(box.fakes->disp.createdTheme), Data(row.theme));
        const std::string flags = "Host.SetNightFlags(" + std::to_string(row.night) + "," +
                                  std::to_string(row.night) + ")";
        EXPECT_EQ(box.fakes->LinesOf("Host.SetNightFlags"), Lines{flags});
        EXPECT_EQ(box.fakes->LinesOf("Host.Broadcast"), Lines{row.night ? "Host.Broadcast(1003,0)" : "Host.Broadcast(1004,0)"});
        // The theme is chosen but not applied while the display is being created.
        EXPECT_TRUE(box.fakes->LinesOf("Disp.LoadThemeStyle").empty());
    }
}

TEST_F(CModulesDisplay, ThemeSwitchBroadcastsAndAppliesOnlyWhenAsked)
{
    Screen(41) = 1;
    char16_t path[kGraphicsPathUnits] = {};
    m->SetThemeStyle(1, 1, 0, nullptr);
    EXPECT_EQ(box.fakes->log, Lines{"Host.Broadcast(1003,0)"});
    EXPECT_EQ(std::u16string(m->m_szThemeFile), u"ThemeStyle_night.bin");

    box.fakes->log.clear();
    m->SetThemeStyle(0, 1, 1, path);
    EXPECT_EQ(box.fakes->log, (Lines{"Host.Broadcast(1004,0)", "Host.RedrawJunctionView()", "Disp.SetNightMode(0,0)",
                                     "Disp.LoadThemeStyle(" + Data("ThemeStyle_mono.bin") + ")"}));
    EXPECT_EQ(Utf16ToUtf8(path), Data("ThemeStyle_mono.bin"));

    // A day colour outside 0..2 takes the default, the basic theme.
    Screen(41) = 5;
    box.fakes->log.clear();
    m->SetThemeStyle(0, 1, 1, path);
    EXPECT_EQ(box.fakes->LinesOf("Disp.LoadThemeStyle"), Lines{"Disp.LoadThemeStyle(" + Data("ThemeStyle_basic.bin") + ")"});
    EXPECT_EQ(std::u16string(m->m_szThemeFile), u"ThemeStyle_basic.bin");

    // Day style 0 takes the normal theme and names none.
    m->SetThemeStyle(0, 0, 0, path);
    EXPECT_EQ(Utf16ToUtf8(path), Data("ThemeStyle_normal.bin"));
    EXPECT_EQ(m->m_szThemeFile[0], 0);
}

TEST_F(CModulesDisplay, GuideVoiceFolderByVoiceType)
{
    const struct {
        BYTE type;
        BYTE folderFlag;
        const char* folder; // null: no call
    } kRows[] = {
        {0, 0, ""},
        {1, 0, "user:MyVoice\\민지\\"},
        {1, 1, "data:wav\\민지\\"},
        {1, 2, "data:wav\\"},
        {1, 3, ""},
        {2, 0, "data:wav\\"},
        {3, 0, "data:wav\\민지\\"},
        {4, 0, "user:MyVoice\\민지\\"},
        {5, 0, nullptr},
        {9, 0, nullptr},
    };
    for (int mode = 0; mode < 2; ++mode) {
        g_Profile.SetU32(PS_GUIDE, GUIDE_MODE, static_cast<std::uint32_t>(mode));
        BYTE* block = g_Profile.VoiceBlock(mode);
        const char16_t name[] = u"민지";
        std::memcpy(block + VOICE_NAME, name, sizeof name);
        for (const auto& row : kRows) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " type " << int(row.type) << " flag "
                                            << int(row.folderFlag));
            block[VOICE_TYPE] = row.type;
            block[76] = row.folderFlag;
            box.fakes->log.clear();
            const DWORD result = m->ChangeGuideWav();
            if (!row.folder) {
                EXPECT_TRUE(box.fakes->log.empty());
                EXPECT_EQ(result, 1u);
                continue;
            }
            std::string folder = row.folder;
            if (folder.rfind("user:", 0) == 0)
                folder = UserData(folder.substr(5));
            else if (folder.rfind("data:", 0) == 0)
                folder = Data(folder.substr(5));
            EXPECT_EQ(box.fakes->log, Lines{"Voice.SetPromptFolder(" + folder + ")"});
            EXPECT_EQ(result, 10u);
        }
    }
}

TEST_F(CModulesDisplay, CacheLimitsAreThreeMebibytesEach)
{
    m->SetDalCacheLimit();
    EXPECT_EQ(box.fakes->log, Lines{"Dal.SetCacheLimit(3145728,3145728)"});
}

}  // namespace
