// The search stand-in's input and address histories over a damaged file: the file is set aside
// with its bytes as "<name>.bad", the history starts empty, and what is added now is kept across
// a reopening.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace search_history_files_test {

namespace {

class SearchHistoryFiles : public StandInModules {
protected:
    SearchHistoryFiles() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
    }
    ISearch* s = nullptr;
};

// One history kind: its file, its open and close, and an entry added and counted.
struct History {
    const char* file;
    std::function<DWORD(ISearch*, const char16_t*)> open;
    std::function<void(ISearch*, DWORD)> close;
    std::function<int(ISearch*, DWORD)> add;
    std::function<int(ISearch*, DWORD)> count;
};

TEST_F(SearchHistoryFiles, ADamagedFileIsSetAsideAndTheHistoryWrittenAgain)
{
    const History kinds[] = {
        {"InputHistory.bin", [](ISearch* e, const char16_t* p) { return e->OpenInputHistoryDb(p); },
         [](ISearch* e, DWORD db) { e->CloseInputHistoryDb(db); },
         [](ISearch* e, DWORD db) { return e->InputHistoryAdd(db, 0, 0, u"한강공원", 1, 100); },
         [](ISearch* e, DWORD db) { return e->InputHistoryGetCount(db); }},
        {"AdminHistory.bin", [](ISearch* e, const char16_t* p) { return e->OpenAdminHistoryDb(p); },
         [](ISearch* e, DWORD db) { e->CloseAdminHistoryDb(db); },
         [](ISearch* e, DWORD db) { return e->AdminHistoryAdd(db, 1, 2, 0x01000010, 11170, 54000, u"서울 용산구 ", 0); },
         [](ISearch* e, DWORD db) { return e->AdminHistoryGetCount(db); }},
    };
    const std::string damaged = "INH1 this is no container";
    for (const History& h : kinds) {
        SCOPED_TRACE(h.file);
        const std::filesystem::path file = root.UserData(h.file);
        std::filesystem::remove(file.string() + ".bad");
        std::ofstream(file, std::ios::binary) << damaged;
        const std::u16string path = std::u16string(g_Profile.UserDataFolder()) + u"\\" + Utf8ToUtf16(h.file);

        DWORD db = h.open(s, path.c_str());
        ASSERT_NE(db, 0u);
        EXPECT_EQ(h.count(s, db), 0);
        std::ifstream aside(file.string() + ".bad", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged) << "the damaged bytes are kept";
        EXPECT_EQ(h.add(s, db), 1);
        h.close(s, db);

        db = h.open(s, path.c_str());
        EXPECT_EQ(h.count(s, db), 1) << "the entry added after the damage was written";
        h.close(s, db);
    }
}

} // namespace

} // namespace search_history_files_test
