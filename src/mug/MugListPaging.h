#pragma once
// MugListPaging: the arithmetic that ties a list's page to the thumb of its scroll bar. P is the
// page count, L the track length and T the thumb length in pixels. Degenerate lists (no pages, a
// track no longer than the thumb, a track too short to divide) are page 1 with the thumb at 0.

#include "platform/Types.h"

class MugListPaging {
public:
    // Thumb offset from the track start for page p (counted from 1).
    static DWORD ThumbOffset(DWORD pages, DWORD trackLength, DWORD thumbLength, DWORD page);
    // Page of a release at d pixels along the track: the first and the last tenth of the track
    // select the first and the last page, the rest the band of the track that d falls in.
    static DWORD PageAtTrackOffset(DWORD pages, DWORD trackLength, DWORD d);
    // Page nearest to a thumb offset (after a thumb drag).
    static DWORD PageAtThumbOffset(DWORD pages, DWORD trackLength, DWORD thumbLength, DWORD offset);
};
