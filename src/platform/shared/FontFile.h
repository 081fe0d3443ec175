#pragma once
// A typeface file mapped read-only, whose resident pages a calm moment may drop (HeapTrim). Every
// typeface the program and its engines open is mapped through it: the page drop discards the pages
// of these mappings and of nothing else, under the lock that every mapping and unmapping takes, so
// it never reaches memory that was a font's a moment ago and is a buffer now.
//
// A file cut or removed while it is mapped reads as zeros from then on, with a line naming it in
// the log, instead of a bus error (FontGuard).
//
// One registry for the whole process: the program and each engine carry their own copy of the
// platform layer, so this lives in a shared library of its own (libnav_platform_shared.so, in the
// program folder) that every copy uses.
#include <cstddef>
#include <cstdint>
#include <string>

#define NAV_PLATFORM_SHARED __attribute__((visibility("default")))

class NAV_PLATFORM_SHARED FontFile {
public:
    FontFile() = default;
    // Maps the whole file; an empty FontFile (false) when it cannot be opened, read or is empty.
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(FontFile&& other) noexcept;
    FontFile& operator=(FontFile&& other) noexcept;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    explicit operator bool() const { return data_ != nullptr; }
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    // Drops the resident pages of every font file mapped now from the process's page tables; the
    // pages stay in the system's file cache and the next read takes them back with a minor fault.
    // Returns the bytes of the mappings.
    static std::uint64_t DropPages();
    // The number of font files mapped now.
    static std::size_t Mapped();

private:
    void Release();
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
