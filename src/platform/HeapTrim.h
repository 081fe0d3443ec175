#pragma once
// Keeps the C heap from holding on to pages the program no longer uses. The map and the screens
// draw each frame through short-lived buffers between long-lived objects made while driving (route
// pieces, labels, glyphs); the allocator then keeps freed pages inside its arena, so the resident
// memory climbs for hours while the live heap stays flat. Large buffers get their own mappings (given
// back whole when freed) and, at a calm moment, the free pages in the arenas go back to the system.
#include <cstdint>

class HeapTrim {
public:
    // Sets the allocator's policy; once, first thing in the program (further calls do nothing).
    static void Configure();
    // Called by a thread about to wait for its messages with nothing due soon: gives the free pages
    // back to the system at most once per kPeriodMs across all threads. Returns whether it trimmed.
    static bool AtCalmMoment();
    // Whether AtCalmMoment would trim now.
    static bool Due();
    // Drops the pages of the typefaces the program and its engines opened (FontFile: each maps its
    // file whole and the glyphs it draws are read from it) from the process's page tables. The
    // pages stay in the system's file cache: the next glyph read takes them back with a minor fault.
    // Without it every glyph ever drawn keeps its page of every mapping counted in the process's
    // memory: the two typefaces and the map's labels, opened by the drawing layer and two engines,
    // grew from 5.7 to 9.4 MB through a session of every screen. Only the FontFile mappings, under
    // their lock: a mapping that the process's mapping list names as a font is not discarded on
    // that strength, since it may have been closed and its range reused by then (or hold another
    // library's own copy). AtCalmMoment calls it after the heap's trim. Returns the bytes of the
    // mappings.
    static std::uint64_t DropFontPages();
    // Buffers of this size and above are mapped on their own: a search's result of megabytes, a
    // list's rows, a decoded picture of a whole screen go back to the system the moment they are
    // freed. Below it they come from the arenas: the map's drawing threads take and free scratch
    // blocks of up to a few megabytes for every stroke, and a mapping of each (its page faults,
    // its unmapping's flushes on every core) cost twenty times the drawing (bench_map_pan_step:
    // 10 ms a pan step at 64 kB against 0.5 ms).
    static constexpr int kOwnMappingBytes = 4 << 20;
    // Free memory at the top of an arena beyond this goes back at once; the rest at a calm moment.
    static constexpr int kTrimBytes = 8 << 20;
    static constexpr std::uint64_t kPeriodMs = 10000;
};
