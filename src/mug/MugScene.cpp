#include "mug/MugScene.h"

#include <algorithm>
#include <memory>

#include "base/DebugLog.h"
#include "mug/MugButtonObject.h"
#include "mug/MugGroup.h"
#include "mug/MugSceneLife.h"
#include "mug/MugImageObject.h"
#include "mug/MugPolygonObject.h"
#include "mug/MugReader.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

MugScene::MugScene(MugStage* stage, IMugOwner* wnd) : m_pStage(stage), m_pWnd(wnd) {}

MugScene::~MugScene() { Unload(); }

bool MugScene::ReadRecord(MugReader& in)
{
    in.Name(m_szName);
    u16cpy(m_szLoadedName, MugFormat::kNameUnits, m_szName);
    m_nReserved = in.U8();
    m_nFileGroupCount = in.U8();
    m_nGroupOffset = in.U32();
    in.Skip(8);
    return in.Ok();
}

MugGroup* MugScene::GetGroup(int index) const
{
    return index >= 0 && index < m_nGroupCount ? m_pGroups[index] : nullptr;
}

static MugObject* MakeObject(BYTE type)
{
    switch (type) {
    case MugFormat::kTypeImage: return new MugImageObject;
    case MugFormat::kTypeButton: return new MugButtonObject;
    case MugFormat::kTypePolygon: {
        auto* p = new MugPolygonObject;
        p->SetEditMode(0);
        return p;
    }
    default: return nullptr;
    }
}

MugGroup* MugScene::LoadGroup(MugReader& in)
{
    auto group = std::make_unique<MugGroup>();
    in.Name(group->m_szName);
    group->m_nGroupId = in.U8();
    group->m_pScene = this;
    group->m_pStage = m_pStage;
    group->m_pWnd = m_pWnd;
    int count = in.U8();
    group->m_bFixed = in.U8();
    group->m_nKind = in.U8();
    group->m_nListType = in.U8();
    group->m_nRows = in.U8();
    group->m_nColumns = in.U8();
    group->m_nGapObjects = in.U8();
    in.Skip(4 + MugFormat::kGroupReserved);
    if (!in.Ok())
        return nullptr;

    int dropped = 0;
    for (int e = 0; e < count && in.Ok(); ++e) {
        BYTE type = in.U8();
        std::unique_ptr<MugObject> object(MakeObject(type));
        if (!object)
            continue; // no record follows this entry
        object->SetStage(m_pStage);
        if (!object->LoadFromMug(in))
            break; // a short record is dropped; the caller logs
        object->SetWindow(m_pWnd);
        object->SetGroup(group.get());
        if (group->m_nObjectCount >= MUG_MAX_OBJECTS) {
            // Read to keep the position right, but a group holds no more than its table.
            ++dropped;
            continue;
        }
        if (type == MugFormat::kTypeImage &&
            (group->m_nKind == MUG_GROUP_TOGGLE || group->m_nKind == MUG_GROUP_RADIO) &&
            object->GetBehavior() == MUG_BEHAVIOR_PUSH)
            ++group->m_nRadioCount;
        RECT rc;
        object->GetRect(&rc);
        RECT& b = group->m_rcBounds;
        b.left = std::min(b.left, rc.left);
        b.top = std::min(b.top, rc.top);
        b.right = std::max(b.right, rc.right);
        b.bottom = std::max(b.bottom, rc.bottom);
        group->AddObject(object.release());
    }
    if (dropped)
        DebugLog(u"{MugStage} LoadGroups [%s] group %d: %d objects dropped beyond %d\n", m_szName,
                 group->m_nGroupId, dropped, MUG_MAX_OBJECTS);
    if (group->m_nKind == MUG_GROUP_LIST) {
        SplitListTexts(group.get());
        SetRowRanges(group.get());
    }
    return group.release();
}

void MugScene::SplitListTexts(MugGroup* group)
{
    group->ForRange(0, group->m_nObjectCount - 1, [](MugObject* o) {
        const char16_t* name = o->GetName();
        if (!u16str(name, u"LISTCONTROL") && !u16str(name, u"LINE"))
            return;
        RECT rc;
        o->GetRect(&rc);
        LONG h = rc.bottom - rc.top;
        LONG split = rc.top + 2 * (h / 3) - 5;
        o->SetTextRect(rc.left, rc.top, rc.right, split);
        o->SetSubTextRect(rc.left, split, rc.right, rc.bottom);
    });
}

void MugScene::SetRowRanges(MugGroup* group)
{
    const int span = group->m_nColumns + group->m_nGapObjects; // objects of a row after its first
    for (int r = 0; r < group->m_nRows; ++r) {
        BYTE first = group->GetRowFirstObject(r);
        BYTE last = static_cast<BYTE>(first + span);
        // Row objects that the group does not hold are skipped.
        for (int k = 0; k <= span; ++k)
            if (MugObject* o = group->GetObject(static_cast<BYTE>(first + k)))
                o->SetRowRange(first, last);
    }
}

void MugScene::LoadGroups(MugReader& in)
{
    if (m_bLoaded)
        return;
    if (m_nFileGroupCount == 0) {
        m_bLoaded = 1;
        return;
    }
    if (!in.Seek(m_nGroupOffset)) {
        DebugLog(u"{MugStage} LoadGroups [%s] seek to %u failed\n", m_szName, m_nGroupOffset);
    } else {
        for (int g = 0; g < m_nFileGroupCount && g < MUG_MAX_GROUPS; ++g) {
            MugGroup* group = LoadGroup(in);
            if (group)
                m_pGroups[m_nGroupCount++] = group;
            if (!in.Ok()) {
                DebugLog(u"{MugStage} LoadGroups [%s] short read in group %d, kept %d groups\n", m_szName, g,
                         m_nGroupCount);
                break;
            }
        }
    }
    for (int i = 0; i < MUG_MAX_GROUPS; ++i)
        m_nDrawOrder[i] = static_cast<BYTE>(i);
    m_bLoaded = 1;
}

void MugScene::Unload()
{
    if (m_pStage)
        m_pStage->StopAllMarquees();
    for (int i = 0; i < m_nGroupCount; ++i) {
        delete m_pGroups[i];
        m_pGroups[i] = nullptr;
    }
    m_nGroupCount = 0;
    m_nExclusiveCount = 0;
    m_bLoaded = 0;
    ++m_nUnloadCount;
}

void MugScene::SetVisible(BOOL on)
{
    m_bVisible = on ? 1 : 0;
    if (on || !m_bHasTimers)
        return;
    for (int i = 0; i < m_nGroupCount; ++i)
        if (m_pGroups[i] && m_pGroups[i]->m_bHasTimers)
            m_pGroups[i]->StopTimers();
    m_bHasTimers = 0;
}

int MugScene::SetGroupVisible(int index, BOOL on)
{
    MugGroup* g = GetGroup(index);
    if (!g)
        return 0;
    g->SetVisible(on);
    return 1;
}

void MugScene::Draw(HDC hdc, HDC memdc)
{
    if (!m_bVisible)
        return;
    for (int i = 0; i < m_nGroupCount; ++i)
        if (MugGroup* g = GetGroup(m_nDrawOrder[i]))
            g->Draw(hdc, memdc, 0, 0);
}

void MugScene::Mirror(int width)
{
    for (int i = 0; i < m_nGroupCount; ++i) {
        MugGroup* g = m_pGroups[i];
        if (g && !g->m_bFixed)
            g->ForRange(0, g->m_nObjectCount - 1, [&](MugObject* o) { o->Mirror(width); });
    }
    m_bMirrorToggle ^= 1;
}

// Groups in reverse draw order.
#define FOR_GROUPS_TOP_DOWN(g)                                                                                 \
    for (int pos_ = m_nGroupCount - 1; pos_ >= 0; --pos_)                                                      \
        if (MugGroup* g = GetGroup(m_nDrawOrder[pos_]))

int MugScene::HitTestPress(int x, int y)
{
    if (!m_bVisible)
        return -1;
    const bool exclusive = m_nExclusiveCount != 0;
    FOR_GROUPS_TOP_DOWN(g)
    {
        if (exclusive && !g->m_bExclusive)
            continue;
        const MugSceneLife life(this);
        int r = g->HitTestPress(x, y);
        if (r != -1)
            return r == -3 ? -3 : 0;
        if (!life.Alive())
            break; // a callback replaced the groups below
    }
    return exclusive ? -2 : -1;
}

int MugScene::HitTestPressGroup(int x, int y, int group)
{
    if (!m_bVisible)
        return -1;
    MugGroup* g = GetGroup(group);
    if (!g)
        return -1;
    if (m_nExclusiveCount != 0 && !g->m_bExclusive)
        return -1;
    int r = g->HitTestPress(x, y);
    if (r == -1)
        return -1;
    if (m_nExclusiveCount != 0)
        return 0;
    return r == -3 ? -3 : 0;
}

int MugScene::HitTestLongPress(int x, int y)
{
    if (!m_bVisible)
        return -1;
    if (m_nExclusiveCount != 0) {
        FOR_GROUPS_TOP_DOWN(g)
        {
            if (g->m_bExclusive)
                return g->HitTestLongPress(x, y) != -1 ? 0 : -2;
        }
        return -2;
    }
    FOR_GROUPS_TOP_DOWN(g)
    {
        if (g->HitTestLongPress(x, y) != -1)
            return 0;
    }
    return -1;
}

void MugScene::MouseMove(int x, int y)
{
    if (!m_bVisible)
        return;
    const bool exclusive = m_nExclusiveCount != 0;
    FOR_GROUPS_TOP_DOWN(g)
    {
        if (exclusive && !g->m_bExclusive)
            continue;
        const MugSceneLife life(this);
        g->MouseMove(x, y);
        if (exclusive || !life.Alive())
            return;
    }
}

int MugScene::HitTestRelease(int x, int y)
{
    if (!m_bVisible)
        return -1;
    const bool exclusive = m_nExclusiveCount != 0;
    FOR_GROUPS_TOP_DOWN(g)
    {
        if (exclusive && !g->m_bExclusive)
            continue;
        const MugSceneLife life(this);
        int r = g->HitTestRelease(x, y);
        if (r == -1 && !life.Alive())
            break;
        if (r == -1)
            continue;
        if (exclusive)
            return r;
        return r == -3 ? -3 : 0;
    }
    return exclusive ? -2 : -1;
}

int MugScene::HitTestReleaseGroup(int x, int y, int group)
{
    if (!m_bVisible)
        return -1;
    MugGroup* g = GetGroup(group);
    const bool exclusive = m_nExclusiveCount != 0;
    if (!g)
        return exclusive ? -2 : -1;
    if (exclusive && !g->m_bExclusive)
        return -2;
    int r = g->HitTestRelease(x, y);
    if (exclusive)
        return r == -1 ? -2 : r;
    if (r == -1)
        return -1;
    return r == -3 ? -3 : 0;
}
