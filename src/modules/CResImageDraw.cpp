// The member of CResImage that draws through the drawing engine. It lives with the engine
// interfaces because the foundation below does not know them.
#include "base/CResImage.h"
#include "modules/IGraphics.h"

void CResImage::DrawImage(int left, int top, int right, int bottom)
{
    if (!m_pPictureBits || !m_pGraphics)
        return;
    HDC dc = m_pGraphics->GetSurfaceDC();
    const int height = m_PictureHeader.biHeight < 0 ? -m_PictureHeader.biHeight : m_PictureHeader.biHeight;
    StretchDib(m_pPictureBits, m_PictureHeader.biBitCount, &m_PictureHeader, dc, left, top, right - left, bottom - top,
               0, 0, m_PictureHeader.biWidth, height);
    m_pGraphics->ReleaseSurfaceDC(nullptr, dc);
}
