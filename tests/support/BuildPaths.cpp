#include "BuildPaths.h"

#include <cstdlib>

// The build writes these as NAV_PATH_* definitions of this file alone.
namespace navtest {
// NAV_E2E_BUILD names another build tree of the same sources whose programs the end-to-end tests
// run (the ThreadSanitizer build's navigator, engines and tools, driven by this build's tests).
const char* BinaryDir()
{
    const char* other = std::getenv("NAV_E2E_BUILD");
    return other && *other ? other : NAV_PATH_BINARY_DIR;
}
const char* TestDataDir() { return NAV_PATH_SOURCE_DIR "/tests/data"; }
const char* UiDir() { return NAV_PATH_SOURCE_DIR "/ui"; }
const char* ProgramDir() { return NAV_PATH_PROGRAM_DIR; }
const char* EngineDir() { return NAV_PATH_BINARY_DIR "/engines"; }
const char* MkDemo() { return NAV_PATH_MKDEMO; }
const char* DemoSetDir() { return NAV_PATH_DEMO_SET_DIR; }
} // namespace navtest
