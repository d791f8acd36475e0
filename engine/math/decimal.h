#pragma once
// Decimal text of floating-point numbers without <charconv>'s floating-point
// overloads, which the browser toolchain's libc++ lacks. Every platform takes
// this one path, so what the tests check is what the page runs.
#include <string_view>

namespace tt {

// The whole of `text` as from_chars would read it: an optional '-', digits
// with an optional fraction and exponent, or inf / nan. No leading space or
// '+', no hexadecimal. False, leaving `out` alone, for anything else or a
// value beyond the type's range.
bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

// The shortest decimal that reads back as the same float, as a double, so a
// saved 0.1f reads "0.1" in a file rather than 0.10000000149011612.
double ShortestDecimal(float value);

}  // namespace tt
