#pragma once
// A recording IGraphics for tests: every call is appended to calls() as one readable line, state
// setters are kept, and text metrics are fixed (kCharWidth pixels per character, kTextHeight per
// line) so that layout results are exact. Texture ids count up from 1; released ids are kept.

#include <set>
#include <string>
#include <vector>

#include "modules/IGraphics.h"

class FakeGraphics : public IGraphics {
public:
    // A device context the test gives as the drawing surface: GetSurfaceDC answers it, and the
    // surface blits (BlitImageRop, BlitImage, StretchImage) really draw on it or from it. Null: nothing drawn.
    HDC surface = nullptr;
    static constexpr int kCharWidth = 10;
    static constexpr int kTextHeight = 20;

    std::uint32_t GetModuleVersion() override { return 0x10000; }

    DWORD Open(const GraphicsInitRecord* record) override;
    void Close() override;
    int ReloadFonts(const char16_t* fontPath) override;

    void SetFont(int fontKind) override;
    void SetFontSize(int size) override;
    void SetTextColor(COLORREF color) override;
    void SetTextOutlineColor(COLORREF color) override;
    void SetTextBackColor(COLORREF color) override;
    int DrawTextInRect(const char16_t* text, int left, int top, int right, int bottom, UINT format, int reserved1,
                       int reserved2) override;
    int GetTextWidth(const char16_t* text, int count = -1) override;
    int GetTextHeight() override { return metrics ? metrics->GetTextHeight() : kTextHeight; }
    void DrawTextAt(const char16_t* text, int x, int y) override;

    void SetColor(float red, float green, float blue, float alpha) override;
    void SetDrawColor(float red, float green, float blue, float alpha) override;
    void DrawEllipse(int x, int y, int width, int height, int segments) override;
    void DrawLines(const GPoint16* points, int count) override;
    HDC GetDrawDC() override;
    void SetTarget(int target, int reserved) override;
    void DrawBitmapEx(const void* bits, int bitCount, const BITMAPINFOHEADER* header, int x, int y, int width,
                      int height, int xSrc, int ySrc, int srcWidth, int srcHeight, int flags) override;
    void SetTextureAlpha(float red, float green, float blue, float alpha) override;
    void SetLineWidth(float width) override;
    void FillRect(int left, int top, int right, int bottom, int filled) override;
    void DrawEllipse(int x, int y, int width, int height, int reserved1, int reserved2, float scaleX, float scaleY,
                     int mode) override;
    void DrawPolyline(const GPoint16* points, int count) override;
    void FillPolygon(const GPoint16* points, int count) override;
    void DrawPolygon(const GPoint16* points, int count) override;
    void DrawPolylineEx(const GPoint16* points, int count, int flags) override;
    void DrawPolylineWidth(const GPoint16* points, int count) override;
    void FillQuad(const GPoint16* points, int count) override;
    void DrawRoutePreview(RECT* previous, int left, int top, int right, int bottom) override;
    void SetClipRect(const RECT* rect) override;
    void SetDrawMode(int mode) override;
    void DrawDragImage(int dx, int dy) override;
    BOOL BlitToDC(HDC hdc, int x, int y, int width, int height) override;

    HDC GetSurfaceDC() override;
    void ReleaseSurfaceDC(void* backBufferBits, HDC hdc) override;
    BOOL StretchImage(HDC hdc, int x, int y, int width, int height, DWORD rop) override;
    BOOL BlitImage(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc, int heightSrc,
                   COLORREF key, int flags) override;
    BOOL BlitImageRop(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) override;
    BOOL BlitImageKeyed(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop,
                        int flags) override;
    // The surface picture: the DIB section selected into `surface` when it is one, else none.
    const BITMAPINFO* GetSurfaceBitmapInfo() override;
    const void* GetSurfaceBits() override;
    int GetSurfaceWidth() override;
    int GetSurfaceHeight() override;

    TextureId CreateTextureFromFile(mFile* file) override;
    TextureId CreateTextureFromMemory(const std::uint8_t* data, std::uint32_t size) override;
    TextureId CreateTextureFromBitmap(const char16_t* text, const RECT* rect, int width, int height,
                                      int param) override;
    void DrawTexture(TextureId texture, int x, int y, int xSrc, int ySrc, int width, int height) override;
    // Every live texture is textureWidth x textureHeight.
    int GetTextureSize(TextureId texture, int* width, int* height) override;
    void UpdateTextureRect(TextureId texture, int srcLeft, int srcRight, int left, int top, int right,
                           int bottom) override;
    void SetTextureParam(TextureId texture) override;
    void ReleaseTexture(TextureId texture) override;

    // Recorded calls, one line each, such as "SetFontSize(16)" or
    // "DrawTextInRect(가나,0,0,100,20,0x11)". Texts are UTF-8.
    const std::vector<std::string>& calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // Lines of calls() that start with the given operation name.
    std::vector<std::string> CallsOf(const std::string& name) const;

    // Current state.
    int fontKind = 0;
    int fontSize = 0;
    COLORREF textColor = 0, outlineColor = 0, backColor = 0;
    float color[4] = {0, 0, 0, 1};
    float lineWidth = 1.0f;
    std::set<TextureId> releasedTextures;
    // Scripted: when set, every texture creation fails with kNoTexture.
    bool failTextures = false;
    // Scripted results of Open and ReloadFonts.
    DWORD openResult = 1;
    int reloadFontsResult = 1;
    // The record Open was given (copied), and the clip DrawRoutePreview keeps.
    GraphicsInitRecord openRecord{};
    RECT clip = {0, 0, 800, 480};
    // Scripted size of every texture, and the surface picture the test hands over (bits and
    // header of a DIB it owns; null: none).
    int textureWidth = 40, textureHeight = 20;
    const void* surfaceBits = nullptr;
    BITMAPINFO surfaceInfo{};
    // When set, every call is also appended to this shared log as "MGDI.<line>", so that the order
    // of calls across several engines can be checked.
    std::vector<std::string>* sharedLog = nullptr;
    // When set, texts are measured in this engine's fonts (the real drawing engine's): the font
    // kind and size are passed on to it, and it answers GetTextWidth and GetTextHeight.
    IGraphics* metrics = nullptr;

private:
    void Record(std::string line)
    {
        if (sharedLog)
            sharedLog->push_back("MGDI." + line);
        m_calls.push_back(std::move(line));
    }
    TextureId NextTexture();

    std::vector<std::string> m_calls;
    TextureId m_nextTexture = 1;
};
