// Numbers written as text in the panels: shortest float digits, notation and rounding.

#include "Interface/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Plain notation holds from 1e-4 up to 1e14. Smaller and larger magnitudes, such as 1.5e-5 and
// 1e15, switch to an exponent with a sign and at least two digits. Negative zero loses its sign,
// and the non-finite values are written as words.
TEST(NumberText, ShortestDigitsThatReadBackToTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {5778.0f, "5778"},
        {287.5f, "287.5"},
        {287.3f, "287.3"},  // the double of this float is 287.2999877…
        {0.1f, "0.1"},
        {-40.0f, "-40"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.5e-5f, "1.5E-05"},
        {2.5e-4f, "0.00025"},
        {1e-4f, "0.0001"},
        {123456.7f, "123456.7"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::shortest(c.value), c.text) << c.value;
}

// Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2. A negative value that rounds
// to zero is written without its sign: -0.5 gives "0", while -0.6 gives "-1".
TEST(NumberText, RoundingGoesToTheEvenNeighbourAndNeverShowsMinusZero) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0"},    {1.5f, "2"},  {2.5f, "2"},  {-2.5f, "-2"}, {57.83f, "58"},
        {14.35f, "14"}, {-0.4f, "0"}, {-0.5f, "0"}, {-0.6f, "-1"}, {-108.15f, "-108"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::roundedEven(c.value), c.text) << c.value;
}

}  // namespace
