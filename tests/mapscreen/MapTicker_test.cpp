// The ticker: the line built from a record (table of titles and texts, the 128-unit line, ".." at
// 62, an over-long title cut so that the ticker moves on), the ticks that move the start two
// characters on, and the sort of 148-byte records by their key.
#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "mapscreen/CMapTicker.h"
#include "mapscreen/MapSceneFixture.h"
#include "mapscreen/MapWidgets.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::u16string Repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

TEST(TickerLine, ComposedAsTheTableSays)
{
    const std::u16string t125 = Repeat(u'T', 125), t50 = Repeat(u'a', 50), x100 = Repeat(u'x', 100);
    struct Case {
        std::u16string title, text, line;
    } cases[] = {
        {u"사고", u"한강대로 2차로 통제", u" > 사고 : 한강대로 2차로 통제"},
        {u"", u"", u" >  : "},
        // The text would fill the line: the first 62 - length characters, then "..".
        {t50, x100, u" > " + t50 + u" : " + Repeat(u'x', 62 - 56) + u".."},
        // The line is already longer than 62: no text at all, "..".
        {Repeat(u'b', 70), x100, u" > " + Repeat(u'b', 70) + u" : .."},
        // A title that alone passes the line is cut with ".." and the record still shows.
        {t125, u"본문", u" > " + Repeat(u'T', 117) + u".. : 본문"},
        {t125, x100, u" > " + Repeat(u'T', 117) + u".. : .."},
    };
    for (const Case& c : cases) {
        char16_t line[CMainFrame::kTickerUnits] = {};
        const int n = CMainFrame::ComposeTickerLine(c.title.c_str(), c.text.c_str(), line);
        EXPECT_EQ(std::u16string(line), c.line) << Utf16ToUtf8(c.title.c_str());
        EXPECT_EQ(n, static_cast<int>(c.line.size()));
        EXPECT_LE(n, CMainFrame::kTickerUnits - 1);
    }
}

TEST(TickerTicks, TheStartMovesTwoCharactersAnAdvance)
{
    MapSceneOnStage scene(MapSceneSource::Uniform);
    ASSERT_TRUE(scene.Loaded());
    g_MugStage.ShowScene(u"MapMenu");
    CMapTicker t;
    EXPECT_EQ(t.Start(), 0) << "an empty line does not run";
    t.Tick();
    EXPECT_EQ(MapSceneOnStage::Text(24, 1), u"");
    t.SetText(u"0123456789");
    ASSERT_EQ(t.Start(), 1);
    // Ticks, each after the builder set the advance flag or not: what objects 1 and 4 show.
    struct Step {
        bool advance;
        const char16_t* shown;
    } steps[] = {{true, u"0123456789"}, {false, u"23456789"}, {true, u"23456789"}, {true, u"456789"},
                 {true, u"6789"},       {true, u"89"},       {true, u"89"}};
    for (const Step& s : steps) {
        t.m_bAdvance = s.advance ? 1 : 0;
        t.Tick();
        EXPECT_EQ(MapSceneOnStage::Text(24, 1), s.shown);
        EXPECT_EQ(MapSceneOnStage::Text(24, 4), s.shown);
    }
    EXPECT_EQ(t.m_nPosition, 10) << "the position reached the length: the objects keep their text";
}

struct Record {
    std::int32_t key;
    int id;
};

TEST(RecordSort, AscendingByTheKeysThemselvesFirstOfEqualsFirst)
{
    const std::vector<std::vector<Record>> cases = {
        {{5, 0}, {3, 1}, {3, 2}, {1, 3}},
        {{INT_MAX, 0}, {INT_MIN, 1}, {0, 2}},
        {{-1, 0}, {INT_MAX, 1}, {INT_MIN, 2}, {INT_MAX, 3}},
        {{7, 0}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(c.size() * 148, 0xAB);
        for (std::size_t i = 0; i < c.size(); ++i) {
            PutLE32(&bytes[i * 148 + 136], static_cast<std::uint32_t>(c[i].key));
            bytes[i * 148] = static_cast<std::uint8_t>(c[i].id);
        }
        SortRecordsByKey(bytes.data(), static_cast<int>(c.size()));
        std::vector<Record> expected = c;
        std::stable_sort(expected.begin(), expected.end(), [](const Record& a, const Record& b) { return a.key < b.key; });
        for (std::size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(static_cast<std::int32_t>(GetLE32(&bytes[i * 148 + 136])), expected[i].key);
            EXPECT_EQ(bytes[i * 148], expected[i].id) << "record " << i;
            EXPECT_EQ(bytes[i * 148 + 147], 0xAB) << "the whole record moves";
        }
    }
}

} // namespace
