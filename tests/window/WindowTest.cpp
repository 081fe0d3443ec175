#include "window/WindowTest.h"

#include <cstdio>

namespace {

struct Server {
    XScreen screen;
    std::string skip; // why the window tests cannot run, empty when they can
};

Server& TheServer()
{
    static Server* server = [] {
        auto* s = new Server;
        if (s->screen.Open(&s->skip) && !WindowProgram::Xdotool(&s->skip).empty())
            s->skip.clear();
        if (!s->skip.empty())
            std::printf("window tests skipped: %s\n", s->skip.c_str());
        return s;
    }();
    return *server;
}

} // namespace

XScreen& WindowTest::Screen()
{
    return TheServer().screen;
}

void WindowTest::SetUp()
{
    if (!TheServer().skip.empty())
        GTEST_SKIP() << TheServer().skip;
}

void WindowTest::Start(const std::string& program, const std::vector<std::string>& args)
{
    m_program = std::make_unique<WindowProgram>(Screen(), program, args);
    ASSERT_TRUE(m_program->process().running()) << "cannot start " << program;
}

void WindowTest::WaitForWindow()
{
    std::string error;
    ASSERT_TRUE(m_program->WaitForWindow(kStart, &error)) << error;
}

void WindowTest::ExpectScreen(const std::string& what, const std::function<bool(const RgbImage&)>& match,
                              const RgbImage* reference)
{
    const RgbImage shot = m_program->WaitForScreen(match, kReact);
    if (!shot.empty() && match(shot))
        return;
    const std::string name = "window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    shot.WritePng(name + "-" + what + ".png");
    if (reference)
        reference->WritePng(name + "-reference.png");
    ADD_FAILURE() << "the window does not show " << what << " (screenshot: " << name << "-" << what << ".png"
                  << (reference ? ", reference: " + name + "-reference.png, " +
                                      std::to_string(shot.Differences(*reference)) + " pixels differ"
                                : std::string())
                  << ")";
}
