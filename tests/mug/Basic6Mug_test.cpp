// The basic6.mug that the build compiles from ui/: the scenes and indices the toolkit and the
// start-up sequence address exist and load.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/BuildPaths.h"
#include "base/mFile.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

TEST(Basic6Mug, BuiltFileHoldsTheToolkitScenes)
{
    const std::string path = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
    ASSERT_TRUE(std::filesystem::exists(path));
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    ASSERT_NE(f, nullptr);
    {
        MugStage stage;
        ASSERT_EQ(stage.LoadMug(f), 1);
        ASSERT_EQ(stage.SetTopScene(u"INITMUG"), 1);
        ASSERT_EQ(stage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
        RECT progress;
        ASSERT_EQ(stage.GetObjectRect(u"INITMUG", 0, 3, &progress), 1);
        EXPECT_LT(progress.left, progress.right);

        struct Case {
            int group, objects;
        } cases[] = {{0, 25}, {1, 2}, {2, 1}, {3, 23}, {4, 7}, {5, 4}, {6, 1}};
        for (const Case& c : cases)
            EXPECT_EQ(stage.GetObjectCount(u"MENU_COMMON_CONTROL", c.group), c.objects) << c.group;
        char16_t text[16];
        ASSERT_EQ(stage.GetObjectText(u"MENU_COMMON_CONTROL", 0, 5, text, 16), 1);
        EXPECT_EQ(std::u16string(text), u"바로안내");
        EXPECT_NE(stage.FindResource(u"icon_loading"), nullptr);
        EXPECT_EQ(stage.GetObject(u"MENU_COMMON_CONTROL", 5, 2)->GetBehavior(), 6);

        // Every resource's bytes are a BMP inside the file.
        for (const MugResource& r : stage.GetResources()) {
            char magic[2] = {};
            ASSERT_EQ(mFile::Seek(f, stage.GetResourceDataBase() + r.dataOffset), 1);
            ASSERT_EQ(mFile::Read(f, magic, 2), 2u);
            EXPECT_EQ(std::string(magic, 2), "BM") << Utf16ToUtf8(r.name.c_str());
        }
    }
    mFile::Close(f);
}

} // namespace
