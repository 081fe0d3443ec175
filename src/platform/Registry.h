#pragma once
// The device's registry calls over a small file-backed store (RegistryStore.h). The store lives in
// "registry.txt" in the program folder, read at the first call and written whole (temporary file,
// then rename) after every change; tests use the in-memory form. Keys and value names ignore
// ASCII case. Results are the device's error numbers (LastError.h).

#include "platform/LastError.h"
#include "platform/RegistryStore.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below key (a root or an open key); ERROR_FILE_NOT_FOUND when absent.
// Options and access are accepted and not enforced.
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Opens or creates the key and every key above it; disposition tells which.
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR className, DWORD options, REGSAM access,
                    void* security, HKEY* result, DWORD* disposition);
// Reads a value. type, data and size may each be null. size is in bytes (a REG_SZ counts its
// terminator). With data but too small a size: ERROR_MORE_DATA and the needed size in *size.
LONG RegQueryValueEx(HKEY key, LPCTSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Writes a value: REG_DWORD (4 bytes), REG_SZ (UTF-16, up to its terminator or size) or
// REG_BINARY; other types give ERROR_INVALID_PARAMETER.
LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, LPCTSTR name);
LONG RegCloseKey(HKEY key);

// Where the store lives. UseFile loads the file now (a missing file is an empty registry) and
// writes changes to it; UseMemory empties the store and keeps it in memory only (tests).
// Until either is called, the store is "registry.txt" in the program folder, loaded at first use.
void RegistryUseFile(const std::string& hostPath);
void RegistryUseMemory();
