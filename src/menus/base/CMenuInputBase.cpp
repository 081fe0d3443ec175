#include "menus/base/CMenuInputBase.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/TextUtil.h"
#include "modules/IGraphics.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <algorithm>
#include <string>

namespace {

constexpr DWORD kKeyCue = 216;
constexpr BYTE kInputBaseNone = 255;
constexpr BYTE kSilentInitial = 11; // ㅇ
constexpr char16_t kInitialJamoBase = 0x1100;
constexpr char16_t kSyllableBase = 0xAC00;
// Groups of the keyboard from its first group, and its objects.
constexpr int kHangulGroup = 0, kAlnumGroup = 1, kControlGroup = 2;
constexpr int kHangulSpaceObject = 43, kAlnumSpaceObject = 42;
constexpr int kAlnumOptionObject = 43, kHangulOptionObject = 46;

// Vowel keys 19..32 (ㅏ ㅑ ㅓ ㅕ ㅗ ㅛ ㅜ ㅠ ㅐ ㅒ ㅔ ㅖ ㅡ ㅣ) as numbers of the simple-vowel table
// (ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅛ ㅜ ㅠ ㅡ ㅣ): the key's letter decides, not its place.
constexpr int kVowelKeyToSimple[14] = {0, 2, 4, 6, 8, 9, 10, 11, 1, 3, 5, 7, 12, 13};

} // namespace

CMenuInputBase::CMenuInputBase() = default;

int CMenuInputBase::MaxChars() const
{
    return std::clamp(m_nMaxChars, 0, kFieldUnits - 1);
}

int CMenuInputBase::InputLen() const
{
    return static_cast<int>(u16len(m_szInput));
}

int CMenuInputBase::TailLen() const
{
    return static_cast<int>(u16len(m_szTail));
}

int CMenuInputBase::Used() const
{
    return InputLen() + TailLen() + (m_chPending ? 1 : 0);
}

int CMenuInputBase::WholeText(char16_t* out, int units) const
{
    if (!out || units <= 0)
        return 0;
    const char16_t pending[2] = {m_chPending, 0};
    // Bounded join of the three parts: never more than the caller's units.
    std::u16string whole = m_szInput;
    whole += pending;
    whole += m_szTail;
    u16cpy(out, static_cast<std::size_t>(units), whole.c_str());
    return static_cast<int>(u16len(out));
}

void CMenuInputBase::AppendToInput(char16_t ch)
{
    const int n = InputLen();
    if (n >= kFieldUnits - 1)
        return;
    m_szInput[n] = ch;
    m_szInput[n + 1] = 0;
}

void CMenuInputBase::DropComposition()
{
    m_nHangulMode = 1;
    m_nCho = m_nJung = m_nJong = kInputBaseNone;
    m_chPending = 0;
}

char16_t CMenuInputBase::ComposedChar() const
{
    if (m_nCho == kInputBaseNone)
        return 0;
    if (m_nJung == kInputBaseNone)
        return static_cast<char16_t>(kInitialJamoBase + m_nCho);
    return static_cast<char16_t>(kSyllableBase + (m_nCho * 21 + m_nJung) * 28 +
                                 (m_nJong == kInputBaseNone ? 0 : m_nJong));
}

void CMenuInputBase::RecomputePending()
{
    if (InputLen() + TailLen() >= MaxChars()) {
        DropComposition();
        return;
    }
    m_chPending = ComposedChar();
}

void CMenuInputBase::SplitAtCursor()
{
    const int n = InputLen();
    const int at = std::clamp(m_nCursor, 0, n);
    if (at == n)
        return;
    std::u16string tail(m_szInput + at);
    tail += m_szTail;
    m_szInput[at] = 0;
    u16cpy(m_szTail, kFieldUnits, tail.c_str());
}

// ---- Keys ----

int CMenuInputBase::OnConsonant(int k)
{
    if (Used() >= MaxChars() && m_nHangulMode < 3)
        return 0;
    if (m_nHangulMode == 1) {
        m_nHangulMode = 2;
        m_nCho = static_cast<BYTE>(k);
    } else if (m_nHangulMode == 2) {
        AppendToInput(ComposedChar());
        m_nCho = static_cast<BYTE>(k);
    } else {
        const BYTE t = CHangulJamo::InitialToFinal(k);
        bool done = false;
        if (m_nJong != kInputBaseNone) {
            const BYTE joined = t == kInputBaseNone ? kInputBaseNone : CHangulJamo::JoinFinal(m_nJong, t);
            if (joined != kInputBaseNone) {
                m_nJong = joined;
                done = true;
            } else if (Used() >= MaxChars()) {
                return 0;
            }
        } else if (t != kInputBaseNone) {
            m_nJong = t;
            done = true;
        }
        if (!done) {
            AppendToInput(ComposedChar());
            m_nJung = m_nJong = kInputBaseNone;
            m_nHangulMode = 2;
            m_nCho = static_cast<BYTE>(k);
        }
    }
    RecomputePending();
    OnJamoInput(k);
    return 1;
}

int CMenuInputBase::OnVowel(int keyIndex)
{
    const BYTE m = CHangulJamo::GetSimpleVowel(kVowelKeyToSimple[keyIndex - kHangulVowelFirst]);
    if (m_nHangulMode == 1) {
        if (Used() >= MaxChars())
            return 0;
        m_nCho = kSilentInitial;
        m_nHangulMode = 2;
    }
    if (m_nHangulMode == 2) {
        m_nJung = m;
        if (ComposedChar())
            m_nHangulMode = 3;
    } else if (m_nJong != kInputBaseNone) {
        if (Used() >= MaxChars())
            return 0;
        BYTE moved;
        const WORD split = CHangulJamo::SplitFinal(m_nJong);
        if (split != 0xFFFF) {
            m_nJong = static_cast<BYTE>(split >> 8);
            moved = CHangulJamo::FinalToInitial(split & 0xFF);
        } else {
            moved = CHangulJamo::FinalToInitial(m_nJong);
            m_nJong = kInputBaseNone;
        }
        AppendToInput(ComposedChar());
        m_nCho = moved;
        m_nJung = m;
        m_nJong = kInputBaseNone;
    } else {
        const BYTE joined = CHangulJamo::JoinVowel(m_nJung, m);
        if (joined != kInputBaseNone) {
            m_nJung = joined;
        } else {
            if (Used() >= MaxChars())
                return 0;
            AppendToInput(ComposedChar());
            m_nCho = kSilentInitial;
            m_nJung = m;
        }
    }
    RecomputePending();
    OnJamoInput(kHangulVowelFirst + m);
    return 1;
}

int CMenuInputBase::OnBackspace()
{
    // Removing a blank that the keyword-mode space key wrote gives the space keys back.
    if (!m_bSpaceEnabled && !m_chPending && InputLen() > 0 && m_szInput[InputLen() - 1] == u' ')
        EnableSpaceKeys(TRUE);
    int changed = 0;
    if (m_nHangulMode == 2) {
        DropComposition();
        changed = 1;
    } else if (m_nHangulMode == 3) {
        if (m_nJong != kInputBaseNone) {
            const WORD split = CHangulJamo::SplitFinal(m_nJong);
            m_nJong = split != 0xFFFF ? static_cast<BYTE>(split >> 8) : kInputBaseNone;
        } else {
            const WORD split = CHangulJamo::SplitVowel(m_nJung);
            if (split != 0xFFFF) {
                m_nJung = static_cast<BYTE>(split >> 8);
            } else {
                m_nJung = kInputBaseNone;
                m_nHangulMode = 2;
            }
        }
        RecomputePending();
        changed = 1;
    } else if (m_nCursor > 0 && InputLen() > 0) {
        --m_nCursor;
        const int n = InputLen();
        const char16_t removed = m_szInput[n - 1];
        m_szInput[n - 1] = 0;
        BYTE keys[CHangulJamo::MAX_KEYS] = {};
        OnCompositionChanged(CHangulJamo::DecomposeSyllable(removed, keys));
        return 1;
    } else {
        return 0;
    }
    OnCompositionChanged(changed);
    return 1;
}

void CMenuInputBase::OnCursorKey(int direction)
{
    const bool pending = m_chPending != 0;
    CommitComposition();
    const int n = InputLen();
    if (direction < 0) {
        if (!pending && m_nCursor > 0)
            --m_nCursor;
    } else if (m_nCursor < n) {
        ++m_nCursor;
    }
    m_nCursor = std::clamp(m_nCursor, 0, n);
    m_bCursorMoved = 1;
    SplitAtCursor();
    m_nScrollMode = -1;
}

int CMenuInputBase::OnLayoutKey(int layout)
{
    if (layout == m_nLayout)
        return 0;
    if (layout == 1 && !m_bCursorMoved)
        CommitComposition();
    if (m_pKeyboardScene && m_nKeyboardGroup != kInputBaseNone)
        ShowKeyboard(m_pKeyboardScene, m_nKeyboardGroup, layout, static_cast<int>(m_bKeyboardOption));
    else
        m_nLayout = static_cast<BYTE>(layout);
    m_nCursor = InputLen();
    return 1;
}

int CMenuInputBase::OnLetter(char16_t ch)
{
    if (Used() >= MaxChars())
        return 0;
    AppendToInput(ch);
    m_nCursor = InputLen();
    OnCharInput(ch);
    return 1;
}

int CMenuInputBase::OnSymbol(char16_t ch)
{
    // The committed syllable stays before the cursor, the tail after it.
    const bool pending = m_chPending != 0;
    CommitComposition();
    if (pending)
        ++m_nCursor;
    SplitAtCursor();
    if (Used() >= MaxChars())
        return 0;
    AppendToInput(ch);
    m_nCursor = InputLen();
    OnCharInput(ch);
    return 1;
}

void CMenuInputBase::OnSpaceKey()
{
    OnKeywordSpace(true);
}

void CMenuInputBase::OnKeywordSpace(bool hangulKey)
{
    if (Used() == 0) {
        u16cpy(m_szInput, kFieldUnits, kAroundPrefix);
        m_szInput[MaxChars()] = 0;
        m_nCursor = InputLen();
        EnableSpaceKeys(FALSE);
        return;
    }
    if (hangulKey && m_szTail[0] == 0)
        CommitComposition();
    if (Used() >= MaxChars())
        return;
    if (m_chPending) { // a composition before a tail: the blank follows it
        CommitComposition();
        SplitAtCursor();
    }
    AppendToInput(u' ');
    m_nCursor = InputLen();
    EnableSpaceKeys(FALSE);
}

int CMenuInputBase::WidgetEvent(int index, int, int type)
{
    if (type < KEY_HANGUL || type > KEY_CONTROL) {
        MenuBase::WidgetEvent(index, 0, type);
        return -1;
    }
    PlayClickSound(type, index);
    if (m_bPreset) {
        m_bPreset = 0;
        ClearInput();
    }
    m_nLastKey = -1;
    int answer = -1;
    switch (type) {
    case KEY_HANGUL:
        if (index >= 0 && index < kHangulVowelFirst) {
            OnConsonant(index);
        } else if (index >= kHangulVowelFirst && index < kHangulSpace) {
            OnVowel(index);
        } else if (index == kHangulSpace) {
            if (m_bKeywordMode)
                OnSpaceKey();
            else
                OnSymbol(kSymbols[kSymbolBlank]);
        } else {
            return -1;
        }
        m_bCursorMoved = 0;
        m_nScrollMode = 0;
        answer = 1;
        break;
    case KEY_LETTER:
        if (index >= 0 && index < kLetterSpace)
            OnLetter(static_cast<char16_t>(u'A' + index));
        else if (index == kLetterSpace && m_bKeywordMode)
            OnKeywordSpace(false);
        else if (index == kLetterSpace)
            OnSymbol(kSymbols[kSymbolBlank]);
        else
            return -1;
        m_nScrollMode = 0;
        answer = 2;
        break;
    case KEY_SYMBOL:
        if (index < 0 || index > kSymbolBlank)
            return -1;
        OnSymbol(kSymbols[index]);
        m_nScrollMode = 0;
        answer = 3;
        break;
    case KEY_CONTROL:
        switch (index) {
        case CTRL_HANGUL:
        case CTRL_ALNUM:
            OnLayoutKey(index == CTRL_HANGUL ? 0 : 1);
            answer = 5;
            break;
        case CTRL_LEFT:
        case CTRL_RIGHT:
            OnCursorKey(index == CTRL_LEFT ? -1 : 1);
            answer = 4;
            break;
        case CTRL_BACK:
            OnBackspace();
            m_nLastKey = CTRL_BACK;
            m_nScrollMode = 1;
            answer = 5;
            break;
        case CTRL_CLEAR:
            ClearInput();
            m_nLastKey = CTRL_CLEAR;
            m_nScrollMode = 1;
            answer = 5;
            break;
        default:
            return -1;
        }
        break;
    }
    if (type != KEY_CONTROL)
        m_nCursor = InputLen();
    m_nTotal = InputLen() + TailLen();
    if (Used() == 0)
        PlaceSearchSuffix(0);
    RefreshField();
    DebugLog(u"{MenuInput} key %d %d\n", type, index);
    return answer;
}

int CMenuInputBase::PlayClickSound(int kind, int index)
{
    if (kind >= KEY_HANGUL && kind <= KEY_CONTROL) {
        if (g_pFrame)
            g_pFrame->PlaySoundCueDirect(kKeyCue);
        return 1;
    }
    return MenuBase::PlayClickSound(kind, index);
}

// ---- Editing operations ----

void CMenuInputBase::ResumeComposition()
{
    const int n = InputLen();
    if (m_chPending || m_szTail[0] || n == 0 || m_nCursor < n - 1)
        return;
    const char16_t last = m_szInput[n - 1];
    constexpr int kInitials = 19, kVowels = 21, kFinals = 28;
    if (last >= kInitialJamoBase && last < kInitialJamoBase + kInitials) {
        m_nCho = static_cast<BYTE>(last - kInitialJamoBase);
        m_nJung = m_nJong = kInputBaseNone;
        m_nHangulMode = 2;
    } else if (last >= kSyllableBase && last < kSyllableBase + kInitials * kVowels * kFinals) {
        const int s = last - kSyllableBase;
        m_nCho = static_cast<BYTE>(s / (kVowels * kFinals));
        m_nJung = static_cast<BYTE>(s / kFinals % kVowels);
        m_nJong = s % kFinals ? static_cast<BYTE>(s % kFinals) : kInputBaseNone;
        m_nHangulMode = 3;
    } else {
        return;
    }
    m_szInput[n - 1] = 0;
    m_nCursor = n - 1;
    m_nTotal = n - 1;
    m_chPending = ComposedChar();
}

void CMenuInputBase::CommitComposition()
{
    const char16_t pending = m_chPending;
    if (pending) {
        AppendToInput(pending);
        if (pending < 256)
            OnCharInput(pending);
        else
            OnWideCharInput(pending);
    }
    m_nCho = m_nJung = m_nJong = kInputBaseNone;
    m_chPending = 0;
    m_nHangulMode = 1;
    if (m_szTail[0]) {
        std::u16string whole = m_szInput;
        whole += m_szTail;
        u16cpy(m_szInput, kFieldUnits, whole.c_str());
        m_szTail[0] = 0;
        m_nTotal = InputLen();
    } else {
        m_nTotal = InputLen();
        if (!pending)
            m_nCursor = m_nTotal;
    }
}

void CMenuInputBase::ClearInput()
{
    m_szInput[0] = 0;
    m_szTail[0] = 0;
    DropComposition();
    m_nCursor = 0;
    m_nTotal = 0;
    if (!m_bSpaceEnabled)
        EnableSpaceKeys(TRUE);
}

void CMenuInputBase::SetCursor(int index, BOOL redraw)
{
    if (index == -1) {
        g_MugStage.SetInputCursor(-1);
        return;
    }
    if (Used() == 0) {
        m_bPreset = 0;
        return;
    }
    CommitComposition();
    m_bCursorMoved = 1;
    m_nCursor = std::clamp(index, 0, InputLen());
    SplitAtCursor();
    g_MugStage.SetInputCursor(m_nCursor);
    if (redraw)
        DrawInputText(0);
}

const char16_t* CMenuInputBase::GetInputText()
{
    u16cpy(m_szResult, kFieldUnits, m_szInput);
    return m_szResult;
}

// The text is cut to the field's length: a longer preset never runs past the field's buffer.
void CMenuInputBase::SetInputText(const char16_t* text)
{
    DropComposition();
    m_szTail[0] = 0;
    u16cpy(m_szInput, kFieldUnits, text ? text : u"");
    m_szInput[MaxChars()] = 0;
    m_nCursor = m_nTotal = InputLen();
}

BOOL CMenuInputBase::IsNumericInput() const
{
    if (m_chPending || (m_szInput[0] == 0 && m_szTail[0] == 0))
        return FALSE;
    for (const char16_t* part : {static_cast<const char16_t*>(m_szInput), static_cast<const char16_t*>(m_szTail)})
        for (const char16_t* p = part; *p; ++p)
            if (*p < u'0' || *p > u'9')
                return FALSE;
    return TRUE;
}

BOOL CMenuInputBase::IsFileNameKey(int index, int type)
{
    if (type != KEY_SYMBOL || index < 0 || index > kSymbolBlank)
        return TRUE;
    const char16_t ch = kSymbols[index];
    return ch == u'*' || ch == u'/' || ch == u':' || ch == u'?' ? FALSE : TRUE;
}

// ---- Keyboard and field on the stage ----

void CMenuInputBase::ShowKeyboard(const char16_t* scene, int firstGroup, int layout, int option)
{
    m_pKeyboardScene = scene;
    m_nKeyboardGroup = static_cast<BYTE>(firstGroup);
    m_bKeyboardOption = option ? 1 : 0;
    m_nLayout = static_cast<BYTE>(layout == 1 ? 1 : 0);
    const int hangul = firstGroup + kHangulGroup, alnum = firstGroup + kAlnumGroup, control = firstGroup + kControlGroup;
    g_MugStage.SetGroupVisible(scene, hangul, TRUE);
    g_MugStage.SetGroupVisible(scene, alnum, TRUE);
    g_MugStage.SetGroupVisible(scene, control, TRUE);
    g_MugStage.SetObjectEnable(scene, control, CTRL_HANGUL, TRUE);
    g_MugStage.SetObjectEnable(scene, control, CTRL_ALNUM, TRUE);
    if (m_nLayout == 1) {
        g_MugStage.SetGroupVisible(scene, hangul, FALSE);
        g_MugStage.SetObjectVisible(scene, alnum, kAlnumOptionObject, option ? TRUE : FALSE);
        g_MugStage.SetObjectEnable(scene, control, CTRL_ALNUM, FALSE);
    } else {
        g_MugStage.SetObjectVisible(scene, hangul, kHangulOptionObject, option ? TRUE : FALSE);
        g_MugStage.SetGroupVisible(scene, alnum, FALSE);
        g_MugStage.SetObjectEnable(scene, control, CTRL_HANGUL, FALSE);
    }
    Redraw();
}

void CMenuInputBase::HideKeyboard()
{
    if (m_pKeyboardScene && m_nKeyboardGroup != kInputBaseNone)
        for (int g = 0; g < 3; ++g)
            g_MugStage.SetGroupVisible(m_pKeyboardScene, m_nKeyboardGroup + g, FALSE);
    m_pKeyboardScene = nullptr;
    m_nKeyboardGroup = kInputBaseNone;
}

BOOL CMenuInputBase::DrawKeyCaption(const char16_t* scene, int group, int object, const RECT& rc, const char16_t* text,
                                    DWORD state)
{
    if (!g_pFrame || !scene || !text || !m_pKeyboardScene || m_nKeyboardGroup == kInputBaseNone ||
        u16cmp(scene, m_pKeyboardScene) != 0 || group < m_nKeyboardGroup || group > m_nKeyboardGroup + kControlGroup)
        return FALSE;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    constexpr COLORREF kKeyText = 0x1B1B1B, kControlText = 0xFFFFFF, kControlDark = 0x000000;
    // The control keys' captions centred both ways in the key; a word too wide for its key is
    // drawn smaller.
    constexpr UINT kControlFormat = 273 | DT_VCENTER;
    if (group < m_nKeyboardGroup + kControlGroup) {
        DrawLetterKeyCaption(scene, group, object, rc, text, kKeyText);
    } else {
        // White on the control keys' dark face, black on the light frames they show while pressed
        // or disabled.
        const COLORREF c = (state & (kPressed | kDisabled)) ? kControlDark : kControlText;
        const int size = object <= CTRL_ALNUM ? 28 : object == CTRL_BACK ? 26 : 22;
        g_pFrame->DrawTextBoxFit(text, rc.left, rc.top, rc.right, rc.bottom, c, c, size, 0, kControlFormat, 0);
    }
    return TRUE;
}

void CMenuInputBase::DrawLetterKeyCaption(const char16_t* scene, int group, int object, const RECT& rc,
                                          const char16_t* text, COLORREF colour)
{
    if (!g_pFrame || !text)
        return;
    // Centred both ways in the key itself, whatever text offset the scene gives the object, inside
    // a margin of a tenth of the key's short side (3 px at least): a word too wide for the key
    // ("space") is drawn smaller, never from edge to edge nor at the key's top.
    RECT key = rc;
    if (!scene || !g_MugStage.GetObjectRect(scene, group, object, &key))
        key = rc;
    const int margin = std::max(3, static_cast<int>(std::min(key.right - key.left, key.bottom - key.top)) / 10);
    constexpr UINT kKeyFormat = 17 | DT_VCENTER;
    g_pFrame->DrawTextBoxFit(text, key.left + margin, key.top + margin, key.right - margin, key.bottom - margin, colour,
                             colour, 36, 0, kKeyFormat, 0);
}

void CMenuInputBase::EnableSpaceKeys(BOOL on)
{
    m_bSpaceEnabled = on ? 1 : 0;
    if (!m_pKeyboardScene || m_nKeyboardGroup == kInputBaseNone)
        return;
    g_MugStage.SetObjectEnable(m_pKeyboardScene, m_nKeyboardGroup + kHangulGroup, kHangulSpaceObject, on);
    g_MugStage.SetObjectEnable(m_pKeyboardScene, m_nKeyboardGroup + kAlnumGroup, kAlnumSpaceObject, on);
    // The key of the layout shown changes its look at once, without waiting for a redraw.
    if (m_nLayout == 0)
        DrawObjectOnWindow(m_pKeyboardScene, m_nKeyboardGroup + kHangulGroup, kHangulSpaceObject);
    else
        DrawObjectOnWindow(m_pKeyboardScene, m_nKeyboardGroup + kAlnumGroup, kAlnumSpaceObject);
}

void CMenuInputBase::DrawInputText(int commit)
{
    if (commit && m_chPending) {
        AppendToInput(m_chPending);
        m_nCho = m_nJung = m_nJong = kInputBaseNone;
        m_chPending = 0;
        m_nHangulMode = 1;
    }
    char16_t whole[kFieldUnits + 1] = {};
    WholeText(whole, kFieldUnits + 1);
    char16_t shown[kFieldUnits + 1] = {};
    JamoToCompat(whole, shown, kFieldUnits + 1);
    // The part of the text that fits the box, measured in the box's font.
    const RECT& box = g_MugStage.GetInputBoxRect();
    const int fontSize = g_MugStage.GetInputFontSize();
    const TextWidth measure = [](const char16_t* text, int count, void* context) {
        IGraphics* g = g_pMugDraw;
        if (!g || count <= 0)
            return 0;
        g->SetFontSize(*static_cast<const int*>(context));
        return g->GetTextWidth(text, count);
    };
    int size = fontSize;
    const int length = static_cast<int>(u16len(shown));
    int first = 0, last = length - 1; // without a box to measure in, the whole text
    if (g_pMugDraw && box.right > box.left) {
        FitInputText(shown, m_nCursor, m_nScrollMode, box.right - box.left, measure, &size, m_Field);
        first = std::clamp(m_Field.first, 0, length);
        last = std::clamp(m_Field.last, first, length > 0 ? length - 1 : 0);
    }
    const std::u16string run = length > 0 ? std::u16string(shown + first, shown + last + 1) : std::u16string();
    g_MugStage.SetInputBoxText(run.c_str(), m_pHint, m_nCursor - first, m_chPending ? FALSE : TRUE);
    g_MugStage.RedrawInputBox();
}

void CMenuInputBase::FitInputText(const char16_t* text, int cursor, int scrollMode, int boxWidth, TextWidth width,
                                  void* context, FieldWindow& window)
{
    const int n = text ? static_cast<int>(u16len(text)) : 0;
    const int c = std::clamp(cursor, 0, n);
    // The run first..last (last clamped into the text) fits the box.
    const auto fits = [&](int first, int last) {
        const int end = std::min(last, n - 1);
        return end < first || width(text + first, end - first + 1, context) <= boxWidth;
    };
    if (c == n)
        window = FieldWindow{};
    if (n == 0) {
        window = FieldWindow{};
        return;
    }
    if (window.first == 0 && window.last == 0) {
        window.last = n - 1;
        window.first = 0;
        if (width(text, n, context) >= boxWidth)
            while (window.first < n - 1 && width(text + window.first, n - window.first, context) >= boxWidth)
                ++window.first;
    }
    if (c < window.first && c <= window.last) {
        window.first = c;
        while (window.last > window.first && !fits(window.first, window.last))
            --window.last;
    } else if (c > window.last) {
        if (c <= n)
            ++window.last;
        while (window.first < window.last && !fits(window.first, window.last))
            ++window.first;
    } else if (scrollMode == 0) {
        int last = n - 1;
        while (last > window.first && !fits(window.first, last))
            --last;
        window.last = last;
    } else if (scrollMode == 1) {
        if (window.last >= n) {
            window.last = n - 1;
            window.first = 0;
            while (window.first < window.last && !fits(window.first, window.last))
                ++window.first;
        } else {
            while (window.last > window.first && !fits(window.first, window.last))
                --window.last;
        }
    }
}

void CMenuInputBase::RefreshField()
{
    if (m_pKeyboardScene)
        DrawInputText(0);
}

// ---- Menu life ----

void CMenuInputBase::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    m_szInput[0] = m_szTail[0] = m_szResult[0] = 0;
    DropComposition();
    m_nCursor = m_nTotal = 0;
    m_bCursorMoved = 0;
    m_bPreset = 0;
    m_nLastKey = -1;
    m_nLayout = 0;
    m_bSpaceEnabled = 1;
    m_nScrollMode = -1;
}

void CMenuInputBase::Leave()
{
    m_bKeywordMode = 0;
    HideKeyboard();
    m_bSpaceEnabled = 1;
    MenuBase::Leave();
}
