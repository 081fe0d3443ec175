#pragma once
// PlacePictureSlots: the pictures of the shared detail page (MENU_COMMON_CONTROL group 0): up to
// four JPEG photos decoded into the slots (objects 10-13) and the one shown large (object 9). A
// screen that shows a place's photos keeps one of these beside its detail list: after
// MenuBase::ShowDetailText it loads the photos (LoadFromGti, or LoadJpeg for a picture it holds
// itself) and shows one large (ShowLarge); Free, when the page goes or shows another place, takes
// the pictures back from the objects and deletes them. Without the page's group nothing is loaded.

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

class PlacePictureSlots {
public:
    static constexpr int kSlots = 4, kFirstSlot = 10, kLargeObject = 9;
    // Decoded pictures are 32 bits a pixel and at most this many bytes.
    static constexpr std::size_t kDecodeLimit = 0x300000;
    // A photo block larger than this is not read.
    static constexpr std::uint32_t kMaxPhotoBytes = 0x100000;

    PlacePictureSlots() = default;
    PlacePictureSlots(const PlacePictureSlots&) = delete;
    PlacePictureSlots& operator=(const PlacePictureSlots&) = delete;
    ~PlacePictureSlots() { Free(); }

    // The photos of Korea.gti (path null: the data folder's) whose sizes lead the table (a size of
    // 0 ends it), each read at its offset and decoded into its slot; a photo that cannot be read or
    // decoded leaves its slot empty. The previous pictures go first. The number of pictures shown.
    int LoadFromGti(const DWORD sizes[kSlots], const DWORD offsets[kSlots], const char16_t* path = nullptr);
    // JPEG bytes the caller holds into slot n. True when the slot shows them.
    bool LoadJpeg(int n, const std::uint8_t* bytes, std::size_t size);
    // Slot n's picture also in the large object. False (nothing changes) when slot n is empty.
    bool ShowLarge(int n);
    bool Has(int n) const { return n >= 0 && n < kSlots && m_Pictures[n] != nullptr; }
    int Count() const;
    // The objects let go of the pictures they still hold from here; the pictures are deleted.
    void Free();

private:
    HBITMAP m_Pictures[kSlots] = {};
};
