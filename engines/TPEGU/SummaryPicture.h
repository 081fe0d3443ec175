#pragma once
// The traffic-summary picture the turn panel's overlay shows (GetSummaryImage): a framed dark card
// titled "전방 교통정보" with the traffic ahead in three labelled bars, 원활 (green), 서행 (yellow)
// and 정체 (red), each as long as its share of the road ahead.

#include "platform/Gdi.h"

constexpr int kSummaryPictureWidth = 154, kSummaryPictureHeight = 100;

// A new bitmap compatible with the DC (the caller deletes it); null when none can be had.
HBITMAP DrawSummaryPicture(HDC like);
