#include "menus/settings/OptionDropList.h"

#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"

namespace {

constexpr DWORD kDropListRowPitch = 47;
constexpr DWORD kDropListRowGap = 4;
// No thumb object: the scroll group only has the page buttons.
constexpr int kDropListNoThumb = 9;

} // namespace

OptionDropList::OptionDropList(int rowsPerPage)
    : m_List(kDropListRowPitch, kDropListRowGap, nullptr), m_nRows(rowsPerPage)
{
    m_List.SetRowsPerPage(static_cast<DWORD>(rowsPerPage));
}

OptionDropList::~OptionDropList()
{
    for (int group : {m_nGroup, m_nScrollGroup})
        if (MugGroup* g = m_Scene.empty() ? nullptr : g_MugStage.GetGroup(m_Scene.c_str(), group))
            if (g->m_pList == &m_List)
                g->m_pList = nullptr;
}

void OptionDropList::Bind(const char16_t* scene, int group, int scrollGroup)
{
    m_Scene = scene ? scene : u"";
    m_nGroup = group;
    m_nScrollGroup = scrollGroup;
    g_MugStage.BindListControl(&m_List, m_Scene.c_str(), group, scrollGroup, kDropListNoThumb, 2);
    m_bOpen = false;
    ShowClosed();
}

const std::u16string& OptionDropList::Text(int entry) const
{
    static const std::u16string kEmpty;
    return entry >= 0 && entry < Count() ? m_Rows[entry] : kEmpty;
}

void OptionDropList::SetRows(const std::vector<std::u16string>& rows, int selected)
{
    m_Rows = rows;
    m_List.ResetContent();
    for (const std::u16string& r : m_Rows)
        m_List.AddItem(r.c_str(), 0);
    m_List.SetPagingCount(Count());
    m_nSelected = selected >= 0 && selected < Count() ? selected : -1;
    m_List.m_nCursor = m_nSelected;
    m_bOpen = false;
    ShowClosed();
}

void OptionDropList::ShowClosed()
{
    MugGroup* g = g_MugStage.GetGroup(m_Scene.c_str(), m_nGroup);
    if (!g)
        return;
    for (int k = 0; k < m_nRows; ++k)
        if (MugObject* o = g->GetObject(k)) {
            o->ClearTexts();
            o->SetVisible(0);
            o->SetSelect(0);
        }
    if (MugObject* box = g->GetObject(m_nRows)) {
        box->SetImageIndex(0);
        box->SetText(Text(m_nSelected).c_str());
        box->SetVisible(1);
    }
    if (m_nScrollGroup != m_nGroup)
        g_MugStage.SetGroupVisible(m_Scene.c_str(), m_nScrollGroup, 0);
}

void OptionDropList::ShowRows()
{
    MugGroup* g = g_MugStage.GetGroup(m_Scene.c_str(), m_nGroup);
    if (!g)
        return;
    const int top = TopIndex();
    for (int k = 0; k < m_nRows; ++k) {
        MugObject* o = g->GetObject(k);
        if (!o)
            continue;
        o->ClearTexts();
        const bool shown = top + k < Count();
        if (shown)
            o->SetText(m_Rows[top + k].c_str());
        o->SetVisible(shown ? 1 : 0);
        o->SetSelect(shown && top + k == m_nSelected ? 1 : 0);
    }
    if (MugObject* box = g->GetObject(m_nRows))
        box->SetImageIndex(1);
    const bool pages = m_List.GetPageCount() > 1;
    g_MugStage.SetGroupVisible(m_Scene.c_str(), m_nScrollGroup, pages ? 1 : 0);
    if (pages) {
        g_MugStage.SetObjectEnable(m_Scene.c_str(), m_nScrollGroup, 0, top > 0);
        g_MugStage.SetObjectEnable(m_Scene.c_str(), m_nScrollGroup, 1, top + m_nRows < Count());
    }
}

void OptionDropList::Open()
{
    // The page of the selected entry opens.
    const int at = m_nSelected > 0 && m_nRows > 0 ? m_nSelected / m_nRows * m_nRows : 0;
    m_List.SetTopIndex(at);
    m_bOpen = true;
    ShowRows();
}

void OptionDropList::Close()
{
    m_bOpen = false;
    ShowClosed();
}

bool OptionDropList::PageUp()
{
    if (!m_bOpen || m_List.PageUp() == -1)
        return false;
    ShowRows();
    return true;
}

bool OptionDropList::PageDown()
{
    if (!m_bOpen || m_nRows <= 0 || TopIndex() + m_nRows >= Count())
        return false;
    m_List.SetTopIndex(TopIndex() + m_nRows);
    ShowRows();
    return true;
}

bool OptionDropList::GoToPage(int page)
{
    if (!m_bOpen || page < 1 || (page - 1) * m_nRows >= Count())
        return false;
    m_List.SetTopIndex((page - 1) * m_nRows);
    ShowRows();
    return true;
}

int OptionDropList::EntryAtRow(int row) const
{
    if (!m_bOpen || row < 0 || row >= m_nRows)
        return -1;
    const int entry = TopIndex() + row;
    return entry < Count() ? entry : -1;
}

void OptionDropList::Select(int entry)
{
    m_nSelected = entry >= 0 && entry < Count() ? entry : -1;
    m_List.m_nCursor = m_nSelected;
    Close();
}
