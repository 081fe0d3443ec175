// Search databases on demand, POI code groups and the unified-search region filter, over the fakes.
#include <gtest/gtest.h>

#include "support/ModulesSandbox.h"

namespace {

class CModulesSearchDb : public testing::Test {
protected:
    void SetUp() override
    {
        m = &box.Make();
        ASSERT_EQ(m->LoadModules(MODULE_STARTUP), 1u);
        m->m_hTelDb = 40;
        m->m_hPoiDb = 41;
        box.fakes->ms.ClearCalls();
    }
    FakeSearch& ms() { return box.fakes->ms; }
    BYTE& Stored() { return g_Profile.Byte(PS_SEARCH, 0); }
    std::vector<std::string> Tel() { return ms().CallsOf("TelSetCategory"); }

    ModulesSandbox box;
    CModules* m = nullptr;
};

TEST_F(CModulesSearchDb, RecentDataOpensOnceAndClosesOnce)
{
    m->OpenRecentData();
    m->OpenRecentData();
    ASSERT_EQ(ms().CallsOf("OpenRecentDb").size(), 1u);
    EXPECT_EQ(ms().CallsOf("OpenRecentDb")[0],
              "Ms.OpenRecentDb(" + Utf16ToUtf8(g_Profile.UserDataFolder()) + "\\RecentData.bin)");
    EXPECT_EQ(m->m_hRecentDb, 104u);
    m->CloseRecentData();
    m->CloseRecentData();
    EXPECT_EQ(ms().CallsOf("CloseRecentDb"), std::vector<std::string>{"Ms.CloseRecentDb(104)"});
    EXPECT_EQ(m->m_hRecentDb, 0u);
}

TEST_F(CModulesSearchDb, ThemeFileReplacesTheOpenOne)
{
    EXPECT_EQ(m->OpenThemeSearch(u"a.bin"), 1u);
    EXPECT_EQ(m->m_hThemeDb, 106u);
    ms().Script("OpenThemeDb", 0);
    EXPECT_EQ(m->OpenThemeSearch(u"b.bin"), 0u);
    EXPECT_EQ(m->m_hThemeDb, 0u);
    EXPECT_EQ(ms().calls(), (std::vector<std::string>{"Ms.OpenThemeDb(a.bin,41)", "Ms.CloseThemeDb(106)",
                                                      "Ms.OpenThemeDb(b.bin,41)"}));
    m->CloseThemeSearch(); // closes whatever the handle is, unchecked
    EXPECT_EQ(ms().CallsOf("CloseThemeDb").back(), "Ms.CloseThemeDb(0)");
}

TEST_F(CModulesSearchDb, PoiCodeGroups)
{
    const struct {
        DWORD group;
        BYTE count;
        DWORD first;
        DWORD thirteenth;
    } kRows[] = {{0, 5, 50301, 50320}, {1, 6, 50321, 0}, {2, 2, 50401, 0}, {3, 3, 60301, 0}, {4, 0, 7, 7}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.group);
        DWORD codes[kPoiCodesPerGroup];
        std::fill(std::begin(codes), std::end(codes), 7u);
        BYTE count = 99;
        m->GetPoiCodeGroup(row.group, codes, &count);
        EXPECT_EQ(count, row.count);
        EXPECT_EQ(codes[0], row.first);
        EXPECT_EQ(codes[12], row.thirteenth);
    }
}

TEST_F(CModulesSearchDb, RegionByButton)
{
    const struct {
        DWORD button;
        int number;
        int stored; // -1: unchanged
    } kRows[] = {{31, 2, 1}, {2, 9, 0}, {64, 15, 16}, {44, 10, 7}, {34, -1, -1}, {0, -1, -1}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.button);
        Stored() = 99;
        ms().ClearCalls();
        EXPECT_EQ(m->SelectUnityCategoryByButton(row.button), row.number);
        if (row.stored < 0) {
            EXPECT_EQ(Stored(), 99);
            EXPECT_TRUE(Tel().empty());
        } else {
            EXPECT_EQ(Stored(), row.stored);
            EXPECT_EQ(Tel(), std::vector<std::string>{"Ms.TelSetCategory(40," + std::to_string(row.number) + ")"});
        }
    }
}

// The greatest base code not above the code; below every base code counts as 부산.
TEST_F(CModulesSearchDb, RegionOfACode)
{
    const struct {
        DWORD code;
        DWORD number;
        BYTE position;
    } kRows[] = {
        {11000000, 9, 0},  {25999999, 9, 0},  {26000000, 8, 8},  {31500000, 11, 9}, {36000001, 10, 7},
        {46123456, 13, 13}, {49999999, 3, 12}, {50000000, 15, 16}, {4000000000u, 15, 16}, {1, 8, 8},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.code);
        Stored() = 3;
        EXPECT_EQ(m->SelectUnityCategoryByPoiCode(row.code, 0), row.number);
        EXPECT_EQ(Stored(), 3);
        EXPECT_EQ(m->SelectUnityCategoryByPoiCode(row.code, 1), row.number);
        EXPECT_EQ(Stored(), row.position);
    }
}

// Code 0: the stored region is set, then the filter is cleared; a stored position past the table
// is the first region.
TEST_F(CModulesSearchDb, CodeZeroClearsTheFilter)
{
    for (const auto& [stored, number] : {std::pair<BYTE, int>{1, 2}, {16, 15}, {17, 9}, {255, 9}}) {
        Stored() = stored;
        ms().ClearCalls();
        EXPECT_EQ(m->SelectUnityCategoryByPoiCode(0, 1), 0u);
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(Tel(), (std::vector<std::string>{"Ms.TelSetCategory(40," + std::to_string(number) + ")",
                                                    "Ms.TelSetCategory(40,0)"}));
    }
}

TEST_F(CModulesSearchDb, RegionNamesAndButtons)
{
    char16_t name[8] = u"kept";
    EXPECT_EQ(CModules::GetUnityCategoryPoiCode(17, name), 11000000u);
    EXPECT_EQ(std::u16string(name), u"kept");
    EXPECT_EQ(CModules::GetUnityCategoryPoiCode(7, name), 36000000u);
    EXPECT_EQ(std::u16string(name), u"세종");
    EXPECT_EQ(CModules::UnityCategoryToButton(10), 44);
    EXPECT_EQ(CModules::UnityCategoryToButton(9), 2);
    EXPECT_EQ(CModules::UnityCategoryToButton(0), -1);
    EXPECT_EQ(CModules::UnityCategoryToButton(18), -1);
    EXPECT_EQ(m->SelectUnityCategoryByIndex(5), 7);
    EXPECT_EQ(Tel().back(), "Ms.TelSetCategory(40,7)");
}

// The telephone search's province functions are the region table under other names: each
// province's area code selects it (stored position, province number on the telephone handle), and
// the province number gives the area code back.
TEST_F(CModulesSearchDb, TelephoneProvincesByAreaCode)
{
    const struct {
        const char16_t* name;
        DWORD areaCode;
        int number;
        DWORD adminCode;
    } kProvinces[] = {
        {u"서울", 2, 9, 11000000},   {u"경기", 31, 2, 41000000},  {u"인천", 32, 12, 28000000},
        {u"강원", 33, 1, 42000000},  {u"충남", 41, 16, 44000000}, {u"대전", 42, 7, 30000000},
        {u"충북", 43, 17, 43000000}, {u"세종", 44, 10, 36000000}, {u"부산", 51, 8, 26000000},
        {u"울산", 52, 11, 31000000}, {u"대구", 53, 6, 27000000},  {u"경북", 54, 4, 47000000},
        {u"경남", 55, 3, 48000000},  {u"전남", 61, 13, 46000000}, {u"광주", 62, 5, 29000000},
        {u"전북", 63, 14, 45000000}, {u"제주", 64, 15, 50000000},
    };
    for (DWORD position = 0; position < std::size(kProvinces); ++position) {
        const auto& p = kProvinces[position];
        ms().ClearCalls();
        Stored() = 0;
        EXPECT_EQ(m->SelectTelAreaByAreaCode(p.areaCode), p.number) << Utf16ToUtf8(p.name);
        EXPECT_EQ(Stored(), position) << Utf16ToUtf8(p.name);
        EXPECT_EQ(Tel(), std::vector<std::string>{"Ms.TelSetCategory(40," + std::to_string(p.number) + ")"});
        EXPECT_EQ(CModules::GetProvinceAreaCode(static_cast<DWORD>(p.number)), static_cast<int>(p.areaCode));
        char16_t name[8] = {};
        EXPECT_EQ(CModules::GetTelAreaAdminCode(position, name), p.adminCode);
        EXPECT_EQ(std::u16string(name), p.name);
        EXPECT_EQ(m->SelectTelAreaByIndex(position), p.number);
        EXPECT_EQ(m->SelectTelAreaByAdminCode(p.adminCode + 1001, 0), static_cast<DWORD>(p.number));
    }
    ms().ClearCalls();
    Stored() = 3;
    for (DWORD unknown : {0u, 1u, 34u, 56u, 70u, 1000u})
        EXPECT_EQ(m->SelectTelAreaByAreaCode(unknown), -1) << unknown;
    EXPECT_EQ(Stored(), 3);
    EXPECT_TRUE(Tel().empty());
    EXPECT_EQ(CModules::GetProvinceAreaCode(18), -1);
    EXPECT_EQ(CModules::GetProvinceAreaCode(0), -1);
}

}  // namespace
