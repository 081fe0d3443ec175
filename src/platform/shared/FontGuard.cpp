#include "platform/shared/FontGuard.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Slot {
    std::atomic<std::uintptr_t> begin{0}; // 0: free
    std::atomic<std::size_t> size{0};
    std::atomic<bool> cut{false};
    char path[FontGuard::kPathBytes];
};

// Trivially destroyed and constant-initialised: valid from before any constructor runs to the
// process's very end, for a fault in a thread that outlives main.
Slot g_slots[FontGuard::kSlots];
struct sigaction g_previous;
std::once_flag g_installed;

void Write(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Only async-signal-safe calls: atomics, mmap, write, sigaction.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    const int saved = errno;
    const auto at = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
    for (Slot& slot : g_slots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::size_t size = slot.size.load(std::memory_order_acquire);
        if (begin == 0 || at < begin || at - begin >= size)
            continue;
        if (!slot.cut.exchange(true)) {
            // Zero pages in place of the file's: the read that faulted is made again and succeeds.
            void* zeros = ::mmap(reinterpret_cast<void*>(begin), size, PROT_READ,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (zeros == MAP_FAILED)
                break; // the fault stays: handled below as any other
            Write("font: ");
            Write(slot.path);
            Write(" was cut while in use: its text is drawn blank\n");
        }
        // A second thread that faulted meanwhile retries; by then the zero pages are in place.
        errno = saved;
        return;
    }
    // Not ours: the handler before the guard's, or the default (the fault repeats and ends the
    // process with its bus error).
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN &&
               g_previous.sa_handler != nullptr) {
        g_previous.sa_handler(signal);
    } else {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        ::sigemptyset(&fallback.sa_mask);
        ::sigaction(SIGBUS, &fallback, nullptr);
    }
    errno = saved;
}

void Install()
{
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

} // namespace

bool FontGuard::Watch(const unsigned char* data, std::size_t size, const char* path)
{
    std::call_once(g_installed, Install);
    for (Slot& slot : g_slots) {
        if (slot.begin.load(std::memory_order_relaxed) != 0)
            continue;
        const std::size_t length = std::min(std::strlen(path), kPathBytes - 1);
        std::memcpy(slot.path, path, length);
        slot.path[length] = '\0';
        slot.cut.store(false, std::memory_order_relaxed);
        slot.size.store(size, std::memory_order_release);
        slot.begin.store(reinterpret_cast<std::uintptr_t>(data), std::memory_order_release);
        return true;
    }
    return false;
}

void FontGuard::Forget(const unsigned char* data)
{
    for (Slot& slot : g_slots)
        if (slot.begin.load(std::memory_order_acquire) == reinterpret_cast<std::uintptr_t>(data)) {
            slot.begin.store(0, std::memory_order_release);
            slot.size.store(0, std::memory_order_release);
        }
}

bool FontGuard::WasCut(const unsigned char* data)
{
    for (const Slot& slot : g_slots)
        if (slot.begin.load(std::memory_order_acquire) == reinterpret_cast<std::uintptr_t>(data))
            return slot.cut.load(std::memory_order_acquire);
    return false;
}
