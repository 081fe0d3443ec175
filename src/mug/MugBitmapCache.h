#pragma once
// The stage's cache of decoded pictures, keyed by name: at most 54 entries and a budget of 2 MB
// counted as the file bytes each picture was made from. Entries are kept in insertion order, the
// oldest first and the newest in the last slot; a hit never reorders them, so eviction is by age
// of insertion. A miss when the table is full empties it; a miss that would pass the budget frees
// the oldest entries until it fits (or none is left). Bitmaps and textures handed out stay owned
// by the cache: callers must not delete them nor keep them across a later cache call.

#include <cstdint>
#include <string>

#include "modules/IGraphics.h"
#include "platform/Gdi.h"

class mFile;

class MugBitmapCache {
public:
    static constexpr int kEntries = 54;
    static constexpr std::uint32_t kByteLimit = 0x200000;

    MugBitmapCache() = default;
    ~MugBitmapCache(); // frees bitmaps; textures need the engine and are released by Release
    MugBitmapCache(const MugBitmapCache&) = delete;
    MugBitmapCache& operator=(const MugBitmapCache&) = delete;

    // The cached DIB section of the BMP image of size bytes at position of the file; decoded and
    // inserted on a miss (graphics releases the textures of evicted entries). Null when the image cannot be read (the cache is unchanged).
    HBITMAP GetBitmap(mFile* file, IGraphics* graphics, const char16_t* name, std::uint32_t position, std::uint32_t size);
    // The cached texture of the picture at position; made by the engine from the open file on a
    // miss. kNoTexture when it cannot be made (the cache is unchanged). A bitmap entry of the same
    // name answers its texture, which is kNoTexture.
    TextureId GetTexture(mFile* file, IGraphics* graphics, const char16_t* name, std::uint32_t position,
                         std::uint32_t size);
    // Empties the cache with its start and end log lines.
    void Clear(IGraphics* graphics);
    // Empties the cache silently (stage release).
    void Release(IGraphics* graphics);

    int Count() const { return m_nCount; }
    std::uint32_t Bytes() const { return m_nBytes; }
    // Name of the entry in slot (0..53), null when the slot is empty.
    const char16_t* NameAt(int slot) const;

private:
    struct Entry {
        HBITMAP bitmap = nullptr;
        TextureId texture = kNoTexture;
        std::u16string name;
        std::uint32_t size = 0;
    };
    Entry* Find(const char16_t* name) const;
    void Insert(IGraphics* graphics, Entry* entry);
    void FreeSlot(IGraphics* graphics, int slot);

    Entry* m_pEntries[kEntries] = {};
    int m_nCount = 0;
    std::uint32_t m_nBytes = 0;
};
