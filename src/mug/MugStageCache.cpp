// MugStage: the bitmap cache and the uncached resource loaders.
#include <vector>

#include "base/mFile.h"
#include "mug/MugBmp.h"
#include "mug/MugStage.h"

HBITMAP MugStage::GetCachedBitmap(const char16_t* name, DWORD position, DWORD size)
{
    return m_Cache.GetBitmap(GetPictureFile(), g_pMugDraw, name, position, size);
}

TextureId MugStage::GetCachedTexture(const char16_t* name, DWORD position, DWORD size)
{
    return m_Cache.GetTexture(GetPictureFile(), g_pMugDraw, name, position, size);
}

void MugStage::ClearAllCache() { m_Cache.Clear(g_pMugDraw); }

TextureId MugStage::LoadResTexture(const char16_t* name, BYTE* frames)
{
    Lock();
    TextureId id = kNoTexture;
    const MugResource* r = FindResource(name);
    const DWORD position = r ? GetResourceDataBase() + r->dataOffset : 0;
    mFile* pictures = GetPictureFile();
    const DWORD fileSize = pictures ? mFile::GetSize(pictures) : 0;
    if (r && g_pMugDraw && r->dataSize && position <= fileSize && r->dataSize <= fileSize - position &&
        mFile::Seek(pictures, position)) {
        std::vector<std::uint8_t> buffer(r->dataSize);
        if (mFile::Read(pictures, buffer.data(), r->dataSize) == r->dataSize) {
            id = g_pMugDraw->CreateTextureFromMemory(buffer.data(), r->dataSize);
            if (id != kNoTexture && frames)
                *frames = r->frameCount;
        }
    }
    Unlock();
    return id;
}

HBITMAP MugStage::CreateResBitmap(const char16_t* name)
{
    const MugResource* r = FindResource(name);
    if (!r || r->type != 0)
        return nullptr;
    return MugBmp::Load(GetPictureFile(), GetResourceDataBase() + r->dataOffset, r->dataSize);
}
