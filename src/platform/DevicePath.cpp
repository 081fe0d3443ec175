// Maps the device's backslash paths onto the host file system.

#include "platform/DevicePath.h"

#include "platform/LastError.h"
#include "platform/Text.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

// Held in a function-local object: the registry reads its file during static construction of
// other translation units, possibly before this one's globals would exist. Never destroyed, as the
// device folders' components below: a thread still mapping a path while the program ends (an
// engine's, a global's destructor) must not compare it with freed strings.
struct DevicePathState {
    std::mutex mutex;
    std::string hostFolder; // empty until first use or SetProgramFolder
    std::string exeName;
};

DevicePathState& devicePathState()
{
    static DevicePathState* s = new DevicePathState;
    return *s;
}

std::string stripTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

void initLocked()
{
    if (!devicePathState().hostFolder.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        devicePathState().hostFolder = stripTrailingSlashes(std::filesystem::current_path(ec).string());
        if (devicePathState().hostFolder.empty()) {
            devicePathState().hostFolder = "/";
        }
        return;
    }
    devicePathState().hostFolder = stripTrailingSlashes(exe.parent_path().string());
    if (devicePathState().exeName.empty()) {
        devicePathState().exeName = exe.filename().string();
    }
}

std::string exeName()
{
    std::lock_guard lock(devicePathState().mutex);
    if (devicePathState().exeName.empty()) {
        std::error_code ec;
        devicePathState().exeName = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    }
    return devicePathState().exeName;
}

bool asciiEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring ASCII case; the smallest such name when
// several do (so the result does not depend on the order of the folder). Empty when none.
std::string findNoCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) {
        return {};
    }
    std::string best;
    while (const dirent* e = readdir(dir)) {
        std::string_view entry = e->d_name;
        if (asciiEqualNoCase(entry, name) && (best.empty() || entry < best)) {
            best = entry;
        }
    }
    closedir(dir);
    return best;
}

std::vector<std::string> splitComponents(std::u16string_view path)
{
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of(u"\\/", pos);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        if (end > pos) {
            parts.push_back(Utf16ToUtf8(path.substr(pos, end - pos)));
        }
        pos = end + 1;
    }
    return parts;
}

// Whether the first components of parts are those of prefix (ignoring ASCII case).
bool hasPrefix(const std::vector<std::string>& parts, const std::vector<std::string>& prefix)
{
    if (parts.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!asciiEqualNoCase(parts[i], prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void SetProgramFolder(const std::string& hostFolder)
{
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(hostFolder, ec);
    std::lock_guard lock(devicePathState().mutex);
    devicePathState().hostFolder = stripTrailingSlashes(ec ? hostFolder : abs.lexically_normal().string());
    if (devicePathState().hostFolder.empty()) {
        devicePathState().hostFolder = "/";
    }
}

std::u16string GetProgramFolder()
{
    return kDeviceProgramFolder;
}

std::string GetProgramFolderHost()
{
    std::lock_guard lock(devicePathState().mutex);
    initLocked();
    return devicePathState().hostFolder;
}

std::string ToHostPath(const std::u16string& devicePath)
{
    if (devicePath.empty()) {
        return {};
    }
    if (devicePath[0] == u'/') {
        return Utf16ToUtf8(devicePath); // already a host path
    }
    std::string programFolder = GetProgramFolderHost();
    std::string parentFolder = std::filesystem::path(programFolder).parent_path().string();

    std::vector<std::string> parts = splitComponents(devicePath);
    static const std::vector<std::string>& programPrefix = *new std::vector<std::string>(splitComponents(kDeviceProgramFolder));
    static const std::vector<std::string>& storagePrefix = *new std::vector<std::string>(splitComponents(kDeviceStorageRoot));

    std::string base;
    std::size_t first = 0;
    if (devicePath[0] != u'\\') {
        base = programFolder;
    } else if (hasPrefix(parts, programPrefix)) {
        base = programFolder;
        first = programPrefix.size();
    } else if (hasPrefix(parts, storagePrefix)) {
        base = parentFolder;
        first = storagePrefix.size();
    } else {
        base = parentFolder;
    }

    std::string host = base;
    bool lookup = true; // once a component is missing, nothing below it can exist
    for (std::size_t i = first; i < parts.size(); ++i) {
        std::string candidate = (host == "/" ? "" : host) + "/" + parts[i];
        if (lookup && !exists(candidate)) {
            std::string match = findNoCase(host, parts[i]);
            if (match.empty()) {
                lookup = false;
            } else {
                candidate = (host == "/" ? "" : host) + "/" + match;
            }
        }
        host = candidate;
    }
    return host;
}

std::string ToHostPath(const char16_t* devicePath)
{
    return ToHostPath(std::u16string(devicePath ? devicePath : u""));
}

DWORD GetModuleFileName(HINSTANCE, LPTSTR buffer, DWORD cap)
{
    if (!buffer || cap == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::u16string path = GetProgramFolder() + u"\\" + Utf8ToUtf16(exeName());
    std::size_t n = u16cpy(buffer, cap, path.c_str());
    if (n < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return cap;
    }
    return static_cast<DWORD>(n);
}
