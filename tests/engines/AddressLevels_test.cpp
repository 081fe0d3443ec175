// The address levels' index (Korea.gax) against the scan it replaces: every walk of the table
// gives the same levels (count, items, initial table, level key) through the index as through a
// handle whose index was removed, over the demo data and over a set of 20000 places (mkdemo
// --scale, whose place codes add districts and towns). Damaged indexes (entries out of order or
// outside the items, a head of other data) are refused and give the scan's levels too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "AddressIndex.h"
#include "DemoFile.h"
#include "DemoSearchIndex.h"
#include "DemoSearchRecords.h"
#include "DemoTables.h"
#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace address_levels_test {

namespace fs = std::filesystem;

constexpr std::uint32_t kProvinceParent = 0xFFFFFFFF;

struct Step {
    char op;   // 'i' enter by index, 'n' enter by number, 'f' initial filter, 'u' up
    DWORD arg;
};

class AddressLevels : public StandInModules {
protected:
    explicit AddressLevels(std::size_t scale = 0) : StandInModules(true, scale) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(gad.Load(root.Data("Korea.gad").string(), "GAD1"), DEMO_OK);
        ASSERT_EQ(gax.Load(root.Data("Korea.gax").string(), "GAX1"), DEMO_OK);
        items = DemoTable<DemoAddressItem>(gad, "ALVL");
        ASSERT_FALSE(items.empty());
    }
    void TearDown() override
    {
        for (DWORD db : opened)
            s->CloseAddressDb(db);
        StandInModules::TearDown();
    }

    DWORD Open()
    {
        const DWORD db = s->OpenAddressDb((std::u16string(g_Profile.DataFolder()) + u"\\Korea.gad").c_str());
        EXPECT_NE(db, 0u);
        opened.push_back(db);
        return db;
    }

    // The walks: the country, the provinces (all and under an initial), a province's districts,
    // a district's towns, a town without a lower level, a province empty in the demo, a way back
    // up, a scaled district, and the last item of the file entered through its parents.
    std::vector<std::vector<Step>> Walks() const
    {
        std::vector<std::vector<Step>> walks = {
            {},
            {{'i', 0}},
            {{'i', 0}, {'f', 1}},
            {{'i', 0}, {'f', 15}},
            {{'i', 0}, {'n', 11}},
            {{'i', 0}, {'n', 41}},
            {{'i', 0}, {'n', 11}, {'n', 440}},
            {{'i', 0}, {'n', 11}, {'n', 440}, {'i', 0}},
            {{'i', 0}, {'n', 41}, {'n', 830}, {'i', 0}},
            {{'i', 0}, {'n', 50}},
            {{'i', 0}, {'n', 11}, {'n', 440}, {'u', 0}},
            {{'i', 0}, {'n', 26}, {'n', 1}},
            {{'i', 0}, {'n', 50}, {'f', 15}},
        };
        std::vector<Step> last;
        for (std::uint32_t i = static_cast<std::uint32_t>(items.size() - 1); i < items.size(); i = items[i].parent)
            last.insert(last.begin(), Step{'n', items[i].number});
        last.insert(last.begin(), Step{'i', 0});
        walks.push_back(last);
        return walks;
    }

    // A walk from the root and the level it ends on, as text.
    std::string Walk(DWORD db, const std::vector<Step>& steps)
    {
        std::ostringstream out;
        out << s->AddrGoRoot(db);
        for (const Step& st : steps) {
            switch (st.op) {
            case 'i': out << " i" << s->AddrEnterByIndex(db, static_cast<WORD>(st.arg)); break;
            case 'n': out << " n" << s->AddrEnterByNumber(db, st.arg); break;
            case 'f': out << " f" << s->AddrSetInitialFilter(db, static_cast<BYTE>(st.arg)); break;
            default: out << " u" << s->AddrGoUp(db); break;
            }
        }
        const DWORD n = s->AddrGetLevelCount(db);
        out << " | key " << s->AddrGetLevelKey(db) << " | " << n << ':';
        s->AddrMoveFirst(db);
        for (DWORD i = 0; i < n; ++i) {
            AdminLevelRecord r{};
            if (!s->AddrReadItem(db, &r))
                break;
            out << ' ' << Utf16ToUtf8(r.szName) << '/' << Utf16ToUtf8(r.szSecondName) << '@' << r.dwUpper << ','
                << r.dwLower << ',' << r.lon10 << ',' << r.lat10 << ',' << int{r.byArea};
            if (!s->AddrMoveNext(db))
                break;
        }
        DWORD table[kAddrInitials] = {};
        s->AddrGetInitialTable(db, table);
        out << " | initials";
        for (DWORD t : table)
            out << ' ' << (t >> 16);
        return out.str();
    }

    std::vector<std::string> Levels(DWORD db)
    {
        std::vector<std::string> out;
        for (const auto& w : Walks())
            out.push_back(Walk(db, w));
        return out;
    }

    // Writes Korea.gax with the given sections.
    void WriteIndex(DemoIndexHead head, const std::vector<std::uint32_t>& entries,
                    const std::vector<DemoIndexRun>& runs)
    {
        DemoWriter w("GAX1", gax.DataVersion());
        w.Add("HEAD", sizeof head, &head, 1);
        w.Add("LVLP", entries);
        w.Add("LVLD", runs);
        const std::vector<std::uint8_t> bytes = w.Finish();
        FILE* f = std::fopen(root.Data("Korea.gax").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }

    void ExpectSameAsScans()
    {
        // The index of the data is taken and answers the provinces.
        AddressIndex index;
        ASSERT_TRUE(index.Use(gax, gad, "ALVL"));
        std::vector<std::uint32_t> provinces;
        ASSERT_TRUE(index.Children(kProvinceParent, provinces));
        EXPECT_EQ(provinces.size(), 17u);

        const std::vector<std::string> indexed = Levels(Open());
        const DemoIndexHead head = DemoTable<DemoIndexHead>(gax, "HEAD").at(0);
        const std::vector<std::uint32_t> entries = DemoTable<std::uint32_t>(gax, "LVLP");
        const std::vector<DemoIndexRun> runs = DemoTable<DemoIndexRun>(gax, "LVLD");
        fs::remove(root.Data("Korea.gax"));
        const std::vector<std::string> scanned = Levels(Open());
        ASSERT_EQ(indexed.size(), scanned.size());
        for (std::size_t i = 0; i < indexed.size(); ++i)
            EXPECT_EQ(indexed[i], scanned[i]) << "walk " << i;

        // Damaged indexes: the provinces' run out of order, an entry past the items, a head
        // counting other data. Each is refused (at opening or at the look-up) and the levels scanned.
        const DemoIndexRun& top = runs.back(); // the provinces' parent sorts last
        ASSERT_EQ(top.key, kProvinceParent);
        std::vector<std::uint32_t> swapped = entries, outside = entries;
        std::swap(swapped[top.first], swapped[top.first + 1]);
        outside[top.first + top.count - 1] = static_cast<std::uint32_t>(items.size());
        const struct {
            const char* what;
            DemoIndexHead head;
            const std::vector<std::uint32_t>& entries;
        } kDamaged[] = {{"out of order", head, swapped},
                        {"outside the items", head, outside},
                        {"other data", {head.records + 1, head.dataCrc}, entries}};
        for (const auto& d : kDamaged) {
            ASSERT_NO_FATAL_FAILURE(WriteIndex(d.head, d.entries, runs));
            DemoFile damaged;
            ASSERT_EQ(damaged.Load(root.Data("Korea.gax").string(), "GAX1"), DEMO_OK);
            AddressIndex refused;
            std::vector<std::uint32_t> children;
            EXPECT_FALSE(refused.Use(damaged, gad, "ALVL") && refused.Children(kProvinceParent, children)) << d.what;
            EXPECT_EQ(Levels(Open()), scanned) << d.what;
        }
    }

    ISearch* s = nullptr;
    DemoFile gad, gax;
    std::vector<DemoAddressItem> items;
    std::vector<DWORD> opened;
};

TEST_F(AddressLevels, DemoDataGivesTheScansLevels)
{
    ExpectSameAsScans();
}

class AddressLevelsAtScale : public AddressLevels {
protected:
    AddressLevelsAtScale() : AddressLevels(20000) {}
};

TEST_F(AddressLevelsAtScale, TwentyThousandPlacesGiveTheScansLevels)
{
    // The scaled places' codes are items of the tree: 부산's first district lists its towns.
    EXPECT_GT(items.size(), 10000u);
    const DWORD db = Open();
    const std::string busan = Walk(db, {{'i', 0}, {'n', 26}, {'n', 1}});
    EXPECT_EQ(busan.rfind("1 i1 n1 n1 |", 0), 0u) << busan;
    EXPECT_NE(busan.find(" 1동/1-dong@26001,100,"), std::string::npos) << busan;
    ExpectSameAsScans();
}

} // namespace address_levels_test
