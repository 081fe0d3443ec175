#include "platform/Registry.h"

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace registry_test {

namespace {

const char16_t* kPeLu = u"SOFTWARE\\VKD\\PeLu";

// How the settings reader asks: open the key, ask the size, then read the 4-byte value.
LONG readDword(const char16_t* name, DWORD& value, DWORD& type)
{
    HKEY key;
    LONG rc = RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPeLu, 0, KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    DWORD size = 0;
    rc = RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
    if (rc == ERROR_SUCCESS) {
        size = sizeof value;
        rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    }
    RegCloseKey(key);
    return rc;
}

LONG writeDword(HKEY key, const char16_t* name, DWORD value)
{
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { RegistryUseMemory(); }
    ~RegistryTest() override { RegistryUseMemory(); }

    HKEY create(HKEY root, const char16_t* path)
    {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
        return key;
    }
};

TEST_F(RegistryTest, MissingKeyAndValueAreReportedNotInvented)
{
    DWORD value = 7, type = 9;
    EXPECT_EQ(readDword(u"GPS_PORT_TYPE", value, type), ERROR_FILE_NOT_FOUND);

    HKEY key = create(HKEY_LOCAL_MACHINE, kPeLu);
    RegCloseKey(key);
    EXPECT_EQ(readDword(u"GPS_PORT_TYPE", value, type), ERROR_FILE_NOT_FOUND);

    HKEY none = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x1234));
    EXPECT_EQ(RegQueryValueEx(none, u"x", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(none), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPeLu, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, TypedValuesAndSizes)
{
    HKEY key = create(HKEY_LOCAL_MACHINE, kPeLu);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(writeDword(key, u"GPS_PORT_TYPE", 3), ERROR_SUCCESS);
    const char16_t text[] = u"COM5:";
    EXPECT_EQ(RegSetValueEx(key, u"GPS_DATA_TYPE", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    const BYTE blob[] = {1, 2, 3};
    EXPECT_EQ(RegSetValueEx(key, u"Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, u"Bad", 0, REG_DWORD, blob, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, u"Bad", 0, 7, blob, 3), ERROR_INVALID_PARAMETER);

    DWORD value = 0, type = 0;
    EXPECT_EQ(readDword(u"gps_port_type", value, type), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(type, REG_DWORD);

    // A text read as a DWORD: the type tells, and 4 bytes are too few for "COM5:" and its end.
    EXPECT_EQ(readDword(u"GPS_DATA_TYPE", value, type), ERROR_MORE_DATA);
    EXPECT_EQ(type, REG_SZ);

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"GPS_DATA_TYPE", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, sizeof text);
    char16_t buf[16];
    std::memset(buf, 0x55, sizeof buf);
    size = 4;
    EXPECT_EQ(RegQueryValueEx(key, u"GPS_DATA_TYPE", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text);
    EXPECT_EQ(buf[0], 0x5555); // nothing written when it does not fit
    size = sizeof buf;
    EXPECT_EQ(RegQueryValueEx(key, u"GPS_DATA_TYPE", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(buf), u"COM5:");

    BYTE out[3] = {};
    size = 3;
    EXPECT_EQ(RegQueryValueEx(key, u"Blob", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::memcmp(out, blob, 3), 0);

    EXPECT_EQ(RegDeleteValue(key, u"Blob"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, u"Blob"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, KeysOpenRelativeToOpenKeysAndIgnoreCase)
{
    HKEY vkd = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\VKD");
    DWORD disposition = 0;
    HKEY pelu = nullptr;
    EXPECT_EQ(RegCreateKeyEx(vkd, u"PeLu", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &pelu, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(writeDword(pelu, u"TRAFFIC_MODE", 4), ERROR_SUCCESS);
    RegCloseKey(pelu);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"software\\vkd\\PELU", 0, nullptr, 0, 0, nullptr, &pelu, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(pelu);

    DWORD value = 0, type = 0;
    EXPECT_EQ(readDword(u"TRAFFIC_MODE", value, type), ERROR_SUCCESS);
    EXPECT_EQ(value, 4u);
    HKEY other = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kPeLu, 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(other, nullptr);
    RegCloseKey(vkd);
}

TEST(RegistryFile, ChangesPersistAndABadFileLosesOnlyItsBadLines)
{
    TempDir temp;
    std::string file = (temp / "registry.txt").string();
    std::ofstream(file) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n"
                           "\"GPS_PORT_TYPE\"=dword:00000003\n"
                           "garbage line\n"
                           "\"GPS_BAUD_TYPE\"=dword:0001c200\n";
    RegistryUseFile(file);
    DWORD value = 0, type = 0;
    EXPECT_EQ(readDword(u"GPS_PORT_TYPE", value, type), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(readDword(u"GPS_BAUD_TYPE", value, type), ERROR_SUCCESS);
    EXPECT_EQ(value, 115200u);

    HKEY key;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPeLu, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(writeDword(key, u"ShowClock", 1), ERROR_SUCCESS);
    RegCloseKey(key);
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    RegistryUseMemory();
    EXPECT_EQ(readDword(u"ShowClock", value, type), ERROR_FILE_NOT_FOUND);
    RegistryUseFile(file);
    EXPECT_EQ(readDword(u"ShowClock", value, type), ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(readDword(u"GPS_PORT_TYPE", value, type), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u);

    // A file that cannot be replaced: the change is refused with an error, not reported done. A
    // value set to what it holds already is no change: nothing is written, and that succeeds.
    std::filesystem::remove_all(temp.path());
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPeLu, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(writeDword(key, u"ShowClock", 1), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(temp.path()));
    EXPECT_NE(writeDword(key, u"ShowClock", 2), ERROR_SUCCESS);
    RegCloseKey(key);
    RegistryUseMemory();
}

TEST(RegistryFile, AFileThatWasNotReadIsNeverWrittenOver)
{
    TempDir temp;
    const std::string file = (temp / "registry.txt").string();
    std::ofstream(file) << std::string(4 * 1024 * 1024 + 1, '#'); // over the size limit
    RegistryUseFile(file);
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kPeLu, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    if (key)
        RegCloseKey(key);
    EXPECT_EQ(std::filesystem::file_size(file), 4u * 1024 * 1024 + 1);
    RegistryUseMemory();
}

// A FIFO under the registry's name (which the program reads during its static construction) is
// refused at once with a line, never waited on, and never written over.
TEST(RegistryFile, AFifoIsRefusedAtOnceAndNeverWrittenOver)
{
    TempDir temp;
    const std::string file = (temp / "registry.txt").string();
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    const int result = RunForked([&] {
        RegistryUseFile(file);
        HKEY key = nullptr;
        DWORD disposition = 0;
        const LONG made =
            RegCreateKeyEx(HKEY_LOCAL_MACHINE, kPeLu, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition);
        if (key)
            RegCloseKey(key);
        return made == ERROR_SUCCESS ? 1 : 0;
    });
    EXPECT_EQ(result, 0) << (result < 0 ? "the registry waited on the FIFO" : "a key was written over the FIFO");
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
}

} // namespace

} // namespace registry_test
