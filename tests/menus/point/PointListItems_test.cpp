// The records behind the point list: each item's record keeps its place while the list grows past
// a block of storage, holds the point's fields but none of the blocks the engine handed with it,
// shows a name that fills its 32 units as 31, and frees what a touch loaded into it once (the
// sanitizer build checks it), listing after listing.
#include "menus/point/PointListItems.h"

#include "base/ByteOrder.h"
#include "menus/point/UserPointCopy.h"
#include "mug/controls/CCtrlList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SearchItemRecord Handed(std::uint32_t id, const std::u16string& name)
{
    SearchItemRecord r{};
    InitSearchItem(&r);
    PutLE32(r.bytes, id);
    r.bytes[12] = 5;
    r.bytes[35] = 3;
    PutLE32(r.bytes + 36, 16);
    std::memcpy(r.bytes + 44, name.data(), std::min<std::size_t>(name.size(), 32) * 2);
    return r;
}

TEST(PointListItems, RecordsKeepTheirPlacesAndOnlyWhatATouchLoaded)
{
    CCtrlList list(47, 4, nullptr);
    PointListItems items;
    for (int listing = 0; listing < 2; ++listing) {
        items.Clear(list);
        const int count = 700 + listing; // past two blocks of storage
        std::vector<const SearchItemRecord*> added;
        for (int i = 0; i < count; ++i) {
            SearchItemRecord handed = Handed(static_cast<std::uint32_t>(i + 1), u"점" + std::u16string(1, u'A' + i % 26));
            // A memo the engine handed with the item stays with the scratch.
            SetSearchItemBuffer(&handed, 0, std::calloc(4, 2));
            added.push_back(items.Add(list, handed));
            ClearSearchItem(&handed);
        }
        ASSERT_EQ(list.GetItemCount(), count);
        for (int i = 0; i < count; ++i) {
            const auto* r = reinterpret_cast<const SearchItemRecord*>(list.GetItemData(i));
            ASSERT_EQ(r, added[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(GetLE32(r->bytes), static_cast<std::uint32_t>(i + 1));
            EXPECT_EQ(r->bytes[35], 3) << "the sizes stay for the row's details button";
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ(GetSearchItemBuffer(r, b), nullptr) << i << " block " << b;
        }
        char16_t text[40] = {};
        list.GetItemText(27, text, std::size(text));
        EXPECT_EQ(std::u16string(text), u"점B");
        // A touched point's blocks, as LoadPointExtras allocates them.
        auto* touched = reinterpret_cast<SearchItemRecord*>(list.GetItemData(count - 1));
        ASSERT_TRUE(userpoint::AllocateBlocks(touched));
        EXPECT_NE(GetSearchItemBuffer(touched, 1), nullptr);
    }
    // A name filling all 32 units is shown as its first 31.
    items.Clear(list);
    const std::u16string full(32, u'가');
    const SearchItemRecord handed = Handed(1, full);
    items.Add(list, handed);
    char16_t text[40] = {};
    list.GetItemText(0, text, std::size(text));
    EXPECT_EQ(std::u16string(text), full.substr(0, 31));
    items.Release(list);
    EXPECT_EQ(list.GetItemCount(), 0);
}

} // namespace
