#include "platform/RegistryStore.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

DWORD dwordOf(const RegistryStore::Value* v)
{
    return v->data[0] | (v->data[1] << 8) | (v->data[2] << 16) | (static_cast<DWORD>(v->data[3]) << 24);
}

const char16_t* kPeLu = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu";

TEST(RegistryStore, ParsesTheFileForm)
{
    RegistryStore store;
    std::ostringstream log;
    int bad = store.Parse("\xEF\xBB\xBF# device settings\r\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\r\n"
                          "\"GPS_PORT_TYPE\"=dword:00000005\r\n"
                          "  \"GPS_BAUD_TYPE\"=dword:2580  \n"
                          "\"GPS_DATA_TYPE\"=\"text \\\"q\\\" \\\\ \xEC\x84\x9C\xEC\x9A\xB8\"\n"
                          "\"Blob\"=hex:01,ff,20\n"
                          "\"Empty\"=hex:\n"
                          "@=dword:ffffffff\n"
                          "\n"
                          "[hkey_current_user\\Other]\n",
                          log, "registry.txt");
    EXPECT_EQ(bad, 0) << log.str();
    EXPECT_EQ(dwordOf(store.Find(kPeLu, u"GPS_PORT_TYPE")), 5u);
    EXPECT_EQ(dwordOf(store.Find(u"hkey_local_machine\\software\\vkd\\pelu", u"gps_baud_type")), 9600u);
    const RegistryStore::Value* text = store.Find(kPeLu, u"GPS_DATA_TYPE");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type, REG_SZ);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text->data.data())), u"text \"q\" \\ 서울");
    EXPECT_EQ(store.Find(kPeLu, u"Blob")->data, (std::vector<BYTE>{0x01, 0xff, 0x20}));
    EXPECT_TRUE(store.Find(kPeLu, u"Empty")->data.empty());
    EXPECT_EQ(dwordOf(store.Find(kPeLu, u"")), 0xFFFFFFFFu);
    EXPECT_TRUE(store.HasKey(u"HKEY_LOCAL_MACHINE\\SOFTWARE"));
    EXPECT_TRUE(store.HasKey(u"HKEY_CURRENT_USER\\OTHER"));

    // What it writes reads back the same.
    RegistryStore again;
    EXPECT_EQ(again.Parse(store.Serialize(), log, "again"), 0);
    EXPECT_EQ(again.Serialize(), store.Serialize());
}

TEST(RegistryStore, SkipsBadLinesAndKeepsTheRest)
{
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"\"V\"=dword:123456789", "1 to 8 hexadecimal"},
        {"\"V\"=dword:", "1 to 8 hexadecimal"},
        {"\"V\"=dword:12g4", "1 to 8 hexadecimal"},
        {"\"V\"=hex:1,2", "two-digit"},
        {"\"V\"=hex:01,", "two-digit"},
        {"\"V\"=\"open", "quoted text"},
        {"\"V\"=\"a\" tail", "quoted text"},
        {"\"V\"=\"bad \\q escape\"", "quoted text"},
        {"\"V\"=qword:1", "unknown value form"},
        {"\"V\" dword:1", "followed by '='"},
        {"\"V", "quoted text"},
        {"V=dword:1", "not a key"},
    };
    for (const Case& c : cases) {
        RegistryStore store;
        std::ostringstream log;
        std::string text = std::string("[HKEY_LOCAL_MACHINE\\K]\n\"A\"=dword:1\n") + c.line + "\n\"B\"=dword:2\n";
        EXPECT_EQ(store.Parse(text, log, "r.txt"), 1) << c.line;
        EXPECT_NE(log.str().find("r.txt:3: "), std::string::npos) << log.str();
        EXPECT_NE(log.str().find(c.reason), std::string::npos) << c.line << " -> " << log.str();
        EXPECT_NE(store.Find(u"HKEY_LOCAL_MACHINE\\K", u"A"), nullptr) << c.line;
        EXPECT_NE(store.Find(u"HKEY_LOCAL_MACHINE\\K", u"B"), nullptr) << c.line;
    }
    // Values under a bad or unknown key, or before any key, belong nowhere: never to the key above.
    RegistryStore store;
    std::ostringstream log;
    EXPECT_EQ(store.Parse("\"X\"=dword:1\n[HKEY_NOWHERE\\K]\n\"Y\"=dword:1\n"
                          "[HKEY_LOCAL_MACHINE\\A]\n[HKEY_LOCAL_MACHINE\\B\n\"Z\"=dword:1\n",
                          log, "r.txt"),
              5);
    EXPECT_EQ(store.Serialize(), "[HKEY_LOCAL_MACHINE]\n\n[HKEY_LOCAL_MACHINE\\A]\n\n");
}

} // namespace
