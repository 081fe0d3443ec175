// Address and place-name look-ups, over the engine fakes.
#include <gtest/gtest.h>

#include "support/ModulesSandbox.h"

namespace {

class CModulesLookups : public testing::Test {
protected:
    void SetUp() override
    {
        m = &box.Make();
        ASSERT_EQ(m->LoadModules(MODULE_STARTUP), 1u);
    }
    FakeMapData& dal() { return box.fakes->dal; }
    FakeSearch& ms() { return box.fakes->ms; }

    ModulesSandbox box;
    CModules* m = nullptr;
};

// The three position texts cut the district name at its blanks; a one-word name is used whole.
TEST_F(CModulesLookups, PositionTextsOfADistrictName)
{
    const struct {
        const char16_t* district;
        const char16_t* admin;
        const char16_t* last;
        const char16_t* address;
    } kRows[] = {
        {u"서울특별시 강남구 역삼동", u"강남구 역삼동", u"역삼동", u"서울 강남구 역삼동"},
        {u"제주특별자치도 제주시 이도일동", u"제주시 이도일동", u"이도일동", u"제주 제주시 이도일동"},
        {u"어딘가시 중구 명동", u"중구 명동", u"명동", u"어딘가시 중구 명동"},
        {u"세종특별자치시", u"세종특별자치시", u"세종특별자치시", u"세종특별자치시"},
        {u"서울특별시", u"서울특별시", u"서울특별시", u"서울"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(Utf16ToUtf8(row.district));
        dal().adminName = row.district;
        char16_t out[kAdminNameUnits] = u"x";
        EXPECT_EQ(m->GetAdminName({1, 2}, out), 1u);
        EXPECT_EQ(std::u16string(out), row.admin);
        EXPECT_EQ(m->GetAdminLastName({1, 2}, out), 1u);
        EXPECT_EQ(std::u16string(out), row.last);
        EXPECT_EQ(m->GetAddressOfPos({1, 2}, out), 1u);
        EXPECT_EQ(std::u16string(out), row.address);
    }
}

TEST_F(CModulesLookups, PositionOutsideEveryDistrict)
{
    dal().Script("GetAdminName", 0);
    char16_t out[kAdminNameUnits] = u"kept";
    EXPECT_EQ(m->GetAdminLastName({1, 2}, out), 0u);
    EXPECT_EQ(std::u16string(out), u"kept");
    EXPECT_EQ(m->GetAdminName({1, 2}, out), 0u);
    EXPECT_EQ(std::u16string(out), u"행정계");
    u16cpy(out, kAdminNameUnits, u"kept");
    EXPECT_EQ(m->GetAddressOfPos({1, 2}, out), 0u);
    EXPECT_EQ(std::u16string(out), u"행정계");
    // The code of the position is what the name is asked for.
    dal().Script("GetAdminCode", 1144051000);
    m->GetAdminName({45703412, 13510565}, out);
    EXPECT_EQ(dal().CallsOf("GetAdminName").back(), "Dal.GetAdminName(1144051000)");
}

// Output is bounded by the caller's buffer.
TEST_F(CModulesLookups, TextsStayInsideTheCallersBuffer)
{
    dal().adminName = u"서울특별시 강남구 역삼동";
    char16_t out[6];
    std::fill(std::begin(out), std::end(out), u'#');
    m->GetAddressOfPos({1, 2}, out, 5);
    EXPECT_EQ(out[5], u'#');
    EXPECT_EQ(std::u16string(out), u"서울 강"); // 4 units and the terminator
}

TEST_F(CModulesLookups, ShortProvinceNames)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } kRows[] = {
        {u"서울특별시", u"서울"}, {u"경상남도", u"경남"}, {u"제주특별자치도", u"제주"},
        {u"서울", u"서울"},       {u"서울특별시청", u"서울특별시청"}, {u"", u""},
    };
    for (const auto& row : kRows) {
        char16_t name[32];
        u16cpy(name, 32, row.in);
        CModules::GetShortProvinceName(name);
        EXPECT_EQ(std::u16string(name), row.out);
    }
}

TEST_F(CModulesLookups, AddressTextOfACode)
{
    m->m_hAddressDb = 77;
    char16_t out[64] = u"kept";
    EXPECT_EQ(m->GetAddressText(1117054000, out), 0u);
    EXPECT_EQ(std::u16string(out), u"kept");
    EXPECT_EQ(ms().CallsOf("AddrGetNameByPos").back(), "Ms.AddrGetNameByPos(77,ptr,1117054000,0)");
    ms().Script("AddrGetNameByPos", 1);
    EXPECT_EQ(m->GetAddressText(1117054000, out), 1u);
}

TEST_F(CModulesLookups, NearHighwayByRoadClass)
{
    EXPECT_EQ(m->IsNearHighway({1, 2}), 0u); // no link near
    EXPECT_EQ(dal().CallsOf("FindNearestLink").back(), "Dal.FindNearestLink(7,ptr,500000,ptr,32769)");
    dal().Script("FindNearestLink", 1);
    EXPECT_EQ(m->IsNearHighway({1, 2}), 0u); // attributes unknown
    dal().Script("GetLinkAttributes", 1);
    // The fake leaves the record as given: road class 0 (highway).
    EXPECT_EQ(m->IsNearHighway({1, 2}), 1u);
}

TEST_F(CModulesLookups, PoiKindNames)
{
    m->m_hPoiDb = 5;
    char16_t out[32] = u"kept";
    m->GetPoiKindName(out, -1);
    EXPECT_EQ(std::u16string(out), u"kept");
    m->GetPoiKindName(out, 4);
    EXPECT_EQ(std::u16string(out), u"테마");
    EXPECT_TRUE(ms().CallsOf("PoiGetCategoryName").empty());
    m->GetPoiKindName(out, 0);
    EXPECT_EQ(std::u16string(out), u"주유소");
    m->GetPoiKindName(out, 6);
    EXPECT_EQ(ms().CallsOf("PoiGetCategoryName").back(), "Ms.PoiGetCategoryName(5,ptr,38,6)");
    EXPECT_EQ(std::u16string(out), u"");
}

}  // namespace
