#pragma once
// The objects behind the GDI handles. Code outside the drawing layer treats them as opaque and
// uses the functions of platform/Gdi.h.

#include "platform/Types.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

struct HGDIOBJ__ {
    virtual ~HGDIOBJ__() = default;
    int selectedIn = 0; // device contexts holding the object; DeleteObject refuses while > 0
    bool stock = false; // stock objects are never deleted
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// Pixels are kept in the bitmap's own format. Rows are addressed top-down (row 0 is the top)
// whatever the memory order.
enum class PixelFormat { Pal8, Rgb555, Rgb565, Rgb24, Rgb32 };

struct HBITMAP__ : HGDIOBJ__ {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int stride = 0;
    bool topDown = true;
    bool dibSection = false;
    PixelFormat format = PixelFormat::Rgb32;
    std::uint8_t* bits = nullptr;
    // A picture of kOwnMappingBytes or more is mapped on its own (the system's zero pages: it costs
    // a page only once drawn on) and goes back to the system whole when freed; a smaller one comes
    // from the C heap, calloc'ed when cleared. Pictures come and go as the screens change (the
    // scenes' cached pictures, decoded again after each eviction, between the blocks made
    // meanwhile): in the heap's arena they left holes that the pictures of the next screen did not
    // fit, and the arena's resident pages grew by megabytes over a session of the traffic screens.
    struct FreeBytes {
        FreeBytes() noexcept : mapped(0) {}
        explicit FreeBytes(std::size_t length) noexcept : mapped(length) {}
        void operator()(std::uint8_t* p) const;
        std::size_t mapped; // the mapping's length; 0: from the C heap
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> storage;
    RGBQUAD palette[256] = {};

    // Largest picture the layer allocates (bytes), whatever the caller asks.
    static constexpr std::uint64_t kMaxBytes = 256ull << 20;
    // Pictures of this size and above get a mapping of their own (a 128 x 128 picture of 32 bits).
    static constexpr std::size_t kOwnMappingBytes = 64 * 1024;

    // Allocates a picture, cleared unless the caller writes it whole at once; false for
    // unsupported depths or sizes.
    bool Allocate(int w, int h, int bpp, bool isTopDown, PixelFormat fmt, bool clear = true);

    std::uint8_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(topDown ? y : height - 1 - y) * stride; }
    int BytesPerPixel() const { return (bitCount + 7) / 8; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    std::uint32_t Read(int x, int y) const;
    void Write(int x, int y, std::uint32_t value);
    std::uint32_t Encode(COLORREF c) const;
    COLORREF Decode(std::uint32_t value) const;
    // Bits of a pixel that ROP2 inversions touch.
    std::uint32_t ValueMask() const;
};


struct HPEN__ : HGDIOBJ__ {
    int style = 0; // PS_SOLID
    int width = 1;
    COLORREF color = 0;
};

struct HBRUSH__ : HGDIOBJ__ {
    bool hollow = false;
    COLORREF color = 0;
};

struct HFONT__ : HGDIOBJ__ {
    LONG height = -16; // lfHeight: negative character (em) height, positive cell height
    bool bold = false;
};

struct HRGN__ : HGDIOBJ__ {
    RECT box{0, 0, 0, 0};
};
