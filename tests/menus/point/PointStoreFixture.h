#pragma once
// The point screens over the real user-point store: the built search engine in place of its fake
// (linked into the test's program folder, where it finds its folders; a link, as DemoRoot's), its store opened on the
// test's MyPoint folder; registration and the group menu as the frame's menus. What the screens
// stored is read back through a store opened anew on the folder.

#include "menus/point/CMenuPointGroup.h"
#include "menus/point/CMenuRegPoint.h"
#include "menus/point/PointFixture.h"

#include "app/MenuTable.h"
#include "support/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A stored point as a store reads it back: its id and name.
using StoredPoint = std::pair<DWORD, std::u16string>;

class PointStoreTest : public PointMenuTest {
protected:
    PointStoreTest()
    {
        namespace fs = std::filesystem;
        std::error_code error;
        // The engine finds its own libraries beside it, and only there.
        fs::create_symlink(fs::path(NAV_PROGRAM_DIR) / "MsU.so", m_dir / "App" / "MsU.so", error);
        for (const fs::directory_entry& e : fs::directory_iterator(NAV_PROGRAM_DIR, error))
            if (e.path().filename().string().rfind("lib", 0) == 0 && e.path().extension() == ".so")
                fs::create_symlink(e.path(), m_dir / "App" / e.path().filename(), error);
        g_Modules.UnloadModules(MODULE_MS);
        fakes.real.insert("MsU.dll");
        g_Modules.LoadModules(MODULE_MS);
        fs::create_directories(UserData("MyPoint"));
        g_Modules.m_hUserData = Store() ? Store()->OpenUserPointDb(Folder().c_str()) : 0;
        m_storeOk = m_stageOk && g_Modules.m_hUserData != 0;
        for (MenuBase* menu : std::initializer_list<MenuBase*>{&reg, &groups})
            menu->SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_REG_POINT] = &reg;
        m_frame.m_pMenuTable[MENUID_POINT_GROUP] = &groups;
    }
    ~PointStoreTest() override
    {
        for (MenuBase* menu : std::initializer_list<MenuBase*>{&groups, &reg})
            if (menu->m_bEntered)
                menu->Leave();
        m_frame.m_pMenuTable[MENUID_REG_POINT] = nullptr;
        m_frame.m_pMenuTable[MENUID_POINT_GROUP] = nullptr;
        if (Store() && g_Modules.m_hUserData)
            Store()->CloseUserPointDb(g_Modules.m_hUserData);
        g_Modules.m_hUserData = 0;
        g_Modules.UnloadModules(MODULE_MS);
    }
    static ISearch* Store() { return g_Modules.Search(); }
    static std::u16string Current() { return g_Profile.PointGroup(); }
    static std::u16string Folder() { return std::u16string(g_Profile.UserDataFolder()) + u"\\MyPoint"; }
    std::filesystem::path GroupFile(const std::string& group) const { return UserData("MyPoint") / (group + ".mgf"); }

    // A group with its points, stored in order (ids 1..n).
    static void Group(const char16_t* group, std::initializer_list<const char16_t*> names)
    {
        Store()->UserPointAddGroup(g_Modules.m_hUserData, group);
        for (const char16_t* name : names) {
            const SearchItemRecord r = Point(0, 5, name);
            Store()->UserPointAdd(g_Modules.m_hUserData, group, &r);
        }
    }
    // The points of a group as a store opened anew on the folder reads them.
    static std::vector<StoredPoint> Points(const char16_t* group)
    {
        std::vector<StoredPoint> out;
        const DWORD db = Store()->OpenUserPointDb(Folder().c_str());
        Store()->UserPointOpenGroup(db, group, 1);
        const int count = Store()->UserPointListCount(db);
        for (int i = 0; i < count; ++i) {
            SearchItemRecord r{};
            if (!Store()->UserPointListGetItem(db, &r))
                break;
            const auto* name = reinterpret_cast<const char16_t*>(r.bytes + 44);
            out.push_back({GetLE32(r.bytes), std::u16string(name, u16nlen(name, 32))});
            Store()->UserPointListNext(db);
        }
        Store()->UserPointListClose(db);
        Store()->CloseUserPointDb(db);
        return out;
    }

    // The point list opens registration for a point of the current group.
    void Edit(SearchItemRecord* shown)
    {
        reg.SetPointEditFlag(1);
        reg.Enter(reinterpret_cast<LPARAM>(shown));
        Commands();
    }
    // The group choice, the group menu entered over registration as the frame does.
    void OpenGroups()
    {
        reg.WidgetEvent(0, 0, 7);
        Commands();
        if (!groups.m_bEntered)
            groups.Enter(3);
        else
            groups.OnReturn(18);
    }
    // A row of the group popup touched (0 choose, 1 rename, 2 delete).
    void TouchGroup(const std::u16string& name, int column)
    {
        for (int i = 0; i < groups.m_List.GetItemCount(); ++i) {
            char16_t text[32] = {};
            groups.m_List.GetItemText(i, text, std::size(text));
            if (name == text) {
                groups.WidgetEvent(i, column, 10);
                return;
            }
        }
        ADD_FAILURE() << "no group row " << Utf16ToUtf8(name);
    }
    // The popup closed (닫기): registration current again with the group menu still stacked.
    void CloseGroups()
    {
        groups.WidgetEvent(0, 0, 12);
        reg.OnReturn(18);
    }
    void Save() { reg.WidgetEvent(2, 0, 8); }
    void Delete() { reg.WidgetEvent(0, 0, 8); }
    void Answers(std::initializer_list<int> answers)
    {
        const std::vector<int> a(answers);
        MsgBoxScriptAnswers(a.data(), static_cast<int>(a.size()));
    }
    std::vector<int> Codes()
    {
        std::vector<int> out;
        for (const Posted& p : Commands())
            out.push_back(p.first);
        return out;
    }

    CMenuRegPoint reg;
    CMenuPointGroup groups;
    bool m_storeOk = false;
};
