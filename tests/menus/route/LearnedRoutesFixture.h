#pragma once
// The learned routes over the built scene: four routes told apart by their day, written to
// Korea.gsr by route control and read back, with the message box answering as scripted.
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/route/CMenuLearnRoute.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/controls/CCtrlList.h"
#include "nav/CRouteSearch.h"
#include "nav/LearnedRoutes.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace learnedroutes {

// The time word of a learned route: weekday, hour, day, month, year - 2000.
inline DWORD TimeWord(int year, int month, int day, int hour)
{
    return static_cast<DWORD>(5 | hour << 3 | day << 8 | month << 13 | (year - 2000) << 17);
}

class LearnedRoutesTest : public SettingsMenuTest {
protected:
    LearnedRoutesTest()
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_MGDI);
        m_was = g_pMsgBox;
        g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
        // Four learned routes, told apart by their day, written by route control and read back.
        LayRoutes(4, 3, 10, 0);
        CLearnedRoutes(g_RP.m_LearnedHeader, g_RP.m_LearnedRoute, g_RP.m_nLearnedCount, g_RP.m_LearnedAside)
            .Save(CRouteSearch::LearnedRoutesPath().c_str());
        g_RP.m_nLearnedCount = 0;
        g_RP.LoadLearnedRoutes();
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~LearnedRoutesTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = m_was;
        g_RP.m_nLearnedCount = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // `count` learned routes in route control from day `firstDay` of `month` 2024 on, one a day.
    static void LayRoutes(int count, int month, int firstDay, BYTE saved)
    {
        g_RP.m_nLearnedCount = count;
        for (int i = 0; i < count; ++i) {
            LearnedRouteRecord& r = g_RP.m_LearnedRoute[i];
            r = LearnedRouteRecord{};
            r.dwTime = TimeWord(2024, month, firstDay + i, 8);
            r.SetPointCount(2);
            r.point[0] = {45700000 + i, 13510000, 0};
            r.point[1] = {45800000 + i, 13520000, 0};
            r.bySaved = saved;
        }
    }
    std::vector<std::uint8_t> GsrBytes() const
    {
        std::ifstream in(UserData("Korea.gsr"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A shown route's text (0) or date (1).
    std::u16string Shown(int item, int which) const
    {
        const char16_t* texts[2] = {nullptr, nullptr};
        CCtrlList* list = m_menu.ShownList();
        if (!list || !list->GetItemTexts(item, &texts[0], &texts[1]))
            return u"";
        return texts[which];
    }
    // The shown routes' dates, "|"-joined.
    std::string Dates() const
    {
        std::string out;
        for (int i = 0; i < m_menu.ShownCount(); ++i)
            out += (out.empty() ? "" : "|") + Utf16ToUtf8(Shown(i, 1).c_str());
        return out;
    }
    void Answer(int answer)
    {
        m_answer = answer;
        MsgBoxScriptAnswers(&m_answer, 1);
    }
    // Ticks rows and answers the delete question.
    void MarkRows(std::initializer_list<int> rows, int answer)
    {
        for (int row : rows)
            m_menu.WidgetEvent(row, CMenuLearnRoute::CELL_CHECK, CMenuLearnRoute::CODE_LIST);
        Answer(answer);
        m_menu.WidgetEvent(1, 0, CMenuLearnRoute::CODE_HEAD);
    }

    FakeEngineSet fakes{g_Modules};
    CMsgBoxWnd* m_was = nullptr;
    int m_answer = 0;
    CMenuLearnRoute m_menu;
};

} // namespace learnedroutes
