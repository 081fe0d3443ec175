#include "window/WindowProgram.h"

#include <cstdlib>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

std::vector<std::string> WithSdl(std::vector<std::string> env)
{
    // The first entry of a name wins in the child, so the test's own NAV_DISPLAY must not be there.
    ::unsetenv("NAV_DISPLAY");
    env.push_back("NAV_DISPLAY=sdl");
    // Under AddressSanitizer the program's leak check stays off: SDL's D-Bus connection leaves
    // memory that the library keeps for the whole process (SDL never shuts D-Bus down). Memory
    // errors are still caught; the program's own leaks are checked by the headless tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = asan && *asan ? std::string(asan) + ":" : std::string();
    if (options.find("detect_leaks=0") == std::string::npos)
        ::setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
    return env;
}

} // namespace

WindowProgram::WindowProgram(const XScreen& screen, const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env)
    : m_screen(screen), m_process(program, args, WithSdl(env))
{
}

std::string WindowProgram::Xdotool(std::string* error)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/xdotool";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    if (error)
        *error = "xdotool is not installed";
    return {};
}

bool WindowProgram::Xdo(std::vector<std::string> args)
{
    const std::string xdotool = Xdotool(nullptr);
    return !xdotool.empty() && RunProgram(xdotool, args, {}, std::chrono::seconds(10)).exitCode == 0;
}

bool WindowProgram::WaitForWindow(std::chrono::milliseconds timeout, std::string* error)
{
    const std::string xdotool = Xdotool(error);
    if (xdotool.empty())
        return false;
    if (!m_process.running()) {
        *error = "the program did not start";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The SDL window carries its process id (_NET_WM_PID).
        const RunResult r = RunProgram(xdotool, {"search", "--onlyvisible", "--pid", std::to_string(m_process.pid())});
        if (r.exitCode == 0) {
            m_window = std::strtoul(r.out.c_str(), nullptr, 10);
            if (m_window && !m_screen.Grab(m_window).empty())
                return true;
        }
        std::this_thread::sleep_for(kPoll);
    }
    *error = "no window of the program was shown";
    return false;
}

bool WindowProgram::Tap(int x, int y)
{
    return Xdo({"mousemove", "--window", std::to_string(m_window), std::to_string(x), std::to_string(y), "click", "1"});
}

bool WindowProgram::Press(int x, int y)
{
    return Xdo({"mousemove", "--window", std::to_string(m_window), std::to_string(x), std::to_string(y), "mousedown",
                "1"});
}

bool WindowProgram::MoveTo(int x, int y)
{
    return Xdo({"mousemove", "--window", std::to_string(m_window), std::to_string(x), std::to_string(y)});
}

bool WindowProgram::Release()
{
    return Xdo({"mouseup", "1"});
}

bool WindowProgram::Hide()
{
    return Xdo({"windowunmap", "--sync", std::to_string(m_window)});
}

bool WindowProgram::Show()
{
    return Xdo({"windowmap", "--sync", std::to_string(m_window)});
}

bool WindowProgram::Keys(const std::vector<std::string>& keys)
{
    std::vector<std::string> args{"windowfocus", std::to_string(m_window), "key", "--delay", "5"};
    args.insert(args.end(), keys.begin(), keys.end());
    return Xdo(args);
}

RgbImage WindowProgram::WaitForScreen(const std::function<bool(const RgbImage&)>& match,
                                      std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        RgbImage shot = m_screen.Grab(m_window);
        if ((!shot.empty() && match(shot)) || std::chrono::steady_clock::now() >= deadline)
            return shot;
        std::this_thread::sleep_for(kPoll);
    }
}

std::optional<std::string> WindowProgram::WaitForLine(const std::string& prefix, std::vector<std::string>* before,
                                                      std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        std::optional<std::string> line = m_process.ReadLine(left);
        if (!line || line->compare(0, prefix.size(), prefix) == 0)
            return line;
        if (before)
            before->push_back(*line);
    }
}
