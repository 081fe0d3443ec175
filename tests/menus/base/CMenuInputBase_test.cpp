// The keyboard's Hangul composition and editing, key by key, on a menu with no stage behind it:
// each row types a sequence and compares the committed text, the pending character and the tail.
// Expected syllables are written as the precomposed characters a Korean reader types.
#include "support/BuildPaths.h"
#include "menus/base/CMenuInputBase.h"
#include "modules/IGraphics.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "base/TextUtil.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "support/RecordingWindow.h"

#include "support/KeyboardKeys.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using keyboard::Key;
using keyboard::Keys;
using keyboard::kVowels;

class Keyboard : public CMenuInputBase {
public:
    void Type(const std::u16string& text)
    {
        for (const Key& k : Keys(text))
            WidgetEvent(k.index, 0, k.type);
    }
    std::u16string Pending() const { return m_chPending ? std::u16string(1, m_chPending) : std::u16string(); }
    // Texts as the field shows them: a lone initial consonant as its compatibility letter.
    static std::u16string Shown(const std::u16string& text)
    {
        char16_t out[80] = {};
        JamoToCompat(text.c_str(), out, 80);
        return out;
    }
    void OnCompositionChanged(int n) override { changes.push_back(n); }
    std::vector<int> changes;
};

struct CompositionCase {
    const char16_t* keys;
    const char16_t* committed;
    const char16_t* pending;
    const char16_t* tail;
};

const CompositionCase kCases[] = {
    {u"ㄷㅏㄹㄱㅣ", u"달", u"기", u""},     // the compound final ㄺ splits: ㄱ opens the next syllable
    {u"ㄱㅏㄴㄷ", u"간", u"ㄷ", u""},       // no compound ㄴ+ㄷ: the syllable is done
    {u"ㅗ", u"", u"오", u""},               // a vowel first takes the silent initial
    {u"ㅗㅏ", u"", u"와", u""},
    {u"ㅜㅓ", u"", u"워", u""},
    {u"ㅡㅣ", u"", u"의", u""},
    {u"ㅁㅏㄸ", u"마", u"ㄸ", u""},         // ㄸ is never a final
    {u"ㅂㅏㅃ", u"바", u"ㅃ", u""},
    {u"ㅈㅏㅉ", u"자", u"ㅉ", u""},
    {u"ㄱㅏㅂㅅ", u"", u"값", u""},         // a final ㅂ then ㅅ forms ㅄ
    {u"ㅇㅓㅂㅅ", u"", u"없", u""},
    {u"ㅇㅓㅂㅅㅓ", u"업", u"서", u""},     // ㅄ keeps ㅂ, ㅅ moves on
    {u"ㅇㅓㅂㅅㅇㅣ", u"없", u"이", u""},   // ㅇ joins no final: the syllable is done
    {u"ㄱㅏㄱㅏ", u"가", u"가", u""},       // a simple final moves on whole
    {u"ㄱㄴ", u"ㄱ", u"ㄴ", u""},           // a lone initial is committed as it stands
    {u"ㅎㅏㄴㄱㅡㄹ", u"한", u"글", u""},
    {u"ㅏㅏ", u"아", u"아", u""},           // no compound: a new syllable with ㅇ
    {u"ㄷㅏㄹㄱ#", u"", u"달", u""},        // backspace on 닭
    {u"ㄷㅏㄹㄱ##", u"", u"다", u""},
    {u"ㄷㅏㄹㄱ###", u"", u"ㄷ", u""},
    {u"ㄷㅏㄹㄱ####", u"", u"", u""},
    {u"ㅗㅏ#", u"", u"오", u""},            // a compound vowel keeps its first vowel
    {u"ㄱㅏ#", u"", u"ㄱ", u""},
    {u"ㄱㅏㄴ<", u"", u"", u"간"},          // cursor left commits and stays before the syllable
    {u"AB<", u"A", u"", u"B"},
    {u"AB<<>", u"A", u"", u"B"},
    {u"AB<ㄱ", u"A", u"ㄱ", u"B"},          // typing at the cursor in front of the tail
    {u"AB<C", u"AC", u"", u"B"},
    {u"AB<#", u"", u"", u"B"},
    {u"A1.", u"A1.", u"", u""},
    {u"ㄱㅏ1", u"가1", u"", u""},           // a symbol commits the syllable first
    {u"ㄱㅏ_", u"가 ", u"", u""},           // outside keyword mode the space is a blank
    {u"AB~", u"", u"", u""},
};

TEST(CMenuInputBaseTest, ComposesSyllablesKeyByKey)
{
    for (const CompositionCase& c : kCases) {
        Keyboard kb;
        kb.Enter(0);
        kb.Type(c.keys);
        const std::string keys = Utf16ToUtf8(c.keys);
        EXPECT_EQ(Keyboard::Shown(kb.m_szInput), c.committed) << keys;
        EXPECT_EQ(Keyboard::Shown(kb.Pending()), c.pending) << keys;
        EXPECT_EQ(std::u16string(kb.m_szTail), c.tail) << keys;
    }
}

// The pending syllable is exactly U+AC00 + (L * 21 + V) * 28 + T for every initial and simple
// vowel typed, with and without each simple final of the consonant keys.
TEST(CMenuInputBaseTest, PendingSyllableFollowsUnicodeComposition)
{
    // Compatibility consonant -> initial index (L) and final index (T, 0 = none can end).
    const std::u16string initials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
    const std::u16string finals = u" ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";
    const std::u16string medials = u"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
    for (char16_t l : initials)
        for (char16_t v : kVowels)
            for (char16_t f : initials) {
                Keyboard kb;
                kb.Enter(0);
                kb.Type(std::u16string{l, v, f});
                const int L = static_cast<int>(initials.find(l));
                const int V = static_cast<int>(medials.find(v));
                const auto T = finals.find(f);
                if (T == std::u16string::npos) { // ㄸ ㅃ ㅉ: the syllable is done, the consonant waits
                    EXPECT_EQ(kb.m_szInput[0], static_cast<char16_t>(0xAC00 + (L * 21 + V) * 28));
                    EXPECT_EQ(kb.m_chPending, static_cast<char16_t>(0x1100 + initials.find(f)));
                } else {
                    EXPECT_EQ(kb.m_chPending, static_cast<char16_t>(0xAC00 + (L * 21 + V) * 28 + T));
                }
            }
}

// A search refused after it committed the composition (a one-letter keyword) resumes it: the
// next keys grow the syllable as if the search had not been asked for.
TEST(CMenuInputBaseTest, ARefusedSearchResumesTheCommittedSyllable)
{
    const struct {
        const char16_t* before;
        const char16_t* after;
        const char16_t* committed;
        const char16_t* pending;
    } rows[] = {
        {u"ㅋ", u"ㅗ", u"", u"코"},          // the lone initial takes the vowel
        {u"ㄱㅏ", u"ㄴ", u"", u"간"},        // an open syllable takes a final
        {u"ㄱㅏㄴ", u"ㅏ", u"가", u"나"},    // its final moves on to the vowel
        {u"ㄷㅏㄹ", u"ㄱ", u"", u"닭"},      // a final grows into a compound
        {u"A", u"ㅗ", u"A", u"오"},          // a letter is no syllable: nothing to resume
        {u"ㄱㅏ1", u"ㅗ", u"가1", u"오"},     // nor is a digit
    };
    for (const auto& r : rows) {
        Keyboard kb;
        kb.Enter(0);
        kb.Type(r.before);
        kb.CommitComposition();
        kb.ResumeComposition();
        kb.Type(r.after);
        const std::string keys = Utf16ToUtf8(r.before) + " " + Utf16ToUtf8(r.after);
        EXPECT_EQ(Keyboard::Shown(kb.m_szInput), r.committed) << keys;
        EXPECT_EQ(Keyboard::Shown(kb.Pending()), r.pending) << keys;
    }
}

TEST(CMenuInputBaseTest, BackspaceReportsTheKeysOfWhatItRemoved)
{
    Keyboard kb;
    kb.Enter(0);
    kb.Type(u"ㄷㅏㄹㄱㅗㅏ");    // 달 committed, 과 pending
    kb.Type(u"<");             // 과 committed after the cursor
    kb.changes.clear();
    kb.Type(u"#");             // removes 달: ㄷ, ㅏ, ㄹ
    ASSERT_EQ(kb.changes.size(), 1u);
    EXPECT_EQ(kb.changes[0], 3);
    EXPECT_EQ(std::u16string(kb.m_szTail), u"과");
    kb.Type(u">#");            // removes 과: ㄱ, ㅗ+ㅏ
    EXPECT_EQ(kb.changes.back(), 3);
    kb.Type(u"A#");
    EXPECT_EQ(kb.changes.back(), 1);
    kb.Type(u"ㄱ#");
    EXPECT_EQ(kb.changes.back(), 1); // a composition change
}

TEST(CMenuInputBaseTest, TheFieldNeverHoldsMoreThanItsLength)
{
    Keyboard kb;
    kb.Enter(0);
    kb.Type(u"ABCDEFGHIJKLMNO"); // 15
    kb.Type(u"ㄱ");
    EXPECT_EQ(kb.Pending(), u"") << "a consonant in state 1 is refused";
    kb.Type(u"P1");
    EXPECT_EQ(std::u16string(kb.m_szInput), u"ABCDEFGHIJKLMNO");

    Keyboard keyword;
    keyword.Enter(0);
    keyword.m_nMaxChars = 20;
    keyword.Type(u"ABCDEFGHIJKLMNOPQRS"); // 19
    keyword.Type(u"ㄱㅏㄴ");
    EXPECT_EQ(keyword.Pending(), u"간");
    keyword.Type(u"ㄷ");                  // 간 cannot be committed with ㄷ after it
    EXPECT_EQ(std::u16string(keyword.m_szInput), u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(keyword.Pending(), u"간");
    keyword.Type(u"ㅏ");                  // nor can ㄴ move on
    EXPECT_EQ(keyword.Pending(), u"간");

    // A preset longer than the field is cut to it.
    Keyboard preset;
    preset.Enter(0);
    preset.m_nMaxChars = 64;
    std::u16string tooLong(200, u'가');
    preset.SetInputText(tooLong.c_str());
    EXPECT_EQ(std::u16string(preset.GetInputText()).size(), 64u);
}

// The field's window over a text of 10-pixel characters in a box 50 pixels wide.
TEST(CMenuInputBaseTest, TheFieldWindowFollowsTheCursor)
{
    const CMenuInputBase::TextWidth width = [](const char16_t*, int count, void*) { return 10 * count; };
    const char16_t* text = u"ABCDEFGH";
    struct Step {
        int cursor, mode;
        int first, last; // the window after the step
    };
    const Step steps[] = {
        {8, 0, 4, 8},  // typing at the end: the end shows, the cursor after it
        {3, -1, 3, 8}, // the cursor left of the window pulls it left
        {1, -1, 1, 5}, // and the window's end comes in until the run fits
        {4, -1, 1, 5}, // a cursor move inside the window leaves it
        {7, -1, 2, 6}, // right of it: one character further, the start follows
    };
    CMenuInputBase::FieldWindow window;
    for (const Step& s : steps) {
        CMenuInputBase::FitInputText(text, s.cursor, s.mode, 50, width, nullptr, window);
        EXPECT_EQ(window.first, s.first) << s.cursor;
        EXPECT_EQ(window.last, s.last) << s.cursor;
    }
    // A short text shows whole from its start.
    window = {};
    CMenuInputBase::FitInputText(u"AB", 1, -1, 50, width, nullptr, window);
    EXPECT_EQ(window.first, 0);
    EXPECT_EQ(window.last, 1);
}

// The field's window measured as the input box measures it, by the drawing engine's proportional
// font: every window fits the box and could take no further character, and more narrow letters
// than wide ones fit.
TEST(CMenuInputBaseTest, TheFieldWindowFitsTheEnginesProportionalText)
{
    void* library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto create = reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate"));
    auto release = reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease"));
    ASSERT_TRUE(create && release);
    IGraphics* g = static_cast<IGraphics*>(create(library));
    ASSERT_NE(g, nullptr);
    g->SetFontSize(24);
    const CMenuInputBase::TextWidth measure = [](const char16_t* text, int count, void* engine) {
        return static_cast<IGraphics*>(engine)->GetTextWidth(text, count);
    };
    const std::u16string text = u"iiiiiiiiiiiiiiiiiiiiWWWWWWWWWW가나다라마바사아자차";
    const int n = static_cast<int>(text.size());
    const int box = 160;
    const auto width = [&](int first, int last) {
        return last < first ? 0 : g->GetTextWidth(text.c_str() + first, last - first + 1);
    };
    ASSERT_LT(width(0, 3), width(20, 23)) << "the engine's font is proportional";

    // Typing: each text shows its longest tail that fits.
    std::vector<int> shown;
    CMenuInputBase::FieldWindow window;
    for (int length = 1; length <= n; ++length) {
        const std::u16string typed = text.substr(0, static_cast<std::size_t>(length));
        CMenuInputBase::FitInputText(typed.c_str(), length, 0, box, measure, g, window);
        const int last = std::min(window.last, length - 1);
        EXPECT_EQ(last, length - 1) << length;
        EXPECT_LE(width(window.first, last), box) << length;
        if (window.first > 0) {
            EXPECT_GE(width(window.first - 1, last), box) << length << ": one more would fit";
        }
        shown.push_back(last - window.first + 1);
    }
    EXPECT_GT(shown[19], shown[29]) << "narrow letters: more of them";

    // The cursor back at the start: the window starts there and takes what fits.
    CMenuInputBase::FitInputText(text.c_str(), 0, -1, box, measure, g, window);
    EXPECT_EQ(window.first, 0);
    EXPECT_LE(width(0, window.last), box);
    EXPECT_GT(width(0, window.last + 1), box);
    // Stepping right past its end, the window follows the cursor and still fits.
    for (int cursor = window.last + 1; cursor < n; ++cursor) {
        CMenuInputBase::FitInputText(text.c_str(), cursor, -1, box, measure, g, window);
        EXPECT_EQ(window.last, cursor);
        EXPECT_LE(window.first, cursor);
        EXPECT_LE(width(window.first, window.last), box) << cursor;
    }
    release(g);
    dlclose(library);
}

TEST(CMenuInputBaseTest, KeywordModeSpaceWritesTheAroundPrefixOnce)
{
    Keyboard kb;
    kb.Enter(0);
    kb.m_bKeywordMode = 1;
    kb.Type(u"_");
    EXPECT_EQ(std::u16string(kb.m_szInput), u"주변 ");
    EXPECT_EQ(kb.m_bSpaceEnabled, 0u);
    kb.Type(u"#");
    EXPECT_EQ(kb.m_bSpaceEnabled, 1u) << "backspace over the blank gives the space keys back";
    kb.Type(u"ㄱㅏ_");
    EXPECT_EQ(std::u16string(kb.m_szInput), u"주변가 ");
    EXPECT_EQ(kb.m_bSpaceEnabled, 0u);
}

TEST(CMenuInputBaseTest, NumericAndFileNameChecks)
{
    Keyboard kb;
    kb.Enter(0);
    EXPECT_FALSE(kb.IsNumericInput());
    kb.Type(u"0123");
    EXPECT_TRUE(kb.IsNumericInput());
    kb.Type(u"ㄱ");
    EXPECT_FALSE(kb.IsNumericInput()) << "a composition is pending";
    const std::u16string symbols = CMenuInputBase::kSymbols;
    for (int i = 0; i < static_cast<int>(symbols.size()); ++i) {
        const bool refused = symbols[i] == u'*' || symbols[i] == u'/' || symbols[i] == u':' || symbols[i] == u'?';
        EXPECT_EQ(CMenuInputBase::IsFileNameKey(i, 3), refused ? FALSE : TRUE) << i;
    }
    EXPECT_TRUE(CMenuInputBase::IsFileNameKey(3, 1));
}

} // namespace

// The keyboard bound to the fixture scene of the build's basic6.mug: the layouts it shows and the
// field as the stage's input box holds it (a lone initial as its compatibility letter).
namespace {

constexpr const char16_t* kScene = u"MENU_KEYBOARD_FIXTURE";

// The build's basic6.mug on the stage with the fixture scene shown and its input box bound.
bool ShowKeyboardFixture(MugTestFile& mug)
{
    mFile* file = mug.OpenExisting(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug");
    if (!file || g_MugStage.LoadMug(file) != 1 || g_MugStage.ShowScene(kScene) != 1)
        return false;
    g_MugStage.InitInputBox(kScene, 0, 0, 24, 0, 4);
    return true;
}

TEST(CMenuInputBaseStageTest, TheBoundKeyboardShowsItsLayoutAndTheFieldInTheInputBox)
{
    MugTestFile mug;
    ASSERT_TRUE(ShowKeyboardFixture(mug));
    const auto field = [&] {
        char16_t text[80] = {};
        g_MugStage.GetObjectText(kScene, 0, 0, text, 80);
        return std::u16string(text);
    };

    Keyboard kb;
    kb.Enter(0);
    kb.ShowKeyboard(kScene, 1, 0, 0);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 1));
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 2));
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 3));
    kb.Type(u"ㅎㅏㄴㄱ");
    EXPECT_EQ(field(), u"한ㄱ");
    kb.Type(u"ㅡㄹ");
    EXPECT_EQ(field(), u"한글");
    kb.WidgetEvent(1, 0, 4); // the alphanumeric layout commits the syllable
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 1));
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 2));
    EXPECT_EQ(std::u16string(kb.GetInputText()), u"한글");
    kb.Type(u"K1");
    EXPECT_EQ(field(), u"한글K1");
    kb.Leave();
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 2));
    EXPECT_EQ(kb.m_nKeyboardGroup, 255);
    g_MugStage.ReleaseAll();
}

// Disabling and enabling the space keys draws the shown layout's key onto the window at once, with
// no redraw of the screen: the key's rectangle, painted over beforehand, shows the key again.
TEST(CMenuInputBaseStageTest, TheSpaceKeyOfTheShownLayoutIsDrawnAtOnce)
{
    MugTestFile mug;
    ASSERT_TRUE(ShowKeyboardFixture(mug));
    RecordingWindow owner;
    auto display = Display::CreateHeadless();
    display->SetMainWindow(owner.hwnd);
    RECT key{};
    ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, 1, 43, &key)); // the Hangul space key
    constexpr COLORREF kPaint = RGB(1, 2, 3);
    HBRUSH paint = CreateSolidBrush(kPaint);
    const auto paintOver = [&] {
        HDC dc = GetDC(owner.hwnd);
        FillRect(dc, &key, paint);
        ReleaseDC(owner.hwnd, dc);
    };
    // Pixels of the key's rectangle that are no longer the paint.
    const auto drawn = [&] {
        HDC dc = GetDC(owner.hwnd);
        int n = 0;
        for (int y = key.top; y < key.bottom; ++y)
            for (int x = key.left; x < key.right; ++x)
                n += GetPixel(dc, x, y) != kPaint;
        ReleaseDC(owner.hwnd, dc);
        return n;
    };

    Keyboard kb;
    kb.SetOwner(owner.hwnd);
    kb.Enter(0);
    kb.ShowKeyboard(kScene, 1, 0, 0);
    kb.m_bKeywordMode = 1;
    paintOver();
    ASSERT_EQ(drawn(), 0);
    kb.Type(u"_"); // "주변 ": the space keys go off
    ASSERT_EQ(kb.m_bSpaceEnabled, 0u);
    EXPECT_GT(drawn(), 0) << "the disabled key was not drawn";
    paintOver();
    kb.Type(u"#"); // backspace over the blank gives them back
    ASSERT_EQ(kb.m_bSpaceEnabled, 1u);
    EXPECT_GT(drawn(), 0) << "the enabled key was not drawn";
    kb.Leave();
    DeleteObject(reinterpret_cast<HGDIOBJ>(paint));
    g_MugStage.ReleaseAll();
}

// An edit that leaves the keyword field empty takes the suffix after the text away.
TEST(CMenuInputBaseStageTest, AnEmptiedKeywordFieldHidesTheSuffix)
{
    MugSceneDesc scene{u"MENU_SEARCH_UNITY", 0, {}};
    scene.groups.push_back(MugGroupOf(u"g0", 0, {MugImage(u"o", 0, 0, 0, 1, 1)}));
    scene.groups.push_back(MugGroupOf(u"g1", 1, {MugImage(u"o", 0, 0, 0, 1, 1)}));
    scene.groups.push_back(MugGroupOf(u"g2", 2,
                                      {MugImage(u"box", 0, 0, 0, 400, 50), MugImage(u"o", 1, 0, 0, 1, 1),
                                       MugImage(u"suffix", 2, 100, 0, 160, 50)}));
    MugFileDesc desc;
    desc.scenes.push_back(scene);
    MugTestFile file;
    ASSERT_EQ(g_MugStage.LoadMug(file.Open(desc)), 1);
    ASSERT_EQ(g_MugStage.ShowScene(u"MENU_SEARCH_UNITY"), 1);
    Keyboard kb;
    kb.m_nMenuId = 13; // the keyword entry
    kb.Enter(0);
    kb.Type(u"ㄱㅏ");
    g_MugStage.SetObjectVisible(u"MENU_SEARCH_UNITY", 2, 2, TRUE); // as the title row placed it
    kb.Type(u"#");
    EXPECT_TRUE(g_MugStage.IsObjectVisible(u"MENU_SEARCH_UNITY", 2, 2)) << "the field still holds ㄱ";
    kb.Type(u"#");
    EXPECT_EQ(kb.Used(), 0);
    EXPECT_FALSE(g_MugStage.IsObjectVisible(u"MENU_SEARCH_UNITY", 2, 2));
    g_MugStage.ReleaseAll();
}

} // namespace
