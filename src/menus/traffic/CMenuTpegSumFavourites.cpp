// The traffic summary's favourite sections (SOI.bin through the profile) and its messages.
#include "menus/traffic/CMenuTpegSum.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileSideFiles.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/traffic/TrafficSectionName.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>
#include <memory>

namespace {

constexpr int kMessageTimer = 10;

} // namespace

// ---- Favourites ----

void CMenuTpegSum::SaveFavourites()
{
    if (!m_bFavouritesChanged)
        return;
    SaveSOI(g_Profile);
    m_bFavouritesChanged = 0;
}

void CMenuTpegSum::MarkFavouriteOfSection()
{
    SetFavouriteMark(g_Profile.FindSOI(static_cast<DWORD>(m_nSectionId)) >= 0 ? FAV_DELETE : FAV_ADD);
}

void CMenuTpegSum::SetFavouriteMark(int state)
{
    g_MugStage.SetObjectImageIndex(m_szScene, GROUP_OVERLAY, OBJ_FAVOURITE, static_cast<BYTE>(state * 3));
    g_MugStage.SetObjectValue2(m_szScene, GROUP_OVERLAY, OBJ_FAVOURITE, static_cast<WORD>(state));
}

void CMenuTpegSum::OnFavouriteButton(int state)
{
    if (state == FAV_ADD) {
        if (g_Profile.SoiCount() >= kSoiMaxRecords) {
            ShowMessage(MSG_NOTICE, 0, MSGBOX_BTN_CONFIRM, 0, kFullText, 0);
            return;
        }
        m_bFavouritesChanged = 1;
        auto record = std::make_unique<SoiRecord>();
        record->fill(0);
        PutLE32(record->data(), static_cast<std::uint32_t>(m_nSectionId));
        for (int i = 0; i < kNameUnits - 1 && m_szSectionName[i]; ++i) {
            record->at(4 + 2 * i) = static_cast<BYTE>(m_szSectionName[i] & 0xFF);
            record->at(5 + 2 * i) = static_cast<BYTE>(m_szSectionName[i] >> 8);
        }
        if (g_Profile.AddSOI(record)) {
            DebugLog(u"{MenuTpegSum} favourite %d added, %d kept\n", m_nSectionId, static_cast<int>(g_Profile.SoiCount()));
            SetFavouriteMark(FAV_DELETE);
            Redraw();
        }
        return;
    }
    if (state == FAV_DELETE) {
        if (g_Profile.DeleteSOI(static_cast<DWORD>(m_nSectionId))) {
            DebugLog(u"{MenuTpegSum} favourite %d deleted, %d kept\n", m_nSectionId, static_cast<int>(g_Profile.SoiCount()));
            m_bFavouritesChanged = 1;
            SetFavouriteMark(FAV_ADD);
            Redraw();
        }
        return;
    }
    if (state == FAV_ASK)
        ShowMessage(MSG_DELETE, 0, MSGBOX_BTN_YES, MSGBOX_BTN_NO, kDeleteQuestion, 0);
}

void CMenuTpegSum::DeleteFavouriteAtCursor()
{
    if (!m_pListA)
        return;
    const int cursor = m_pListA->m_nCursor;
    if (cursor < 0 || cursor >= m_pListA->GetItemCount())
        return;
    const bool wasLast = cursor == m_pListA->GetItemCount() - 1;
    g_Profile.DeleteSOI(static_cast<DWORD>(m_pListA->GetItemData(cursor)));
    FillFavouriteList();
    SaveSOI(g_Profile);
    const int count = m_pListA->GetItemCount();
    if (count == 0) {
        ShowMessage(MSG_NOTICE, 0, MSGBOX_BTN_CONFIRM, 0, kNoFavouritesText, 5000);
        Post(CMD_MENU_BACK, 0);
        return;
    }
    const int now = wasLast ? cursor - 1 : std::min(cursor, count - 1);
    const int top = static_cast<int>(m_pListA->GetTopIndex());
    g_MugStage.SetListCursor(m_szScene, GROUP_CLASSES, now - top);
    m_pListA->m_nCursor = now;
    m_nCursor = now;
    m_bFavouritesChanged = 1;
    char16_t name[kNameUnits] = {};
    m_pListA->GetItemText(now, name, std::size(name));
    SetSectionName(name);
    m_nSectionId = static_cast<int>(static_cast<DWORD>(m_pListA->GetItemData(now)));
    SetFavouriteMark(FAV_ASK);
}

void CMenuTpegSum::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const int answer = MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    // A screen left while the box was up: its cursor names nothing any more.
    if (!m_bEntered && kind == MSG_DELETE)
        return;
    switch (kind) {
    case MSG_DELETE:
        if (answer == MSGBOX_BTN_YES)
            DeleteFavouriteAtCursor();
        break;
    case MSG_STOP_TIMER:
        // Not when the box was not shown: the timer then belongs to the box that is up.
        if (g_pMsgBox && g_pMsgBox->m_hWnd && answer != MSGBOX_NOT_ASKED)
            KillTimer(g_pMsgBox->m_hWnd, kMessageTimer);
        break;
    case MSG_BACK:
        SaveFavourites();
        Post(CMD_MENU_BACK, 0);
        break;
    default:
        break;
    }
    Redraw();
}
