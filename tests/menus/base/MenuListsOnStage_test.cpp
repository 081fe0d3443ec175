// The menus with lists as the user pages them: each menu entered over two pages of its own data,
// then paged down and up by its page buttons (the event a tap on them sends); after each step the
// stage shows the page's rows, the list's focused row and the page text.
#include "menus/base/ListOnStage.h"
#include "menus/point/CMenuManPoint.h"
#include "menus/point/PointFixture.h"
#include "menus/point/PointGroupFixture.h"
#include "menus/route/LearnedRoutesFixture.h"
#include "menus/route/SavedRoutesFixture.h"
#include "menus/search/GenreFilterFixture.h"
#include "menus/search/RegionFilterFixture.h"
#include "menus/search/TelResultFixture.h"
#include "menus/search/ThemeScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace menuListsOnStage {

namespace {

// What a page of the list shows: the texts that tell its rows apart (the rows after them are
// empty), the row focused (-1 none) and the page text ("" where the scene has no page-text object).
struct PageShown {
    std::vector<std::string> rows;
    int focused;
    std::string pageText;
};

// A menu over its fixture: where its list and page text are on the stage, and how it is entered
// and paged.
class ListRig {
public:
    virtual ~ListRig() = default;
    virtual bool StageOk() const = 0;
    virtual void Enter() = 0;
    // The page buttons' event: 10000 the previous page, 10001 the next.
    virtual void Page(int event) = 0;
    virtual const CCtrlList* List() const = 0;

    const char16_t* scene = nullptr;
    int listGroup = 0, rowsPerPage = 0;
    int rowText = 0; // the text of a row that tells it apart (0 its first, 1 its second)
    int pageGroup = -1, pageObject = -1;
};

// The fixtures are the menus' own; a rig runs one as part of this test.
template <class Fixture>
class Rig : public Fixture, public ListRig {
public:
    void TestBody() override {}
    bool StageOk() const override { return this->m_stageOk; }
};

class PointsRig : public Rig<PointMenuTest> {
public:
    PointsRig()
    {
        scene = CMenuManPoint::kScene;
        listGroup = CMenuManPoint::kListGroup;
        rowsPerPage = 6;
        m_menu.SetOwner(m_owner.hwnd);
        const char16_t* names[] = {u"하나", u"둘", u"셋", u"넷", u"다섯", u"여섯", u"일곱"};
        for (DWORD i = 0; i < 7; ++i)
            Add(u"기본", Point(i + 1, 3, names[i], 45700000 + static_cast<LONG>(i) * 1000));
    }
    ~PointsRig() override
    {
        if (m_menu.m_bEntered)
            m_menu.Leave();
    }
    void Enter() override { m_menu.Enter(0); }
    void Page(int event) override { m_menu.WidgetEvent(event, 0, CMenuManPoint::kEventList); }
    const CCtrlList* List() const override { return &m_menu.m_List; }

    CMenuManPoint m_menu;
};

class PointGroupsRig : public Rig<PointGroupTest> {
public:
    PointGroupsRig()
    {
        scene = u"MENU_MAN_POINT";
        listGroup = 13;
        rowsPerPage = 6;
        for (const char* name : {"가", "나", "다", "라", "마"})
            MakeGroup(name);
    }
    void Enter() override { PointGroupTest::Enter(2); }
    void Page(int event) override { m_menu.WidgetEvent(event, 0, 10); }
    const CCtrlList* List() const override { return &m_menu.m_List; }
};

// Eight theme categories after the three featured themes.
class ThemeCategoriesRig : public Rig<CMenuSearchThemeTest> {
public:
    ThemeCategoriesRig()
    {
        scene = themescreen::kScene;
        listGroup = 2;
        rowsPerPage = CMenuSearchTheme::kCategoryRows;
        fakes.ms.themeList.resize(3);
        for (int i = 1; i <= 8; ++i)
            fakes.ms.themeList.push_back(
                themescreen::Entry(Utf8ToUtf16("분류" + std::to_string(i)).c_str(), static_cast<DWORD>(50000 + i)));
    }
    void Enter() override { menu.Enter(0); }
    void Page(int event) override { Press(2, event); }
    const CCtrlList* List() const override { return &menu.m_CategoryList; }
};

class ThemeResultsRig : public Rig<CMenuSearchThemeTest> {
public:
    ThemeResultsRig()
    {
        scene = themescreen::kScene;
        listGroup = 8;
        rowsPerPage = CMenuSearchTheme::kResultRows;
        pageGroup = 9;
        pageObject = 2;
        GivePlaceInformation();
        const char16_t* names[] = {u"한식당", u"중식당", u"일식당", u"분식집", u"빵집", u"찻집", u"국숫집"};
        for (int i = 0; i < 7; ++i)
            fakes.ms.rows.push_back(themescreen::Row(names[i], static_cast<DWORD>(100 + i)));
    }
    void Enter() override
    {
        menu.Enter(0);
        Choose(40000);
    }
    void Page(int event) override { Press(8, event); }
    const CCtrlList* List() const override { return &menu.m_ResultList; }
};

class TelResultsRig : public Rig<telresult::TelResultTest> {
public:
    TelResultsRig()
    {
        scene = telresult::TelPad::kScene;
        listGroup = telresult::TelPad::G_ROWS;
        rowsPerPage = 6;
        pageGroup = telresult::TelPad::G_ROW_PAGES;
        pageObject = 5;
    }
    void Enter() override
    {
        std::vector<TelRecord> rows;
        const char16_t* names[] = {u"가게", u"약국", u"서점", u"꽃집", u"은행", u"병원", u"세탁소", u"학원"};
        for (WORD i = 0; i < 8; ++i)
            rows.push_back(telresult::TelRow(names[i], static_cast<WORD>(700 + i), i, 10));
        EnterWith(rows);
    }
    void Page(int event) override { result.WidgetEvent(event, 0, telresult::TelList::EV_ROW); }
    const CCtrlList* List() const override { return result.List(); }
};

class GenreFilterRig : public Rig<genrefilter::GenreFilterTest> {
public:
    GenreFilterRig()
    {
        scene = CMenuFilterGenre::kScene;
        listGroup = CMenuFilterGenre::kListGroup;
        rowsPerPage = 12;
        pageGroup = CMenuFilterGenre::kScrollGroup;
        pageObject = 5;
        std::vector<PoiCategoryEntry> many;
        for (int i = 0; i < 15; ++i)
            many.push_back(genrefilter::Entry((u"항목" + std::u16string(1, static_cast<char16_t>(u'A' + i))).c_str(),
                                              static_cast<DWORD>(30301 + i)));
        fakes.ms.subCategories[30000] = many;
    }
    // The first top category's list.
    void Enter() override
    {
        filter.Enter(0);
        filter.WidgetEvent(0, 0, CMenuFilterGenre::EV_TOP);
    }
    void Page(int event) override { filter.WidgetEvent(event, 0, CMenuFilterGenre::EV_ROW); }
    const CCtrlList* List() const override { return &filter.m_List; }
};

class SavedRoutesRig : public Rig<savedroutes::SavedRoutesTest> {
public:
    SavedRoutesRig()
    {
        scene = CMenuManRoute::kScene;
        listGroup = CMenuManRoute::kListGroup;
        rowsPerPage = CMenuManRoute::kRowsPerPage;
        for (const char16_t* name : {u"a.rp", u"b.rp", u"c.rp", u"d.rp", u"e.rp", u"f.rp", u"g.rp"})
            File(name);
    }
    ~SavedRoutesRig() override { m_menu.Leave(); }
    void Enter() override { m_menu.Enter(0); }
    void Page(int event) override { m_menu.WidgetEvent(event, 0, CMenuManRoute::CODE_LIST); }
    const CCtrlList* List() const override { return m_menu.List(); }
};

// Eight learned routes told apart by their dates.
class LearnedRoutesRig : public Rig<learnedroutes::LearnedRoutesTest> {
public:
    LearnedRoutesRig()
    {
        scene = CMenuLearnRoute::kScene;
        listGroup = CMenuLearnRoute::kListGroup;
        rowsPerPage = CMenuLearnRoute::kRowsPerPage;
        rowText = 1;
        LayRoutes(8, 4, 1, 1);
    }
    ~LearnedRoutesRig() override { m_menu.Leave(); }
    void Enter() override { m_menu.Enter(0); }
    void Page(int event) override { m_menu.WidgetEvent(event, 0, CMenuLearnRoute::CODE_LIST); }
    const CCtrlList* List() const override { return m_menu.ShownList(); }
};

// Fourteen districts of the first province and "전체".
class RegionFilterRig : public Rig<regionfilter::FilterLocTest> {
public:
    RegionFilterRig()
    {
        scene = regionfilter::kScene;
        listGroup = CMenuFilterLoc::GROUP_LIST;
        rowsPerPage = 12;
        pageGroup = CMenuFilterLoc::GROUP_PAGES;
        pageObject = CMenuFilterLoc::kPageTextObject;
    }
    ~RegionFilterRig() override
    {
        if (menu.m_bEntered)
            menu.Leave();
    }
    void Enter() override
    {
        std::vector<AdminLevelRecord> districts;
        for (int i = 0; i < 14; ++i)
            districts.push_back(
                regionfilter::Item(Utf8ToUtf16("구" + std::to_string(i)).c_str(), static_cast<DWORD>(11100 + 10 * i), 0));
        menu.Enter(0);
        Province(0, districts);
    }
    void Page(int event) override { menu.WidgetEvent(event, 0, CMenuFilterLoc::EV_LIST); }
    const CCtrlList* List() const override { return &menu.m_List; }
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<ListRig>()> make;
    PageShown first, second; // entered (and paged back up), paged down
};

template <class R>
std::function<std::unique_ptr<ListRig>()> Make()
{
    return [] { return std::make_unique<R>(); };
}

const Case kCases[] = {
    {"points", Make<PointsRig>(), {{"하나", "둘", "셋", "넷", "다섯", "여섯"}, 0, ""}, {{"일곱"}, -1, ""}},
    // The group popup focuses its panel, no row: a group is chosen by a touch.
    {"point groups", Make<PointGroupsRig>(),
     {{"가", "기본", "나", "다", "라", "마"}, -1, ""}, {{"사용자카메라", "여행"}, -1, ""}},
    // The theme categories focus no row; the results focus their first.
    {"theme categories", Make<ThemeCategoriesRig>(), {{"분류1", "분류2", "분류3", "분류4", "분류5", "분류6"}, -1, ""},
     {{"분류7", "분류8"}, -1, ""}},
    {"theme results", Make<ThemeResultsRig>(),
     {{"한식당", "중식당", "일식당", "분식집", "빵집"}, 0, "1/2"}, {{"찻집", "국숫집"}, -1, "2/2"}},
    {"telephone results", Make<TelResultsRig>(),
     {{"02) 700-0000 : 가게", "02) 701-0001 : 약국", "02) 702-0002 : 서점", "02) 703-0003 : 꽃집",
       "02) 704-0004 : 은행", "02) 705-0005 : 병원"},
      0, "1/2"},
     {{"02) 706-0006 : 세탁소", "02) 707-0007 : 학원"}, -1, "2/2"}},
    {"category filter", Make<GenreFilterRig>(),
     {{"항목A", "항목B", "항목C", "항목D", "항목E", "항목F", "항목G", "항목H", "항목I", "항목J", "항목K", "항목L"}, -1, "1/2"},
     {{"항목M", "항목N", "항목O"}, -1, "2/2"}},
    {"region filter", Make<RegionFilterRig>(),
     {{"전체", "구0", "구1", "구2", "구3", "구4", "구5", "구6", "구7", "구8", "구9", "구10"}, -1, "1/2"},
     {{"구11", "구12", "구13"}, -1, "2/2"}},
    // The routes' lists focus no row: a row tapped is ticked.
    {"saved routes", Make<SavedRoutesRig>(), {{"a", "b", "c", "d", "e", "f"}, -1, ""}, {{"g"}, -1, ""}},
    {"learned routes", Make<LearnedRoutesRig>(),
     {{"24/04/01", "24/04/02", "24/04/03", "24/04/04", "24/04/05", "24/04/06"}, -1, ""},
     {{"24/04/07", "24/04/08"}, -1, ""}},
};

// A failure names the menu, not the bytes of its row.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MenuListsOnStage : public ::testing::TestWithParam<Case> {};

void ExpectPage(const ListRig& rig, const PageShown& page, const std::string& step)
{
    using namespace listonstage;
    EXPECT_EQ(BoundList(rig.scene, rig.listGroup), rig.List()) << step;
    for (int row = 0; row < rig.rowsPerPage; ++row) {
        const std::string want = row < static_cast<int>(page.rows.size()) ? page.rows[row] : "";
        EXPECT_EQ(RowText(rig.scene, rig.listGroup, row, rig.rowText), want) << step << ": row " << row;
    }
    EXPECT_EQ(FocusedRow(rig.scene, rig.listGroup), page.focused) << step;
    if (rig.pageObject >= 0) {
        EXPECT_EQ(ObjectText(rig.scene, rig.pageGroup, rig.pageObject), page.pageText) << step;
    }
}

TEST_P(MenuListsOnStage, EnterPageDownAndUpShowTheRowsFocusAndPage)
{
    const Case& c = GetParam();
    std::unique_ptr<ListRig> rig = c.make();
    ASSERT_TRUE(rig->StageOk());
    rig->Enter();
    ExpectPage(*rig, c.first, "entered");
    rig->Page(10001);
    ExpectPage(*rig, c.second, "paged down");
    rig->Page(10000);
    ExpectPage(*rig, c.first, "paged up");
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuListsOnStage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (*p != ' ')
                                     name += *p;
                             return name;
                         });

} // namespace

} // namespace menuListsOnStage
