// The short Korean names of the shortcut commands: menu screens by menu id, traffic pages (290 to
// 313) and map actions (1002 to 1011).
#include "app/CMainFrame.h"

#include <algorithm>
#include <cstring>

namespace {

struct ShortcutName {
    int id;
    const char16_t* name;
};

// In id order.
constexpr ShortcutName kNames[] = {
    {1, u"검색메인"},     {3, u"최근검색"},     {4, u"주변검색"},     {6, u"주소검색"},     {7, u"업종검색"},
    {9, u"전화번호"},     {11, u"경로주변"},    {12, u"테마검색"},    {13, u"통합검색"},    {16, u"등록지점"},
    {21, u"경로메인"},    {22, u"경로편집"},    {23, u"경로정보"},    {24, u"경로저장"},    {25, u"경로열기"},
    {27, u"TPEG메뉴"},    {28, u"유가정보"},    {32, u"기능메인"},    {33, u"포토내비"},    {34, u"PELU위젯"},
    {35, u"라디오주파수"}, {36, u"지하철노선도"}, {37, u"설정메인"},    {38, u"화면설정"},    {39, u"안내설정"},
    {40, u"경로설정"},    {41, u"편의설정"},    {42, u"제품정보"},    {43, u"GPS정보"},     {53, u"UTIS설정"},
    {290, u"서울"},       {291, u"수도권"},     {292, u"부산"},       {293, u"고속도로"},   {294, u"기타광역시"},
    {295, u"관심구간"},   {300, u"유고"},       {301, u"뉴스"},       {310, u"추천맛집"},   {311, u"추천여행"},
    {312, u"칼럼"},       {313, u"MyBox"},      {1002, u"지도레벨"},  {1003, u"지도색상"},  {1004, u"경로탐색"},
    {1005, u"모의주행"},  {1006, u"경로주변"},  {1007, u"레이싱맵"},  {1008, u"지도주변"},  {1009, u"전체경로"},
    {1010, u"우회경로"},  {1011, u"경로취소"},
};
constexpr const char16_t* kNoName = u"메뉴명없음";

} // namespace

void CMainFrame::GetShortcutName(int id, char16_t* out)
{
    if (!out)
        return;
    const auto* end = std::end(kNames);
    const auto* it = std::lower_bound(std::begin(kNames), end, id, [](const ShortcutName& n, int v) { return n.id < v; });
    const char16_t* name = it != end && it->id == id ? it->name : kNoName;
    std::size_t n = 0;
    while (name[n])
        ++n;
    std::memcpy(out, name, (n + 1) * sizeof(char16_t));
}
