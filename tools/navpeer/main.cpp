// navpeer: a command-line peer of the navigator's windows, for tests, demos and people.
//
//   navpeer send --title T [--class C] --data N (--text S | --hex H | --file F) [--timeout MS]
//       WM_COPYDATA to the window found by title (and class); prints "result=<n>".
//       --text sends UTF-16 with its terminator; --hex and --file send the bytes as given.
//       Exit 2: no such window; exit 3: no answer within the time-out (prints "timeout").
//   navpeer post --title T [--class C] --msg N [--wparam W] [--lparam L]      prints "posted"
//   navpeer broadcast (--msg N | --name MSGNAME) [--wparam W] [--lparam L]    prints "broadcast msg=0x...."
//   navpeer listen --title T [--class C] [--result N] [--count N]
//       registers a receiver window and prints what arrives, one line each:
//         post msg=0x8001 wparam=1 lparam=-2
//         copydata from=0x0 dwdata=7 size=6 hex=480069000000 text=Hi
//       WM_COPYDATA is answered with --result (default 1).
//   navpeer broadcast-listen --name MSGNAME [--count N]
//         broadcast name=MSGNAME msg=0xC001 wparam=1 lparam=2
//   navpeer cmd NAME [--value N | --lon N --lat N | ...] [--title T] [--timeout MS]
//       one named request of the navigator's copy-data protocol; prints "result=<n>".
//   navpeer query NAME [...]   the same, printing the decoded reply ("refused": exit 5,
//       "noreply": exit 4)
//   navpeer watch [--register gps,rg,navi,pos,names] [--count N]
//       registers for the navigator's pushed records and prints them with its broadcasts.
//   navpeer tap X Y [X Y ...] [--gap MS] [--title T] [--class C]            prints "tapped" ("tapped taps=<n>")
//   navpeer drag X1 Y1 X2 Y2 [--steps N] [--gap MS] [--title T] [--class C] prints "dragged moves=<n>"
//       whole finger gestures from one run: button down, the moves of a drag, button up; several
//       taps --gap ms apart (default 250).
//   The names, their options and the lines printed are in tools/navpeer/README.md.
// Listeners first print "ready hwnd=0x..." and run until SIGINT/SIGTERM or --count lines; one
// whose window other processes cannot reach (say the runtime folder was refused) exits 1 instead.
// Numbers take decimal or 0x-prefixed hex.

#include "../ToolCommandLine.h"
#include "Gesture.h"
#include "PeerSignals.h"
#include "ProtocolCommands.h"
#include "platform/HostFile.h"
#include "platform/IpcFrame.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Options = std::map<std::string, std::string>;

const char kUsage[] = "usage: navpeer send --title T [--class C] --data N (--text S | --hex H | --file F) [--timeout MS]\n"
                      "       navpeer post --title T [--class C] --msg N [--wparam W] [--lparam L]\n"
                      "       navpeer broadcast (--msg N | --name MSGNAME) [--wparam W] [--lparam L]\n"
                      "       navpeer listen --title T [--class C] [--result N] [--count N]\n"
                      "       navpeer broadcast-listen --name MSGNAME [--count N]\n"
                      "       navpeer cmd NAME [options] | navpeer query NAME [options] | navpeer watch [options]\n"
                      "       navpeer tap X Y [X Y ...] [--gap MS] [options] | navpeer drag X1 Y1 X2 Y2 [--steps N] [--gap MS] [options]\n";

// Every option of every command (each takes a value): any other is refused before anything is sent.
constexpr std::initializer_list<ToolOption> kOptions = {
    {"--baud", true},  {"--class", true},   {"--count", true},   {"--data", true},    {"--file", true},
    {"--gap", true},   {"--heading", true}, {"--hex", true},     {"--lat", true},     {"--lon", true},
    {"--lparam", true}, {"--markers", true}, {"--msg", true},    {"--name", true},    {"--port", true},
    {"--register", true}, {"--result", true}, {"--speed", true}, {"--steps", true},   {"--text", true},
    {"--timeout", true}, {"--title", true}, {"--valid", true},   {"--value", true},   {"--wparam", true},
};

int Usage() {
    std::fputs(kUsage, stderr);
    return 64;
}

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 2; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        out[key.substr(2)] = argv[i + 1];
    }
    return true;
}

using navpeer::ParseSigned;
using navpeer::ParseUnsigned;

// Reads an optional number option; false (with a message) when present but malformed.
template <typename T>
bool Number(const Options& o, const char* key, T& v, bool required = false) {
    const auto it = o.find(key);
    if (it == o.end()) {
        if (required) std::fprintf(stderr, "navpeer: --%s is required\n", key);
        return !required;
    }
    bool ok;
    if constexpr (std::is_signed_v<T>) {
        std::int64_t x = 0;
        ok = ParseSigned(it->second, x);
        v = static_cast<T>(x);
    } else {
        std::uint64_t x = 0;
        ok = ParseUnsigned(it->second, x);
        v = static_cast<T>(x);
    }
    if (!ok) std::fprintf(stderr, "navpeer: --%s: not a number: %s\n", key, it->second.c_str());
    return ok;
}

bool ParseHex(const std::string& s, std::vector<std::uint8_t>& out) {
    if (s.size() % 2 != 0) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = digit(s[i]), lo = digit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

using navpeer::Hex;

// The payload read as UTF-16 up to its terminator, in UTF-8 with line breaks escaped so that it
// stays on one line.
std::string Text(const void* data, std::size_t size) { return navpeer::Utf16Text(data, size, false); }

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

HWND FindTarget(const Options& o) {
    const auto title = o.find("title");
    if (title == o.end()) {
        std::fputs("navpeer: --title is required\n", stderr);
        return nullptr;
    }
    const std::u16string t = Utf8ToUtf16(title->second);
    std::u16string c;
    const auto cls = o.find("class");
    if (cls != o.end()) c = Utf8ToUtf16(cls->second);
    HWND hwnd = FindWindow(cls != o.end() ? c.c_str() : nullptr, t.c_str());
    if (hwnd == nullptr) std::fprintf(stderr, "navpeer: no window titled \"%s\"\n", title->second.c_str());
    return hwnd;
}

int Send(const Options& o) {
    std::uint64_t dwData = 0, timeout = 5000;
    if (!Number(o, "data", dwData, true) || !Number(o, "timeout", timeout)) return 64;
    std::vector<std::uint8_t> payload;
    if (auto it = o.find("text"); it != o.end()) {
        const std::u16string text = Utf8ToUtf16(it->second);
        payload.resize((text.size() + 1) * 2, 0);
        std::memcpy(payload.data(), text.data(), text.size() * 2);
    } else if (auto hex = o.find("hex"); hex != o.end()) {
        if (!ParseHex(hex->second, payload)) {
            std::fputs("navpeer: --hex: not an even run of hex digits\n", stderr);
            return 64;
        }
    } else if (auto file = o.find("file"); file != o.end()) {
        // Beyond the transport's cap nothing could be sent; such a file is refused before sending.
        std::string bytes;
        if (const int err = ReadRegularFile(file->second, bytes, IpcFrame::kMaxPayload)) {
            std::fprintf(stderr, "navpeer: cannot read %s: %s\n", file->second.c_str(),
                         err == EFBIG ? "over the copy-data cap of 1 MiB" : std::strerror(err));
            return 1;
        }
        payload.assign(bytes.begin(), bytes.end());
    } else {
        std::fputs("navpeer: one of --text, --hex, --file is required\n", stderr);
        return 64;
    }
    HWND hwnd = FindTarget(o);
    if (hwnd == nullptr) return 2;
    COPYDATASTRUCT cds{static_cast<ULONG_PTR>(dwData), static_cast<DWORD>(payload.size()),
                       payload.empty() ? nullptr : payload.data()};
    DWORD_PTR result = 0;
    if (!SendMessageTimeout(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), 0,
                            static_cast<UINT>(timeout), &result)) {
        PrintLine("timeout");
        return 3;
    }
    PrintLine("result=" + std::to_string(static_cast<LRESULT>(result)));
    return 0;
}

bool MessageOf(const Options& o, UINT& msg) {
    if (auto name = o.find("name"); name != o.end()) {
        msg = RegisterWindowMessage(Utf8ToUtf16(name->second).c_str());
        if (msg == 0) std::fprintf(stderr, "navpeer: cannot register message name %s\n", name->second.c_str());
        return msg != 0;
    }
    return Number(o, "msg", msg, true);
}

int PostTo(const Options& o, bool broadcast) {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    if (!MessageOf(o, msg) || !Number(o, "wparam", wParam) || !Number(o, "lparam", lParam)) return 64;
    HWND hwnd = broadcast ? HWND_BROADCAST : FindTarget(o);
    if (hwnd == nullptr) return 2;
    if (!PostMessage(hwnd, msg, wParam, lParam)) {
        std::fputs("navpeer: the post failed\n", stderr);
        return 1;
    }
    char line[64];
    std::snprintf(line, sizeof line, broadcast ? "broadcast msg=0x%04X" : "posted", msg);
    PrintLine(line);
    return 0;
}

// ---- Listening ----

struct ListenState {
    LRESULT result = 1;
    std::uint64_t count = 0; // lines to print before ending; 0: no limit
    std::uint64_t printed = 0;
    UINT broadcastMsg = 0; // broadcast-listen: the message to print
    std::string broadcastName;
    HWND hwnd = nullptr;
};
ListenState g_listen;

void Printed() {
    if (g_listen.count != 0 && ++g_listen.printed >= g_listen.count) PostMessage(g_listen.hwnd, WM_CLOSE, 0, 0);
}

LRESULT ListenProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (cds == nullptr || g_listen.broadcastMsg != 0) return FALSE;
        const std::size_t size = cds->lpData ? cds->cbData : 0;
        char head[128];
        std::snprintf(head, sizeof head, "copydata from=0x%" PRIxPTR " dwdata=%" PRIuPTR " size=%zu hex=",
                      static_cast<std::uintptr_t>(wParam), static_cast<std::uintptr_t>(cds->dwData), size);
        PrintLine(head + Hex(cds->lpData, size) + " text=" + Text(cds->lpData, size));
        Printed();
        return g_listen.result;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Posted messages are printed as they leave the queue; the window's own housekeeping is not.
void PrintPosted(const MSG& m) {
    if (m.message == WM_PAINT || m.message == WM_TIMER || m.message == WM_CLOSE) return;
    char line[160];
    if (g_listen.broadcastMsg != 0) {
        if (m.message != g_listen.broadcastMsg) return;
        std::snprintf(line, sizeof line, "broadcast name=%s msg=0x%04X wparam=%" PRIuPTR " lparam=%" PRIdPTR,
                      g_listen.broadcastName.c_str(), m.message, m.wParam, m.lParam);
    } else {
        std::snprintf(line, sizeof line, "post msg=0x%04X wparam=%" PRIuPTR " lparam=%" PRIdPTR, m.message,
                      m.wParam, m.lParam);
    }
    PrintLine(line);
    Printed();
}

int Listen(const Options& o, bool broadcast) {
    if (!Number(o, "result", g_listen.result) || !Number(o, "count", g_listen.count)) return 64;
    std::u16string title, cls = u"NavPeer";
    if (broadcast) {
        const auto name = o.find("name");
        if (name == o.end()) {
            std::fputs("navpeer: --name is required\n", stderr);
            return 64;
        }
        g_listen.broadcastName = name->second;
        if (!MessageOf(o, g_listen.broadcastMsg)) return 1;
        title = u"navpeer broadcast-listen " + Utf8ToUtf16(std::to_string(GetCurrentProcessId()));
    } else {
        const auto t = o.find("title");
        if (t == o.end()) {
            std::fputs("navpeer: --title is required\n", stderr);
            return 64;
        }
        title = Utf8ToUtf16(t->second);
        if (auto c = o.find("class"); c != o.end()) cls = Utf8ToUtf16(c->second);
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = ListenProc;
    wc.lpszClassName = cls.c_str();
    RegisterClass(&wc);
    g_listen.hwnd = CreateWindowEx(0, cls.c_str(), title.c_str(), WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr);
    if (g_listen.hwnd == nullptr) {
        std::fputs("navpeer: cannot create the receiver window\n", stderr);
        return 1;
    }
    if (!IsWindowRegisteredForOtherProcesses(g_listen.hwnd)) {
        // The reason (a refused runtime folder, a socket that could not be made) is logged above.
        std::fputs("navpeer: the receiver window cannot be reached by other processes\n", stderr);
        DestroyWindow(g_listen.hwnd);
        return 1;
    }
    PeerSignals::CloseOnSignal(g_listen.hwnd);
    char ready[64];
    std::snprintf(ready, sizeof ready, "ready hwnd=0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(g_listen.hwnd));
    PrintLine(ready);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        PrintPosted(m);
        DispatchMessage(&m);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerHelpOrRefuse("navpeer", kUsage, 64, argc, argv, 1, kOptions)) return *answered;
    if (argc < 2) return Usage();
    PeerSignals::Install();
    Options o;
    const std::string cmd = argv[1];
    if (cmd == "cmd" || cmd == "query") {
        if (argc < 3 || !ParseOptions(argc - 1, argv + 1, o)) return Usage();
        return navpeer::RunRequest(argv[2], o, cmd == "query");
    }
    if (cmd == "tap" || cmd == "drag") {
        // The coordinates run up to the first option.
        int coordinates = 0;
        while (2 + coordinates < argc && std::strncmp(argv[2 + coordinates], "--", 2) != 0) ++coordinates;
        if (coordinates == 0 || !ParseOptions(argc - coordinates, argv + coordinates, o)) return Usage();
        return navpeer::RunGesture(cmd, std::vector<std::string>(argv + 2, argv + 2 + coordinates), o);
    }
    if (!ParseOptions(argc, argv, o)) return Usage();
    if (cmd == "watch") return navpeer::RunWatch(o);
    if (cmd == "send") return Send(o);
    if (cmd == "post") return PostTo(o, false);
    if (cmd == "broadcast") return PostTo(o, true);
    if (cmd == "listen") return Listen(o, false);
    if (cmd == "broadcast-listen") return Listen(o, true);
    return Usage();
}
