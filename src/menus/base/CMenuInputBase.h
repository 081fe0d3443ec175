#pragma once
// CMenuInputBase: a menu screen with an on-screen keyboard and one text field.
//
// The keyboard is three consecutive groups of the menu's scene: the Hangul layout (19 consonants,
// 14 vowels, space), the alphanumeric layout (A..Z, space, a row of 27 symbols) and the control row
// (layout switches, cursor left and right, backspace, clear). Hangul is typed in the two-set
// layout and composed into precomposed syllables (U+AC00 ...) as the keys arrive: the syllable
// being composed is pending after the committed text and is committed when it cannot grow, when
// the cursor moves or when the other layout is used.
//
// Text model: m_szInput is the committed text before the cursor, m_chPending the syllable (or lone
// initial) being composed right after it, m_szTail the text after the cursor. The whole field
// never holds more than m_nMaxChars characters (at most kFieldUnits - 1).

#include "base/HangulJamo.h"
#include "menus/base/MenuBase.h"

class CMenuInputBase : public MenuBase {
public:
    static constexpr int kFieldUnits = 65;
    static constexpr int kDefaultMaxChars = 15;
    // Key types carried as the key objects' user value 0.
    static constexpr int KEY_HANGUL = 1, KEY_LETTER = 2, KEY_SYMBOL = 3, KEY_CONTROL = 4;
    // Hangul key indices: 0..18 consonants, 19..32 vowels, 33 space.
    static constexpr int kHangulVowelFirst = 19, kHangulSpace = 33;
    static constexpr int kLetterSpace = 26, kSymbolBlank = 26;
    // Control keys.
    static constexpr int CTRL_HANGUL = 0, CTRL_ALNUM = 1, CTRL_LEFT = 2, CTRL_RIGHT = 3, CTRL_BACK = 4, CTRL_CLEAR = 5;
    // The symbols of the symbol row, by index.
    static constexpr const char16_t* kSymbols = u"1234567890.,/?$!@&*#-_:;() ";
    // What the space key writes into an empty field in keyword mode.
    static constexpr const char16_t* kAroundPrefix = u"주변 ";

    CMenuInputBase();

    // Resets the text, the composition, the cursor and the keyboard state; the space keys on.
    void Enter(LPARAM param) override;
    // Keyword mode off, the keyboard hidden and unbound, the space keys on again.
    void Leave() override;
    int OnChar(int) override { return 0; }
    // Cue 216 for the key types 1..4, the base click otherwise.
    int PlayClickSound(int kind, int index) override;
    // A key (type, index): 1 Hangul key, 2 letter, 3 symbol, 4 cursor move, 5 layout switch,
    // backspace or clear, -1 ignored.
    int WidgetEvent(int index, int param, int type) override;

    // Notifications of the derived menus (the base does nothing but OnSpaceKey).
    virtual void OnCharInput(char16_t) {}
    virtual void OnWideCharInput(char16_t) {}
    virtual void OnJamoInput(int) {}
    virtual void OnCompositionChanged(int) {}
    // The Hangul space key in keyword mode.
    virtual void OnSpaceKey();
    virtual void Reserved96() {}
    // Draws the field through the stage's input box; commit 1 first moves the pending character
    // into the text without notification.
    virtual void DrawInputText(int commit);

    void ShowKeyboard(const char16_t* scene, int firstGroup, int layout, int option);
    void HideKeyboard();
    // Writes a key's caption when (scene, group) is a group of the keyboard shown: the letter keys
    // in dark grey on their light faces, the control row in white on its dark faces (black while
    // pressed or disabled). False, drawing nothing, for any other object.
    BOOL DrawKeyCaption(const char16_t* scene, int group, int object, const RECT& rc, const char16_t* text,
                        DWORD state);
    // A letter key's caption in the colour, centred both ways in the key's own rectangle (rc when
    // the stage does not hold the object) inside a margin, as large as fits from 36 px.
    static void DrawLetterKeyCaption(const char16_t* scene, int group, int object, const RECT& rc, const char16_t* text,
                                     COLORREF colour);
    // A copy of the committed text before the cursor.
    const char16_t* GetInputText();
    // Replaces the field's text (cut to m_nMaxChars); the cursor goes to its end.
    void SetInputText(const char16_t* text);
    BOOL IsNumericInput() const;
    // False for the symbol keys "*", "/", ":" and "?", which a file name cannot hold.
    static BOOL IsFileNameKey(int index, int type);
    void CommitComposition();
    // After a refused search (the field unchanged): the syllable or lone initial that the search
    // committed at the end of the field is composed again, so that the next key grows it as it
    // would have before (ㅋ, the refusal, then ㅗ gives 코). Nothing when text follows the cursor
    // or something is being composed.
    void ResumeComposition();
    void ClearInput();
    // -1 only removes the stage's text cursor.
    void SetCursor(int index, BOOL redraw);

    // The window of the field's text that the input box shows (first and last character index;
    // both 0: no window yet), kept from one drawing to the next and moved by the cursor: typing at
    // the end scrolls left, a cursor move before the window scrolls right, an edit refits it. A
    // run fits when width(text + first, count) is at most boxWidth.
    struct FieldWindow {
        int first = 0, last = 0;
    };
    using TextWidth = int (*)(const char16_t* text, int count, void* context);
    static void FitInputText(const char16_t* text, int cursor, int scrollMode, int boxWidth, TextWidth width,
                             void* context, FieldWindow& window);

    // The whole text: committed, pending, tail.
    int WholeText(char16_t* out, int units) const;
    int Used() const;

    BYTE m_nHangulMode = 1;
    BYTE m_nCho = 255, m_nJung = 255, m_nJong = 255;
    char16_t m_szInput[kFieldUnits] = {};
    char16_t m_szTail[kFieldUnits] = {};
    char16_t m_chPending = 0;
    char16_t m_szResult[kFieldUnits] = {};
    CHangulJamo m_Jamo;
    signed char m_nLastKey = -1;
    BYTE m_nLayout = 0;
    int m_nMaxChars = kDefaultMaxChars;
    DWORD m_bKeywordMode = 0;
    DWORD m_bPreset = 0;
    const char16_t* m_pHint = nullptr;
    int m_nCursor = 0;
    int m_nTotal = 0;
    DWORD m_bCursorMoved = 0;
    DWORD m_bSpaceEnabled = 1;
    int m_nScrollMode = -1;
    DWORD m_bKeyboardOption = 0;
    const char16_t* m_pKeyboardScene = nullptr;
    BYTE m_nKeyboardGroup = 255;
    FieldWindow m_Field;

private:
    int MaxChars() const;
    int InputLen() const;
    int TailLen() const;
    void AppendToInput(char16_t ch);
    void DropComposition();
    void RecomputePending();
    // The pending syllable as it stands (0 when it cannot be formed).
    char16_t ComposedChar() const;
    // Moves the text after m_nCursor (of the committed text) into the tail.
    void SplitAtCursor();
    int OnConsonant(int k);
    int OnVowel(int keyIndex);
    int OnBackspace();
    void OnCursorKey(int direction);
    int OnLayoutKey(int layout);
    int OnLetter(char16_t ch);
    int OnSymbol(char16_t ch);
    void OnKeywordSpace(bool hangulKey);
    void EnableSpaceKeys(BOOL on);
    void RefreshField();
};
