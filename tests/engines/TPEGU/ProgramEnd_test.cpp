// The traffic stand-in's thread while the program ends. A program may end with the engine still
// open: the navigator keeps it loaded in traffic mode 99 until its global module manager goes, and
// a benchmark never releases it. Its thread used to go on receiving while the program's end
// destroyed the library's own data (the path tables its file names are mapped with), comparing a
// path with freed strings (a crash, once in a benchmark's run, a report under AddressSanitizer).
// The thread must be stopped before that data goes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/TpegEventSink.h"
#include "support/DemoRoot.h"

namespace {

// Asks for the next batch as soon as one ends, so that the thread receives without a pause, and
// counts the batches. Left alive for the program's end.
class EndlessSink : public TpegEventSink {
public:
    EndlessSink() : TpegEventSink(nullptr) {}
    std::int32_t OnTpegEvent(std::int32_t event, std::int32_t subCode, std::int32_t) override
    {
        if (event == 0x10001 && subCode == 1) {
            {
                std::lock_guard lock(m_lock);
                ++m_batches;
            }
            m_changed.notify_all();
            static const BYTE kPushed[4] = {1, 2, 3, 4};
            if (ITpeg* engine = tpeg.load())
                engine->PushData(1, sizeof kPushed, kPushed);
        }
        return subCode;
    }
    void WaitForBatches(int n)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_batches >= n; });
    }
    std::atomic<ITpeg*> tpeg{nullptr};

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_batches = 0;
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
        // Each batch asks for the next one.
        sink->WaitForBatches(3);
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
