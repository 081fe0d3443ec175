// The around-category choice's free user entry through the category search and back: the choice
// asks for the category search in its around mode, the category picked there joins the user list
// and shows on the choice's button when it is shown again; a category already listed is refused
// there and the list stays as it was.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchAroundClass.h"
#include "menus/search/CMenuSearchClass.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kFreeEntry = 0xFFFFFFFF;
constexpr const char16_t* kChoiceScene = u"MENU_SEARCH_AROUNDCLASS";
// The choice's objects: 9-14 the user categories, 15-20 the free entries' places.
constexpr int kFirstUserButton = 9, kFirstFreeButton = 15;

PoiCategoryEntry PickEntry(const char16_t* name, DWORD code)
{
    PoiCategoryEntry e{};
    u16cpy(e.szName, std::size(e.szName), name);
    e.dwCode = code;
    e.byShown = 1;
    return e;
}

class AroundCategoryPickTest : public SettingsMenuTest {
protected:
    AroundCategoryPickTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hPoiDb = 101;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        choice.SetOwner(m_owner.hwnd);
        search.SetOwner(m_owner.hwnd);
        fakes.ms.topCategories = {PickEntry(u"숙박", 30000), PickEntry(u"교통/자동차", 50000), PickEntry(u"전체", 0)};
        fakes.ms.subCategories[50000] = {PickEntry(u"주유소/충전소", 50300), PickEntry(u"주차장", 50200)};
        fakes.ms.subCategories[50300] = {PickEntry(u"전체", 50300), PickEntry(u"주유소", 50301)};
        fakes.ms.categoryName = u"주유소";
    }
    ~AroundCategoryPickTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hPoiDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static void UserList(std::vector<DWORD> codes)
    {
        codes.resize(6, kFreeEntry);
        for (std::size_t i = 0; i < codes.size(); ++i)
            PutLE32(g_Profile.Section(PS_SEARCHAROUND) + 4 * i, codes[i]);
    }
    static std::vector<DWORD> UserCodes()
    {
        std::vector<DWORD> out;
        for (int i = 0; i < 6; ++i)
            out.push_back(GetLE32(g_Profile.Section(PS_SEARCHAROUND) + 4 * i));
        return out;
    }
    // The menu commands posted since the last call: code, menu id (high word) and parameter.
    struct MenuCommand {
        int code, menu;
        LPARAM param;
        bool operator==(const MenuCommand&) const = default;
    };
    std::vector<MenuCommand> MenuCommands()
    {
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::vector<MenuCommand> out;
        for (const Received& r : m_owner.Of(WM_USER_COMMAND))
            out.push_back({static_cast<int>(r.wParam & 0xFFFF), static_cast<int>((r.wParam >> 16) & 0xFFFF), r.lParam});
        m_owner.Clear();
        return out;
    }
    bool Visible(int object) const
    {
        MugObject* o = g_MugStage.GetObject(kChoiceScene, 0, object);
        return o && o->IsVisible();
    }
    std::u16string Text(int object) const
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(kChoiceScene, 0, object, text, 64);
        return text;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchAroundClass choice;
    CMenuSearchClass search;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(AroundCategoryPickTest, FreeEntryPicksACategoryThroughTheCategorySearch)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* what;
        std::vector<DWORD> before;
        std::vector<DWORD> after;
        bool back;
    };
    const Case cases[] = {
        {"a new category", {50102}, {50102, 50301}, true},
        {"a category already listed", {50301}, {50301}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserList(c.before);
        choice.Enter(CMenuSearchAroundClass::MODE_AROUND);
        MenuCommands();
        const int free = static_cast<int>(c.before.size());
        ASSERT_TRUE(Visible(kFirstFreeButton + free));
        choice.WidgetEvent(CMenuSearchAroundClass::kFixed + free, 0, CMenuSearchAroundClass::EV_AROUND);
        const std::vector<MenuCommand> asked = MenuCommands();
        ASSERT_EQ(asked, (std::vector<MenuCommand>{{CMD_MENU_ENTER, MENUID_SEARCH_CLASS, CMenuSearchClass::kAroundChoice}}));

        // The category search in its around mode, as the frame enters it with that parameter.
        static const int ok[] = {MSGBOX_BTN_CONFIRM};
        MsgBoxScriptAnswers(ok, 1);
        m_box->m_strText.clear();
        search.Enter(asked.front().param);
        search.WidgetEvent(1, 0, CMenuSearchClass::EV_TOP);  // 교통/자동차
        search.WidgetEvent(0, 0, CMenuSearchClass::EV_ROW);  // 주유소/충전소
        search.WidgetEvent(1, 0, CMenuSearchClass::EV_ROW);  // 주유소
        const std::vector<MenuCommand> answered = MenuCommands();
        EXPECT_EQ(UserCodes(), [&] {
            std::vector<DWORD> v = c.after;
            v.resize(6, kFreeEntry);
            return v;
        }());
        if (!c.back) {
            EXPECT_TRUE(answered.empty()) << "the search stays for another choice";
            EXPECT_EQ(m_box->m_strText, CMenuSearchClass::kAlreadyRegistered);
            search.Leave();
            choice.Leave();
            continue;
        }
        ASSERT_EQ(answered, (std::vector<MenuCommand>{{CMD_MENU_BACK, 0, 0}}));
        search.Leave();
        choice.OnReturn(0);
        EXPECT_TRUE(Visible(kFirstUserButton + free)) << "the picked category on its button";
        EXPECT_EQ(Text(kFirstUserButton + free), u"주유소");
        EXPECT_FALSE(Visible(kFirstFreeButton + free));
        choice.Leave();
    }
}

} // namespace
