// Places on the map with outside bytes: the place information's photo blocks as the search engine
// gives them over arbitrary Korea.gti contents (LookupPlaceInfo reads and decodes only what lies
// inside the file, within the photo limits), and arbitrary external-marker payloads (copy data
// 1101) stored, drawn and hit-tested.
//
// Input: byte 0 bit 0 chooses the path. Place information: bytes 1..32 the two 16-byte blocks,
// byte 33 the no-photo byte, the rest Korea.gti. Markers: bytes 1..8 two tap points (x, y as u16),
// byte 9 the map level, the rest the copy-data payload.

#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"
#include "base/ByteOrder.h"
#include "base/CResImage.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeMapDisplay.h"
#include "fakes/FakeSearch.h"
#include "modules/CModules.h"
#include "platform/DevicePath.h"

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class FuzzFrame : public CMainFrame {
public:
    BOOL IsMsgBoxVisible() override { return FALSE; }
    BOOL IsWaitPopupVisible() override { return FALSE; }
    void PostCommand(int, LPARAM) override {}
    void Broadcast(int, int) override {}
    void CopyDataPost(HWND, UINT, WPARAM, LPARAM) override {}
    LRESULT CopyDataSend(HWND, DWORD, const void*, DWORD, HWND) override { return 1; }
};

std::filesystem::path g_root;
FuzzFrame* g_frame = nullptr;
FakeSearch* g_search = nullptr;
FakeMapDisplay* g_display = nullptr;
CResImage* g_images = nullptr;

ModuleIfPair* Load(const char16_t* path)
{
    const std::u16string name = path;
    if (name.find(u"DispLU") != std::u16string::npos)
        return new ModuleIfPair{static_cast<IMapDisplay*>(g_display), nullptr};
    if (name.find(u"MsU") != std::u16string::npos)
        return new ModuleIfPair{static_cast<ISearch*>(g_search), nullptr};
    return nullptr;
}
void Release(ModuleIfPair* pair) { delete pair; }

void Setup()
{
    char pattern[] = "/dev/shm/fuzz_places_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        std::abort();
    g_root = made;
    std::filesystem::create_directories(g_root / "App");
    std::filesystem::create_directories(g_root / "Data");
    SetProgramFolder((g_root / "App").string());
    g_Profile.Init();
    ProfileDefaults(g_Profile);
    std::atexit([] { std::filesystem::remove_all(g_root); });
    g_search = new FakeSearch;
    g_display = new FakeMapDisplay;
    g_display->project = [](const LonLat& p, POINT* pt) {
        pt->x = p.lon % 100000;
        pt->y = p.lat % 100000;
        return pt->x >= 0 && pt->x < 800 && pt->y >= 0 && pt->y < 480 ? 1 : 0;
    };
    g_display->area = RECT{-2147483647, -2147483647, 2147483647, 2147483647};
    g_Modules.SetLibraryFunctions(&Load, &Release);
    g_Modules.LoadModules(MODULE_DISP | MODULE_MS);
    g_images = new CResImage;
    g_images->SetDataFolder(g_Profile.DataFolder());
    g_pResImage = g_images;
    // The frame keeps its place record's buffer in a byte-packed record, where the leak checker
    // does not look for pointers.
    __lsan_disable();
    g_frame = new FuzzFrame;
    __lsan_enable();
    g_frame->m_nMenuImage = 3;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    FuzzFrame& f = *g_frame;
    g_search->ClearCalls();
    g_display->ClearCalls();
    if ((data[0] & 1) == 0) {
        if (size < 34)
            return 0;
        PlacePhotoBlock blocks[2];
        std::memcpy(blocks, data + 1, sizeof blocks);
        const BYTE noPhoto = data[33];
        g_search->placeInfo = [&](PlaceInfoRecord* r, PlacePhotoBlock* first, PlacePhotoBlock* second) {
            r->flag340 = noPhoto;
            *first = blocks[0];
            *second = blocks[1];
        };
        std::ofstream(g_root / "Data" / "Korea.gti", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 34), static_cast<std::streamsize>(size - 34));
        f.LookupPlaceInfo(data[0] >> 1 & 1);
        if (f.m_pPlacePhoto) {
            const LONG h = f.m_PlacePhotoHeader.biHeight < 0 ? -f.m_PlacePhotoHeader.biHeight
                                                             : f.m_PlacePhotoHeader.biHeight;
            const std::size_t stride = (static_cast<std::size_t>(f.m_PlacePhotoHeader.biWidth) * 3 + 3) & ~3u;
            volatile std::uint8_t last = f.m_pPlacePhoto[stride * static_cast<std::size_t>(h) - 1];
            (void)last;
        }
        PlaceInfoRecord out{};
        char16_t caption[16];
        f.GetPlaceInfo(&out, caption, 16, nullptr, nullptr);
        f.FreePlacePhoto();
        return 0;
    }
    g_display->level = data[9] % 12;
    f.m_nScreenState = 0;
    COPYDATASTRUCT cds{WM_USER_POLICE_COMMAND, static_cast<DWORD>(size - 10), const_cast<std::uint8_t*>(data + 10)};
    f.OnCopyData(0, reinterpret_cast<LPARAM>(&cds));
    HDC dc = CreateCompatibleDC(nullptr);
    f.DrawPoliceMarkers(dc);
    DeleteDC(dc);
    const int x1 = GetLE16(data + 1), y1 = GetLE16(data + 3), x2 = GetLE16(data + 5), y2 = GetLE16(data + 7);
    f.HitTestPoliceMarker(x1, y1);
    f.OnPoliceMarkerTap(x2, y2);
    return 0;
}
