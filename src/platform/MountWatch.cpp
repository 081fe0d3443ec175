#include "platform/MountWatch.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Mount points in mountinfo escape blanks, tabs, newlines and backslashes as \ooo.
std::string Unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            int v = 0;
            bool ok = true;
            for (std::size_t k = 1; k <= 3; ++k) {
                char c = s[i + k];
                if (c < '0' || c > '7') {
                    ok = false;
                    break;
                }
                v = v * 8 + (c - '0');
            }
            if (ok) {
                out.push_back(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

bool IsPathPrefix(const std::string& prefix, const std::string& path)
{
    if (prefix == "/")
        return !path.empty() && path[0] == '/';
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    return path.size() == prefix.size() || path[prefix.size()] == '/';
}

std::string Canonical(const std::string& folder)
{
    char buf[PATH_MAX];
    if (::realpath(folder.c_str(), buf))
        return buf;
    return folder;
}

// Calls f with each mount of the table's text in order, until f returns false; lines that are no
// mount are passed over.
template <typename F>
void ForEachMount(std::string_view text, F f)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        MountWatch::Mount m;
        if (MountWatch::ParseLine(text.substr(pos, end - pos), &m) && !f(m))
            return;
        pos = end + 1;
    }
}

} // namespace

MountWatch::~MountWatch()
{
    Close();
}

bool MountWatch::Open(const std::string& tablePath)
{
    Close();
    std::string path = tablePath.empty() ? "/proc/self/mountinfo" : tablePath;
    m_table = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); // never waited on
    if (m_table < 0)
        return false;
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        Close();
        return false;
    }
    return true;
}

void MountWatch::Close()
{
    if (m_table >= 0)
        ::close(m_table);
    if (m_wake >= 0)
        ::close(m_wake);
    m_table = -1;
    m_wake = -1;
}

bool MountWatch::ReadTable(std::string* text)
{
    text->clear();
    if (m_table < 0 || ::lseek(m_table, 0, SEEK_SET) < 0)
        return false;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(m_table, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text->append(buf, static_cast<std::size_t>(n));
    }
}

// "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue":
// mount id, parent id, major:minor, root, mount point, options, optional fields up to "-",
// file-system type, source, super options.
bool MountWatch::ParseLine(std::string_view line, Mount* out)
{
    std::string_view fields[64];
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < line.size() && count < 64) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > pos)
            fields[count++] = line.substr(pos, end - pos);
        pos = end;
    }
    if (count < 7)
        return false;
    std::size_t dash = 6;
    while (dash < count && fields[dash] != "-")
        ++dash;
    if (dash + 2 >= count)
        return false;
    char* endp = nullptr;
    std::string id(fields[0]);
    long v = std::strtol(id.c_str(), &endp, 10);
    if (endp == id.c_str() || *endp != 0 || v < 0 || v > INT_MAX)
        return false;
    out->id = static_cast<int>(v);
    out->mountPoint = Unescape(fields[4]);
    out->source = Unescape(fields[dash + 2]);
    return !out->mountPoint.empty() && out->mountPoint[0] == '/';
}

bool MountWatch::FindMountOf(const std::string& hostFolder, Mount* out)
{
    std::string text;
    if (!ReadTable(&text))
        return false;
    std::string folder = Canonical(hostFolder);
    bool found = false;
    std::size_t bestLen = 0;
    ForEachMount(text, [&](const Mount& m) {
        if (IsPathPrefix(m.mountPoint, folder) && (!found || m.mountPoint.size() >= bestLen)) {
            // Later lines of the same mount point are mounted on top of earlier ones.
            *out = m;
            bestLen = m.mountPoint.size();
            found = true;
        }
        return true;
    });
    return found;
}

int MountWatch::IsMounted(int mountId)
{
    std::string text;
    if (!ReadTable(&text))
        return -1;
    bool mounted = false;
    ForEachMount(text, [&](const Mount& m) {
        mounted = m.id == mountId;
        return !mounted;
    });
    return mounted ? 1 : 0;
}

MountWatch::WaitResult MountWatch::Wait(DWORD ms)
{
    if (m_table < 0 || m_wake < 0)
        return WaitResult::Error;
    pollfd fds[2] = {{m_table, POLLPRI, 0}, {m_wake, POLLIN, 0}};
    int timeout = ms > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
    int n = ::poll(fds, 2, timeout);
    if (n < 0)
        return errno == EINTR ? WaitResult::Timeout : WaitResult::Error;
    if (n == 0)
        return WaitResult::Timeout;
    if (fds[1].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t r = ::read(m_wake, &count, sizeof count);
        return WaitResult::Woken;
    }
    if (fds[0].revents & (POLLPRI | POLLERR))
        return WaitResult::Changed;
    return WaitResult::Error; // POLLNVAL or POLLHUP: the source is gone
}

void MountWatch::Wake()
{
    if (m_wake < 0)
        return;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t r = ::write(m_wake, &one, sizeof one);
}
