#include "menus/base/CMenuMapPreview.h"

void CMenuMapPreview::Hide()
{
    m_bShown = 0;
    m_bInfoShown = 0;
}
