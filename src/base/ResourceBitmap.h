#pragma once
// The program's own bitmap resources: the files Bitmaps\<id>.bmp in the program folder, drawn at
// build time by tools/mugc (--program-bitmaps). Only the low 16 bits of the id count, as for a
// resource id.

#include "platform/Gdi.h"

// A new bitmap the caller owns, or null with the last error 1814 (resource not found) when there
// is no such resource or it does not decode.
HBITMAP LoadResourceBitmap(UINT id);
