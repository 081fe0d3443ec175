// The banners of the keyword screen: Korea6.gav read whole when opened (BannerFile.h), kept per
// POI handle. The demo file has one picture per banner, served as both the small and the large
// variant.
#include "SearchEngine.h"

#include <cstring>
#include "platform/HostFile.h"

namespace {

// Banner files are a few pictures; anything larger is not one.
constexpr std::size_t kMaxBannerFile = 8 * 1024 * 1024;

bool KnownVariant(int variant) { return variant == 1 || variant == 2; }

} // namespace

int SearchEngine::OpenBannerImages(DWORD db, const char16_t* path)
{
    std::lock_guard lock(m_lock);
    if (!Get(db, "GPI1") || !path)
        return 0;
    std::vector<BannerImage>& banners = m_banners[db];
    banners.clear();
    std::vector<std::uint8_t> bytes;
    if (ReadRegularFile(EngineHostPath(path), bytes, kMaxBannerFile) != 0)
        return 0;
    banners = ParseBannerFile(bytes.data(), bytes.size());
    return static_cast<int>(banners.size());
}

int SearchEngine::GetBannerImageSize(DWORD db, int index, int variant)
{
    std::lock_guard lock(m_lock);
    auto it = m_banners.find(db);
    if (it == m_banners.end() || !KnownVariant(variant) || index < 0 || index >= static_cast<int>(it->second.size()))
        return 0;
    return static_cast<int>(it->second[static_cast<std::size_t>(index)].jpeg.size());
}

int SearchEngine::GetBannerImage(DWORD db, int index, int variant, BYTE* buffer, DWORD* bannerId)
{
    std::lock_guard lock(m_lock);
    auto it = m_banners.find(db);
    if (it == m_banners.end() || !buffer || !KnownVariant(variant) || index < 0 ||
        index >= static_cast<int>(it->second.size()))
        return 0;
    const BannerImage& b = it->second[static_cast<std::size_t>(index)];
    std::memcpy(buffer, b.jpeg.data(), b.jpeg.size());
    if (bannerId)
        *bannerId = b.id;
    return 1;
}
