#pragma once
// The traffic engine as the menu screens reach it. Screens present in every traffic mode (the
// around searches, the along-route search) call traffic-engine operations only through this, so
// that in the mode without traffic data (99) they call none.

class ITpeg;

// The loaded traffic engine, or null in traffic mode 99 or when none is loaded.
ITpeg* MenuTrafficEngine();
