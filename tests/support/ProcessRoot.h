#pragma once
// Every test program runs with its program folder in a device root of its own (tests/support/
// Main.cpp), so that a test that sets none writes nothing into the build tree.

#include <string>

namespace navtest {
// The program folder the platform chose by itself at the start, before the process's root was set.
const std::string& DefaultProgramFolder();
} // namespace navtest
