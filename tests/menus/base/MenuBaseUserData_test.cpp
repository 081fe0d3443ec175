// The menus' user-data databases opened and closed by bit mask through the search engine, and the
// three favourite-category lists of the around search in the SearchAround section.
#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/MenuBase.h"
#include "modules/CModules.h"
#include "platform/Text.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MessageMenu : public MenuBase {
public:
    void ShowMessage(int kind, int, int button1, int, const char16_t* text, int) override
    {
        messages.push_back({kind, button1, Utf16ToUtf8(text)});
    }
    struct Message {
        int kind, button;
        std::string text;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> messages;
};

class MenuBaseUserDataTest : public ::testing::Test {
protected:
    MenuBaseUserDataTest() : fakes(g_Modules)
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_MS | MODULE_TPEG);
        fakes.tpeg.dataPath = u"\\Storage Card\\Data\\tpeg\\POI.bin";
        for (BYTE* p = g_Profile.Section(PS_SEARCHAROUND); p < g_Profile.Section(PS_SEARCHAROUND) + 48; ++p)
            *p = 0xFF;
        g_pFrame = &frame;
    }
    ~MenuBaseUserDataTest() override
    {
        g_pFrame = nullptr;
        menu.CloseUserData(0xFFFF);
        menu.CloseAroundSearchData();
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::vector<std::string> Opens() const
    {
        std::vector<std::string> out;
        for (const std::string& c : fakes.ms.calls())
            if (c.find(".Open") != std::string::npos)
                out.push_back(c.substr(3, c.find('(') - 3));
        return out;
    }
    std::vector<std::string> Closes() const
    {
        std::vector<std::string> out;
        for (const std::string& c : fakes.ms.calls())
            if (c.find(".Close") != std::string::npos)
                out.push_back(c.substr(3, c.find('(') - 3));
        return out;
    }
    DWORD Entry(DWORD offset) { return GetLE32(g_Profile.Section(PS_SEARCHAROUND) + offset); }

    IsolatedRuntime runtime;
    ProfileSandbox sandbox;
    FakeEngineSet fakes;
    CMainFrame frame;
    MessageMenu menu;
};

TEST_F(MenuBaseUserDataTest, MasksOpenAndCloseTheirDatabasesInOrder)
{
    struct Case {
        int trafficMode;
        DWORD oilOnMap;
        DWORD mask;
        std::vector<std::string> opened, closed;
    };
    const Case cases[] = {
        {1, 0, 0x5, {"OpenTelDb", "OpenAroundDb"}, {"CloseTelDb"}}, // the around database stays open
        {1, 0, 0x7FFF, // the around database is still open from the row before
         {"OpenTelDb", "OpenAddressIndexDb", "OpenRecentDb", "OpenAdminHistoryDb", "OpenRoadAddressDb",
          "OpenRoadAddressIndexDb", "OpenInputHistoryDb", "OpenTpegPoiDb", "OpenUserTpegPoiDb"},
         {"CloseTelDb", "CloseAddressIndexDb", "CloseRecentDb", "CloseAdminHistoryDb", "CloseRoadAddressDb",
          "CloseRoadAddressIndexDb", "CloseInputHistoryDb", "CloseTpegPoiDb", "CloseUserTpegPoiDb"}},
        {1, 1, 0x7000, {"OpenTpegPoiDb", "OpenUserTpegPoiDb", "OpenOilPriceDb"},
         {"CloseTpegPoiDb", "CloseUserTpegPoiDb", "CloseOilPriceDb"}},
        {99, 1, 0x7000, {}, {}}, // no traffic service: the traffic bits do nothing
    };
    for (const Case& c : cases) {
        g_Modules.m_nTpegMode = c.trafficMode;
        frame.m_bOilOnMap = c.oilOnMap;
        fakes.ms.ClearCalls();
        menu.OpenUserData(c.mask);
        EXPECT_EQ(Opens(), c.opened) << c.mask;
        menu.OpenUserData(c.mask);
        EXPECT_EQ(Opens(), c.opened) << "an open database is not opened again";
        fakes.ms.ClearCalls();
        menu.CloseUserData(c.mask);
        EXPECT_EQ(Closes(), c.closed) << c.mask;
    }
    EXPECT_NE(g_Modules.m_hAroundDb, 0u);
}

TEST_F(MenuBaseUserDataTest, PathsAreFormedInTheirFoldersAndAFolderTooLongIsRefused)
{
    g_Modules.m_nTpegMode = 1;
    menu.OpenUserData(0x20 | 0x1);
    const std::string user = Utf16ToUtf8(g_Profile.UserDataFolder());
    const std::string data = Utf16ToUtf8(g_Profile.DataFolder());
    EXPECT_EQ(fakes.ms.CallsOf("OpenRecentDb"), std::vector<std::string>{"Ms.OpenRecentDb(" + user + "\\RecentData.bin)"});
    EXPECT_EQ(fakes.ms.CallsOf("OpenTelDb"), std::vector<std::string>{"Ms.OpenTelDb(" + data + "\\Tel)"});
    menu.CloseUserData(0x21);

    // A failed open leaves the handle closed; the next open tries again.
    fakes.ms.Queue("OpenAdminHistoryDb", 0);
    menu.OpenUserData(0x40);
    EXPECT_EQ(g_Modules.m_hAdminHistoryDb, 0u);
    menu.OpenUserData(0x40);
    EXPECT_NE(g_Modules.m_hAdminHistoryDb, 0u);
    menu.CloseUserData(0x40);

    // A traffic path that leaves no room for the terminator in 260 units opens nothing.
    fakes.tpeg.dataPath = std::u16string(260, u'x');
    fakes.ms.ClearCalls();
    menu.OpenUserData(0x1000);
    EXPECT_TRUE(fakes.ms.CallsOf("OpenTpegPoiDb").empty());
}

TEST_F(MenuBaseUserDataTest, CategoryListsRefuseDuplicatesAndFullListsAndCloseTheirGaps)
{
    for (DWORD code = 1; code <= 6; ++code)
        EXPECT_EQ(menu.AddUserAroundCategory(code * 100), 1);
    EXPECT_EQ(menu.AddUserAroundCategory(700), -1);
    EXPECT_EQ(menu.AddUserAroundCategory(300), 0);
    EXPECT_EQ(menu.messages,
              (std::vector<MessageMenu::Message>{
                  {11, 3, "사용자 주변업종은 6개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오."},
                  {10, 3, "이미 등록되어 있습니다."}}));
    EXPECT_EQ(menu.HasUserAroundCategory(300), 1);

    // Removing the second of three closes the gap and frees the last entry.
    EXPECT_EQ(menu.AddAroundCategory(11), 1);
    EXPECT_EQ(menu.AddAroundCategory(22), 1);
    EXPECT_EQ(menu.AddAroundCategory(33), 1);
    EXPECT_EQ(menu.AddAroundCategory(44), -1);
    EXPECT_EQ(menu.messages.back().text, "주변업종은 3개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오.");
    EXPECT_EQ(menu.messages.back().kind, 13);
    EXPECT_EQ(menu.RemoveAroundCategory(22), 1);
    EXPECT_EQ(Entry(24), 11u);
    EXPECT_EQ(Entry(28), 33u);
    EXPECT_EQ(Entry(32), MenuBase::kFreeCategory);
    EXPECT_EQ(menu.RemoveAroundCategory(22), 0);

    // The on-route list lies after the around tabs' list and does not touch it.
    EXPECT_EQ(menu.AddOnRouteCategory(55), 1);
    EXPECT_EQ(Entry(36), 55u);
    EXPECT_EQ(menu.HasAroundCategory(55), 0);
    EXPECT_EQ(menu.HasOnRouteCategory(55), 1);

    // The stored list is the one saved in the file.
    const auto file = ProfileSandbox::Read(sandbox.UserData("Pelu_config2.bin"));
    ASSERT_GE(file.size(), kProfileFileSize);
    EXPECT_EQ(ProfileSandbox::GetU32(file, SectionOffset(PS_SEARCHAROUND) + 36), 55u);
}

} // namespace
