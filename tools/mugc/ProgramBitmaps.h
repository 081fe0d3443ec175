#pragma once
// The program's own bitmap resources, drawn at build time into Bitmaps\<id>.bmp of the program
// folder (where LoadResourceBitmap finds them):
//   1037  list track tile, 43 x 43: a dark groove down the middle, keyed on both sides
//   1039  list thumb, 37 x 22: a light bar with a border; its top rows are the top cap, the
//         bottom cap and the one-pixel body lines are taken from the same picture
//   1334  the junction view's car marker, 32 headings of 34 x 34, 8 bits
//   1476  the junction view's place icons, 322 kinds of 26 x 26, 8 bits
// The others are 24-bit pictures; all are keyed with 0xFF0099 (RGB 153, 0, 255).

#include <string>

class ProgramBitmaps {
public:
    // Writes every picture into folder (created when missing). false with a message on failure.
    static bool WriteAll(const std::string& folder, std::string* error);
};
