#pragma once
// The keyword of the unified search, read apart before the engine is asked: the records the
// keyword screen hands on (the around search's request, the address search's lot number), the
// classification of a keyword with a blank, and the digits of an all-digit keyword. No engine and
// no screen here, so every text (typed or from the input history) can be tried on them.

#include "platform/Types.h"

#include <cstddef>
#include <string>

// The lot-number keyword the address search (menu 6) takes as its entry record.
struct AddressKeyword {
    char16_t szArea[32]; // the words before the first blank
    DWORD dwLevelKey;    // written by the results screen from the chosen address row
    DWORD dwCode2;
    WORD wMain;          // main lot number
    WORD wSub;           // sub-number, 0xFFFF none
    BYTE byKind;         // 1 land lot, 2 mountain lot (산)
    DWORD dwValid;       // 1 when filled
    DWORD dwSpare;
};
static_assert(sizeof(AddressKeyword) == 88);
static_assert(offsetof(AddressKeyword, wMain) == 72 && offsetof(AddressKeyword, dwValid) == 80);

// The request the around search (menu 4) takes for a "near" keyword.
struct AroundKeywordRequest {
    DWORD dwEntryMode;
    LONG lon, lat;      // the car as the display engine shows it
    DWORD dwHeading;
    int nKind;          // 0 fuel, 1 charging, 2 parking, 3 hospital, 4 theme, 8 station, 9 restaurants,
                        // else a category code
    DWORD dwCategory;   // station keywords: the category code
    char16_t szCategory[34];
};
static_assert(sizeof(AroundKeywordRequest) == 92);

// What a keyword with a blank is (a keyword without one is None).
enum class UnityKeywordKind {
    None,
    Greeting,  // begins with ":)" or ":("
    Near,      // "주변 ..." or "근처 ...": the around search
    Station,   // "...역 ...": the stations, then the around search
    LotNumber, // "...동 123-45", "...리 산12": an area and a lot number
    Area,      // "...구 ...": the first word names an area
    Address,   // any other keyword with a blank
};

struct UnityKeyword {
    UnityKeywordKind kind = UnityKeywordKind::None;
    std::u16string category; // Near and Station: everything after the first blank
    AddressKeyword address{}; // LotNumber: area, numbers and kind, valid 1
};

// Reads a keyword apart. Lot numbers follow 읍 면 동 가 로 리 ("산" directly before the number for
// a mountain lot, "-" before the sub-number); a number above 9999 is no lot number (the keyword is
// then an area keyword). Areas end in 읍 면 동 가 로 시 군 구.
UnityKeyword ClassifyUnityKeyword(const char16_t* keyword);

// The fixed words of the around search's kinds: "병원" 3, "맛집" 9, "주유소" 0, "충전소" 1, "주차장" 2,
// "테마" 4; -1 for other texts.
int FixedAroundKind(const char16_t* text);

// An all-digit keyword split into its area code and local number: the 12 digit codes ('0' -> 10,
// '1'..'9' -> 1..9), the area-code number (2 for "02", 31 for "031"; 0 without a leading 0) and
// the local number as text. False when the text is empty or holds anything but digits.
struct PhoneDigits {
    BYTE codes[12] = {};
    int areaCode = 0;
    std::u16string local;
};
bool SplitPhoneDigits(const char16_t* keyword, PhoneDigits& out);

// A blank-separated word that is a single initial consonant (U+1100..U+1112 or its compatibility
// letter).
bool HasLoneInitialConsonant(const char16_t* keyword);
