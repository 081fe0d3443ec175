#pragma once
// The registry's keys and typed values in memory, and their text file form. Key paths are
// "HKEY_LOCAL_MACHINE\SOFTWARE\VKD\PeLu" and the like; keys and value names are compared without
// regard to ASCII case, as on the device. The file form (UTF-8, one item per line):
//   # comment                              blank lines and comments are skipped
//   [HKEY_LOCAL_MACHINE\SOFTWARE\VKD\PeLu] a key; the values below belong to it
//   "GPS_PORT_TYPE"=dword:00000005         REG_DWORD, hexadecimal
//   "Name"="text"                          REG_SZ; \\ \" \n \r escaped
//   "Blob"=hex:01,ff,20                    REG_BINARY
//   @=...                                  the key's unnamed value
// The file is outside input: a bad line is reported to the log stream and skipped.

#include "platform/Types.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

class RegistryStore {
public:
    struct Value {
        std::u16string name; // as first written
        DWORD type = REG_NONE;
        std::vector<BYTE> data; // REG_SZ: UTF-16 units with the terminator, little-endian
    };

    bool HasKey(std::u16string_view path) const;
    // Creates the key and every key above it; returns true when the key is new.
    bool CreateKey(std::u16string_view path);
    const Value* Find(std::u16string_view keyPath, std::u16string_view name) const;
    // Sets a value of an existing key (false when the key does not exist).
    bool Set(std::u16string_view keyPath, std::u16string_view name, DWORD type, std::vector<BYTE> data);
    bool Remove(std::u16string_view keyPath, std::u16string_view name);
    void Clear() { m_keys.clear(); }

    // Replaces the contents with the parsed text. Returns the number of lines skipped as bad.
    int Parse(std::string_view text, std::ostream& log, std::string_view sourceName);
    std::string Serialize() const;

    // The canonical (upper-case ASCII) form of a key path with single backslashes and no empty
    // components; nullopt when the path leaves the known roots or is malformed.
    static std::optional<std::u16string> Canonical(std::u16string_view path);

private:
    struct Key {
        std::u16string path; // as first written
        std::map<std::u16string, Value> values; // by upper-case name
    };
    std::map<std::u16string, Key> m_keys; // by canonical path
    // The key at a path in any spelling; null when the path is malformed or the key does not exist.
    const Key* FindKey(std::u16string_view path) const;
    Key* FindKey(std::u16string_view path);
};
