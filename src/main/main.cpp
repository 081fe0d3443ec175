// The navigator's executable. The program folder is the folder of the executable, with Data and
// UserData beside it; --root DIR (or NAV_ROOT=DIR) puts the whole device tree in DIR instead: the
// program folder is DIR/Quorvanel_PeLu and Data and UserData are DIR/Data and DIR/UserData.
//
//   PeLu [--root DIR] [--screenshot FILE] [--exit-after SECONDS] [--screenshots PREFIX]
//        [--route SLON,SLAT,GLON,GLAT] [--drive SLON,SLAT,GLON,GLAT [--exit-after-drive]
//        [--drive-speed KMH]] [--open-route FILE] [--camera-update]
//
// --screenshot writes the screen to a PNG once the start-up has finished; --exit-after ends the
// program that many seconds after the start-up has finished (and what the options ask for then has
// been set going) as the exit command does (exit code 0, once a running route search is over);
// --screenshots writes
// the screen to PREFIX<n>.png at each SIGUSR1; --route asks for a route from SLON,SLAT to GLON,GLAT
// (1/360000 degree) once the start-up has finished, --drive also drives it in simulation with
// guidance (at 200 km/h, or --drive-speed's 50, 100 or 150), and --exit-after-drive ends the
// program when that drive has ended. The debug log goes to
// the debug console's window when one runs, and also to standard error with NAV_DEBUG_STDERR=1.
//
// The exit code is the one the shutdown stored (the host keeps its low 8 bits: 301 ends as 45),
// 0 when another instance runs, 1 when the start failed, 64 for a bad command line. The shutdown
// code 200 restarts the program in place (exec of itself with the same arguments).
#include "app/CWybApp.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "main/MenuFactory.h"
#include "main/RunWatch.h"
#include "mapscreen/StageCallbacks.h"
#include "menus/settings/OptionRanges.h"
#include "modules/CModules.h"
#include "platform/DevicePath.h"
#include "platform/Display.h"
#include "platform/EspeakLibrary.h"
#include "platform/HeapTrim.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kProgramFolderName = "Quorvanel_PeLu";
constexpr int kRestartCode = 200;

int Usage()
{
    std::fputs("usage: PeLu [--root DIR] [--screenshot FILE] [--exit-after SECONDS] [--screenshots PREFIX]"
               " [--route SLON,SLAT,GLON,GLAT] [--drive SLON,SLAT,GLON,GLAT [--exit-after-drive]"
               " [--drive-speed KMH]] [--open-route FILE] [--camera-update]\n",
               stderr);
    return 64;
}

} // namespace

int main(int argc, char** argv)
{
    HeapTrim::Configure();
    std::string root;
    if (const char* env = std::getenv("NAV_ROOT"))
        root = env;
    std::string screenshot;
    std::string screenshots;
    int exitAfter = -1;
    bool drive = false, exitAfterDrive = false;
    int driveSpeed = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if ((std::strcmp(argv[i], "--route") == 0 || std::strcmp(argv[i], "--drive") == 0) && i + 1 < argc) {
            drive = drive || std::strcmp(argv[i], "--drive") == 0;
            long v[4] = {};
            char tail = 0;
            if (std::sscanf(argv[++i], "%ld,%ld,%ld,%ld%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4)
                return Usage();
            RunWatch::SetRoute(static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]),
                               static_cast<LONG>(v[3]));
        } else if (std::strcmp(argv[i], "--exit-after-drive") == 0) {
            exitAfterDrive = true;
        } else if (std::strcmp(argv[i], "--drive-speed") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long speed = std::strtol(argv[++i], &end, 10);
            if (!end || *end || speed < 50 || speed > 200 || speed % 50 != 0)
                return Usage();
            driveSpeed = static_cast<int>(speed);
        } else if (std::strcmp(argv[i], "--camera-update") == 0) {
            RunWatch::SetCameraUpdate();
        } else if (std::strcmp(argv[i], "--open-route") == 0 && i + 1 < argc) {
            RunWatch::SetRouteFile(Utf8ToUtf16(argv[++i]));
        } else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (std::strcmp(argv[i], "--exit-after") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long seconds = std::strtol(argv[++i], &end, 10);
            if (!end || *end || seconds < 0 || seconds > 86400)
                return Usage();
            exitAfter = static_cast<int>(seconds);
        } else {
            return Usage();
        }
    }
    if (!screenshots.empty())
        RunWatch::CatchScreenshotRequests();
    if (!root.empty())
        SetProgramFolder(root + "/" + kProgramFolderName);
    // One navigator a device: a second start ends here, before any file is touched.
    if (!theApp.ClaimSingleInstance())
        return theApp.m_nExitCode;

    // The settings store's folders, the device settings, then the traffic mode that depends on
    // both; all before the main window exists.
    g_Profile.Init();
    g_RegConfig.ReadAll(nullptr);
    g_Modules.ReadTrafficMode();

    // Ctrl-C and SIGTERM end the program through its own shutdown, as closing its window does.
    Display::CloseOnTerminationSignals();
    std::unique_ptr<Display> display = Display::Create();
    // The voice's synthesiser loads beside the start-up: the voice engine needs it only once the
    // engines are loaded. Not before the display is open: the window system's library may start a
    // helper process there (the session bus), and a process forked while another thread allocates
    // can inherit the allocator's lock held, and hang.
    EspeakLibrary::Preload();
    theApp.SetDisplay(display.get());
    theApp.m_pfnMenuFactory = CreateMenuScreen;
    theApp.m_pfnStageCallbacks = InstallStageCallbacks;
    theApp.m_pfnRepairSettings = RepairOptionBytes;
    if (!theApp.InitInstance())
        return theApp.m_nExitCode;
    if (drive)
        RunWatch::SetDrive(exitAfterDrive, driveSpeed);
    RunWatch::Start(display.get(), screenshot, exitAfter, screenshots);
    theApp.Run();
    const int code = theApp.ExitInstance();
    if (code == kRestartCode) {
        // The restart code (the card went away, or a restart was asked for): the navigator runs
        // again as itself with the same arguments, once the screen is let go.
        display.reset();
        std::fflush(nullptr);
        ::execv("/proc/self/exe", argv);
        std::perror("PeLu: restart");
    }
    return code;
}
