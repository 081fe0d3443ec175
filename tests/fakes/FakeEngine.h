#pragma once
// The recording core of the engine fakes. Every call is appended as one line "<Tag>.<Op>(args)" to
// the fake's own calls() and, when set, to a log shared by several fakes, so that the order of
// calls across engines can be checked. Results are scripted per operation name: Script sets the
// result of every later call, Queue the results of the next calls one by one; operations not
// scripted return their default (set by each fake, usually success).
//
// Arguments are written as: integers in decimal, constant texts (UTF-16 or narrow) as they read,
// null pointers as "null", other pointers (writable buffers too) as "ptr".
//
// The program calls its engines from several threads (the route file loader, the navigation
// thread), so recording and scripting go through one lock shared by all fakes: a shared log is
// written by several fakes at once. Readers look at calls() after the calls they wait for.

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Text.h"

class FakeEngine {
public:
    explicit FakeEngine(std::string tag) : m_tag(std::move(tag)) {}

    const std::string& tag() const { return m_tag; }
    const std::vector<std::string>& calls() const { return m_calls; }
    // Lines of calls() of one operation.
    std::vector<std::string> CallsOf(const std::string& op) const
    {
        std::lock_guard<std::mutex> lock(Lock());
        std::vector<std::string> out;
        const std::string prefix = m_tag + "." + op + "(";
        for (const std::string& c : m_calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c);
        return out;
    }
    void ClearCalls()
    {
        std::lock_guard<std::mutex> lock(Lock());
        m_calls.clear();
    }

    void Script(const std::string& op, std::int64_t result)
    {
        std::lock_guard<std::mutex> lock(Lock());
        m_script[op] = result;
    }
    void Queue(const std::string& op, std::int64_t result)
    {
        std::lock_guard<std::mutex> lock(Lock());
        m_queue[op].push_back(result);
    }

    // The shared log (may be null).
    std::vector<std::string>* sharedLog = nullptr;

protected:
    template <typename R = std::int64_t, typename... Args>
    R Call(const char* op, std::int64_t fallback, const Args&... args)
    {
        std::string line = m_tag + "." + op + "(";
        bool first = true;
        ((line += (first ? "" : ","), line += Arg(args), first = false), ...);
        line += ")";
        std::lock_guard<std::mutex> lock(Lock());
        m_calls.push_back(line);
        if (sharedLog)
            sharedLog->push_back(line);
        return static_cast<R>(Result(op, fallback));
    }

    static std::string Arg(const char16_t* text) { return text ? Utf16ToUtf8(text) : "null"; }
    // Writable buffers are outputs, not yet filled: only whether they are given.
    static std::string Arg(char16_t* text) { return text ? "ptr" : "null"; }
    static std::string Arg(const char* text) { return text ? std::string(text) : "null"; }
    static std::string Arg(char* text) { return text ? "ptr" : "null"; }
    template <typename T>
    static std::string Arg(const T& value)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return value ? "ptr" : "null";
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<std::int64_t>(value));
        else
            return std::to_string(value);
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }

    std::int64_t Result(const std::string& op, std::int64_t fallback)
    {
        auto q = m_queue.find(op);
        if (q != m_queue.end() && !q->second.empty()) {
            const std::int64_t r = q->second.front();
            q->second.pop_front();
            return r;
        }
        auto s = m_script.find(op);
        return s != m_script.end() ? s->second : fallback;
    }

    std::string m_tag;
    std::vector<std::string> m_calls;
    std::map<std::string, std::int64_t> m_script;
    std::map<std::string, std::deque<std::int64_t>> m_queue;
};
