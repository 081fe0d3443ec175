#include "menus/settings/CMenuOptionGuide.h"

#include "menus/settings/OptionRanges.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char16_t* kOptionGuideScene = u"MENU_OPTION_GUIDE";
constexpr DWORD kOptionGuideSaveCode = PROFILE_SAVE_GUIDE;
constexpr DWORD kNone = 0xFFFF;

enum Block : BYTE { A, B, C, D, E, TAIL };


// label, widget, block, offset in the block, GOPT sub-code (kNone: no command), choices.
struct OptionGuideItemRow {
    const char16_t* label;
    BYTE widget;
    Block block;
    BYTE offset;
    DWORD subCode;
    std::initializer_list<OptionChoice> choices;
};

const std::initializer_list<OptionChoice> kOnOff = {{0, u"안함"}, {1, u"함"}};
const std::initializer_list<OptionChoice> kVolumes = {{1, u"1"}, {2, u"2"}, {3, u"3"}, {4, u"4"}, {5, u"5"}};

const OptionGuideItemRow kOptionGuideItems[] = {
    {u"안내모드", 9, TAIL, 0, 54, {{0, u"간략"}, {1, u"일반"}}},
    {u"안내음량", 5, A, 65, 2, kVolumes},
    {u"경고음량", 5, A, 66, 2, kVolumes},
    {u"효과음량", 5, A, 67, 2, kVolumes},
    {u"경로교통상황안내", 9, A, 68, 55, {{0, u"OFF"}, {3, u"3분"}, {5, u"5분"}, {10, u"10분"}}},
    {u"통행요금", 9, A, 69, 20,
     {{6, u"경차"}, {1, u"소형"}, {2, u"중형"}, {3, u"대형"}, {4, u"대형화물"}, {5, u"특수화물"}}},
    {u"정각알림", 0, A, 70, kNone, {{0, u"OFF"}, {1, u"일반"}, {2, u"브렐보"}}},
    {u"안내거리표시", 9, A, 71, 61, {{0, u"현위치기준"}, {1, u"직진안내기준"}}},
    {u"LED 안내", 0, E, 0, 0, {{0, u"OFF"}, {1, u"300m"}, {2, u"안내시작시"}}},
    {u"교통정보팝업", 9, A, 72, 1, {{0, u"수동"}, {1, u"자동"}}},
    {u"TBT모드", 9, A, 73, 48, {{0, u"OFF"}, {1, u"ON"}}},
    {u"관광모드", 9, A, 74, 49, {{0, u"OFF"}, {1, u"ON"}}},
    {u"주행중 광고", 0, A, 75, kNone, {{0, u"OFF"}, {1, u"ON"}}},
    {u"근거리", 3, B, 0, 47, {{0, u"OFF"}, {1, u"100m"}, {2, u"200m"}}},
    {u"중거리", 3, B, 1, 46, {{0, u"OFF"}, {3, u"300m"}, {4, u"400m"}}},
    {u"원거리(일반)", 3, B, 2, 45, {{0, u"OFF"}, {5, u"500m"}, {6, u"600m"}, {7, u"700m"}, {8, u"800m"}}},
    {u"원거리(고속)", 3, B, 3, 68, {{0, u"OFF"}, {7, u"700m"}, {8, u"800m"}, {9, u"900m"}, {10, u"1Km"}}},
    {u"과속판단기준", 9, B, 4, 31, {{255, u"OFF"}, {0, u"0km/h"}, {5, u"5km/h"}, {10, u"10km/h"}}},
    {u"이동식카메라", 9, B, 5, 10, {{0, u"OFF"}, {1, u"주간"}, {2, u"주야간"}}},
    {u"제한속도알림 고속도로", 5, B, 6, 50,
     {{0, u"OFF"}, {90, u"90"}, {100, u"100"}, {110, u"110"}, {120, u"120"}, {130, u"130"}}},
    {u"제한속도알림 도시고속국도", 5, B, 7, 51,
     {{0, u"OFF"}, {70, u"70"}, {80, u"80"}, {90, u"90"}, {100, u"100"}, {110, u"110"}}},
    {u"제한속도알림 국도", 5, B, 8, 70, {{0, u"OFF"}, {60, u"60"}, {70, u"70"}, {80, u"80"}, {90, u"90"}, {100, u"100"}}},
    {u"제한속도알림 지방도", 5, B, 9, 71, {{0, u"OFF"}, {40, u"40"}, {50, u"50"}, {60, u"60"}, {70, u"70"}, {80, u"80"}}},
    // Camera alerts.
    {u"고정식과속", 4, B, 10, 22, kOnOff}, {u"과적", 4, B, 11, 36, kOnOff}, {u"신호위반", 4, B, 12, 35, kOnOff},
    {u"버스전용차로", 4, B, 13, 37, kOnOff}, {u"교통량측정", 4, B, 14, 38, kOnOff}, {u"끼어들기", 4, B, 15, 42, kOnOff},
    {u"주정차단속", 4, B, 16, 44, kOnOff}, {u"갓길", 4, B, 17, 62, kOnOff}, {u"적재불량", 4, B, 18, 63, kOnOff},
    {u"램프미터링", 4, B, 19, 73, kOnOff}, {u"버스전용과속", 4, B, 20, 74, kOnOff}, {u"꼬리물기", 4, B, 21, 76, kOnOff},
    // Guidance items.
    {u"교차로상세", 4, C, 0, kNone, kOnOff}, {u"등록지안내", 4, C, 1, 8, kOnOff}, {u"회전유의구간", 4, C, 2, 33, kOnOff},
    {u"급커브안내", 4, C, 3, 6, kOnOff}, {u"터널안내", 4, C, 4, 25, kOnOff}, {u"차선화면안내", 4, C, 5, 3, kOnOff},
    {u"차선음성안내", 4, C, 6, 34, kOnOff}, {u"휴게소상세", 4, C, 7, 53, kOnOff}, {u"상시실사안내", 4, C, 8, 58, kOnOff},
    {u"상시고속모드", 4, C, 9, 59, kOnOff}, {u"잔여시간안내", 4, C, 10, 60, kOnOff}, {u"직진차선안내", 4, C, 11, 65, kOnOff},
    {u"행정계안내", 4, C, 12, 5, kOnOff}, {u"버스전용차선시간", 4, C, 13, 75, kOnOff}, {u"브렐보진입", 0, C, 14, 72, kOnOff},
    // Safety alerts.
    {u"사고다발", 4, D, 0, 11, kOnOff}, {u"철길건널목", 4, D, 1, 17, kOnOff}, {u"낙석주의", 4, D, 2, 13, kOnOff},
    {u"안개주의", 4, D, 3, 14, kOnOff}, {u"내리막주의", 4, D, 4, 19, kOnOff}, {u"좁아지는도로", 4, D, 5, 16, kOnOff},
    {u"어린이보호(주)", 4, D, 6, 12, kOnOff}, {u"어린이보호(야)", 4, D, 7, 12, kOnOff},
    {u"과속방지턱(주요도로)", 4, D, 8, 18, kOnOff}, {u"과속방지턱(기타도로이하)", 4, D, 9, 43, kOnOff},
    {u"야생동물보호", 4, D, 10, 40, kOnOff}, {u"고속도로안전", 4, D, 11, 41, kOnOff}, {u"하이패스", 4, D, 12, 52, kOnOff},
    {u"고속도로공사", 4, D, 13, 57, kOnOff}, {u"역주행주의", 4, D, 14, 66, kOnOff},
    // LED alerts: no widget, no command.
    {u"고정식과속", 0, E, 1, kNone, kOnOff}, {u"과적", 0, E, 2, kNone, kOnOff}, {u"신호위반", 0, E, 3, kNone, kOnOff},
    {u"버스전용차로", 0, E, 4, kNone, kOnOff}, {u"끼어들기", 0, E, 5, kNone, kOnOff}, {u"주정차단속", 0, E, 6, kNone, kOnOff},
    {u"갓길", 0, E, 7, kNone, kOnOff}, {u"적재불량", 0, E, 8, kNone, kOnOff}, {u"램프미터링", 0, E, 9, kNone, kOnOff},
    {u"버스전용과속", 0, E, 10, kNone, kOnOff}, {u"이동식 카메라)", 0, E, 11, kNone, kOnOff},
    {u"사고다발)", 0, E, 12, kNone, kOnOff}, {u"철도건널목", 0, E, 13, kNone, kOnOff}, {u"낙석주의", 0, E, 14, kNone, kOnOff},
    {u"안개주의", 0, E, 15, kNone, kOnOff}, {u"내리막주의", 0, E, 16, kNone, kOnOff},
    {u"좁아지는도로", 0, E, 17, kNone, kOnOff},
};
static_assert(sizeof(kOptionGuideItems) / sizeof(kOptionGuideItems[0]) == CMenuOptionGuide::kItemCount);

BYTE* FieldOf(Block block, BYTE offset, int set)
{
    switch (block) {
    case A: return g_Profile.VoiceBlock(set) + offset;
    case B: return g_Profile.AlertBlock(set) + offset;
    case C: return g_Profile.ItemBlock(set) + offset;
    case D: return g_Profile.CautionBlock(set) + offset;
    case E: return g_Profile.LedBlock(set) + offset;
    default: return &g_Profile.Byte(PS_GUIDE, GUIDE_MODE);
    }
}

// Defaults of the reset, set 0 and set 1, by block and offset (VoiceName cleared apart).
struct DefaultRow {
    Block block;
    BYTE offset;
    std::initializer_list<BYTE> set0;
    std::initializer_list<BYTE> set1;
};
const DefaultRow kDefaults[] = {
    {A, 64, {2, 3, 3, 3, 5, 1}, {2, 3, 3, 3, 5, 1}},
    {A, 71, {0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 1, 1}},
    {B, 0, {1, 3, 5, 10, 0, 2, 0, 0, 0, 0}, {1, 3, 5, 10, 0, 2, 0, 0, 0, 0}},
    {B, 10, {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {C, 0, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {D, 0, {1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
    {E, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
};

constexpr int kVolumeGroups[3] = {3, 4, 5};
// The alert-distance items 13..16 and the groups of their lists; each list's scroll group follows it.
constexpr int kDistanceItems[4] = {13, 14, 15, 16};
constexpr int kDistanceGroups[4] = {23, 25, 19, 21};
constexpr int kVoiceGroup = 8;
constexpr int kDistanceTab = 1;
constexpr int kDropListBase = 10000;
constexpr int kLimitGroups[4] = {28, 29, 30, 31};
constexpr int kOptionGuideCameraGroup = 32;
constexpr BYTE kVoiceKindWav = 3;
constexpr BYTE kVoiceKindMyVoice = 4;
constexpr const char16_t* kVoiceRowMiddle = u"btn_setup_filterlist_mid";
constexpr const char16_t* kVoiceRowBottom = u"btn_setup_filterlist_btm";
constexpr DWORD kMasterVolume = 32; // Function byte

// The general tab's later pages by layout variant (which traffic rows exist); the rows reach their
// places through AdjustLayout's moves.
const OptionPage kOptionGuidePages[] = {
    {0, 1, 3, 8, {u"일반안내 (1/3)", u"안전운행", u"안내항목"}},
    {0, 2, 10, 13, {u"일반안내 (2/3)", u"안전운행", u"안내항목"}},
    {0, 3, 14, 15, {u"일반안내 (3/3)", u"안전운행", u"안내항목"}},
    {1, 1, 16, 25, {u"일반안내", u"안전운행 (1/3)", u"안내항목"}},
    {1, 2, 27, 31, {u"일반안내", u"안전운행 (2/3)", u"안내항목"}},
    {1, 3, 32, 32, {u"일반안내", u"안전운행 (3/3)", u"안내항목"}},
    {2, 1, 33, 33, {u"일반안내", u"안전운행", u"안내항목 (1/2)"}},
    {2, 2, 34, 34, {u"일반안내", u"안전운행", u"안내항목 (2/2)"}},
};
constexpr int kFirstGeneralRow = 10; // groups 10..15: the general tab's later rows
constexpr int kOptionGuideRowPitch = 71;

} // namespace

CMenuOptionGuide::CMenuOptionGuide()
{
    m_nMenuId = 39;
    u16cpy(m_szScene, 32, kOptionGuideScene);
}

int CMenuOptionGuide::SetShown()
{
    return CurrentIndex(0) == 1 ? 1 : 0;
}

BYTE* CMenuOptionGuide::VoiceBlockShown()
{
    return g_Profile.VoiceBlock(SetShown());
}

void CMenuOptionGuide::AddOptionRanges(OptionRangeTable& table)
{
    for (const OptionGuideItemRow& row : kOptionGuideItems) {
        if (row.block == TAIL) {
            table.Add(row.label, FieldOf(TAIL, 0, 0), row.choices);
            continue;
        }
        table.Add(row.label, FieldOf(row.block, row.offset, 0), row.choices);
        table.Add(row.label, FieldOf(row.block, row.offset, 1), row.choices);
    }
}

void CMenuOptionGuide::AddItems()
{
    for (const OptionGuideItemRow& row : kOptionGuideItems) {
        const bool command = row.subCode != kNone;
        const DWORD code = command ? CMD_OPTION_GUIDE_CHANGED : 0;
        const DWORD sub = command ? row.subCode : 0;
        const int item = row.block == TAIL
                             ? AddOptionItem(row.widget, row.label, code, sub, FieldOf(TAIL, 0, 0))
                             : AddDualOptionItem(row.widget, row.label, code, sub, FieldOf(row.block, row.offset, 0),
                                                 FieldOf(row.block, row.offset, 1));
        AddOptionValues(item, row.choices);
    }
}

void CMenuOptionGuide::EnableCameraToggles()
{
    // The camera alerts need an alert distance: all four at "OFF" disables them.
    bool anyDistance = false;
    for (int i = 13; i <= 16; ++i)
        anyDistance = anyDistance || CurrentIndex(i) != 0;
    g_MugStage.SetObjectRangeEnable(m_szScene, kOptionGuideCameraGroup, 1, 25, anyDistance);
}

void CMenuOptionGuide::BindOwnWidgets()
{
    for (int i = 0; i < 3; ++i) {
        const int level = CurrentIndex(1 + i);
        m_abLevel[i] = static_cast<BYTE>(level);
        g_MugStage.SetObjectRangeEnable(m_szScene, kVolumeGroups[i], 3, 9, TRUE);
        g_MugStage.SetObjectEnable(m_szScene, kVolumeGroups[i], 3 + level, FALSE);
    }
    for (int i = 0; i < 4; ++i) {
        const int level = CurrentIndex(19 + i);
        m_abLevel[3 + i] = static_cast<BYTE>(level);
        g_MugStage.SetObjectRangeEnable(m_szScene, kLimitGroups[i], 2, 8, TRUE);
        g_MugStage.SetObjectEnable(m_szScene, kLimitGroups[i], 2 + level, FALSE);
    }
    for (int i = 0; i < 4; ++i) {
        const OptionItem* item = Item(kDistanceItems[i]);
        std::vector<std::u16string> rows;
        for (int c = 0; item && c < static_cast<int>(item->nChoices); ++c)
            rows.emplace_back(item->aszChoice[c]);
        m_DistanceLists[i].SetRows(rows, CurrentIndex(kDistanceItems[i]));
    }
    EnableCameraToggles();
    FillVoiceList();
}

void CMenuOptionGuide::Enter(LPARAM param)
{
    MenuOptionBase2::Enter(param);
    m_nSet = GuideSetInUse();
    StoreTabTexts(u"설정", u"안내설정", nullptr, nullptr);
    AddItems();
    u16cpy(m_aszVoiceSlot[0], 32, u"OFF");
    u16cpy(m_aszVoiceSlot[1], 32, u"무작위 음성");
    u16cpy(m_aszVoiceSlot[2], 32, u"온화");
    for (int set = 0; set < 2; ++set) {
        const BYTE* block = g_Profile.VoiceBlock(set);
        char16_t name[kVoiceNameUnits + 1] = {};
        std::memcpy(name, block + VOICE_NAME, kVoiceNameUnits * sizeof(char16_t));
        if (set == m_nSet) {
            u16cpy(m_aszVoiceSlot[3], 32, name);
            u16cpy(m_aszVoiceSlot[4], 32, name);
        }
        u16cpy(m_aszVoiceAtEntry[set], 32, name);
        m_anVoiceKindAtEntry[set] = m_anVoiceKind[set] = block[VOICE_TYPE];
    }
    m_Voices.Load(g_Profile.DataFolder(), g_Profile.UserDataFolder());
    AdjustLayout();
    m_VoiceList.Bind(m_szScene, kVoiceGroup, kVoiceGroup + 1);
    for (int i = 0; i < 4; ++i)
        m_DistanceLists[i].Bind(m_szScene, kDistanceGroups[i], kDistanceGroups[i] + 1);
    BindItems();
    BindOwnWidgets();
    FillTabList(u"일반안내", u"안전운행", u"안내항목");
    GoPage(0, 1);
}

void CMenuOptionGuide::Leave()
{
    CloseDropLists(nullptr);
    MenuOptionBase2::Leave();
    m_Voices.m_Folders.clear();
}

void CMenuOptionGuide::AdjustLayout()
{
    // Without traffic the toll and distance rows move up into the traffic row's place and the
    // TBT and tour rows down below them (one page less); with traffic broadcast type 1 the TBT row
    // takes the traffic-popup row's place and the tour row the top of the third page.
    const int mode = g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone;
    int shift[6] = {}; // groups 10..15
    if (mode != 0 && mode != 2 && mode != 3) {
        shift[1] = shift[2] = -kOptionGuideRowPitch;
        shift[4] = shift[5] = 3 * kOptionGuideRowPitch;
        m_nVariant = 0;
    } else if (g_Modules.m_byBSType == 1) {
        shift[4] = 4 * kOptionGuideRowPitch;
        shift[5] = -kOptionGuideRowPitch;
        m_nVariant = 1;
    } else {
        m_nVariant = 2;
    }
    // Applied as differences, so a second entry never moves a row twice.
    for (int i = 0; i < 6; ++i)
        if (shift[i] != m_anRowShift[i] &&
            g_MugStage.MoveGroupPos(m_szScene, kFirstGeneralRow + i, 0, shift[i] - m_anRowShift[i]))
            m_anRowShift[i] = shift[i];
}

int CMenuOptionGuide::PageCount(int tab)
{
    return tab == 0 ? (m_nVariant == 0 ? 2 : 3) : tab == 1 ? 3 : tab == 2 ? 2 : 0;
}

void CMenuOptionGuide::ShowPage(int tab, int page)
{
    ShowPageRow(kOptionGuidePages, 34, tab, page);
    if (tab == 0 && page > 1) {
        static const std::vector<int> kGeneral[3][2] = {
            {{11, 12, 14, 15}, {}}, {{10, 11, 12, 14}, {15}}, {{10, 11, 12, 13}, {14, 15}}};
        g_MugStage.SetGroupRangeVisible(m_szScene, kFirstGeneralRow, kFirstGeneralRow + 5, FALSE);
        for (int g : kGeneral[m_nVariant][page - 2])
            g_MugStage.SetGroupVisible(m_szScene, g, TRUE);
    }
    if (tab == 0 && m_nVariant == 0)
        SetHeaderTexts(page == 1 ? u"일반안내 (1/2)" : u"일반안내 (2/2)", nullptr, nullptr);
    // The lists' scroll groups show only while a list is open on several pages.
    for (int g : {kVoiceGroup + 1, 20, 22, 24, 26})
        g_MugStage.SetGroupVisible(m_szScene, g, FALSE);
}

void CMenuOptionGuide::ResetGuideSet()
{
    MenuBase::PlayClickSound(0, 0);
    // The defaults' voice is the driver's choice: it ends another program's mute.
    const bool unmuted = EndVoiceMute();
    const int set = CurrentIndex(0) == 1 ? 1 : 0;
    BYTE* voice = g_Profile.VoiceBlock(set);
    const BYTE chime = voice[VOICE_HOURLY_CHIME];
    // What each item's byte held before, to tell guidance what the reset changed.
    std::vector<BYTE> before(static_cast<std::size_t>(m_nCount), 0);
    for (int i = 1; i < m_nCount; ++i)
        if (const OptionItem* item = Item(i); item && item->apField[item->nBound == 2 ? set : 0])
            before[static_cast<std::size_t>(i)] = *item->apField[item->nBound == 2 ? set : 0];
    std::vector<BYTE> voiceBefore(voice, voice + VOICE_TYPE + 1);
    std::memset(voice + VOICE_NAME, 0, kVoiceNameUnits * sizeof(char16_t));
    for (const DefaultRow& row : kDefaults) {
        BYTE* at = FieldOf(row.block, row.offset, set);
        for (BYTE v : set == 0 ? row.set0 : row.set1)
            *at++ = v;
    }
    voice[VOICE_HOURLY_CHIME] = chime;
    const BYTE shown = m_nSet;
    m_nSet = static_cast<BYTE>(set);
    for (int i = 1; i < m_nCount; ++i) {
        const OptionItem* item = Item(i);
        if (item && item->apField[item->nBound == 2 ? set : 0])
            SelectOptionByValue(i, *item->apField[item->nBound == 2 ? set : 0]);
    }
    m_nSet = shown;
    m_anVoiceKind[set] = m_anVoiceKindAtEntry[set] = voice[VOICE_TYPE];
    m_aszVoiceAtEntry[set][0] = 0;
    // The reset is kept at once (a power cut must not bring the old values back), and the set that
    // guidance uses is applied as any change of its items would be.
    if (ProfileSave(g_Profile, kOptionGuideSaveCode) != 1)
        DebugLog(u"{OptionGuide} settings not saved\n");
    if (set == GuideSetInUse()) {
        for (int i = 1; i < m_nCount; ++i) {
            const OptionItem* item = Item(i);
            const BYTE* field = item ? item->apField[item->nBound == 2 ? set : 0] : nullptr;
            if (field && item->nCommand && *field != before[static_cast<std::size_t>(i)])
                PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(static_cast<WORD>(item->nCommand)),
                            static_cast<LPARAM>(item->nParam));
        }
        if (!std::equal(voiceBefore.begin(), voiceBefore.end(), voice))
            g_Modules.ChangeGuideWav();
    }
    if (unmuted)
        PostBroadcast(BM_NOTIFY_GUIDE_VOICE, g_Profile.VoiceBlock(GuideSetInUse())[VOICE_TYPE] != 0 ? 1 : 0);
    PostBroadcast(BM_NOTIFY_GUIDE_OPTION, 1);
    BindItems();
    BindOwnWidgets();
    Redraw();
}

bool CMenuOptionGuide::IsVoiceChanged(int set)
{
    BYTE* block = g_Profile.VoiceBlock(set);
    if (m_anVoiceKind[set] != m_anVoiceKindAtEntry[set]) {
        if (m_anVoiceKind[set] == 1)
            m_Voices.PickRandom(block);
        return true;
    }
    // A chosen folder's name is in the set's VoiceName already.
    char16_t name[kVoiceNameUnits + 1] = {};
    std::memcpy(name, block + VOICE_NAME, kVoiceNameUnits * sizeof(char16_t));
    return u16cmp(name, m_aszVoiceAtEntry[set]) != 0;
}

bool CMenuOptionGuide::EndVoiceMute()
{
    if (!g_Profile.EndGuideVoiceMute())
        return false;
    for (int set = 0; set < 2; ++set)
        m_anVoiceKindAtEntry[set] = m_anVoiceKind[set] = g_Profile.VoiceBlock(set)[VOICE_TYPE];
    g_Modules.ChangeGuideWav();
    DebugLog(u"{OptionGuide} the voice muted by another program is the driver's again\n");
    return true;
}

void CMenuOptionGuide::ChooseVoiceRow(const char16_t* text, const std::u16string& folder)
{
    BYTE kind = 0;
    if (u16cmp(text, m_aszVoiceSlot[0]) == 0) {
        kind = 0;
    } else if (folder.empty() && u16cmp(text, m_aszVoiceSlot[1]) == 0) {
        kind = 1;
    } else if (folder.empty() && u16cmp(text, m_aszVoiceSlot[2]) == 0) {
        kind = 2;
    } else {
        // The folder is looked up by its whole name: a name holding a dot is shown cut, and the
        // cut name is no folder.
        kind = m_Voices.KindOf(folder.c_str());
        if (kind != kVoiceKindWav && kind != kVoiceKindMyVoice) {
            DebugLog(u"{OptionGuide} voice folder %s is gone\n", folder.c_str());
            return;
        }
    }
    // The driver's choice, whatever it is (OFF too), is the voice from now on.
    EndVoiceMute();
    BYTE& chosen = m_anVoiceKind[SetShown()];
    chosen = kind;
    if (kind == 0) {
        PostBroadcast(BM_NOTIFY_GUIDE_VOICE, 0);
        PostBroadcast(BM_NOTIFY_GUIDE_OPTION, 0);
        return;
    }
    if (kind == kVoiceKindWav || kind == kVoiceKindMyVoice) {
        u16cpy(m_aszVoiceSlot[kind], 32, folder.c_str());
        char16_t slot[kVoiceNameUnits] = {};
        u16cpy(slot, kVoiceNameUnits, folder.c_str());
        std::memcpy(VoiceBlockShown() + VOICE_NAME, slot, sizeof slot);
    }
    PostBroadcast(BM_NOTIFY_GUIDE_VOICE, 1);
    PostBroadcast(BM_NOTIFY_GUIDE_OPTION, 1);
}

void CMenuOptionGuide::FillVoiceList()
{
    m_VoiceRows.clear();
    m_VoiceRowFolders.clear();
    m_nVoiceRow = -1;
    const BYTE kind = m_anVoiceKind[SetShown()]; // the shown set's voice as chosen so far
    if (!GuideVoiceFolders::HasAny(g_Profile.DataFolder(), g_Profile.UserDataFolder())) {
        m_VoiceRows = {m_aszVoiceSlot[0], m_aszVoiceSlot[2]};
        m_nVoiceRow = kind == 0 ? 0 : kind == 2 ? 1 : -1;
        m_VoiceList.SetRows(m_VoiceRows, m_nVoiceRow);
        MarkVoiceListRows();
        return;
    }
    m_VoiceRows = {m_aszVoiceSlot[0], m_aszVoiceSlot[1], m_aszVoiceSlot[2]};
    if (kind <= 2)
        m_nVoiceRow = kind;
    m_Voices.Load(g_Profile.DataFolder(), g_Profile.UserDataFolder());
    std::vector<std::u16string> names;
    for (const VoiceFolder& f : m_Voices.m_Folders)
        names.push_back(f.name);
    std::sort(names.begin(), names.end());
    char16_t current[kVoiceNameUnits + 1] = {};
    std::memcpy(current, VoiceBlockShown() + VOICE_NAME, kVoiceNameUnits * sizeof(char16_t));
    for (const std::u16string& name : names) {
        if ((kind == kVoiceKindWav || kind == kVoiceKindMyVoice) && name == current)
            m_nVoiceRow = static_cast<int>(m_VoiceRows.size());
        const std::size_t dot = name.rfind(u'.');
        m_VoiceRows.push_back(dot == std::u16string::npos ? name : name.substr(0, dot));
    }
    m_VoiceRowFolders.assign(m_VoiceRows.size(), std::u16string());
    std::copy(names.begin(), names.end(), m_VoiceRowFolders.end() - static_cast<std::ptrdiff_t>(names.size()));
    m_VoiceList.SetRows(m_VoiceRows, m_nVoiceRow);
    MarkVoiceListRows();
}

void CMenuOptionGuide::MarkVoiceListRows()
{
    // The list's last row has the bottom image: row 1 of two rows, row 2 of three; with more rows
    // rows 1 and 2 are middle rows (and row 3 keeps its own bottom image).
    const int rows = static_cast<int>(m_VoiceRows.size());
    for (int o : {1, 2})
        g_MugStage.SetObjectResBitmap(m_szScene, kVoiceGroup, o,
                                      o == rows - 1 ? kVoiceRowBottom : kVoiceRowMiddle);
}

void CMenuOptionGuide::LoadVoiceFolders()
{
    m_Voices.Load(g_Profile.DataFolder(), g_Profile.UserDataFolder());
    m_Voices.PickRandom(g_Profile.VoiceBlock(GuideSetInUse()));
    m_Voices.m_Folders.clear();
}

int CMenuOptionGuide::OnOptionSelect(int type, int order, int sel)
{
    const int result = MenuOptionBase2::OnOptionSelect(type, order, sel);
    if (result == 1 && order == 0) {
        m_nSet = static_cast<BYTE>(CurrentIndex(0) == 1 ? 1 : 0);
        BindItems();
        BindOwnWidgets();
    }
    return result;
}

void CMenuOptionGuide::PlayOptionSound(int order, int sel)
{
    if (order >= m_nCount)
        return;
    if (order >= 1 && order <= 3) {
        IVoiceGuide* voice = g_Modules.Voice();
        if (voice) {
            const BYTE* block = g_Profile.VoiceBlock(GuideSetInUse());
            BYTE levels[3];
            for (int i = 0; i < 3; ++i)
                levels[i] = static_cast<BYTE>((block[VOICE_GUIDE_VOLUME + i] + 1) * 25);
            levels[order - 1] = static_cast<BYTE>((sel + 1 + 1) * 25);
            voice->SetVolumes(static_cast<BYTE>(g_Profile.Byte(PS_FUNCTION, kMasterVolume) * 20), levels[0], levels[1],
                              levels[2]);
            if (order == 1)
                voice->PlayPrompt(u"GD00001");
            else if (order == 2)
                voice->PlayPrompt(u"GD00509");
            else
                MenuOptionBase2::PlayOptionSound(order, sel);
        }
        return;
    }
    MenuOptionBase2::PlayOptionSound(order, sel);
}

int CMenuOptionGuide::PlayClickSound(int object, int group)
{
    // Each set's own chosen voice goes into its own VoiceKind.
    bool voiceChanged = false;
    for (int set = 0; set < 2; ++set)
        if (IsVoiceChanged(set)) {
            // Also a choice made before another program's mute came ends it (both sets).
            g_Profile.EndGuideVoiceMute();
            g_Profile.VoiceBlock(set)[VOICE_TYPE] = m_anVoiceKind[set];
            voiceChanged = true;
        }
    if (object == 0 && (IsOptionChanged() || voiceChanged)) {
        const int saved = ApplyOptions(kOptionGuideSaveCode, voiceChanged);
        if (voiceChanged)
            g_Modules.ChangeGuideWav();
        if (saved == 1 && g_pFrame) {
            g_pFrame->PlaySoundCueDirect(kSavedCue);
            return 1;
        }
        if (saved < 0)
            DebugLog(u"{OptionGuide} settings not saved\n");
    }
    return MenuOptionBase2::PlayClickSound(object, group);
}

OptionDropList* CMenuOptionGuide::DropListOf(int object)
{
    if (object == kVoiceListEvent)
        return &m_VoiceList;
    for (int i = 0; i < 4; ++i)
        if (object == kDropListBase + kDistanceGroups[i])
            return &m_DistanceLists[i];
    return nullptr;
}

void CMenuOptionGuide::CloseDropLists(const OptionDropList* except)
{
    if (m_VoiceList.IsOpen() && &m_VoiceList != except)
        m_VoiceList.Close();
    for (OptionDropList& list : m_DistanceLists)
        if (list.IsOpen() && &list != except)
            list.Close();
}

void CMenuOptionGuide::CoverLaterLists(const OptionDropList* open)
{
    // The open voice list lies over the volume rows, which would show through the gaps between
    // its rows (and take the taps there): they hide while it is open.
    if (m_nTab == 0 && m_nPage == 1)
        for (int g : kVolumeGroups)
            g_MugStage.SetGroupVisible(m_szScene, g, open == &m_VoiceList ? FALSE : TRUE);
    if (m_nTab != kDistanceTab || m_nPage != 1)
        return;
    for (int i = 0; i < 4; ++i) {
        const bool covered = open && open != &m_VoiceList && kDistanceGroups[i] > open->Group();
        g_MugStage.SetGroupVisible(m_szScene, kDistanceGroups[i], covered ? FALSE : TRUE);
    }
}

int CMenuOptionGuide::DropListEvent(OptionDropList& list, int group, int param, int object)
{
    const bool voice = &list == &m_VoiceList;
    int item = 0;
    for (int i = 0; i < 4; ++i)
        if (&list == &m_DistanceLists[i])
            item = kDistanceItems[i];
    switch (group) {
    case OptionDropList::kToggle:
        if (list.IsOpen()) {
            MenuBase::WidgetEvent(group, param, object);
            list.Close();
        } else {
            OnOptionSelect(2, 0, 100); // the click of opening
            list.Open();
        }
        break;
    case OptionDropList::kPageUp:
    case OptionDropList::kPageDown:
        MenuBase::WidgetEvent(group, param, object);
        if (group == OptionDropList::kPageUp)
            list.PageUp();
        else
            list.PageDown();
        break;
    case OptionDropList::kGoToPage:
    case OptionDropList::kGoToPage2:
        MenuBase::WidgetEvent(group, param, object);
        list.GoToPage(param);
        break;
    default: {
        // A row of the open page.
        const int entry = list.EntryAtRow(group);
        if (entry < 0) {
            MenuBase::WidgetEvent(group, param, object);
            break;
        }
        if (voice) {
            const std::u16string text = m_VoiceRows[entry];
            const std::u16string folder =
                entry < static_cast<int>(m_VoiceRowFolders.size()) ? m_VoiceRowFolders[entry] : std::u16string();
            OnOptionSelect(2, 0, entry);
            ChooseVoiceRow(text.c_str(), folder);
            m_nVoiceRow = entry;
        } else {
            OnOptionSelect(0, item, entry);
        }
        list.Select(entry);
        if (!voice)
            EnableCameraToggles();
        break;
    }
    }
    CoverLaterLists(list.IsOpen() ? &list : nullptr);
    Redraw();
    return 0;
}

int CMenuOptionGuide::WidgetEvent(int group, int param, int object)
{
    // An event on a drop-down list closes the other open lists; any other event closes them all.
    OptionDropList* list = DropListOf(object);
    CloseDropLists(list);
    if (!list)
        CoverLaterLists(nullptr);
    if (list)
        return DropListEvent(*list, group, param, object);
    switch (object) {
    case 3:
        MenuBase::WidgetEvent(group, param, object);
        ResetGuideSet();
        return 0;
    case 23:
    case 24: {
        // param = scene group x 10 + button: 8 lower, 9 raise, else a level.
        MenuBase::WidgetEvent(group, param, object);
        const int item = group;
        const int button = param % 10;
        const int top = object == 23 ? 4 : 5;
        int level = CurrentIndex(item);
        if (button == 8)
            level = level > 0 ? level - 1 : 0;
        else if (button == 9)
            level = level < top ? level + 1 : top;
        else
            level = button - 1;
        if (level < 0 || level > top)
            return 0;
        OnOptionSelect(object == 23 ? 3 : 0, item, level);
        BindOwnWidgets();
        Redraw();
        return 0;
    }
    default: return MenuOptionBase2::WidgetEvent(group, param, object);
    }
}
