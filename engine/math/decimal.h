#pragma once
// Decimal text of floating-point numbers without <charconv>'s floating-point
// overloads, which the browser toolchain's libc++ lacks. Every platform takes
// this one path, so what the tests check is what the page runs.
#include <string>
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
double ShortestDouble(float value);
// The same decimal as text: "0.1", "5", "2.5", "1e+10"; "inf", "-inf" or
// "nan" for a value that is not finite.
std::string ShortestDecimalText(float value);

}  // namespace tt
