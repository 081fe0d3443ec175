#include "GamEngine.h"

NAV_ENGINE_EXPORTS(IGam, GamEngine)
