// MulDiv: number * numerator / denominator with a 64-bit intermediate,
// rounded to the nearest integer, halves away from zero; -1 when the
// denominator is 0 or the result does not fit in 32 bits. Windows has it;
// elsewhere this one stands in, with the same results.
#pragma once

#ifdef _WIN32
#include "win32.h"
#else
int MulDiv(int number, int numerator, int denominator);
#endif
