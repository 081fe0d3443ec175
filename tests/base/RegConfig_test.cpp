#include "base/RegConfig.h"

#include "base/GpsPortSetup.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct FakeGps : IGpsPortSetup {
    struct Call {
        DWORD port, baud, fromRegistry, portMode;
        bool operator==(const Call&) const = default;
    };
    void SetGPSPortBaudType(DWORD port, DWORD baud, DWORD fromRegistry, DWORD portMode) override
    {
        calls.push_back({port, baud, fromRegistry, portMode});
    }
    BOOL FindGpsPort(DWORD* found) override
    {
        ++searches;
        *found = receiverPort;
        return receiverPort != 0;
    }
    void SetGpsPort(DWORD port) override { usedPort = port; }

    std::vector<Call> calls;
    int searches = 0;
    DWORD receiverPort = 0;
    DWORD usedPort = 0;
};

std::string Utf16Name(const std::map<std::u16string, DWORD>& values)
{
    std::string out;
    for (const auto& [name, value] : values)
        out += Utf16ToUtf8(name) + "=" + std::to_string(value) + " ";
    return out;
}

class RegConfigTest : public ::testing::Test {
protected:
    RegConfigTest() { RegistryUseMemory(); }
    ~RegConfigTest() override { RegistryUseMemory(); }

    void Set(const std::map<std::u16string, DWORD>& values)
    {
        HKEY key = nullptr;
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kRegConfigKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 &disposition),
                  ERROR_SUCCESS);
        for (const auto& [name, value] : values)
            RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }
    void SetString(const char16_t* name, const std::u16string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kRegConfigKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>((text.size() + 1) * 2));
        RegCloseKey(key);
    }

    FakeDebugConsole console;
    FakeGps gps;
    CRegConfig config;
};

TEST_F(RegConfigTest, WithoutTheKeyEveryMemberKeepsItsDefault)
{
    EXPECT_EQ(config.ReadAll(&gps), 1);
    CRegConfig defaults;
    EXPECT_EQ(config.VolumeLevel, 0xFFFFFFFFu);
    EXPECT_EQ(config.TRAFFIC_MODE, 99u);
    EXPECT_EQ(config.GPS_PORT_TYPE, 1u);
    EXPECT_EQ(config.GPS_BAUD_TYPE, 9600u);
    EXPECT_EQ(config.RYBitMask, 0xF800u);
    EXPECT_EQ(config.MenuAniTypePresent, 0u);
    EXPECT_EQ(config.TollFareType, defaults.TollFareType);
    EXPECT_EQ(gps.calls, (std::vector<FakeGps::Call>{{1, 9600, 0, 0}}));
    EXPECT_EQ(gps.searches, 0);
    EXPECT_TRUE(console.Has(u"{Registry Read Fail}Open GPS_PORT_TYPE failed\n"));
    EXPECT_TRUE(console.Has(u"{CheckRegType} Open RegOpenKey failed(VolumeType)\n"));
}

TEST_F(RegConfigTest, ReadRules)
{
    struct Case {
        std::map<std::u16string, DWORD> stored;
        DWORD CRegConfig::*member;
        DWORD expected;
    };
    const Case cases[] = {
        {{{u"VolumeLevel", 7}}, &CRegConfig::VolumeLevel, 3},
        {{{u"VolumeLevel", 5}}, &CRegConfig::VolumeLevel, 5},
        {{{u"VolumeType", 5}}, &CRegConfig::VolumeType, 2},
        {{{u"VolumeType", 4}}, &CRegConfig::VolumeType, 4},
        {{{u"MenuType", 4}}, &CRegConfig::MenuType, 0},
        {{{u"MenuType", 2}, {u"MenuImage", 5}}, &CRegConfig::MenuImage, 0},
        {{{u"MenuType", 3}, {u"MenuImage", 5}}, &CRegConfig::MenuImage, 5},
        {{{u"MenuAniType", 2}}, &CRegConfig::MenuAniType, 0xFFFFFFFF},
        {{{u"MenuAniType", 2}}, &CRegConfig::MenuAniTypePresent, 1},
        {{{u"MenuAniType", 1}}, &CRegConfig::MenuAniType, 1},
        {{{u"DisplayType", 0}, {u"BitCount", 32}}, &CRegConfig::BitCount, 16},
        {{{u"DisplayType", 1}, {u"BitCount", 32}}, &CRegConfig::BitCount, 32},
        {{{u"TRAFFIC_MODE", 2}}, &CRegConfig::TRAFFIC_MODE, 2},
        {{{u"TollFareType", 6}}, &CRegConfig::TollFareType, 6},
        {{{u"GPS_DATA_TYPE", 1}}, &CRegConfig::GPS_DATA_TYPE, 1},
    };
    for (const Case& c : cases) {
        RegistryUseMemory();
        Set(c.stored);
        CRegConfig fresh;
        fresh.ReadAll(nullptr);
        EXPECT_EQ(fresh.*c.member, c.expected) << Utf16Name(c.stored);
    }
}

TEST_F(RegConfigTest, DataTypeStoredAsTextCountsAsZero)
{
    Set({{u"GPS_DATA_TYPE", 1}});
    SetString(u"GPS_DATA_TYPE", u"1");
    SetString(u"BTN_CLICK_MSG", u"long text value");
    config.ReadAll(nullptr);
    EXPECT_EQ(config.GPS_DATA_TYPE, 0u);
    EXPECT_EQ(config.BTN_CLICK_MSG, 0u);
    EXPECT_TRUE(console.Has(u"RegGPSDataType(0)(1)\n"));
}

TEST_F(RegConfigTest, GpsPortHandOver)
{
    struct Case {
        std::map<std::u16string, DWORD> stored;
        FakeGps::Call call;
        DWORD modePresent;
        const char16_t* logged; // a line the read leaves, or none
    };
    const Case cases[] = {
        {{{u"GPS_PORT_TYPE", 4}}, {1, 9600, 0, 0}, 0, u"{Registry Read Fail}Open GPS_BAUD_TYPE failed\n"},
        {{{u"GPS_PORT_TYPE", 4}, {u"GPS_BAUD_TYPE", 4800}}, {4, 4800, 1, 0}, 0, nullptr},
        {{{u"GPS_PORT_TYPE", 4}, {u"GPS_BAUD_TYPE", 4800}, {u"GPS_PORT_MODE", 2}}, {4, 4800, 1, 2}, 1, nullptr},
    };
    for (const Case& c : cases) {
        RegistryUseMemory();
        Set(c.stored);
        FakeGps fake;
        CRegConfig fresh;
        fresh.ReadAll(&fake);
        EXPECT_EQ(fake.calls, (std::vector<FakeGps::Call>{c.call}));
        EXPECT_EQ(fresh.GpsPortModePresent, c.modePresent);
        EXPECT_EQ(fake.searches, 0);
        if (c.logged) {
            EXPECT_TRUE(console.Has(c.logged)) << Utf16Name(c.stored);
        }
    }
}

TEST_F(RegConfigTest, PortSearchRunsOnlyWhenAskedAndAdoptsThePortFound)
{
    Set({{u"GPS_PORT_TYPE", 1}, {u"GPS_BAUD_TYPE", 9600}, {u"GPS_AUTO_FIND", 1}});
    gps.receiverPort = 3;
    config.ReadAll(&gps);
    EXPECT_EQ(gps.searches, 1);
    EXPECT_EQ(gps.usedPort, 3u);
    EXPECT_TRUE(console.Has(u"Start Gps Port, BaudRate Auto Finding\n"));
    EXPECT_TRUE(console.WaitFor(u"End Auto Finding : [Com3] Time[", 1000));

    FakeGps none;
    CRegConfig again;
    again.ReadAll(&none);
    EXPECT_EQ(none.usedPort, 0u);
    EXPECT_TRUE(console.Has(u"Auto Find Failed\n"));

    Set({{u"GPS_AUTO_FIND", 2}});
    FakeGps notAsked;
    CRegConfig third;
    third.ReadAll(&notAsked);
    EXPECT_EQ(notAsked.searches, 0);
}

} // namespace
