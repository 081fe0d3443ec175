#pragma once
// The saved routes over the built scene and a Route folder on a temporary root, with the message
// box answering as scripted.
#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/route/CMenuManRoute.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugObject.h"
#include "mug/controls/CCtrlList.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace savedroutes {

constexpr const char16_t* kScene = u"MENU_MAN_ROUTE";

class SavedRoutesTest : public SettingsMenuTest {
protected:
    SavedRoutesTest()
    {
        m_was = g_pMsgBox;
        g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
        std::filesystem::create_directories(Route());
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~SavedRoutesTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = m_was;
    }
    std::filesystem::path Route() const { return UserData("Route"); }
    void File(const std::u16string& name) { std::ofstream(Route() / std::filesystem::path(name)) << "x"; }
    // The items' texts, "|"-joined.
    std::string Texts()
    {
        std::string out;
        CCtrlList* list = m_menu.List();
        for (int i = 0; list && i < list->GetItemCount(); ++i) {
            char16_t text[300] = {};
            list->GetItemText(i, text, 300);
            out += (i ? "|" : "") + Utf16ToUtf8(text);
        }
        return out;
    }
    static bool Enabled(int object) { return g_MugStage.GetObject(kScene, 0, object)->IsEnabled(); }
    static bool Pressed(int object)
    {
        return (g_MugStage.GetObject(kScene, 0, object)->GetFlags() & MUG_FLAG_CHECKED) != 0;
    }
    void Answer(int answer)
    {
        m_answer = answer;
        MsgBoxScriptAnswers(&m_answer, 1);
    }

    CMsgBoxWnd* m_was = nullptr;
    int m_answer = 0;
    CMenuManRoute m_menu;
};

} // namespace savedroutes
