// The registry calls over one process-wide store guarded by a mutex.

#include "platform/Registry.h"

#include "platform/DevicePath.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

struct HKEY__ {
    std::u16string path; // full path from its root
};

namespace {

// Files beyond this size are not a registry of this program; they are refused, not read.
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

struct RegistryState {
    std::recursive_mutex mutex;
    RegistryStore store;
    bool loaded = false;
    bool memoryOnly = false;
    // The file exists but was not read (too large, unreadable): it is never written over, so
    // that what it holds is not replaced by the empty registry that stands in for it.
    bool fileRefused = false;
    // The file read had lines that were skipped (a damaged or cut file): its text, kept aside as
    // "<file>.bad" before the first write replaces it, so that nothing of it is lost.
    std::optional<std::string> damaged;
    std::string file;
    std::set<HKEY> handles;
};

RegistryState& registryState()
{
    // Function-local: the registry is read during static construction. Never destroyed: a thread
    // may read a setting while the program ends.
    static RegistryState* s = new RegistryState;
    return *s;
}

void loadFile(RegistryState& s)
{
    s.store.Clear();
    s.fileRefused = false;
    s.damaged.reset();
    std::string text;
    const int err = ReadRegularFile(s.file, text, kMaxFileBytes);
    if (err == EFBIG) {
        std::cerr << s.file << ": registry file too large (over " << kMaxFileBytes << " bytes); ignored\n";
        s.fileRefused = true;
        return;
    }
    if (err != 0) {
        if (err != ENOENT) { // no file yet is an empty registry; anything else is worth a line
            std::cerr << s.file << ": cannot read the registry: " << std::strerror(err) << "\n";
            s.fileRefused = true;
        }
        return;
    }
    if (s.store.Parse(text, std::cerr, s.file) != 0) {
        s.damaged = std::move(text);
    }
}

RegistryState& ready()
{
    RegistryState& s = registryState();
    if (!s.loaded) {
        s.loaded = true;
        if (!s.memoryOnly) {
            if (s.file.empty()) {
                s.file = GetProgramFolderHost() + "/registry.txt";
            }
            loadFile(s);
        }
    }
    return s;
}

// Writes the whole store to a temporary file beside the registry file and renames it over, so a
// crash leaves either the old or the new file, never a mix.
LONG save(RegistryState& s)
{
    if (s.memoryOnly) {
        return ERROR_SUCCESS;
    }
    if (s.fileRefused) {
        std::cerr << s.file << ": the registry file was not read; changes are not written over it\n";
        return ERROR_ACCESS_DENIED;
    }
    if (s.damaged) {
        if (const int err = ReplaceHostFile(s.file + ".bad", *s.damaged, 0644)) {
            std::cerr << s.file << ": the damaged registry file cannot be kept aside: " << std::strerror(err)
                      << "; changes are not written over it\n";
            return static_cast<LONG>(ErrorFromErrno(err));
        }
        std::cerr << s.file << ": the damaged registry file is kept aside as " << s.file << ".bad\n";
        s.damaged.reset();
    }
    const int err = ReplaceHostFile(s.file, s.store.Serialize(), 0644);
    if (err != 0) {
        std::cerr << s.file << ": cannot write the registry: " << std::strerror(err) << "\n";
        return static_cast<LONG>(ErrorFromErrno(err));
    }
    return ERROR_SUCCESS;
}

// The full path of an open key or root; false for anything that is not one.
bool keyPath(const RegistryState& s, HKEY key, std::u16string& path)
{
    if (key == HKEY_LOCAL_MACHINE) {
        path = u"HKEY_LOCAL_MACHINE";
        return true;
    }
    if (key == HKEY_CURRENT_USER) {
        path = u"HKEY_CURRENT_USER";
        return true;
    }
    if (key && s.handles.count(key)) {
        path = key->path;
        return true;
    }
    return false;
}

std::u16string join(const std::u16string& base, LPCTSTR subKey)
{
    if (!subKey || !*subKey) {
        return base;
    }
    return base + u"\\" + subKey;
}

HKEY newHandle(RegistryState& s, std::u16string path)
{
    HKEY h = new HKEY__{std::move(path)};
    s.handles.insert(h);
    return h;
}

// Runs a call on an open key or root with the registry locked and read in; a key that is
// neither is refused before the call sees it.
template <typename Call>
LONG onKey(HKEY key, Call call)
{
    RegistryState& s = registryState();
    std::lock_guard lock(s.mutex);
    ready();
    std::u16string path;
    if (!keyPath(s, key, path)) {
        return ERROR_INVALID_HANDLE;
    }
    return call(s, path);
}

// The same for the calls that hand out a handle to subKey below the key: the handle is cleared
// first, and the call gets the key's path and the sub-key's.
template <typename Call>
LONG onSubKey(HKEY key, LPCTSTR subKey, HKEY* result, Call call)
{
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    return onKey(key, [&](RegistryState& s, const std::u16string& base) { return call(s, base, join(base, subKey)); });
}

} // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, HKEY* result)
{
    return onSubKey(key, subKey, result, [&](RegistryState& s, const std::u16string& base, const std::u16string& path) {
        if (!s.store.HasKey(path) && RegistryStore::Canonical(path) != RegistryStore::Canonical(base)) {
            return ERROR_FILE_NOT_FOUND;
        }
        *result = newHandle(s, path);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, HKEY* result, DWORD* disposition)
{
    return onSubKey(key, subKey, result, [&](RegistryState& s, const std::u16string&, const std::u16string& path) {
        if (!RegistryStore::Canonical(path)) {
            return ERROR_INVALID_PARAMETER;
        }
        bool created = s.store.CreateKey(path);
        if (created) {
            LONG rc = save(s);
            if (rc != ERROR_SUCCESS) {
                return rc;
            }
        }
        if (disposition) {
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        }
        *result = newHandle(s, path);
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, LPCTSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    return onKey(key, [&](RegistryState& s, const std::u16string& path) {
        if (data && !size) {
            return ERROR_INVALID_PARAMETER;
        }
        const RegistryStore::Value* v = s.store.Find(path, name ? name : u"");
        if (!v) {
            return ERROR_FILE_NOT_FOUND;
        }
        if (type) {
            *type = v->type;
        }
        DWORD needed = static_cast<DWORD>(v->data.size());
        if (!size) {
            return ERROR_SUCCESS;
        }
        if (data && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (data && needed) {
            std::memcpy(data, v->data.data(), needed);
        }
        *size = needed;
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    std::vector<BYTE> bytes;
    if (size && !data) {
        return ERROR_INVALID_PARAMETER;
    }
    switch (type) {
    case REG_DWORD:
        if (size != 4) {
            return ERROR_INVALID_PARAMETER;
        }
        bytes.assign(data, data + 4);
        break;
    case REG_SZ: {
        // The text ends at its terminator or at the size given, whichever comes first.
        std::u16string text;
        for (DWORD i = 0; i + 1 < size; i += 2) {
            char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
            if (!c) {
                break;
            }
            text.push_back(c);
        }
        for (char16_t c : text) {
            bytes.push_back(static_cast<BYTE>(c & 0xFF));
            bytes.push_back(static_cast<BYTE>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        break;
    }
    case REG_BINARY:
        if (size) {
            bytes.assign(data, data + size);
        }
        break;
    default:
        return ERROR_INVALID_PARAMETER;
    }
    return onKey(key, [&](RegistryState& s, const std::u16string& path) {
        // A value set to what it holds already (the volume at every start-up) writes nothing: the
        // file stays as it is, and no forced write holds up the caller.
        const RegistryStore::Value* held = s.store.Find(path, name ? name : u"");
        if (held && held->type == type && held->data == bytes) {
            return ERROR_SUCCESS;
        }
        if (!s.store.Set(path, name ? name : u"", type, std::move(bytes))) {
            return ERROR_FILE_NOT_FOUND; // a root itself holds no values here
        }
        return save(s);
    });
}

LONG RegDeleteValue(HKEY key, LPCTSTR name)
{
    return onKey(key, [&](RegistryState& s, const std::u16string& path) {
        if (!s.store.Remove(path, name ? name : u"")) {
            return ERROR_FILE_NOT_FOUND;
        }
        return save(s);
    });
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) {
        return ERROR_SUCCESS;
    }
    RegistryState& s = registryState();
    std::lock_guard lock(s.mutex);
    if (!key || !s.handles.erase(key)) {
        return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

void RegistryUseFile(const std::string& hostPath)
{
    RegistryState& s = registryState();
    std::lock_guard lock(s.mutex);
    s.memoryOnly = false;
    s.file = hostPath;
    s.loaded = true;
    loadFile(s);
}

void RegistryUseMemory()
{
    RegistryState& s = registryState();
    std::lock_guard lock(s.mutex);
    s.memoryOnly = true;
    s.loaded = true;
    s.store.Clear();
}
