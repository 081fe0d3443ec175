#include "menus/search/UnityDetailInfo.h"

#include "platform/Text.h"

UnityDetailInfo::UnityDetailInfo()
    : pText1(new char16_t[kTextUnits]()), pText2(new char16_t[kTextUnits]())
{
    u16cpy(szHeading1, kLineUnits, kBusinessHeading);
    u16cpy(szHeading2, kLineUnits, kParkingHeading);
}

UnityDetailInfo::~UnityDetailInfo()
{
    delete[] pText1;
    delete[] pText2;
}
