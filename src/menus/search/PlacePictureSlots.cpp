#include "menus/search/PlacePictureSlots.h"

#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char16_t* kPictureSlotsCommonScene = u"MENU_COMMON_CONTROL";
constexpr int kPictureSlotsPageGroup = 0;

MugImageObject* PageImage(int object)
{
    return dynamic_cast<MugImageObject*>(
        g_MugStage.GetObject(kPictureSlotsCommonScene, kPictureSlotsPageGroup, object));
}

// A 32-bit picture of the decoded JPEG bytes, or null.
HBITMAP DecodePicture(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size == 0)
        return nullptr;
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = JpegDecodeDib(bytes, size, &header, 32, false, PlacePictureSlots::kDecodeLimit);
    if (!bits)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = header;
    void* pixels = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    const std::size_t bytesOut = static_cast<std::size_t>(header.biWidth) * 4 *
                                 static_cast<std::size_t>(std::abs(header.biHeight));
    if (picture && pixels)
        std::memcpy(pixels, bits, bytesOut);
    std::free(bits);
    if (picture && !pixels) {
        DeleteObject(reinterpret_cast<HGDIOBJ>(picture));
        return nullptr;
    }
    return picture;
}

} // namespace

int PlacePictureSlots::Count() const
{
    int n = 0;
    for (HBITMAP p : m_Pictures)
        n += p ? 1 : 0;
    return n;
}

void PlacePictureSlots::Free()
{
    for (int object = kLargeObject; object < kFirstSlot + kSlots; ++object) {
        MugImageObject* image = PageImage(object);
        if (!image)
            continue;
        for (HBITMAP p : m_Pictures)
            if (p && image->GetBitmap() == p)
                image->SetBitmap(nullptr);
    }
    for (HBITMAP& p : m_Pictures) {
        if (p)
            DeleteObject(reinterpret_cast<HGDIOBJ>(p));
        p = nullptr;
    }
}

bool PlacePictureSlots::LoadJpeg(int n, const std::uint8_t* bytes, std::size_t size)
{
    if (n < 0 || n >= kSlots)
        return false;
    MugImageObject* slot = PageImage(kFirstSlot + n);
    if (!slot)
        return false;
    HBITMAP picture = DecodePicture(bytes, size);
    if (!picture)
        return false;
    if (m_Pictures[n]) {
        MugImageObject* large = PageImage(kLargeObject);
        if (large && large->GetBitmap() == m_Pictures[n])
            large->SetBitmap(nullptr);
        DeleteObject(reinterpret_cast<HGDIOBJ>(m_Pictures[n]));
    }
    m_Pictures[n] = picture;
    slot->SetBitmap(picture);
    return true;
}

int PlacePictureSlots::LoadFromGti(const DWORD sizes[kSlots], const DWORD offsets[kSlots], const char16_t* path)
{
    Free();
    if (!sizes || !offsets || !PageImage(kFirstSlot) || !g_pResImage)
        return 0;
    int shown = 0;
    for (int n = 0; n < kSlots && sizes[n] != 0; ++n) {
        if (sizes[n] > kMaxPhotoBytes) {
            DebugLog(u"[place] photo %d of %u bytes not read\n", n, sizes[n]);
            continue;
        }
        // ReadGtiData checks the block against the file: one past its end reads nothing.
        std::uint8_t* bytes = g_pResImage->ReadGtiData(offsets[n], sizes[n], path);
        if (!bytes) {
            DebugLog(u"[place] photo %u+%u not in Korea.gti\n", offsets[n], sizes[n]);
            continue;
        }
        shown += LoadJpeg(n, bytes, sizes[n]) ? 1 : 0;
        std::free(bytes);
    }
    return shown;
}

bool PlacePictureSlots::ShowLarge(int n)
{
    MugImageObject* large = PageImage(kLargeObject);
    if (!Has(n) || !large)
        return false;
    large->SetBitmap(m_Pictures[n]);
    return true;
}
