// Paging a 1000-row list of a menu over the common page's eleven rows, page by page: the list
// moves a page, the rows get their texts again and the page is marked for repainting. With owner
// draw, the eleven rows of the page are then painted by the menu's item painter (list rows of its
// own scene) into the real drawing engine's surface, as one stage draw asks for them; beside it the
// same texts straight through the engine. Goal: under 2 ms a page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/CMainFrame.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "menus/base/MenuBase.h"
#include "mug/MugStage.h"
#include "mug/MugWriter.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "support/DrawingEngine.h"

namespace {

std::string MakeFile()
{
    MugSceneDesc common;
    common.name = u"MENU_COMMON_CONTROL";
    for (int g = 0; g < 3; ++g) {
        MugGroupDesc group;
        group.name = u"g";
        group.number = static_cast<BYTE>(g);
        for (int o = 0; g == 0 && o <= 24; ++o) {
            MugObjectDesc d;
            d.type = 1;
            d.name = u"row";
            d.number = static_cast<BYTE>(o);
            d.top = static_cast<WORD>(20 * o);
            d.right = 700;
            d.bottom = static_cast<WORD>(20 * o + 18);
            group.objects.push_back(d);
        }
        common.groups.push_back(group);
    }
    MugSceneDesc menu;
    menu.name = u"MENU_TEST";
    MugGroupDesc g0;
    g0.name = u"g";
    MugObjectDesc o0;
    o0.name = u"o";
    o0.right = 10;
    o0.bottom = 10;
    g0.objects.push_back(o0);
    menu.groups.push_back(g0);
    // Group 1: a list of eleven rows (group kind 2), painted by the menu's item painter.
    MugGroupDesc rows;
    rows.name = u"rows";
    rows.number = 1;
    rows.kind = 2;
    for (int o = 0; o < 11; ++o) {
        MugObjectDesc d;
        d.type = 1;
        d.name = u"row";
        d.number = static_cast<BYTE>(o);
        d.left = 20;
        d.top = static_cast<WORD>(40 + 38 * o);
        d.right = 700;
        d.bottom = static_cast<WORD>(40 + 38 * o + 36);
        rows.objects.push_back(d);
    }
    menu.groups.push_back(rows);
    MugFileDesc desc;
    desc.scenes.push_back(menu);
    desc.scenes.push_back(common);
    const std::string path = (std::filesystem::temp_directory_path() / "bench_menu_list.mug").string();
    MugWriter::WriteFile(desc, path);
    return path;
}

class PagingMenu : public MenuBase {
public:
    void Redraw() override {} // the window's paint is not part of the page step
};

void BM_PageThroughThousandRows(benchmark::State& state)
{
    static const std::string path = MakeFile();
    mFile* f = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    g_MugStage.LoadMug(f);
    g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL");
    g_MugStage.ShowScene(u"MENU_TEST");
    POINT origin{0, 0};
    CCtrlList list(20, 0, &origin);
    list.SetRowsPerPage(11);
    for (int i = 0; i < 1000; ++i)
        list.AddItem(Utf8ToUtf16("서울특별시 중구 세종대로 " + std::to_string(i) + "번길").c_str(), static_cast<DWORD>(i));
    list.SetPagingCount(1000);
    PagingMenu menu;
    menu.FillCommonListPage(&list);
    for (auto _ : state) {
        if (menu.ListPageDown(&list) == -1)
            menu.ListGoToPage(&list, 1);
    }
    state.SetLabel("per page; goal under 2 ms");
    g_MugStage.ReleaseAll();
    mFile::Close(f);
}
BENCHMARK(BM_PageThroughThousandRows)->Unit(benchmark::kMicrosecond);

// The real drawing engine behind g_Modules and a main window whose text routines the painter uses,
// with the list and its scenes.
class Setup {
public:
    Setup()
    {
        MugStage::SetDrawInterface(m_drawing.engine());
        static const std::string path = MakeFile();
        m_file = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
        g_MugStage.LoadMug(m_file);
        g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL");
        g_MugStage.ShowScene(u"MENU_TEST");
        list.SetRowsPerPage(11);
        for (int i = 0; i < 1000; ++i)
            list.AddItem(Utf8ToUtf16("서울특별시 중구 세종대로 " + std::to_string(i) + "번길").c_str(),
                         static_cast<DWORD>(i));
        list.SetPagingCount(1000);
        u16cpy(menu.m_szScene, 32, u"MENU_TEST");
        menu.FillCommonListPage(&list);
    }
    ~Setup()
    {
        g_MugStage.ReleaseAll();
        mFile::Close(m_file);
        MugStage::SetDrawInterface(nullptr);
    }
    bool ok() const { return m_drawing.ok(); }
    IGraphics* engine() const { return m_drawing.engine(); }
    // The page's rows: (rectangle of row i, the item's text).
    template <typename Fn>
    void ForPageRows(Fn&& fn)
    {
        const int top = static_cast<int>(list.GetTopIndex());
        for (int i = 0; i < 11 && top + i < list.GetItemCount(); ++i) {
            const char16_t* text = nullptr;
            const char16_t* second = nullptr;
            list.GetItemTexts(top + i, &text, &second);
            fn(i, RECT{20, 40 + 38 * i, 700, 40 + 38 * i + 36}, text);
        }
    }

    POINT origin{0, 0};
    CCtrlList list{20, 0, &origin};
    PagingMenu menu;

private:
    CMainFrame m_frame;
    bench::DrawingModule m_drawing{&m_frame};
    mFile* m_file = nullptr;
};

void BM_PageThroughThousandRowsWithOwnerDraw(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok()) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    for (auto _ : state) {
        if (setup.menu.ListPageDown(&setup.list) == -1)
            setup.menu.ListGoToPage(&setup.list, 1);
        setup.ForPageRows([&](int row, const RECT& r, const char16_t* text) {
            setup.menu.DrawListItem(u"MENU_TEST", 1, row, r.left, r.top, r.right, r.bottom, text, nullptr, 0, 0, 0);
        });
    }
    state.SetLabel("per page (refill, row texts, owner draw); goal under 2 ms");
}
BENCHMARK(BM_PageThroughThousandRowsWithOwnerDraw)->Unit(benchmark::kMicrosecond);

// The limit in the same run: the eleven texts of a page in the row style straight through the
// engine, without the list, the stage or the painter.
void BM_PageLimit_EngineTexts(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok()) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    for (auto _ : state) {
        setup.ForPageRows([&](int, const RECT& r, const char16_t* text) {
            setup.engine()->SetFont(0);
            setup.engine()->SetTextColor(0x313131);
            setup.engine()->SetTextOutlineColor(0x313131);
            setup.engine()->SetFontSize(24);
            setup.engine()->SetTextBackColor(0);
            setup.engine()->DrawTextInRect(text, r.left, r.top, r.right, r.bottom, 16, 0, 0);
        });
    }
    state.SetLabel("the page's texts straight through the engine");
}
BENCHMARK(BM_PageLimit_EngineTexts)->Unit(benchmark::kMicrosecond);

} // namespace
