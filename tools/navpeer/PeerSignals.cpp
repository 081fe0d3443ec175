#include "PeerSignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <pthread.h>

namespace {
std::atomic<HWND> g_window{nullptr};
}

void PeerSignals::Install() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        for (;;) {
            int sig = 0;
            if (sigwait(&set, &sig) != 0) continue;
            HWND hwnd = g_window.load();
            if (hwnd == nullptr) std::_Exit(128 + sig);
            PostMessage(hwnd, WM_CLOSE, 0, 0);
        }
    }).detach();
}

void PeerSignals::CloseOnSignal(HWND hwnd) { g_window.store(hwnd); }
