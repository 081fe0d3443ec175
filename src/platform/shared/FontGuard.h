#pragma once
// Keeps a typeface file that is cut or removed under the program from killing it. FreeType reads a
// face from the mapping of its whole file (FontFile): when the file becomes shorter while it is
// mapped (a card going bad, a copy over it, a user's truncation), a glyph read past the new end is
// a bus error, which would end the program. The guard catches that fault for the mapped typefaces
// only: it puts zero pages in place of the whole mapping, so that the faulting read and every later
// one read zeros (FreeType draws the face's glyphs blank, it does not fail on them), and writes one
// line naming the file to standard error, the program's debug log: "font: <path> was cut while in
// use: its text is drawn blank". Any other bus error goes on to the handler before the guard's, or
// ends the program as it would have.
//
// Its table is a fixed array of atomic slots, read by the signal handler without a lock; FontFile
// enters a mapping before any glyph is read from it and leaves it before it is unmapped, under its
// own lock (Watch and Forget are called under it only).
#include <cstddef>

#define NAV_PLATFORM_SHARED __attribute__((visibility("default")))

class NAV_PLATFORM_SHARED FontGuard {
public:
    // Watches the mapping [data, data + size) of the file at path; installs the handler at the
    // first call. False when every slot is taken: the mapping is then not guarded.
    static bool Watch(const unsigned char* data, std::size_t size, const char* path);
    // Stops watching the mapping that starts at data.
    static void Forget(const unsigned char* data);
    // Whether the mapping that starts at data was replaced by zero pages (its file was cut).
    static bool WasCut(const unsigned char* data);
    // The number of slots: more typefaces than the program and its engines ever map at once.
    static constexpr std::size_t kSlots = 32;
    // The longest path kept for the log line (a longer one is cut).
    static constexpr std::size_t kPathBytes = 240;
};
