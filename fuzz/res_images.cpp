// Feeds arbitrary bytes to the image container readers as Korea6.gsa, Korea6.gib and Korea.gti, to
// the index lookup on an open file, and to the category table parser.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/CResImage.h"
#include "base/mFile.h"
#include "platform/Text.h"
#include "platform/DevicePath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        // In memory: every input writes the three files.
        char pattern[] = "/dev/shm/fuzz-res-XXXXXX";
        const char* made = mkdtemp(pattern);
        static std::string dir = made ? made : "";
        std::atexit([] {
            if (!dir.empty()) std::filesystem::remove_all(dir);
        });
        return made ? dir : std::string("/tmp");
    }();
    for (const char* name : {"/Korea6.gsa", "/Korea6.gib", "/Korea.gti"}) {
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
    const std::uint32_t word = size >= 12 ? (data[8] | (data[9] << 8) | (data[10] << 16)) : 0;
    std::free(images.ReadGtiData(word, size >= 12 ? data[11] : 0, nullptr));
    static const std::u16string gsa = Utf8ToUtf16(folder + "/Korea6.gsa");
    if (mFile* file = mFile::Open(gsa.c_str(), MFILE_READONLY)) {
        std::uint32_t offset = 0, bytes = 0, extraWord = 0;
        mFile::Seek(file, size > 0 ? data[0] : 0);
        GetResImgInfo(file, word, id, &bytes, &offset);
        mFile::Seek(file, 20);
        GetResImgInfo(file, word, id, &bytes, &offset, &extraWord);
        mFile::Close(file);
    }
    return 0;
}
