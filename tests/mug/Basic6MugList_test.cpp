// The shared list of the built basic6.mug binds to a list control and pages with its thumb.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/BuildPaths.h"
#include "base/mFile.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"

namespace {

TEST(Basic6MugList, SharedListBindsAndPages)
{
    const std::string path = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
    ASSERT_TRUE(std::filesystem::exists(path));
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    ASSERT_NE(f, nullptr);
    {
        constexpr char16_t kScene[] = u"MENU_COMMON_CONTROL";
        MugStage stage;
        ASSERT_EQ(stage.LoadMug(f), 1);
        ASSERT_EQ(stage.SetOverlayScene(kScene), 1);
        MugGroup* rows = stage.GetGroup(kScene, 7);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->m_nKind, MUG_GROUP_LIST);
        EXPECT_EQ(rows->m_nRows, 5);
        EXPECT_EQ(stage.GetObjectCount(kScene, 7), 15);
        for (const char16_t* name : {u"list_thumb1", u"list_thumb2", u"list_thumb3"})
            EXPECT_NE(stage.FindResource(name), nullptr);

        CCtrlList list(47, 4, nullptr);
        list.Create(0, 0, 0, 5, 0, 0);
        for (int i = 0; i < 12; ++i)
            list.AddItem(u"row", static_cast<DWORD>(i));
        list.SetPagingCount(12);
        ASSERT_EQ(stage.BindListControl(&list, kScene, 7, 8, 4, 2), 1);
        EXPECT_EQ(list.m_dTrackLength, 160.0);
        EXPECT_EQ(list.m_nThumbLength, 40);
        EXPECT_EQ(stage.PageDown(kScene, 7), 5);
        stage.UpdateListScroll(kScene, 8, 2);
        RECT thumb;
        ASSERT_EQ(stage.GetObjectRect(kScene, 8, 4, &thumb), 1);
        EXPECT_EQ(thumb.top, 160); // half of the free 120 pixels below the track's top
    }
    mFile::Close(f);
}

} // namespace
