#include "base/CResImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/JpegGlue.h"
#include "fakes/FakeGraphics.h"
#include "modules/IGraphics.h"
#include "platform/DevicePath.h"
#include "support/ResContainerWriter.h"
#include "support/TempDir.h"

namespace {

// An engine whose surface is a small memory bitmap.
class SurfaceGraphics : public FakeGraphics {
public:
    SurfaceGraphics()
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, 40, 20);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~SurfaceGraphics()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC GetSurfaceDC() override
    {
        FakeGraphics::GetSurfaceDC();
        return m_dc;
    }
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

}  // namespace

// The decoded picture is stretched into the rectangle of the engine's surface.
TEST(CResImage, DrawImageOnTheEngineSurface)
{
    TempDir dir;
    BITMAPINFOHEADER h{40, 8, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(DibStride(8, 24) * 4), 0);
    for (std::size_t i = 0; i + 2 < bits.size(); i += 3)
        bits[i + 2] = 250;  // red (rows of 24 bytes need no padding)
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&h, bits.data(), &size, 90);
    ASSERT_NE(jpeg, nullptr);
    WriteBytes((dir / "Korea6.gsa").string(), MakeResContainer(false, {{4, 0, std::vector<std::uint8_t>(jpeg, jpeg + size)}}));
    std::free(jpeg);

    SetProgramFolder(dir.str());
    CResImage images;
    images.SetDataFolder(kDeviceProgramFolder);
    SurfaceGraphics g;
    images.DrawImage(0, 0, 16, 8);  // no engine yet: nothing
    images.SetGraphics(&g);
    images.DrawImage(0, 0, 16, 8);  // no picture yet: nothing
    EXPECT_TRUE(g.calls().empty());

    ASSERT_EQ(images.DecodeGsaImage(4, 0), 1);
    images.DrawImage(2, 3, 18, 11);
    const COLORREF inside = GetPixel(g.m_dc, 10, 7);
    EXPECT_GT(GetRValue(inside), 200);
    EXPECT_LT(GetGValue(inside), 40);
    EXPECT_EQ(GetPixel(g.m_dc, 1, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(g.m_dc, 18, 11), RGB(0, 0, 0));
    EXPECT_EQ(g.calls(), (std::vector<std::string>{"GetSurfaceDC()", "ReleaseSurfaceDC(null)"}));
}
