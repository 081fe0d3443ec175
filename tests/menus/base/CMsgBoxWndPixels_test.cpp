// The message box's text as the real drawing engine (MGDIU.so) paints it: plain light letters on
// the box, drawn once, whatever outline and ground colours the text drawn before it left set.
#include "support/DrawingEngineLibrary.h"
#include "app/PopupWindows.h"
#include "mug/MugStage.h"

#include <gtest/gtest.h>

#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmsgboxwnd_pixels_test {

namespace {

// The box's face (ui/pictures.ui bg_popup) and its text's rectangle (MENU_COMMON_CONTROL 4:5).
constexpr COLORREF kFace = RGB(0x2A, 0x3A, 0x4E);
constexpr RECT kText{236, 150, 624, 280};

class MsgBoxTextPixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = drawing.Engine();
        ASSERT_NE(engine, nullptr) << drawing.Error();
        MugStage::SetDrawInterface(engine);
    }
    void TearDown() override { MugStage::SetDrawInterface(nullptr); }
    // The box's face, then its text drawn after another text that left a dark outline and a
    // ground colour set; the pixels handed back into the buffer.
    void DrawAfterOutlinedText(const char16_t* text)
    {
        engine->SetColor(GetRValue(kFace) / 255.0f, GetGValue(kFace) / 255.0f, GetBValue(kFace) / 255.0f, 1);
        engine->FillRect(0, 0, 800, 480, 1);
        engine->SetTextColor(RGB(0xFF, 0xFF, 0xFF));
        engine->SetTextOutlineColor(RGB(0, 0, 0));
        engine->SetTextBackColor(RGB(0x80, 0, 0));
        HDC surface = engine->GetSurfaceDC();
        MsgBoxDrawText(text, kText.left, kText.top, kText.right, kText.bottom);
        engine->ReleaseSurfaceDC(back.data(), surface);
    }
    COLORREF At(int x, int y) const
    {
        const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
        return RGB(p[2], p[1], p[0]);
    }
    template <class Test>
    long Count(Test test) const
    {
        long n = 0;
        for (int y = kText.top; y < kText.bottom; ++y)
            for (int x = kText.left; x < kText.right; ++x)
                n += test(At(x, y));
        return n;
    }

    DrawingEngineLibrary drawing;
    IGraphics* engine = nullptr;
    std::vector<BYTE> back = std::vector<BYTE>(800 * 480 * 3);
};

TEST_F(MsgBoxTextPixelsTest, TheTextIsPlainLightLettersOnTheFace)
{
    for (const char16_t* text : {u"검색 문자열을 입력하세요.", u"[용산역]을(를)\n삭제하시겠습니까?"}) {
        DrawAfterOutlinedText(text);
        const auto dark = [](COLORREF c) { return GetRValue(c) < 0x20 && GetGValue(c) < 0x20 && GetBValue(c) < 0x20; };
        const auto ground = [](COLORREF c) { return c == RGB(0x80, 0, 0); };
        const auto light = [](COLORREF c) { return GetRValue(c) > 0xD0 && GetGValue(c) > 0xD0 && GetBValue(c) > 0xD0; };
        EXPECT_EQ(Count(dark), 0) << "no outline around the letters";
        EXPECT_EQ(Count(ground), 0) << "no ground behind them";
        EXPECT_GT(Count(light), 300) << "the letters";
    }
}

} // namespace

} // namespace cmsgboxwnd_pixels_test
