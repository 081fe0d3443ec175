// Image lists: images of one size, each with an optional mask, drawn with ILD_TRANSPARENT leaving
// the destination where the mask is set.
#include "platform/gdi/DeviceContext.h"

#include <vector>

struct HIMAGELIST__ {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    struct Image {
        std::vector<COLORREF> pixels;      // cx × cy, top-down
        std::vector<std::uint8_t> mask;    // 1 = transparent; empty without a mask
    };
    std::vector<Image> images;
};

namespace {

// Adds the images of a strip; masked(x, y) tells which pixels are transparent.
template <typename Masked>
int AddStrip(HIMAGELIST list, HBITMAP image, bool withMask, Masked masked)
{
    if (!list || !image || image->width < list->cx || image->height < list->cy)
        return -1;
    const int first = static_cast<int>(list->images.size());
    const int count = image->width / list->cx;
    for (int n = 0; n < count; ++n) {
        HIMAGELIST__::Image img;
        img.pixels.resize(static_cast<std::size_t>(list->cx) * list->cy);
        if (withMask)
            img.mask.resize(img.pixels.size());
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x) {
                const int sx = n * list->cx + x;
                const std::size_t k = static_cast<std::size_t>(y) * list->cx + x;
                img.pixels[k] = image->Decode(image->Read(sx, y));
                if (withMask)
                    img.mask[k] = masked(sx, y) ? 1 : 0;
            }
        list->images.push_back(std::move(img));
    }
    return first;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return nullptr;
    auto* list = new HIMAGELIST__;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    if (initial > 0 && initial < 1024)
        list->images.reserve(static_cast<std::size_t>(initial));
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!list)
        return FALSE;
    delete list;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    // A mask pixel other than black marks a transparent pixel.
    const bool withMask = list && image && (list->flags & ILC_MASK) && mask && mask->width >= image->width &&
                          mask->height >= list->cy;
    return AddStrip(list, image, withMask,
                    [&](int x, int y) { return mask->Decode(mask->Read(x, y)) != RGB(0, 0, 0); });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF key)
{
    if (!image)
        return -1;
    const std::uint32_t keyValue = image->Encode(key & 0xFFFFFF);
    return AddStrip(list, image, true, [&](int x, int y) { return image->Read(x, y) == keyValue; });
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dst, int x, int y, UINT style)
{
    if (!list || !dst || !dst->bitmap || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    const HIMAGELIST__::Image& img = list->images[static_cast<std::size_t>(index)];
    const bool transparent = (style & ILD_TRANSPARENT) && !img.mask.empty();
    const RECT clip = dst->DeviceClip();
    HBITMAP__& out = *dst->bitmap;
    for (int j = 0; j < list->cy; ++j) {
        const int dy = y + dst->originY + j;
        if (dy < clip.top || dy >= clip.bottom)
            continue;
        for (int i = 0; i < list->cx; ++i) {
            const int dx = x + dst->originX + i;
            const std::size_t k = static_cast<std::size_t>(j) * list->cx + i;
            if (dx < clip.left || dx >= clip.right || (transparent && img.mask[k]))
                continue;
            out.Write(dx, dy, out.Encode(img.pixels[k]));
        }
    }
    return TRUE;
}
