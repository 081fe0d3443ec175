#include "mug/MugBitmapCache.h"

#include "base/DebugLog.h"
#include "base/mFile.h"
#include "mug/MugBmp.h"

MugBitmapCache::~MugBitmapCache() { Release(nullptr); }

const char16_t* MugBitmapCache::NameAt(int slot) const
{
    if (slot < 0 || slot >= kEntries || !m_pEntries[slot])
        return nullptr;
    return m_pEntries[slot]->name.c_str();
}

MugBitmapCache::Entry* MugBitmapCache::Find(const char16_t* name) const
{
    // An unnamed picture has no key: it never hits.
    if (!name || !*name)
        return nullptr;
    const std::u16string_view key(name);
    for (int slot = kEntries - 1; slot >= 0 && m_pEntries[slot]; --slot)
        if (m_pEntries[slot]->name == key)
            return m_pEntries[slot];
    return nullptr;
}

void MugBitmapCache::FreeSlot(IGraphics* graphics, int slot)
{
    Entry* e = m_pEntries[slot];
    if (!e)
        return;
    if (e->texture != kNoTexture && graphics)
        graphics->ReleaseTexture(e->texture);
    m_nBytes -= e->size;
    --m_nCount;
    if (e->bitmap)
        DeleteObject(e->bitmap);
    delete e;
    m_pEntries[slot] = nullptr;
}

void MugBitmapCache::Insert(IGraphics* graphics, Entry* entry)
{
    if (m_nCount >= kEntries)
        Clear(graphics);
    // Free the oldest entries until the new one fits the budget, or none is left.
    while (m_nCount > 0 && std::uint64_t(m_nBytes) + entry->size > kByteLimit)
        FreeSlot(graphics, kEntries - m_nCount);
    // Shift the occupied slots down by one so the last slot is free.
    for (int slot = kEntries - m_nCount - 1; slot < kEntries - 1; ++slot)
        m_pEntries[slot] = m_pEntries[slot + 1];
    ++m_nCount;
    m_nBytes += entry->size;
    if (m_nCount == kEntries)
        DebugLog(u">> Mug Cache is Full : count[%d] size[%.3f]\n", m_nCount, m_nBytes / 1048576.0);
    m_pEntries[kEntries - 1] = entry;
}

HBITMAP MugBitmapCache::GetBitmap(mFile* file, IGraphics* graphics, const char16_t* name, std::uint32_t position, std::uint32_t size)
{
    if (Entry* hit = Find(name))
        return hit->bitmap;
    HBITMAP bitmap = MugBmp::LoadForDevice(file, position, size);
    if (!bitmap)
        return nullptr;
    auto* e = new Entry;
    e->bitmap = bitmap;
    e->name = name ? name : u"";
    e->size = size;
    Insert(graphics, e);
    return bitmap;
}

TextureId MugBitmapCache::GetTexture(mFile* file, IGraphics* graphics, const char16_t* name,
                                     std::uint32_t position, std::uint32_t size)
{
    if (Entry* hit = Find(name))
        return hit->texture;
    if (!file || !graphics || !mFile::Seek(file, position))
        return kNoTexture;
    const TextureId id = graphics->CreateTextureFromFile(file);
    if (id == kNoTexture)
        return kNoTexture;
    auto* e = new Entry;
    e->texture = id;
    e->name = name ? name : u"";
    e->size = size;
    Insert(graphics, e);
    return id;
}

void MugBitmapCache::Clear(IGraphics* graphics)
{
    DebugLog(u">> Mug ClearAllCache-Start!!!\n");
    Release(graphics);
    DebugLog(u">> Mug ClearAllCache-End!!!\n");
}

void MugBitmapCache::Release(IGraphics* graphics)
{
    for (int slot = 0; slot < kEntries; ++slot)
        FreeSlot(graphics, slot);
    m_nCount = 0;
    m_nBytes = 0;
}
