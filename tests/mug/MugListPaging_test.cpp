// Page and thumb arithmetic of list scroll bars, including degenerate tracks and page counts.
#include "mug/MugListPaging.h"

#include <gtest/gtest.h>

namespace {

struct OffsetCase {
    DWORD pages, track, thumb, page, offset;
};

TEST(MugListPaging, ThumbOffsetForEachPage)
{
    const OffsetCase cases[] = {
        {5, 200, 40, 1, 0},   {5, 200, 40, 2, 40},  {5, 200, 40, 3, 80}, {5, 200, 40, 4, 120},
        {5, 200, 40, 5, 160}, {4, 200, 40, 2, 53},  {4, 200, 40, 3, 106}, {4, 200, 40, 9, 160},
        // Degenerate: no pages, one page, a track no longer than the thumb, no track at all.
        {0, 200, 40, 3, 0},   {1, 200, 40, 1, 0},   {3, 40, 40, 2, 0},   {3, 30, 40, 3, 0},
        {3, 0, 0, 2, 0},      {5, 200, 40, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MugListPaging::ThumbOffset(c.pages, c.track, c.thumb, c.page), c.offset)
            << c.pages << " pages, track " << c.track << ", thumb " << c.thumb << ", page " << c.page;
}

TEST(MugListPaging, PageAtTrackOffsetUsesTenthsAtTheEndsAndBandsBetween)
{
    struct Case {
        DWORD pages, track, d, page;
    };
    const Case cases[] = {
        {5, 200, 0, 1},   {5, 200, 19, 1},  {5, 200, 20, 1}, {5, 200, 40, 2}, {5, 200, 100, 3}, {5, 200, 179, 5},
        {5, 200, 180, 5}, {5, 200, 500, 5}, {1, 200, 150, 1},
        // A track shorter than ten pixels or no pages at all is page 1.
        {5, 9, 8, 1},     {0, 200, 100, 1}, {5, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MugListPaging::PageAtTrackOffset(c.pages, c.track, c.d), c.page)
            << c.pages << " pages, track " << c.track << ", at " << c.d;
}

TEST(MugListPaging, PageAtThumbOffsetRoundsToTheNearestPage)
{
    // Every page's own offset leads back to that page.
    for (DWORD pages : {2u, 3u, 5u})
        for (DWORD page = 1; page <= pages; ++page)
            EXPECT_EQ(MugListPaging::PageAtThumbOffset(
                          pages, 200, 40, MugListPaging::ThumbOffset(pages, 200, 40, page)),
                      page)
                << pages << " pages, page " << page;
    struct Case {
        DWORD pages, track, thumb, offset, page;
    };
    const Case cases[] = {
        {5, 200, 40, 59, 2}, {5, 200, 40, 61, 3}, {5, 200, 40, 15, 1}, {5, 200, 40, 150, 5},
        // Degenerate tracks: page 1.
        {5, 40, 40, 10, 1},  {5, 45, 40, 3, 1},   {5, 0, 0, 0, 1},     {0, 200, 40, 80, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MugListPaging::PageAtThumbOffset(c.pages, c.track, c.thumb, c.offset), c.page)
            << c.pages << " pages, track " << c.track << ", offset " << c.offset;
}

} // namespace
