// The module initialisation sequence: opens the loaded engines in a fixed order, each with its data
// files and the engines it needs. A failing step leaves its text in m_szError and the sequence
// returns 0; engines opened before it stay open until shutdown. Each step that succeeds logs its
// time line and "UseMem[...]kb".
//
//   step  bit     engine           failure text (start-up stops unless marked "goes on")
//   1     0x1     map data         "DAL 지도를 여는데 실패하였습니다.[%d]"
//   2     0x200   route store      "RMan Init에 실패하였습니다.!\n"
//   3     0x2000  TPEG (not 99)    "TPEG를 초기화하는데 실패하였습니다.\n",
//                                  "TPEG 교통정보링크 데이터를 open하는데 실패하였습니다.\n"
//   4     0x4000  graphics         "mGdi 초기화에 실패하였습니다.!\n"
//   5     0x2     display          "CreateDisplay 지도를 여는데 실패하였습니다.!\n"
//   6     0x8     route planner    "RP Init에 실패하였습니다.!\n"
//   7     0x20    highway data     "HwDal Init에 실패 하였습니다.!\n"
//   8     0x40    search           "검색 Init에 실패하였습니다."; goes on: "키워드 검색 Init에 실패하였습니다.",
//                                  "MyPoint Init에 실패하였습니다."
//   9     0x10    guidance         (result not looked at)
//   10    0x80    voice            (text-to-speech failures are logged only)
//   11    0x100   map matcher      "MM Init에 실패하였습니다.!\n"
//   12    0x8000  traffic info     "mTraffic Init에 실패하였습니다.! (TPEG)\n",
//                                  "mTraffic Init에 실패하였습니다.!\n", "mTraffic : trafficInfo.gtt 파일 에러\n"
// Progress points: after steps 3, 5, 6, 7, 8, inside 9, after 9 and after 11; all but the one inside
// step 9 are passed also when the step before was skipped.
#include <cstring>

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "modules/ModuleMeter.h"
#include "modules/TpegEventSink.h"
#include "platform/CPowerTTSCE.h"
#include "platform/Text.h"

namespace {

// "%s\\<name>" with the Data folder.
struct DataPath {
    explicit DataPath(const char16_t* name) { u16snprintf(text, kProfilePathUnits, u"%s\\%s", g_Profile.DataFolder(), name); }
    char16_t text[kProfilePathUnits];
};

// The text of a non-zero LoadEngine result.
const char16_t* TtsResultText(int result)
{
    switch (result) {
    case TTS_ALREADY_LOADED: return u"2.합성기가 이미 로딩되었습니다.";
    case TTS_LOAD_FAILED: return u"3.합성기 로딩을 실패했습니다.";
    case TTS_THREAD_FAILED: return u"4.합성기 Thread 생성에 실패했습니다.";
    case TTS_WAVEOUT_FAILED: return u"5.WaveOut Device Open에 실패했습니다.";
    case TTS_NO_MEMORY: return u"6.메모리가 모자라 로딩에 실패했습니다.";
    default: return u"10.기타 에러로 로딩에 실패했습니다.";
    }
}

BYTE GuideVoiceType()
{
    const DWORD mode = g_Profile.GetU32(PS_GUIDE, GUIDE_MODE);
    return g_Profile.VoiceBlock(static_cast<int>(mode))[VOICE_TYPE];
}

}  // namespace

int CModules::Progress(DWORD progress)
{
    if (progress && m_pHost)
        m_nProgressStep = m_pHost->ShowInitProgress(m_nProgressStep);
    return m_nProgressStep;
}

DWORD CModules::InitModules(DWORD mask, DWORD progress)
{
    m_nProgressStep = 4;

    // 1. Map data.
    if ((mask & MODULE_DAL) && MapData()) {
        ModuleMeter meter;
        const DataPath gma(u"Korea.gma");
        const int result = MapData()->Open(gma.text, 0);
        if (result != 1) {
            u16snprintf(m_szError, kModuleErrorUnits, u"DAL 지도를 여는데 실패하였습니다.[%d]", result);
            return 0;
        }
        m_dwMapDataVersion = MapData()->GetDataVersion();
        m_bMapOpen = 1;
        meter.LogTime(u" Dal Init Time %d\n");
        meter.LogMemory();
    }

    // 2. Route store, with the map data.
    if ((mask & MODULE_RMAN) && RouteManager()) {
        ModuleMeter meter;
        const DataPath grl(u"Korea.grl");
        RouteManagerOpenRecord record{};
        record.pMapData = m_pPair[MID_DAL];
        record.pszPath = grl.text;
        if (!RouteManager()->Open(&record, 0)) {
            SetError(u"RMan Init에 실패하였습니다.!\n");
            return 0;
        }
        meter.LogTime(u" RMan Init Time %d\n");
        meter.LogMemory();
    }

    // 3. TPEG, unless the traffic mode is 99.
    if ((mask & MODULE_TPEG) && Tpeg() && TrafficModeUsesTpeg(m_nTpegMode)) {
        if (!InitTpeg())
            return 0;
    }
    Progress(progress);

    // 4. Graphics.
    if ((mask & MODULE_MGDI) && Graphics()) {
        ModuleMeter meter;
        if (!InitGraphics()) {
            SetError(u"mGdi 초기화에 실패하였습니다.!\n");
            return 0;
        }
        meter.LogTime(u" MGDI Init Time %d\n");
        meter.LogMemory();
    }

    // 5. Display.
    if ((mask & MODULE_DISP) && Display()) {
        ModuleMeter meter;
        if (!CreateDisplay()) {
            SetError(u"CreateDisplay 지도를 여는데 실패하였습니다.!\n");
            return 0;
        }
        meter.LogTime(u" Disp Init Time %d\n");
        meter.LogMemory();
    }
    Progress(progress);

    // 6. Route planner, with the map data.
    if ((mask & MODULE_RP) && RoutePlanner()) {
        ModuleMeter meter;
        const DataPath gnw(u"Korea.gnw");
        if (!RoutePlanner()->Open(gnw.text, m_pPair[MID_DAL], 0, 0, 0)) {
            SetError(u"RP Init에 실패하였습니다.!\n");
            return 0;
        }
        m_dwRoadDataVersion = RoutePlanner()->GetDataVersion();
        meter.LogTime(u" Rp Init Time %d\n");
        meter.LogMemory();
    }
    Progress(progress);

    // 7. Highway data.
    if ((mask & MODULE_HWDAL) && HighwayData()) {
        ModuleMeter meter;
        const DataPath ghw(u"Korea.ghw");
        const DataPath ghd(u"Korea.ghd");
        if (!HighwayData()->Open(ghw.text, ghd.text)) {
            SetError(u"HwDal Init에 실패 하였습니다.!\n");
            return 0;
        }
        meter.LogTime(u" HwDal Init Time %d\n");
        meter.LogMemory();
    }
    Progress(progress);

    // 8. Search databases.
    if ((mask & MODULE_MS) && Search()) {
        if (!InitSearch())
            return 0;
    }
    Progress(progress);

    // 9. Guidance.
    if ((mask & MODULE_RG) && RouteGuide()) {
        if (!InitGuidance(progress))
            return 0;
    }
    Progress(progress);

    // 10. Voice.
    if ((mask & MODULE_VOICE) && Voice())
        InitVoice();

    // 11. Map matcher.
    if ((mask & MODULE_MM) && MapMatcher()) {
        ModuleMeter meter;
        const DWORD gpsType = g_RegConfig.GPS_DATA_TYPE & 0xFF;
        if (!MapMatcher()->Open(m_pPair[MID_DAL], m_pPair[MID_RMAN], gpsType, 0)) {
            SetError(u"MM Init에 실패하였습니다.!\n");
            return 0;
        }
        MapMatcher()->SetOption(18, 0);
        meter.LogTime(u" MM Init Time %d\n");
        meter.LogMemory();
    }
    Progress(progress);

    // 12. Traffic information.
    if ((mask & MODULE_TRAFFIC) && TrafficInfo()) {
        if (!InitTrafficInfo())
            return 0;
    }
    return 1;
}

DWORD CModules::InitTpeg()
{
    ModuleMeter meter;
    delete m_pTpegSink;
    m_pTpegSink = new TpegEventSink(m_pHost);
    const DataPath folder(u"tpeg");
    const DataPath ggi(u"Korea.ggi");
    // The application's own text member is never filled, so the engine receives an empty text.
    char appText[30] = {};
    const DWORD result = Tpeg()->Open(0, 0, 0, m_pTpegSink, folder.text, ggi.text, appText, 1);
    m_bTpegOpen = static_cast<BYTE>(result & 0xFF);
    if (!result) {
        SetError(u"TPEG를 초기화하는데 실패하였습니다.\n");
        return 0;
    }
    Tpeg()->SetMode(m_nTpegMode);
    m_byBSType = Tpeg()->GetBroadcastType();
    // The guidance engine is loaded but not yet opened here.
    if (RouteGuide())
        RouteGuide()->SetGuideOption(32, m_nTpegMode == 1 ? 1 : 2);
    m_nRtmState = Tpeg()->GetServiceState(15);
    m_nNwsState = Tpeg()->GetServiceState(24);
    m_nOilState = Tpeg()->GetServiceState(21);
    DebugLog(u"{ModuleInit}TPEG BSType: %d, TPEGMode: %d, RTM(%d),NWS(%d),OIL(%d)\n", m_byBSType, m_nTpegMode,
             m_nRtmState, m_nNwsState, m_nOilState);
    const DataPath gtt(u"Trafficinfo.gtt");
    if (!Tpeg()->OpenTrafficLinkData(gtt.text)) {
        SetError(u"TPEG 교통정보링크 데이터를 open하는데 실패하였습니다.\n");
        return 0;
    }
    meter.LogTime(u" TPEG Init Time %d\n");
    meter.LogMemory();
    return 1;
}

DWORD CModules::InitSearch()
{
    ModuleMeter meter;
    ISearch* s = Search();
    const DataPath gpi(u"Korea.gpi");
    m_hPoiDb = s->OpenPoiDb(gpi.text);
    if (!m_hPoiDb) {
        SetError(u"검색 Init에 실패하였습니다.");
        return 0;
    }
    const DataPath gkw(u"Korea.gkw");
    if (!s->PoiOpenKeywordIndex(m_hPoiDb, gkw.text))
        SetError(u"키워드 검색 Init에 실패하였습니다.");
    if (!m_hAddressDb) {
        const DataPath gad(u"Korea.gad");
        m_hAddressDb = s->OpenAddressDb(gad.text);
    }
    char16_t myPoint[kProfilePathUnits];
    u16snprintf(myPoint, kProfilePathUnits, u"%s\\MyPoint", g_Profile.UserDataFolder());
    m_hUserData = s->OpenUserPointDb(myPoint);
    if (!m_hUserData)
        SetError(u"MyPoint Init에 실패하였습니다.");
    m_dwPoiDataVersion = s->PoiGetDataVersion(m_hPoiDb);
    OpenAroundSearchData();
    meter.LogTime(u" Ms Init Time %d\n");
    meter.LogMemory();
    return 1;
}

void CModules::OpenAroundSearchData()
{
    if (m_hAroundDb || !Search())
        return;
    const DataPath gth(u"Korea.gth");
    m_hAroundDb = Search()->OpenAroundDb(gth.text);
}

int CModules::InitGuidance(DWORD progress)
{
    ModuleMeter meter;
    IRouteGuide* rg = RouteGuide();
    const DataPath ggi(u"Korea.ggi");
    const DataPath gsb(u"Korea.gsb");
    const DataPath gtg(u"Korea.gtg");
    const DataPath gea(u"Korea.gea");
    rg->SetGuideOption(55, TrafficModeUsesTpeg(m_nTpegMode) ? 1 : 0);
    const DWORD gpsType = g_RegConfig.GPS_DATA_TYPE & 0xFF;
    // Guidance data the engine refuses (missing or damaged) would leave every route search failing
    // later as if the car were off the road: the start-up stops here and says why.
    if (!rg->Open(ggi.text, gsb.text, gtg.text, gea.text, 0, 2, gpsType, m_pPair[MID_DAL], m_pPair[MID_MS],
                  m_hUserData, m_pPair[MID_HWDAL], m_pPair[MID_RMAN],
                  TrafficModeUsesTpeg(m_nTpegMode) ? m_pPair[MID_TPEG] : nullptr, 0)) {
        SetError(u"RG Init에 실패하였습니다.! 지도 데이터가 손상되었습니다.\n");
        return 0;
    }
    if (m_nTpegMode != 1)
        rg->EnableTraffic();
    Progress(progress);
    rg->GetDataVersion(m_byGuideDataVersion);
    if (m_pHost)
        m_pHost->ApplyGuideOptions();
    meter.LogTime(u" RG Init Time %d\n");
    meter.LogMemory();
    return 1;
}

void CModules::InitVoice()
{
    ModuleMeter meter;
    const DataPath wav(u"Wav\\");
    Voice()->Open(wav.text, 0, 0);
    InitTts(wav.text);
    if (m_pHost)
        m_pHost->SetSoftVolume();
    if (GuideVoiceType() >= 3 && ChangeGuideWav() == 0) {
        const DWORD mode = g_Profile.GetU32(PS_GUIDE, GUIDE_MODE);
        g_Profile.VoiceBlock(static_cast<int>(mode))[VOICE_TYPE] = 2;
    }
    Voice()->SetChannelLevel(3);
    meter.LogTime(u" VKDVOICE Init Time %d\n");
    meter.LogMemory();
}

void CModules::InitTts(const char16_t* promptFolder)
{
    HWND window = m_pHost ? m_pHost->MainWindow() : nullptr;
    m_pTts = m_pfnTts ? m_pfnTts(window, WM_TTS_DONE) : new CPowerTTSCE(window, WM_TTS_DONE);
    if (!m_pTts) {
        UtilDebugLog(u"PowerTTSCE Creation Error!");
        return;
    }
    // The engine's folder is the prompt folder with its last part "Wav\" replaced by "TTS".
    char16_t folder[kProfilePathUnits];
    u16cpy(folder, kProfilePathUnits, promptFolder);
    const std::size_t length = u16len(folder);
    if (length >= 4)
        folder[length - 4] = 0;
    u16cat(folder, kProfilePathUnits, u"TTS");
    char ansi[256] = {};
    Utf16ToUtf8(ansi, sizeof ansi, folder);
    const int result = m_pTts->LoadEngine(ansi, kPowerTtsVoice, 22000, 0);
    if (result != 0) {
        UtilDebugLog(TtsResultText(result));
        delete m_pTts;
        m_pTts = nullptr;
    }
    UtilDebugLog(u"\n [TTS] TTSENGINE RESULT = %d ", result);
    if (result == 0) {
        m_pTts->SetVolume(100);
        Voice()->SetTtsEngine(m_pTts);
    }
}

DWORD CModules::InitTrafficInfo()
{
    ModuleMeter meter;
    const SHORT version = static_cast<SHORT>(m_pHost ? m_pHost->AppVersionValue() : 0);
    DWORD opened = 0;
    if (TrafficModeUsesTpeg(m_nTpegMode)) {
        if (!Tpeg()) {
            SetError(u"mTraffic Init에 실패하였습니다.! (TPEG)\n");
            return 0;
        }
        opened = TrafficInfo()->Open(Tpeg(), g_Profile.DataFolder(), version);
    } else {
        opened = TrafficInfo()->Open(nullptr, g_Profile.DataFolder(), version);
    }
    if (!opened) {
        SetError(u"mTraffic Init에 실패하였습니다.!\n");
        return 0;
    }
    if (!TrafficModeUsesTpeg(m_nTpegMode)) {
        const DataPath gtt(u"Trafficinfo.gtt");
        if (!TrafficInfo()->OpenLinkTable(gtt.text)) {
            DebugLog(u"mTraffic : trafficInfo.gtt 파일 에러\n");
            SetError(u"mTraffic : trafficInfo.gtt 파일 에러\n");
            return 0;
        }
    }
    meter.LogTime(u" MTRAFFIC Init Time %d\n");
    meter.LogMemory();
    return 1;
}
