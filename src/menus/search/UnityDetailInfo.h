#pragma once
// UnityDetailInfo: the texts of the unified results' detail popup, built for each popup: the title
// (the place's name), two headings ("▶ 영업정보" and "▶ 주차요금정보" as made) and the two texts under
// them, each a zeroed buffer of 2048 bytes the record owns.

#include <cstddef>

class UnityDetailInfo {
public:
    static constexpr std::size_t kTextBytes = 2048;
    static constexpr std::size_t kTextUnits = kTextBytes / sizeof(char16_t);
    static constexpr std::size_t kLineUnits = 64;
    static constexpr const char16_t* kBusinessHeading = u"▶ 영업정보";
    static constexpr const char16_t* kParkingHeading = u"▶ 주차요금정보";

    UnityDetailInfo();
    ~UnityDetailInfo();
    UnityDetailInfo(const UnityDetailInfo&) = delete;
    UnityDetailInfo& operator=(const UnityDetailInfo&) = delete;

    char16_t szTitle[kLineUnits] = {};
    char16_t szHeading1[kLineUnits] = {};
    char16_t* pText1 = nullptr;
    char16_t szHeading2[kLineUnits] = {};
    char16_t* pText2 = nullptr;
};
