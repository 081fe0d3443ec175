#include "base/ResourceBitmap.h"

#include "base/BmpFile.h"
#include "base/mFile.h"
#include "platform/DevicePath.h"
#include "platform/LastError.h"
#include "platform/Text.h"

namespace {

constexpr DWORD kResourceNotFound = 1814;

}  // namespace

HBITMAP LoadResourceBitmap(UINT id)
{
    char16_t path[mFile::kPathUnits];
    u16snprintf(path, sizeof path / sizeof path[0], u"%s\\Bitmaps\\%u.bmp", GetProgramFolder().c_str(),
                static_cast<unsigned>(id & 0xFFFF));
    if (!mFile::Exists(path)) {
        SetLastError(kResourceNotFound);
        return nullptr;
    }
    HBITMAP bitmap = BmpLoadFile(path);
    if (!bitmap)
        SetLastError(kResourceNotFound);
    return bitmap;
}
