#pragma once
// The fixture of every window test: the X server of the test program ($DISPLAY, opened once for
// all cases), the program under test in its window, and screen expectations that keep the
// screenshots of a failure. A case whose server or xdotool is missing is skipped with the reason,
// printed once as "window tests skipped: <reason>".

#include "window/RgbImage.h"
#include "window/WindowProgram.h"
#include "window/XScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    // Generous limits: a loaded machine may be slow, and a passing test never waits for them.
    static constexpr std::chrono::seconds kStart{120};
    static constexpr std::chrono::seconds kReact{120};

    void SetUp() override;
    void TearDown() override { m_program.reset(); }

    // Starts program with the SDL2 back-end (m_program); fails the test when it cannot start.
    void Start(const std::string& program, const std::vector<std::string>& args);
    // Waits until the program's window is shown; fails the test when it shows none.
    void WaitForWindow();

    // Waits until the window shows what match accepts; on failure the last screenshot and
    // reference (when given) are written beside the test (its working folder) for a look.
    void ExpectScreen(const std::string& what, const std::function<bool(const RgbImage&)>& match,
                      const RgbImage* reference = nullptr);

    static XScreen& Screen();
    std::unique_ptr<WindowProgram> m_program;
};
