// The owner draw through the real drawing engine (MGDIU.so): the wait popup's text, white,
// centred and broken between words, as it lands in the 24-bit back buffer.
#include "app/CMainFrame.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "mapscreen/StageCallbacks.h"
#include "modules/CModules.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace {

IGraphics* g_engine = nullptr;

// The module manager's loader: the real engine for the drawing library, nothing else.
ModuleIfPair* LoadEngine(const char16_t* path)
{
    const std::string file = Utf16ToUtf8(path);
    if (!g_engine || file.find("MGDIU") == std::string::npos)
        return nullptr;
    return new ModuleIfPair{g_engine, nullptr};
}
void ReleaseEngine(ModuleIfPair* pair) { delete pair; }

class OwnerDrawPixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = dlopen(NAV_BINARY_DIR "/engines/MGDIU/MGDIU.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto create = reinterpret_cast<IGraphics* (*)(void*)>(dlsym(library, "ModuleCreate"));
        release = reinterpret_cast<void (*)(IGraphics*)>(dlsym(library, "ModuleRelease"));
        ASSERT_TRUE(create && release);
        g_engine = create(library);
        ASSERT_NE(g_engine, nullptr);
        g_Modules.SetLibraryFunctions(&LoadEngine, &ReleaseEngine);
        g_Modules.LoadModules(MODULE_MGDI);
        ASSERT_EQ(g_Modules.Graphics(), g_engine);
        g_pFrame = &frame;
    }
    void TearDown() override
    {
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
        g_Modules.SetLibraryFunctions(nullptr, nullptr);
        if (g_engine)
            release(g_engine);
        g_engine = nullptr;
        if (library)
            dlclose(library);
    }
    // The surface handed back into a 24-bit bottom-up back buffer; the colour at (x, y).
    COLORREF At(int x, int y) const
    {
        const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
        return RGB(p[2], p[1], p[0]);
    }

    void* library = nullptr;
    void (*release)(IGraphics*) = nullptr;
    CMainFrame frame;
    std::vector<BYTE> back = std::vector<BYTE>(800 * 480 * 3);
};

TEST_F(OwnerDrawPixelsTest, WaitPopupTextIsCentredAndBrokenBetweenWords)
{
    const RECT box{200, 100, 440, 220};
    const char16_t* text = u"경로를 탐색하고 있습니다 잠시만 기다려 주십시오";
    g_engine->SetFontSize(20);
    g_engine->SetFont(1);
    ASSERT_GT(g_engine->GetTextWidth(text), box.right - box.left) << "the text must need more than one line";

    g_engine->SetColor(0, 0, 0, 1);
    g_engine->FillRect(0, 0, 800, 480, 1);
    OwnerDrawProc(u"MENU_COMMON_CONTROL", 5, 1, box.left, box.top, box.right, box.bottom, text, nullptr, 0, 0, 0);
    HDC dc = g_engine->GetSurfaceDC();
    g_engine->ReleaseSurfaceDC(back.data(), dc);

    // Rows with white ink, gathered into lines; each line's ink is centred on the box.
    struct Line {
        int top = -1, bottom = -1, left = 800, right = -1;
    };
    std::vector<Line> lines;
    bool inLine = false;
    long outside = 0;
    for (int y = 0; y < 480; ++y) {
        int left = 800, right = -1;
        for (int x = 0; x < 800; ++x) {
            const COLORREF c = At(x, y);
            if (GetRValue(c) > 0xC0 && GetGValue(c) > 0xC0 && GetBValue(c) > 0xC0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (c != 0 && (x < box.left || x >= box.right))
                ++outside;
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.push_back(Line{y, y, left, right});
        inLine = true;
        Line& l = lines.back();
        l.bottom = y;
        l.left = std::min(l.left, left);
        l.right = std::max(l.right, right);
    }
    ASSERT_GE(lines.size(), 2u) << "broken into lines";
    EXPECT_EQ(outside, 0) << "nothing beside the box";
    const int centre = (box.left + box.right) / 2;
    for (const Line& l : lines) {
        EXPECT_GE(l.top, box.top);
        EXPECT_NEAR((l.left + l.right) / 2.0, centre, 3.0) << "line at " << l.top;
        EXPECT_LE(l.right - l.left, box.right - box.left);
    }
    // The last line is shorter than the box: centring shows as a margin on both sides.
    EXPECT_GT(lines.back().left, box.left + 5);
    EXPECT_LT(lines.back().right, box.right - 5);
}

} // namespace
