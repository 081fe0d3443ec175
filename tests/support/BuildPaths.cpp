#include "BuildPaths.h"

// The build writes these as NAV_PATH_* definitions of this file alone.
namespace navtest {
const char* BinaryDir() { return NAV_PATH_BINARY_DIR; }
const char* TestDataDir() { return NAV_PATH_SOURCE_DIR "/tests/data"; }
const char* UiDir() { return NAV_PATH_SOURCE_DIR "/ui"; }
const char* ProgramDir() { return NAV_PATH_PROGRAM_DIR; }
const char* EngineDir() { return NAV_PATH_BINARY_DIR "/engines"; }
const char* MkDemo() { return NAV_PATH_MKDEMO; }
const char* DemoSetDir() { return NAV_PATH_DEMO_SET_DIR; }
} // namespace navtest
