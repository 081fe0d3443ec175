#pragma once
// Texts the program writes into a box at run time (a tab, a crumb of a path) that must be read
// whole: the largest font size from a start size down to a floor at which the text fits the width.

namespace textfit {

// The largest size from largest down to smallest (both included) at which the text in font 0
// measures no more than width; smallest when none does or no graphics engine is loaded.
int FittingSize(const char16_t* text, int width, int largest, int smallest);

} // namespace textfit
