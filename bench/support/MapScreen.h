#pragma once
// Set-up of the benchmark programs that measure the map screen on the real engine stand-ins: the
// modules loaded over a demo root, the built basic6.mug's map scene on the stage, and a frame past
// its start-up with its 24-bit back buffer.

#include <memory>

class CMainFrame;
class Display;

namespace bench {

// A demo root named after prefix (MakeDemoRoot) with the built basic6.mug in its data folder, the
// default settings with the live traffic service (mode 2), and the start-up modules loaded and
// initialised. Aborts when the modules do not start.
void LoadDemoModules(const char* prefix);

// Loads basic6.mug of the data folder into the stage, drawing through the loaded drawing engine,
// and shows the map screen's scene "MapMenu".
void ShowMapScene();

// A frame (never freed: the stage and the modules keep pointers to it) with an 800x480 24-bit back
// buffer, past its splash, disclaimer and start-up, on the map. With screen given the frame also
// gets its window on a headless screen, kept in *screen, so that the frame can present to it;
// without, the frame has no window and its back buffer lives in a memory context.
CMainFrame* MakeMapFrame(std::unique_ptr<Display>* screen = nullptr);

// LoadDemoModules(prefix), ShowMapScene and MakeMapFrame, with fuel prices on the air (live
// traffic, the fuel service, the frame's flag) and the frame as g_pFrame.
CMainFrame* MakeFuelPriceFrame(const char* prefix);

} // namespace bench
