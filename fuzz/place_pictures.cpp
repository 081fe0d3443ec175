// Feeds arbitrary photo tables and bytes to the pictures of the shared detail page: bytes 0-31 are
// four photo sizes and four offsets (u32) into a Korea.gti made of the whole input, byte 32 the
// slot shown large; the input is also a Korea6.gsa whose picture (id from bytes 20-21) is read and
// decoded as the picture popup does, and the bytes after 32 a point's own picture block. Nothing
// may be read outside the files, and no decoded picture may exceed the decoding limit.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "base/CResImage.h"
#include "base/JpegGlue.h"
#include "base/mFile.h"
#include "menus/search/PlacePictureSlots.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"

namespace {

// The decoded pixels of the pictures the slots hold stay within the limit.
void CheckSlots()
{
    for (int object = PlacePictureSlots::kLargeObject; object < PlacePictureSlots::kFirstSlot + PlacePictureSlots::kSlots;
         ++object) {
        auto* image = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(u"MENU_COMMON_CONTROL", 0, object));
        HBITMAP picture = image ? image->GetBitmap() : nullptr;
        DIBSECTION dib{};
        if (!picture || GetObject(picture, sizeof dib, &dib) != sizeof dib)
            continue;
        const std::uint64_t bytes = static_cast<std::uint64_t>(dib.dsBmih.biWidth) * 4 *
                                    static_cast<std::uint64_t>(std::abs(dib.dsBmih.biHeight));
        if (bytes > PlacePictureSlots::kDecodeLimit)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/dev/shm/fuzz-pictures-XXXXXX";
        const char* made = mkdtemp(pattern);
        static std::string dir = made ? made : "";
        std::atexit([] {
            if (!dir.empty())
                std::filesystem::remove_all(dir);
        });
        return made ? dir : std::string("/tmp");
    }();
    static const bool stage = [] {
        const std::string path = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
        static mFile* mug = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
        return mug && g_MugStage.LoadMug(mug) == 1 && g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL") == 1;
    }();
    if (!stage)
        return 0;
    for (const char* name : {"/Korea.gti", "/Korea6.gsa"}) {
        FILE* f = std::fopen((folder + name).c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    SetProgramFolder(folder);
    CResImage images;
    images.SetDataFolder(kDeviceProgramFolder);
    CResImage* was = g_pResImage;
    g_pResImage = &images;

    DWORD sizes[4] = {}, offsets[4] = {};
    for (int k = 0; k < 4 && size >= 32; ++k) {
        sizes[k] = GetLE32(data + 4 * k);
        offsets[k] = GetLE32(data + 16 + 4 * k);
    }
    {
        PlacePictureSlots slots;
        slots.LoadFromGti(sizes, offsets);
        slots.ShowLarge(size > 32 ? data[32] % 4 : 0);
        CheckSlots();
        // A point's own picture block.
        if (size > 33)
            slots.LoadJpeg(1, data + 33, size - 33);
        CheckSlots();
    }
    // The picture popup's picture of Korea6.gsa.
    const std::uint32_t id = size >= 22 ? static_cast<std::uint32_t>(data[20] | (data[21] << 8)) : 0;
    std::uint32_t bytes = 0;
    if (std::uint8_t* jpeg = images.LoadGsaImage(id, &bytes)) {
        BITMAPINFOHEADER header{};
        std::uint8_t* bits = JpegDecodeDib(jpeg, bytes, &header, 32, false, PlacePictureSlots::kDecodeLimit);
        if (bits && static_cast<std::uint64_t>(header.biWidth) * 4 *
                            static_cast<std::uint64_t>(std::abs(header.biHeight)) > PlacePictureSlots::kDecodeLimit)
            std::abort();
        std::free(bits);
        std::free(jpeg);
    }
    g_pResImage = was;
    return 0;
}
