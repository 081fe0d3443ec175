// Display set-up, colour themes, the guidance voice folder and the map-data cache limits.
#include <cstring>

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "platform/Text.h"

namespace {

// One byte per map level 1..10, and the scale of each level.
constexpr BYTE kLevelBytes[10] = {2, 3, 4, 5, 6, 6, 7, 7, 7, 7};
constexpr DWORD kLevelScales[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};

// Screen section bytes read here.
constexpr DWORD SCREEN_PALETTE_A = 8;   // u32 per style: basic, mono, special, night (8..20)
constexpr DWORD SCREEN_PALETTE_B = 24;  // u32 per style (24..36)
constexpr DWORD SCREEN_DAY_NIGHT = 42;
constexpr DWORD SCREEN_ROUTE_COLOUR = 43;
constexpr DWORD SCREEN_VIEW = 44;
constexpr DWORD SCREEN_VIEW_ANGLE = 45;
constexpr DWORD SCREEN_BUILDINGS = 46;
constexpr DWORD SCREEN_ONE_WAY = 48;
constexpr DWORD SCREEN_UTURN = 49;
constexpr DWORD SCREEN_FONT_SIZE = 51;
constexpr DWORD SCREEN_ROAD_NAMES = 52;
constexpr DWORD SCREEN_CAR_ICON = 59;
constexpr DWORD SCREEN_TYPEFACE = 62;
constexpr DWORD SCREEN_LABEL_COLOUR = 67;
// Byte 5 of the guidance-item block: "차선화면안내".
constexpr DWORD ITEM_LANE_SCREEN = 5;

int DisplayCallback(void*)
{
    return 0;
}

BYTE Screen(DWORD offset)
{
    return g_Profile.Byte(PS_SCREEN, offset);
}

int GuideMode()
{
    return g_Profile.GuideMode();
}

// The day colour style 0..2; any other stored value takes the default, 0.
BYTE DayStyle()
{
    const BYTE style = Screen(SCREEN_MAP_COLOURS);
    return style <= 2 ? style : 0;
}

const char16_t* DayThemeFile(BYTE style)
{
    switch (style) {
    case 0: return u"ThemeStyle_basic.bin";
    case 1: return u"ThemeStyle_mono.bin";
    case 2: return u"ThemeStyle_special.bin";
    default: return nullptr;
    }
}

}  // namespace

DWORD CModules::InitGraphics()
{
    GraphicsInitRecord record{};
    record.dwValue0 = 24;
    record.dwWidth = 800;
    record.dwHeight = 480;
    record.dwValue12 = 24;
    record.hWnd = m_pHost ? m_pHost->MainWindow() : nullptr;
    record.pFontPath = record.szFontPath;
    u16cpy(record.szFontFile, kGraphicsPathUnits, TypefaceFontFile(Screen(SCREEN_TYPEFACE)));
    u16snprintf(record.szFontPath, kGraphicsPathUnits, u"%s\\%s", g_Profile.DataFolder(), record.szFontFile);
    return Graphics()->Open(&record) ? 1 : 0;
}

DWORD CModules::CreateDisplay()
{
    const int night = Screen(SCREEN_DAY_NIGHT) == 2 ? 1 : 0;
    if (m_pHost)
        m_pHost->SetNightFlags(night, night);
    char16_t themePath[kGraphicsPathUnits] = {};
    SetThemeStyle(night, 1, 0, themePath);

    const bool traffic = TrafficModeUsesTpeg(m_nTpegMode);
    DisplayInitRecord record{};
    record.dwSize = sizeof record;
    record.pfnCallback = DisplayCallback;
    record.dwWidth = 800;
    record.dwHeight = 480;
    record.dwValue20 = 102;
    record.dwValue24 = 61;
    record.dwFlags = traffic ? 5 | 0x80 : 5;
    record.hWnd = m_pHost ? m_pHost->MainWindow() : nullptr;
    record.wLevelCount = 10;
    record.pLevelBytes = kLevelBytes;
    record.pLevelScales = kLevelScales;
    record.pThemePath = themePath;
    record.pMapData = m_pPair[MID_DAL];
    record.pRouteManager = m_pPair[MID_RMAN];
    record.pGraphics = m_pPair[MID_MGDI];
    record.pTpeg = traffic ? m_pPair[MID_TPEG] : nullptr;
    IMapDisplay* d = Display();
    if (!d->CreateDisplay(&record))
        return 0;

    d->SetDrawOption(0, 4, Screen(SCREEN_UTURN) != 0);
    d->SetDrawOption(0, 3, Screen(SCREEN_ONE_WAY) != 0);
    if (traffic)
        d->SetDrawOption(0, 7, Screen(SCREEN_TRAFFIC_ON_MAP) != 0);
    const SHORT level = static_cast<SHORT>(g_Profile.GetU32(PS_MAP, MAP_LEVEL));
    d->InitView(0, 0, 800, 480, g_Profile.GetI32(PS_MAP, MAP_LON), g_Profile.GetI32(PS_MAP, MAP_LAT), level);
    d->SetViewAngle(0, Screen(SCREEN_VIEW_ANGLE));
    const BYTE fontSize = Screen(SCREEN_FONT_SIZE);
    d->SetFontSize(0, fontSize == 0 ? 0 : fontSize == 2 ? 3 : 1);
    d->SetDrawOption(0, 8, Screen(SCREEN_VIEW) == 2 ? 0 : Screen(SCREEN_BUILDINGS));
    d->SetCarIcon(0, static_cast<WORD>(Screen(SCREEN_CAR_ICON) + 1));
    if (m_pHost)
        m_pHost->SetMapLevel(level);
    if (night) {
        d->SetPalette(g_Profile.GetU32(PS_SCREEN, SCREEN_PALETTE_A + 12), g_Profile.GetU32(PS_SCREEN, SCREEN_PALETTE_B + 12));
    } else {
        const DWORD style = DayStyle();
        d->SetPalette(g_Profile.GetU32(PS_SCREEN, SCREEN_PALETTE_A + 4 * style),
                      g_Profile.GetU32(PS_SCREEN, SCREEN_PALETTE_B + 4 * style));
    }
    d->SetDrawOption(0, 20, Screen(SCREEN_ROAD_NAMES));
    d->SetDrawOption(0, 21, g_Profile.ItemBlock(GuideMode())[ITEM_LANE_SCREEN]);
    d->SetDrawOption(0, 24, Screen(SCREEN_ROUTE_COLOUR));
    d->SetDrawOption(0, 25, Screen(SCREEN_LABEL_COLOUR));
    return 1;
}

void CModules::SetThemeStyle(DWORD night, DWORD dayStyle, DWORD apply, char16_t* path)
{
    m_szThemeFile[0] = 0;
    char16_t themePath[kGraphicsPathUnits] = {};
    if (night) {
        if (m_pHost)
            m_pHost->Broadcast(BM_NOTIFY_NIGHT_MODE, 0);
        u16snprintf(themePath, kGraphicsPathUnits, u"%s\\%s", g_Profile.DataFolder(), u"ThemeStyle_night.bin");
        u16cpy(m_szThemeFile, kThemeFileUnits, u"ThemeStyle_night.bin");
    } else {
        if (m_pHost)
            m_pHost->Broadcast(BM_NOTIFY_DAY_MODE, 0);
        if (dayStyle == 1) {
            if (const char16_t* file = DayThemeFile(DayStyle())) {
                u16snprintf(themePath, kGraphicsPathUnits, u"%s\\%s", g_Profile.DataFolder(), file);
                u16cpy(m_szThemeFile, kThemeFileUnits, file);
            }
            if (m_pHost)
                m_pHost->RedrawJunctionView();
        } else {
            u16snprintf(themePath, kGraphicsPathUnits, u"%s\\ThemeStyle_normal.bin", g_Profile.DataFolder());
        }
    }
    if (apply && Display()) {
        Display()->SetNightMode(0, night == 1 ? 1 : 0);
        Display()->LoadThemeStyle(themePath);
    }
    if (path)
        u16cpy(path, kGraphicsPathUnits, themePath);
}

DWORD CModules::ChangeGuideWav()
{
    const BYTE* block = g_Profile.VoiceBlock(GuideMode());
    const BYTE type = block[VOICE_TYPE];
    const BYTE folderFlag = block[76];
    char16_t name[kVoiceNameUnits + 1] = {};
    std::memcpy(name, block + VOICE_NAME, kVoiceNameUnits * sizeof(char16_t));

    char16_t folder[kProfilePathUnits] = {};
    const char16_t* data = g_Profile.DataFolder();
    const char16_t* user = g_Profile.UserDataFolder();
    bool call = true;
    switch (type) {
    case 0: break;
    case 1:
        if (folderFlag == 0)
            u16snprintf(folder, kProfilePathUnits, u"%s\\MyVoice\\%s\\", user, name);
        else if (folderFlag == 1)
            u16snprintf(folder, kProfilePathUnits, u"%s\\wav\\%s\\", data, name);
        else if (folderFlag == 2)
            u16snprintf(folder, kProfilePathUnits, u"%s\\wav\\", data);
        break;
    case 2: u16snprintf(folder, kProfilePathUnits, u"%s\\wav\\", data); break;
    case 3: u16snprintf(folder, kProfilePathUnits, u"%s\\wav\\%s\\", data, name); break;
    case 4: u16snprintf(folder, kProfilePathUnits, u"%s\\MyVoice\\%s\\", user, name); break;
    default: call = false; break;
    }
    DWORD result = 1;
    if (call) {
        result = Voice() ? Voice()->SetPromptFolder(folder) : 0;
        if (type == 3)
            UtilDebugLog(u"Wav Folder Extra Voice : '%s'Complated \n", folder);
    }
    UtilDebugLog(u"_After ChangeGuideWavNumber %d\n", type);
    UtilDebugLog(u"_After ChangeGuideWav :%s\n", folder);
    return result;
}

void CModules::SetDalCacheLimit()
{
    if (MapData())
        MapData()->SetCacheLimit(0x300000, 0x300000);
}
