// List binding, paging, thumb placement and scroll buttons of the stage, and the scroll bar
// under the pointer.
#include <algorithm>
#include <string>
#include <vector>

#include "mug/MugStageListFixture.h"
#include "support/VirtualClock.h"

namespace {

TEST_F(StageListTest, BindingPlacesTheThumbAndPagesMoveIt)
{
    Load(0);
    ASSERT_EQ(Bind(10), 1); // four pages: offsets 0, 53, 106, 160 on a 200-pixel track
    EXPECT_EQ(list.m_dTrackLength, 200.0);
    EXPECT_EQ(list.m_nThumbLength, 40);
    EXPECT_EQ(Rect(1, 4).top, 100); // placed at the track's start
    EXPECT_FALSE(Enabled(1, 1));
    EXPECT_TRUE(Enabled(1, 2));
    EXPECT_TRUE(Visible(1, 3) && Visible(1, 4));

    struct Step {
        int top; // PageDown's answer
        LONG thumbTop;
    };
    for (const Step& s : {Step{3, 153}, Step{6, 206}, Step{9, 260}, Step{-1, 260}}) {
        EXPECT_EQ(stage.PageDown(kListScene, 0), s.top);
        stage.UpdateListScroll(kListScene, 1, static_cast<int>(list.GetPageNumber()));
        EXPECT_EQ(Rect(1, 4).top, s.thumbTop);
        EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 4, 2), list.GetPageNumber());
    }
    EXPECT_TRUE(Enabled(1, 1));
    EXPECT_FALSE(Enabled(1, 2)); // last page
    EXPECT_EQ(stage.UpdateListThumb(kListScene, 1), 0); // already in place
    EXPECT_EQ(stage.PageUp(kListScene, 0), 6);

    // A release along the track picks the page of its band; the ends pick the first and last page.
    struct Release {
        int offset, page;
    };
    for (const Release& r : {Release{5, 1}, Release{100, 3}, Release{195, 4}}) {
        EXPECT_EQ(stage.SetListPage(kListScene, 1, r.offset, -1), 1);
        EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 4, 2), r.page) << r.offset;
        EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 3, 2), r.page);
    }
    // After a drag the stored offset (page 4's) decides.
    EXPECT_EQ(stage.SyncListPageToThumb(kListScene, 1), 1);
    EXPECT_EQ(stage.GetListThumbOffset(kListScene, 1, 2), 53);
}

TEST_F(StageListTest, DegenerateListsStayOnPageOneWithTheirButtonsOff)
{
    Load(0);
    struct Case {
        int items;
        DWORD rows;
    };
    for (const Case& c : {Case{2, 3}, Case{0, 3}, Case{5, 0}}) {
        CCtrlList l(47, 4, nullptr);
        l.SetRowsPerPage(c.rows);
        for (int i = 0; i < c.items; ++i)
            l.AddItem(u"x", 0);
        l.SetPagingCount(c.items);
        EXPECT_EQ(stage.BindListControl(&l, kListScene, 0, 1, 4, 2), 1);
        EXPECT_EQ(l.m_nThumbOffset, 0u);
        EXPECT_EQ(Rect(1, 4).top, 100);
        EXPECT_FALSE(Enabled(1, 1) || Enabled(1, 2));
        EXPECT_FALSE(Visible(1, 3) || Visible(1, 4));
        EXPECT_EQ(stage.PageDown(kListScene, 0), -1);
        EXPECT_EQ(stage.SetListPage(kListScene, 1, 100, -1), 1);
        EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 4, 2), 1);
    }
    // A zero-length track: every page is at offset 0.
    stage.SetObjectRect(kListScene, 1, 3, 760, 100, 780, 100);
    EXPECT_EQ(Bind(10), 1);
    EXPECT_EQ(list.m_dTrackLength, 0.0);
    EXPECT_EQ(stage.GetListThumbOffset(kListScene, 1, 4), 0);
    EXPECT_EQ(stage.SetListPage(kListScene, 1, -1, -1), 1);
    EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 4, 2), 1);
}

TEST_F(StageListTest, MissingPartsAndKindSixGroups)
{
    Load(0);
    EXPECT_EQ(stage.BindListControl(&list, kListScene, 2, 1, 4, 2), 0);
    EXPECT_EQ(stage.GetGroup(kListScene, 2)->m_pList, &list);
    EXPECT_EQ(stage.GetGroup(kListScene, 1)->m_pList, &list);
    EXPECT_EQ(stage.BindListControl(&list, kListScene, 40, 1, 4, 2), 0);
    EXPECT_EQ(stage.BindListControl(&list, u"Nowhere", 0, 1, 4, 2), 0);
    EXPECT_EQ(stage.PageDown(kListScene, 3), 0); // no list bound
    EXPECT_EQ(stage.SetListPage(kListScene, 3, 0, 1), 0);
    EXPECT_EQ(stage.RedrawList(kListScene, 3, 1, 2, 0), 0);
}

TEST_F(StageListTest, AddingAndRemovingItemsRepages)
{
    Load(0);
    ASSERT_EQ(Bind(3), 1);
    stage.AddListItem(kListScene, 0, u"more", 7);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetPageCount(), 2u);
    stage.RemoveLastListItem(kListScene, 0);
    EXPECT_EQ(list.GetPageCount(), 1u);
    stage.SetListItemCount(kListScene, &list, 9);
    EXPECT_EQ(list.GetPageCount(), 3u);
    EXPECT_TRUE(Visible(1, 4)); // bound again: the thumb shows
}

TEST_F(StageListTest, RedrawCopiesTheScrollBandAndTheGlideEndsOnThePage)
{
    Load(0);
    ASSERT_EQ(Bind(10), 1);
    EXPECT_EQ(stage.RedrawList(kListScene, 0, 1, 2, 0), 1);
    // Vertical bar: x from 0 to the thumb's right, y from page-up's top to page-down's bottom.
    EXPECT_EQ(graphics.CallsOf("StretchImage"), (std::vector<std::string>{"StretchImage(0,40,780,400,0xCC0020)"}));
    list.PageDown();
    list.PageDown();
    EXPECT_EQ(stage.RedrawList(kListScene, 0, 1, 2, 1), 1);
    EXPECT_EQ(list.m_nThumbOffset, 106u);
    EXPECT_EQ(Rect(1, 4).top, 206);
    EXPECT_TRUE(Enabled(1, 1) && Enabled(1, 2)); // page 3 of 4
}

// What a list screen does with the scroll bar's reports: a click on the track (object 3) shows
// the page it names in user value 2; a thumb drag moves the thumb and follows it with the page.
MugStage* g_barStage = nullptr;
CCtrlList* g_barList = nullptr;
std::vector<std::string> g_barCalls;

void BarClick(const char16_t*, int group, int object, WORD, WORD, WORD page)
{
    g_barCalls.push_back("click " + std::to_string(group) + " " + std::to_string(object));
    if (object == 3)
        g_barStage->SetListTopIndex(kListScene, 0, (page - 1) * 3);
}

int BarDrag(const char16_t*, int, int, WORD, WORD, WORD, int, int y)
{
    RECT thumb = {};
    g_barStage->GetObjectRect(kListScene, 1, 4, &thumb);
    const int top = std::clamp(y - 20, 100, 260);
    g_barStage->MoveObjectPos(kListScene, 1, 4, 0, top - thumb.top);
    g_barList->m_nThumbOffset = static_cast<DWORD>(top - 100);
    if (g_barStage->SyncListPageToThumb(kListScene, 1))
        g_barStage->SetListTopIndex(kListScene, 0, (g_barStage->GetObjectValue(kListScene, 1, 4, 2) - 1) * 3);
    return 0;
}

void BarDragEnd(const char16_t*, int group, int object, WORD, WORD, WORD, int, int, int, int)
{
    g_barCalls.push_back("dragend " + std::to_string(group) + " " + std::to_string(object));
}

TEST_F(StageListTest, TapsAndDragsOnTheScrollBarPageTheList)
{
    VirtualClock clock;
    Load(0);
    ASSERT_EQ(Bind(10), 1); // four pages; the thumb (40 pixels) at the top of the 200-pixel track
    g_barStage = &stage;
    g_barList = &list;
    stage.m_pfnClick = BarClick;
    stage.m_pfnDragMove = BarDrag;
    stage.m_pfnDragEnd = BarDragEnd;
    struct Step {
        const char* what;
        int pressY, releaseY;
        WORD page;        // user value 2 of the track and the thumb after the release
        DWORD listPage;   // the list's page after the release
        LONG thumbTop;    // where the thumb rests
        std::string call; // what the screen heard
    };
    const Step steps[] = {
        {"track tap in the third band", 230, 230, 3, 3, 100, "click 1 3"},
        // A tap on the thumb names the page under it; the thumb then glides to the list's page.
        {"thumb tap glides to the page shown", 105, 105, 1, 3, 206, "click 1 4"},
        {"track tap in the last tenth", 290, 290, 4, 4, 206, "click 1 3"},
        // A drag to the top: the screen follows the thumb to page 1 and the thumb glides home.
        {"thumb drag", 220, 120, 1, 1, 100, "dragend 1 4"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        g_barCalls.clear();
        clock.Advance(200);
        ASSERT_EQ(stage.OnLButtonDown(770, s.pressY), 0);
        if (s.releaseY != s.pressY)
            stage.OnMouseMove(770, s.releaseY);
        EXPECT_EQ(stage.OnLButtonUp(770, s.releaseY), 0);
        EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 3, 2), s.page);
        EXPECT_EQ(stage.GetObjectValue(kListScene, 1, 4, 2), s.page);
        EXPECT_EQ(list.GetPageNumber(), s.listPage);
        EXPECT_EQ(Rect(1, 4).top, s.thumbTop);
        EXPECT_EQ(g_barCalls, std::vector<std::string>{s.call});
    }
}

} // namespace
