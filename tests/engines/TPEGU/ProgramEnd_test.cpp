// The traffic stand-in's thread while the program ends. A program may end with the engine still
// open: the navigator keeps it loaded in traffic mode 99 until its global module manager goes, and
// a benchmark never releases it. Its thread used to go on receiving while the program's end
// destroyed the library's own data (the path tables its file names are mapped with), comparing a
// path with freed strings (a crash, once in a benchmark's run, a report under AddressSanitizer).
// The thread must be stopped before that data goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/TpegEventSink.h"
#include "support/DemoRoot.h"

namespace {

using namespace std::chrono_literals;

// Asks for the next batch as soon as one ends, so that the thread receives without a pause, and
// counts the batches. Left alive for the program's end.
class EndlessSink : public TpegEventSink {
public:
    EndlessSink() : TpegEventSink(nullptr) {}
    std::int32_t OnTpegEvent(std::int32_t event, std::int32_t subCode, std::int32_t) override
    {
        if (event == 0x10001 && subCode == 1) {
            ++batches;
            static const BYTE kPushed[4] = {1, 2, 3, 4};
            if (ITpeg* engine = tpeg.load())
                engine->PushData(1, sizeof kPushed, kPushed);
        }
        return subCode;
    }
    std::atomic<ITpeg*> tpeg{nullptr};
    std::atomic<int> batches{0};
};

// In the child: opens the engine, lets it receive batch after batch and ends the program from
// inside that, the engine never closed nor released. The device tree is removed first: the thread
// goes on mapping the paths of its files, which are missing then.
[[noreturn]] void EndWhileReceiving()
{
    auto* sink = new EndlessSink;
    {
        DemoRoot root;
        if (!root.made)
            std::_Exit(3);
        const std::u16string data = g_Profile.DataFolder();
        ModuleIfPair* pair = LoadModuleIf((std::u16string(g_Profile.ProgramFolder()) + u"\\TPEGU.dll").c_str());
        if (!pair)
            std::_Exit(4);
        auto* tpeg = static_cast<ITpeg*>(pair->pIf);
        if (!tpeg->Open(0, 0, 0, sink, (data + u"\\TPEG").c_str(), (data + u"\\Korea.ggi").c_str(), "PeLu", 1))
            std::_Exit(5);
        sink->tpeg = tpeg;
        const BYTE pushed[4] = {1, 2, 3, 4};
        tpeg->PushData(1, sizeof pushed, pushed);
        // Waits for the batches themselves: each one is asked for by the one before it.
        while (sink->batches.load() < 3)
            std::this_thread::sleep_for(1ms);
    }
    std::exit(0);
}

TEST(TrafficStandInDeathTest, TheProgramEndsCleanlyWhileTheEngineThreadReceives)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Several ends, each catching the thread at another point of a batch.
    for (int run = 0; run < 5; ++run)
        EXPECT_EXIT(EndWhileReceiving(), ::testing::ExitedWithCode(0), "") << "run " << run;
}

}  // namespace
