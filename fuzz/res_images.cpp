// Feeds arbitrary bytes to the image container readers as Korea6.gsa and Korea6.gib, and to the
// category table parser.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/CResImage.h"
#include "platform/DevicePath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz-res-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    for (const char* name : {"/Korea6.gsa", "/Korea6.gib"}) {
        FILE* f = std::fopen((folder + name).c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    SetProgramFolder(folder);
    CResImage images;
    images.SetDataFolder(kDeviceProgramFolder);
    images.ParseCategoryTable(reinterpret_cast<const char*>(data), size);
    images.GetCategoryIcon(size > 0 ? data[0] * 400 : 0, 1);
    const std::uint32_t id = size >= 24 ? (data[20] | (data[21] << 8)) : 0;
    std::uint32_t out = 0, count = 0, extra = 0;
    std::free(images.LoadGsaImage(id, &out));
    int index = static_cast<int>(id);
    std::free(images.LoadGibImage(&index, &out, &count, &extra));
    images.DecodeGsaImage(id, 0);
    return 0;
}
