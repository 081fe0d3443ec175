#pragma once
// The point groups over the built scenes of the point list and registration: the group folder
// with the groups "기본", "사용자카메라" and "여행", the menu as the frame's group menu, and the
// user's touches on its rows and its keyboard.
#include "menus/point/CMenuPointGroup.h"
#include "menus/point/PointFixture.h"

#include "app/MenuTable.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class PointGroupTest : public PointMenuTest {
protected:
    PointGroupTest()
    {
        m_menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_POINT_GROUP] = &m_menu;
        std::filesystem::create_directories(Folder());
        for (const char* name : {"기본", "사용자카메라", "여행"})
            MakeGroup(name);
    }
    ~PointGroupTest() override
    {
        if (m_menu.m_bEntered)
            m_menu.Leave();
        m_frame.m_pMenuTable[MENUID_POINT_GROUP] = nullptr;
        m_frame.m_pMenuTable[MENUID_MAN_POINT] = nullptr;
    }
    std::filesystem::path Folder() const { return UserData("MyPoint"); }
    void MakeGroup(const std::string& name) const { std::ofstream(Folder() / (name + ".mgf")) << ""; }
    void Enter(LPARAM mode)
    {
        m_menu.Enter(mode);
        Commands();
    }
    std::vector<std::u16string> Listed()
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < m_menu.m_List.GetItemCount(); ++i) {
            char16_t name[32] = {};
            m_menu.m_List.GetItemText(i, name, std::size(name));
            out.push_back(name);
        }
        return out;
    }
    int RowOf(const std::u16string& name)
    {
        const std::vector<std::u16string> names = Listed();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    // A row's column touched (0 choose, 1 rename, 2 delete); rows are on the first page.
    void Touch(const std::u16string& name, int column) { m_menu.WidgetEvent(RowOf(name), column, 10); }
    void Confirm(const char16_t* typed)
    {
        m_menu.SetInputText(typed);
        m_menu.WidgetEvent(0, 0, 5);
    }
    std::vector<int> Codes()
    {
        std::vector<int> out;
        for (const Posted& p : Commands())
            out.push_back(p.first);
        return out;
    }
    static std::u16string Current() { return g_Profile.PointGroup(); }
    static bool GroupVisible(const char16_t* scene, int group) { return g_MugStage.IsGroupVisible(scene, group) != 0; }

    CMenuPointGroup m_menu;
};
