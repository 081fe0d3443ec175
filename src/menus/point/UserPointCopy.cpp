#include "menus/point/UserPointCopy.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/JpegGlue.h"

namespace userpoint {

std::size_t BlockBytes(const SearchItemRecord& record, int block)
{
    switch (block) {
    case 0:
        return record.bytes[35] ? (record.bytes[35] + 1u) * 2 : 0;
    case 1:
        return GetLE32(record.bytes + 36);
    default:
        return GetLE32(record.bytes + 40);
    }
}

void CopyUserPointRecord(SearchItemRecord* to, const SearchItemRecord* from)
{
    if (!to || !from || to == from)
        return;
    std::memcpy(to->bytes, from->bytes, sizeof to->bytes);
    for (int b = 0; b < 3; ++b) {
        const std::size_t size = BlockBytes(*from, b);
        const void* source = GetSearchItemBuffer(from, b);
        void* copy = nullptr;
        if (size && source && (copy = std::malloc(size))) {
            // The memo's buffer may lack its terminator: copy its units and end them here.
            const std::size_t bytes = b == 0 ? size - 2 : size;
            std::memcpy(copy, source, bytes);
            if (b == 0)
                std::memset(static_cast<std::uint8_t*>(copy) + bytes, 0, 2);
        }
        SetSearchItemBuffer(to, b, copy);
    }
}

bool AllocateBlocks(SearchItemRecord* record)
{
    bool ok = true;
    for (int b = 0; b < 3; ++b) {
        std::free(GetSearchItemBuffer(record, b));
        const std::size_t size = BlockBytes(*record, b);
        void* buffer = size ? std::calloc(1, size) : nullptr;
        ok = ok && (size == 0 || buffer);
        SetSearchItemBuffer(record, b, buffer);
    }
    return ok;
}

std::u16string NameOf(const SearchItemRecord& record)
{
    std::u16string name;
    for (std::size_t i = 0; i + 1 < kNameUnits; ++i) {
        char16_t ch;
        std::memcpy(&ch, record.bytes + 44 + 2 * i, 2);
        if (!ch)
            break;
        name += ch;
    }
    return name;
}

void SetName(SearchItemRecord* record, const char16_t* name)
{
    std::memset(record->bytes + 44, 0, kNameUnits * 2);
    for (std::size_t i = 0; name && name[i] && i + 1 < kNameUnits; ++i)
        std::memcpy(record->bytes + 44 + 2 * i, &name[i], 2);
}

std::vector<std::uint8_t> MakeBitmapFromJpeg(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> image;
    if (!data || !size)
        return image;
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = JpegDecodeDib(data, size, &header, 24, false, kPictureLimit);
    if (!bits)
        return image;
    const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixels = stride * static_cast<std::size_t>(std::abs(header.biHeight));
    image.resize(54 + pixels);
    image[0] = 'B';
    image[1] = 'M';
    PutLE32(image.data() + 2, static_cast<std::uint32_t>(image.size()));
    PutLE32(image.data() + 10, 54);
    std::memcpy(image.data() + 14, &header, 40);
    std::memcpy(image.data() + 54, bits, pixels);
    std::free(bits);
    return image;
}

int AskBox(const char16_t* text, int button1, int button2, int timeout)
{
    if (!g_pMsgBox)
        return -1;
    return MsgBoxDoModal(g_pMsgBox, text, u"", button1, button2, timeout > 0 ? static_cast<DWORD>(timeout) : 0);
}

} // namespace userpoint
