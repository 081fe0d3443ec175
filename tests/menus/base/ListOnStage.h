#pragma once
// A list group as the user sees it on the stage: a row's texts, the focused (selected) row, the
// list the group is bound to and the text of a page-number object.

#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <string>

namespace listonstage {

// The first object of a row of the group.
inline MugObject* RowObject(const char16_t* scene, int group, int row)
{
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    return g ? g->GetObject(g->GetRowFirstObject(row)) : nullptr;
}

// The row's first text (the text of a row written with texts, else the object's own text).
inline std::string RowText(const char16_t* scene, int group, int row, int which = 0)
{
    MugObject* o = RowObject(scene, group, row);
    if (!o)
        return "?";
    if (auto* image = dynamic_cast<MugImageObject*>(o); image && !image->GetRowData().texts[which].empty())
        return Utf16ToUtf8(image->GetRowData().texts[which].c_str());
    const char16_t* text = which == 0 ? o->TextPtr() : o->SubTextPtr();
    return text ? Utf16ToUtf8(text) : "";
}

// The row whose first object the stage shows selected (the focused row); -1 when none is.
inline int FocusedRow(const char16_t* scene, int group)
{
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    for (int row = 0; g && row < g->m_nRows; ++row) {
        MugObject* o = RowObject(scene, group, row);
        if (o && (o->GetFlags() & MUG_FLAG_SELECTED))
            return row;
    }
    return -1;
}

inline CCtrlList* BoundList(const char16_t* scene, int group)
{
    MugGroup* g = g_MugStage.GetGroup(scene, group);
    return g ? g->m_pList : nullptr;
}

inline std::string ObjectText(const char16_t* scene, int group, int object)
{
    MugObject* o = g_MugStage.GetObject(scene, group, object);
    const char16_t* text = o ? o->TextPtr() : nullptr;
    return text ? Utf16ToUtf8(text) : "";
}

inline bool Enabled(const char16_t* scene, int group, int object)
{
    MugObject* o = g_MugStage.GetObject(scene, group, object);
    return o && o->IsEnabled();
}

// A tap on the object's centre through the stage, as the pointer gives it.
inline void Tap(const char16_t* scene, int group, int object)
{
    RECT rc{};
    if (!g_MugStage.GetObjectRect(scene, group, object, &rc))
        return;
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    g_MugStage.OnLButtonDown(x, y);
    g_MugStage.OnLButtonUp(x, y);
}

} // namespace listonstage
