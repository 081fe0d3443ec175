#pragma once
// Where the build tree, the test data and the build's tools lie. The paths are fixed when the
// project is configured and compiled into one small library (BuildPaths.cpp, nav_buildpaths)
// instead of onto the compile line of every test: a checkout in another folder then compiles every
// other file to the same object, and the compiler cache finds it. The names read as the paths they
// stand for; they are texts, so they join with std::string or std::filesystem::path.

namespace navtest {
const char* BinaryDir();   // the build tree (NAV_E2E_BUILD names another one)
const char* TestDataDir(); // tests/data of the source tree
const char* UiDir();       // ui/ of the source tree: the scenes and pictures
const char* ProgramDir();  // the build's program folder, where the engines lie
const char* EngineDir();   // the engines' own build folders
const char* MkDemo();      // the demo-data maker
const char* DemoSetDir();  // the demo data set it wrote at build time: Data/ and UserData/
} // namespace navtest

#define NAV_BINARY_DIR (::navtest::BinaryDir())
#define NAV_TEST_DATA_DIR (::navtest::TestDataDir())
#define NAV_UI_DIR (::navtest::UiDir())
#define NAV_PROGRAM_DIR (::navtest::ProgramDir())
#define NAV_ENGINE_DIR (::navtest::EngineDir())
#define NAV_MKDEMO (::navtest::MkDemo())
#define NAV_DEMO_SET_DIR (::navtest::DemoSetDir())
