// The drawing engine as the program sees it: loaded from MGDIU.so through its two exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "support/BuildPaths.h"
#include "base/mFile.h"
#include "modules/IGraphics.h"
#include "platform/Text.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

class MGDIU : public testing::Test {
protected:
    void SetUp() override
    {
        m_library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
        m_create = reinterpret_cast<Create>(dlsym(m_library, "ModuleCreate"));
        m_release = reinterpret_cast<Release>(dlsym(m_library, "ModuleRelease"));
        ASSERT_NE(m_create, nullptr);
        ASSERT_NE(m_release, nullptr);
        g = static_cast<IGraphics*>(m_create(m_library));
        ASSERT_NE(g, nullptr);
        Clear();
    }
    void TearDown() override
    {
        if (g)
            m_release(g);
        if (m_library)
            dlclose(m_library);
    }

    void Clear()
    {
        g->SetColor(0, 0, 0, 1);
        g->FillRect(0, 0, 800, 480, 1);
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = g->GetSurfaceDC();
        const COLORREF c = GetPixel(dc, x, y);
        g->ReleaseSurfaceDC(nullptr, dc);
        return c;
    }
    // The surface as the engine copies it into the 24-bit bottom-up back buffer.
    std::vector<std::uint8_t> Back()
    {
        std::vector<std::uint8_t> back(800 * 3 * 480);
        HDC dc = g->GetSurfaceDC();
        g->ReleaseSurfaceDC(back.data(), dc);
        return back;
    }
    int CountLit(int left, int top, int right, int bottom)
    {
        HDC dc = g->GetSurfaceDC();
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += GetPixel(dc, x, y) != 0;
        g->ReleaseSurfaceDC(nullptr, dc);
        return n;
    }

    using Create = void* (*)(void*);
    using Release = void (*)(void*);
    void* m_library = nullptr;
    Create m_create = nullptr;
    Release m_release = nullptr;
    IGraphics* g = nullptr;
};

std::vector<std::uint8_t> Bmp24(int w, int h, const std::vector<COLORREF>& pixels)
{
    const int stride = (w * 3 + 3) & ~3;
    std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(stride * h), 0);
    auto u32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    u32(2, static_cast<std::uint32_t>(b.size()));
    u32(10, 54);
    u32(14, 40);
    u32(18, static_cast<std::uint32_t>(w));
    u32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pixels[static_cast<std::size_t>(y * w + x)];
            std::uint8_t* p = &b[54 + static_cast<std::size_t>((h - 1 - y) * stride + x * 3)];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return b;
}

}  // namespace

// Shapes land on the surface that GDI reads; the quirks the callers rely on are kept.
TEST_F(MGDIU, ShapesOnTheSharedSurface)
{
    g->SetColor(1, 0, 0, 1);
    g->FillRect(10, 10, 20, 20, 1);
    EXPECT_EQ(Pixel(15, 15), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(20, 20), RGB(0, 0, 0));

    Clear();
    const GPoint16 square[4] = {{100, 100}, {140, 100}, {140, 140}, {100, 140}};
    g->SetColor(0, 1, 0, 1);
    g->DrawPolyline(square, 4);  // paints the area
    EXPECT_EQ(Pixel(120, 120), RGB(0, 255, 0));

    Clear();
    g->SetColor(0, 1, 0, 1);
    g->FillPolygon(square, 4);  // a one-pixel outline
    EXPECT_EQ(Pixel(120, 120), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(100, 120), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(101, 120), RGB(0, 0, 0));

    // GDI draws on the same pixels and the engine's copy to a back buffer sees them.
    HDC dc = g->GetSurfaceDC();
    SetPixel(dc, 5, 6, RGB(1, 2, 3));
    std::vector<std::uint8_t> back(800 * 3 * 480);
    g->ReleaseSurfaceDC(back.data(), dc);
    const std::uint8_t* p = &back[(479 - 6) * 2400 + 5 * 3];
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 1);

    // Every pixel of the surface lands in the back buffer, rows turned upside down.
    dc = g->GetSurfaceDC();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            SetPixel(dc, x, y, RGB(x * 7 + y, x ^ y, y * 3 + x / 5));
    g->ReleaseSurfaceDC(back.data(), dc);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::uint8_t* q = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
            wrong += RGB(q[2], q[1], q[0]) != RGB(x * 7 + y, x ^ y, y * 3 + x / 5);
        }
    EXPECT_EQ(wrong, 0);
}

// The calls that fill, outline or stroke the same points each draw their own shape at the width
// set: a filled area, a closed outline (the edge back to the first point too), an open line.
TEST_F(MGDIU, AreaOutlineAndOpenLine)
{
    const GPoint16 square[4] = {{100, 100}, {140, 100}, {140, 140}, {100, 140}};
    using Draw = void (*)(IGraphics*, const GPoint16*, int);
    struct Case {
        const char* call;
        Draw draw;
        std::vector<POINT> lit;
        std::vector<POINT> dark;
    };
    const Case cases[] = {
        {"FillQuad", [](IGraphics* g, const GPoint16* p, int n) { g->FillQuad(p, n); },
         {{120, 120}, {100, 139}}, {{99, 120}, {141, 120}}},
        {"FillQuad of two points", [](IGraphics* g, const GPoint16* p, int) { g->FillQuad(p, 2); },
         {}, {{100, 100}, {120, 100}}},
        {"DrawPolygon", [](IGraphics* g, const GPoint16* p, int n) { g->DrawPolygon(p, n); },
         {{99, 120}, {101, 120}, {120, 101}, {141, 120}}, {{120, 120}, {103, 120}}},
        {"DrawPolylineWidth", [](IGraphics* g, const GPoint16* p, int n) { g->DrawPolylineWidth(p, n); },
         {{120, 101}, {141, 120}, {120, 139}}, {{101, 120}, {120, 120}}},
        {"DrawPolylineEx", [](IGraphics* g, const GPoint16* p, int n) { g->DrawPolylineEx(p, n, 0); },
         {{120, 101}, {141, 120}, {120, 139}}, {{101, 120}, {120, 120}}},
    };
    for (const Case& c : cases) {
        Clear();
        g->SetColor(0, 1, 0, 1);
        g->SetLineWidth(3);
        c.draw(g, square, 4);
        for (const POINT& p : c.lit)
            EXPECT_EQ(Pixel(p.x, p.y), RGB(0, 255, 0)) << c.call << " at " << p.x << "," << p.y;
        for (const POINT& p : c.dark)
            EXPECT_EQ(Pixel(p.x, p.y), RGB(0, 0, 0)) << c.call << " at " << p.x << "," << p.y;
    }
}

TEST_F(MGDIU, KoreanTextIsMeasuredAndDrawn)
{
    g->SetFont(1);
    g->SetFontSize(20);
    const int whole = g->GetTextWidth(u"서울역 광장");
    EXPECT_GT(whole, 60);
    EXPECT_EQ(g->GetTextWidth(u"서울역 광장", 3), g->GetTextWidth(u"서울역"));
    // A counted text may fill its buffer to the last unit, a lone high surrogate included: nothing
    // past the count is read (the buffers are exactly that long).
    const std::vector<char16_t> counted{u'서', u'울', u'역'};
    EXPECT_EQ(g->GetTextWidth(counted.data(), 3), g->GetTextWidth(u"서울역"));
    const std::vector<char16_t> cutPair{u'역', char16_t{0xD83D}};
    EXPECT_GE(g->GetTextWidth(cutPair.data(), 2), g->GetTextWidth(u"역"));
    EXPECT_GT(g->GetTextHeight(), 15);
    g->SetFontSize(30);
    EXPECT_GT(g->GetTextWidth(u"서울역 광장"), whole);

    g->SetFontSize(20);
    g->SetTextColor(RGB(255, 255, 255));
    g->SetTextOutlineColor(RGB(255, 255, 255));
    g->DrawTextInRect(u"서울역", 0, 0, 200, 40, DT_CENTER | DT_SINGLELINE | DT_VCENTER, 0, 0);
    EXPECT_GT(CountLit(0, 0, 200, 40), 30);
    // Centred: nothing at the left edge.
    EXPECT_EQ(CountLit(0, 0, 50, 40), 0);
    // Clipped to the rectangle.
    Clear();
    g->DrawTextInRect(u"서울역 광장 서울역 광장", 0, 0, 30, 40, 0, 0, 0);
    EXPECT_EQ(CountLit(30, 0, 400, 40), 0);
}

// Outlined text is the text drawn one pixel off in each of the eight directions in the outline
// colour, then in place in the text colour. Drawn that way with plain text, the labels the map
// shows give the same picture within anti-aliasing rounding, in both faces, on a background that
// varies, with dark and light outlines, one line and several.
TEST_F(MGDIU, OutlinedTextMatchesTheTextDrawnNineTimes)
{
    const char16_t* const labels[] = {
        u"서울역", u"시청", u"광화문", u"종로3가", u"을지로입구", u"명동", u"남대문시장", u"서대문",
        u"경복궁", u"인사동", u"동대문", u"청계천", u"남산타워", u"용산", u"이태원", u"한강대교",
        u"여의도공원", u"마포대교", u"신촌역", u"홍대입구", u"합정", u"강남역", u"삼성동", u"잠실",
        u"Gangnam Station 2", u"세종대로 사거리\n(광화문 방면)", u"A", u"1",
    };
    const struct {
        int font, size;
        COLORREF text, outline;
    } styles[] = {
        {1, 16, RGB(255, 255, 255), RGB(0, 0, 0)},
        {0, 13, RGB(20, 20, 120), RGB(250, 250, 240)},
        {1, 24, RGB(255, 230, 0), RGB(60, 0, 90)},
    };
    // The frame with the labels in one style (none for -1), as the 24-bit back buffer.
    const auto frame = [&](bool outlined, int style) {
        // Stripes of colour under the labels.
        for (int i = 0; i < 16; ++i) {
            g->SetColor(static_cast<float>(i % 4) / 3.0f, static_cast<float>(i % 3) / 2.0f, static_cast<float>(i) / 15.0f, 1);
            g->FillRect(0, i * 30, 800, i * 30 + 30, 1);
        }
        if (style < 0)
            return Back();
        const auto& st = styles[style];
        g->SetFont(st.font);
        g->SetFontSize(st.size);
        const UINT format = DT_CENTER | DT_NOCLIP | DT_WORDBREAK;
        for (int i = 0; i < static_cast<int>(std::size(labels)); ++i) {
            const int x = (i % 4) * 200, y = (i / 4) * 68;
            if (outlined) {
                g->SetTextColor(st.text);
                g->SetTextOutlineColor(st.outline);
                g->DrawTextInRect(labels[i], x, y, x + 190, y + 60, format, 0, 0);
                continue;
            }
            g->SetTextColor(st.outline);
            g->SetTextOutlineColor(st.outline);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        g->DrawTextInRect(labels[i], x + dx, y + dy, x + dx + 190, y + dy + 60, format, 0, 0);
            g->SetTextColor(st.text);
            g->SetTextOutlineColor(st.text);
            g->DrawTextInRect(labels[i], x, y, x + 190, y + 60, format, 0, 0);
        }
        return Back();
    };
    for (int style = 0; style < static_cast<int>(std::size(styles)); ++style) {
        SCOPED_TRACE(style);
        const std::vector<std::uint8_t> want = frame(false, style), got = frame(true, style);
        int worst = 0, differing = 0, lit = 0;
        for (std::size_t i = 0; i < want.size(); i += 3) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(want[i + c] - got[i + c]));
            worst = std::max(worst, d);
            differing += d > 0;
        }
        const std::vector<std::uint8_t> background = frame(false, -1);
        for (std::size_t i = 0; i < want.size(); i += 3)
            lit += want[i] != background[i] || want[i + 1] != background[i + 1] || want[i + 2] != background[i + 2];
        EXPECT_GT(lit, 5000) << "the labels were drawn";
        EXPECT_LE(worst, 4) << differing << " of " << lit << " pixels differ";
    }

    // A texture made with outlined text (a copy of the surface, 32 bits with alpha) gives the
    // pixels the same text drawn on the surface gives: one line, centred in the box's height.
    const RECT box{100, 100, 300, 140};
    const auto labelled = [&](bool viaTexture) {
        frame(false, -1);
        g->SetFont(1);
        g->SetFontSize(20);
        g->SetTextColor(RGB(255, 255, 255));
        g->SetTextOutlineColor(RGB(0, 0, 0));
        if (!viaTexture) {
            g->DrawTextInRect(u"남대문시장 사거리", box.left, box.top, box.right, box.bottom,
                              DT_CENTER | DT_SINGLELINE | DT_VCENTER, 0, 0);
            return Back();
        }
        const TextureId id = g->CreateTextureFromBitmap(u"남대문시장 사거리", &box, 800, 480, DT_CENTER);
        g->SetColor(1, 1, 1, 1);
        g->DrawTexture(id, 0, 0, 0, 0, 800, 480);
        g->ReleaseTexture(id);
        return Back();
    };
    const std::vector<std::uint8_t> direct = labelled(false);
    EXPECT_NE(direct, frame(false, -1));
    EXPECT_EQ(labelled(true), direct);
}

TEST_F(MGDIU, TexturesFromPictures)
{
    const COLORREF key = 0xFF0099; // the same key value the keyed GDI copies use
    const std::vector<std::uint8_t> bmp = Bmp24(2, 2, {RGB(10, 20, 30), key, RGB(40, 50, 60), RGB(70, 80, 90)});
    const TextureId id = g->CreateTextureFromMemory(bmp.data(), static_cast<std::uint32_t>(bmp.size()));
    ASSERT_NE(id, kNoTexture);
    g->SetColor(1, 1, 1, 1);
    g->DrawTexture(id, 10, 10, 0, 0, 2, 2);
    EXPECT_EQ(Pixel(10, 10), RGB(10, 20, 30));
    EXPECT_EQ(Pixel(11, 10), RGB(0, 0, 0));  // the key colour is transparent
    EXPECT_EQ(Pixel(11, 11), RGB(70, 80, 90));

    // SetTextureParam releases the texture: drawing it afterwards draws nothing.
    g->SetTextureParam(id);
    Clear();
    g->DrawTexture(id, 10, 10, 0, 0, 2, 2);
    EXPECT_EQ(Pixel(10, 10), RGB(0, 0, 0));

    // A truncated or foreign picture makes no texture.
    EXPECT_EQ(g->CreateTextureFromMemory(bmp.data(), 60), kNoTexture);
    const std::uint8_t junk[20] = {1, 2, 3};
    EXPECT_EQ(g->CreateTextureFromMemory(junk, sizeof junk), kNoTexture);

    // An uncompressed 24-bit TGA, bottom-up: its first pixel is the bottom-left one.
    std::vector<std::uint8_t> tga(18 + 2 * 2 * 3, 0);
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 24;
    tga[18] = 255;  // blue of the bottom-left pixel
    const TextureId t = g->CreateTextureFromMemory(tga.data(), static_cast<std::uint32_t>(tga.size()));
    ASSERT_NE(t, kNoTexture);
    g->DrawTexture(t, 0, 0, 0, 0, 2, 2);
    EXPECT_EQ(Pixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 0));
    g->ReleaseTexture(t);
}

// basic6.mug hands the engine its open file positioned at a picture whose length only the
// picture's own header tells; bytes around it belong to other pictures.
TEST_F(MGDIU, TexturesFromAnOpenFile)
{
    const COLORREF red = RGB(200, 0, 0);
    const std::vector<std::uint8_t> bmp = Bmp24(2, 1, {red, RGB(0, 0, 200)});
    // A run-length TGA of 3 x 1: one repeat packet of two green pixels, one raw packet of blue.
    const std::vector<std::uint8_t> rle = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 24, 0x20,
                                           0x81, 0, 200, 0, 0x00, 200, 0, 0};
    std::vector<std::uint8_t> truncated(bmp.begin(), bmp.end() - 2);
    const std::vector<std::uint8_t> junk(7, 0xAB);
    const struct {
        const char* name;
        std::vector<std::uint8_t> picture;
        std::size_t trailing;  // bytes of another picture after it
        COLORREF first;        // pixel (0, 0) drawn; CLR_INVALID: no texture
    } cases[] = {
        {"bmp", bmp, 9, red},
        {"bmp at the end of the file", bmp, 0, red},
        {"run-length tga", rle, 5, RGB(0, 200, 0)},
        {"run-length tga at the end of the file", rle, 0, RGB(0, 200, 0)},
        {"bmp cut short by the end of the file", truncated, 0, CLR_INVALID},
        {"not a picture", junk, 30, CLR_INVALID},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "basic6.mug";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write("0123456789", 10);  // what lies before the picture
            out.write(reinterpret_cast<const char*>(c.picture.data()), static_cast<std::streamsize>(c.picture.size()));
            const std::vector<char> after(c.trailing, 'x');
            out.write(after.data(), static_cast<std::streamsize>(after.size()));
        }
        mFile* file = mFile::Open(Utf8ToUtf16(path.string()).c_str(), MFILE_READONLY);
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(mFile::Seek(file, 10));
        const TextureId id = g->CreateTextureFromFile(file);
        mFile::Close(file);
        if (c.first == CLR_INVALID) {
            EXPECT_EQ(id, kNoTexture);
            continue;
        }
        ASSERT_NE(id, kNoTexture);
        Clear();
        g->SetColor(1, 1, 1, 1);
        g->DrawTexture(id, 0, 0, 0, 0, 3, 1);
        EXPECT_EQ(Pixel(0, 0), c.first);
        g->ReleaseTexture(id);
    }
    EXPECT_EQ(g->CreateTextureFromFile(nullptr), kNoTexture);
}

TEST_F(MGDIU, OpensWithAUsableTypefaceOnly)
{
    TempDir dir;
    const std::string good = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    {
        std::ofstream bad(dir / "bad.gft");
        bad << "not a font";
    }
    const std::u16string goodPath = Utf8ToUtf16(good);
    const std::u16string badPath = Utf8ToUtf16((dir / "bad.gft").string());
    GraphicsInitRecord record{24, 800, 480, 24, nullptr, nullptr, {}, {}};
    u16cpy(record.szFontPath, kGraphicsPathUnits, goodPath.c_str());
    record.pFontPath = record.szFontPath;
    EXPECT_EQ(g->Open(&record), 1u);
    u16cpy(record.szFontPath, kGraphicsPathUnits, badPath.c_str());
    EXPECT_EQ(g->Open(&record), 0u);
    record.szFontPath[0] = 0;
    EXPECT_EQ(g->Open(&record), 0u);
    EXPECT_EQ(g->ReloadFonts(badPath.c_str()), 0);
    EXPECT_EQ(g->ReloadFonts(goodPath.c_str()), 1);
    g->Close();
}

TEST_F(MGDIU, ClipLineTextDragAndKeyedCopy)
{
    // A clip keeps a fill inside it, and the previous clip comes back.
    RECT previous{};
    g->DrawRoutePreview(&previous, 100, 100, 200, 200);
    EXPECT_EQ(previous.right, 800);
    g->SetColor(1, 1, 1, 1);
    g->FillRect(0, 0, 800, 480, 1);
    EXPECT_EQ(CountLit(0, 0, 100, 480), 0);
    EXPECT_EQ(CountLit(100, 100, 200, 200), 100 * 100);
    RECT inner{};
    g->DrawRoutePreview(&inner, previous.left, previous.top, previous.right, previous.bottom);
    EXPECT_EQ(inner.left, 100);
    g->SetClipRect(nullptr);
    Clear();

    // An open line lights the pixels along it.
    const GPoint16 line[] = {{10, 300}, {400, 300}};
    g->SetColor(1, 1, 1, 1);
    g->SetLineWidth(3);
    g->DrawPolylineEx(line, 2, 1);
    EXPECT_NE(Pixel(200, 300), 0u);
    EXPECT_EQ(Pixel(200, 320), 0u);
    Clear();

    // Text at a point.
    g->SetFontSize(20);
    g->SetTextColor(RGB(255, 255, 255));
    g->SetTextOutlineColor(RGB(255, 255, 255));
    g->DrawTextAt(u"용산구", 50, 50);
    EXPECT_GT(CountLit(50, 50, 150, 80), 20);
    EXPECT_EQ(CountLit(0, 100, 800, 480), 0);
    Clear();

    // Dragging shows the surface of the drag's start, shifted.
    g->SetColor(1, 1, 1, 1);
    g->FillRect(0, 0, 10, 10, 1);
    g->SetDrawMode(1);
    g->SetColor(0, 0, 0, 1);
    g->DrawDragImage(100, 50);
    EXPECT_EQ(Pixel(5, 5), 0u);
    EXPECT_NE(Pixel(105, 55), 0u);
    g->SetDrawMode(0);
    Clear();

    // The keyed copy leaves the destination where the surface holds the key colour.
    g->SetColor(0.6f, 0, 1, 1); // the key 0xFF0099: red 0x99, blue 0xFF
    g->FillRect(0, 0, 800, 480, 1);
    g->SetColor(0, 1, 0, 1);
    g->FillRect(0, 0, 10, 10, 1);
    BITMAPINFO info{};
    info.bmiHeader = {40, 800, -480, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixel(dc, 20, 20, RGB(1, 2, 3));
    EXPECT_TRUE(g->BlitToDC(dc, 0, 0, 800, 480));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}
