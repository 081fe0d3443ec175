// Paging a 1000-row list of a menu over the common page's eleven rows, page by page: the list
// moves a page, the rows get their texts again and the page is marked for repainting. Goal: under
// 2 ms a page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/mFile.h"
#include "menus/base/MenuBase.h"
#include "mug/MugStage.h"
#include "mug/MugWriter.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"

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

} // namespace
