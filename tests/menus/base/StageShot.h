#pragma once
// The stage's screen drawn with the build's real drawing engine, for a menu test that reads the
// pixels a driver sees: the scenes are loaded again over the engine (their pictures are the
// engine's bitmaps), so the menu is entered after the shot is set up. The texts the menus draw
// themselves go through the module manager's drawing engine, which the fixture may keep a fake.
#include "mug/MugGroup.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "support/LabelPainter.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

class StageShot {
public:
    explicit StageShot(mFile* mug)
    {
        if (!m_painter.ok() || !mug)
            return;
        MugStage::SetDrawInterface(m_painter.engine());
        g_MugStage.ReleaseAll();
        m_ok = g_MugStage.LoadMug(mug) == 1 && g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL") == 1;
    }
    ~StageShot()
    {
        g_MugStage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
    }
    StageShot(const StageShot&) = delete;
    StageShot& operator=(const StageShot&) = delete;

    bool ok() const { return m_ok; }

    // The screen as the stage draws it now (written to $NAV_KEEP_SHOTS/<name>.png when set).
    RgbImage Draw(const std::string& name) const
    {
        IGraphics* engine = m_painter.engine();
        HDC surface = engine->GetSurfaceDC();
        HDC memdc = CreateCompatibleDC(surface);
        g_MugStage.Draw(nullptr, memdc);
        DeleteDC(memdc);
        std::vector<BYTE> back(800 * 480 * 3);
        engine->ReleaseSurfaceDC(back.data(), surface);
        RgbImage shot(800, 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
                shot.Set(x, y, static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0]);
            }
        if (const char* keep = std::getenv("NAV_KEEP_SHOTS"))
            shot.WritePng(std::string(keep) + "/" + name + ".png");
        return shot;
    }

    // The colour most of a list row's pixels have: its face, whatever the texts and marks on it.
    static std::uint32_t RowFace(const RgbImage& shot, const char16_t* scene, int group, int row)
    {
        MugGroup* g = g_MugStage.GetGroup(scene, group);
        RECT r{};
        if (!g || !g_MugStage.GetObjectRect(scene, group, g->GetRowFirstObject(row), &r))
            return 0;
        std::map<std::uint32_t, long> counts;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ++counts[shot.At(x, y)];
        std::uint32_t face = 0;
        long most = -1;
        for (const auto& [colour, n] : counts)
            if (n > most)
                face = colour, most = n;
        return face;
    }

    // How far two colours lie apart: the sum of their channels' differences.
    static int Distance(std::uint32_t a, std::uint32_t b)
    {
        int d = 0;
        for (int shift : {16, 8, 0})
            d += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
        return d;
    }

    // The focused row of a list stands out from the row below it, and the row above (when there is
    // one, -1 for none) looks like the row below: only the focus differs.
    static void ExpectFocusedRowStandsOut(const RgbImage& shot, const char16_t* scene, int group, int focusedRow,
                                          int above, int below)
    {
        const std::uint32_t focused = RowFace(shot, scene, group, focusedRow);
        const std::uint32_t other = RowFace(shot, scene, group, below);
        EXPECT_GE(Distance(focused, other), 60) << std::hex << focused << " " << other;
        if (above >= 0) {
            EXPECT_EQ(RowFace(shot, scene, group, above), other) << "the other rows alike";
        }
    }

private:
    LabelPainter m_painter;
    bool m_ok = false;
};
