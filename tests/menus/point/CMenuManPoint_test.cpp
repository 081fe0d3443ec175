// The point list over its built scene: rows (symbol icons, names, the details button), deep copies
// of the records, the phone texts and pictures of the detail page, the destination button,
// deleting a point and a group, the return from the group menu and the tables another program
// receives.
#include "platform/Text.h"
#include "menus/point/CMenuManPoint.h"
#include "menus/point/UserPointCopy.h"
#include "menus/point/PointFixture.h"
#include "menus/base/ListOnStage.h"

#include "app/MenuTable.h"
#include "base/JpegGlue.h"
#include "mug/MugObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace userpoint;

class PointListTest : public PointMenuTest {
protected:
    PointListTest() { m_menu.SetOwner(m_owner.hwnd); }
    ~PointListTest() override
    {
        if (m_menu.m_bEntered)
            m_menu.Leave();
        m_frame.m_pMenuTable[MENUID_POINT_GROUP] = nullptr;
    }
    static MugObject* Object(int group, int object)
    {
        return g_MugStage.GetObject(CMenuManPoint::kScene, group, object);
    }
    static std::u16string Text(int group, int object)
    {
        char16_t text[64] = {};
        if (MugObject* o = Object(group, object))
            o->GetText(text, std::size(text));
        return text;
    }
    // The picture the object shows: its own (the scene's), else the one set on it.
    static std::string Picture(int group, int object)
    {
        MugObject* o = Object(group, object);
        const char16_t* name = o ? o->GetFileName() : nullptr;
        return name ? Utf16ToUtf8(name) : "";
    }
    static bool Visible(int group, int object)
    {
        return g_MugStage.IsObjectVisible(CMenuManPoint::kScene, group, object) != 0;
    }
    CMenuManPoint m_menu;
};

// Each row shows its point's symbol (19 for symbols beyond 18), its name, the edit button beside
// the row's destination button, and left of the edit button the details button only for a point
// with a memo or a picture; rows past the points are cleared. Rows are alike on every page: a row
// without details on the second page (after a first page of rows with them) keeps its edit button
// beside the destination button, with no empty cell between them.
TEST_F(PointListTest, RowsShowSymbolNameAndTheDetailsButton)
{
    ASSERT_TRUE(m_stageOk);
    SearchItemRecord withPicture = Point(3, 5, u"사진만"), withMemo = Point(4, 6, u"메모만");
    PutLE32(withPicture.bytes + 36, 1200);
    withMemo.bytes[35] = 4;
    SearchItemRecord memo5 = Point(5, 3, u"메모5"), memo6 = Point(6, 3, u"메모6");
    memo5.bytes[35] = memo6.bytes[35] = 4;
    Add(u"기본", Point(1, 25, u"카메라"));
    Add(u"기본", Point(2, 12, u"식당"));
    Add(u"기본", withPicture);
    Add(u"기본", withMemo);
    Add(u"기본", memo5);
    Add(u"기본", memo6);
    Add(u"기본", Point(7, 3, u"일곱째"));
    Add(u"여행", Point(1, 3, u"다른그룹"));
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.m_List.GetItemCount(), 7);
    const auto rect = [](int group, int object) {
        RECT r{};
        g_MugStage.GetObjectRect(CMenuManPoint::kScene, group, object, &r);
        return r;
    };
    struct Row {
        int icon;
        const char16_t* name;
        bool details;
    };
    const std::vector<Row> pages[] = {
        {{19, u"카메라", false},
         {12, u"식당", false},
         {5, u"사진만", true},
         {6, u"메모만", true},
         {3, u"메모5", true},
         {3, u"메모6", true}},
        {{3, u"일곱째", false}},
    };
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        if (page == 1)
            m_menu.WidgetEvent(10001, 0, CMenuManPoint::kEventList);
        const std::vector<Row>& rows = pages[page];
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const int first = i * 4;
            ASSERT_NE(Object(2, first), nullptr);
            EXPECT_EQ(Object(2, first + 1)->GetImageIndex(), rows[i].icon) << i;
            EXPECT_EQ(Text(2, first), rows[i].name) << i;
            // The edit button in the last cell, beside the destination button.
            EXPECT_TRUE(Visible(2, first + 3)) << "edit " << i;
            EXPECT_EQ(Object(2, first + 3)->GetUserValue(2), 3) << "edit " << i;
            EXPECT_EQ(Picture(2, first + 3), "btn_userpoint_edit") << "the edit button shows the pencil " << i;
            EXPECT_TRUE(Visible(CMenuManPoint::kDestinationGroup, i)) << "destination " << i;
            EXPECT_LE(rect(CMenuManPoint::kDestinationGroup, i).left - rect(2, first + 3).right, 4)
                << "no cell between the edit and destination buttons " << i;
            EXPECT_EQ(Visible(2, first + 2), rows[i].details) << "details " << i;
            if (rows[i].details) {
                EXPECT_EQ(Object(2, first + 2)->GetUserValue(2), 4) << "details " << i;
                EXPECT_EQ(Picture(2, first + 2), "btn_info") << "details " << i;
            }
        }
        for (int i = static_cast<int>(rows.size()); i < 6; ++i)
            EXPECT_FALSE(Visible(CMenuManPoint::kDestinationGroup, i)) << i;
    }
    m_menu.WidgetEvent(10000, 0, CMenuManPoint::kEventList);
    EXPECT_EQ(m_menu.FindPointByName(u"식당"), 1);
    EXPECT_EQ(m_menu.FindPointByName(u"다른그룹"), -1);
    EXPECT_EQ(Text(1, 4), u"기본");
    EXPECT_FALSE(Object(1, 2)->IsEnabled()) << "기본 cannot be renamed";
}

// A copy owns its own blocks (the memo terminated), so freeing the copy and the original frees
// each block once (the sanitizer build checks it).
TEST_F(PointListTest, CopiesOwnTheirBlocks)
{
    SearchItemRecord from = Point(1, 3, u"집");
    from.bytes[35] = 2;
    PutLE32(from.bytes + 36, 3);
    auto* memo = static_cast<char16_t*>(std::malloc(4)); // the engine's memo without its terminator
    memo[0] = u'메';
    memo[1] = u'모';
    auto* picture = static_cast<std::uint8_t*>(std::malloc(3));
    picture[0] = 1, picture[1] = 2, picture[2] = 3;
    SetSearchItemBuffer(&from, 0, memo);
    SetSearchItemBuffer(&from, 1, picture);
    SearchItemRecord to{};
    InitSearchItem(&to);
    CopyUserPointRecord(&to, &from);
    ASSERT_NE(GetSearchItemBuffer(&to, 0), memo);
    ASSERT_NE(GetSearchItemBuffer(&to, 1), picture);
    EXPECT_EQ(GetSearchItemBuffer(&to, 2), nullptr);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GetSearchItemBuffer(&to, 0))), u"메모");
    EXPECT_EQ(std::memcmp(GetSearchItemBuffer(&to, 1), picture, 3), 0);
    EXPECT_EQ(std::memcmp(to.bytes, from.bytes, sizeof to.bytes), 0);
    ClearSearchItem(&from);
    ClearSearchItem(&to);
}

TEST_F(PointListTest, PhoneTexts)
{
    const struct {
        WORD area, prefix, number;
        const char16_t* text;
    } kCases[] = {
        {0xFFFF, 555, 1234, u""},
        {0, 1588, 1234, u"1588-1234"},
        {0, 0, 1234, u""},
        {2, 555, 1234, u"02) 555-1234"},
        {31, 0xC000 | 5555, 1234, u"031) 5555-1234"},
    };
    for (const auto& c : kCases) {
        SearchItemRecord r = Point(1, 3, u"점");
        std::memcpy(r.bytes + 18, &c.area, 2);
        std::memcpy(r.bytes + 20, &c.prefix, 2);
        std::memcpy(r.bytes + 22, &c.number, 2);
        EXPECT_EQ(CMenuManPoint::PhoneText(r), c.text) << c.area << " " << c.prefix;
    }
}

// A picture becomes a bitmap-file image ("BM", pixels at 54, 24-bit rows); one that does not
// decode or is larger than 0x300000 bytes once decoded gives nothing.
TEST_F(PointListTest, PicturesDecodeWithinTheLimit)
{
    auto jpeg = [](int width, int height) {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = 24;
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height), 0x80);
        std::size_t size = 0;
        std::uint8_t* data = JpegEncodeDib(&h, bits.data(), &size, 80);
        std::vector<std::uint8_t> out(data, data + size);
        std::free(data);
        return out;
    };
    const auto small = jpeg(5, 4);
    const std::vector<std::uint8_t> image = MakeBitmapFromJpeg(small.data(), small.size());
    ASSERT_EQ(image.size(), 54u + 16u * 4u);
    EXPECT_EQ(image[0], 'B');
    EXPECT_EQ(image[1], 'M');
    EXPECT_EQ(GetLE32(image.data() + 10), 54u);
    EXPECT_EQ(GetLE32(image.data() + 18), 5u) << "the decoder's info header follows";

    const std::vector<std::uint8_t> broken(small.begin(), small.begin() + 40);
    EXPECT_TRUE(MakeBitmapFromJpeg(broken.data(), broken.size()).empty());
    const std::vector<std::uint8_t> junk(200, 0x11);
    EXPECT_TRUE(MakeBitmapFromJpeg(junk.data(), junk.size()).empty());
    const auto large = jpeg(1100, 1000); // 3.3 MB of pixels
    EXPECT_TRUE(MakeBitmapFromJpeg(large.data(), large.size()).empty());
}

// The destination button hands the row's point to route guidance: 190, then the goal with the
// menu's own place record (name and position of the row).
TEST_F(PointListTest, TheDestinationButtonSetsTheGoal)
{
    ASSERT_TRUE(m_stageOk);
    Add(u"기본", Point(1, 3, u"첫째"));
    Add(u"기본", Point(2, 4, u"둘째", 45800000, 13600000));
    m_menu.Enter(0);
    Commands();
    m_menu.WidgetEvent(CMenuManPoint::kDestination, 1, CMenuManPoint::kEventList);
    const auto posted = Commands();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, CMD_NOP_190);
    EXPECT_EQ(posted[1], (Posted{CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&m_menu.m_Place)}));
    EXPECT_EQ(std::u16string(m_menu.m_Place.szName), u"둘째");
    EXPECT_EQ(m_menu.m_Place.lon, 45800000);
    EXPECT_EQ(m_menu.m_Place.lat, 13600000);
    m_menu.WidgetEvent(CMenuManPoint::kDestination, 4, CMenuManPoint::kEventList);
    EXPECT_TRUE(Commands().empty()) << "no row there";
}

// Seven points are two pages: the page buttons page the rows the user sees, back to the first
// page too (whose top index is 0), and the destination cell of the first row sets the first
// point as the goal, not a point of the page left.
TEST_F(PointListTest, PagingDownAndUpShowsAndActsOnTheFirstPageAgain)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    const char16_t* names[] = {u"하나", u"둘", u"셋", u"넷", u"다섯", u"여섯", u"일곱"};
    for (DWORD i = 0; i < 7; ++i)
        Add(u"기본", Point(i + 1, 3, names[i], 45700000 + static_cast<LONG>(i) * 1000));
    m_menu.Enter(0);
    const char16_t* scene = CMenuManPoint::kScene;
    const int rows = CMenuManPoint::kListGroup;
    ASSERT_EQ(BoundList(scene, rows), &m_menu.m_List);
    EXPECT_EQ(RowText(scene, rows, 0), "하나");
    EXPECT_EQ(FocusedRow(scene, rows), 0);
    m_menu.WidgetEvent(10001, 0, CMenuManPoint::kEventList);
    EXPECT_EQ(RowText(scene, rows, 0), "일곱");
    EXPECT_EQ(RowText(scene, rows, 1), "");
    EXPECT_FALSE(Enabled(scene, CMenuManPoint::kScrollGroup, 2)) << "no page after the last";
    m_menu.WidgetEvent(10000, 0, CMenuManPoint::kEventList);
    EXPECT_EQ(RowText(scene, rows, 0), "하나");
    EXPECT_EQ(RowText(scene, rows, 5), "여섯");
    EXPECT_FALSE(Enabled(scene, CMenuManPoint::kScrollGroup, 1)) << "no page before the first";
    EXPECT_EQ(m_menu.m_List.GetTopIndex(), 0u);
    Commands();
    m_menu.WidgetEvent(CMenuManPoint::kDestination, 0, CMenuManPoint::kEventList);
    EXPECT_EQ(Commands().back(), (Posted{CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&m_menu.m_Place)}));
    EXPECT_EQ(std::u16string(m_menu.m_Place.szName), u"하나");
    EXPECT_EQ(m_menu.m_Place.lon, 45700000);
    // A page number from the thumb, and a page there is not.
    m_menu.WidgetEvent(10002, 2, CMenuManPoint::kEventList);
    EXPECT_EQ(RowText(scene, rows, 0), "일곱");
    m_menu.WidgetEvent(10002, 3, CMenuManPoint::kEventList);
    EXPECT_EQ(RowText(scene, rows, 0), "일곱");
}

// Deleting a point removes it from the store and the list and tells guidance about its camera;
// going back afterwards asks the map to reload the points.
TEST_F(PointListTest, DeletingAPointTellsGuidanceAndReloadsOnBack)
{
    ASSERT_TRUE(m_stageOk);
    Add(u"기본", Point(0x10007, 3, u"첫째", 45700001, 13500001));
    Add(u"기본", Point(2, 4, u"둘째"));
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuManPoint::kEventList); // touch row 0
    Commands();
    Answer(2);
    m_menu.ShowMessage(CMenuManPoint::MSG_DELETE_POINT, 0, 1, 2, u"[첫째]을(를)\n삭제하시겠습니까?", 0);
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointDeletePoint").empty()) << "no keeps it";
    Answer(1);
    m_menu.ShowMessage(CMenuManPoint::MSG_DELETE_POINT, 0, 1, 2, u"[첫째]을(를)\n삭제하시겠습니까?", 0);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointDeletePoint"),
              (std::vector<std::string>{"Ms.UserPointDeletePoint(103,기본,65543)"}));
    EXPECT_EQ(fakes.ms.CallsOf("UserPointSaveGroup").size(), 1u);
    EXPECT_EQ(fakes.rg.CallsOf("SetUserCameras"),
              (std::vector<std::string>{"Rg.SetUserCameras(7,45700001,13500001)"}));
    ASSERT_EQ(m_menu.m_List.GetItemCount(), 1);
    EXPECT_EQ(m_menu.FindPointByName(u"둘째"), 0);
    Commands();
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_RELOAD_USER_POINTS, 0}, {CMD_MENU_BACK, 0}}));
}

// Deleting the current group: the reserved ones refuse, a failing deletion keeps the group and
// says so, a deletion moves to "기본" and lists it.
TEST_F(PointListTest, DeletingTheCurrentGroup)
{
    ASSERT_TRUE(m_stageOk);
    Add(u"기본", Point(1, 3, u"기본점"));
    Add(u"여행", Point(1, 3, u"여행점"));
    m_menu.Enter(0);
    Answer(3);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(BoxText(), u"[기본] 그룹은\n삭제하실 수 없습니다.");
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointDeleteGroup").empty());

    SetGroup(u"아주긴여행그룹이름");
    fakes.ms.Queue("UserPointDeleteGroup", 0);
    const int answers[] = {1, 3}; // yes, then the failure's notice
    MsgBoxScriptAnswers(answers, 2);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(BoxText(), u"[아주긴여행그룹이름] 그룹 삭제를 실패하였습니다.");
    EXPECT_EQ(std::u16string(g_Profile.PointGroup()), u"아주긴여행그룹이름");

    SetGroup(u"여행");
    m_menu.OnReturn(0);
    ASSERT_EQ(m_menu.FindPointByName(u"여행점"), 0);
    Answer(1);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(std::u16string(g_Profile.PointGroup()), u"기본");
    EXPECT_EQ(m_menu.FindPointByName(u"기본점"), 0);
    EXPECT_EQ(m_menu.m_bPointsChanged, 1u);
}

// The long name is cut to seven characters in the question.
TEST_F(PointListTest, TheDeleteQuestionShortensLongNames)
{
    ASSERT_TRUE(m_stageOk);
    SetGroup(u"아주긴여행그룹이름");
    m_menu.Enter(0);
    Answer(2);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(BoxText(), u"[아주긴여행그룹..] 그룹을\n삭제하시겠습니까?\n그룹의 등록지가 모두 삭제 됩니다.");
}

// Back from the group menu: the same group keeps its list (no new reading), another group is read
// and listed from its first row.
TEST_F(PointListTest, ReturningWithTheSameOrAnotherGroup)
{
    ASSERT_TRUE(m_stageOk);
    Add(u"기본", Point(1, 3, u"기본점"));
    Add(u"여행", Point(1, 3, u"여행점"));
    m_menu.Enter(0);
    fakes.ms.ClearCalls();
    m_menu.OnReturn(18);
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointOpenGroup").empty());
    EXPECT_EQ(m_menu.m_bGroupMenuStacked, 1u);
    SetGroup(u"여행");
    m_menu.OnReturn(18);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointOpenGroup"), (std::vector<std::string>{"Ms.UserPointOpenGroup(103,여행,1)"}));
    EXPECT_EQ(m_menu.FindPointByName(u"여행점"), 0);
    EXPECT_EQ(m_menu.m_ShownGroup, u"여행");
}

// Entered for another program (1064): the names of the listed points go to it as a table of
// 32-unit names after the listing, and again when the rows are written (the rows beyond the
// shown page empty).
TEST_F(PointListTest, AnotherProgramReceivesTheNames)
{
    ASSERT_TRUE(m_stageOk);
    for (int i = 0; i < 7; ++i)
        Add(u"기본", Point(static_cast<DWORD>(i + 1), 3, u"점" + std::u16string(1, static_cast<char16_t>(u'0' + i))));
    std::vector<std::vector<std::uint8_t>> tables;
    RecordingWindow receiver(WS_VISIBLE, nullptr, u"receiver",
                             [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                                 if (message != WM_COPYDATA)
                                     return std::nullopt;
                                 const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
                                 EXPECT_EQ(cds->dwData, 2026u);
                                 const auto* p = static_cast<const std::uint8_t*>(cds->lpData);
                                 tables.emplace_back(p, p + cds->cbData);
                                 return 1;
                             });
    m_frame.m_hTextTableWnd = receiver.hwnd;
    m_menu.Enter(CMenuManPoint::kExternalParam);
    ASSERT_EQ(tables.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        const std::vector<std::uint8_t>& table = tables[t];
        ASSERT_EQ(table.size(), (7u * 32u + 4u) * 2u) << t;
        EXPECT_EQ(GetLE32(table.data()), 32u);
        EXPECT_EQ(GetLE32(table.data() + 4), 7u);
        std::vector<std::uint8_t> expected((7u * 32u + 4u) * 2u, 0);
        PutLE32(expected.data(), 32);
        PutLE32(expected.data() + 4, 7);
        const int shown = t == 0 ? 7 : 6; // the rows' table names the shown page only
        for (int i = 0; i < shown; ++i) {
            const char16_t name[2] = {u'점', static_cast<char16_t>(u'0' + i)};
            std::memcpy(expected.data() + 8 + static_cast<std::size_t>(i) * 64, name, 4);
        }
        EXPECT_EQ(table, expected) << t;
    }
    m_frame.m_hTextTableWnd = nullptr;
}

} // namespace
