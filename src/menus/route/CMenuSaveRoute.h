#pragma once
// CMenuSaveRoute: the current route saved under a typed name (menu 24, scene "MENU_SAVE_ROUTE"):
// the name proposed from the start and goal, the keyboard, and the route control writing the file
// into the Route folder of the user data. The folder holds at most 500 route files; an existing
// file is overwritten only when the user says so.
//
// Scene groups: 0 the page (1 save, event 5), 1 the name field (the stage's input box), 2-4 the
// keyboard (Hangul, alphanumeric, control row), 5 the title bar (title path, back, map, main menu,
// route hub).

#include "menus/base/CMenuInputBase.h"

class CMenuSaveRoute : public CMenuInputBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SAVE_ROUTE";
    static constexpr int kPageGroup = 0, kFieldGroup = 1, kKeyboardGroup = 2, kTitleGroup = 5;
    static constexpr int kMaxNameChars = 40;
    static constexpr int kMaxRouteFiles = 500;
    static constexpr DWORD kCueSaved = 225;
    // Event codes of the scene besides the keyboard's.
    enum : int { CODE_FRAME = 0, CODE_SAVE = 5, CODE_CURSOR = 17 };
    // Message kinds: a notice, the overwrite question, the failure of a new file.
    enum : int { MSG_NOTICE = 0, MSG_OVERWRITE = 1, MSG_SAVE_FAILED = 2 };
    static constexpr const char16_t* kRefusedKeyText = u"파일 이름에 다음 문자를\n사용할 수 없습니다 :\n /  :  *  ?  ";
    static constexpr const char16_t* kEmptyNameText = u"저장할 경로의\n명칭을 입력하세요.";
    static constexpr const char16_t* kTooManyText =
        u"경로파일은 최대 500개까지 저장\n가능합니다. Route 폴더의 파일을\n삭제 후 저장 가능합니다.";
    static constexpr const char16_t* kOverwriteFormat = u"이미 '%s' 파일이 있습니다. 새로 저장하시겠습니까?";
    static constexpr const char16_t* kOverwriteFailedText = u"경로 저장에 실패하였습니다.";
    static constexpr const char16_t* kSaveFailedText = u"경로 저장에\n실패하였습니다.";
    // The recent route's own name: its file is rewritten at every route selection and never listed.
    static constexpr const char16_t* kRecentRouteName = u"최근경로";
    static constexpr const char16_t* kRecentNameText = u"'최근경로'는 경로 이름으로\n사용할 수 없습니다.";

    CMenuSaveRoute();
    void Enter(LPARAM param) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int code) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // "%s ~ %s" of the start's and the goal's name (else address) into the field, cut to its limit.
    void BuildDefaultName();
    // The field's whole text with '/', ':', '*' and '?' made blanks (the file's name without its
    // extension), in m_szResult.
    const char16_t* GetFileName();
    // The route files (*.rp, the recent route's included) in the Route folder; 0 when it cannot be
    // listed.
    static int CountRouteFiles();

private:
    void Save();
    // Writes the file; on success the cue and the menus close. False when the route control failed.
    bool WriteFile(const char16_t* name);
    void Post(int command, LPARAM lParam);
};
