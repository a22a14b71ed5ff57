#pragma once
// Numbers written as text in the information panels: a single-precision value in its
// shortest decimal form that reads back to the same float, and whole numbers rounded half
// to even.

#include <string>

class NumberText {
public:
    NumberText() = delete;

    /// Shortest round-trip text of a float: "5778", "287.5", "0.1"; exponent form from 1e15
    /// up and below 1e-4 ("1E+15", "1E-05"); "NaN", "Infinity", "-Infinity".
    static std::string shortest(float value);
    /// The value rounded to the nearest whole number, halves to the even one, written as
    /// shortest() does; a result of zero reads "0", never "-0".
    static std::string roundedEven(float value);
};
