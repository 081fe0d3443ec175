// The results' detail popup of a fixture place as the real drawing engine (MGDIU.so) paints the
// built basic6.mug's texts: the title in dark green, the wrapped rows in dark grey from
// the left and inside the wrap width, the page number white and centred on its dark cell.
#include "support/BuildPaths.h"
#include "app/CMainFrame.h"
#include "base/mFile.h"
#include "mapscreen/StageCallbacks.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/UnityDetailInfo.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_unity_detail_pixels_test {

namespace {

IGraphics* g_engine = nullptr;

ModuleIfPair* LoadEngine(const char16_t* path)
{
    const std::string file = Utf16ToUtf8(path);
    if (!g_engine || file.find("MGDIU") == std::string::npos)
        return nullptr;
    return new ModuleIfPair{g_engine, nullptr};
}
void ReleaseEngine(ModuleIfPair* pair) { delete pair; }

class DetailPopupPixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto create = reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate"));
        release = reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease"));
        ASSERT_TRUE(create && release);
        g_engine = static_cast<IGraphics*>(create(library));
        ASSERT_NE(g_engine, nullptr);
        g_Modules.SetLibraryFunctions(&LoadEngine, &ReleaseEngine);
        g_Modules.LoadModules(MODULE_MGDI);
        g_pFrame = &frame;
        m_file = mFile::Open(Utf8ToUtf16(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug").c_str(), MFILE_READONLY);
        ASSERT_NE(m_file, nullptr);
        MugStage::SetDrawInterface(g_engine);
        ASSERT_EQ(g_MugStage.LoadMug(m_file), 1);
        InstallStageCallbacks(g_MugStage);
        ASSERT_EQ(g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
        ASSERT_EQ(g_MugStage.ShowScene(CMenuSearchUnity::kScene), 1);
        frame.m_pCurMenu = &results;
    }
    void TearDown() override
    {
        frame.m_pCurMenu = nullptr;
        if (m_file) {
            g_MugStage.ReleaseAll();
            g_MugStage.m_pfnOwnerDraw = nullptr;
            g_MugStage.m_pfnPress = g_MugStage.m_pfnClick = g_MugStage.m_pfnSound = g_MugStage.m_pfnObjectEvent = nullptr;
            g_MugStage.m_pfnDragMove = nullptr;
            g_MugStage.m_pfnDragEnd = nullptr;
            g_MugStage.m_pfnMapDraw = nullptr;
            MugStage::SetDrawInterface(nullptr);
            mFile::Close(m_file);
        }
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
        g_Modules.SetLibraryFunctions(nullptr, nullptr);
        if (g_engine)
            release(g_engine);
        g_engine = nullptr;
        if (library)
            dlclose(library);
    }
    // The popup's objects drawn by the stage over their grounds (the panel's light colour, the page
    // number's dark cell), handed back into the buffer.
    void DrawPopup()
    {
        g_engine->SetColor(0xEE / 255.0f, 0xF2 / 255.0f, 0xF6 / 255.0f, 1);
        g_engine->FillRect(0, 0, 800, 480, 1);
        const RECT cell = Rect(13);
        g_engine->SetColor(0x2C / 255.0f, 0x3E / 255.0f, 0x50 / 255.0f, 1);
        g_engine->FillRect(cell.left, cell.top, cell.right, cell.bottom, 1);
        HDC surface = g_engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        for (int o = 0; o < g_MugStage.GetObjectCount(CMenuSearchUnity::kScene, CMenuSearchUnity::kDetailGroup); ++o)
            g_MugStage.DrawObject(nullptr, memdc, CMenuSearchUnity::kScene, CMenuSearchUnity::kDetailGroup, o);
        DeleteDC(memdc);
        g_engine->ReleaseSurfaceDC(back.data(), surface);
    }
    COLORREF At(int x, int y) const
    {
        const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
        return RGB(p[2], p[1], p[0]);
    }
    // The ink of the pixels inside box that pass the test: their count and extent.
    struct Ink {
        long pixels = 0;
        int left = 800, right = -1;
    };
    template <class Test>
    Ink InkIn(const RECT& box, Test test) const
    {
        Ink ink;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (test(At(x, y))) {
                    ++ink.pixels;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
        return ink;
    }
    RECT Rect(int object) const
    {
        RECT r{};
        g_MugStage.GetObjectRect(CMenuSearchUnity::kScene, CMenuSearchUnity::kDetailGroup, object, &r);
        return r;
    }

    void* library = nullptr;
    mFile* m_file = nullptr;
    void (*release)(void*) = nullptr;
    CMainFrame frame;
    CMenuSearchUnity results;
    std::vector<BYTE> back = std::vector<BYTE>(800 * 480 * 3);
};

TEST_F(DetailPopupPixelsTest, FixturePlacesPopup)
{
    UnityDetailInfo info;
    u16cpy(info.szTitle, std::size(info.szTitle), u"용산식당");
    u16cpy(info.pText1, UnityDetailInfo::kTextUnits,
           u"매일 10:00~22:00 (일요일 휴무) 점심시간 12:00~13:00 저녁 예약은 전화로 받습니다");
    u16cpy(info.pText2, UnityDetailInfo::kTextUnits, u"2시간 무료, 이후 30분당 1,000원");
    results.ShowDetailPage(info);
    ASSERT_GT(results.m_DetailList.GetItemCount(), 4) << "the hours wrap";
    DrawPopup();

    const RECT title = Rect(2);
    const auto green = [](COLORREF c) {
        return GetGValue(c) > GetRValue(c) + 20 && GetGValue(c) > GetBValue(c) + 20 && GetGValue(c) < 0xA0;
    };
    EXPECT_GT(InkIn(title, green).pixels, 40) << "the title in dark green";

    const auto dark = [](COLORREF c) { return GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80; };
    for (int o = 3; o <= 6; ++o) {
        const RECT row = Rect(o);
        const Ink ink = InkIn(row, dark);
        EXPECT_GT(ink.pixels, 30) << "row " << o;
        EXPECT_LT(ink.left, row.left + 12) << "row " << o << " from the left";
        EXPECT_LE(ink.right, row.left + CMenuSearchUnity::kDetailWrapWidth + 4) << "row " << o << " inside the wrap";
    }
    const RECT page = Rect(13);
    const auto white = [](COLORREF c) { return GetRValue(c) > 0xE0 && GetGValue(c) > 0xE0 && GetBValue(c) > 0xE0; };
    const Ink number = InkIn(page, white);
    EXPECT_GT(number.pixels, 15) << "the page number";
    EXPECT_NEAR((number.left + number.right) / 2.0, (page.left + page.right) / 2.0, 6.0) << "centred";
}

} // namespace

} // namespace cmenu_search_unity_detail_pixels_test
