#pragma once
// navpeer cmd / query / watch: the navigator's copy-data protocol by name (Protocol.h).

#include "Protocol.h"

#include <string>

namespace navpeer {

// cmd (query false): sends the request and prints "result=<n>". query: prints the decoded reply
// ("refused" exit 5 when the navigator refused it, "noreply" exit 4 when none came in time).
int RunRequest(const std::string& name, const Options& options, bool query);
// watch: registers for the pushed records, prints "ready hwnd=0x...", then every pushed record,
// reply and broadcast event as it arrives, until a signal or --count lines.
int RunWatch(const Options& options);

} // namespace navpeer
