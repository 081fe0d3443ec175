// List control: item store, paging, selection, clicks of row cells and page buttons, and the
// accessors that must not fail outside the items.
#include "mug/controls/CCtrlList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mug/controls/CCtrlButton.h"
#include "platform/Gdi.h"

namespace {

class Commands : public ICtrlListener {
public:
    int OnCtrlDraw(CCtrlBase*, HDC, DWORD) override { return 0; }
    int OnCtrlPress(CCtrlBase*, DWORD) override { return 0; }
    int OnCtrlClick(CCtrlBase*, DWORD) override { return 0; }
    int OnCtrlCommand(DWORD id, DWORD_PTR arg, DWORD cookie) override
    {
        seen.push_back({id, arg, cookie});
        return 0;
    }
    int OnCtrlNotify(DWORD, DWORD) override { return 0; }
    struct Command {
        DWORD id;
        DWORD_PTR arg;
        DWORD cookie;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> seen;
};

// A list as the menus make it: pitch 47, gap 4, rows of one cell, filled with n items.
struct Fixture {
    explicit Fixture(int n, int rows = 5) : list(47, 4, nullptr)
    {
        list.Create(0, 0, 0, rows, 0, 0);
        for (int i = 0; i < n; ++i)
            list.AddItem((u"item" + std::u16string(1, char16_t(u'a' + i))).c_str(), 100 + i);
        list.SetPagingCount(n);
        list.SetListener(&commands, 77);
    }
    CCtrlList list;
    Commands commands;
};

TEST(CCtrlList, PagingTable)
{
    struct Case {
        int items, rows;
        DWORD pages;
        std::vector<int> downs; // results of successive PageDown calls
    };
    const Case cases[] = {
        {12, 5, 3, {5, 10, -1}},
        {10, 5, 2, {5, -1}},
        {3, 5, 1, {-1}},
        {0, 5, 1, {-1}}, // SetPagingCount(0) counts one item: one page
        {7, 0, 1, {-1}}, // no rows: one page, no paging
    };
    for (const auto& c : cases) {
        Fixture f(c.items, c.rows);
        EXPECT_EQ(f.list.GetPageCount(), c.pages) << c.items << " items";
        EXPECT_EQ(f.list.GetPageNumber(), 1u);
        for (int expected : c.downs)
            EXPECT_EQ(f.list.PageDown(), expected) << c.items << " items";
        EXPECT_EQ(f.list.PageUp() == -1, c.pages == 1) << c.items << " items";
    }
    Fixture f(12);
    f.list.PageDown();
    f.list.PageDown();
    EXPECT_EQ(f.list.PageUp(), 5);
    EXPECT_EQ(f.list.GetPageNumber(), 2u);
    EXPECT_EQ(f.list.SetTopIndex(13), -1);
    EXPECT_EQ(f.list.SetTopIndex(11), 1);
    EXPECT_EQ(f.list.GetPageNumber(), 3u);
    f.list.SetPagingCount(-1);
    EXPECT_EQ(f.list.GetPageCount(), 0u);
    EXPECT_EQ(f.list.PageDown(), -1);
}

TEST(CCtrlList, SelectionAndAccessorsOutsideTheItems)
{
    Fixture f(12);
    EXPECT_EQ(f.list.SetCurSel(7), 1);
    EXPECT_EQ(f.list.GetSelPage(), 1);
    EXPECT_EQ(f.list.GetSelRow(), 2);
    EXPECT_EQ(f.list.GetCurSel(), 7);
    EXPECT_EQ(f.list.SetCurSel(12), 0);
    EXPECT_EQ(f.list.SetCurSel(-1), 0);
    EXPECT_EQ(f.list.GetCurSel(), -1);

    char16_t text[8] = u"keep";
    EXPECT_EQ(f.list.GetItemText(12, text, 8), 0);
    EXPECT_EQ(std::u16string(text), u"keep");
    EXPECT_EQ(f.list.GetItemText(0, text, 4), 1); // cut to the buffer
    EXPECT_EQ(std::u16string(text), u"ite");
    EXPECT_EQ(f.list.GetItemData(-1), DWORD_PTR(-1));
    EXPECT_EQ(f.list.GetItemData(3), 103u);
    for (int index : {-1, 12, 1000}) {
        f.list.SetItemMark(index, 1);
        f.list.SetItemCheck(index, 1);
        EXPECT_EQ(f.list.GetItemMark(index), 0u);
        EXPECT_EQ(f.list.GetItemCheck(index), 0u);
        EXPECT_EQ(f.list.IsItemEnabled(index), 0u);
    }
    f.list.SetItemCheck(2, 1);
    EXPECT_EQ(f.list.GetItemCheck(2), 1u);
    EXPECT_EQ(f.list.IsItemEnabled(2), 1u);
    f.list.RemoveItem(0);
    EXPECT_EQ(f.list.GetItemCheck(1), 1u);
    EXPECT_EQ(f.list.GetItemCount(), 11);
    f.list.ResetContent();
    EXPECT_EQ(f.list.GetItemCount(), 0);
    EXPECT_EQ(f.list.GetCurSel(), -1);
}

TEST(CCtrlList, ItemDataKeepsAPointerAbove4GiBWhole)
{
    // The screens keep a row record's address as its item data; on a 64-bit host the heap lies
    // above 4 GiB, where a 32-bit word would keep only the low half.
    static_assert(sizeof(DWORD_PTR) == sizeof(void*));
    const DWORD_PTR high = (DWORD_PTR{0x7F5A} << 32) | 0x12345678u;
    int record = 0;
    Fixture f(0);
    EXPECT_EQ(f.list.AddItem(u"far", high), 0);
    EXPECT_EQ(f.list.AddItem2(u"near", u"second", reinterpret_cast<DWORD_PTR>(&record)), 1);
    f.list.SetPagingCount(2);
    EXPECT_EQ(f.list.GetItemData(0), high);
    EXPECT_EQ(reinterpret_cast<int*>(f.list.GetItemData(1)), &record);
    // A row's click hands the listener the whole word.
    EXPECT_EQ(f.list.OnCellClick(f.list.GetChild(2), 0), 1);
    EXPECT_EQ(f.commands.seen, (std::vector<Commands::Command>{{0, high, 77}}));
    // Removing the first item moves the second down with its data.
    f.list.RemoveItem(0);
    EXPECT_EQ(reinterpret_cast<int*>(f.list.GetItemData(0)), &record);
}

TEST(CCtrlList, RowCellAndPageButtonClicks)
{
    Fixture f(7); // pages of 5 and 2 items
    ASSERT_EQ(f.list.GetChildCount(), 2 + 5);
    CCtrlBase* pageUp = f.list.GetChild(0);
    CCtrlBase* pageDown = f.list.GetChild(1);
    CCtrlBase* row3 = f.list.GetChild(2 + 3);

    EXPECT_EQ(f.list.OnCellClick(row3, 0), 1);
    EXPECT_EQ(f.list.GetCurSel(), 3);
    EXPECT_EQ(f.list.OnCellClick(pageDown, 1), 1);
    EXPECT_EQ(f.list.GetTopIndex(), 5u);
    EXPECT_EQ(f.list.GetSelRow(), 1); // moved to the last item of the new page
    // Row 3 of the last page holds no item.
    EXPECT_EQ(f.list.OnCellClick(row3, 0), 0);
    EXPECT_EQ(f.list.OnCellClick(pageDown, 1), 1); // no page follows
    EXPECT_EQ(f.list.OnCellClick(pageUp, 0), 1);
    EXPECT_EQ(f.list.GetPageNumber(), 1u);
    const std::vector<Commands::Command> expected = {
        {3, 103, 77}, {CTRL_CMD_PAGE_DOWN, 1, 77}, {CTRL_CMD_PAGE_DOWN, 0, 77}, {CTRL_CMD_PAGE_UP, 1, 77}};
    EXPECT_EQ(f.commands.seen, expected);
}

TEST(CCtrlList, PageButtonsEnlargeTheirHitAreaOnce)
{
    Fixture f(12);
    auto* down = f.list.GetPageButton(1);
    ASSERT_NE(down, nullptr);
    RECT before, after, again;
    down->GetHitRect(&before);
    f.list.OnCellClick(down, 1);
    down->GetHitRect(&after);
    EXPECT_EQ(after.top, before.top - (before.bottom - before.top) / 2);
    f.list.OnCellClick(down, 1);
    down->GetHitRect(&again);
    EXPECT_EQ(again.top, after.top);
    f.list.ResetPageButtons();
    down->GetHitRect(&again);
    EXPECT_EQ(again.top, before.top);
}

TEST(CCtrlList, GoToPageWithKnownAndUnknownCounts)
{
    Fixture f(12);
    f.list.GoToPage(3, 0);
    EXPECT_EQ(f.list.GetTopIndex(), 10u);
    EXPECT_EQ(f.commands.seen.back(), (Commands::Command{CTRL_CMD_GO_TO_PAGE, 10, 77}));
    f.list.SetPagingCount(-1);
    f.list.ResetPosition();
    f.list.GoToPage(5, 1); // unknown count: one page forward by the items
    f.list.GoToPage(5, 1);
    f.list.GoToPage(5, 1); // no third page beyond the items
    EXPECT_EQ(f.list.GetTopIndex(), 10u);
    EXPECT_EQ(f.list.GetPageNumber(), 3u);
    f.list.GoToPage(1, 1);
    EXPECT_EQ(f.list.GetTopIndex(), 5u);
}

// The list's own track (x 0 to 43, y 65 to 166 for five rows of pitch 47): a tap pages to the
// page at the tapped height, a share of 101 / pages per page.
TEST(CCtrlList, TrackTapGoesToThePageUnderIt)
{
    struct Case {
        int items, x, y;
        bool inTrack;
        DWORD page; // page number after the release
    };
    const Case cases[] = {
        {12, 20, 70, true, 1},   {12, 20, 105, true, 2}, {12, 20, 165, true, 3}, {12, 0, 140, true, 3},
        {12, 42, 140, true, 3},  {12, 43, 140, false, 1}, // right of the track
        {12, 20, 166, false, 1},                          // below it
        {30, 20, 150, true, 6},                           // six pages of 16.8 pixels
    };
    for (const Case& c : cases) {
        Fixture f(c.items);
        f.list.SetHidden(0);
        const POINT at{c.x, c.y};
        const bool inTrack = c.inTrack;
        EXPECT_EQ(f.list.OnLButtonDown(&at), inTrack ? 0 : -1) << c.x << "," << c.y;
        EXPECT_EQ(f.list.OnLButtonUp(&at), inTrack ? 0 : -1) << c.x << "," << c.y;
        EXPECT_EQ(f.list.GetPageNumber(), c.page) << c.x << "," << c.y;
        EXPECT_EQ(f.list.GetTopIndex(), (c.page - 1) * 5) << c.x << "," << c.y;
        if (inTrack) {
            ASSERT_FALSE(f.commands.seen.empty());
            EXPECT_EQ(f.commands.seen.back(), (Commands::Command{CTRL_CMD_GO_TO_PAGE, (c.page - 1) * 5, 77}));
        } else {
            EXPECT_TRUE(f.commands.seen.empty());
        }
    }
}

// A drag of the thumb (allowed, five pages or more) ends on the page where the thumb is let go,
// wherever the pointer is then; the same press and release without the drag is a plain tap.
TEST(CCtrlList, ThumbDragScrollsToWhereItIsLetGo)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 800, 480);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (bool dragAllowed : {true, false}) {
        Fixture f(30); // six pages: the first page's thumb spans y 65 to 81
        f.list.SetHidden(0);
        if (dragAllowed)
            f.list.EnableThumbDrag();
        f.list.Draw(dc);
        const POINT press{20, 70}, beyond{300, 400}, middle{20, 120};
        EXPECT_EQ(f.list.OnLButtonDown(&press), 0);
        EXPECT_EQ(f.list.OnLButtonUp(&beyond), dragAllowed ? 0 : -1);
        EXPECT_EQ(f.list.GetPageNumber(), dragAllowed ? 6u : 1u) << "let go below the track: the last page";
        EXPECT_EQ(f.list.GetTopIndex(), dragAllowed ? 25u : 0u);
        if (!dragAllowed)
            continue;
        // From the last page's thumb back up to the middle of the track.
        f.list.Draw(dc);
        const POINT onThumb{20, 160};
        EXPECT_EQ(f.list.OnLButtonDown(&onThumb), 0);
        EXPECT_EQ(f.list.OnLButtonUp(&middle), 0);
        EXPECT_EQ(f.list.GetPageNumber(), 4u);
        EXPECT_EQ(f.commands.seen.back(), (Commands::Command{CTRL_CMD_GO_TO_PAGE, 15, 77}));
        // Let go on its own page: nothing moves and no command is sent.
        f.list.Draw(dc);
        const std::size_t sent = f.commands.seen.size();
        EXPECT_EQ(f.list.OnLButtonDown(&middle), 0);
        EXPECT_EQ(f.list.OnLButtonUp(&middle), 0);
        EXPECT_EQ(f.list.GetPageNumber(), 4u);
        EXPECT_EQ(f.commands.seen.size(), sent);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
