// The bitmap cache: hits by name, eviction by insertion age, the 2 MB budget, the 54-entry table
// with its full log and complete clear, textures beside bitmaps, failures that change nothing.
#include "mug/MugBitmapCache.h"

#include <gtest/gtest.h>

#include <string>

#include "base/mFile.h"
#include "fakes/FakeGraphics.h"
#include "mug/TestBmp.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/TempDir.h"

namespace {

// A file holding one small BMP at offset 0; every cache key points at it.
class MugBitmapCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bmp = SolidBmp(2, 2, RGB(1, 2, 3));
        const std::string path = (dir / "pictures.bin").string();
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bmp.data(), 1, bmp.size(), f);
        std::fclose(f);
        file = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override
    {
        cache.Release(&graphics);
        mFile::Close(file);
    }
    // Inserts under the name, counting `size` bytes for it.
    HBITMAP Get(const std::u16string& name, std::uint32_t size = 0)
    {
        // The decoder reads the real picture; the counted size is what the caller states. Sizes
        // beyond the file fail the read, so large sizes are tested through textures.
        return cache.GetBitmap(file, &graphics, name.c_str(), 0, size ? size : static_cast<std::uint32_t>(bmp.size()));
    }
    std::u16string Slot(int i) const
    {
        const char16_t* n = cache.NameAt(i);
        return n ? n : u"(empty)";
    }
    static std::u16string Name(int i) { return u"pic" + Utf8ToUtf16(std::to_string(i)); }

    TempDir dir;
    std::vector<std::uint8_t> bmp;
    mFile* file = nullptr;
    FakeGraphics graphics;
    MugBitmapCache cache;
};

TEST_F(MugBitmapCacheTest, HitsNeverReorderSoEvictionIsByInsertionAge)
{
    HBITMAP first = Get(u"a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Get(u"a"), first) << "a hit answers the same section";
    EXPECT_EQ(cache.Count(), 1);
    for (int i = 0; i < 52; ++i)
        Get(Name(i));
    Get(u"a"); // a hit: no reordering
    EXPECT_EQ(Slot(0), u"(empty)");
    EXPECT_EQ(Slot(1), u"a") << "the oldest stays first";
    EXPECT_EQ(Slot(53), Name(51));
    EXPECT_EQ(cache.Count(), 53);
    EXPECT_EQ(cache.Bytes(), 53 * bmp.size());
}

TEST_F(MugBitmapCacheTest, FullTableIsLoggedAndTheNextMissEmptiesIt)
{
    FakeDebugConsole console;
    for (int i = 0; i < 53; ++i)
        Get(Name(i));
    Get(Name(53));
    EXPECT_EQ(cache.Count(), 54);
    ASSERT_TRUE(console.WaitFor(u">> Mug Cache is Full : count[54]", 2000));
    Get(u"next");
    EXPECT_TRUE(console.WaitFor(u">> Mug ClearAllCache-End!!!\n", 2000));
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(Slot(53), u"next");
    EXPECT_EQ(Slot(52), u"(empty)");
    EXPECT_EQ(cache.Bytes(), bmp.size());
}

TEST_F(MugBitmapCacheTest, ByteBudgetFreesTheOldestTexturesFirst)
{
    struct Step {
        const char16_t* name;
        std::uint32_t size;
        int count;           // entries after the step
        const char16_t* oldest;
    } steps[] = {
        {u"t1", 0x80000, 1, u"t1"},
        {u"t2", 0x80000, 2, u"t1"},
        {u"t3", 0x100000, 3, u"t1"},  // exactly 2 MB: fits
        {u"t4", 0x10, 3, u"t2"},      // t1 goes
        {u"huge", 0x300000, 1, u"huge"}, // larger than the budget: everything goes, it stays alone
    };
    for (const Step& s : steps) {
        const TextureId id = cache.GetTexture(file, &graphics, s.name, 0, s.size);
        EXPECT_NE(id, kNoTexture) << std::string(s.name, s.name + 2);
        EXPECT_EQ(cache.Count(), s.count);
        EXPECT_EQ(Slot(MugBitmapCache::kEntries - s.count), s.oldest);
    }
    EXPECT_EQ(cache.Bytes(), 0x300000u);
    EXPECT_EQ(graphics.releasedTextures, (std::set<TextureId>{1, 2, 3, 4})) << "evicted textures are released";
}

TEST_F(MugBitmapCacheTest, FailuresChangeNothingAndKindsShareTheNameSpace)
{
    EXPECT_EQ(cache.GetBitmap(file, &graphics, u"short", 0, 53), nullptr) << "too short to be a picture";
    EXPECT_EQ(cache.GetBitmap(file, &graphics, u"beyond", 0, 1u << 30), nullptr) << "size beyond the file";
    graphics.failTextures = true;
    EXPECT_EQ(cache.GetTexture(file, &graphics, u"tex", 0, 10), kNoTexture);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Bytes(), 0u);

    // A texture request hits the bitmap entry of the same name and answers "none".
    graphics.failTextures = false;
    ASSERT_NE(Get(u"same"), nullptr);
    EXPECT_EQ(cache.GetTexture(file, &graphics, u"same", 0, 10), kNoTexture);
    EXPECT_EQ(cache.Count(), 1);
    // Unnamed pictures never hit: each request decodes again.
    HBITMAP a = cache.GetBitmap(file, &graphics, u"", 0, static_cast<std::uint32_t>(bmp.size()));
    HBITMAP b = cache.GetBitmap(file, &graphics, u"", 0, static_cast<std::uint32_t>(bmp.size()));
    EXPECT_NE(a, b);
    EXPECT_EQ(cache.Count(), 3);
}

} // namespace
