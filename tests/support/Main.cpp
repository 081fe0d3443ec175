#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "support/BuildPaths.h"
#include "support/ProcessRoot.h"
#include "platform/Sync.h"
#include "platform/TestProbes.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

// The stage's drawing engine (src/mug), in the programs that link the stage; a weak reference, so
// that the programs without it link too (its address is then null).
class IGraphics;
extern IGraphics* g_pMugDraw __attribute__((weak));

namespace {

// Every test leaves the process as it found it, whatever runs before or after it (the unit tests
// run in shards and shuffled). What the platform tells cheaply is read before and after each test,
// once its fixture is gone:
// - threads it started (CreateThread) fail it: one left running goes on using what the next
//   test's fixture loads and unloads (the engines, the settings);
// - thread timers it set go. A frame, menu or stage under test often has no window, and the timers
//   it sets on its null window are thread timers with ids of their own, which its KillTimer with
//   the usual id never finds (in the program they are the main window's). Left, they fire their
//   procedures into the next test's frame when that one pumps;
// - a timer still running on a window, a window not destroyed, the virtual clock and a system time
//   set by SetSystemTime fail it; the clock is put back, so that one test's leftover does not fail
//   every later one;
// - a message box (or any nested message loop) started while its thread held a critical section
//   fails it: another thread waiting for that lock would wait as long as the driver does;
// - the stage's drawing engine left set fails it, and is let go: the engine a test hands the stage
//   (a fake, a painter, the frame's set-up taking the loaded one) dies with its fixture, and a
//   later test that draws a scene would draw through a freed object.
class TestsLeaveNothingBehind : public ::testing::EmptyTestEventListener {
    int m_threads = 0;
    int m_timers = 0;
    int m_windows = 0;
    int m_loopsUnderLock = 0;
    std::vector<UINT_PTR> m_threadTimers;

    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_threads = ThreadControl::Running();
        m_threadTimers = TestProbes::ThreadTimers();
        m_timers = TestProbes::Timers();
        m_windows = TestProbes::Windows();
        m_loopsUnderLock = LoopsUnderLock();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const int threads = ThreadControl::Running();
        if (threads > m_threads)
            ADD_FAILURE() << threads - m_threads << " thread(s) the test started still run after it";
        for (UINT_PTR id : TestProbes::ThreadTimers())
            if (std::find(m_threadTimers.begin(), m_threadTimers.end(), id) == m_threadTimers.end())
                KillTimer(nullptr, id);
        const int timers = TestProbes::Timers();
        if (timers > m_timers)
            ADD_FAILURE() << timers - m_timers << " timer(s) of the test's windows still run after it";
        const int windows = TestProbes::Windows();
        if (windows > m_windows)
            ADD_FAILURE() << windows - m_windows << " window(s) the test made still exist after it";
        const int loops = LoopsUnderLock();
        if (loops > m_loopsUnderLock)
            ADD_FAILURE() << loops - m_loopsUnderLock
                          << " message box(es) or nested loop(s) ran while their thread held a lock";
        if (Clock::IsVirtual()) {
            ADD_FAILURE() << "the test left the clock in virtual time";
            Clock::UseVirtual(false);
        }
        if (&g_pMugDraw && g_pMugDraw) {
            ADD_FAILURE() << "the test left the stage's drawing engine set";
            g_pMugDraw = nullptr;
        }
        if (TestProbes::SystemTimeSet()) {
            ADD_FAILURE() << "the test left the program's clock moved by SetSystemTime";
            Clock::ResetSystemTime();
        }
    }
};

// A test that sets no program folder of its own has one in a device root of the process (removed
// at its end): by default the program folder is the test program's own, whose device root is the
// build tree, and the settings such a test saved went into the build's UserData. Its Data folder
// is the build's (a link: read only).
std::filesystem::path g_root;
pid_t g_rootOwner = 0;
std::string g_defaultProgramFolder;

void RemoveRoot()
{
    if (!g_root.empty() && ::getpid() == g_rootOwner) { // not from a death test's child
        std::error_code error;
        std::filesystem::remove_all(g_root, error);
    }
}

void UseRootOfTheProcess()
{
    g_defaultProgramFolder = GetProgramFolderHost();
    std::string pattern = (std::filesystem::temp_directory_path() / "navtest_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return;
    g_root = pattern;
    g_rootOwner = ::getpid();
    std::atexit(&RemoveRoot);
    std::error_code error;
    std::filesystem::create_directories(g_root / "tests", error);
    std::filesystem::create_directories(g_root / "UserData", error);
    std::filesystem::create_directory_symlink(std::filesystem::path(NAV_BINARY_DIR) / "Data", g_root / "Data", error);
    SetProgramFolder((g_root / "tests").string());
}

} // namespace

const std::string& navtest::DefaultProgramFolder()
{
    return g_defaultProgramFolder;
}

int main(int argc, char** argv)
{
    UseRootOfTheProcess();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestsLeaveNothingBehind);
    return RUN_ALL_TESTS();
}
