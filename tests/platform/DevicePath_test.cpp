#include "platform/DevicePath.h"

#include "platform/LastError.h"
#include "platform/Text.h"
#include "support/ProcessRoot.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class DevicePathTest : public ::testing::Test {
protected:
    DevicePathTest() : m_scope(m_temp / "bin")
    {
        std::filesystem::create_directories(m_temp / "UserData" / "MyPoint");
        std::filesystem::create_directories(m_temp / "Data");
        std::filesystem::create_directories(m_temp / "bin" / "Capture");
        std::ofstream(m_temp / "UserData" / "Pelu_config2.bin") << "x";
        std::ofstream(m_temp / "Data" / "Korea.GTH") << "x";
    }
    std::string host(const std::string& relative) const { return (m_temp / relative).string(); }

    TempDir m_temp;
    ProgramFolderScope m_scope;
};

TEST_F(DevicePathTest, MapsDevicePathsUnderTheRoot)
{
    struct Case {
        const char16_t* device;
        std::string host;
    } cases[] = {
        {u"\\Storage Card\\Quorvanel_PeLu", "bin"},
        {u"\\Storage Card\\Quorvanel_PeLu\\basic6.mug", "bin/basic6.mug"},
        {u"\\Storage Card\\Quorvanel_PeLu\\capture\\capture0.bmp", "bin/Capture/capture0.bmp"},
        {u"\\storage card\\QUORVANEL_PELU\\x", "bin/x"},
        {u"\\Storage Card\\UserData\\Pelu_config2.bin", "UserData/Pelu_config2.bin"},
        {u"\\Storage Card\\userdata\\PELU_CONFIG2.BIN", "UserData/Pelu_config2.bin"},
        {u"\\Storage Card\\Data\\Korea.gth", "Data/Korea.GTH"},
        {u"\\Storage Card\\Data\\", "Data"},
        {u"\\Storage Card\\UserData\\New\\file.txt", "UserData/New/file.txt"}, // missing: kept as written
        {u"\\Storage Card\\Quorvanel_PeLuX\\a", "Quorvanel_PeLuX/a"},         // whole components only
        {u"\\Storage Card", ""},
        {u"\\Data\\Korea.gth", "Data/Korea.GTH"},
        {u"Capture\\capture1.bmp", "bin/Capture/capture1.bmp"}, // relative to the program folder
    };
    for (const Case& c : cases) {
        std::string expected = c.host.empty() ? m_temp.str() : host(c.host);
        EXPECT_EQ(ToHostPath(c.device), expected) << Utf16ToUtf8(c.device);
    }
    EXPECT_EQ(ToHostPath(u"/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(ToHostPath(static_cast<const char16_t*>(nullptr)), "");
}

TEST_F(DevicePathTest, ExactNameWinsOverCaseInsensitiveMatch)
{
    std::ofstream(m_temp / "Data" / "korea.gth") << "y";
    EXPECT_EQ(ToHostPath(u"\\Storage Card\\Data\\korea.gth"), host("Data/korea.gth"));
    EXPECT_EQ(ToHostPath(u"\\Storage Card\\Data\\Korea.GTH"), host("Data/Korea.GTH"));
    // Neither exact: the smallest of the matching names, independent of the folder's order.
    EXPECT_EQ(ToHostPath(u"\\Storage Card\\Data\\KOREA.gth"), host("Data/Korea.GTH"));
}

TEST_F(DevicePathTest, ProgramFolderForms)
{
    EXPECT_EQ(GetProgramFolderHost(), host("bin"));
    EXPECT_EQ(GetProgramFolder(), u"\\Storage Card\\Quorvanel_PeLu");

    char16_t path[260];
    DWORD n = GetModuleFileName(nullptr, path, 260);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(n, u16len(path));
    // The system cuts at the last backslash to find its folder, and once more for the parent.
    const char16_t* last = u16rchr(path, u'\\');
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::u16string(path, static_cast<std::size_t>(last - path)), GetProgramFolder());
    EXPECT_EQ(ToHostPath(std::u16string(path, static_cast<std::size_t>(last - path))), host("bin"));
    EXPECT_NE(u16str(path, u"\\Quorvanel_PeLu"), nullptr);

    char16_t small[8];
    SetLastError(0);
    EXPECT_EQ(GetModuleFileName(nullptr, small, 8), 8u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(u16len(small), 7u);
    EXPECT_EQ(GetModuleFileName(nullptr, small, 0), 0u);
}

TEST(DevicePath, ProgramFolderDefaultsToTheExecutablesFolder)
{
    TempDir temp;
    std::string before = GetProgramFolderHost();
    {
        ProgramFolderScope scope(temp / "root" / "bin");
        EXPECT_EQ(GetProgramFolderHost(), (temp / "root" / "bin").string());
    }
    EXPECT_EQ(GetProgramFolderHost(), before);
    EXPECT_EQ(navtest::DefaultProgramFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

} // namespace
