// One navigator a device: two starts on one device tree, however close together, leave one
// navigator running; the other ends silently (exit code 0, not a line of its log: it ends before it
// reads or writes anything) and the running one keeps its window. A start after the first has ended
// runs, and so does one after a navigator was killed (its lock file stays behind, its lock does not).
#include "platform/Ipc.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace one_navigator_test {

using namespace navrun;
namespace fs = std::filesystem;

// A navigator started on the tree, its log (the debug log included) read all along by a thread of
// its own: a log nobody reads fills its pipe and holds the program.
class Started {
public:
    Started(const DeviceTree& tree, const std::vector<std::string>& env)
        : m_process("/bin/sh", {"-c", "exec \"$0\" --root \"$1\" 2>&1", kPeLu, tree.Root()}, env),
          m_reader([this] {
              while (!m_stop)
                  if (auto line = m_process.ReadLine(100ms)) {
                      std::lock_guard lock(m_mutex);
                      m_lines.push_back(*line);
                  }
          })
    {
    }
    ~Started()
    {
        if (m_process.running()) {
            m_process.Signal(SIGKILL);
            m_process.Wait(60s);
        }
        m_stop = true;
        m_reader.join();
    }
    ChildProcess& process() { return m_process; }
    std::size_t Lines()
    {
        std::lock_guard lock(m_mutex);
        return m_lines.size();
    }
    std::string FirstLine()
    {
        std::lock_guard lock(m_mutex);
        return m_lines.empty() ? std::string() : m_lines.front();
    }

private:
    ChildProcess m_process;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_reader;
};

class OneNavigator : public NavigatorRun {
protected:
    // The test looks for the navigators' windows in their runtime folder itself (ipc).
    OneNavigator() { ::setenv("NAV_RUNTIME_DIR", (m_tmp / "run").c_str(), 1); }
    ~OneNavigator() override { ::unsetenv("NAV_RUNTIME_DIR"); }

    std::unique_ptr<Started> StartOnTree() { return std::make_unique<Started>(m_tree, m_env); }
    // Windows titled "PeLu" registered by live processes now.
    static int Windows()
    {
        int n = 0;
        const std::u16string title = u"PeLu";
        for (const ipc::Endpoint& e : ipc::List())
            n += e.title == title;
        return n;
    }
    static bool WaitForWindows(int count)
    {
        const auto end = std::chrono::steady_clock::now() + 60s; // bounds a hang
        while (std::chrono::steady_clock::now() < end) {
            if (Windows() == count)
                return true;
            std::this_thread::sleep_for(10ms); // polls for the window's registration
        }
        return false;
    }
};

// Two starts this far apart: exactly one ends, at once, silently (not a line of its log: it ended
// before it read or wrote anything), and the other runs on with its window.
TEST_F(OneNavigator, TwoStartsOnOneTreeLeaveOneNavigatorRunning)
{
    for (const int gapMs : {0, 50, 100, 200}) {
        SCOPED_TRACE("starts " + std::to_string(gapMs) + " ms apart");
        std::unique_ptr<Started> first = StartOnTree();
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs)); // the gap between the two starts
        std::unique_ptr<Started> second = StartOnTree();
        // Whichever ends, by its own choice; the other must not. The minute only bounds a hang.
        Started* ended = nullptr;
        Started* running = nullptr;
        int code = -1;
        for (const auto end = std::chrono::steady_clock::now() + 60s; !ended && std::chrono::steady_clock::now() < end;)
            for (Started* s : {first.get(), second.get()}) {
                code = s->process().Wait(20ms);
                if (!s->process().running()) {
                    ended = s;
                    running = s == first.get() ? second.get() : first.get();
                    break;
                }
            }
        ASSERT_NE(ended, nullptr) << "both navigators run";
        EXPECT_EQ(code, 0) << "the second start's exit code";
        ASSERT_TRUE(WaitForWindows(1)) << Windows() << " windows";
        EXPECT_TRUE(running->process().running()) << "the first navigator ended";
        EXPECT_EQ(ended->Lines(), 0u) << "the second start wrote its log, first: " << ended->FirstLine();
        Exit(running->process(), 301);
        ASSERT_TRUE(WaitForWindows(0));
    }
}

// Neighbours of the rule: a start after the first ended, and a start after a navigator was killed
// with its lock file left behind, each run.
TEST_F(OneNavigator, AStartAfterTheFirstEndedOrWasKilledRuns)
{
    struct Row {
        const char* what;
        bool kill;
    };
    for (const Row& row : {Row{"after the first ended", false}, Row{"after the first was killed", true}}) {
        SCOPED_TRACE(row.what);
        {
            std::unique_ptr<Started> first = StartOnTree();
            ASSERT_TRUE(WaitForWindows(1));
            if (row.kill) {
                first->process().Signal(SIGKILL);
                EXPECT_EQ(first->process().Wait(60s), -1) << "ended by the signal";
                EXPECT_TRUE(fs::exists(m_tmp / "run" / "PeLu.lock")) << "the killed navigator's lock file";
            } else {
                Exit(first->process(), 301);
            }
        }
        ASSERT_TRUE(WaitForWindows(0));
        std::unique_ptr<Started> next = StartOnTree();
        ASSERT_TRUE(WaitForWindows(1)) << "the next start has no window";
        EXPECT_TRUE(next->process().running());
        Exit(next->process(), 301);
        ASSERT_TRUE(WaitForWindows(0));
    }
}

} // namespace one_navigator_test
