// Feeds arbitrary copy-data requests to the main window's handler, as another process could send
// them: any request code, any payload, any length, in any frame state. A request the handler
// refuses (result 0) must leave the settings image as it was.
//
// Input: byte 0 chooses the request code (an index into the protocol's codes, or a raw code from
// bytes 1..4 when it is 255), byte 5 the frame's state bits, byte 6 whether a sender window is
// named; the rest is the payload (lpData null when it is empty).

#include "app/CMainFrame.h"
#include "app/CopyDataTable.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "platform/DevicePath.h"

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// A frame whose replies, posts and broadcasts go nowhere: only the handler itself runs.
class FuzzFrame : public CMainFrame {
public:
    BOOL IsMsgBoxVisible() override { return m_msgBox; }
    BOOL IsWaitPopupVisible() override { return FALSE; }
    void PostCommand(int, LPARAM) override {}
    void Broadcast(int, int) override {}
    void CopyDataPost(HWND, UINT, WPARAM, LPARAM) override {}
    LRESULT CopyDataSend(HWND, DWORD, const void* data, DWORD size, HWND) override
    {
        // Every byte of a reply must be readable.
        volatile BYTE sum = 0;
        for (DWORD i = 0; i < size; ++i)
            sum = static_cast<BYTE>(sum + static_cast<const BYTE*>(data)[i]);
        return 1;
    }
    BOOL m_msgBox = FALSE;
};

std::filesystem::path g_root;
FuzzFrame* g_frame = nullptr;
std::vector<DWORD> g_codes;

void Setup()
{
    char pattern[] = "/dev/shm/fuzz_copydata_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        std::abort();
    g_root = made;
    std::filesystem::create_directories(g_root / "App");
    SetProgramFolder((g_root / "App").string());
    g_Profile.Init();
    std::atexit([] { std::filesystem::remove_all(g_root); });
    // The frame keeps its search buffer's address in a byte-packed record, where the leak checker
    // does not look for pointers: what the frame allocates for itself is not checked.
    __lsan_disable();
    g_frame = new FuzzFrame;
    __lsan_enable();
    std::size_t count = 0;
    const CopyDataEntry* rows = CopyDataEntries(&count);
    for (std::size_t i = 0; i < count; ++i)
        g_codes.push_back(rows[i].code);
    for (DWORD c : {0u, 1u, 11u, 15u, 20u, 22u, 24u, 2u, 1031u, 1023u})
        g_codes.push_back(c);
}

} // namespace

// The frame lives for the whole run (made before the first input: what it holds is no leak).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return 0;
    DWORD code = data[0] == 255 ? GetLE32(data + 1) : g_codes[data[0] % g_codes.size()];
    // Setting the GPS port starts the serial reader; its thread is not what is fuzzed here.
    if (code == WM_USER_GPS_SET_PORT)
        return 0;
    const BYTE state = data[5];
    FuzzFrame& f = *g_frame;
    f.m_msgBox = state & 1;
    f.m_bNoticeDone = (state >> 1) & 1;
    f.m_nStartupCount = (state & 4) ? 3 : -1;
    f.m_nScreenState = (state & 8) ? 1 : 0;
    f.m_bOverView = (state >> 4) & 3;
    f.m_bSplash = (state >> 6) & 1;
    f.m_bModulesReady = state >> 7;
    f.m_nTrafficMode = (state & 32) ? 2 : kTrafficModeNone;

    std::vector<BYTE> payload(data + 7, data + size);
    COPYDATASTRUCT cds{code, static_cast<DWORD>(payload.size()), payload.empty() ? nullptr : payload.data()};
    const HWND sender = data[6] & 1 ? reinterpret_cast<HWND>(0x5150) : nullptr;

    std::vector<BYTE> before(g_Profile.Image(), g_Profile.Image() + kProfileFileSize);
    const LRESULT result = f.OnCopyData(reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cds));
    if (result == 0 && std::memcmp(before.data(), g_Profile.Image(), kProfileFileSize) != 0)
        std::abort(); // a refused request changed the settings
    return 0;
}
