// System information: the version string by traffic digit, the notice text's two lines, and the
// texts set from the module manager's versions and the engines' answers.
#include "fakes/FakeEngineSet.h"
#include "menus/settings/CMenuSysInfo.h"
#include "menus/settings/SettingsFixture.h"
#include "menus/settings/SysInfoTexts.h"
#include "modules/CModules.h"

#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(SysInfoTexts, VersionStringCarriesTheTrafficDigit)
{
    struct Case {
        int mode, broadcast, digit;
    };
    const Case cases[] = {{99, 0, 0}, {1, 0, 0}, {4, 2, 0}, {2, 0, 1}, {2, 1, 2},
                          {0, 2, 4}, {3, 3, 3}, {2, 7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(VersionTrafficDigit(c.mode, c.broadcast), c.digit) << c.mode << "/" << c.broadcast;
        EXPECT_EQ(FormatVersionString(6, c.digit),
                  u"PELU2D V06.170609.1961.T0" + std::u16string(1, char16_t(u'0' + c.digit)) + u"00");
    }
    EXPECT_EQ(FormatVersionString(6, 1), u"PELU2D V06.170609.1961.T0100");
}

TEST(SysInfoTexts, NoticeTextSplitsAtItsMarkers)
{
    struct Case {
        const char16_t* text;
        const char16_t* first;
        const char16_t* second;
    };
    const Case cases[] = {
        {u"A는 M의 승인, M 발행 자료. 끝 문장.", u"M 발행 자료. ", u"끝 문장."},
        {u"A는 M의 승인 자료. 끝 문장.", u"A는 M의 승인 자료. ", u"끝 문장."}, // the first marker once
        {u"A는 M의 승인, M 발행 자료.", u"", u"A는 M의 승인, M 발행 자료."},       // no second marker
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        const NoticeLines lines = SplitMapNotice(c.text, u"M", u"끝");
        EXPECT_EQ(lines.first, c.first) << Utf16ToUtf8(c.text);
        EXPECT_EQ(lines.second, c.second) << Utf16ToUtf8(c.text);
    }
}

class SysInfoTest : public SettingsMenuTest {
protected:
    SysInfoTest() : m_engines(g_Modules)
    {
        m_menu.SetOwner(m_owner.hwnd);
        m_saved = {g_Modules.m_dwMapDataVersion, g_Modules.m_dwPoiDataVersion, g_Modules.m_dwRoadDataVersion};
        g_Modules.LoadModules(0x1 | 0x10);
    }
    ~SysInfoTest() override
    {
        g_Modules.UnloadModules(0x1 | 0x10);
        g_Modules.m_dwMapDataVersion = m_saved[0];
        g_Modules.m_dwPoiDataVersion = m_saved[1];
        g_Modules.m_dwRoadDataVersion = m_saved[2];
    }
    static std::u16string Text(int object)
    {
        char16_t text[128] = {};
        g_MugStage.GetObjectText(u"MENU_OPTION_SYS", 0, object, text, 128);
        return text;
    }
    CMenuSysInfo m_menu;
    FakeEngineSet m_engines;
    FakeMapData& m_map = m_engines.dal;
    FakeRouteGuide& m_guide = m_engines.rg;
    std::array<DWORD, 3> m_saved{};
};

TEST_F(SysInfoTest, EnterSetsTheVersionsAndTheNoticeLines)
{
    ASSERT_TRUE(m_stageOk);
    m_frame.m_nVerMajor = 6;
    m_frame.m_nTrafficMode = 99;
    g_Modules.m_dwMapDataVersion = 12345678;
    g_Modules.m_dwPoiDataVersion = 261205;
    g_Modules.m_dwRoadDataVersion = 7060500;
    // "가 M 나 M 다 끝 라" in CP949.
    m_map.noticeText = "\xB0\xA1 M \xB3\xAA M \xB4\xD9 \xB3\xA1 \xB6\xF3";
    m_guide.dataKind = 0;
    m_menu.Enter(0);
    EXPECT_EQ(Text(2), u"PELU2D V06.170609.1961.T0000");
    EXPECT_EQ(Text(3), u"표시지도 버전: 12.34.56");
    EXPECT_EQ(Text(4), u"검색데이터 버전: 2026.12.5");
    EXPECT_EQ(Text(5), u"카메라데이터 버전: 2026.12/3회");
    EXPECT_EQ(Text(6), u"경로검색데이터 버전: 7.6.5");
    m_menu.Leave();
    for (const auto& [kind, line] : {std::pair{1, u"카메라데이터 버전: 2026.12/3"}, {2, u""}}) {
        m_guide.dataKind = kind;
        m_menu.Enter(0);
        EXPECT_EQ(Text(5), line) << kind;
        m_menu.Leave();
    }
}

TEST(Cp949, ConvertsKoreanAndReplacesWhatIsNotCp949)
{
    EXPECT_EQ(Cp949ToUtf16("\xB0\xA1" "A"), u"가A");
    EXPECT_EQ(Cp949ToUtf16(""), u"");
    EXPECT_EQ(Cp949ToUtf16("A\xFF"), u"A\uFFFD");
    EXPECT_EQ(Cp949ToUtf16("\xB0"), u"\uFFFD") << "a cut sequence";
}

} // namespace

namespace {

// The information screen tells through the shared message box (without an override it showed
// nothing).
TEST_F(SysInfoTest, ShowMessageAsksTheSharedBox)
{
    ASSERT_TRUE(m_stageOk);
    CMsgBoxWnd* was = g_pMsgBox;
    g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
    ASSERT_NE(g_pMsgBox, nullptr);
    const int answers[] = {MSGBOX_BTN_CONFIRM, MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(answers, 2);
    m_menu.Enter(0);
    m_menu.ShowMessage(0, 2, MSGBOX_BTN_CONFIRM, 0, u"지도 데이터를 확인하세요.", 0);
    EXPECT_EQ(g_pMsgBox->m_strText, u"지도 데이터를 확인하세요.");
    m_menu.ShowMessage(0, 2, MSGBOX_BTN_CONFIRM, 0, u"두 번째", 3000);
    EXPECT_EQ(g_pMsgBox->m_strText, u"두 번째");
    MsgBoxScriptAnswers(nullptr, 0);
    m_menu.Leave();
    MsgBoxDestroy(g_pMsgBox);
    g_pMsgBox = was;
}

} // namespace
