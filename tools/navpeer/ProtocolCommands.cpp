// navpeer's protocol commands: `cmd` and `query` send one named request of the navigator's
// copy-data protocol from a receiver window of their own (so replies can come back), and `watch`
// registers that window for every pushed record and prints them with the broadcast events.
//
// A request is sent from a second thread: the navigator answers some requests by sending to the
// requester's window while the request is still being handled, so the window's own thread must
// stay free to take that answer.
#include "ProtocolCommands.h"

#include "PeerSignals.h"
#include "Protocol.h"
#include "app/CopyDataRecords.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace navpeer {

namespace {

constexpr UINT kSent = WM_APP + 1;    // wParam 1 delivered / 0 timed out, lParam the result
constexpr UINT_PTR kTimeoutTimer = 1;

struct PeerState {
    HWND hwnd = nullptr;
    UINT broadcast = 0;           // the navigator's broadcast message
    const Request* request = nullptr; // query: what is awaited
    bool query = false;
    bool watch = false;
    bool answered = false;
    bool sent = false;
    std::uint64_t count = 0;      // watch: lines before ending (0 no limit)
    std::uint64_t printed = 0;
    int exitCode = 0;
};
PeerState g_peer;

void Print(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Finish(int code)
{
    g_peer.exitCode = code;
    PostMessage(g_peer.hwnd, WM_CLOSE, 0, 0);
}

void Counted()
{
    if (g_peer.count != 0 && ++g_peer.printed >= g_peer.count)
        Finish(0);
}

void QueryAnswered(const std::string& line)
{
    if (g_peer.answered)
        return;
    g_peer.answered = true;
    Print(line);
    if (g_peer.sent)
        Finish(0);
}

LRESULT PeerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!cds)
            return FALSE;
        const std::size_t size = cds->lpData ? cds->cbData : 0;
        const std::string line = DescribeCopyData(cds->dwData, static_cast<const std::uint8_t*>(cds->lpData), size);
        if (g_peer.query && g_peer.request && cds->dwData == g_peer.request->reply &&
            g_peer.request->answer == Answer::CopyData)
            QueryAnswered(line);
        else if (g_peer.watch) {
            Print(line);
            Counted();
        }
        return TRUE;
    }
    case WM_TIMER:
        if (wParam == kTimeoutTimer && g_peer.query && !g_peer.answered) {
            Print("noreply");
            Finish(4);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Posted messages as they leave the queue: replies, broadcasts and the sending thread's result.
void OnPosted(const MSG& m)
{
    if (m.message == kSent) {
        g_peer.sent = true;
        if (m.wParam == 0) {
            Print("timeout");
            Finish(3);
        } else if (g_peer.query) {
            if (m.lParam == 0) {
                Print("refused");
                Finish(5);
            } else if (g_peer.answered) {
                Finish(0);
            }
        } else if (g_peer.watch) {
            char ready[64];
            std::snprintf(ready, sizeof ready, "ready hwnd=0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(g_peer.hwnd));
            Print(ready);
        } else {
            Print("result=" + std::to_string(m.lParam));
            Finish(0);
        }
        return;
    }
    if (m.message == WM_PAINT || m.message == WM_TIMER || m.message == WM_CLOSE || m.message == WM_QUIT)
        return;
    std::string line;
    bool awaited = false;
    if (m.message == g_peer.broadcast) {
        line = DescribeBroadcast(m.wParam, m.lParam);
        awaited = g_peer.request && g_peer.request->answer == Answer::Broadcast && m.wParam == g_peer.request->reply;
    } else {
        line = DescribePost(m.message, m.wParam, m.lParam);
        awaited = g_peer.request && g_peer.request->answer == Answer::Posted && m.message == g_peer.request->reply;
    }
    if (g_peer.query && awaited)
        QueryAnswered(line);
    else if (g_peer.watch) {
        Print(line);
        Counted();
    }
}

bool MakeWindow()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = u"NavPeer";
    RegisterClass(&wc);
    const std::u16string title = u"navpeer " + Utf8ToUtf16(std::to_string(getpid()));
    g_peer.hwnd = CreateWindowEx(0, u"NavPeer", title.c_str(), WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr);
    if (!g_peer.hwnd || !IsWindowRegisteredForOtherProcesses(g_peer.hwnd)) {
        std::fputs("navpeer: the receiver window cannot be reached by other processes\n", stderr);
        return false;
    }
    g_peer.broadcast = RegisterWindowMessage(u"VKD_MSG_BROADCAST");
    PeerSignals::CloseOnSignal(g_peer.hwnd);
    return true;
}

HWND Navigator(const Options& o)
{
    const auto title = o.find("title");
    const std::u16string t = Utf8ToUtf16(title == o.end() ? "PeLu" : title->second);
    HWND hwnd = FindWindow(nullptr, t.c_str());
    if (!hwnd)
        std::fprintf(stderr, "navpeer: no window titled \"%s\"\n", Utf16ToUtf8(t).c_str());
    return hwnd;
}

struct Outgoing {
    DWORD code;
    std::vector<std::uint8_t> record;
    bool withSender;
};

// Sends the requests one after another from a thread of their own and posts the last result.
std::thread SendAll(HWND target, std::vector<Outgoing> requests, UINT timeoutMs)
{
    HWND self = g_peer.hwnd;
    return std::thread([=] {
        DWORD_PTR result = 0;
        BOOL ok = TRUE;
        for (const Outgoing& r : requests) {
            COPYDATASTRUCT cds{r.code, static_cast<DWORD>(r.record.size()),
                               r.record.empty() ? nullptr : const_cast<std::uint8_t*>(r.record.data())};
            ok = SendMessageTimeout(target, WM_COPYDATA, r.withSender ? reinterpret_cast<WPARAM>(self) : 0,
                                    reinterpret_cast<LPARAM>(&cds), 0, timeoutMs, &result) != 0;
            if (!ok)
                break;
        }
        PostMessage(self, kSent, ok ? 1 : 0, static_cast<LPARAM>(result));
    });
}

int Loop(std::thread& sender)
{
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        OnPosted(m);
        DispatchMessage(&m);
    }
    sender.join();
    return g_peer.exitCode;
}

bool Timeout(const Options& o, std::uint64_t& timeout)
{
    const auto it = o.find("timeout");
    if (it != o.end() && !ParseUnsigned(it->second, timeout)) {
        std::fprintf(stderr, "navpeer: --timeout: not a number: %s\n", it->second.c_str());
        return false;
    }
    return true;
}

} // namespace

int RunRequest(const std::string& name, const Options& o, bool query)
{
    const Request* request = FindRequest(name);
    if (!request) {
        std::fprintf(stderr, "navpeer: no request named %s\n", name.c_str());
        return 64;
    }
    std::vector<std::uint8_t> record;
    std::uint64_t timeout = 3000;
    if (!BuildRecord(*request, o, record) || !Timeout(o, timeout))
        return 64;
    if (query && request->answer == Answer::Result) {
        std::fprintf(stderr, "navpeer: %s has no reply: use navpeer cmd\n", request->name);
        return 64;
    }
    HWND target = Navigator(o);
    if (!target)
        return 2;
    if (!MakeWindow())
        return 1;
    g_peer.query = query;
    g_peer.request = query ? request : nullptr;
    if (query)
        SetTimer(g_peer.hwnd, kTimeoutTimer, static_cast<UINT>(timeout), nullptr);
    std::thread sender = SendAll(target, {{request->code, record, true}}, static_cast<UINT>(timeout));
    return Loop(sender);
}

int RunWatch(const Options& o)
{
    std::string which = "gps,rg,navi,pos,names";
    if (auto it = o.find("register"); it != o.end())
        which = it->second;
    if (auto it = o.find("count"); it != o.end() && !ParseUnsigned(it->second, g_peer.count)) {
        std::fprintf(stderr, "navpeer: --count: not a number: %s\n", it->second.c_str());
        return 64;
    }
    HWND target = Navigator(o);
    if (!target)
        return 2;
    if (!MakeWindow())
        return 1;
    g_peer.watch = true;
    static const std::pair<const char*, DWORD> kReceivers[] = {
        {"gps", WM_USER_REGISTER_LISTENER}, {"rg", WM_USER_RG_INFO}, {"navi", WM_USER_NAVI_INFO},
        {"pos", WM_USER_REGISTER_POS_RECEIVER}, {"names", WM_USER_GET_MYPOINT_NAMES}};
    std::vector<Outgoing> registrations;
    for (const auto& [key, code] : kReceivers)
        if (("," + which + ",").find(std::string(",") + key + ",") != std::string::npos)
            registrations.push_back({code, {}, true});
    std::thread sender = SendAll(target, registrations, 3000);
    const int code = Loop(sender);
    // Leave no registration behind: a request without a sender window clears it.
    for (const Outgoing& r : registrations) {
        const DWORD clear = r.code == WM_USER_REGISTER_LISTENER ? WM_USER_UNREGISTER_LISTENER : r.code;
        if (clear == WM_USER_REGISTER_POS_RECEIVER)
            continue; // only a later registration replaces it
        COPYDATASTRUCT cds{clear, 0, nullptr};
        DWORD_PTR result = 0;
        SendMessageTimeout(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), 0, 1000, &result);
    }
    return code;
}

} // namespace navpeer
