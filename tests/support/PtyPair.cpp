#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal: errno " << errno;
        Close();
        return;
    }
    termios t{};
    if (::tcgetattr(m_master, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_master, TCSANOW, &t);
    }
    const char* name = ::ptsname(m_master);
    m_slave = name ? name : "";
}

PtyPair::~PtyPair() { Close(); }

void PtyPair::Close()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

bool PtyPair::Write(std::string_view data)
{
    while (!data.empty()) {
        if (m_master < 0)
            return false;
        ssize_t r = ::write(m_master, data.data(), data.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(r));
    }
    return true;
}

std::string PtyPair::Read(int ms)
{
    std::string out;
    pollfd pfd{m_master, POLLIN, 0};
    if (m_master >= 0 && ::poll(&pfd, 1, ms) > 0 && (pfd.revents & POLLIN)) {
        char buf[4096];
        ssize_t r = ::read(m_master, buf, sizeof buf);
        if (r > 0)
            out.assign(buf, static_cast<std::size_t>(r));
    }
    return out;
}
