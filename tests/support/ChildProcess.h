#pragma once
// Starts a program of the build as a child process with its standard output on a pipe, reads its
// output line by line with a time-out, and stops it. Used by tests that drive tools across
// processes.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class ChildProcess {
public:
    // Starts program with args (argv[0] is added); extra environment entries "NAME=value" are set
    // in the child on top of the current environment. With input the child's standard input is a
    // pipe that WriteLine feeds; otherwise it inherits this process's. Check running() after
    // construction.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {}, bool input = false);
    ~ChildProcess(); // kills the child when still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // The next line of standard output (without the newline), or nothing after the time-out or at
    // the end of the output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Reads lines until one starts with prefix; returns it.
    std::optional<std::string> WaitForLine(const std::string& prefix,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Writes text and a newline to the child's standard input (started with input); false when
    // the child no longer reads it.
    bool WriteLine(const std::string& text);
    void Signal(int sig);
    // Every line of output, read by the caller or not, is written to the file when the child is
    // stopped by the destructor: what a failed test leaves for its reader.
    void KeepTranscript(std::string path) { m_transcriptPath = std::move(path); }
    // Waits for the child to end (at most timeout); returns its exit code, or -1 (killed, signal,
    // time-out).
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
    std::string m_buffer;
    std::string m_transcript; // the lines handed out so far, when a transcript is kept
    std::string m_transcriptPath;
    bool m_eof = false;
};

// Runs a program to its end and returns its exit code and standard output.
struct RunResult {
    int exitCode = -1;
    std::string out;
};
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {},
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs body in a forked copy of this process and returns the exit code it ends with (body's
// result, 0..255), or -1 when it has not ended within bound (it is then killed): for a call that
// must return at once but on a fault would wait for ever (an open of a FIFO), so that the fault
// fails the test instead of holding it. The bound is no measure of speed: it is only reached by a
// call that never returns.
int RunForked(const std::function<int()>& body, std::chrono::milliseconds bound = std::chrono::seconds(30));
