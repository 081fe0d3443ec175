#pragma once
// Tables made from a large demo file that more than one stand-in keeps the same (the places near
// the map, which the map-data and map-display stand-ins both read from Korea.gpi): the first to
// make one lends it to the others while any of them holds it, so the process keeps one copy. The
// stand-ins each link their own copy of the demo-file reader; the list lives beside the checked
// files' (libnav_democheck.so), loaded once per process for all of them.
//
// A table is known by the file it was made from (DemoFileIdentity: a file replaced or written
// makes new tables) and by what it holds, named by its maker (its kind and how it was chosen).
//
// A table's control block and destructor are code of the stand-in that made it; another stand-in
// may let it go last, after its maker was released. That holds because every stand-in is linked
// with -z nodelete (engines/common/CMakeLists.txt) and stays mapped until the process ends.

#include <memory>
#include <string>

#include "DemoCheckedFiles.h"

class NAV_DEMO_CHECK_EXPORT DemoSharedTables {
public:
    // The table of the file named what that a stand-in holds now; null when none does.
    static std::shared_ptr<const void> Find(const DemoFileIdentity& file, const std::string& what);
    // Lends table as the file's table named what; the one already lent when another stand-in was
    // first (table is then let go by the caller).
    static std::shared_ptr<const void> Lend(const DemoFileIdentity& file, const std::string& what,
                                            std::shared_ptr<const void> table);
};
