#include "base/DebugHold.h"

#include "base/DebugLog.h"
#include "platform/Text.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace {

// A hold nobody releases (no screenshot asked for) does not stop the program for good.
constexpr auto kLongestHold = std::chrono::minutes(1);

struct Holds {
    std::mutex lock;
    std::condition_variable released;
    bool read = false;
    std::set<std::string> named; // from NAV_DEBUG_HOLD
    std::set<std::string> held;  // points that have held this run
    unsigned releases = 0;
};

Holds& State()
{
    static Holds* holds = new Holds; // never destroyed: a thread may wait at a point while the program ends
    return *holds;
}

void ReadEnvironment(Holds& h)
{
    h.named.clear();
    h.read = true;
    const char* env = std::getenv("NAV_DEBUG_HOLD");
    if (!env)
        return;
    std::string names = env;
    for (std::size_t from = 0; from <= names.size();) {
        const std::size_t comma = names.find(',', from);
        const std::size_t end = comma == std::string::npos ? names.size() : comma;
        if (end > from)
            h.named.insert(names.substr(from, end - from));
        from = end + 1;
    }
}

} // namespace

bool DebugHold(const char* point)
{
    Holds& h = State();
    unsigned before = 0;
    {
        std::lock_guard<std::mutex> lock(h.lock);
        if (!h.read)
            ReadEnvironment(h);
        if (!h.named.count(point) || !h.held.insert(point).second)
            return false;
        before = h.releases; // a screenshot written from here on releases the hold
    }
    DebugLog(u"hold: %s\n", Utf8ToUtf16(point).c_str());
    bool released = false;
    {
        std::unique_lock<std::mutex> lock(h.lock);
        released = h.released.wait_for(lock, kLongestHold, [&] { return h.releases != before; });
    }
    if (!released)
        DebugLog(u"hold: %s given up, no screenshot came\n", Utf8ToUtf16(point).c_str());
    return true;
}

void DebugHoldRelease()
{
    Holds& h = State();
    {
        std::lock_guard<std::mutex> lock(h.lock);
        ++h.releases;
    }
    h.released.notify_all();
}

void DebugHoldConfig::ReloadEnvironment()
{
    Holds& h = State();
    std::lock_guard<std::mutex> lock(h.lock);
    h.held.clear();
    ReadEnvironment(h);
}
